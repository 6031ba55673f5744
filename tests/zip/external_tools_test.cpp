// Archives written here are checked by the standard tools, and archives the tools write are read here.
#include "zip/zip_test_support.h"

#include "support/temp_dir.h"
#include "zip/zip_archive_impl.h"

#include <stratolattice/core/file_stream.h>

#include <gtest/gtest.h>

#include <functional>

namespace quellmar::stratolattice::zip64::test {
namespace {

using stratolattice::test::TempDir;

// Builds archives in both directions between this library and the standard command line tools, and
// compares every entry byte for byte. A scenario's write function fills a new archive on an
// in-memory stream; its optional update runs on a second archive object over the same stream,
// after the first was closed. The list these functions return is the sole expectation:
// expectToolsAccept hands its names and sizes to the tools and its data to the reader here. The
// later tests run shell commands in a temporary directory and read, or read and update, what they
// leave there.
struct Expected {
    std::string name;
    std::vector<u8> data;
};

// Checks an archive with the standard tools, which must list exactly the entries, and reads it back here.
void expectToolsAccept(const std::vector<u8>& bytes, const std::vector<Expected>& entries, const std::string& what) {
    TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("a.zip"), bytes));
    std::vector<Listed> listed;
    for (const Expected& e : entries) listed.push_back({e.name, e.data.size()});
    // The tools work on files, so this goes to the overload that takes a path; it needs only names
    // and sizes, while the data is compared below.
    test::expectToolsAccept(dir.file("a.zip"), listed, what);
    auto back = openArchive(bytes);
    ASSERT_NE(back, nullptr) << what;
    for (const Expected& e : entries) {
        // Starts false, so the check below holds only if readEntry itself reports the entry as
        // sound.
        bool sound = false;
        EXPECT_EQ(readEntry(*back, e.name, &sound), e.data) << what << ": " << e.name;
        EXPECT_TRUE(sound) << what << ": " << e.name;
    }
}

struct Scenario {
    const char* what;
    // Picks ZipOpenCreateZip64 over ZipOpenCreate for the first open; an update opens the archive
    // with ZipOpenRead either way.
    bool zip64;
    // Writes into an open, new archive over a read-write stream; returns the entries it should hold.
    std::function<std::vector<Expected>(IZipArchive&)> write;
    // When set, updates the closed archive opened again, with the entries it held; returns those it should hold.
    std::function<std::vector<Expected>(IZipArchive&, std::vector<Expected>)> update = nullptr;
};

std::vector<Expected> plainEntries(IZipArchive& a) {
    // A directory name without data, a stored entry, a deflated one and one with the fast option.
    // The order matters: emptiedLater changes the entry at index 1.
    std::vector<Expected> e = {
        {"scene/", {}}, {"stored.bin", noise(3000, 7)}, {"text.txt", prose(70000)}, {"noise.bin", noise(40000, 9)}};
    // The write and update functions use EXPECT because they return a value, and a GoogleTest
    // ASSERT can only return from a void function. A failed write is therefore reported and the
    // steps go on.
    EXPECT_TRUE(writeEntry(a, e[0].name, e[0].data));
    EXPECT_TRUE(writeEntry(a, e[1].name, e[1].data, ZipStored));
    EXPECT_TRUE(writeEntry(a, e[2].name, e[2].data));
    EXPECT_TRUE(writeEntry(a, e[3].name, e[3].data, ZipDeflated, ZipOptionSuperFast));
    return e;
}

