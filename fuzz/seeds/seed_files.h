#pragma once

// The seed generator's output: one folder of inputs per fuzz target, each input made by the library's own
// writers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quellmar::stratolattice::fuzz {

using Bytes = std::vector<uint8_t>;

class SeedFiles {
public:
    explicit SeedFiles(std::filesystem::path root) : root_(std::move(root)) {}
    /// Writes `bytes` as the next input of `target`; false when the file cannot be written.
    bool add(const std::string& target, const Bytes& bytes);
    bool add(const std::string& target, const std::string& text) {
        return add(target, Bytes(text.begin(), text.end()));
    }
    bool ok() const { return ok_; }

private:
    std::filesystem::path root_;
    unsigned next_ = 0;
    bool ok_ = true;
};

/// Bytes that look random, the same for the same seed.
Bytes noise(size_t count, uint32_t seed);

void addArchiveSeeds(SeedFiles& out);
void addCodecSeeds(SeedFiles& out);
void addPackFileSeeds(SeedFiles& out);
void addDocumentSeeds(SeedFiles& out);
/// `dictionary` is the material-asset dictionary, whose property names the assets use.
void addMaterialSeeds(SeedFiles& out, const std::string& dictionary);
void addPackageSeeds(SeedFiles& out);
void addGzipSeeds(SeedFiles& out);

}  // namespace quellmar::stratolattice::fuzz
