/*
 * Exercises the file utilities singleton against a temporary directory tree: how names are
 * resolved through an ordered search list, when remembered lookups are dropped, and how reads,
 * writes, removals and injected faults behave. The tests plant files through TempRoots, call the
 * utilities, then compare paths, contents and counters. Search paths, the assets prefix, the
 * writable path and faults are all state of the one singleton, so a test sets what it depends on
 * before its first lookup. SearchPathTest installs a four-entry list in SetUp, and its tests rely
 * on the order of that list.
 */
#include "platform/engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/engine/Runtime.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::Data;
using engine::FileUtils;
using testsupport::TempRoots;

class FilesTest : public ::testing::Test {
protected:
    // Borrowed from the singleton and not deleted here. The same object serves all the tests, so a
    // setting made in one is not undone by destroying the fixture.
    FileUtils* files = FileUtils::getInstance();
    // Built anew for each test, since the framework makes a fresh fixture object per test. Tests
    // that set no root themselves depend on this member having pointed the utilities at the
    // temporary tree.
    TempRoots roots;
};

TEST_F(FilesTest, WritablePathAlwaysEndsWithSlash) {
    // A missing slash is added ("/w" becomes "/w/") and a present one is not doubled. Code that
    // appends names straight onto the writable path depends on both.
    files->setWritablePath(roots.base() + "/w");
    EXPECT_EQ(files->getWritablePath(), roots.base() + "/w/");
    files->setWritablePath(roots.base() + "/w/");
    EXPECT_EQ(files->getWritablePath(), roots.base() + "/w/");
}

// The game's own list: the cache and version folders under the writable directory first, then
// the packaged "datas" and "datas/res".
class SearchPathTest : public FilesTest {
protected:
    void SetUp() override {
        cache = roots.writablePath() + "Library/Cache/datas/";
        // The order is what the tests count on: cache first, version second, "datas" third,
        // "datas/res" fourth. The first two are absolute, while the last two are taken relative to
        // the resource root.
        files->setSearchPaths({cache, roots.writablePath() + "Library/1.2.0/datas/", "datas", "datas/res"});
    }
    // Ends with a slash, so tests append relative names to it directly.
    std::string cache;
};

TEST_F(SearchPathTest, FirstExistingEntryWins) {
    roots.putResource("datas/res/texts/text.dat", "packaged");
    // Reached through the fourth entry: "datas/res" plus "images/ball.png". The text file above is
    // reached through the third, because its looked-up name already starts with "res/".
    roots.putResource("datas/res/images/ball.png", "ball");
    const std::string version = roots.putWritable("Library/1.2.0/datas/res/texts/text.dat", "version");

    EXPECT_EQ(files->fullPathForFilename("res/texts/text.dat"), version);
    EXPECT_EQ(files->fullPathForFilename("images/ball.png"),
              roots.resourceRoot() + "/datas/res/images/ball.png");

    // The name was resolved to the version folder just above, so the next lookup succeeds only if
    // planting this file also drops the remembered answer.
    const std::string cached = roots.putWritable("Library/Cache/datas/res/texts/text.dat", "cached");
    EXPECT_EQ(files->fullPathForFilename("res/texts/text.dat"), cached);
    EXPECT_EQ(files->getStringFromFile("res/texts/text.dat"), "cached");
}

TEST_F(SearchPathTest, MissingNameGivesEmptyAndAbsoluteNameIsItsOwnPath) {
    // A miss is reported as an empty string, not as the name handed back, so callers can test for
    // it.
    EXPECT_EQ(files->fullPathForFilename("res/none.dat"), "");
    EXPECT_FALSE(files->isFileExist("res/none.dat"));
    EXPECT_TRUE(files->getDataFromFile("res/none.dat").isNull());
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // An absolute name skips the search list and comes back unchanged, even when no such file
    // exists. A non-empty result is therefore no proof of existence for absolute names.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
}

// A root given relative to the working directory is kept absolute, so that a name found
// through it (already a full path) is not resolved against the root a second time.
TEST_F(SearchPathTest, RelativeRootsAreKeptAbsolute) {
    roots.putResource("datas/res/images/ball.png", "ball");
    // With a null buffer getcwd allocates the result, which is why it is freed further down.
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_EQ(0, ::chdir(roots.base().c_str()));
    // Cuts the base and its slash off the front: with base "/t/b" and root "/t/b/r", substr(5)
    // leaves "r".
    const std::string relative = roots.resourceRoot().substr(roots.base().size() + 1);
    files->setResourceRoot(relative);
    files->setWritablePath("w");
    // The working directory belongs to the whole process, so it is restored for later tests. Going
    // back before the checks also matters: a root stored as relative would now point somewhere
    // else and the lookups would fail.
    ASSERT_EQ(0, ::chdir(cwd));
    ::free(cwd);

    EXPECT_EQ(files->getResourceRoot(), roots.resourceRoot());
    EXPECT_EQ(files->getWritablePath(), roots.base() + "/w/");
    EXPECT_EQ(files->fullPathForFilename("images/ball.png"), roots.resourceRoot() + "/datas/res/images/ball.png");
    EXPECT_TRUE(files->isFileExist("images/ball.png"));
    EXPECT_EQ(files->getStringFromFile("images/ball.png"), "ball");
}

