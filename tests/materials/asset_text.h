#pragma once

#include <string>

// Small builders for material-asset JSON texts in tests.
namespace quellmar::stratolattice::package::testing_assets {

/// `"name": {"values": [value]}` plus any further members.
inline std::string prop(const std::string& name, const std::string& value, const std::string& more = "") {
    return "\"" + name + "\": {\"values\": [" + value + "]" + (more.empty() ? "" : ", " + more) + "}";
}
/// A distance property with its units text.
inline std::string distance(const std::string& name, const std::string& value, const std::string& units) {
    return prop(name, value, "\"units\": \"" + units + "\"");
}
inline std::string rgba(double r, double g, double b, double a = 1.0) {
    return "{\"r\": " + std::to_string(r) + ", \"g\": " + std::to_string(g) + ", \"b\": " + std::to_string(b) +
           ", \"a\": " + std::to_string(a) + "}";
}
/// A property connected to the asset `id`.
inline std::string connection(const std::string& name, const std::string& id) {
    return "\"" + name + "\": {\"connections\": [\"" + id + "\"]}";
}
/// One asset member of "materials": its definition and one property group.
inline std::string asset(const std::string& id, const std::string& definition, const std::string& properties) {
    return "\"" + id + "\": {\"definition\": \"" + definition + "\", \"properties\": {\"group\": {" + properties +
           "}}}";
}
/// A bitmap asset.
inline std::string bitmap(const std::string& id, const std::string& path, const std::string& more = "") {
    return asset(id, "UnifiedBitmap",
                 prop("unifiedbitmap_Bitmap", "\"" + path + "\"") + (more.empty() ? "" : ", " + more));
}
/// A document whose first asset has the definition and properties given, followed by other assets.
inline std::string document(const std::string& definition, const std::string& properties,
                            const std::string& others = "", const std::string& rootMembers = "") {
    return "{" + (rootMembers.empty() ? "" : rootMembers + ", ") + "\"materials\": {" +
           asset("main", definition, properties) + (others.empty() ? "" : ", " + others) + "}}";
}

}  // namespace quellmar::stratolattice::package::testing_assets