// A, B and C; B is written again at the end, so A can grow in place into B's old room.
std::vector<Expected> grownInPlace(IZipArchive& a) {
    // A stored block is 30 header bytes, the name and the data: "a" takes 30 + 1 + 1000 = 1031
    // bytes, so "b" starts at 1031 and takes 5031.
    EXPECT_TRUE(writeEntry(a, "a", noise(1000, 1), ZipStored));
    EXPECT_TRUE(writeEntry(a, "b", noise(5000, 2), ZipStored));
    EXPECT_TRUE(writeEntry(a, "c", prose(100)));
    // Written without ZipPlaceByHint, "b" goes behind "c" although its old block has room for 100
    // bytes. That frees the 5031 bytes right behind "a".
    EXPECT_TRUE(writeEntry(a, "b", noise(100, 3), ZipStored));
    const u64 before = a.getEntry("a")->getDataOffset();
    // A hint of 3000 asks for 31 + 3000 + 5 + 6 = 3042 bytes, the sum that placement_test.cpp
    // works out. That is more than the 1031 of "a" alone but fits in the 6062 that it has together
    // with the free range.
    EXPECT_TRUE(writeEntry(a, "a", noise(3000, 4), ZipDeflated, 0, 3000, ZipPlaceByHint));
    EXPECT_EQ(a.getEntry("a")->getDataOffset(), before);
    // The order is part of the contract with movedLater, which replaces index 0 as "a" and index 2
    // as "c".
    return {{"a", noise(3000, 4)}, {"b", noise(100, 3)}, {"c", prose(100)}};
}

// A, B, C; A is written again at the end, leaving a gap at the start that C moves into.
std::vector<Expected> movedIntoGap(IZipArchive& a) {
    EXPECT_TRUE(writeEntry(a, "a", noise(4000, 1), ZipStored));
    EXPECT_TRUE(writeEntry(a, "b", prose(2000)));
    EXPECT_TRUE(writeEntry(a, "c", prose(300)));
    // Frees the first 4031 bytes of the archive. The next write, with a hint of 1000, asks for
    // 1042 of them.
    EXPECT_TRUE(writeEntry(a, "a", noise(4000, 5), ZipStored));
    EXPECT_TRUE(writeEntry(a, "c", noise(1000, 6), ZipDeflated, 0, 1000, ZipPlaceByHint));
    // The block now starts at 0, so its data follows the 30 bytes of the header and the one byte
    // of the name, with no extra field between.
    EXPECT_EQ(a.getEntry("c")->getDataOffset(), 30u + 1u);
    return {{"a", noise(4000, 5)}, {"b", prose(2000)}, {"c", noise(1000, 6)}};
}

std::vector<Expected> compacted(IZipArchive& a) {
    std::vector<Expected> e = movedIntoGap(a);
    // Moves "b" to the end as well, so that nothing between "c" at the start and "a" is in use and
    // compaction has something to close up.
    EXPECT_TRUE(writeEntry(a, "b", prose(10)));
    // Runs on the open archive, before the caller's close(), so the archive that the tools see is
    // one closed after its blocks were moved. The cast is needed because the manager is reached
    // through the implementation class.
    EXPECT_GT(static_cast<ZipArchive&>(a).manager().compact(), 0u);
    e[1].data = prose(10);
    return e;
}

// Names are bytes in UTF-8; these lie beyond ASCII, stored and deflated.
std::vector<Expected> namesBeyondAscii(IZipArchive& a) {
    // Lengths count bytes, not characters: "notes/é.txt" has 11 characters but 12 bytes. In the
    // escaped name the dot ends the last escape; a hex escape takes in every hex digit that
    // follows, so a letter from a to f there would become part of it.
    std::vector<Expected> e = {{"notes/é.txt", prose(3000)},
                               {"größe/Übersicht.bin", noise(2000, 4)},
                               {"\xe6\x97\xa5\xe6\x9c\xac/\xe5\x90\x8d.txt", prose(10)}};
    EXPECT_TRUE(writeEntry(a, e[0].name, e[0].data));
    EXPECT_TRUE(writeEntry(a, e[1].name, e[1].data, ZipStored));
    EXPECT_TRUE(writeEntry(a, e[2].name, e[2].data));
    return e;
}

