/*
 * Checks the one store of the process: its start values, how its getters and setters share or copy
 * data, and the answers it works out from stored records. Most tests write fields through
 * reference getters, which skips the checks a setter makes, and then ask one question of the
 * store, often once for each row of a table. The questions cover the server clock, stage progress
 * by game mode, drop stages, bag use, the user's guild entry and pictures by name. The local clock
 * is the fixture's localNow, which a test may move forward.
 */
#include "game/GlobalData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ChatLoginSource.h"
#include "net/ServerBases.h"
#include "platform/engine/Sprite.h"
#include "tests/game/StoreTest.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempRoots.h"

namespace {

using clubsim::structs::MatchMode;
using storetest::StoreTest;

using GlobalDataTest = StoreTest;

TEST_F(GlobalDataTest, OneStorePerProcessUntilAReset) {
    EXPECT_EQ(tq::GlobalData::sharedGlobalData(), store);
    EXPECT_EQ(&tq::ServerBases::current(), static_cast<tq::ServerBases*>(store))
        << "the URL table reads its bases from the store";
    store->setLoginServer("http://login.test");
    EXPECT_EQ(tq::ServerBases::current().getLoginServer(), "http://login.test");

    // From here on the fixture's pointer still names the store from before the reset, so the
    // checks go through the new one. Its empty login server shows that no value was carried over.
    engine::Runtime::resetAll();
    tq::GlobalData* fresh = tq::GlobalData::sharedGlobalData();
    EXPECT_EQ(fresh->getLoginServer(), "");
    EXPECT_EQ(&tq::ServerBases::current(), static_cast<tq::ServerBases*>(fresh));
    EXPECT_EQ(&tq::ChatLoginSource::current(), static_cast<tq::ChatLoginSource*>(fresh));
    // Hands the new store to the fixture, so that whatever uses the pointer after this test body
    // finds the current one.
    store = fresh;
}

TEST_F(GlobalDataTest, FreshStoreStartValues) {
    EXPECT_EQ(int(store->getCurGameMode()), int(MatchMode::MODE_NORMAL));
    EXPECT_EQ(store->getDirectStageId(), -1);
    EXPECT_EQ(store->getCrtSelectServer(), -1);
    EXPECT_EQ(store->getDefaultServer(), -1);
    EXPECT_EQ(store->getSelectProfile(), 10000);
    EXPECT_TRUE(store->getShouldShowAnim());
    EXPECT_TRUE(store->getAppCleanStart());
    EXPECT_FALSE(store->getIsVersionUpdate());
    EXPECT_EQ(store->getFightFriendMode(), tq::FFM_NONE);
    EXPECT_EQ(store->getGuildMemberSelf(), nullptr);
    EXPECT_FALSE(store->getChampionFormation().isSet);
    EXPECT_EQ(store->getChampionFormation().currentFormationId, -1);
    EXPECT_EQ(store->getUserbase().Id, 0);
    EXPECT_EQ(store->getAccountSystem().ActiveLoginInfo.UserId, -1) << "nobody is logged in";
    EXPECT_EQ(store->getCurServerTime(), localNow) << "the local clock until a user record arrives";
}

TEST_F(GlobalDataTest, GettersHandOutTheStoredValueAndSettersCopy) {
    // A reference getter sees the caller's edits.
    clubsim::structs::Goods ball;
    ball.__set_Id(7);
    ball.__set_Quantity(3);
    store->getBag()[7] = ball;
    store->getUserbase().HardMoney = 55;
    EXPECT_EQ(store->getBag().at(7).Quantity, 3);
    EXPECT_EQ(store->getUserbase().HardMoney, 55);

    // A setter keeps its own copy, presence flags included.
    clubsim::structs::Player card;
    card.__set_Name("Original");
    card.__isset.Name = true;
    store->setCurPlayer(card);
    card.Name = "Changed later";
    EXPECT_EQ(store->getCurPlayer().Name, "Original");
    EXPECT_TRUE(store->getCurPlayer().__isset.Name);

    std::string url = "http://update.test/new.apk";
    store->setUpdateUrl(url);
    std::string copy = store->getUpdateUrl();
    copy += "-edited";
    EXPECT_EQ(store->getUpdateUrl(), url) << "a text getter returns a copy";

    // Setting a member to itself changes nothing.
    store->setBag(store->getBag());
    store->setCurPlayer(store->getCurPlayer());
    store->setAccountSystem(store->getAccountSystem());
    store->setUpdateUrl(store->getUpdateUrl());
    // A setter that cleared its member before copying would have emptied its own argument in the
    // calls above, and entry 7 would be gone. The size is asserted first because at(7) throws when
    // the entry is missing.
    ASSERT_EQ(store->getBag().size(), 1u);
    EXPECT_EQ(store->getBag().at(7).Quantity, 3);
    EXPECT_EQ(store->getCurPlayer().Name, "Original");
    EXPECT_EQ(store->getUpdateUrl(), url);
}

// One row: the id already stored, the id of the record offered, and whether the store takes it.
struct AcceptCase {
    int32_t stored;
    int32_t incoming;
    bool accepted;
};

TEST_F(GlobalDataTest, UserRecordIsTakenOnlyForTheStoredUser) {
    const std::vector<AcceptCase> cases = {
        {0, 0, true},    // nobody stored: an empty record is taken
        {0, 12, true},   // nobody stored: the first user
        {0, -5, false},  // not a user id
        {7, 8, false},   // another user
        {7, 7, true},    // the same user
        {7, 0, false},   // an empty record never replaces a user
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " <- " << c.incoming);
        // The starting user is written through the reference, since setUserbase applies the very
        // rule under test. After the row that stores user 12, for example, it would refuse the
        // empty record needed to start again.
        store->getUserbase() = clubsim::structs::Userbase();
        store->getUserbase().Id = c.stored;
        store->getUserbase().Name = "stored";
        // 17 is a marker. An accepted record replaces it with its server time less the local
        // clock, here 1000; a refused one must leave it, so name and clock change together or not
        // at all.
        store->ServerTimeOffset = 17;

        clubsim::structs::Userbase incoming;
        incoming.__set_Id(c.incoming);
        incoming.__set_Name("incoming");
        incoming.__set_CurServerTime(localNow + 1000);
        store->setUserbase(incoming);

        EXPECT_EQ(store->getUserbase().Name, c.accepted ? "incoming" : "stored");
        EXPECT_EQ(store->ServerTimeOffset, c.accepted ? 1000 : 17);
    }
}

