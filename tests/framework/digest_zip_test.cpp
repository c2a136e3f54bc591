/*
 * Exercises the file digest and the archive unpacking of QuorvelLib on real files below temporary
 * roots. A test writes a file or an archive, makes the call, then reads the results back from disk
 * or looks in the captured log. The cases cover nested folders, repeated unpacking, entries that
 * point outside the target and archives that cannot be read. Relative names are resolved through
 * the search paths of the shared FileUtils, so tests that use them set those first.
 */
#include "framework/DigestZip.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"

namespace {

using testsupport::TempRoots;
using Entries = std::vector<std::pair<std::string, std::string>>;

class DigestZipTest : public testsupport::LoggedTest {
protected:
    // An archive in the writable directory; returns its full path.
    std::string archive(const Entries& entries, const std::string& name = "pack.zip") {
        const std::string path = roots.writablePath() + name;
        // The default name is shared, so a second call in one test overwrites the earlier archive;
        // pass another name to keep both.
        TempRoots::writeZip(path, entries);
        return path;
    }

    TempRoots roots;
};

TEST_F(DigestZipTest, FileDigestIsTheMd5OfTheFileBytes) {
    const struct {
        const char* contents;
        const char* md5;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const auto& c : cases) {
        // The same path is rewritten for each case, so a digest remembered by path would fail from
        // the second case on.
        const std::string path = roots.putWritable("glvalue", c.contents);
        EXPECT_EQ(QuorvelLib::getFileMd5(path.c_str()), c.md5) << '"' << c.contents << '"';
    }
    EXPECT_EQ(QuorvelLib::getFileMd5((roots.writablePath() + "missing").c_str()), "");
    EXPECT_EQ(QuorvelLib::getFileMd5(roots.writablePath().c_str()), "") << "a directory is no file";

    engine::FileUtils::getInstance()->setSearchPaths({"datas"});
    roots.putResource("datas/res/a.dat", "abc");
    // With datas as the search path, res/a.dat resolves to datas/res/a.dat below the resource
    // root; the digest must take the same route.
    EXPECT_EQ(QuorvelLib::getFullPath("res/a.dat"), roots.resourceRoot() + "/datas/res/a.dat");
    EXPECT_EQ(QuorvelLib::getFileMd5("res/a.dat"), "900150983cd24fb0d6963f7d28e17f72")
        << "through the search paths";
}

TEST_F(DigestZipTest, UnpacksNestedFoldersWithOrWithoutTheirFolderEntries) {
    std::string large(20000, '\0');
    // Since 31 is odd, the pattern repeats only after 256 bytes and holds every byte value, zeros
    // included. A copy that stopped at a zero byte would be noticed.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31);
    // The folder b/c/ has no entry of its own while a/ and empty/ do, so the unpacking must create
    // missing parents as well as accept explicit folder entries.
    const std::string zip = archive({{"a/", ""},
                                     {"a/b.txt", "hello"},
                                     {"b/c/d.bin", large},
                                     {"top.txt", "top"},
                                     {"empty/", ""},
                                     {"zero.txt", ""}});
    const std::string out = roots.writablePath() + "out/";

    ASSERT_TRUE(QuorvelLib::unZiptargetDir(zip, out, ""));
    EXPECT_EQ(TempRoots::readFile(out + "a/b.txt"), "hello");
    EXPECT_EQ(TempRoots::readFile(out + "b/c/d.bin"), large) << "read in chunks, folders made on the way";
    EXPECT_EQ(TempRoots::readFile(out + "top.txt"), "top");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(out + "empty"));
    EXPECT_TRUE(TempRoots::exists(out + "zero.txt"));
    EXPECT_EQ(TempRoots::readFile(out + "zero.txt"), "");

    // Unpacking again replaces what is there.
    TempRoots::writeFile(out + "a/b.txt", "changed");
    ASSERT_TRUE(QuorvelLib::unZiptargetDir(zip, out, ""));
    EXPECT_EQ(TempRoots::readFile(out + "a/b.txt"), "hello");
}

