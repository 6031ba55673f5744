// Archives written here are checked by the standard tools, and archives the tools write are read here.
#include "zip/zip_test_support.h"

#include "support/temp_dir.h"
#include "zip/zip_archive_impl.h"

#include <stratolattice/core/file_stream.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace quellmar::stratolattice::zip64::test {
namespace {

using stratolattice::test::TempDir;

// Prints "name<TAB>size" for every entry after checking every CRC; fails on any damage.
const char* const kPythonCheck =
    "import sys, zipfile\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "assert z.testzip() is None\n"
    "out = open(sys.argv[2], 'w')\n"
    "for i in z.infolist(): out.write('%s\\t%d\\n' % (i.filename, len(z.read(i))))\n";

struct Expected {
    std::string name;
    std::vector<u8> data;
};

std::string listing(const std::vector<Expected>& entries) {
    std::ostringstream out;
    for (const auto& e : entries) out << e.name << '\t' << e.data.size() << '\n';
    return out.str();
}

// Checks an archive with unzip -t and Python's zipfile, and that the latter lists exactly the entries.
void expectToolsAccept(const std::vector<u8>& bytes, std::vector<Expected> entries, const std::string& what) {
    TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("a.zip"), bytes));
    ASSERT_TRUE(dir.write("check.py", kPythonCheck));
    EXPECT_EQ(run("unzip -tq " + dir.file("a.zip")), 0) << what;
    EXPECT_EQ(run("python3 " + dir.file("check.py") + " " + dir.file("a.zip") + " " + dir.file("list.txt")), 0) << what;
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    std::istringstream got(dir.read("list.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(got, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const auto& l : lines) sorted += l + '\n';
    EXPECT_EQ(sorted, listing(entries)) << what;
}

struct Scenario {
    const char* what;
    bool zip64;
    // Writes into an open, new archive over a read-write stream; returns the entries it should hold.
    std::function<std::vector<Expected>(IZipArchive&)> write;
};

std::vector<Expected> plainEntries(IZipArchive& a) {
    std::vector<Expected> e = {
        {"scene/", {}}, {"stored.bin", noise(3000, 7)}, {"text.txt", prose(70000)}, {"noise.bin", noise(40000, 9)}};
    EXPECT_TRUE(writeEntry(a, e[0].name, e[0].data));
    EXPECT_TRUE(writeEntry(a, e[1].name, e[1].data, ZipStored));
    EXPECT_TRUE(writeEntry(a, e[2].name, e[2].data));
    EXPECT_TRUE(writeEntry(a, e[3].name, e[3].data, ZipDeflated, ZipOptionSuperFast));
    return e;
}

// A, B and C; B is written again at the end, so A can grow in place into B's old room.
std::vector<Expected> grownInPlace(IZipArchive& a) {
    EXPECT_TRUE(writeEntry(a, "a", noise(1000, 1), ZipStored));
    EXPECT_TRUE(writeEntry(a, "b", noise(5000, 2), ZipStored));
    EXPECT_TRUE(writeEntry(a, "c", prose(100)));
    EXPECT_TRUE(writeEntry(a, "b", noise(100, 3), ZipStored));
    const u64 before = a.getEntry("a")->getDataOffset();
    EXPECT_TRUE(writeEntry(a, "a", noise(3000, 4), ZipDeflated, 0, 3000, ZipPlaceByHint));
    EXPECT_EQ(a.getEntry("a")->getDataOffset(), before);
    return {{"a", noise(3000, 4)}, {"b", noise(100, 3)}, {"c", prose(100)}};
}

// A, B, C; A is written again at the end, leaving a gap at the start that C moves into.
std::vector<Expected> movedIntoGap(IZipArchive& a) {
    EXPECT_TRUE(writeEntry(a, "a", noise(4000, 1), ZipStored));
    EXPECT_TRUE(writeEntry(a, "b", prose(2000)));
    EXPECT_TRUE(writeEntry(a, "c", prose(300)));
    EXPECT_TRUE(writeEntry(a, "a", noise(4000, 5), ZipStored));
    EXPECT_TRUE(writeEntry(a, "c", noise(1000, 6), ZipDeflated, 0, 1000, ZipPlaceByHint));
    EXPECT_EQ(a.getEntry("c")->getDataOffset(), 30u + 1u);
    return {{"a", noise(4000, 5)}, {"b", prose(2000)}, {"c", noise(1000, 6)}};
}

std::vector<Expected> compacted(IZipArchive& a) {
    std::vector<Expected> e = movedIntoGap(a);
    EXPECT_TRUE(writeEntry(a, "b", prose(10)));
    EXPECT_GT(static_cast<ZipArchive&>(a).manager().compact(), 0u);
    e[1].data = prose(10);
    return e;
}

TEST(ExternalTools, AcceptArchivesWrittenHere) {
    const Scenario scenarios[] = {
        {"stored and deflated", false, plainEntries}, {"Zip64 mode", true, plainEntries},
        {"grown in place", false, grownInPlace},      {"moved into a gap", false, movedIntoGap},
        {"after compaction", false, compacted},
    };
    for (const Scenario& s : scenarios) {
        SparseStream file;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(s.zip64 ? ZipOpenCreateZip64 : ZipOpenCreate));
        const std::vector<Expected> entries = s.write(*archive);
        ASSERT_TRUE(archive->close()) << s.what;
        archive.reset();
        expectToolsAccept(file.bytes(0, file.size()), entries, s.what);
    }
}