TEST_F(GlobalDataTest, ServerClockRunsAtTheOffsetOfTheLastAcceptedRecord) {
    clubsim::structs::Userbase user;
    user.__set_Id(7);
    user.__set_CurServerTime(localNow + 1000);
    store->setUserbase(user);
    EXPECT_EQ(store->getCurServerTime(), localNow + 1000);
    // Only the offset of 1000 is kept, not a time, so moving the local clock by 50 moves the
    // server time by the same 50.
    localNow += 50;
    EXPECT_EQ(store->getCurServerTime(), localNow + 1000) << "follows the local clock";

    clubsim::structs::Userbase other = user;
    other.__set_Id(8);
    other.__set_CurServerTime(localNow - 300);
    store->setUserbase(other);
    EXPECT_EQ(store->getCurServerTime(), localNow + 1000) << "a refused record leaves the clock";

    // The same user again, now with a server time behind the local clock: the offset goes from
    // 1000 to -300 and is not held at zero.
    user.__set_CurServerTime(localNow - 300);
    store->setUserbase(user);
    EXPECT_EQ(store->getCurServerTime(), localNow - 300);
}

// Chapters given as the star counts of their stages; stage s of chapter c has id
// 100 * (c + 1) + s + 1.
std::vector<clubsim::structs::ChapterInfo> chapters(const std::vector<std::vector<int>>& stars) {
    std::vector<clubsim::structs::ChapterInfo> list;
    for (size_t c = 0; c < stars.size(); ++c) {
        clubsim::structs::ChapterInfo chapter;
        for (size_t s = 0; s < stars[c].size(); ++s) {
            clubsim::structs::clubInfo stage;
            // {{3, 2, 0}, {1}} gives the stages 101, 102 and 103, then 201, so an expected id can
            // be read off from a stage's place in the lists.
            stage.__set_Id(int32_t(100 * (c + 1) + s + 1));
            stage.__set_Stars(int8_t(stars[c][s]));
            chapter.ClubList.push_back(stage);
        }
        list.push_back(chapter);
    }
    return list;
}

