// Which materials are material assets to convert, as the writer and the reader tell them apart.
#include "materials/streams/material_documents.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::test {
namespace {

TEST(MaterialDocuments, MaterialAssetsAreToldFromSimplePhongMaterials) {
    const struct {
        const char* json;
        const char* tag;  // null: not a material asset
    } rows[] = {
        {R"({"materials": {"0": {"definition": "Generic", "tag": "Oak"}}})", "Oak"},
        {R"({"materials": {"0": {"tag": "", "definition": "Metal"}}, "userassets": []})", ""},
        {R"({"materials": {"0": {"definition": "SimplePhong", "tag": "Oak"}}})", nullptr},
        {R"({"materials": {"0": {"definition": "Generic"}}})", nullptr},
        {R"({"materials": {"0": {"definition": "Generic", "tag": 7}}})", nullptr},
        {R"({"materials": {"0": {"definition": 1, "tag": "Oak"}}})", nullptr},
        {R"({"materials": {"1": {"definition": "Generic", "tag": "Oak"}}})", nullptr},
        {R"({"Materials": {"0": {"definition": "Generic", "tag": "Oak"}}})", nullptr},
        {R"({"materials": {"0": {"Definition": "Generic", "tag": "Oak"}}})", nullptr},
        {R"({"materials": [{"definition": "Generic", "tag": "Oak"}]})", nullptr},
        // The first "materials" that is an object counts, and within it the first "0" that is one.
        {R"({"materials": 3, "materials": {"0": "x", "0": {"definition": "Generic", "tag": "Late"}}})", "Late"},
        {R"([{"materials": {"0": {"definition": "Generic", "tag": "Oak"}}}])", nullptr},
    };
    for (const auto& row : rows) {
        const auto tree = core::json::parse(row.json, std::char_traits<char>::length(row.json));
        ASSERT_NE(tree, nullptr) << row.json;
        core::UTF8String tag("unchanged");
        EXPECT_EQ(package::isQuorlinMaterialJson(tree.get(), tag), row.tag != nullptr) << row.json;
        EXPECT_EQ(tag, row.tag != nullptr ? row.tag : "unchanged") << row.json;
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::test