// An entry written again with nothing: its headers describe the empty entry, CRC included.
std::vector<Expected> emptiedWhileOpen(IZipArchive& a) {
    EXPECT_TRUE(writeEntry(a, "a", prose(5000)));
    EXPECT_TRUE(writeEntry(a, "b", noise(300, 2), ZipStored));
    EXPECT_TRUE(writeEntry(a, "a", {}));
    // The two entries differ in method and in placement: "a" is emptied by a plain write, "b" as a
    // stored entry with ZipPlaceByHint.
    EXPECT_TRUE(writeEntry(a, "b", {}, ZipStored, 0, 0, ZipPlaceByHint));
    return {{"a", {}}, {"b", {}}};
}

std::vector<Expected> emptiedLater(IZipArchive& a, std::vector<Expected> e) {
    // Index 1 is the stored entry of plainEntries. It is emptied with the default method, not with
    // ZipStored, so the method is given anew along with the sizes.
    EXPECT_TRUE(writeEntry(a, e[1].name, {}));
    e[1].data.clear();
    return e;
}

// Once the archive is opened again, entries that were already written move: "a" to the end, "c" into the gap it left,
// so that the old headers of both lie in ranges that no entry uses.
std::vector<Expected> movedLater(IZipArchive& a, std::vector<Expected> e) {
    // After grownInPlace the order on the stream is "a", "c", "b". Moving "a" to the end frees the
    // 6062 bytes in front of "c".
    EXPECT_TRUE(writeEntry(a, "a", noise(5000, 8), ZipStored));
    // A hint of 500 asks for 31 + 500 + 5 + 6 = 542 bytes. The old block of "c" held only 100
    // bytes of text and is too small, so the entry goes to the range at the start.
    EXPECT_TRUE(writeEntry(a, "c", noise(500, 9), ZipDeflated, 0, 500, ZipPlaceByHint));
    EXPECT_LT(a.getEntry("c")->getDataOffset(), a.getEntry("b")->getDataOffset());
    e[0].data = noise(5000, 8);
    e[2].data = noise(500, 9);
    return e;
}

TEST(ExternalTools, AcceptArchivesWrittenHere) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    // A row without a fourth value leaves update empty, and its archive is checked as first
    // closed. An update relies on the names and the order its write function returns, so the two
    // must be changed together.
    const Scenario scenarios[] = {
        {"stored and deflated", false, plainEntries},
        {"Zip64 mode", true, plainEntries},
        {"grown in place", false, grownInPlace},
        {"moved into a gap", false, movedIntoGap},
        {"after compaction", false, compacted},
        {"names beyond ASCII", false, namesBeyondAscii},
        {"emptied while open", false, emptiedWhileOpen},
        {"emptied after reopening", false, plainEntries, emptiedLater},
        {"moved after reopening", false, grownInPlace, movedLater},
    };
    for (const Scenario& s : scenarios) {
        // Declared before the archive, so it is destroyed after it. The false passed to
        // createZipArchive leaves the stream with this test, which needs it again for the second
        // archive and for the final bytes.
        SparseStream file;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(s.zip64 ? ZipOpenCreateZip64 : ZipOpenCreate));
        std::vector<Expected> entries = s.write(*archive);
        ASSERT_TRUE(archive->close()) << s.what;
        if (s.update) {
            // The new archive is created before reset() destroys the old one, so for a moment both
            // refer to the stream. The old one has been closed by then.
            archive.reset(createZipArchive(&file, &file, false));
            // ZipOpenRead takes in the entries already there, where a create mode would begin a
            // new archive. The update can still write, as the stream was passed for writing too.
            ASSERT_TRUE(archive->open(ZipOpenRead)) << s.what;
            entries = s.update(*archive, entries);
            ASSERT_TRUE(archive->close()) << s.what;
        }
        archive.reset();
        expectToolsAccept(file.bytes(0, file.size()), entries, s.what);
    }
}

