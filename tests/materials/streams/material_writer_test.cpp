// The material writer's calls, its documents and its close, through a real package.
#include <stratolattice/materials/simple_material.h>

#include "core/json.h"
#include "materials/streams/material_documents.h"
#include "materials/streams/material_package.h"
#include "materials/streams/material_writer_stream_impl.h"

#include <algorithm>
#include <filesystem>

namespace quellmar::stratolattice::test {
namespace {

using package::SimpleMaterial;

const std::string kSource = "package::MaterialWriterStream";

// The whole message has to match, so callers put kSource in front of the text.
long count(const MaterialPackage& p, const std::string& text) {
    return std::count(p.messages.begin(), p.messages.end(), text);
}

// The ids of the members of a document's "materials", in order.
std::string memberIds(const std::string& document) {
    // A text that does not parse gives a null root, and the null is passed along to an empty
    // result. Ids that occur twice are listed twice, which the tests rely on to see duplicates.
    const auto root = core::json::parse(document.data(), document.size());
    std::string ids;
    const cJSON* materials = cJSON_GetObjectItemCaseSensitive(root.get(), "materials");
    for (const cJSON* m = materials != nullptr ? materials->child : nullptr; m != nullptr; m = m->next) {
        ids += std::string(m->string) + ";";
    }
    return ids;
}

TEST(MaterialWriter, ClosedWriterRefusesEveryCall) {
    MaterialPackage p;
    p.openForWrite();
    // Closing the package closes its writer too, and the reference taken afterwards still leads to
    // a writer that can be asked.
    ASSERT_TRUE(p.package->close());
    package::MaterialWriterStream& w = p.writer();
    SimpleMaterial material;
    // The lambdas capture nothing, so they convert to plain function pointers and each row can
    // hold its own call.
    const struct {
        bool (*call)(package::MaterialWriterStream&, SimpleMaterial&);
        const char* message;
    } rows[] = {
        {[](auto& w, auto&) { return w.writeSingleMaterial("{}", "a"); },
         ": Stream is closed, could not writeSingleMaterial."},
        {[](auto& w, auto& m) { return w.writeStandardMaterial("{}", m, "a"); },
         ": Stream is closed, could not writeStandardMaterial."},
        {[](auto& w, auto&) { return w.addDecal("a", "{}"); }, ": Stream is closed, could not add a decal."},
        {[](auto& w, auto&) { return w.addTexture("/tmp/x.png", "x.png"); },
         ": Could not addTexture, stream is closed."},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(row.call(w, material)) << row.message;
        // The newest message must belong to the call just made, so this check stays directly
        // behind it.
        EXPECT_EQ(p.messages.back(), kSource + row.message);
    }
    // A refused call leaves nothing behind: neither an id nor a decal was recorded.
    EXPECT_TRUE(w.getImpl()->materialIds.empty());
    EXPECT_TRUE(w.getImpl()->decals.empty());
    EXPECT_TRUE(w.close());  // closing again changes nothing
}

TEST(MaterialWriter, TextsThatAreNotJsonAreRefusedAndEveryIdKeepsItsPlace) {
    MaterialPackage p;
    p.openForWrite();
    package::MaterialWriterStream& w = p.writer();
    SimpleMaterial material;
    EXPECT_FALSE(w.writeSingleMaterial("{\"unfinished\": ", "broken"));
    EXPECT_EQ(p.messages.back(), kSource + ": Material is not valid JSON, could not writeSingleMaterial.");
    EXPECT_FALSE(w.writeStandardMaterial("standard?", material, "broken"));
    EXPECT_EQ(p.messages.back(), kSource + ": Standard material is not valid JSON, could not writeStandardMaterial.");
    EXPECT_FALSE(w.addDecal("first", "[1,"));
    EXPECT_EQ(p.messages.back(), kSource + ": Decal is not valid JSON, could not add a decal.");
    // The text is checked before the id is taken. Had "broken" been recorded, every later material
    // would have moved up by one index.
    EXPECT_TRUE(w.getImpl()->materialIds.empty());
    EXPECT_TRUE(w.getImpl()->standardMaterials.empty());

    ASSERT_TRUE(w.writeSingleMaterial("{\"n\": 1}", "first"));
    ASSERT_TRUE(w.writeSingleMaterial("[1, 2]", "list"));  // any JSON value is a material
    // The id is used a second time. Both materials are kept, each at its own place, as the list
    // "first;list;first;" below shows.
    ASSERT_TRUE(w.writeSingleMaterial("{\"n\": 2}", "first"));
    // One decal for an id that two materials share: it has to appear in both.
    ASSERT_TRUE(w.addDecal("first", "{\"d\": true}"));
    // A decal for an id that no material has is accepted, and is then left out of the documents
    // without a failure.
    ASSERT_TRUE(w.addDecal("nobody", "{\"d\": false}"));
    ASSERT_TRUE(p.package->close()) << p.log();

    p.openForRead();
    // The package is embedded, so the document is found by its archive entry and no side file name
    // is needed.
    EXPECT_EQ(memberIds(p.document(package::kMaterialsDocument.entry, nullptr)), "first;list;first;");
    package::MaterialReaderStream& r = p.reader();
    ASSERT_EQ(r.getMaterialCount(), 3u);
    // Indices 0 and 2 are the two materials called "first". Their own values 1 and 2 stay apart
    // while both carry the decals.
    for (u32 i : {0u, 2u}) {
        const auto tree =
            core::json::parse(r.getSingleSimpleMaterialJSON(i).value(), r.getSingleSimpleMaterialJSON(i).bytes());
        EXPECT_EQ(cJSON_GetObjectItem(tree.get(), "n")->valueint, i == 0 ? 1 : 2);
        EXPECT_TRUE(cJSON_IsArray(cJSON_GetObjectItem(tree.get(), "decals")));
    }
    // An array is written like any other value.
    EXPECT_EQ(r.getSingleSimpleMaterialJSON(1).string(), "[1, 2]");
    // No asset was written, so this text is the Materials document.
    EXPECT_EQ(r.readMaterialJSON().string().find("nobody"), std::string::npos);
}

TEST(MaterialWriter, PackageWithoutMaterialsHasAnEmptyMaterialsEntry) {
    MaterialPackage p;
    p.openForWrite();
    ASSERT_TRUE(p.package->close());
    const std::string unknownUnit = kSource + ": Invalid unit specified in metadata, defaulting to meter.";
    // No unit was set, which is reported once although no document is built. The table test at the
    // end expects two such messages, where a document is built as well.
    EXPECT_EQ(count(p, unknownUnit), 1);
    EXPECT_TRUE(p.impl().transparencyMap->empty());

    p.openForRead();
    EXPECT_EQ(p.assets(), "material/Materials.json QuorlinMaterials\n");
    // The entry is there and listed in the manifest, but holds no bytes.
    EXPECT_EQ(p.impl().archive->getEntry("material/Materials.json")->getUncompressedSize(), 0u);
    EXPECT_EQ(p.reader().getMaterialCount(), 0u);
    EXPECT_EQ(p.reader().readMaterialJSON(), "");
    // An empty text is not JSON, so the reader reports it, and only once despite the queries
    // before.
    EXPECT_EQ(count(p, "package::MaterialReaderStream: Material file is not valid JSON."), 1);
}

TEST(MaterialWriter, CloseIsFalseWhenADocumentCannotBeWritten) {
    MaterialPackage p(true);
    // A directory that has the side file's name keeps the writer from creating the file.
    std::filesystem::create_directory(p.dir.file("QuorlinMaterials.json.gz"));
    p.openForWrite();
    ASSERT_TRUE(p.writer().writeSingleMaterial(genericAsset("Glass", 0.5), "glass"));
    // writeSingleMaterial succeeded, because the documents are written at close. That makes the
    // result of close the one place where this failure shows.
    EXPECT_FALSE(p.package->close());

    // The rest is still written: the Materials document holds the converted asset.
    p.openForRead();
    ASSERT_EQ(p.reader().getMaterialCount(), 1u) << p.log();
    EXPECT_FALSE(p.reader().isQuorlinMaterial(0));
    // The QuorlinMaterials document cannot be opened at all, so the reader falls back and gives
    // the converted form for both calls.
    EXPECT_EQ(p.reader().getSingleMaterialJSON(0), p.reader().getSingleSimpleMaterialJSON(0));
}

TEST(MaterialWriter, AnOpenWriterThatIsDestroyedWritesItsDocuments) {
    MaterialPackage p;
    p.openForWrite();
    ASSERT_TRUE(p.writer().writeSingleMaterial("{\"n\": 1}", "kept"));
    // Destroys the writer while it is still open, so its destructor has to write the documents,
    // and the package then closes without a writer.
    p.impl().materialWriter.reset();
    ASSERT_TRUE(p.package->close()) << p.log();
    p.openForRead();
    EXPECT_EQ(p.reader().getSingleMaterialId(0), "kept");
}

TEST(MaterialWriter, StandardMaterialsAreSortedAndTheFirstTextOfAnIdWins) {
    MaterialPackage p;
    p.openForWrite();
    SimpleMaterial material;
    ASSERT_TRUE(p.writer().writeStandardMaterial("{\"v\": \"first\"}", material, "zeta"));
    ASSERT_TRUE(p.writer().writeStandardMaterial("{\"v\": \"alpha\"}", material, "alpha"));
    // The id zeta comes again with another text. The StandardMaterials document keeps the first
    // one, while the Materials document gains a third member.
    ASSERT_TRUE(p.writer().writeStandardMaterial("{\"v\": \"second\"}", material, "zeta"));
    ASSERT_TRUE(p.package->close()) << p.log();

    p.openForRead();
    // The two documents differ in order and number: standard materials are sorted with one member
    // for each id, and the Materials document follows the calls. Positions therefore do not match
    // between them.
    EXPECT_EQ(memberIds(p.document(package::kStandardDocument.entry, nullptr)), "alpha;zeta;");
    EXPECT_EQ(memberIds(p.document(package::kMaterialsDocument.entry, nullptr)), "zeta;alpha;zeta;");
    package::MaterialReaderStream& r = p.reader();
    ASSERT_EQ(r.getMaterialCount(), 3u);
    // Index 2 is the second zeta. The reader goes from the index to the id and from there to the
    // one stored text, so index 0 gives the same.
    EXPECT_NE(r.getSingleStandardMaterialJSON(2).string().find("first"), std::string::npos);
    EXPECT_EQ(r.getSingleStandardMaterialJSON(0), r.getSingleStandardMaterialJSON(2));
}

TEST(MaterialWriter, MaterialsDocumentBytes) {
    MaterialPackage p;
    p.openForWrite();
    p.package->getMetadata().setDistanceUnit("mm");
    // The odd spacing is not kept: the value is parsed and printed again with tabs, and the array
    // goes on one line.
    ASSERT_TRUE(p.writer().writeSingleMaterial(" { \"a\" : [1.5, true] } ", "m"));
    ASSERT_TRUE(p.package->close());
    p.openForRead();
    // Compares every byte, so a change in member order, indentation or number format fails here.
    // 8206 is 0x200E, the value for "mm".
    EXPECT_EQ(p.document(package::kMaterialsDocument.entry, nullptr),
              "{\n\t\"name\":\t\"QZRTK Simple Materials\",\n\t\"version\":\t\"1.0\",\n\t\"scene\":\t{\n"
              "\t\t\"SceneUnit\":\t8206,\n\t\t\"YIsUp\":\t2\n\t},\n\t\"materials\":\t{\n\t\t\"m\":\t{\n"
              "\t\t\t\"a\":\t[1.5, true]\n\t\t}\n\t}\n}");
}

// The metadata's distance unit and up vector, as the documents state them.
TEST(MaterialWriter, SceneUnitAndUpAxisComeFromTheMetadata) {
    // Unit names have to match exactly, letter case included: "Meter", "metre" and "" count as
    // unknown and take the 0x2001 of "meter". YIsUp is 2 when the up vector is Y and 0 when it is
    // Z or X.
    const struct {
        const char* unit;
        core::math::UnitVector3<float> up;
        double sceneUnit;
        double yIsUp;
        bool unknown;
    } rows[] = {
        {"km", {0, 1, 0}, 0x2009, 2, false},
        {"kilometer", {0, 1, 0}, 0x2009, 2, false},
        {"meter", {0, 0, 1}, 0x2001, 0, false},
        {"dimensionless", {0, 1, 0}, 0x1001, 2, false},
        {"chain_Engineer", {0, 1, 0}, 0x201F, 2, false},
        {"bolt", {0, 1, 0}, 0x2042, 2, false},
        {"metre", {0, 1, 0}, 0x2001, 2, true},
        {"Meter", {0, 1, 0}, 0x2001, 2, true},
        {"", {1, 0, 0}, 0x2001, 0, true},
    };
    for (const auto& row : rows) {
        // A new package for each row keeps the message count below free of earlier rows.
        MaterialPackage p;
        p.openForWrite();
        // The metadata has to be set before the close, where the documents are built from it.
        p.package->getMetadata().setDistanceUnit(row.unit);
        p.package->getMetadata().setWorldUpVector(row.up);
        ASSERT_TRUE(p.writer().writeSingleMaterial("{}", "m"));
        ASSERT_TRUE(p.package->close());
        // Once for the conversion and once for the one document built.
        EXPECT_EQ(count(p, kSource + ": Invalid unit specified in metadata, defaulting to meter."), row.unknown ? 2 : 0)
            << row.unit;
        p.openForRead();
        const std::string text = p.document(package::kMaterialsDocument.entry, nullptr);
        // The tree must stay alive while `scene` is used, since that pointer leads into it.
        const auto root = core::json::parse(text.data(), text.size());
        const cJSON* scene = cJSON_GetObjectItemCaseSensitive(root.get(), "scene");
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(scene, "SceneUnit")->valuedouble, row.sceneUnit) << row.unit;
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(scene, "YIsUp")->valuedouble, row.yIsUp) << row.unit;
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::test
