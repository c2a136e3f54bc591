#include "framework/CCFileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"

namespace {

using QuorvelLib::CCFileManager;
using testsupport::TempRoots;

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class FilePathsTest : public testsupport::LoggedTest {
protected:
    TempRoots roots;
};

TEST(FilePathTextTest, PathsTakenApartAtTheLastDotAndTheLastSeparatorOfEitherKind) {
    using Fn = std::string (*)(const char*);
    const struct {
        const char* name;
        Fn fn;
        const char* path;
        const char* expected;
    } cases[] = {
        {"ext", &CCFileManager::getFileExt, "a/b.c.png", ".png"},
        {"ext", &CCFileManager::getFileExt, "readme", ""},
        {"ext", &CCFileManager::getFileExt, "dir.old/file", ".old/file"},
        {"ext", &CCFileManager::getFileExt, "", ""},
        {"stem", &CCFileManager::getFileNameWithoutExt, "x/y/z.tar.gz", "z.tar"},
        {"stem", &CCFileManager::getFileNameWithoutExt, "x\\y.png", "y"},
        {"stem", &CCFileManager::getFileNameWithoutExt, "dir.old/file", "dir"},
        {"stem", &CCFileManager::getFileNameWithoutExt, "plain", "plain"},
        {"name", &CCFileManager::getFileName, "a/b\\c", "c"},
        {"name", &CCFileManager::getFileName, "a\\b/c.txt", "c.txt"},
        {"name", &CCFileManager::getFileName, "c", "c"},
        {"name", &CCFileManager::getFileName, "dir/", ""},
        {"parent", &CCFileManager::getParentPath, "a/b/", "a"},
        {"parent", &CCFileManager::getParentPath, "a/b//", "a"},
        {"parent", &CCFileManager::getParentPath, "a\\b\\c", "a\\b"},
        {"parent", &CCFileManager::getParentPath, "/a/b", "/a"},
        {"parent", &CCFileManager::getParentPath, "/a", ""},
        {"parent", &CCFileManager::getParentPath, "a", ""},
        {"parent", &CCFileManager::getParentPath, "/", ""},
        {"parent", &CCFileManager::getParentPath, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.path), c.expected) << c.name << " of " << c.path;
    EXPECT_EQ(CCFileManager::getFileName(nullptr), "");
    EXPECT_EQ(CCFileManager::getParentPath(nullptr), "");
}

TEST_F(FilePathsTest, FileDirIsTheDirectoryOfTheFullPathThroughTheSearchPaths) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({"datas", "datas/res"});
    roots.putResource("datas/res/images/a.png", "x");

    EXPECT_EQ(CCFileManager::getFileDir("images/a.png"), roots.resourceRoot() + "/datas/res/images");
    EXPECT_EQ(CCFileManager::getFileDir("images/missing.png"), "./") << "found nowhere: no separator";

    files->setAssetsPrefixEnabled(true);
    EXPECT_EQ(CCFileManager::getFileDir("images/a.png"), "assets/datas/res/images");
}

TEST_F(FilePathsTest, WritableLayoutFoldersAreMadeOnDemand) {
    const std::string w = roots.writablePath();  // ends with "/"
    ASSERT_FALSE(isDirectory(w + "Library"));

    EXPECT_EQ(CCFileManager::getLibraryPath(), w + "/Library/");
    EXPECT_TRUE(isDirectory(w + "Library"));
    EXPECT_EQ(CCFileManager::getDocumentPath(), w + "/Documents/");
    EXPECT_TRUE(isDirectory(w + "Documents"));

    const struct {
        std::string (*fn)(const char*);
        const char* name;
        std::string expected;
        std::string madeOnDisk;
    } cases[] = {
        {&CCFileManager::getPathInLibrary, "save", w + "/Library/save/", w + "Library/save"},
        {&CCFileManager::getPathInLibrary, "1.2.0/datas", w + "/Library/1.2.0/datas/",
         w + "Library/1.2.0/datas"},
        {&CCFileManager::getPathInCache, "datas", w + "/Library/Cache/datas/", w + "Library/Cache/datas"},
        {&CCFileManager::getPathInCache, "datas/res/images/profiles",
         w + "/Library/Cache/datas/res/images/profiles/", w + "Library/Cache/datas/res/images/profiles"},
        {&CCFileManager::getPathInDocument, "Chat", w + "/Documents/Chat/", w + "Documents/Chat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.fn(c.name), c.expected) << c.name;
        EXPECT_TRUE(isDirectory(c.madeOnDisk)) << c.madeOnDisk;
    }
    EXPECT_TRUE(isDirectory(w + "Library/1.2.0")) << "every missing level is made";
    EXPECT_EQ(CCFileManager::getCachePath(), w + "/Library/Cache/");
}

TEST_F(FilePathsTest, MakeDirReportsWhetherTheDirectoryExistsAfterwards) {
    const std::string w = roots.writablePath();

    EXPECT_TRUE(CCFileManager::makeDir((w + "a/b/c").c_str()));
    EXPECT_TRUE(isDirectory(w + "a/b/c"));
    TempRoots::writeFile(w + "a/b/c/keep.txt", "kept");
    EXPECT_TRUE(CCFileManager::makeDir((w + "a/b/c/").c_str())) << "an existing folder";
    EXPECT_EQ(TempRoots::readFile(w + "a/b/c/keep.txt"), "kept");

    TempRoots::writeFile(w + "file", "in the way");
    EXPECT_FALSE(CCFileManager::makeDir((w + "file/sub").c_str()));
    EXPECT_FALSE(CCFileManager::makeDir((w + "file").c_str()));
    EXPECT_TRUE(engine::Log::contains("makeDir failed,," + w + "file"));
    EXPECT_EQ(TempRoots::readFile(w + "file"), "in the way");
}

TEST_F(FilePathsTest, FolderTextComesBackEvenWhenTheFolderCannotBeMade) {
    const std::string w = roots.writablePath();
    TempRoots::writeFile(w + "Library", "not a folder");
    EXPECT_EQ(CCFileManager::getPathInLibrary("save"), w + "/Library/save/");
    EXPECT_FALSE(isDirectory(w + "Library/save"));
    EXPECT_TRUE(engine::Log::contains("makeDir failed"));
}

}  // namespace
