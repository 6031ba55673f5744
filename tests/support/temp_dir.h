#pragma once

#include <string>

namespace quellmar::stratolattice::test {

/// A new, empty folder under the system's temporary folder, removed with all it holds on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    /// The folder followed by '/' and `name`.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    /// The whole content of a file in the folder; empty when it cannot be read.
    std::string read(const std::string& name) const;
    /// Creates or replaces a file in the folder with `bytes`; false when that failed.
    bool write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

}  // namespace quellmar::stratolattice::test
