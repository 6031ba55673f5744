// The material reader's states and its reading of stored documents, including damaged ones, which the
// tests put beside an external package in place of the documents that it wrote.
#include <stratolattice/materials/simple_material.h>

#include "materials/streams/material_documents.h"
#include "materials/streams/material_package.h"
#include "support/host_locales.h"

#include <algorithm>
#include <filesystem>

namespace quellmar::stratolattice::test {
namespace {

const std::string kSource = "package::MaterialReaderStream";

// Counts messages equal to the whole text, prefix and final full stop included, not messages that
// merely contain it.
long count(const MaterialPackage& p, const std::string& text) {
    return std::count(p.messages.begin(), p.messages.end(), text);
}

// An external package with two materials, a material asset and a standard material among them.
void writeTwoMaterials(MaterialPackage& p) {
    // The ASSERT macros return from the function they stand in, which must be void. One that fails
    // here ends this helper, and the calling test goes on.
    p.openForWrite();
    package::SimpleMaterial material;
    // The order of writing fixes the reader's indices: glass is 0 and plain is 1. The asset gives
    // the package a QuorlinMaterials document and the standard material a StandardMaterials one,
    // so tests have both to remove or replace.
    ASSERT_TRUE(p.writer().writeSingleMaterial(genericAsset("Glass", 0.5), "glass"));
    ASSERT_TRUE(p.writer().writeStandardMaterial("{\"s\": 1}", material, "plain"));
    ASSERT_TRUE(p.package->close()) << p.log();
}

TEST(MaterialReader, WithoutAMaterialsDocumentNothingIsRead) {
    MaterialPackage p(true);
    writeTwoMaterials(p);
    // Possible only with an external package, whose documents are files in the folder. It has to
    // happen between the close that writes them and openForRead, which loads them.
    std::filesystem::remove(p.dir.file("Materials.json.gz"));
    p.openForRead();
    package::MaterialReaderStream& r = p.reader();
    EXPECT_EQ(count(p, kSource + ": Could not open materials file material/Materials.json."), 1);
    // A failed load leaves the reader closed. From here the queries answer with zero, an empty
    // text or false, and do not fail in any other way.
    EXPECT_FALSE(r.initialize());
    EXPECT_EQ(r.getMaterialCount(), 0u);
    EXPECT_EQ(r.getSingleMaterialId(0), "");
    EXPECT_EQ(r.getSingleMaterialJSON(0), "");
    EXPECT_FALSE(r.isStandardMaterial(0));
    EXPECT_EQ(r.readMaterialJSON(), "");
    EXPECT_FALSE(r.prepare());
    // back() is the newest message, so each check has to follow its call directly.
    EXPECT_EQ(p.messages.back(), "Could not prepare MaterialReaderStream, this reader is closed.");
    EXPECT_FALSE(r.isReady());
    EXPECT_EQ(p.messages.back(), "Could not prepare MaterialReaderStream, this reader is closed.");
    // Closing a reader that is already closed gives false, unlike the writer, where a second close
    // gives true.
    EXPECT_FALSE(r.close());
}

TEST(MaterialReader, StoredMaterialsDocuments) {
    const struct {
        const char* text;
        const char* ids;  // joined by ";"
        const char* message;
    } rows[] = {
        {"{\"version\": \"1.0\", \"materials\": {\"a\": {}, \"b\": [1]}}", "a;b;", nullptr},
        {"{\"VERSION\": \"9\", \"Materials\": {\"a\": {}, \"a\": {\"n\": 2}}}", "a;a;", nullptr},
        {"{\"version\": \"1.0\", \"materials\": {\"a\": {}}} trailing words", "a;", nullptr},
        {"{\"version\": \"1.0\"}", "", nullptr},
        {"{\"version\": \"1.0\", \"materials\": [{}]}", "", nullptr},
        {"{\"version\": 1, \"materials\": {\"a\": {}}}", "", ": Material file has no version entry."},
        {"{\"materials\": {\"a\": {}}}", "", ": Material file has no version entry."},
        {"{\"version\": \"1.0\", ", "", ": Material file is not valid JSON."},
    };
    for (const auto& row : rows) {
        // A new package for each row, since messages pile up in the fixture and are counted below.
        MaterialPackage p(true);
        writeTwoMaterials(p);
        // While a QuorlinMaterials document exists, readMaterialJSON returns that one. Without it
        // the call falls back to the Materials text, which is what this test compares.
        std::filesystem::remove(p.dir.file("QuorlinMaterials.json.gz"));
        ASSERT_TRUE(p.dir.write("Materials.json.gz", row.text));  // a side file need not be compressed
        p.openForRead();
        package::MaterialReaderStream& r = p.reader();
        std::string ids;
        for (u32 i = 0; i < r.getMaterialCount(); ++i) ids += r.getSingleMaterialId(i).string() + ";";
        // Members of the same id are both kept, hence "a;a;". A "materials" that is missing or is
        // an array gives no ids and no message, while a version that is missing or is not a string
        // gives no ids and one message.
        EXPECT_EQ(ids, row.ids) << row.text;
        // The index one past the last material is answered with an empty id.
        EXPECT_EQ(r.getSingleMaterialId(r.getMaterialCount()), "") << row.text;
        // The text comes back as stored, even when it has trailing words or does not parse.
        EXPECT_EQ(r.readMaterialJSON(), row.text);
        EXPECT_EQ(r.readMaterialJSON(), row.text);  // the same text at every call
        // Reported once, however often the document is asked for.
        const long fromReader = std::count_if(p.messages.begin(), p.messages.end(),
                                              [](const std::string& m) { return m.rfind(kSource, 0) == 0; });
        // The count takes in every message that starts with the reader's name, so an extra message
        // of any other wording fails the row as well.
        EXPECT_EQ(fromReader, row.message != nullptr ? 1 : 0) << row.text;
        if (row.message != nullptr) {
            EXPECT_EQ(count(p, kSource + row.message), 1) << row.text;
        }
    }
}

TEST(MaterialReader, DocumentKeysInAnyLetterCaseReadInEveryHostLocale) {
    // Both keys contain an I, whose lower case in Turkish is a dotless i. A comparison that
    // followed the host's locale could miss them and report a missing version.
    const std::string text = "{\"VERSION\": \"1.0\", \"MATERIALS\": {\"a\": {}, \"b\": {\"n\": 2}}}";
    for (const char* locale : kHostLocales) {
        SCOPED_TRACE(locale);
        // Declared before the package, so it is destroyed after it and the whole write and read
        // happen while it exists.
        const ProcessLocale host(locale);
        ASSERT_TRUE(host.active()) << "not installed";
        MaterialPackage p(true);
        writeTwoMaterials(p);
        std::filesystem::remove(p.dir.file("QuorlinMaterials.json.gz"));
        ASSERT_TRUE(p.dir.write("Materials.json.gz", text));
        p.openForRead();
        package::MaterialReaderStream& r = p.reader();
        std::string ids;
        for (u32 i = 0; i < r.getMaterialCount(); ++i) ids += r.getSingleMaterialId(i).string() + ";";
        EXPECT_EQ(ids, "a;b;");
        // The material is printed again from the parsed tree, so the layout is the printer's and
        // not that of the stored text.
        EXPECT_EQ(r.getSingleMaterialJSON(1), "{\n\t\"n\":\t2\n}");
        EXPECT_EQ(count(p, kSource + ": Material file has no version entry."), 0);
    }
}

TEST(MaterialReader, QueriesLoadOnceAndAReopenedReaderStartsEmpty) {
    MaterialPackage p;
    writeTwoMaterials(p);
    p.openForRead();
    package::MaterialReaderStream& r = p.reader();
    EXPECT_EQ(r.getMaterialCount(), 2u);  // loads by itself
    // Kept as a copy of its own, to compare with what the reader gives after it is closed and
    // opened again.
    const core::UTF8String text = r.readMaterialJSON();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(r.readMaterialJSON(), text);
    EXPECT_TRUE(r.prepare());
    EXPECT_TRUE(r.isReady());
    EXPECT_FALSE(r.lockBuffers());
    EXPECT_FALSE(r.unlockBuffers());

    // Closing drops what was loaded, opening does not bring it back and initializing does, so the
    // count goes 2, 0, 0, 2.
    ASSERT_TRUE(r.close());
    EXPECT_EQ(r.getMaterialCount(), 0u);
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.getMaterialCount(), 0u);  // open, not yet initialized
    ASSERT_TRUE(r.initialize());
    EXPECT_EQ(r.getMaterialCount(), 2u);
    EXPECT_EQ(r.getSingleMaterialId(1), "plain");
    EXPECT_TRUE(r.isStandardMaterial(1));
    EXPECT_EQ(r.readMaterialJSON(), text);
}

TEST(MaterialReader, AShortQuorlinDocumentAnswersForItsOwnMembersOnly) {
    MaterialPackage p(true);
    writeTwoMaterials(p);
    ASSERT_TRUE(p.dir.write("QuorlinMaterials.json.gz",
                            "{\"version\": \"1.0\", \"materials\": {\"other\": " + genericAsset("Glass", 0.5) + "}}"));
    ASSERT_TRUE(p.dir.write("StandardMaterials.json.gz",
                            "{\"version\": \"1.0\", \"materials\": {\"plain\": {\"n\": 1}, \"plain\": {\"n\": 2}}}"));
    p.openForRead();
    package::MaterialReaderStream& r = p.reader();
    ASSERT_EQ(r.getMaterialCount(), 2u) << p.log();
    // Assets are matched by position and not by id: the only member here is called "other", yet it
    // answers for index 0, which is glass.
    EXPECT_TRUE(r.isQuorlinMaterial(0));
    EXPECT_FALSE(r.isQuorlinMaterial(1));
    // Index 1 lies past the end of the short document and gives an empty text. The Materials form
    // does not step in, although the next line shows that it is there.
    EXPECT_EQ(r.getSingleMaterialJSON(1), "");
    EXPECT_FALSE(r.getSingleSimpleMaterialJSON(1).isEmpty());
    // Of two standard materials of one id, the first counts.
    EXPECT_EQ(r.getSingleStandardMaterialJSON(1), "{\n\t\"n\":\t1\n}");
    // Standard materials are looked up by id, and no member is called glass.
    EXPECT_EQ(r.getSingleStandardMaterialJSON(0), "");
}

TEST(MaterialReader, DamagedOptionalDocumentsLeaveTheMaterialsReadable) {
    MaterialPackage p(true);
    writeTwoMaterials(p);
    ASSERT_TRUE(p.dir.write("QuorlinMaterials.json.gz", "[broken"));
    ASSERT_TRUE(p.dir.write("StandardMaterials.json.gz", "{\"materials\": {}}"));
    p.openForRead();
    package::MaterialReaderStream& r = p.reader();
    ASSERT_EQ(r.getMaterialCount(), 2u);
    EXPECT_EQ(count(p, kSource + ": Material file is not valid JSON."), 1);
    EXPECT_EQ(count(p, kSource + ": Standard Material JSON has no `version` entry."), 1);
    // A QuorlinMaterials document that is present but broken still blocks the fallback to the
    // Materials text, and the last line returns it as stored. Only a document that cannot be
    // opened lets the fallback through.
    EXPECT_EQ(r.getSingleMaterialJSON(0), "");
    EXPECT_FALSE(r.isStandardMaterial(1));
    EXPECT_EQ(r.readMaterialJSON(), "[broken");
}

}  // namespace
}  // namespace quellmar::stratolattice::test
