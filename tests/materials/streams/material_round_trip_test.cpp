// The material streams through a real package, embedded and external: what the writer is given comes back
// from the reader, and the documents and textures are listed in the manifest.
#include <stratolattice/materials/simple_material.h>

#include "core/json.h"
#include "materials/streams/material_documents.h"
#include "materials/streams/material_package.h"
#include "materials/streams/material_reader_stream_impl.h"
#include "materials/streams/material_writer_stream_impl.h"

namespace quellmar::stratolattice::test {
namespace {

using package::SimpleMaterial;

// The result owns the tree. Pointers taken from it, such as those that at() returns, are valid
// only while it lives.
core::json::Json parsed(const core::UTF8String& text) {
    return core::json::parse(text.value(), text.bytes());
}

// cJSON answers a lookup in null with null, so a key missing anywhere on the path ends as null
// without a check at each step.
const cJSON* at(const cJSON* item, std::initializer_list<const char*> path) {
    for (const char* key : path) item = cJSON_GetObjectItemCaseSensitive(item, key);
    return item;
}

// Text that does not parse, a missing key and a value that is not a string all give "", so an
// expected "" does not tell them apart. The string is copied out before the tree is freed.
std::string stringAt(const core::UTF8String& json, std::initializer_list<const char*> path) {
    const auto tree = parsed(json);
    const cJSON* item = at(tree.get(), path);
    return cJSON_IsString(item) ? item->valuestring : "";
}

// The parameter is the `external` of MaterialPackage, so each test runs once embedded and once
// with side files.
class MaterialRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(MaterialRoundTrip, AssetStandardMaterialDecalAndTextureComeBack) {
    MaterialPackage p(GetParam());
    // The explicit length is the full count: one byte \x89, three letters, a space and six letters
    // make 11.
    ASSERT_TRUE(p.dir.write("source.png", std::string("\x89PNG pixels", 11)));
    p.openForWrite();
    p.package->getMetadata().setDistanceUnit("cm");
    package::MaterialWriterStream& w = p.writer();
    ASSERT_TRUE(w.addTexture(p.dir.file("source.png"), "textures/wood.png"));
    ASSERT_TRUE(w.writeSingleMaterial(genericAsset("Glass", 0.5), "glass"));
    SimpleMaterial red;
    // Red differs from the default black diffuse, so a colour lost on the way would show in the
    // comparison below.
    red.setColor(SimpleMaterial::ColorType::Diffuse, {1.0f, 0.0f, 0.0f, 1.0f});
    red.setTextureMap(SimpleMaterial::TextureType::Diffuse, "textures/wood.png");
    ASSERT_TRUE(w.writeStandardMaterial(R"({"kind": "painted", "transparent": false})", red, "red"));
    ASSERT_TRUE(w.addDecal("red", R"({"image": "logo.png"})"));
    ASSERT_TRUE(w.addDecal("glass", R"({"image": "frost.png"})"));
    ASSERT_TRUE(p.package->close()) << p.log();

    // Read from the folder in both runs: the texture is a file beside the package even when the
    // documents are embedded.
    EXPECT_EQ(p.dir.read("textures/wood.png"), std::string("\x89PNG pixels", 11));
    p.openForRead();
    // An external document is listed under its side file's name, an embedded one under its path in
    // the archive.
    const std::string materialsId = p.external ? "Materials.json.gz" : "material/Materials.json";
    const std::string quorlinId = p.external ? "QuorlinMaterials.json.gz" : "material/QuorlinMaterials.json";
    const std::string standardId = p.external ? "StandardMaterials.json.gz" : "material/StandardMaterials.json";
    // The manifest keeps the order of writing: the texture first, then the QuorlinMaterials,
    // StandardMaterials and Materials documents. The Materials document is listed with the type
    // QuorlinMaterials as well, so the type alone does not tell those two apart.
    EXPECT_EQ(p.assets(), "textures/wood.png Quellmar.Stratolattice.Image\n" + quorlinId + " QuorlinMaterials\n" +
                              standardId + " StandardMaterials\n" + materialsId + " QuorlinMaterials\n");

    package::MaterialReaderStream& r = p.reader();
    ASSERT_EQ(r.getMaterialCount(), 2u) << p.log();
    EXPECT_EQ(r.getSingleMaterialId(0), "glass");
    EXPECT_EQ(r.getSingleMaterialId(1), "red");
    // The asset is converted for the Materials document and kept as given in the Quorlin document.
    EXPECT_EQ(stringAt(r.getSingleSimpleMaterialJSON(0), {"materials", "0", "definition"}), "SimplePhong");
    // The conversion replaces the definition but carries the tag over.
    EXPECT_EQ(stringAt(r.getSingleSimpleMaterialJSON(0), {"materials", "0", "tag"}), "Glass");
    EXPECT_EQ(stringAt(r.getSingleMaterialJSON(0), {"materials", "0", "definition"}), "Generic");
    EXPECT_TRUE(r.isQuorlinMaterial(0));
    // An asset's decals stand beside it as given, not in its converted form.
    EXPECT_NE(r.getSingleMaterialJSON(0).string().find("frost.png"), std::string::npos);
    EXPECT_EQ(r.getSingleSimpleMaterialJSON(0).string().find("frost.png"), std::string::npos);
    EXPECT_FALSE(r.isQuorlinMaterial(1));
    EXPECT_FALSE(r.isStandardMaterial(0));
    EXPECT_TRUE(r.isStandardMaterial(1));
    EXPECT_EQ(stringAt(r.getSingleStandardMaterialJSON(1), {"kind"}), "painted");
    // Decals are stored as an array, whose elements have no keys, so this path finds nothing. The
    // lines below look at the array itself.
    EXPECT_EQ(stringAt(r.getSingleSimpleMaterialJSON(1), {"decals", "image"}), "");
    const auto red2 = parsed(r.getSingleSimpleMaterialJSON(1));
    const cJSON* decals = cJSON_GetObjectItemCaseSensitive(red2.get(), "decals");
    ASSERT_TRUE(cJSON_IsArray(decals));
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(decals->child, "image")->valuestring, "logo.png");

