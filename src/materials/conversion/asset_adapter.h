#pragma once

#include "core/json.h"

#include <cjson/cJSON.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KTV::Quorlin {

/// Typed read access to one material asset given as JSON: the first member of the root's "materials".
/// Properties are found by exact name in any property group (the earlier group wins); member keys
/// ("values", "units", ...) match without regard to letter case. An accessor that finds nothing returns
/// false or null and leaves its outputs alone; a missing tree or asset also prints a diagnostic to the
/// standard error stream. Texts returned point into the tree and live as long as it.
class PureJSONAssetAdapter {
public:
    /// Parses `json` and owns the tree.
    explicit PureJSONAssetAdapter(const char* json);
    /// Borrows `root`, which must outlive this adapter; `asset` is a member of its "materials".
    PureJSONAssetAdapter(cJSON* root, cJSON* asset);
    virtual ~PureJSONAssetAdapter();
    PureJSONAssetAdapter(const PureJSONAssetAdapter&) = delete;
    PureJSONAssetAdapter& operator=(const PureJSONAssetAdapter&) = delete;

    /// True when some group holds the property, with or without values.
    virtual bool hasProperty(const char* name);
    /// `out` = the first value is JSON true.
    virtual bool getBool(const char* name, bool& out);
    /// `out` = the first value truncated toward zero; 1 for JSON true, 0 for anything else.
    virtual bool getInt(const char* name, int& out);
    /// Appends every value as `getInt` reads it; false when there are none.
    virtual bool getIntArray(const char* name, std::vector<int>& out);
    /// `out` = the first value as a float; 0 when it is not a number.
    virtual bool getFloat(const char* name, float& out);
    virtual bool getFloatArray(const char* name, std::vector<float>& out);
    /// `out` = r, g, b, a of the first value; a missing component reads 0, a missing alpha 1.
    virtual bool getColor(const char* name, float out[4]);
    virtual bool getColorArray(const char* name, std::vector<std::array<float, 4>>& out);
    /// `value` and its length unit id (0 for a unit name that nothing knows). False without a first
    /// value (nothing written) or without a string "units" (`value` already written).
    virtual bool getDistance(const char* name, float& value, int& unit);
    /// The first value's text; null when it is not a string.
    virtual const char* getString(const char* name);
    /// getString("unifiedbitmap_Bitmap").
    virtual const char* getBitmapPath();
    /// The asset named by the property's first connection, over the same tree; null when none.
    virtual std::unique_ptr<PureJSONAssetAdapter> getConnectedAsset(const char* name);
    /// The asset's "definition"; null when absent or not a string.
    virtual const char* getDefinition();
    /// The root's "IsSingleSided": true when absent or JSON true.
    virtual bool isSingleSided();

    /// The asset's object in the tree, which identifies it among connected assets; null when none.
    const cJSON* assetItem() const { return asset_; }

private:
    /// The assets of the tree's "materials" by id in ASCII lower case, the first of equal ids winning:
    /// a connection is found as the case-blind key lookup finds it, in constant time however many
    /// assets the document holds.
    using AssetIndex = std::unordered_map<std::string, cJSON*>;

    PureJSONAssetAdapter(cJSON* root, cJSON* asset, std::shared_ptr<const AssetIndex> index);
    const AssetIndex& assetIndex();

    /// The property of that exact name, or null; prints the diagnostic of its kind without an asset.
    const cJSON* findProperty(const char* name, bool pointerResult);
    /// The property's "values" array, or null.
    const cJSON* findValues(const char* name);
    /// Element 0 of the property's "values", or null.
    const cJSON* findFirstValue(const char* name);

    quellmar::stratolattice::core::json::Json owned_;  // the tree, when parsed here
    cJSON* root_ = nullptr;
    cJSON* asset_ = nullptr;
    const cJSON* properties_ = nullptr;
    std::shared_ptr<const AssetIndex> index_;  // shared by the adapters of one tree, made on first use
};

}  // namespace KTV::Quorlin
