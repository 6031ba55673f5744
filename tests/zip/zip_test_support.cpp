#include "zip/zip_test_support.h"

#include "support/temp_dir.h"
#include "support/tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quellmar::stratolattice::zip64::test {

u64 SparseStream::read(void* buffer, u64 count) {
    const u64 n = position_ < size_ ? std::min(count, size_ - position_) : 0;
    auto* out = static_cast<u8*>(buffer);
    for (u64 done = 0; done < n;) {
        const u64 page = (position_ + done) / kPage;
        const u64 at = (position_ + done) % kPage;
        const u64 piece = std::min(n - done, kPage - at);
        auto it = pages_.find(page);
        if (it == pages_.end()) {
            std::memset(out + done, 0, piece);
        } else {
            std::memcpy(out + done, it->second.data() + at, piece);
        }
        done += piece;
    }
    position_ += n;
    return n;
}

u64 SparseStream::write(const void* data, u64 count) {
    const auto* in = static_cast<const u8*>(data);
    for (u64 done = 0; done < count;) {
        const u64 page = (position_ + done) / kPage;
        const u64 at = (position_ + done) % kPage;
        const u64 piece = std::min(count - done, kPage - at);
        auto it = pages_.find(page);
        static const std::vector<u8> kZeros(kPage, 0);
        const bool zeros = std::memcmp(in + done, kZeros.data(), piece) == 0;
        if (it == pages_.end() && !zeros) it = pages_.emplace(page, std::vector<u8>(kPage, 0)).first;
        if (it != pages_.end()) std::memcpy(it->second.data() + at, in + done, piece);
        done += piece;
    }
    position_ += count;
    size_ = std::max(size_, position_);
    return count;
}

u64 SparseStream::seek(i64 offset, u32 origin) {
    const i64 base = origin == 0 ? 0 : origin == 1 ? static_cast<i64>(position_) : static_cast<i64>(size_);
    if (base + offset < 0) return position_;
    position_ = static_cast<u64>(base + offset);
    return position_;
}

bool SparseStream::truncate(u64 size) {
    size_ = size;
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (it->first * kPage >= size) {
            it = pages_.erase(it);
        } else {
            if ((it->first + 1) * kPage > size) {
                std::fill(it->second.begin() + static_cast<long>(size - it->first * kPage), it->second.end(), 0);
            }
            ++it;
        }
    }
    position_ = std::min(position_, size_);
    return true;
}

bool SparseStream::saveSparse(const std::string& path) const {
    {
        std::ofstream out(path, std::ios::binary);
        for (const auto& [page, bytes] : pages_) {
            out.seekp(static_cast<std::streamoff>(page * kPage));
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(kPage));
        }
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::resize_file(path, size_, error);
    return !error;
}

std::vector<u8> SparseStream::bytes(u64 offset, u64 count) {
    std::vector<u8> out(count);
    seek(static_cast<i64>(offset), 0);
    out.resize(read(out.data(), count));
    return out;
}

std::vector<u8> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}
std::string textOf(const std::vector<u8>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<u8> noise(u64 count, u32 seed) {
    std::vector<u8> out(count);
    u32 x = seed * 2654435761u + 1;
    for (auto& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<u8>(x);
    }
    return out;
}

std::vector<u8> prose(u64 count) {
    static const char kWords[] = "the archive keeps every entry whole and tells when it cannot ";
    std::vector<u8> out(count);
    for (u64 i = 0; i < count; ++i) out[i] = static_cast<u8>(kWords[(i * 7 + i / 61) % (sizeof kWords - 1)]);
    return out;
}

bool writeEntry(IZipArchive& archive, const std::string& name, const std::vector<u8>& data, u32 method, u32 option,
                u64 sizeHint, u32 placement) {
    if (!archive.hasEntry(name.c_str()) && !archive.addEntry(name.c_str(), method, option, false)) return false;
    IDataWriteStream* stream =
        archive.openEntryForWrite(name.c_str(), nullptr, sizeHint, method, option, placement, 0, 0);
    if (stream == nullptr) return false;
    const bool wrote = stream->write(data.data(), data.size()) == data.size();
    return archive.closeWriteStream(stream) && wrote;
}

std::vector<u8> readEntry(IZipArchive& archive, const std::string& name, bool* sound) {
    std::vector<u8> out;
    IDataReadStream* stream = archive.openEntryForRead(name.c_str());
    bool ok = stream != nullptr && stream->openForRead();
    if (ok) {
        std::vector<u8> chunk(7000);
        for (u64 n; (n = stream->read(chunk.data(), chunk.size())) != 0;)
            out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
        ok = !stream->failed();
    }
    if (stream != nullptr) ok = archive.closeReadStream(stream) && ok;
    if (sound != nullptr) *sound = ok;
    return out;
}

std::unique_ptr<IZipArchive> openArchive(const std::vector<u8>& bytes) {
    auto archive = std::unique_ptr<IZipArchive>(createZipArchive(new core::MemDataReadStream(bytes), true));
    if (!archive->open(ZipOpenRead)) return nullptr;
    return archive;
}

std::vector<u8> buildArchive(const std::vector<Row>& rows, bool zip64) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    if (!archive->open(zip64 ? ZipOpenCreateZip64 : ZipOpenCreate)) return {};
    for (const Row& row : rows) {
        if (!writeEntry(*archive, row.name, row.data, row.method)) return {};
    }
    if (!archive->close()) return {};
    archive.reset();
    return out.bytes();
}

