/*
 * Exercises the store's start-up load and its save files against resource and save files that each
 * test writes first. The usual path is putTables, then optional save files and platform answers,
 * then loadConfig, after which a test checks the store in memory or decodes the bytes on disk
 * again. Resource tables and save files differ on failure: a missing table makes loadConfig return
 * false, while an undecodable save file is moved aside and its defaults are used. Receipts are the
 * strictest case, as they are held in two copies, "save1" and "save1.prev", and either one must be
 * enough to restore both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/FileUtils.h"
#include "tests/game/StoreFiles.h"

namespace {

using storetest::bytesOf;
using storetest::recordOf;

// The base has the same name as this class, so it must be written with its namespace; the bare
// name would already mean the class being declared here.
class StoreFilesTest : public storetest::StoreFilesTest {
protected:
    // A complete resource tree: the six tables and a sprite index.
    void putTables() {
        // Keys 1 and 2 share UID 442 on purpose, so a lookup by UID has two names to choose from;
        // 433 is the plain case with one.
        clubsim::structs::FormationSystem formations;
        formations.Id2DefaultFormations[1].UID = 442;
        formations.Id2DefaultFormations[1].Name = "lower key";
        formations.Id2DefaultFormations[2].UID = 442;
        formations.Id2DefaultFormations[2].Name = "higher key";
        formations.Id2DefaultFormations[3].UID = 433;
        formations.Id2DefaultFormations[3].Name = "4-3-3";
        roots->putResource("res/datas/formations.dat", bytesOf(formations));

        clubsim::structs::TacticsSystem tactics;
        tactics.Tacticses["2_YTL"].ID = "2_YTL";
        tactics.Tacticses["2_YTL"].CostHp = 1.5;
        roots->putResource("res/datas/tactics.dat", bytesOf(tactics));

        clubsim::structs::SkillSystem skills;
        skills.PassiveSkills[5].Name = "Engine";
        skills.ActiveSkills[9].KeyString = "AB";
        roots->putResource("res/datas/skills.dat", bytesOf(skills));

        tq::AvatarSystem avatars;
        avatars.Avatars[10001].Name = "Coach";
        roots->putResource("res/datas/avatars.dat", bytesOf(avatars));

        clubsim::structs::CommandSeqSystem flow;
        // Uses the same key as the tactics table above, with two commands, which the start-up test
        // counts.
        flow.Seqs["2_YTL"] = {"movePlayer('A0','p1',0.5)", "shoot('goal',0,1)"};
        roots->putResource("res/datas/tacticsflow.dat", bytesOf(flow));

        clubsim::structs::PackageSpecial special;
        // Differs from the channel the tests give the platform, so a check can tell which of the
        // two was kept.
        special.ChannelName = "sp-channel";
        special.AppKey = "app-key";
        roots->putResource("res/datas/sp.dat", bytesOf(special));

        // A flat list read two items at a time, name then path. "ball" comes twice with different
        // paths, to show which pair wins and that the repeat is logged.
        roots->putResource("res/texts/sprite.json",
                           R"(["ball", "a/ball.png", "net", "net.png", "ball", "b/ball.png"])");
    }

    // Call it before loadConfig, which takes the login server and the channel from these fields.
    void platformAnswers(const std::string& loginServer, const std::string& channel) {
        Iapmgr::getme()->loginServer = loginServer;
        Iapmgr::getme()->ChannelName = channel;
    }

    // Names come in whatever order the file system gives, so compare the result by size or
    // content, not by position.
    std::vector<std::string> saveDirectory() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code overload a directory that does not exist yields no entries instead
        // of throwing, so "no save directory" and "empty save directory" both give an empty list.
        for (const auto& entry : std::filesystem::directory_iterator(savePath(""), ec)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(StoreFilesTest, StartUpLoadsEveryTableAndSaveFile) {
    putTables();
    clubsim::structs::IapReceipts receipts;
    receipts.Receipts[31]["order-1"].ProductId = "gems_60";
    putSave("save1", bytesOf(receipts));
    clubsim::transport::getAccountUserList::AccountSystem accounts;
    accounts.ActiveLoginInfo.UserId = 31;
    accounts.ActiveLoginInfo.UserName = "Club";
    putSave("accountsystem", bytesOf(accounts));
    clubsim::structs::config settings;
    // Music off and sound on: opposite values show that each flag reaches its own switch in
    // SoundUtils.
    settings.MusicOn = false;
    settings.SoundOn = true;
    settings.GameSpeed[31] = 3;
    putSave("config", bytesOf(settings));
    platformAnswers("http://login.test:9000", "sdk-channel");

    EXPECT_TRUE(store->loadConfig());

    // Three entries although two share a UID: the table is held by key, and only the name lookup
    // merges them.
    EXPECT_EQ(store->getFormationSystem().Id2DefaultFormations.size(), 3u);
    EXPECT_EQ(store->getFormatioName(442), "higher key") << "the higher key of one UID names it";
    EXPECT_EQ(store->getFormatioName(433), "4-3-3");
    EXPECT_EQ(store->TacticsSystem.Tacticses.at("2_YTL").CostHp, 1.5);
    EXPECT_EQ(store->getSkillSystem().PassiveSkills.at(5).Name, "Engine");
    EXPECT_EQ(store->getSkillSystem().ActiveSkills.at(9).KeyString, "AB");
    EXPECT_EQ(store->getAvatarSystem().Avatars.at(10001).Name, "Coach");
    EXPECT_EQ(store->getCommandSeqSystem().Seqs.at("2_YTL").size(), 2u);
    EXPECT_EQ(store->getPackageSpecial().AppKey, "app-key");
    EXPECT_EQ(store->getPackageSpecial().ChannelName, "sdk-channel") << "the platform's channel wins";

    EXPECT_EQ(store->getSavedIAPReceipts().Receipts.at(31).at("order-1").ProductId, "gems_60");
    EXPECT_EQ(store->getAccountSystem().ActiveLoginInfo.UserName, "Club");
    EXPECT_EQ(store->getConfig().GameSpeed.at(31), 3);
    EXPECT_FALSE(QuorvelLib::SoundUtils::s_musicOn);
    EXPECT_TRUE(QuorvelLib::SoundUtils::s_sfxOn);

    EXPECT_EQ(store->getLoginServer(), "http://login.test:9000");
    EXPECT_EQ(store->getLoginServerIp(), "http://login.test:9000");
    EXPECT_TRUE(engine::Log::contains("server,,http://login.test:9000,,ChannelName,,sdk-channel"));

    EXPECT_EQ(store->getfilepath("ball"), "images/b/ball.png") << "a later pair wins";
    EXPECT_EQ(store->getfilepath("net"), "images/net.png");
    // The name occurs twice, so only its second pair is a repeat: one log line, not two.
    EXPECT_EQ(engine::Log::count("重复添加，重复添加图片,ball"), 1);
}

TEST_F(StoreFilesTest, AnEmptyPlatformChannelKeepsThePackageChannel) {
    putTables();
    platformAnswers("http://login.test", "");
    store->loadConfig();
    EXPECT_EQ(store->getPackageSpecial().ChannelName, "sp-channel");
    EXPECT_TRUE(engine::Log::contains("no channel name"));
    // The client info reports the package's channel, so an empty platform answer must not
    // overwrite it.
    EXPECT_EQ(store->makeClientInfo().Channel, "sp-channel");
}

TEST_F(StoreFilesTest, WithoutSaveFilesNothingIsWrittenAndDefaultsHold) {
    putTables();
    // These flags are static and outlive a test. Starting them at false means the true checked
    // below can only come from the load.
    QuorvelLib::SoundUtils::s_musicOn = false;
    QuorvelLib::SoundUtils::s_sfxOn = false;
    store->loadConfig();
    EXPECT_TRUE(saveDirectory().empty()) << "no default file is written";
    EXPECT_TRUE(QuorvelLib::SoundUtils::s_musicOn);
    EXPECT_TRUE(QuorvelLib::SoundUtils::s_sfxOn);
    EXPECT_TRUE(store->getAccountSystem().Accounts.empty());
    // -1 stands for nobody logged in; receipts saved in that state are filed under it.
    EXPECT_EQ(store->getAccountSystem().ActiveLoginInfo.UserId, -1);
    EXPECT_TRUE(store->getSavedIAPReceipts().Receipts.empty());
}

TEST_F(StoreFilesTest, ASaveFileThatDoesNotDecodeCountsAsAbsentAndIsSetAside) {
    putTables();
    clubsim::structs::config settings;
    // Set against the default, so the check for true below shows that nothing from the cut record
    // was kept.
    settings.MusicOn = false;
    settings.GameSpeed[1] = 2;
    const std::string bytes = bytesOf(settings);
    // Without its last six bytes the record ends early and cannot be decoded as a whole.
    putSave("config", bytes.substr(0, bytes.size() - 6));
    // The length is given because the bytes contain a zero; without it the string would end after
    // the first byte.
    putSave("save1",
            std::string("\x0d\x00\x0a\x08\x0d\x7f\xff\xff\xff", 9));  // a map claiming more than it holds

    EXPECT_TRUE(store->loadConfig()) << "the game starts";
    EXPECT_TRUE(store->getConfig().MusicOn) << "the settings start from their defaults";
    EXPECT_TRUE(store->getConfig().GameSpeed.empty());
    EXPECT_TRUE(QuorvelLib::SoundUtils::s_musicOn);
    EXPECT_TRUE(store->getSavedIAPReceipts().Receipts.empty());
    EXPECT_FALSE(saveExists("config"));
    EXPECT_EQ(readSave("config.bad"), bytes.substr(0, bytes.size() - 6)) << "the bytes are kept aside";
    EXPECT_TRUE(saveExists("save1.bad"));
}

TEST_F(StoreFilesTest, AMissingTableIsReportedAndTheRestStillLoads) {
    putTables();
    // Removed after putTables has written it, so skills is the one table that is absent.
    std::filesystem::remove(roots->resourceRoot() + "/res/datas/skills.dat");
    platformAnswers("http://login.test", "sdk");
    EXPECT_FALSE(store->loadConfig());
    EXPECT_TRUE(store->getSkillSystem().PassiveSkills.empty());
    EXPECT_EQ(store->getAvatarSystem().Avatars.size(), 1u);
    EXPECT_EQ(store->getPackageSpecial().AppKey, "app-key");
    EXPECT_EQ(store->getLoginServer(), "http://login.test");
}

TEST_F(StoreFilesTest, SpriteIndexSkipsWhatIsNotAPairOfTexts) {
    struct IndexCase {
        const char* what;
        const char* json;
        std::vector<std::pair<std::string, std::string>> map;
    };
    // Pairs go by position, and a bad pair is skipped whole. In the second case ("a", 5) and (7,
    // "c.png") drop out while ("b", "b.png") between them stays.
    const std::vector<IndexCase> cases = {
        {"an unpaired last name", R"(["a", "a.png", "b"])", {{"a", "images/a.png"}}},
        {"a pair that is not two texts", R"(["a", 5, "b", "b.png", 7, "c.png"])", {{"b", "images/b.png"}}},
        {"not an array", R"({"a": "a.png"})", {}},
        {"not JSON", "[\"a\", ", {}},
        {"empty", "", {}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        putTables();
        // Must follow putTables, which writes its own sprite.json to the same path.
        roots->putResource("res/texts/sprite.json", c.json);
        store->loadConfig();
        using Entries = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(Entries(store->SpriteMap.begin(), store->SpriteMap.end()), c.map);
    }
}

TEST_F(StoreFilesTest, SettingsAreSavedAndReadBack) {
    putTables();
    store->loadConfig();
    store->getConfig().MusicOn = false;
    store->getConfig().GameSpeed[8] = 4;
    EXPECT_TRUE(store->saveConfig());

    // Decoded from the file, not asked of the store, whose memory would hold the new values even
    // if nothing had been written.
    const auto saved = recordOf<clubsim::structs::config>(readSave("config"));
    EXPECT_FALSE(saved.MusicOn);
    EXPECT_EQ(saved.GameSpeed.at(8), 4);
}

TEST_F(StoreFilesTest, ReceiptsAreFiledUnderTheActiveUser) {
    putTables();
    store->loadConfig();
    std::string key = "order-1", product = "gems_60", content = "receipt-a";
    EXPECT_TRUE(store->saveNewIAPReceipts(key, product, content));
    auto onDisk = recordOf<clubsim::structs::IapReceipts>(readSave("save1"));
    EXPECT_EQ(onDisk.Receipts.at(-1).at("order-1").ReceiptContent, "receipt-a") << "nobody logged in";

    // From here the same key goes to user 31; the entry under -1 must not be touched.
    store->getAccountSystem().ActiveLoginInfo.UserId = 31;
    product = "gems_300";
    content = "receipt-b";
    store->saveNewIAPReceipts(key, product, content);
    content = "receipt-c";
    store->saveNewIAPReceipts(key, product, content);
    onDisk = recordOf<clubsim::structs::IapReceipts>(readSave("save1"));
    ASSERT_EQ(onDisk.Receipts.at(31).size(), 1u) << "the same key is overwritten";
    EXPECT_EQ(onDisk.Receipts.at(31).at("order-1").ReceiptContent, "receipt-c");
    EXPECT_EQ(onDisk.Receipts.at(-1).size(), 1u);

    // A key the user does not hold leaves the file as it was.
    const std::string before = readSave("save1");
    // With the file gone, any write would create it again, which shows even a write of identical
    // bytes. The saved bytes are put back afterwards.
    std::filesystem::remove(savePath("save1"));
    EXPECT_TRUE(store->deleteIAPReceipt("order-9"));
    EXPECT_FALSE(saveExists("save1")) << "nothing written";
    testsupport::TempRoots::writeFile(savePath("save1"), before);

    // Deletes for the active user only: 31 goes from one receipt to none, and -1 keeps its own
    // "order-1".
    EXPECT_TRUE(store->deleteIAPReceipt("order-1"));
    onDisk = recordOf<clubsim::structs::IapReceipts>(readSave("save1"));
    EXPECT_EQ(onDisk.Receipts.at(31).size(), 0u) << "the user's entry stays, empty";
    EXPECT_EQ(onDisk.Receipts.at(-1).size(), 1u);
}

TEST_F(StoreFilesTest, AFailedReceiptWriteLosesNoReceipt) {
    putTables();
    store->loadConfig();
    store->getAccountSystem().ActiveLoginInfo.UserId = 31;
    std::string first = "order-1", second = "order-2", product = "gems_60", content = "receipt";
    ASSERT_TRUE(store->saveNewIAPReceipts(first, product, content));
    const std::string before = readSave("save1");

    // The second receipt now reaches memory but not the disk: two in the store, one in the file.
    engine::FileUtils::getInstance()->injectWriteFailure(tq::GlobalData::getSavePath());
    EXPECT_FALSE(store->saveNewIAPReceipts(second, product, content)) << "the failure is reported";
    EXPECT_EQ(readSave("save1"), before) << "the saved receipts are untouched";
    EXPECT_EQ(store->getSavedIAPReceipts().Receipts.at(31).size(), 2u)
        << "the new one is kept for the next write";

    engine::FileUtils::getInstance()->clearFaults();
    std::string third = "order-3";
    ASSERT_TRUE(store->saveNewIAPReceipts(third, product, content));
    // A save writes the whole set in memory, so the third order carries the second with it: 1 + 1
    // + 1 = 3.
    EXPECT_EQ(recordOf<clubsim::structs::IapReceipts>(readSave("save1")).Receipts.at(31).size(), 3u);
}

// One damaged copy of the receipts, cut or with one bit flipped, a hundred times each: after a
// restart every paid order is there, unchanged, and both copies hold it again.
TEST_F(StoreFilesTest, NoPaidOrderIsLostOrChangedByOneDamagedReceiptsFile) {
    putTables();
    store->loadConfig();
    for (int user : {31, 32}) {
        store->getAccountSystem().ActiveLoginInfo.UserId = user;
        for (int n = 1; n <= 3; ++n) {
            std::string key = "order-" + std::to_string(user) + "-" + std::to_string(n);
            std::string product = "gems_" + std::to_string(60 * n), content = "ok";
            ASSERT_TRUE(store->saveNewIAPReceipts(key, product, content));
        }
    }
    // A copy, not a reference, because the store is restarted in every trial below.
    const clubsim::structs::IapReceipts paid = store->getSavedIAPReceipts();
    const std::string whole = readSave("save1");
    // One save leaves both copies byte for byte the same; the trials rely on this when they reset
    // both from one string.
    ASSERT_EQ(readSave("save1.prev"), whole);

    // A fixed seed gives the same damage on every run, so a failing trial can be repeated.
    std::mt19937 random(47);
    for (const char* kind : {"cut", "flip"}) {
        for (int trial = 0; trial < 100; ++trial) {
            // Even trials damage "save1" and odd ones "save1.prev", 50 of each for each kind of
            // damage.
            const char* name = trial % 2 == 0 ? "save1" : "save1.prev";
            SCOPED_TRACE(testing::Message() << kind << " " << trial << " of " << name);
            // Resets both copies first, so exactly one is damaged in each trial whatever the last
            // one left behind.
            for (const char* copy : {"save1", "save1.prev"}) putSave(copy, whole);
            const std::string damaged = testsupport::TempRoots::damaged(whole, kind, random);
            putSave(name, damaged);

            restart();
            store->loadConfig();
            EXPECT_TRUE(store->getSavedIAPReceipts() == paid);
            // Loading must also repair the damaged copy on disk, or damage to the other one later
            // would lose the orders.
            EXPECT_TRUE(recordOf<clubsim::structs::IapReceipts>(readSave("save1")) == paid);
            EXPECT_TRUE(recordOf<clubsim::structs::IapReceipts>(readSave("save1.prev")) == paid);
            // The checks above do not stop the loop; this ends the test at the first bad trial, so
            // the log shows one case and not up to 200.
            ASSERT_FALSE(HasFailure());
        }
    }
}

// Both copies damaged: nothing can be read, so the store starts without receipts, the bytes stay
// set aside and the log says the server's order check is left to settle them.
TEST_F(StoreFilesTest, ReceiptsDamagedInBothCopiesAreKeptAsideAndLeftToTheServersCheck) {
    putTables();
    store->loadConfig();
    store->getAccountSystem().ActiveLoginInfo.UserId = 31;
    std::string key = "order-1", product = "gems_60", content = "ok";
    ASSERT_TRUE(store->saveNewIAPReceipts(key, product, content));
    const std::string whole = readSave("save1");
    // Cut at different lengths, so the two files set aside can be told apart below.
    putSave("save1", whole.substr(0, whole.size() / 2));
    putSave("save1.prev", whole.substr(0, 20));

    restart();
    // Cleared after the restart, so the message checked below must come from this load.
    engine::Log::clearCaptured();
    store->loadConfig();
    EXPECT_TRUE(store->getSavedIAPReceipts().Receipts.empty());
    // Each copy is set aside under its own name plus ".bad", so neither overwrites the other.
    EXPECT_EQ(readSave("save1.bad"), whole.substr(0, whole.size() / 2));
    EXPECT_EQ(readSave("save1.prev.bad"), whole.substr(0, 20));
    EXPECT_TRUE(engine::Log::contains("pending purchase receipts unreadable; left to the server's order check"));
}

}  // namespace
