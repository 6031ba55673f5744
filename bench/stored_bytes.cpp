/*
 * Recovers the uncompressed content of a written package and times zlib on it. storedParts() lists
 * and extracts the archive's deflated entries through the unzip tool, then inflates the other
 * files lying directly in the folder. Each part carries its own level and window setting, which
 * deflateStoredSeconds() passes to zlib part by part. The package has to be completely written
 * before its parts are collected.
 */
#include "stored_bytes.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace bench {

namespace {

// Output is kept as raw bytes, since entries may be binary. A pipe that can't be opened gives an
// empty result, the same as a command that prints nothing.
Bytes commandOutput(const std::string& command) {
    Bytes out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    unsigned char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + count);
    pclose(pipe);
    return out;
}

// The deflate option of a listed entry ("Defl:N", "Defl:X", ...) as a zlib level; 0 for a stored entry.
int levelOf(const std::string& method) {
    if (method == "Defl:X") return 9;
    if (method == "Defl:F") return 3;
    if (method == "Defl:S") return 1;
    return method == "Defl:N" ? 6 : 0;
}

void addArchiveEntries(const std::string& packageFile, std::vector<StoredPart>& parts, Failure& failure) {
    const Bytes listing = commandOutput("unzip -v '" + packageFile + "'");
    std::istringstream lines(std::string(listing.begin(), listing.end()));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string length, method, size, ratio, date, time, crc, name;
        // Entry rows have eight columns; the totals row has fewer and drops out here. The heading
        // and the dashed rules get through, but fail the method test below.
        if (!(fields >> length >> method >> size >> ratio >> date >> time >> crc >> name)) continue;
        if (method.rfind("Defl:", 0) != 0 && method != "Stored") continue;
        // Directories and entries stored without compression cost zlib nothing, so they are left
        // out.
        if (name.back() == '/' || levelOf(method) == 0) continue;
        StoredPart part{name, commandOutput("unzip -p '" + packageFile + "' '" + name + "'"), levelOf(method),
                        kRawWindow};
        // Compares with the length column of the listing, and has to come before the move empties
        // the part.
        failure.check(std::to_string(part.bytes.size()) == length, "entry " + name + " read back whole");
        parts.push_back(std::move(part));
    }
    failure.check(!parts.empty(), "the archive lists its entries");
}

}  // namespace

std::vector<StoredPart> storedParts(const ScratchFolder& folder, const std::string& packageFile, Failure& failure) {
    std::vector<StoredPart> parts;
    addArchiveEntries(packageFile, parts, failure);
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = file.path().filename().string();
        if (!file.is_regular_file() || name == std::filesystem::path(packageFile).filename().string() ||
            name == "qzr.log")
            continue;
        StoredPart part{name, gunzipFile(file.path().c_str()), kGzipLevel, kGzipWindow};
        // A file that has bytes but inflates to nothing counts as a failure; only a zero-length
        // file may give an empty part.
        failure.check(!part.bytes.empty() || file.file_size() == 0, "side file " + name + " is gzip data");
        parts.push_back(std::move(part));
    }
    return parts;
}

double deflateStoredSeconds(const std::vector<StoredPart>& parts, Failure& failure) {
    double seconds = 0.0;
    for (const StoredPart& part : parts) {
        Bytes out;
        const double taken =
            deflateSeconds({std::span<const unsigned char>(part.bytes)}, part.level, part.windowBits, out);
        // A negative time signals failure and still enters the sum, so the total means something
        // only if no check failed.
        failure.check(taken >= 0, "zlib failed on " + part.name);
        seconds += taken;
    }
    return seconds;
}

}  // namespace bench
