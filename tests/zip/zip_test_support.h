#pragma once

#include "zip/zip_archive.h"

#include <stratolattice/core/memory_stream.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::zip64::test {

/// One stream seen through both sides, kept sparsely: 64 KiB pages are stored only once a byte that is not
/// zero lands in them, so archives of many GiB of zeros fit in little memory.
class SparseStream final : public IDataReadStream, public IDataWriteStream, public IZipTruncatable {
public:
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return position_ < size_; }
    u64 read(void* buffer, u64 count) override;
    bool openForWrite() override { return true; }
    bool closeForWrite() override { return true; }
    bool canWrite() const override { return true; }
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool failed() const override { return false; }
    bool truncate(u64 size) override;

    u64 size() const { return size_; }
    u64 pagesKept() const { return pages_.size(); }
    std::vector<u8> bytes(u64 offset, u64 count);
    /// Writes the stream to a file that has holes where no page is kept; false when that failed.
    bool saveSparse(const std::string& path) const;

private:
    static constexpr u64 kPage = 1u << 16;
    std::map<u64, std::vector<u8>> pages_;
    u64 size_ = 0;
    u64 position_ = 0;
};

std::vector<u8> bytesOf(const std::string& text);
std::string textOf(const std::vector<u8>& bytes);
/// Pseudo-random bytes that deflate poorly, the same for the same seed.
std::vector<u8> noise(u64 count, u32 seed);
/// Text-like bytes that deflate well.
std::vector<u8> prose(u64 count);

/// Writes one entry in full (added first when absent); false when any step fails.
bool writeEntry(IZipArchive& archive, const std::string& name, const std::vector<u8>& data, u32 method = 8,
                u32 option = 0, u64 sizeHint = 0, u32 placement = 2);

/// Reads an entry start to end. `sound` tells whether the stream opened and reported no failure.
std::vector<u8> readEntry(IZipArchive& archive, const std::string& name, bool* sound = nullptr);

/// An archive over a copy of the bytes, opened for reading; null when the open fails.
std::unique_ptr<IZipArchive> openArchive(const std::vector<u8>& bytes);

/// Builds an archive in memory from (name, data, method) rows and returns its bytes.
struct Row {
    std::string name;
    std::vector<u8> data;
    u32 method = 8;
};
std::vector<u8> buildArchive(const std::vector<Row>& rows, bool zip64 = false);

/// Runs a shell command, silenced, with its tools under a UTF-8 locale; its exit status.
int run(const std::string& command);

/// True when unzip, 7z, bsdtar and python3 are all installed.
bool haveArchiveTools();
/// Skips the test when a tool that checks archives is missing.
#define SKIP_WITHOUT_ARCHIVE_TOOLS() \
    if (!haveArchiveTools()) GTEST_SKIP() << "unzip, 7z, bsdtar or python3 is missing"

/// An entry as the tools should list it.
struct Listed {
    std::string name;
    u64 size = 0;
};
/// Checks the archive file with `unzip -t`, `7z t`, `bsdtar` (listing and extracting, which checks every
/// CRC), Python's zipfile (`testzip`) and a streaming reader fed through a pipe, which meets the local
/// headers alone; the tools must list exactly `entries`. Failures are reported as test failures. `unzipOnly`,
/// when given, names the entries that unzip tests (it checks stored data slowly).
void expectToolsAccept(const std::string& path, std::vector<Listed> entries, const std::string& what,
                       const std::string& unzipOnly = "");
/// Writes bytes to a file; false when that failed.
bool saveFile(const std::string& path, const std::vector<u8>& bytes);
std::vector<u8> loadFile(const std::string& path);

}  // namespace quellmar::stratolattice::zip64::test