TEST(ExternalTools, PackageLikeArchiveOnAFileRoundTrips) {
    TempDir dir;
    const std::string path = dir.file("package.zip");
    std::vector<Expected> entries = {{"scene/", {}},
                                     {"geometry/", {}},
                                     {"material/", {}},
                                     {"manifest.json", bytesOf("{\"assets\":[]}")},
                                     {"metadata.json", prose(700)},
                                     {"scene/InstanceTree.bin", noise(70000, 1)},
                                     {"scene/Set.bin", prose(40000)}};
    {
        std::unique_ptr<IZipArchive> archive(createZipArchive(new core::FileDataWriteStream(path.c_str()), true));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(archive->addEntry(entries[i].name.c_str(), 8, 2, false));
        // Two entries written at once, in pieces, as two open writers of a package do.
        ASSERT_TRUE(archive->addEntry(entries[5].name.c_str(), 8, 2, false));
        ASSERT_TRUE(archive->addEntry(entries[6].name.c_str(), 8, 2, false));
        IDataWriteStream* tree = archive->openEntryForWrite(entries[5].name.c_str(), nullptr, 0, 8, 2, 2, 0, 0);
        IDataWriteStream* set = archive->openEntryForWrite(entries[6].name.c_str(), nullptr, 0, 8, 2, 2, 0, 0);
        for (u64 at = 0; at < 70000; at += 7000) {
            ASSERT_EQ(tree->write(entries[5].data.data() + at, 7000), 7000u);
            ASSERT_EQ(set->write(entries[6].data.data() + at * 4 / 7, 4000), 4000u);
        }
        ASSERT_TRUE(archive->closeWriteStream(set));
        ASSERT_TRUE(archive->closeWriteStream(tree));
        ASSERT_TRUE(writeEntry(*archive, "metadata.json", entries[4].data, 8, 2));
        ASSERT_TRUE(writeEntry(*archive, "manifest.json", entries[3].data, 8, 2));
        ASSERT_TRUE(archive->close());
    }
    expectToolsAccept(loadFile(path), entries, "package-like archive on a file");
    std::unique_ptr<IZipArchive> back(createZipArchive(new core::FileDataReadStream(path.c_str()), true));
    ASSERT_TRUE(back->open(ZipOpenRead));
    for (const Expected& e : entries) EXPECT_EQ(readEntry(*back, e.name), e.data) << e.name;
}

