/*
 * Tests the manifest, the JSON list of a package's assets and type sets, without a package or
 * files. Entries are added and written with toJSON, or a text is parsed and then queried by id, by
 * index and by type. An asset refers to a type set by the id that addTypeSet hands out, so the set
 * has to be added before the asset that links to it. Other tests fix which documents parse
 * refuses, that the first of two equal ids wins, and that keys are matched without regard to
 * letter case or host locale.
 */
#include "package/container/manifest.h"

#include "support/host_locales.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quellmar::stratolattice;
using package::AssetEntry;
using package::Manifest;
using package::TypeSet;
using package::TypeSetEntry;

// Adds the entries in the order given, so a test can build a set within an expression.
TypeSet typeSet(std::initializer_list<TypeSetEntry> entries) {
    TypeSet set;
    for (const TypeSetEntry& e : entries) set.addTypeSetEntry(e);
    return set;
}

// Version 5 is also the highest that parse accepts for this type, as the cases further down show.
// Raising it here alone would make the round trip below fail on reading.
const TypeSetEntry kFragment{"Quellmar.Stratolattice.Fragment", "Quellmar.Stratolattice.FragmentData", 5};
const TypeSetEntry kCamera{"Quellmar.Stratolattice.Camera", "Quellmar.Stratolattice.CameraDefinition", 2};

TEST(Manifest, WritesTheDocumentWorkedOutByHand) {
    Manifest manifest;
    manifest.setQuellmarID("Sys", "Model", "42", "7");
    core::UTF8String id;
    ASSERT_TRUE(manifest.addTypeSet(typeSet({kFragment}), id));
    // Both sizes exceed 4294967295, so a size squeezed through 32 bits would change. They must
    // also appear as plain digits, without an exponent.
    manifest.addAssetEntry(AssetEntry("embed:/scene/FragmentList.bin", "scene/FragmentList.bin",
                                      "Quellmar.Stratolattice.FragmentList", 5000000000ull, 5000000001ull, id));
    // The empty type set id leaves the typeset member out of the written asset altogether, instead
    // of writing an empty text.
    manifest.addAssetEntry(AssetEntry("Topology.json.gz", "Topology.json.gz", "Topology", 12, 30, ""));
    // Members on lines of their own, a tab after each colon; arrays break no lines.
    const std::string expected =
        "{\n"
        "\t\"name\":\t\"QZR Manifest\",\n"
        "\t\"toolkitversion\":\t\"QZRTK 2.14.1\",\n"
        "\t\"manifestversion\":\t2,\n"
        "\t\"qlmrID\":\t{\n"
        "\t\t\"sourceSystem\":\t\"Sys\",\n"
        "\t\t\"type\":\t\"Model\",\n"
        "\t\t\"id\":\t\"42\",\n"
        "\t\t\"version\":\t\"7\"\n"
        "\t},\n"
        "\t\"assets\":\t[{\n"
        "\t\t\t\"id\":\t\"scene/FragmentList.bin\",\n"
        "\t\t\t\"type\":\t\"Quellmar.Stratolattice.FragmentList\",\n"
        "\t\t\t\"typeset\":\t\"0\",\n"
        "\t\t\t\"URI\":\t\"embed:/scene/FragmentList.bin\",\n"
        "\t\t\t\"size\":\t5000000000,\n"
        "\t\t\t\"usize\":\t5000000001\n"
        "\t\t}, {\n"
        "\t\t\t\"id\":\t\"Topology.json.gz\",\n"
        "\t\t\t\"type\":\t\"Topology\",\n"
        "\t\t\t\"URI\":\t\"Topology.json.gz\",\n"
        "\t\t\t\"size\":\t12,\n"
        "\t\t\t\"usize\":\t30\n"
        "\t\t}],\n"
        "\t\"typesets\":\t[{\n"
        "\t\t\t\"id\":\t\"0\",\n"
        "\t\t\t\"types\":\t[{\n"
        "\t\t\t\t\t\"class\":\t\"Quellmar.Stratolattice.Fragment\",\n"
        "\t\t\t\t\t\"type\":\t\"Quellmar.Stratolattice.FragmentData\",\n"
        "\t\t\t\t\t\"version\":\t5\n"
        "\t\t\t\t}]\n"
        "\t\t}]\n"
        "}";
    EXPECT_EQ(std::string(manifest.toJSON()), expected);
}

TEST(Manifest, EmptyManifestWritesEmptyLists) {
    Manifest manifest;
    const std::string text = manifest.toJSON();
    EXPECT_NE(text.find("\t\"assets\":\t[],\n\t\"typesets\":\t[]\n}"), std::string::npos) << text;
    // The source record is written even when it was not set, with empty texts as its values.
    EXPECT_NE(text.find("\"sourceSystem\":\t\"\""), std::string::npos);
}