TEST(ExternalTools, PackageLikeArchiveOnAFileRoundTrips) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    TempDir dir;
    const std::string path = dir.file("package.zip");
    // Listed in the order of registration, which is not the order of writing: the two JSON entries
    // are registered early but get their data last. The indexes below depend on this order.
    std::vector<Expected> entries = {{"scene/", {}},
                                     {"geometry/", {}},
                                     {"material/", {}},
                                     {"manifest.json", bytesOf("{\"assets\":[]}")},
                                     {"metadata.json", prose(700)},
                                     {"scene/InstanceTree.bin", noise(70000, 1)},
                                     {"scene/Set.bin", prose(40000)}};
    {
        // Passing true hands the new stream to the archive. The block ends the archive, and the
        // stream with it, before loadFile reads the path, so the file is complete and closed by
        // then.
        std::unique_ptr<IZipArchive> archive(createZipArchive(new core::FileDataWriteStream(path.c_str()), true));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        // Covers the three directories and the two JSON entries. The directories are never opened
        // for writing, so registration alone must give a valid empty entry.
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(archive->addEntry(entries[i].name.c_str(), 8, 2, false));
        // Two entries written at once, in pieces, as two open writers of a package do.
        ASSERT_TRUE(archive->addEntry(entries[5].name.c_str(), 8, 2, false));
        ASSERT_TRUE(archive->addEntry(entries[6].name.c_str(), 8, 2, false));
        IDataWriteStream* tree = archive->openEntryForWrite(entries[5].name.c_str(), nullptr, 0, 8, 2, 2, 0, 0);
        IDataWriteStream* set = archive->openEntryForWrite(entries[6].name.c_str(), nullptr, 0, 8, 2, 2, 0, 0);
        // Ten rounds: 7000 bytes of the first entry and 4000 of the second each time, 70000 and
        // 40000 in all. The second offset is at * 4 / 7, so at 63000 it is 36000 and the last
        // piece ends exactly at 40000.
        for (u64 at = 0; at < 70000; at += 7000) {
            ASSERT_EQ(tree->write(entries[5].data.data() + at, 7000), 7000u);
            ASSERT_EQ(set->write(entries[6].data.data() + at * 4 / 7, 4000), 4000u);
        }
        ASSERT_TRUE(archive->closeWriteStream(set));
        ASSERT_TRUE(archive->closeWriteStream(tree));
        // Registered before the two large entries but written after both are closed, so these
        // blocks have to leave their first place for the end.
        ASSERT_TRUE(writeEntry(*archive, "metadata.json", entries[4].data, 8, 2));
        ASSERT_TRUE(writeEntry(*archive, "manifest.json", entries[3].data, 8, 2));
        ASSERT_TRUE(archive->close());
    }
    expectToolsAccept(loadFile(path), entries, "package-like archive on a file");
    // Reads again straight from the file; expectToolsAccept above read from a copy in memory.
    std::unique_ptr<IZipArchive> back(createZipArchive(new core::FileDataReadStream(path.c_str()), true));
    ASSERT_TRUE(back->open(ZipOpenRead));
    for (const Expected& e : entries) EXPECT_EQ(readEntry(*back, e.name), e.data) << e.name;
}

TEST(ExternalTools, ArchivesOfTheToolsReadBack) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("prose.txt"), prose(50000)));
    ASSERT_TRUE(saveFile(dir.file("noise.bin"), noise(20000, 3)));
    ASSERT_TRUE(saveFile(dir.file("empty"), {}));
    const std::string cd = "cd " + dir.path() + " && ";
    // Opens a double quote that each command using it must close after its script. The scripts
    // therefore use single quotes only, and their line breaks reach Python as real ones.
    const std::string py = "python3 -c \"import zipfile, sys\n";
    struct Case {
        const char* what;
        std::string command;
    };
    // The labels steer the loop below as well as naming failures: exactly "zip" selects plain.zip,
    // and a label containing "streamed" expects a single entry. Rewording one can change what is
    // checked.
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
        // zip adds to an archive that exists, so a file left by the case before would mix its
        // entries into this one.
        run("rm -f " + dir.file("out.zip"));
        // For a pipeline the shell returns the status of the last command. In the cases ending in
        // cat, a failure of the tool in front shows only when the archive is read.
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