// One campaign as star counts, and the stage id expected for it; -1 means that no stage has been
// reached.
struct LastStageCase {
    const char* what;
    std::vector<std::vector<int>> stars;
    int expected;
};

TEST_F(GlobalDataTest, LastStageReachedIsTheLastStageBeforeOneWithoutStars) {
    // The chapters are read as one run of stages. {{3, 3}, {0, 0}} stops at 201 and answers 102,
    // the last stage of the chapter before. When no stage lacks stars the final one is the answer,
    // and when the very first lacks them there is nothing before it, hence -1.
    const std::vector<LastStageCase> cases = {
        {"the stage before the first without stars", {{3, 2, 0}, {1}}, 102},
        {"a chapter done, the next not begun", {{3, 3}, {0, 0}}, 102},
        {"every stage done", {{1, 1}, {2}}, 201},
        {"an empty chapter is skipped", {{}, {3, 0}}, 201},
        {"no chapters", {}, -1},
        {"the first stage without stars", {{0, 1}}, -1},
    };
    for (const LastStageCase& c : cases) {
        SCOPED_TRACE(c.what);
        store->setChaptersNormal(chapters(c.stars));
        EXPECT_EQ(store->getLastStageId(), c.expected);
    }

    // The hard campaign has its own list; the event mode has no last stage; other modes read
    // the normal campaign.
    store->setChaptersNormal(chapters({{3, 0}}));
    // The two campaigns give different answers, 101 for the normal list and 102 for the hard one,
    // so reading the wrong list would show.
    store->setChaptersHard(chapters({{3, 3, 0}}));
    store->setCurGameMode(MatchMode::MODE_HARD);
    EXPECT_EQ(store->getLastStageId(), 102);
    store->setCurGameMode(MatchMode::MODE_EVENT);
    EXPECT_EQ(store->getLastStageId(), -1);
    store->setCurGameMode(MatchMode::MODE_PVP);
    EXPECT_EQ(store->getLastStageId(), 101);

    // Stage ids travel as 16-bit values.
    store->setCurGameMode(MatchMode::MODE_NORMAL);
    // This stage is the last one reached in the normal list. 40000 is more than a signed 16-bit
    // value can hold, so it comes back as 40000 - 65536 = -25536.
    store->getChaptersNormal()[0].ClubList[0].Id = 40000;
    EXPECT_EQ(store->getLastStageId(), -25536);
}