    // The stored SimplePhong text, printed again, reads back as the material's own text does.
    SimpleMaterial back, direct;
    // Both sides go through parseJSON. isSameAs also sees which slots exist, so comparing with
    // `red` directly would mix in whatever slots parsing adds or leaves out.
    ASSERT_TRUE(back.parseJSON(r.getSingleSimpleMaterialJSON(1), "red"));
    ASSERT_TRUE(direct.parseJSON(red.toJSON(), "red"));
    EXPECT_TRUE(back.isSameAs(direct));
    EXPECT_STREQ(back.getTextureFile(SimpleMaterial::TextureType::Diffuse), "textures/wood.png");

    const auto materials = parsed(p.document(package::kMaterialsDocument.entry, package::kMaterialsDocument.sideFile));
    ASSERT_NE(materials, nullptr);
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(materials.get(), "name")->valuestring, "QZRTK Simple Materials");
    // 0x200D is what the distance unit "cm" set above becomes. cJSON holds numbers as doubles,
    // hence valuedouble.
    EXPECT_EQ(at(materials.get(), {"scene", "SceneUnit"})->valuedouble, 0x200D);
    EXPECT_EQ(at(materials.get(), {"scene", "YIsUp"})->valuedouble, 2);
    // With an asset in the package, the reader's whole text is the QuorlinMaterials document, not
    // the Materials one.
    EXPECT_EQ(r.readMaterialJSON(), p.document(package::kQuorlinDocument.entry, package::kQuorlinDocument.sideFile));
}

TEST_P(MaterialRoundTrip, TransparentMaterialsAreMarked) {
    MaterialPackage p(GetParam());
    p.openForWrite();
    package::MaterialWriterStream& w = p.writer();
    SimpleMaterial opaque, clear, standardClear;
    // The written text carries the opacity, so an opacity below 1 is enough to mark the material,
    // with no flag set.
    clear.setScalarProperty(SimpleMaterial::ScalarType::Opacity, 0.5f);
    ASSERT_TRUE(w.writeSingleMaterial(opaque.toJSON(), "opaque"));
    ASSERT_TRUE(w.writeSingleMaterial(clear.toJSON(), "clear"));
    ASSERT_TRUE(w.writeSingleMaterial(genericAsset("Glass", 0.6), "glass"));
    ASSERT_TRUE(w.writeSingleMaterial(genericAsset("Stone", 0.0), "stone"));
    // A standard material can make an opaque material transparent, never the other way.
    ASSERT_TRUE(w.writeStandardMaterial(R"({"transparent": true})", standardClear, "byStandard"));
    ASSERT_TRUE(w.writeStandardMaterial(R"({"transparent": false})", clear, "stillClear"));
    ASSERT_TRUE(p.package->close()) << p.log();

    // Either source is enough. byStandard has opacity 1 but its standard text says true, and
    // stillClear has opacity 0.5 although its text says false. For the assets the transparency
    // property decides: 0.6 marks glass and 0.0 leaves stone opaque.
    const std::map<std::string, bool> expected{{"opaque", false}, {"clear", true},      {"glass", true},
                                               {"stone", false},  {"byStandard", true}, {"stillClear", true}};
    // The map is looked at in the package that wrote it, after its close and without opening the
    // file again.
    ASSERT_NE(p.impl().transparencyMap, nullptr);
    EXPECT_EQ(*p.impl().transparencyMap, expected);
}

TEST_P(MaterialRoundTrip, DocumentsOfAnySizeReadBackWhole) {
    MaterialPackage p(GetParam());
    p.openForWrite();
    // 6 << 20 is 6291456 characters, so each document that holds this material is larger than 6
    // MiB.
    const std::string big(6 << 20, 'x');  // beyond the first read of a side file
    ASSERT_TRUE(p.writer().writeSingleMaterial(R"({"big": ")" + big + "\"}", "big"));
    // The asset brings a QuorlinMaterials document into the package, so the large text is read
    // back from two documents. Standing after it, glass also shows that reading did not stop
    // inside the large one.
    ASSERT_TRUE(p.writer().writeSingleMaterial(genericAsset("Glass", 0.5), "glass"));
    ASSERT_TRUE(p.package->close()) << p.log();

    p.openForRead();
    ASSERT_EQ(p.reader().getMaterialCount(), 2u) << p.log();
    EXPECT_EQ(stringAt(p.reader().getSingleSimpleMaterialJSON(0), {"big"}), big);
    EXPECT_EQ(stringAt(p.reader().getSingleMaterialJSON(0), {"big"}), big);
    EXPECT_EQ(p.reader().getSingleMaterialId(1), "glass");
}

// false becomes the suffix Embedded and true External. gtest allows only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(Placement, MaterialRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "External" : "Embedded"; });

}  // namespace
}  // namespace quellmar::stratolattice::test