TEST(ExternalTools, ArchivesOfTheToolsReadBack) {
    TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("prose.txt"), prose(50000)));
    ASSERT_TRUE(saveFile(dir.file("noise.bin"), noise(20000, 3)));
    ASSERT_TRUE(saveFile(dir.file("empty"), {}));
    const std::string cd = "cd " + dir.path() + " && ";
    const std::string py = "python3 -c \"import zipfile, sys\n";
    struct Case {
        const char* what;
        std::string command;
    };
    const Case cases[] = {
        {"zip", cd + "zip -q plain.zip prose.txt noise.bin empty"},
        {"zip stored", cd + "zip -q -0 out.zip prose.txt noise.bin empty"},
        {"zip with comments", cd + "printf 'archive comment' | zip -q -z out.zip prose.txt noise.bin empty && "
                                   "printf 'one\\ntwo\\nthree\\n' | zip -q -c out.zip prose.txt noise.bin empty"},
        {"zip streamed, with data descriptors", cd + "cat prose.txt | zip -q - - | cat > out.zip"},
        {"zip forced Zip64", cd + "zip -q -fz out.zip prose.txt noise.bin empty"},
        {"zipfile", cd + py +
                        "z = zipfile.ZipFile('out.zip', 'w', zipfile.ZIP_DEFLATED)\n"
                        "for n in ('prose.txt', 'noise.bin', 'empty'): z.write(n)\n"
                        "z.comment = b'made by zipfile'\nz.close()\""},
        {"zipfile unseekable, with data descriptors",
         cd + py +
             "z = zipfile.ZipFile(sys.stdout.buffer, 'w', zipfile.ZIP_DEFLATED)\n"
             "for n in ('prose.txt', 'noise.bin', 'empty'): z.write(n)\nz.close()\" | cat > out.zip"},
        {"zipfile forced Zip64", cd + py +
                                     "z = zipfile.ZipFile('out.zip', 'w', zipfile.ZIP_DEFLATED)\n"
                                     "for n in ('prose.txt', 'noise.bin', 'empty'):\n"
                                     "  with z.open(n, 'w', force_zip64=True) as f: f.write(open(n,'rb').read())\n"
                                     "z.close()\""},
    };
    for (const Case& c : cases) {
        run("rm -f " + dir.file("out.zip"));
        ASSERT_EQ(run(c.command), 0) << c.what;
        const std::string file = std::string(c.what) == "zip" ? "plain.zip" : "out.zip";
        auto archive = openArchive(loadFile(dir.file(file)));
        ASSERT_NE(archive, nullptr) << c.what;
        const bool streamed = std::string(c.what).find("streamed") != std::string::npos;
        if (streamed) {
            // Streamed from standard input: the one entry is named "-".
            ASSERT_EQ(archive->getEntryCount(), 1u) << c.what;
            bool sound = false;
            EXPECT_EQ(readEntry(*archive, "-", &sound), prose(50000)) << c.what;
            EXPECT_TRUE(sound) << c.what;
            continue;
        }
        EXPECT_EQ(archive->getEntryCount(), 3u) << c.what;
        const std::pair<const char*, std::vector<u8>> expected[] = {
            {"prose.txt", prose(50000)}, {"noise.bin", noise(20000, 3)}, {"empty", {}}};
        for (const auto& [name, data] : expected) {
            bool sound = false;
            EXPECT_EQ(readEntry(*archive, name, &sound), data) << c.what << ": " << name;
            EXPECT_TRUE(sound) << c.what << ": " << name;
        }
        EXPECT_TRUE(archive->close()) << c.what << ": read as it stands, nothing written";
    }
}

TEST(ExternalTools, ArchiveOfTheToolIsUpdatedInPlace) {
    TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("prose.txt"), prose(50000)));
    ASSERT_TRUE(saveFile(dir.file("noise.bin"), noise(20000, 3)));
    ASSERT_EQ(run("cd " + dir.path() + " && printf 'kept comment' | zip -q -z in.zip prose.txt noise.bin"), 0);
    SparseStream file;
    const std::vector<u8> original = loadFile(dir.file("in.zip"));
    file.write(original.data(), original.size());
    {
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenRead));
        const u64 noiseAt = archive->getEntry("noise.bin")->getDataOffset();
        ASSERT_TRUE(writeEntry(*archive, "prose.txt", prose(60000)));
        ASSERT_TRUE(writeEntry(*archive, "added/new.txt", bytesOf("added")));
        ASSERT_TRUE(writeEntry(*archive, "noise.bin", noise(10000, 5), ZipStored, 0, 10000, ZipPlaceByHint));
        EXPECT_EQ(archive->getEntry("noise.bin")->getDataOffset(), noiseAt) << "rewritten in place";
        ASSERT_TRUE(archive->close());
    }
    ASSERT_TRUE(saveFile(dir.file("out.zip"), file.bytes(0, file.size())));
    EXPECT_EQ(run("unzip -tq " + dir.file("out.zip")), 0);
    EXPECT_EQ(run("unzip -z " + dir.file("out.zip") + " | grep -q 'kept comment'"), 0);
    expectToolsAccept(
        file.bytes(0, file.size()),
        {{"prose.txt", prose(60000)}, {"noise.bin", noise(10000, 5)}, {"added/new.txt", bytesOf("added")}},
        "updated in place");
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