// An update unpacked into a folder searched first: names looked up before (found in the packaged
// files, or nowhere) now give the unpacked files.
TEST_F(DigestZipTest, UnpackedFilesAreFoundByNamesLookedUpBefore) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string update = roots.writablePath() + "update/";
    files->setSearchPaths({update, "datas"});
    roots.putResource("datas/res/texts/text.dat", "packaged");
    const std::string zip = archive({{"res/texts/text.dat", "updated"}, {"res/uis/New.csb", "{}"}});
    // The folders are there already, so the unpacking writes files only.
    ASSERT_TRUE(files->createDirectory(update + "res/texts"));
    ASSERT_TRUE(files->createDirectory(update + "res/uis"));
    // These two lookups must run before the unpacking. They give FileUtils the chance to remember
    // the packaged path and the miss, neither of which may come back afterwards.
    EXPECT_EQ(files->getStringFromFile("res/texts/text.dat"), "packaged");
    EXPECT_EQ(files->fullPathForFilename("res/uis/New.csb"), "");

    ASSERT_TRUE(QuorvelLib::unZiptargetDir(zip, update, ""));
    EXPECT_EQ(files->getStringFromFile("res/texts/text.dat"), "updated");
    EXPECT_EQ(files->fullPathForFilename("res/uis/New.csb"), update + "res/uis/New.csb");
}

TEST_F(DigestZipTest, TargetWithoutTrailingSeparatorStillReceivesTheEntries) {
    const std::string zip = archive({{"x.txt", "x"}});
    const std::string out = roots.writablePath() + "deep/target";
    ASSERT_TRUE(QuorvelLib::unZiptargetDir(zip, out, ""));
    // A separator has to be added between target and entry; plain joining would give
    // deep/targetx.txt, which the next check rules out.
    EXPECT_EQ(TempRoots::readFile(out + "/x.txt"), "x");
    EXPECT_FALSE(TempRoots::exists(out + "x.txt"));
}

TEST_F(DigestZipTest, EntryThatWouldLeaveTheTargetStopsTheUnpacking) {
    const std::string base = roots.writablePath();
    const std::string out = base + "out/";
    // Starting in out/, a/../../y.txt goes down one folder and up two, so it would land beside
    // out. The names ../ and a/.. stand for folders, so they carry no file to look for and skip
    // that check.
    const struct {
        std::string name;
        std::string escapeTo;  // the file the entry would write, if it names one
    } refused[] = {
        {"../x.txt", base + "x.txt"},         {"a/../../y.txt", base + "y.txt"}, {"../", ""}, {"a/..", ""},
        {base + "abs.txt", base + "abs.txt"},  // absolute
    };
    for (const auto& c : refused) {
        // The refused entry sits in the middle, so the files around it show how far the unpacking
        // got.
        const std::string zip = archive({{"first.txt", "1"}, {c.name, "escaped"}, {"last.txt", "3"}});
        // Without this, the message logged for ../x.txt would still be there and satisfy the later
        // search for ../, which is its beginning.
        engine::Log::clearCaptured();
        EXPECT_FALSE(QuorvelLib::unZiptargetDir(zip, out, "")) << c.name;
        if (!c.escapeTo.empty()) {
            EXPECT_FALSE(TempRoots::exists(c.escapeTo)) << c.name;
        }
        EXPECT_TRUE(engine::Log::contains("unZip failed,,entry outside the target,," + c.name)) << c.name;
        EXPECT_EQ(TempRoots::readFile(out + "first.txt"), "1") << "entries before the refusal stay";
        EXPECT_FALSE(TempRoots::exists(out + "last.txt")) << "nothing after the refusal";
        // Emptied so that the next round finds 1 in it only if that round wrote the file itself.
        TempRoots::writeFile(out + "first.txt", "");
    }

    // Dots that are not a whole ".." component are ordinary names.
    const std::string zip = archive({{"..a/b..txt", "dots"}, {"./c.txt", "c"}});
    EXPECT_TRUE(QuorvelLib::unZiptargetDir(zip, out, ""));
    EXPECT_EQ(TempRoots::readFile(out + "..a/b..txt"), "dots");
    EXPECT_EQ(TempRoots::readFile(out + "c.txt"), "c");
}

