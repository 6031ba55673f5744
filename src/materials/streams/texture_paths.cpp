/*
 * Swaps absolute texture paths in material JSON for package URIs. The constructor turns the
 * manifest's image assets into a list of search and replacement texts, longest first, and apply
 * relies on that order when it scans a text from left to right. The list does not change
 * afterwards, so one rewriter can serve many texts.
 */
#include "materials/streams/texture_paths.h"

#include "materials/streams/material_documents.h"
#include "package/container/manifest.h"

#include <algorithm>

namespace quellmar::stratolattice::package {

using core::UTF8String;

namespace {

// An empty id is not absolute, which keeps empty search texts out of the list; one would match at
// every position.
bool looksAbsolute(const UTF8String& id) {
    return id.find(':') >= 0 || (!id.isEmpty() && (id.value()[0] == '/' || id.value()[0] == '\\'));
}

}  // namespace

TexturePathRewriter::TexturePathRewriter(const Manifest& manifest) {
    AssetEntry asset;
    for (u32 i = 0; manifest.getAssetEntry(i, asset); ++i) {
        if (asset.getType() != kImageAssetType || !looksAbsolute(asset.getID())) continue;
        Rewrite rewrite{std::string(), asset.getURI().string()};
        for (const char c : asset.getID().view()) {
            rewrite.search += c;
            // An id C:\a.png is searched for as C:\\a.png.
            if (c == '\\') rewrite.search += '\\';
        }
        rewrites_.push_back(std::move(rewrite));
    }
    // Stable, so of two assets with the same id the one listed first in the manifest wins.
    std::stable_sort(rewrites_.begin(), rewrites_.end(),
                     [](const Rewrite& a, const Rewrite& b) { return a.search.size() > b.search.size(); });
}

void TexturePathRewriter::apply(UTF8String& materialJson) const {
    const std::string& text = materialJson.string();
    std::vector<const Rewrite*> present;
    for (const Rewrite& r : rewrites_) {
        if (text.find(r.search) != std::string::npos) present.push_back(&r);
    }
    if (present.empty()) return;
    std::string out;
    size_t copied = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto hit = std::find_if(present.begin(), present.end(), [&](const Rewrite* r) {
            return text.compare(at, r->search.size(), r->search) == 0;
        });
        if (hit == present.end()) continue;
        out.append(text, copied, at - copied).append((*hit)->uri);
        copied = at + (*hit)->search.size();
        // The loop's increment then lands on the first byte after the match: a 5-byte hit at 10
        // sets copied to 15 and at to 14.
        at = copied - 1;
    }
    UTF8String rewritten(out.append(text, copied, std::string::npos));
    // A path that holds quotes could reach into the text around it.
    if (parseText(rewritten)) materialJson = std::move(rewritten);
}

}  // namespace quellmar::stratolattice::package