// Lookups are remembered: a name costs one file check per search path tried the first time
// (in the list's order, up to the first hit) and none afterwards; a name found nowhere too.
TEST_F(SearchPathTest, ALookupIsMadeOncePerNameInTheListsOrder) {
    roots.putResource("datas/res/images/ball.png", "ball");
    // Reads a running total. The test compares differences, so checks made earlier do not disturb
    // the numbers.
    const auto checks = [this] { return files->getCounts().fileChecks; };
    // The name "res/images/ball.png" misses the cache and version folders and hits "datas", which
    // makes 3 checks. Without the "res/" it misses "datas" too and hits "datas/res", which makes
    // 4. A name found nowhere also costs 4, one per entry.
    const struct {
        const char* name;
        std::string found;
        uint64_t firstChecks;  // the two writable folders missed, then "datas" or "datas/res"
    } cases[] = {
        {"res/images/ball.png", roots.resourceRoot() + "/datas/res/images/ball.png", 3},
        {"images/ball.png", roots.resourceRoot() + "/datas/res/images/ball.png", 4},
        {"images/none.png", "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t before = checks();
        EXPECT_EQ(files->fullPathForFilename(c.name), c.found);
        EXPECT_EQ(checks() - before, c.firstChecks);
        before = checks();
        EXPECT_EQ(files->fullPathForFilename(c.name), c.found);
        // A read must agree with the lookup: a null block exactly when the name was not found.
        EXPECT_TRUE(files->getDataFromFile(c.name).isNull() == c.found.empty());
        EXPECT_EQ(checks() - before, 0u) << "a second lookup and a read ask nothing more";
    }
}

// What is remembered goes whenever the answer may change, so a file that appears later (or a
// folder searched first) is found by the next lookup, in the list's order.
TEST_F(SearchPathTest, RememberedLookupsGoWhenFilesOrSearchPathsChange) {
    const std::string packaged = roots.putResource("datas/res/texts/text.dat", "packaged");
    const std::string inCache = cache + "res/texts/text.dat";
    const std::string name = "res/texts/text.dat";
    // The steps build on each other, so their order cannot be changed freely: the removal needs
    // the file written by the step before it. With the list cut to "datas/res", the name means
    // datas/res/res/texts/text.dat, which is absent until the next step makes a directory there.
    // That directory then satisfies the lookup, so a found path need not be a regular file.
    const struct {
        const char* change;
        // Captures by reference and runs in the loop below, while the locals it uses are still
        // alive.
        std::function<void()> apply;
        std::string found;
    } steps[] = {
        {"a folder made on the way (no file yet)", [&] { files->createDirectory(cache + "res/texts"); },
         packaged},
        {"a write through the file utilities", [&] { files->writeStringToFile("cached", inCache); }, inCache},
        {"a removal through the file utilities", [&] { files->removeFile(inCache); }, packaged},
        {"a search-path change", [&] { files->setSearchPaths({"datas/res"}); }, ""},
        {"a directory creation",
         [&] { files->createDirectory(roots.resourceRoot() + "/datas/res/res/texts/text.dat"); },
         roots.resourceRoot() + "/datas/res/res/texts/text.dat"},
        {"the search paths back",
         [&] {
             // The cached copy was removed two changes earlier, so the search falls through to
             // "datas" again.
             files->setSearchPaths({cache, "datas"});
         },
         packaged},
        {"a directory removed",
         [&] {
             files->createDirectory(cache + "res/texts/text.dat");
             // This lookup makes the cache path the remembered answer, so the removal that follows
             // has something stale to drop.
             EXPECT_EQ(files->fullPathForFilename(name), inCache);
             files->removeDirectory(cache + "res");
         },
         packaged},
        {"a file changed beside the utilities, then told",
         [&] { testsupport::TempRoots::writeFile(inCache, "written by another program"); }, inCache},
    };
    // Fills the memory before the first change; without it the first step would prove nothing
    // about forgetting.
    EXPECT_EQ(files->fullPathForFilename(name), packaged);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        const uint64_t changes = files->getChangeCount();
        s.apply();
        // Compared with "greater than" because one step may count as several changes, as the one
        // that creates and then removes a directory does.
        EXPECT_GT(files->getChangeCount(), changes);
        EXPECT_EQ(files->fullPathForFilename(name), s.found);
    }
}