// Flips the stored checksum of the first entry in both the local and the central header, so the
// entry opens and inflates but its bytes no longer match.
void breakFirstChecksum(const std::string& path) {
    std::string bytes = TempRoots::readFile(path);
    // The first central header is found by its signature, so the entry's data must not contain
    // these four bytes, or the wrong place would be changed.
    const size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_EQ(bytes.compare(0, 4, std::string("PK\x03\x04", 4)), 0);
    ASSERT_NE(central, std::string::npos);
    // The stored CRC-32 begins at byte 14 of a local header and at byte 16 of a central one. XOR
    // with a nonzero value always changes the byte, and both copies get the same change, so they
    // still agree with each other.
    bytes[14] = static_cast<char>(bytes[14] ^ 0x5a);
    bytes[central + 16] = static_cast<char>(bytes[central + 16] ^ 0x5a);
    TempRoots::writeFile(path, bytes);
}

TEST_F(DigestZipTest, ArchivesThatCannotBeReadWholeGiveFalse) {
    const std::string out = roots.writablePath() + "out/";
    EXPECT_FALSE(QuorvelLib::unZiptargetDir(roots.writablePath() + "missing.zip", out, ""));
    EXPECT_FALSE(QuorvelLib::unZiptargetDir(roots.putWritable("text.zip", "not an archive"), out, ""));

    const std::string damaged = archive({{"a.txt", "some bytes to check"}}, "damaged.zip");
    breakFirstChecksum(damaged);
    EXPECT_FALSE(QuorvelLib::unZiptargetDir(damaged, out, "")) << "bytes that fail their checksum";

    // A file where the entry needs a folder.
    TempRoots::writeFile(out + "blocked", "file");
    EXPECT_FALSE(QuorvelLib::unZiptargetDir(archive({{"blocked/x.txt", "x"}}), out, ""));
    EXPECT_EQ(TempRoots::readFile(out + "blocked"), "file");

    EXPECT_TRUE(QuorvelLib::unZiptargetDir(archive({}, "none.zip"), roots.writablePath() + "fresh/", ""));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(roots.writablePath() + "fresh"))
        << "the target is made even for an archive without entries";
}

TEST_F(DigestZipTest, PackagedArchiveIsOpenedThroughTheSearchPaths) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsPrefixEnabled(true);
    files->setSearchPaths({"datas"});
    TempRoots::writeZip(roots.resourceRoot() + "/datas/res/update.zip", {{"d/e.txt", "e"}});
    const std::string out = roots.writablePath() + "out/";
    ASSERT_TRUE(QuorvelLib::unZiptargetDir("res/update.zip", out, ""));
    EXPECT_EQ(TempRoots::readFile(out + "d/e.txt"), "e");
}

TEST_F(DigestZipTest, EmptyArchiveEntryPointsDoNothing) {
    const std::string zip = archive({{"a.txt", "a"}});
    const std::string out = roots.writablePath() + "out/";
    EXPECT_TRUE(QuorvelLib::unZip(zip, out));
    EXPECT_TRUE(QuorvelLib::unZip(zip, 0, out));
    // The calls above return true although nothing was unpacked, so their result does not show
    // that files exist.
    EXPECT_FALSE(TempRoots::exists(out));
    EXPECT_EQ(QuorvelLib::compress_string("some text", 9), "");
    EXPECT_EQ(QuorvelLib::decompress_string("some text"), "");
}

}  // namespace
