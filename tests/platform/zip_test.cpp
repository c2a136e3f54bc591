/*
 * Runs ZipReader over archives that TempRoots writes for each test, from well-formed ones to
 * empty, foreign and damaged ones. The reader works on one current entry at a time: its info is
 * fetched, it is opened, read until 0, closed, and then the reader moves on. readAll() wraps that
 * sequence and turns an archive into a list of Entry values, which most of the tests compare. The
 * remaining checks call the reader directly to pin down what it returns when there is no entry or
 * no open archive.
 */
#include "platform/engine/ZipReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::ZipEntryInfo;
using engine::ZipGlobalInfo;
using engine::ZipReader;
using testsupport::TempRoots;

struct Entry {
    std::string name;
    std::string bytes;
    bool ok;
};

// Reads the whole archive the way the unpacker does: entry info, then 8192-byte chunks.
std::vector<Entry> readAll(ZipReader& zip) {
    std::vector<Entry> entries;
    ZipGlobalInfo global;
    if (!zip.getGlobalInfo(global)) return entries;
    for (unsigned long i = 0; i < global.entryCount; ++i) {
        ZipEntryInfo info;
        char name[ZipReader::kNameBufferSize];
        Entry e{"", "", zip.getCurrentEntryInfo(info, name, sizeof name)};
        // The name is taken even when the info call failed, so the reader must leave a terminated
        // string in the buffer in that case too.
        e.name = name;
        if (e.ok && zip.openCurrentEntry()) {
            char chunk[ZipReader::kReadChunkSize];
            int n;
            while ((n = zip.readCurrentEntry(chunk, sizeof chunk)) > 0) e.bytes.append(chunk, n);
            // A final 0 means the end of the entry and a negative value an error. The total must
            // also match the size the archive declares.
            e.ok = n == 0 && zip.closeCurrentEntry() && e.bytes.size() == info.uncompressedSize;
        }
        // A failed entry is still recorded, so list positions match archive positions.
        entries.push_back(e);
        if (i + 1 < global.entryCount && !zip.goToNextEntry()) break;
    }
    return entries;
}

class ZipTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so each one gets its own roots.
    TempRoots roots;
};

TEST_F(ZipTest, EntriesInArchiveOrderWithTheirBytes) {
    std::string large(20000, '\0');
    // The pattern repeats every 256 bytes and contains zero bytes, so handling the data as a C
    // string would cut it short. At 20,000 bytes the entry needs at least three reads of 8192.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
    const std::string path = roots.writablePath() + "pack.zip";
    TempRoots::writeZip(path, {{"a/", ""}, {"a/b.txt", "hello"}, {"b/c.bin", large}, {"empty", ""}});

    ZipReader zip;
    ASSERT_TRUE(zip.open(path));
    const std::vector<Entry> entries = readAll(zip);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "a/");
    EXPECT_EQ(entries[1].name, "a/b.txt");
    EXPECT_EQ(entries[1].bytes, "hello");
    EXPECT_EQ(entries[2].name, "b/c.bin");
    EXPECT_EQ(entries[2].bytes, large);
    EXPECT_EQ(entries[3].bytes, "");
    for (const Entry& e : entries) EXPECT_TRUE(e.ok) << e.name;
    // readAll() stops on the last entry without stepping past it, so this call is the first to
    // try.
    EXPECT_FALSE(zip.goToNextEntry()) << "no entry after the last";
    zip.close();
    EXPECT_FALSE(zip.isOpen());
}

TEST_F(ZipTest, PackagedArchiveOpensThroughTheCLibraryPath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The prefix and the search path must be set before the lookup, as both end up in the full
    // name expected below.
    files->setAssetsPrefixEnabled(true);
    files->setSearchPaths({"datas"});
    TempRoots::writeZip(roots.resourceRoot() + "/datas/res/test.zip", {{"x", "1"}});
    const std::string full = files->fullPathForFilename("res/test.zip");
    ASSERT_EQ(full, "assets/datas/res/test.zip");
    ZipReader zip;
    EXPECT_FALSE(zip.open(full)) << "the assets name is no file-system path";
    // getSuitableFOpen() turns the assets name into a path the reader can open. The same reader is
    // used again, so a failed open() must not block a later one.
    ASSERT_TRUE(zip.open(files->getSuitableFOpen(full)));
    ASSERT_EQ(readAll(zip).size(), 1u);
}

TEST_F(ZipTest, EmptyArchiveOpensWithNoEntries) {
    // A zip comment comes after the end record, so the reader has to find that record both at the
    // very end of the file and further forward.
    for (const char* comment : {"", "archive comment"}) {
        const std::string path = roots.writablePath() + "none.zip";
        TempRoots::writeZip(path, {}, comment);
        ZipReader zip;
        ASSERT_TRUE(zip.open(path)) << comment;
        ZipGlobalInfo global;
        ASSERT_TRUE(zip.getGlobalInfo(global));
        EXPECT_EQ(global.entryCount, 0u);
        ZipEntryInfo info;
        char name[ZipReader::kNameBufferSize];
        EXPECT_FALSE(zip.getCurrentEntryInfo(info, name, sizeof name));
        EXPECT_FALSE(zip.openCurrentEntry());
        EXPECT_FALSE(zip.goToNextEntry());
    }
}

// After a failed open() the other calls must report failure. Reading gives a negative value,
// because 0 would look like the end of an entry.
TEST_F(ZipTest, MissingOrForeignFilesDoNotOpen) {
    ZipReader zip;
    EXPECT_FALSE(zip.open(roots.writablePath() + "missing.zip"));
    EXPECT_FALSE(zip.open(roots.putWritable("text.zip", "this is not an archive")));
    ZipGlobalInfo global;
    EXPECT_FALSE(zip.getGlobalInfo(global));
    EXPECT_FALSE(zip.openCurrentEntry());
    char chunk[16];
    EXPECT_LT(zip.readCurrentEntry(chunk, sizeof chunk), 0);
}

TEST_F(ZipTest, NameLongerThanTheBufferIsRefused) {
    // The name is 604 characters long. The short entry behind it shows that a refused name does
    // not stop the walk.
    const std::string longName = std::string(600, 'n') + ".txt";
    const std::string path = roots.writablePath() + "long.zip";
    TempRoots::writeZip(path, {{longName, "x"}, {"short", "y"}});
    ZipReader zip;
    ASSERT_TRUE(zip.open(path));
    const std::vector<Entry> entries = readAll(zip);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].ok);
    EXPECT_EQ(entries[0].name, "") << "no cut-down name is handed out";
    EXPECT_TRUE(entries[1].ok);
    EXPECT_EQ(entries[1].name, "short");
}

TEST_F(ZipTest, DamagedEntryIsReported) {
    const std::string path = roots.writablePath() + "bad.zip";
    TempRoots::writeZip(path, {{"data.bin", std::string(5000, 'q') + "tail"}});
    // With the 8-character name the data starts at offset 38, so the loop changes bytes 40 to 49.
    // XOR with a nonzero value is certain to alter each of them.
    std::string bytes = TempRoots::readFile(path);
    // The local header is 30 bytes plus the name; damage the compressed bytes after it.
    for (size_t i = 30 + 8 + 2; i < 30 + 8 + 12; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    TempRoots::writeFile(path, bytes);
    ZipReader zip;
    // Opening still succeeds because the directory at the end of the archive is untouched; the
    // damage shows when the entry is read.
    ASSERT_TRUE(zip.open(path));
    const std::vector<Entry> entries = readAll(zip);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].ok);
}

}  // namespace