TEST(ExternalTools, NamesBeyondAsciiFromTheToolsReadBack) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    TempDir dir;
    const std::pair<std::string, std::vector<u8>> files[] = {{"é.txt", prose(5000)},
                                                             {"notes/größe.bin", noise(3000, 5)}};
    // saveFile is given a path inside notes, so the directory is made first.
    ASSERT_EQ(run("mkdir -p " + dir.file("notes")), 0);
    for (const auto& [name, data] : files) ASSERT_TRUE(saveFile(dir.file(name), data));
    const std::string cd = "cd " + dir.path() + " && rm -f out.zip && ";
    // Begins with a space because it is appended directly to the archive name in most commands.
    const std::string names = " é.txt notes/größe.bin";
    struct Case {
        const char* what;
        std::string command;
    };
    // The option -mcu=on makes 7z store the names in UTF-8. The lookup below uses the UTF-8 bytes
    // of this source, so each tool's way of recording a name must lead to the same bytes.
    const Case cases[] = {
        {"zip", cd + "zip -q out.zip" + names},
        {"7z", cd + "7z a -tzip -mcu=on out.zip" + names},
        {"bsdtar", cd + "bsdtar --format zip -cf out.zip" + names},
        {"zipfile", cd + "python3 -c \"import zipfile\nz = zipfile.ZipFile('out.zip', 'w', zipfile.ZIP_DEFLATED)\n"
                         "for n in ('é.txt', 'notes/größe.bin'): z.write(n)\nz.close()\""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(c.command), 0) << c.what;
        auto archive = openArchive(loadFile(dir.file("out.zip")));
        ASSERT_NE(archive, nullptr) << c.what;
        for (const auto& [name, data] : files) {
            bool sound = false;
            EXPECT_EQ(readEntry(*archive, name, &sound), data) << c.what << ": " << name;
            EXPECT_TRUE(sound) << c.what << ": " << name;
        }
    }
}

TEST(ExternalTools, ArchiveOfTheToolIsUpdatedInPlace) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("prose.txt"), prose(50000)));
    ASSERT_TRUE(saveFile(dir.file("noise.bin"), noise(20000, 3)));
    ASSERT_EQ(run("cd " + dir.path() + " && printf 'kept comment' | zip -q -z in.zip prose.txt noise.bin"), 0);
    SparseStream file;
    const std::vector<u8> original = loadFile(dir.file("in.zip"));
    // The copy in a stream that can be read and written lets the archive be changed where it lies,
    // with the tool's own headers still in it.
    file.write(original.data(), original.size());
    {
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenRead));
        const u64 noiseAt = archive->getEntry("noise.bin")->getDataOffset();
        // Without a hint the longer text goes to the end, and its old block becomes free space in
        // front of "noise.bin".
        ASSERT_TRUE(writeEntry(*archive, "prose.txt", prose(60000)));
        ASSERT_TRUE(writeEntry(*archive, "added/new.txt", bytesOf("added")));
        // The old block held 20000 bytes of noise, so a hint of 10000 fits where the entry already
        // is. The check compares the offset of the data, so a header that changed its length would
        // show too.
        ASSERT_TRUE(writeEntry(*archive, "noise.bin", noise(10000, 5), ZipStored, 0, 10000, ZipPlaceByHint));
        EXPECT_EQ(archive->getEntry("noise.bin")->getDataOffset(), noiseAt) << "rewritten in place";
        ASSERT_TRUE(archive->close());
    }
    ASSERT_TRUE(saveFile(dir.file("out.zip"), file.bytes(0, file.size())));
    EXPECT_EQ(run("unzip -tq " + dir.file("out.zip")), 0);
    // unzip -z prints the archive comment, and the status is that of grep: 0 only if the comment
    // the tool wrote is still there after the update.
    EXPECT_EQ(run("unzip -z " + dir.file("out.zip") + " | grep -q 'kept comment'"), 0);
    expectToolsAccept(
        file.bytes(0, file.size()),
        {{"prose.txt", prose(60000)}, {"noise.bin", noise(10000, 5)}, {"added/new.txt", bytesOf("added")}},
        "updated in place");
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