TEST(Manifest, ReadsBackWhatItWrote) {
    Manifest written;
    core::UTF8String first, second;
    written.addTypeSet(typeSet({kFragment}), first);
    written.addTypeSet(typeSet({kCamera, kFragment}), second);
    // Linked to the second set, whose id is 1, so that a reader that loses the link or takes the
    // first set is noticed.
    written.addAssetEntry(AssetEntry("embed:/scene/a", "scene/a", "T", 9000000000ull, 9000000007ull, second));
    written.addAssetEntry(AssetEntry("b.bin", "b.bin", "U", 1, 2, ""));
    Manifest read;
    ASSERT_TRUE(read.parse(written.toJSON()));
    ASSERT_EQ(read.getAssetCount(), 2u);
    AssetEntry a;
    ASSERT_TRUE(read.getAssetEntry(0u, a));
    EXPECT_EQ(a.getURI(), "embed:/scene/a");
    EXPECT_TRUE(a.isEmbedded());
    EXPECT_EQ(a.size(), 9000000000ull);
    EXPECT_EQ(a.getUncompressedSize(), 9000000007ull);
    EXPECT_EQ(a.getLinkedTypeSetID(), "1");
    ASSERT_TRUE(read.getAssetEntry("U", 0u, a));
    EXPECT_EQ(a.getID(), "b.bin");
    EXPECT_EQ(a.getLinkedTypeSetID(), "");
    EXPECT_FALSE(a.isEmbedded());
    TypeSet set;
    ASSERT_TRUE(read.getTypeSet("1", set));
    EXPECT_EQ(set.getTypeSetEntryCount(), 2);
    // Writing the parsed manifest again must give the same text, which also covers members that
    // have no check of their own above.
    EXPECT_EQ(std::string(read.toJSON()), std::string(written.toJSON()));
}

TEST(Manifest, EqualTypeSetsShareAnIdAndIdsCountUp) {
    Manifest manifest;
    const TypeSetEntry a{"a", "x", 1}, b{"b", "x", 1}, c{"c", "x", 1};
    core::UTF8String id1, id2, id3, id4;
    ASSERT_TRUE(manifest.addTypeSet(typeSet({a, b}), id1));
    TypeSet repeated;
    // Order and repetition do not count: b, a, b is the same set as a, b and gets the same id, 0.
    // A set that merely shares an entry with another, as c, a does with c, gets a new id.
    repeated.addTypeSetEntry(b);
    repeated.addTypeSetEntry(a);
    repeated.addTypeSetEntry(b);
    ASSERT_TRUE(manifest.addTypeSet(repeated, id2));
    ASSERT_TRUE(manifest.addTypeSet(typeSet({c}), id3));
    ASSERT_TRUE(manifest.addTypeSet(typeSet({c, a}), id4));
    EXPECT_EQ(id1, "0");
    EXPECT_EQ(id2, "0");
    EXPECT_EQ(id3, "1");
    EXPECT_EQ(id4, "2");
    TypeSet stored;
    ASSERT_TRUE(manifest.getTypeSet("0", stored));
    TypeSetEntry e;
    ASSERT_TRUE(stored.getTypeSetEntry(0, e));
    EXPECT_EQ(e, a);
    // The set holds two entries, so index 2 is refused, and the entry passed in keeps its former
    // value.
    EXPECT_FALSE(stored.getTypeSetEntry(2, e));
    EXPECT_EQ(e, a);
    core::UTF8String unchanged = "x";
    // An empty set gets no id: the call returns false and leaves the caller's text untouched.
    EXPECT_FALSE(manifest.addTypeSet(TypeSet(), unchanged));
    EXPECT_EQ(unchanged, "x");
}

TEST(Manifest, TypeSetsAreListedInIdOrder) {
    Manifest manifest;
    core::UTF8String id;
    // Eleven sets take the ids 0 to 10, the fewest that include one of two digits.
    for (int i = 0; i < 11; ++i) manifest.addTypeSet(typeSet({{"c", "t", i}}), id);
    const std::string text = manifest.toJSON();
    // Ids are texts and are ordered as such, so 10 stands between 1 and 2. The closing quote in
    // the search text keeps the search for 1 from matching 10.
    EXPECT_LT(text.find("\"id\":\t\"1\""), text.find("\"id\":\t\"10\""));
    EXPECT_LT(text.find("\"id\":\t\"10\""), text.find("\"id\":\t\"2\""));
}

