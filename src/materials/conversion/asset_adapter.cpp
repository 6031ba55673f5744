/*
 * Reads typed values out of a cJSON tree of material assets. A constructor settles the root, the
 * asset and its "properties" once; the value getters then go through `findProperty`, `findValues`
 * and mostly `findFirstValue`, and convert what they find with the small helpers at the top.
 * Connected assets become new adapters that borrow the same tree and share one index of asset ids.
 * The adapter that parsed the text owns the tree, so it has to outlive the adapters and strings
 * obtained from it.
 */
#include "materials/conversion/asset_adapter.h"

#include <stratolattice/units/units_utilities.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace KTV::Quorlin {

namespace {

using quellmar::stratolattice::core::json::member;
using quellmar::stratolattice::core::json::toFloat;

// `format` is one of the constants below, each with a single %s for `condition`. Execution goes on
// afterwards, so the caller must still return by itself.
void assertionFailed(const char* format, const char* condition) {
    std::fprintf(stderr, format, condition);
}

// `findProperty` chooses between the last two through `pointerResult`.
constexpr const char* kReturn = "Assertion return failed: %s";
constexpr const char* kReturnBool = "Assertion return bool failed: %s";
constexpr const char* kReturnPointer = "Assertion return pointer failed: %s";

// Converts without failing: 2.7 reads as 2, -2.7 as -2, true as 1, and false, null or the string
// "5" as 0.
int integerValue(const cJSON* value) {
    if (cJSON_IsNumber(value)) return value->valueint;  // truncated toward zero, saturated
    return cJSON_IsTrue(value) ? 1 : 0;
}

// Unlike `integerValue`, this reads JSON true as 0.
float floatValue(const cJSON* value) {
    return cJSON_IsNumber(value) ? toFloat(value->valuedouble) : 0.0f;
}

// `missing` stands in only for an absent key. A key that is present with a non-number gives 0, so
// an alpha of null reads as 0 and not as 1.
float component(const cJSON* color, const char* key, float missing) {
    const cJSON* item = member(color, key);
    return item != nullptr ? floatValue(item) : missing;
}

// For example, {"r": 0.5, "g": 0.25} becomes {0.5, 0.25, 0, 1}.
std::array<float, 4> colorValue(const cJSON* value) {
    return {component(value, "r", 0.0f), component(value, "g", 0.0f), component(value, "b", 0.0f),
            component(value, "a", 1.0f)};
}

// `unit` uses the numbering of the units library's enum, since `unitOfName` returns a value from
// either source.
struct ShortUnit {
    const char* name;
    int unit;
};
// Names that material assets commonly use for their length units, tried before the units library.
constexpr ShortUnit kShortUnits[] = {
    {"in", 0x2016}, {"ft", 0x2017}, {"mi", 0x2021}, {"yard", 0x201D},
    {"m", 0x2001},  {"cm", 0x200D}, {"mm", 0x200E}, {"km", 0x2009},
};

// The table match is exact, so "mm" is answered here while "MM" goes on to the library.
int unitOfName(const char* name) {
    for (const ShortUnit& row : kShortUnits) {
        if (std::strcmp(row.name, name) == 0) return row.unit;
    }
    // A multibyte text never has more wide characters than bytes, so this length plus the
    // terminator is enough.
    std::wstring wide(std::strlen(name) + 1, L'\0');
    // The conversion follows the C locale in force; a byte sequence invalid there ends as unit 0.
    if (std::mbstowcs(wide.data(), name, wide.size()) == static_cast<size_t>(-1)) return 0;
    // Starts at zero, so a name for which the library sets nothing yields 0.
    auto unit = quellmar::platform::core::units::teType{};
    quellmar::platform::core::units::UnitsUtilities::GetUnitType(wide.c_str(), unit);
    return static_cast<int>(unit);
}

// Changes only A to Z and leaves other bytes, such as those of UTF-8 sequences, as they are,
// whatever the locale. Index keys and lookups both pass through here and must keep doing so, or
// connections would no longer match.
std::string lowerAscii(const char* text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

// On null or unparsable text the object still exists with a null `asset_`, and its accessors then
// report that nothing was found.
PureJSONAssetAdapter::PureJSONAssetAdapter(const char* json) {
    if (json == nullptr) {
        assertionFailed(kReturn, "pSource != NULL");
        return;
    }
    owned_ = quellmar::stratolattice::core::json::parseLeading(json, std::strlen(json));
    root_ = owned_.get();
    if (root_ == nullptr) {
        assertionFailed(kReturn, "mpRoot != NULL");
        return;
    }
    // A tree without materials is not reported here; the first accessor that needs the asset
    // prints the diagnostic.
    const cJSON* materials = member(root_, "materials");
    asset_ = materials != nullptr ? materials->child : nullptr;
    properties_ = asset_ != nullptr ? member(asset_, "properties") : nullptr;
}

// `owned_` stays empty, so the tree is not freed here. With a null `asset` the root is kept all
// the same, which lets `isSingleSided` still answer.
PureJSONAssetAdapter::PureJSONAssetAdapter(cJSON* root, cJSON* asset) {
    if (root == nullptr) {
        assertionFailed(kReturn, "pRoot != NULL");
        return;
    }
    root_ = root;
    if (asset == nullptr) {
        assertionFailed(kReturn, "pAsset != NULL");
        return;
    }
    asset_ = asset;
    properties_ = member(asset, "properties");
}

PureJSONAssetAdapter::PureJSONAssetAdapter(cJSON* root, cJSON* asset, std::shared_ptr<const AssetIndex> index)
    : PureJSONAssetAdapter(root, asset) {
    index_ = std::move(index);
}

PureJSONAssetAdapter::~PureJSONAssetAdapter() = default;

// The index is a snapshot taken on the first call: materials added to or removed from the tree
// later are not reflected in it.
const PureJSONAssetAdapter::AssetIndex& PureJSONAssetAdapter::assetIndex() {
    if (index_ == nullptr) {
        auto index = std::make_shared<AssetIndex>();
        const cJSON* materials = member(root_, "materials");
        for (cJSON* entry = materials != nullptr ? materials->child : nullptr; entry != nullptr; entry = entry->next) {
            // Entries without a key, as in a JSON array, are skipped. `emplace` leaves an existing
            // key alone, so of "Wood" and "WOOD" the earlier entry stays.
            if (entry->string != nullptr) index->emplace(lowerAscii(entry->string), entry);
        }
        index_ = std::move(index);
    }
    return *index_;
}

// Only a missing asset prints a message; an unknown property gives null silently.
const cJSON* PureJSONAssetAdapter::findProperty(const char* name, bool pointerResult) {
    if (asset_ == nullptr) {
        assertionFailed(pointerResult ? kReturnPointer : kReturnBool, "mpAsset != NULL");
        return nullptr;
    }
    if (properties_ == nullptr || name == nullptr) return nullptr;
    for (const cJSON* group = properties_->child; group != nullptr; group = group->next) {
        if (!cJSON_IsObject(group)) continue;
        for (const cJSON* property = group->child; property != nullptr; property = property->next) {
            // The search ends at the first match even if that property has no values, so a
            // property of the same name in a later group is not consulted.
            if (property->string != nullptr && std::strcmp(property->string, name) == 0) return property;
        }
    }
    return nullptr;
}

// An empty "values" counts as none, so callers may rely on a first child whenever the result is
// not null.
const cJSON* PureJSONAssetAdapter::findValues(const char* name) {
    const cJSON* values = member(findProperty(name, false), "values");
    return values != nullptr && values->child != nullptr ? values : nullptr;
}

const cJSON* PureJSONAssetAdapter::findFirstValue(const char* name) {
    const cJSON* values = findValues(name);
    return values != nullptr ? values->child : nullptr;
}

bool PureJSONAssetAdapter::hasProperty(const char* name) {
    return findProperty(name, false) != nullptr;
}

bool PureJSONAssetAdapter::getBool(const char* name, bool& out) {
    const cJSON* value = findFirstValue(name);
    if (value == nullptr) return false;
    // Only a JSON true sets `out`; the number 1 or the string "true" gives false in `out` while
    // the method still returns true.
    out = cJSON_IsTrue(value);
    return true;
}

bool PureJSONAssetAdapter::getInt(const char* name, int& out) {
    const cJSON* value = findFirstValue(name);
    if (value == nullptr) return false;
    out = integerValue(value);
    return true;
}

bool PureJSONAssetAdapter::getIntArray(const char* name, std::vector<int>& out) {
    const cJSON* values = findValues(name);
    if (values == nullptr) return false;
    // `out` is not cleared: [1, 2.9, true] read into {7} leaves {7, 1, 2, 1}.
    for (const cJSON* value = values->child; value != nullptr; value = value->next) out.push_back(integerValue(value));
    return true;
}

bool PureJSONAssetAdapter::getFloat(const char* name, float& out) {
    const cJSON* value = findFirstValue(name);
    if (value == nullptr) return false;
    out = floatValue(value);
    return true;
}

bool PureJSONAssetAdapter::getFloatArray(const char* name, std::vector<float>& out) {
    const cJSON* values = findValues(name);
    if (values == nullptr) return false;
    // An element that is not a number adds 0 and is not skipped, so positions keep matching those
    // in the JSON.
    for (const cJSON* value = values->child; value != nullptr; value = value->next) out.push_back(floatValue(value));
    return true;
}

bool PureJSONAssetAdapter::getColor(const char* name, float out[4]) {
    const cJSON* value = findFirstValue(name);
    if (value == nullptr) return false;
    const std::array<float, 4> color = colorValue(value);
    std::copy(color.begin(), color.end(), out);
    return true;
}

bool PureJSONAssetAdapter::getColorArray(const char* name, std::vector<std::array<float, 4>>& out) {
    const cJSON* values = findValues(name);
    if (values == nullptr) return false;
    for (const cJSON* value = values->child; value != nullptr; value = value->next) out.push_back(colorValue(value));
    return true;
}

bool PureJSONAssetAdapter::getDistance(const char* name, float& value, int& unit) {
    const cJSON* first = findFirstValue(name);
    if (first == nullptr) return false;
    value = floatValue(first);
    // A "units" that is not a string names no unit: the distance counts as given without one.
    const cJSON* units = member(findProperty(name, false), "units");
    if (!cJSON_IsString(units)) return false;
    // For example, "values": [2.5] with "units": "cm" gives 2.5, unit 0x200D and true.
    unit = unitOfName(units->valuestring);
    return true;
}

const char* PureJSONAssetAdapter::getString(const char* name) {
    if (asset_ == nullptr) {
        // Called only for its diagnostic: `findFirstValue` would print the bool wording in place
        // of the pointer one.
        findProperty(name, true);
        return nullptr;
    }
    const cJSON* value = findFirstValue(name);
    return cJSON_IsString(value) ? value->valuestring : nullptr;
}

const char* PureJSONAssetAdapter::getBitmapPath() {
    return getString("unifiedbitmap_Bitmap");
}

std::unique_ptr<PureJSONAssetAdapter> PureJSONAssetAdapter::getConnectedAsset(const char* name) {
    const cJSON* property = findProperty(name, true);
    // Only the first connection is followed; further ones are ignored.
    const cJSON* connection = cJSON_GetArrayItem(member(property, "connections"), 0);
    if (!cJSON_IsString(connection)) return nullptr;
    const AssetIndex& index = assetIndex();
    const auto found = index.find(lowerAscii(connection->valuestring));
    if (found == index.end()) return nullptr;
    // The constructor used is private, out of reach of `make_unique`, hence the plain `new`.
    // `index_` is already filled by the `assetIndex` call above, so the new adapter does not build
    // its own.
    return std::unique_ptr<PureJSONAssetAdapter>(new PureJSONAssetAdapter(root_, found->second, index_));
}

const char* PureJSONAssetAdapter::getDefinition() {
    if (asset_ == nullptr) {
        assertionFailed(kReturnPointer, "mpAsset != NULL");
        return nullptr;
    }
    const cJSON* definition = member(asset_, "definition");
    return cJSON_IsString(definition) ? definition->valuestring : nullptr;
}

// Needs only the root, so it also answers for a tree that has no asset.
bool PureJSONAssetAdapter::isSingleSided() {
    if (root_ == nullptr) {
        assertionFailed(kReturnPointer, "mpRoot != NULL");
        return false;
    }
    const cJSON* sided = member(root_, "IsSingleSided");
    return sided == nullptr || cJSON_IsTrue(sided);
}

}  // namespace KTV::Quorlin