// A file written by other means stays unseen until its writer says so: that is what
// forgetFoundPaths() is for.
TEST_F(SearchPathTest, AFileWrittenBesideTheUtilitiesIsFoundOnceTheyForget) {
    EXPECT_EQ(files->fullPathForFilename("res/late.dat"), "");
    ASSERT_TRUE(files->createDirectory(cache + "res"));
    // Creating the directory dropped the first miss, so the name is looked up again to have a miss
    // remembered when the file appears.
    EXPECT_EQ(files->fullPathForFilename("res/late.dat"), "");
    // Plain stdio goes around the utilities, so they get no notice of the new file.
    FILE* f = std::fopen((cache + "res/late.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("late", f);
    std::fclose(f);
    EXPECT_EQ(files->fullPathForFilename("res/late.dat"), "") << "the miss is remembered";
    files->forgetFoundPaths();
    EXPECT_EQ(files->fullPathForFilename("res/late.dat"), cache + "res/late.dat");
    EXPECT_EQ(files->getStringFromFile("res/late.dat"), "late");
}

TEST_F(SearchPathTest, NewListReplacesTheOldOne) {
    roots.putResource("datas/res/images/ball.png", "ball");
    // The packaged file still exists, but no entry leads to it any more: the new list is not
    // merged with the old one.
    files->setSearchPaths({"other"});
    EXPECT_EQ(files->fullPathForFilename("images/ball.png"), "");
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{"other"});
}

TEST_F(SearchPathTest, AssetsPrefixNamesPackagedFilesOnly) {
    // With the prefix on, a packaged hit is returned as "assets/" plus entry plus name, instead of
    // a path under the resource root. Hits in the writable folders stay ordinary absolute paths.
    files->setAssetsPrefixEnabled(true);
    roots.putResource("datas/res/sounds/exit.mp3", "mp3");
    const std::string cached = roots.putWritable("Library/Cache/datas/res/sounds/click.mp3", "click");

    const std::string packaged = files->fullPathForFilename("res/sounds/exit.mp3");
    EXPECT_EQ(packaged, "assets/datas/res/sounds/exit.mp3");
    EXPECT_EQ(files->fullPathForFilename("sounds/exit.mp3"), "assets/datas/res/sounds/exit.mp3");
    EXPECT_EQ(files->fullPathForFilename("res/sounds/click.mp3"), cached);

    // The prefixed form must be accepted back by the other calls, since callers pass on what a
    // lookup gave them.
    EXPECT_TRUE(files->isFileExist(packaged));
    EXPECT_TRUE(files->isDirectoryExist("assets/datas/res/sounds"));
    EXPECT_EQ(files->getStringFromFile(packaged), "mp3");
    // The prefixed name is no real path on disk, so it is translated before being given to fopen.
    // A writable path passes through unchanged.
    EXPECT_EQ(files->getSuitableFOpen(packaged), roots.resourceRoot() + "/datas/res/sounds/exit.mp3");
    EXPECT_EQ(files->getSuitableFOpen(cached), cached);

    EXPECT_FALSE(files->writeStringToFile("x", packaged)) << "packaged resources are read-only";
    EXPECT_FALSE(files->removeFile(packaged));
    EXPECT_EQ(files->getStringFromFile(packaged), "mp3");
}

TEST_F(FilesTest, DefaultSearchPathIsTheResourceRoot) {
    roots.putResource("res/a.txt", "a");
    EXPECT_EQ(files->fullPathForFilename("res/a.txt"), roots.resourceRoot() + "/res/a.txt");
    EXPECT_TRUE(files->isFileExist("res/a.txt"));
    EXPECT_TRUE(files->isDirectoryExist("res"));
}

TEST_F(FilesTest, DirectoriesAreCreatedWithParentsAndRemovedAsTrees) {
    // Several levels are missing below the writable directory, so one call has to create the whole
    // chain.
    const std::string deep = roots.writablePath() + "Library/Cache/datas/res/images/profiles";
    EXPECT_FALSE(files->isDirectoryExist(deep));
    EXPECT_TRUE(files->createDirectory(deep));
    EXPECT_TRUE(files->isDirectoryExist(deep));
    EXPECT_TRUE(files->createDirectory(deep)) << "an existing directory is fine";
    EXPECT_FALSE(files->isFileExist(deep)) << "a directory is not a file";

    const std::string file = deep + "/p.png";
    ASSERT_TRUE(files->writeStringToFile("png", file));
    EXPECT_TRUE(files->isFileExist(file));
    EXPECT_FALSE(files->isDirectoryExist(file));
    EXPECT_FALSE(files->createDirectory(file + "/below")) << "a file in the way stops creation";

    const std::string library = roots.writablePath() + "Library";
    EXPECT_FALSE(files->removeFile(library)) << "removeFile leaves directories alone";
    EXPECT_FALSE(files->removeDirectory(file)) << "removeDirectory leaves files alone";
    // The tree still holds nested folders and p.png, so this succeeds only if removal is
    // recursive. Repeating it below reports failure because nothing is left.
    EXPECT_TRUE(files->removeDirectory(library));
    EXPECT_FALSE(TempRoots::exists(library));
    EXPECT_FALSE(files->removeDirectory(library));
}

TEST_F(FilesTest, RemoveFileDeletesOnlyThatFile) {
    const std::string a = roots.putWritable("a.bin", "a");
    const std::string b = roots.putWritable("b.bin", "b");
    EXPECT_TRUE(files->removeFile(a));
    EXPECT_FALSE(files->isFileExist(a));
    EXPECT_TRUE(files->isFileExist(b));
    EXPECT_FALSE(files->removeFile(a));
}

TEST_F(FilesTest, WriteReplacesContentsAndReadReturnsEveryByte) {
    const std::string path = roots.writablePath() + "glvalue";
    // Zeros at the start, middle and end, plus newline and carriage-return bytes, expose code that
    // stops at a terminator or translates line ends.
    const unsigned char bytes[] = {0, 1, 2, 0, 255, 10, 13, 0};
    // Writes 29 bytes first. If the following 8-byte write did not truncate, 21 old bytes would
    // remain behind it.
    ASSERT_TRUE(files->writeStringToFile("a much longer earlier content", path));
    ASSERT_TRUE(files->writeDataToFile(Data(bytes, sizeof bytes), path));
    const Data read = files->getDataFromFile(path);
    EXPECT_EQ(read, Data(bytes, sizeof bytes));
    // Read back through the helper as well, so a matching error in the utilities' own write and
    // read cannot hide.
    EXPECT_EQ(TempRoots::readFile(path), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));

    // Writing a null block empties the file but does not delete it. A null result from a read
    // therefore does not tell an empty file from a missing one; isFileExist does.
    ASSERT_TRUE(files->writeDataToFile(Data(), path));
    EXPECT_TRUE(files->isFileExist(path));
    EXPECT_TRUE(files->getDataFromFile(path).isNull()) << "an empty file reads as a null block";
    EXPECT_EQ(files->getStringFromFile(path), "");
}