TEST(Manifest, KeepsTheFirstAssetOfAnId) {
    Manifest manifest;
    manifest.addAssetEntry(AssetEntry("a", "id", "T", 1, 1, ""));
    // A repeated id is not an error: the call returns true, yet the new entry is dropped and the
    // count for its type does not grow.
    EXPECT_TRUE(manifest.addAssetEntry(AssetEntry("b", "id", "T", 2, 2, "")));
    EXPECT_EQ(manifest.getAssetCount(), 1u);
    EXPECT_EQ(manifest.getAssetCount("T"), 1u);
    EXPECT_EQ(manifest.getAssetCount("none"), 0u);
    AssetEntry out;
    ASSERT_TRUE(manifest.getAssetEntry("id", out));
    EXPECT_EQ(out.getURI(), "a");
    EXPECT_FALSE(manifest.getAssetEntry(1u, out));
    EXPECT_FALSE(manifest.getAssetEntry("T", 1u, out));
}

// One document for parse and whether it must be accepted; the name identifies the case in a
// failure message.
struct ParseCase {
    const char* name;
    const char* text;
    bool accepted;
};

// The least an asset needs to be accepted. The uncompressed size and the type set may be missing.
constexpr const char* kAsset = R"({"id": "i", "type": "t", "URI": "u", "size": 3})";

TEST(Manifest, ParseAcceptsOrRefusesDocuments) {
    const std::string withAsset = std::string(R"({"toolkitversion": "v", "assets": [)") + kAsset + "]}";
    // A toolkit version is required, and a manifest version above 2 is refused. An asset list of
    // the wrong kind is passed over, but one faulty asset inside a proper list refuses the whole
    // document. The version limit goes by the type and not the class: in the last case the limited
    // name stands as the class, and version 99 passes.
    const ParseCase cases[] = {
        {"no manifest version", R"({"toolkitversion": "v"})", true},
        {"version 2", R"({"toolkitversion": "v", "manifestversion": 2})", true},
        {"version 3", R"({"toolkitversion": "v", "manifestversion": 3})", false},
        {"keys in any letter case",
         R"({"TOOLKITVERSION": "v", "ASSETS": [{"ID": "i", "Type": "t", "uri": "u", "SIZE": 3}]})", true},
        {"no toolkit version", R"({"manifestversion": 2})", false},
        {"not JSON", "{\"toolkitversion\": ", false},
        {"not an object", "[1, 2]", false},
        {"asset without size", R"({"toolkitversion": "v", "assets": [{"id": "i", "type": "t", "URI": "u"}]})", false},
        {"asset with a text size",
         R"({"toolkitversion": "v", "assets": [{"id": "i", "type": "t", "URI": "u", "size": "3"}]})", false},
        {"asset without URI", R"({"toolkitversion": "v", "assets": [{"id": "i", "type": "t", "size": 3}]})", false},
        {"asset list that is no list", R"({"toolkitversion": "v", "assets": 5})", true},
        {"type set without id", R"({"toolkitversion": "v", "typesets": [{"types": []}]})", false},
        {"type entry without class",
         R"({"toolkitversion": "v", "typesets": [{"id": "0", "types": [{"type": "x", "version": 1}]}]})", false},
        {"fragment data 5",
         R"({"toolkitversion": "v", "typesets": [{"id": "0", "types": [{"class": "Quellmar.Stratolattice.Fragment", "type": "Quellmar.Stratolattice.FragmentData", "version": 5}]}]})",
         true},
        {"fragment data 6",
         R"({"toolkitversion": "v", "typesets": [{"id": "0", "types": [{"class": "Quellmar.Stratolattice.Fragment", "type": "Quellmar.Stratolattice.FragmentData", "version": 6}]}]})",
         false},
        {"unlimited type",
         R"({"toolkitversion": "v", "typesets": [{"id": "0", "types": [{"class": "Quellmar.Stratolattice.FragmentData", "type": "Other", "version": 99}]}]})",
         true},
    };
    for (const ParseCase& c : cases) {
        // A new manifest for each case, so that nothing read from one document can affect the
        // next.
        Manifest manifest;
        EXPECT_EQ(manifest.parse(c.text), c.accepted) << c.name;
    }
    Manifest manifest;
    ASSERT_TRUE(manifest.parse(withAsset.c_str()));
    AssetEntry out;
    ASSERT_TRUE(manifest.getAssetEntry(0u, out));
    // Values taken when the members are missing: 0 for the uncompressed size, an empty type set
    // id, and manifest version 1 rather than the 2 that is written.
    EXPECT_EQ(out.getUncompressedSize(), 0u);
    EXPECT_EQ(out.getLinkedTypeSetID(), "");
    EXPECT_EQ(manifest.getManifestVersion(), 1);
    EXPECT_EQ(manifest.getToolkitVersion(), "v");
    EXPECT_FALSE(manifest.parse(nullptr));
}