TEST_F(GlobalDataTest, ChapterListAndNextStageFollowTheMode) {
    store->setChaptersNormal(chapters({{1}}));
    store->setChaptersHard(chapters({{1}, {1}}));
    store->setChaptersActivity(chapters({{1}, {1}, {1}}));
    store->getUserbase().LastNormalId = 123;
    store->getUserbase().LastHardId = 45;
    // The old user record carries its own pair of ids, one lower than the current pair, so a
    // mix-up of the two records shows in either campaign.
    store->getOldUserbase().LastNormalId = 122;
    store->getOldUserbase().LastHardId = 44;

    struct ModeCase {
        MatchMode::type mode;
        const std::vector<clubsim::structs::ChapterInfo>* list;
        int next;
        int oldNext;
    };
    // The rows hold the addresses of the store's own lists, so the check also proves that
    // getChapterList hands out the member and not a copy. List and next stage follow separate
    // rules: MODE_PVP shares the normal list but has no next stage.
    const std::vector<ModeCase> cases = {
        {MatchMode::MODE_NORMAL, &store->getChaptersNormal(), 123, 122},
        {MatchMode::MODE_HARD, &store->getChaptersHard(), 45, 44},
        {MatchMode::MODE_EVENT, &store->getChaptersActivity(), -1, -1},
        {MatchMode::MODE_PVP, &store->getChaptersNormal(), -1, -1},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(int(c.mode));
        store->setCurGameMode(c.mode);
        EXPECT_EQ(&store->getChapterList(), c.list);
        EXPECT_EQ(store->getNextStageId(), c.next);
        EXPECT_EQ(store->getOldNextStageId(), c.oldNext);
    }
}

