#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::core {

/// The library's access to the file system. Paths are UTF-8; every call reports failure by its result.
struct File {
    static bool exists(const UTF8String& path);
    /// True when the file was deleted.
    static bool remove(const UTF8String& path);
    /// The size of a regular file, or -1.
    static i64 size(const UTF8String& path);
    static bool rename(const UTF8String& from, const UTF8String& to);
    /// Creates the folder and its missing parents; true when it exists afterwards.
    static bool createDirectories(const UTF8String& folder);
    /// True when both paths name one existing file (the same device and inode).
    static bool sameFile(const UTF8String& a, const UTF8String& b);
    /// The folder of a path: up to and including the last '/', else "". A backslash belongs to a name.
    static UTF8String folderOf(const UTF8String& path);
};

}  // namespace quellmar::stratolattice::core