TEST(Manifest, KeysInAnyLetterCaseReadInEveryHostLocale) {
    const char* const text =
        R"({"TOOLKITVERSION": "v", "ManifestVersion": 2,
            "ASSETS": [{"ID": "i", "Type": "t", "uri": "u", "SIZE": 3, "USize": 7, "TypeSet": "0"}],
            "TYPESETS": [{"Id": "0", "Types": [{"CLASS": "c", "TYPE": "x", "VERSION": 4}]}]})";
    for (const char* locale : test::kHostLocales) {
        SCOPED_TRACE(locale);
        const test::ProcessLocale host(locale);
        // A locale that the host lacks fails the test and ends it, so the remaining locales are
        // not tried.
        ASSERT_TRUE(host.active()) << "not installed";
        Manifest manifest;
        ASSERT_TRUE(manifest.parse(text));
        EXPECT_EQ(manifest.getToolkitVersion(), "v");
        EXPECT_EQ(manifest.getManifestVersion(), 2);
        AssetEntry asset;
        ASSERT_TRUE(manifest.getAssetEntry("i", asset));
        EXPECT_EQ(asset.getType(), "t");
        EXPECT_EQ(asset.getURI(), "u");
        EXPECT_EQ(asset.size(), 3u);
        EXPECT_EQ(asset.getUncompressedSize(), 7u);
        EXPECT_EQ(asset.getLinkedTypeSetID(), "0");
        TypeSet set;
        TypeSetEntry entry;
        ASSERT_TRUE(manifest.getTypeSet("0", set) && set.getTypeSetEntry(0u, entry));
        EXPECT_EQ(entry.getClass(), "c");
        EXPECT_EQ(entry.getType(), "x");
        EXPECT_EQ(entry.getVersion(), 4);
    }
}

TEST(Manifest, ARepeatedTypeSetIdKeepsTheFirst) {
    Manifest manifest;
    ASSERT_TRUE(manifest.parse(R"({"toolkitversion": "v", "typesets": [
        {"id": "0", "types": [{"class": "a", "type": "t", "version": 1}]},
        {"id": "0", "types": [{"class": "b", "type": "t", "version": 1}]}]})"));
    TypeSet set;
    ASSERT_TRUE(manifest.getTypeSet("0", set));
    TypeSetEntry e;
    ASSERT_TRUE(set.getTypeSetEntry(0, e));
    EXPECT_EQ(e.getClass(), "a");
    // The second set is dropped and not given the next free id, so 1 stays unknown although the
    // document listed two sets.
    EXPECT_FALSE(manifest.getTypeSet("1", set));
}

TEST(Manifest, ClearKeepsTheVersionsAndTheSourceRecord) {
    Manifest manifest;
    manifest.parse(R"({"toolkitversion": "old", "assets": [{"id": "i", "type": "t", "URI": "u", "size": 3}]})");
    manifest.setQuellmarID("S", "T", "I", "V");
    // Only the content goes. The toolkit version read from the document and the source record set
    // afterwards both remain and are written again.
    manifest.clear();
    EXPECT_EQ(manifest.getAssetCount(), 0u);
    EXPECT_EQ(manifest.getToolkitVersion(), "old");
    EXPECT_NE(std::string(manifest.toJSON()).find("\"sourceSystem\":\t\"S\""), std::string::npos);
}

TEST(AssetEntry, IsEmbeddedExactlyForTheEmbedPrefix) {
    EXPECT_TRUE(AssetEntry("embed:/scene/Set.bin", "i", "t", 0, 0, "").isEmbedded());
    // The prefix ends at the colon, so the slash is not needed. Its letter case does matter,
    // unlike that of the manifest's keys.
    EXPECT_TRUE(AssetEntry("embed:x", "i", "t", 0, 0, "").isEmbedded());
    EXPECT_FALSE(AssetEntry("Set.bin", "i", "t", 0, 0, "").isEmbedded());
    EXPECT_FALSE(AssetEntry("EMBED:/scene/Set.bin", "i", "t", 0, 0, "").isEmbedded());
    const AssetEntry big("src", "uri", "id", "t", 1ull << 40, (1ull << 40) + 1, "ts");
    AssetEntry copy;
    // Assigns to an existing entry, so this goes through the assignment operator and not the copy
    // constructor. Both sizes lie beyond 32 bits and differ by 1, which reveals a cut or swapped
    // value.
    copy = big;
    EXPECT_EQ(copy.size(), 1ull << 40);
    EXPECT_EQ(copy.getUncompressedSize(), (1ull << 40) + 1);
    EXPECT_EQ(copy.getSourceFileName(), "src");
}

}  // namespace
