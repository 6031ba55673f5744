#pragma once

#include <stratolattice/core/utf8_string.h>

#include <string>
#include <vector>

namespace quellmar::stratolattice::package {

class Manifest;

inline constexpr const char* kImageAssetType = "Quellmar.Stratolattice.Image";

/// Replaces the absolute paths of the manifest's image assets inside material texts by the relative URIs
/// under which the textures lie. A path is found as a JSON string holds it (backslashes doubled).
class TexturePathRewriter {
public:
    /// The image assets whose id looks absolute (it holds a ':' or begins with a separator).
    explicit TexturePathRewriter(const Manifest& manifest);

    /// Rewrites every occurrence in one pass: at each place the longest path that stands there, so that a
    /// path is never cut short by a shorter one that it contains; nothing inserted is rewritten again. A
    /// text that would no longer be JSON stays as it was.
    void apply(core::UTF8String& materialJson) const;

private:
    struct Rewrite {
        std::string search;
        std::string uri;
    };
    std::vector<Rewrite> rewrites_;  // longest search text first
};

}  // namespace quellmar::stratolattice::package