TEST_F(GlobalDataTest, CurrentStageOutsideTheListsIsMinusOne) {
    store->setChaptersNormal(chapters({{3, 3}, {1, 0, 0}}));
    // Chapter and stage are positions counted from 0: 1 and 2 mean the third stage of the second
    // chapter, id 203.
    store->setCurChapter(1);
    store->setCurStage(2);
    EXPECT_EQ(store->getCurrentStageId(), 203);

    struct IndexCase {
        int chapter;
        int stage;
    };
    // In turn: a chapter one past the end, a negative chapter, a stage one past the end of its
    // chapter, and a negative stage.
    for (const IndexCase& c : std::vector<IndexCase>{{2, 0}, {-1, 0}, {1, 3}, {0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.chapter << "/" << c.stage);
        // Without this, the entry logged for the pair before would satisfy the check for the next
        // one.
        engine::Log::clearCaptured();
        store->setCurChapter(c.chapter);
        store->setCurStage(c.stage);
        EXPECT_EQ(store->getCurrentStageId(), -1);
        EXPECT_TRUE(engine::Log::contains("getCurrentStageId"));
    }
}

// The last stage ids of the user in both campaigns, the places where the goods drop, and whether
// one of those places is within reach.
struct DropCase {
    int16_t lastNormal;
    int16_t lastHard;
    std::vector<int32_t> inClubs;
    bool found;
};

TEST_F(GlobalDataTest, GoodsAreReachableWhenADropStageIsReached) {
    // A drop place is a stage id times ten plus a digit for the campaign: 1230 is normal stage 123
    // and 1231 is hard stage 123. The stage is reached when the user's last id in that campaign is
    // equal or higher, so 1219 asks for hard stage 121 and 122 is enough. Goods without a drop
    // place are not found, however far the user has come.
    const std::vector<DropCase> cases = {
        {123, 100, {1230, 1231}, true},   // the normal stage
        {122, 123, {1230, 1231}, true},   // the hard stage
        {122, 122, {1230, 1231}, false},  // neither
        {122, 122, {1219}, true},         // any other digit is the hard campaign
        {500, 500, {}, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastNormal << "/" << c.lastHard);
        store->getUserbase().LastNormalId = c.lastNormal;
        store->getUserbase().LastHardId = c.lastHard;
        store->setCurGameMode(MatchMode::MODE_EVENT);  // plays no part
        clubsim::structs::Goods goods;
        goods.__set_inClubs(c.inClubs);
        EXPECT_EQ(store->findStageHasGoods(goods), c.found);
    }
}

TEST_F(GlobalDataTest, BagUseCountsQuantityTimesSizeAndEveryCard) {
    EXPECT_EQ(store->getBagUsedSize(), 0);
    store->getBag()[1].Size = 2;
    store->getBag()[1].Quantity = 3;
    store->getBag()[2].Size = 1;
    store->getBag()[2].Quantity = 5;
    for (int id = 1; id <= 4; ++id) store->getUserTeam().Players[id].PlayerId = id;
    // The goods take 2 * 3 + 1 * 5 = 11 and the four cards one each, which makes 15.
    EXPECT_EQ(store->getBagUsedSize(), 15);
}

TEST_F(GlobalDataTest, OwnGuildEntryPointsIntoTheStoredCopy) {
    store->getUserbase().Id = 33;
    clubsim::structs::structGuildDetail guild;
    for (int32_t id : {11, 22, 33, 44}) {
        clubsim::structs::structGuildMember member;
        member.GuildUserBase.__set_Id(id);
        guild.GuildMembers.push_back(member);
    }
    store->setMyGuild(guild);
    ASSERT_NE(store->getGuildMemberSelf(), nullptr);
    // Compared by address, because the local guild holds an entry with the same id: the pointer
    // must lead into the store's list.
    EXPECT_EQ(store->getGuildMemberSelf(), &store->getMyGuild().GuildMembers[2]);

    guild.GuildMembers.erase(guild.GuildMembers.begin() + 2);
    // A new guild replaces the stored members, so an entry pointer taken earlier must be asked for
    // again. The user is no longer listed here, and the answer is null instead of the former
    // entry.
    store->setMyGuild(guild);
    EXPECT_EQ(store->getGuildMemberSelf(), nullptr);
}

TEST_F(GlobalDataTest, SmallLookups) {
    store->getFormatioId2NameMap()[442] = "4-4-2";
    EXPECT_EQ(store->getFormatioName(442), "4-4-2");
    EXPECT_EQ(store->getFormatioName(433), "");

    store->setGeneralFragNum(9);
    // The number is kept in the user record, as its Joker field, so it can be read either way.
    EXPECT_EQ(store->getUserbase().Joker, 9);
    EXPECT_EQ(store->getGeneralFragNum(), 9);

    clubsim::structs::GamblingMatch first;
    first.__set_Id(5);
    clubsim::structs::GamblingMatch second = first;
    // Day 2 is entered first and also holds a match with id 5. Expecting the one of day 1 shows
    // that the key decides and not the order of entry; it stands second in its day, so the search
    // must go past the first match.
    store->getGambingMatchList()[2] = {second};
    store->getGambingMatchList()[1] = {clubsim::structs::GamblingMatch(), first};
    EXPECT_EQ(store->findGamblingMatchById(5), &store->getGambingMatchList()[1][1]) << "days in key order";
    EXPECT_EQ(store->findGamblingMatchById(6), nullptr);
}

TEST_F(GlobalDataTest, PicturesByNameComeFromTheSpriteIndex) {
    testsupport::TempRoots roots;
    roots.putResource("images/ball.png", testsupport::pngBytes(4, 2));
    store->SpriteMap["ball"] = "images/ball.png";

    engine::Sprite* sprite = engine::Sprite::create();
    store->loadspritebyname(sprite, "ball");
    // The sprite's path may begin with the temporary root, so only the resource part is looked
    // for.
    EXPECT_NE(sprite->getTexturePath().find("images/ball.png"), std::string::npos);
    EXPECT_EQ(store->getfilepath("ball"), "images/ball.png");

    engine::Log::clearCaptured();
    store->loadspritebyname(sprite, "nowhere");
    store->loadspritebyname(sprite, "nowhere");
    EXPECT_EQ(engine::Log::count("not find nowhere"), 1) << "the miss is entered with an empty file";
    // A miss also takes away the ball picture set above, so a reused sprite does not go on showing
    // its former picture.
    EXPECT_EQ(sprite->getTexturePath(), "");
    EXPECT_EQ(store->getfilepath("nowhere"), "");
    EXPECT_EQ(store->getfilepath("unknown"), "");
    // Asking for a path enters an unknown name too, so an entry in SpriteMap does not prove that
    // there is a picture behind it.
    EXPECT_EQ(store->SpriteMap.count("unknown"), 1u);
}

}  // namespace
