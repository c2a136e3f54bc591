// Save files: one record per file, written atomically, read back, and set aside when damaged.
#include "codec/CCFileManagerRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "GameResult_types.h"
#include "IapReceipts_types.h"
#include "chatMessage_types.h"
#include "config_types.h"
#include "getAccountUserList_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getSystemNotice_types.h"
#include "getTaskRewards_types.h"
#include "getUserGameData_types.h"
#include "goods_types.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/codec/FilledRecords.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"
#include "userteam_types.h"

namespace {

using QuorvelLib::CCFileManager;
using testsupport::TempRoots;

// Members are initialised in declaration order, so roots has to stay above saveDir:
// getPathInLibrary runs while saveDir is being built and must already see this test's directories.
class SaveFilesTest : public testsupport::LoggedTest {
protected:
    // The name is appended with no separator, so this relies on getPathInLibrary returning a path
    // that ends in one.
    std::string savePath(const char* name) const { return saveDir + name; }

    TempRoots roots;
    const std::string saveDir = CCFileManager::getPathInLibrary("save");
};

// A filled record written and read back into a fresh one; the count reported is the file's size,
// and the same record written again gives the same bytes.
template <class Record>
void checkRoundTrip(const std::string& path) {
    SCOPED_TRACE(path);
    Record written = filled::make<Record>();
    // The copy is taken before the write because serializeToFile gets a mutable pointer and
    // changes the record's __isset flags. Comparing with it shows that the values came through
    // unchanged.
    const Record before = written;
    // No file can have this size: -1 cast to size_t is the largest value, so a count that was not
    // reported fails the comparison below.
    int size = -1;
    ASSERT_TRUE(CCFileManager::serializeToFile(&written, path.c_str(), &size));
    EXPECT_TRUE(written == before);
    const std::string bytes = TempRoots::readFile(path);
    EXPECT_EQ(size_t(size), bytes.size());
    EXPECT_EQ(bytes, filled::ownEncoding(before));

    Record read;
    ASSERT_TRUE(CCFileManager::deserializeFromFile(&read, path.c_str()));
    EXPECT_TRUE(read == before);

    // This write goes over an existing file, from a record the first write has already marked, and
    // leaves out the size argument. Neither difference may change the bytes.
    ASSERT_TRUE(CCFileManager::serializeToFile(&written, path.c_str()));
    EXPECT_EQ(TempRoots::readFile(path), bytes);
    EXPECT_FALSE(TempRoots::exists(path + ".tmp"));
}

TEST_F(SaveFilesTest, EverySavedRecordComesBackAsItWasWritten) {
    checkRoundTrip<clubsim::transport::getAccountUserList::AccountSystem>(savePath("accountsystem"));
    checkRoundTrip<clubsim::structs::config>(savePath("config"));
    checkRoundTrip<clubsim::structs::IapReceipts>(savePath("save1"));
    checkRoundTrip<clubsim::transport::getChampionshipSchedule::Response>(savePath("yonghuxieyi.bin"));
    checkRoundTrip<clubsim::transport::getGlobalVals::Response>(savePath("glvalue"));
    checkRoundTrip<clubsim::transport::getSystemNotice::Response>(savePath("amsave"));
    checkRoundTrip<clubsim::transport::getChapters::Response>(savePath("chapters"));
    checkRoundTrip<clubsim::transport::getUserGameData::Response>(savePath("gamedata"));
    checkRoundTrip<clubsim::transport::getTaskRewards::Response>(savePath("taskrewards"));
    checkRoundTrip<clubsim::structs::GameResult>(savePath("match.res"));
    checkRoundTrip<clubsim::structs::Userteam>(savePath("team0.res"));

    // The chat files live outside the save directory. Nothing here creates their directories, so
    // the writes depend on these existing once getPathInLibrary has returned: a write into a
    // missing directory fails.
    const std::string chatDay = CCFileManager::getPathInLibrary("Chat/3-14");
    checkRoundTrip<clubsim::structs::ChatRequest>(chatDay + "10023.bin");
    checkRoundTrip<clubsim::transport::getChampionshipSchedule::Response>(
        CCFileManager::getPathInLibrary("Chat") + "sourcelist.bin");
    // Thirteen round trips, each with two writes and a read, must not log a single line.
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(SaveFilesTest, WritingMarksEveryFieldOfTheRecordAsSet) {
    clubsim::structs::config settings;
    // Plain assignment skips __set_HotFixTime, so the flag stays false although the field has a
    // value. GameSpeed is left alone, which gives the test one assigned and one default field to
    // see marked.
    settings.HotFixTime = 12;
    ASSERT_FALSE(settings.__isset.HotFixTime);
    ASSERT_FALSE(settings.__isset.GameSpeed);
    ASSERT_TRUE(CCFileManager::serializeToFile(&settings, savePath("config").c_str()));
    EXPECT_TRUE(settings.__isset.HotFixTime);
    EXPECT_TRUE(settings.__isset.GameSpeed);
    EXPECT_EQ(settings.HotFixTime, 12);
}

TEST_F(SaveFilesTest, WritingIntoAMissingDirectoryFailsAndSaysSo) {
    const std::string path = saveDir + "missing/config";
    clubsim::structs::config settings = filled::make<clubsim::structs::config>();
    // A marker value: a failed write must leave the caller's size alone.
    int size = -5;
    EXPECT_FALSE(CCFileManager::serializeToFile(&settings, path.c_str(), &size));
    EXPECT_EQ(size, -5);
    EXPECT_FALSE(TempRoots::exists(path));
    EXPECT_FALSE(TempRoots::exists(saveDir + "missing"));
    EXPECT_TRUE(engine::Log::contains("save file not written,," + path));

    // Reading that path later finds nothing and changes nothing.
    engine::Log::clearCaptured();
    clubsim::structs::config read;
    EXPECT_FALSE(CCFileManager::deserializeFromFile(&read, path.c_str()));
    EXPECT_TRUE(read == clubsim::structs::config());
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(SaveFilesTest, ADamagedFileIsSetAsideAndTheRecordStaysAsItWas) {
    const std::string path = savePath("save1");
    const std::string full = filled::ownEncoding(filled::make<clubsim::structs::IapReceipts>());
    // The receipts map comes first; its key type byte replaced by one that is no Thrift type.
    ASSERT_EQ(full[0], '\x0d');
    // Byte 0 is the field's type, bytes 1 and 2 its id, and byte 3 the map's key type. Replacing
    // byte 3 keeps the length, so this case fails on the type and not on missing data.
    const std::string badKeyType = full.substr(0, 3) + '\x61' + full.substr(4);
    // Four kinds of damage: cut in the middle, only the final stop byte gone, no bytes at all, and
    // a bad type at full length. They share one path, so from the second round on the previous
    // .bad file has to be replaced.
    for (const std::string& damaged :
         {full.substr(0, full.size() / 2), full.substr(0, full.size() - 1), std::string(), badKeyType}) {
        SCOPED_TRACE(damaged.size());
        TempRoots::writeFile(path, damaged);
        engine::Log::clearCaptured();
        clubsim::structs::IapReceipts receipts;
        EXPECT_FALSE(CCFileManager::deserializeFromFile(&receipts, path.c_str()));
        // The record started out as default, so an entry decoded before the damage was met would
        // show here.
        EXPECT_TRUE(receipts == clubsim::structs::IapReceipts());
        EXPECT_TRUE(engine::Log::contains("deserializeFromFile failed"));
        EXPECT_TRUE(engine::Log::contains("save file set aside,," + path + ".bad"));
        EXPECT_FALSE(TempRoots::exists(path));
        EXPECT_EQ(TempRoots::readFile(path + ".bad"), damaged);

        // From then on the file is absent, and a new save replaces it.
        engine::Log::clearCaptured();
        EXPECT_FALSE(CCFileManager::deserializeFromFile(&receipts, path.c_str()));
        EXPECT_TRUE(engine::Log::captured().empty());
    }
}

// A write stopped before its rename leaves its temporary file; the next good read removes it.
TEST_F(SaveFilesTest, ALeftoverTemporaryFileGoesOnceTheFileHasLoaded) {
    const std::string path = savePath("config");
    clubsim::structs::config saved;
    saved.__set_MusicOn(false);
    ASSERT_TRUE(CCFileManager::serializeToFile(&saved, path.c_str()));
    TempRoots::writeFile(path + ".tmp", "half of a newer file");

    clubsim::structs::config read;
    ASSERT_TRUE(CCFileManager::deserializeFromFile(&read, path.c_str()));
    EXPECT_FALSE(read.MusicOn);
    EXPECT_FALSE(TempRoots::exists(path + ".tmp"));
    EXPECT_TRUE(engine::Log::contains("save file leftover removed,," + path + ".tmp"));

    // Beside a file that does not decode, it stays with the damaged file for inspection.
    TempRoots::writeFile(path, "\x0b\x00");
    // The good read above removed the first leftover, so it is planted again. Cleaning up depends
    // on a successful decode, which the next read does not reach.
    TempRoots::writeFile(path + ".tmp", "half of a newer file");
    EXPECT_FALSE(CCFileManager::deserializeFromFile(&read, path.c_str()));
    EXPECT_TRUE(TempRoots::exists(path + ".tmp"));
}

TEST_F(SaveFilesTest, AWriteThatDiesHalfWayLeavesTheOldFileInPlace) {
    const std::string path = savePath("config");
    clubsim::structs::config old;
    old.__set_MusicOn(false);
    ASSERT_TRUE(CCFileManager::serializeToFile(&old, path.c_str()));
    const std::string oldBytes = TempRoots::readFile(path);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const struct {
        const char* name;
        void (*inject)(engine::FileUtils*, const std::string&);
    } faults[] = {
        {"power lost after a few bytes",
         [](engine::FileUtils* f, const std::string& dir) { f->injectTruncatedWrite(dir, 3); }},
        {"the write fails", [](engine::FileUtils* f, const std::string& dir) { f->injectWriteFailure(dir); }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        fault.inject(files, saveDir);
        engine::Log::clearCaptured();
        clubsim::structs::config changed = filled::make<clubsim::structs::config>();
        int size = -1;
        // The checks up to clearFaults are EXPECTs, which carry on after a failure. An ASSERT
        // among them could leave the test with the fault still set in the shared FileUtils
        // instance.
        EXPECT_FALSE(CCFileManager::serializeToFile(&changed, path.c_str(), &size));
        EXPECT_EQ(size, -1);
        EXPECT_TRUE(engine::Log::contains("save file not written,," + path));
        EXPECT_EQ(TempRoots::readFile(path), oldBytes);
        // Unlike the leftover planted by hand in the test above, a partial file from a write that
        // reports failure is cleared away by serializeToFile itself.
        EXPECT_FALSE(TempRoots::exists(path + ".tmp"));
        files->clearFaults();

        clubsim::structs::config read;
        ASSERT_TRUE(CCFileManager::deserializeFromFile(&read, path.c_str()));
        EXPECT_FALSE(read.MusicOn);
    }
}

TEST_F(SaveFilesTest, ABufferDecodesOrLeavesTheRecordUntouched) {
    const auto goods = filled::make<clubsim::structs::structGoodsList>();
    const std::string bytes = filled::ownEncoding(goods);
    clubsim::structs::structGoodsList read;
    EXPECT_TRUE(CCFileManager::deserializeFromBuffer(&read, bytes.data(), int(bytes.size())));
    EXPECT_TRUE(read == goods);
    // The last byte is the stop byte, so two bytes less also cuts into what precedes it. The
    // record already holds the goods, so the comparison that follows would catch a list emptied or
    // half refilled by the failed decode.
    EXPECT_FALSE(CCFileManager::deserializeFromBuffer(&read, bytes.data(), int(bytes.size()) - 2));
    EXPECT_TRUE(read == goods);
}

}  // namespace