TEST_F(FilesTest, WriteIntoMissingDirectoryFailsAndCreatesNothing) {
    const std::string dir = roots.writablePath() + "Library/save";
    // Writing does not create parent directories, so callers must call createDirectory first.
    EXPECT_FALSE(files->writeStringToFile("x", dir + "/config"));
    EXPECT_FALSE(TempRoots::exists(dir));
    EXPECT_EQ(files->getStringFromFile(dir + "/config"), "");
}

TEST_F(FilesTest, InjectedFaults) {
    const std::string save = roots.putWritable("Library/save/config", "old");
    const std::string other = roots.putWritable("Library/other/udid", "old");

    // The fault is given as a directory prefix: it catches Library/save/config but not
    // Library/other/udid.
    files->injectWriteFailure(roots.writablePath() + "Library/save/");
    EXPECT_FALSE(files->writeStringToFile("new", save));
    EXPECT_EQ(TempRoots::readFile(save), "old") << "a failing write leaves the file untouched";
    EXPECT_TRUE(files->writeStringToFile("new", other));

    // Cleared before the next fault is set, or the write to the first file further down would
    // still fail.
    files->clearFaults();
    // Keeps 2 bytes, so "abcdef" ends up as "ab" while the write still reports success. The fault
    // is tied to this path, and the other file is written whole.
    files->injectTruncatedWrite(other, 2);
    EXPECT_TRUE(files->writeStringToFile("abcdef", other)) << "a torn write is not noticed by the writer";
    EXPECT_EQ(TempRoots::readFile(other), "ab");
    EXPECT_TRUE(files->writeStringToFile("xyz", save));
    EXPECT_EQ(TempRoots::readFile(save), "xyz");

    files->clearFaults();
    EXPECT_TRUE(files->writeStringToFile("abcdef", other));
    EXPECT_EQ(TempRoots::readFile(other), "abcdef");
}

TEST_F(FilesTest, ResetRestoresStartUpState) {
    files->setSearchPaths({"datas"});
    files->setAssetsPrefixEnabled(true);
    // Covers the whole writable directory, so the successful write after the reset shows that
    // faults are cleared too.
    files->injectWriteFailure(roots.writablePath());
    engine::Runtime::resetAll();
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{""});
    EXPECT_FALSE(files->isAssetsPrefixEnabled());
    files->setWritablePath(roots.writablePath());
    EXPECT_TRUE(files->writeStringToFile("x", roots.writablePath() + "f"));
    EXPECT_EQ(files->getWritablePath().back(), '/');
}

}  // namespace