int run(const std::string& command) {
    return stratolattice::test::runTool("(" + command + ") >/dev/null 2>&1");
}

bool haveArchiveTools() {
    return run("command -v unzip && command -v 7z && command -v bsdtar && command -v python3") == 0;
}

namespace {

// Prints "name<TAB>size" for every entry after checking every CRC; fails on any damage.
const char* const kPythonCheck =
    "import sys, zipfile\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "assert z.testzip() is None\n"
    "out = open(sys.argv[2], 'w', encoding='utf-8')\n"
    "for i in z.infolist(): out.write('%s\\t%d\\n' % (i.filename, i.file_size))\n";

std::string sortedLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines) out += l + '\n';
    return out;
}

}  // namespace

void expectToolsAccept(const std::string& path, std::vector<Listed> entries, const std::string& what,
                       const std::string& unzipOnly) {
    stratolattice::test::TempDir dir;
    ASSERT_TRUE(dir.write("check.py", kPythonCheck));
    const std::string file = "'" + path + "'";
    EXPECT_EQ(run("unzip -tq " + file + " " + unzipOnly), 0) << what << ": unzip -t";
    EXPECT_EQ(run("7z t " + file), 0) << what << ": 7z t";
    EXPECT_EQ(run("bsdtar -tf " + file), 0) << what << ": bsdtar -t";
    EXPECT_EQ(run("bsdtar -xOf " + file + " >/dev/null"), 0) << what << ": bsdtar -x";
    const int streamed = run("cat " + file + " | bsdtar -tf - >" + dir.file("streamed.txt"));
    EXPECT_EQ(run("python3 " + dir.file("check.py") + " " + file + " " + dir.file("list.txt")), 0)
        << what << ": zipfile";
    std::string names;
    std::string listing;
    for (const Listed& e : entries) {
        names += e.name + '\n';
        listing += e.name + '\t' + std::to_string(e.size) + '\n';
    }
    EXPECT_EQ(sortedLines(dir.read("list.txt")), sortedLines(listing)) << what << ": zipfile's entries";
    // A reader fed through a pipe knows the archive only from its first bytes on: one that begins with a
    // stretch left free by an entry that moved away is not recognised, but none may show an entry that the
    // directory does not hold, nor one entry twice.
    std::ifstream in(path, std::ios::binary);
    char first[4] = {};
    in.read(first, sizeof first);
    if (std::memcmp(first, "PK\x03\x04", 4) == 0) {
        EXPECT_EQ(streamed, 0) << what << ": bsdtar -t through a pipe";
        EXPECT_EQ(sortedLines(dir.read("streamed.txt")), sortedLines(names)) << what << ": entries met in a pipe";
    } else {
        std::istringstream met(sortedLines(dir.read("streamed.txt")));
        std::string previous;
        for (std::string line; std::getline(met, line); previous = line) {
            EXPECT_NE(names.find(line + '\n'), std::string::npos) << what << ": a pipe meets " << line;
            EXPECT_NE(line, previous) << what << ": a pipe meets " << line << " twice";
        }
    }
}

bool saveFile(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<u8> loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quellmar::stratolattice::zip64::test
