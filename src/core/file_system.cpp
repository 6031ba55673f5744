/*
 * Answers file questions through POSIX and std::filesystem calls, turning errors and empty paths
 * into plain results.
 */
#include "core/file_system.h"

#include <sys/stat.h>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quellmar::stratolattice::core {

namespace fs = std::filesystem;

namespace {
// The path's bytes as they are, whatever the locale.
fs::path toPath(const UTF8String& path) {
    return fs::path(path.string());
}
}  // namespace

bool File::exists(const UTF8String& path) {
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing.
    return !path.isEmpty() && fs::exists(toPath(path), ec);
}

bool File::remove(const UTF8String& path) {
    return !path.isEmpty() && std::remove(path.value()) == 0;
}

i64 File::size(const UTF8String& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(path.value(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<i64>(st.st_size);
}

bool File::rename(const UTF8String& from, const UTF8String& to) {
    // On POSIX an existing target file is replaced in one step.
    return !from.isEmpty() && !to.isEmpty() && std::rename(from.value(), to.value()) == 0;
}

bool File::createDirectories(const UTF8String& folder) {
    if (folder.isEmpty()) return false;
    std::error_code ec;
    fs::create_directories(toPath(folder), ec);
    // create_directories returns false when the folder was already there, so its existence is
    // asked separately.
    return fs::is_directory(toPath(folder), ec);
}

bool File::sameFile(const UTF8String& a, const UTF8String& b) {
    struct stat sa {
    }, sb{};
    if (a.isEmpty() || b.isEmpty() || ::stat(a.value(), &sa) != 0 || ::stat(b.value(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

UTF8String File::folderOf(const UTF8String& path) {
    const i64 cut = path.rfind('/');
    // "a/b.txt" has its slash at 1, which gives "a/"; a bare "b.txt" gives an empty string.
    return cut < 0 ? UTF8String() : path.substr(0, cut + 1);
}

}  // namespace quellmar::stratolattice::core
