#pragma once

#include <stratolattice/core/logger.h>
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/package.h>

#include "package/container/package_impl.h"
#include "support/temp_dir.h"
#include "zip/zip_archive.h"

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quellmar::stratolattice::test {

/// A package file in a fresh folder, with every message of its log kept for the test.
class PackageFixture {
public:
    explicit PackageFixture(const std::string& name = "model.qpk") : fileName(dir.file(name)) { reopen(); }
    /// The package goes first: closing it may still log.
    ~PackageFixture() { package.reset(); }

    /// A new `Package` on the same file (the folder and its files stay).
    void reopen(package::IReadFileMap* map = nullptr) {
        package.reset();
        package = std::make_unique<package::Package>(fileName, map);
        if (package->getLogger() != nullptr) {
            package->getLogger()->setListener([this](core::LogSeverity severity, const core::UTF8String& text) {
                messages.push_back(text.string());
                severities.push_back(severity);
            });
        }
    }
    package::PackageImpl& impl() { return *package->getImpl(); }

    /// True when a message equal to `text` was logged.
    bool logged(const std::string& text) const {
        for (const std::string& m : messages) {
            if (m == text) return true;
        }
        return false;
    }
    /// The messages logged so far, one a line, for failure output.
    std::string log() const {
        std::string all;
        for (const std::string& m : messages) all += m + "\n";
        return all;
    }

    TempDir dir;
    std::string fileName;
    std::unique_ptr<package::Package> package;
    std::vector<std::string> messages;
    std::vector<core::LogSeverity> severities;
};

/// A ZIP archive holding the given (name, data) entries, deflated, made with the archive engine alone.
inline std::vector<u8> archiveBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    core::MemDataWriteStream out;
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&out, false));
    archive->open(zip64::ZipOpenCreate);
    for (const auto& [name, data] : entries) {
        archive->addEntry(name.c_str(), zip64::ZipDeflated, 0, false);
        core::IDataWriteStream* s =
            archive->openEntryForWrite(name.c_str(), nullptr, 0, zip64::ZipDeflated, 0, zip64::ZipPlaceAppend, 0, 0);
        s->writeExact(data.data(), data.size());
        archive->closeWriteStream(s);
    }
    archive->close();
    archive.reset();
    return out.release();
}

/// Writes `bytes` to the file `path`, replacing it.
inline void saveFile(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quellmar::stratolattice::test
