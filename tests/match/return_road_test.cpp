// Out of a match: the return-loading screen waits a second, then unwinds the scene stack to the
// menu the match was started from, chosen by the match mode; a story match follows the stage
// map rule; a replay goes back two screens to where it was started; with the road's menu gone
// it goes to the main menu, or runs a new one alone; a pending screen change makes it wait.
#include <gtest/gtest.h>

#include "Chapter_types.h"
#include "framework/Director.h"
#include "match/MenuLoadingMainMenu.h"
#include "platform/engine/Director.h"
#include "tests/match/MatchScreens.h"
#include "ui/ScreenCreators.h"

namespace matchtest {
namespace {

using tq::MenuLoadingMainMenu;
using tq::ScreenType;

class ReturnRoadTest : public MatchScreenTest {
public:
    // Every request of the screens made so far answered and handled, before any of them is
    // popped: a screen popped with its request out would leave the loading panel up.
    bool answerAll() { return settle(); }

protected:
    // The story's menus of the road set up over a chapter of their mode: one of stages 101 to 103
    // in every mode.
    void SetUp() override {
        MatchScreenTest::SetUp();
        clubsim::structs::ChapterInfo chapter;
        chapter.__set_Id(1);
        for (int id = 101; id <= 103; ++id) {
            clubsim::structs::clubInfo stage;
            stage.__set_Id(id);
            chapter.ClubList.push_back(stage);
        }
        store().setChaptersNormal({chapter});
        store().setChaptersHard({chapter});
        store().setChaptersActivity({chapter});
        store().setCurChapter(0);
    }
    // The menus given, the playback and its result screen above them, then the result screen
    // replaced by the return-loading screen, as the result screen's next button does.
    MenuLoadingMainMenu* endMatchOver(const std::vector<ScreenType>& menus) {
        // The match starts in the mode and with the pending chapter reward set before. The menus
        // below it are opened on a quiet store: the main menu resets the mode when it enters (the
        // menu on top sets it again when it starts a match) and would offer a pending reward; the
        // guild hub sets its friendly-match mode when it opens.
        const clubsim::structs::MatchMode::type mode = store().getCurGameMode();
        const tq::eFightFriendMode friendMode = store().getFightFriendMode();
        const int16_t chapterReward = user().ChapterReward;
        user().__set_ChapterReward(0);
        for (ScreenType type : menus) pushMenu(type);
        store().setCurGameMode(mode);
        store().setFightFriendMode(friendMode);
        user().__set_ChapterReward(chapterReward);
        pushPlayback();
        auto* result = new QuorvelLib::Scene();
        result->setName("result");
        result->autorelease();
        QuorvelLib::Director::pushScene(result);
        untilRunning(result);
        MenuLoadingMainMenu::returnLoading();
        auto* loading = dynamic_cast<MenuLoadingMainMenu*>(top());
        EXPECT_NE(loading, nullptr);
        if (loading) untilRunning(loading);
        return loading;
    }
    // Frames until the loading screen is gone (at most 3 s).
    bool returned() {
        return stepUntil(
            [this] {
                return dynamic_cast<MenuLoadingMainMenu*>(running()) == nullptr &&
                       !dynamic_cast<MenuLoadingMainMenu*>(top());
            },
            90);
    }
    // Chapter 0 of the current mode's list: stages 101, 102, 103, with the stars given.
    void storeChapter(std::vector<int> stars) {
        clubsim::structs::ChapterInfo chapter;
        chapter.__set_Id(1);
        for (size_t i = 0; i < stars.size(); ++i) {
            clubsim::structs::clubInfo stage;
            stage.__set_Id(int(101 + i));
            stage.__set_Stars(int8_t(stars[i]));
            chapter.ClubList.push_back(stage);
        }
        store().getChapterList() = {chapter};
        store().setCurChapter(0);
    }
};

TEST_F(ReturnRoadTest, EachModeReturnsToItsMenu) {
    const struct {
        const char* what;
        MatchMode::type mode;
        int matchResult;
        tq::eFightFriendMode friendMode;
        std::vector<ScreenType> menus;
        std::vector<std::string> after;
    } cases[] = {
        {"grade league",
         MatchMode::MODE_GRADE,
         1,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuGradeLeague},
         {"harnessBase", "MenuMain", "MenuGradeLeague"}},
        {"grade league, reward cards",
         MatchMode::MODE_GRADE,
         0,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuGradeLeague},
         {"harnessBase", "MenuMain", "MenuGradeLeague", "MenuChoiceRewardCards"}},
        {"camp",
         MatchMode::MODE_CAMP,
         0,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuCampMatch},
         {"harnessBase", "MenuMain", "MenuCampMatch"}},
        {"event",
         MatchMode::MODE_EVENT,
         0,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuChapter, ScreenType::MenuStage},
         {"harnessBase", "MenuMain", "MenuChapter", "MenuStage"}},
        {"revenge",
         MatchMode::MODE_PVP_REVENGE,
         0,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuNoticeCenter},
         {"harnessBase", "MenuMain", "MenuNoticeCenter"}},
        {"reputation",
         MatchMode::MODE_REPUTATION,
         0,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuLadder},
         {"harnessBase", "MenuMain", "MenuLadder"}},
        {"pvp",
         MatchMode::MODE_PVP,
         0,
         tq::FFM_NONE,
         {ScreenType::MenuMain, ScreenType::MenuPvPSearch, ScreenType::MenuLadder},
         {"harnessBase", "MenuMain", "MenuPvPSearch"}},
        {"friendly from the booster",
         MatchMode::MODE_FRIENDLY,
         0,
         tq::FFM_BOOSTER,
         {ScreenType::MenuMain, ScreenType::MenuFriendBooster, ScreenType::MenuUnion},
         {"harnessBase", "MenuMain", "MenuFriendBooster"}},
        {"friendly from the guild",
         MatchMode::MODE_FRIENDLY,
         0,
         tq::FFM_GUILD,
         {ScreenType::MenuMain, ScreenType::MenuUnion, ScreenType::MenuFriendBooster},
         {"harnessBase", "MenuMain", "MenuUnion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().setCurGameMode(c.mode);
        store().setMatchResult(c.matchResult);
        QuorvelLib::Scene* menuBelow = nullptr;
        MenuLoadingMainMenu* loading = endMatchOver(c.menus);
        ASSERT_NE(loading, nullptr);
        // The match starter's mode, as the last menu that started a friendly match left it (the
        // friends club sets its own as it opens).
        store().setFightFriendMode(c.friendMode);
        for (QuorvelLib::Scene* scene : QuorvelLib::Director::s_sceneStack) {
            if (scene->getName() == c.after.back()) menuBelow = scene;
        }
        // Not before the second is over.
        while (loading->getElapsedTime() + testsupport::kFrame <= 1.0f) frame();
        EXPECT_EQ(top(), loading);
        ASSERT_TRUE(returned());
        EXPECT_EQ(stackNames(), c.after);
        // The menu returned to is the one that was there, unless a new one was opened.
        if (menuBelow) EXPECT_EQ(top(), menuBelow);
        EXPECT_EQ(running(), top());
        EXPECT_EQ(engine::Director::shared().getSceneCount(), c.after.size());
        // Back to the harness's base for the next case.
        while (stackNames().size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
    }
}

TEST_F(ReturnRoadTest, AStoryMatchFollowsTheStageMapRule) {
    const std::vector<ScreenType> campaign = {ScreenType::MenuMain, ScreenType::MenuChapter,
                                              ScreenType::MenuStage};
    const struct {
        const char* what;
        MatchMode::type mode;
        bool replayedOldStage;
        int stage;
        int chapterReward;
        int nextStage;
        bool freshTop;
        std::vector<std::string> after;
        bool newChapter;
    } cases[] = {
        {"a stage cleared before",
         MatchMode::MODE_NORMAL,
         true,
         0,
         2,
         104,
         false,
         {"harnessBase", "MenuMain", "MenuChapter", "MenuStage"},
         false},
        {"a middle stage",
         MatchMode::MODE_NORMAL,
         false,
         1,
         2,
         103,
         true,
         {"harnessBase", "MenuMain", "MenuChapter", "MenuStage"},
         false},
        {"the last stage, its reward not pending",
         MatchMode::MODE_NORMAL,
         false,
         2,
         1,
         104,
         false,
         {"harnessBase", "MenuMain", "MenuChapter", "MenuStage"},
         false},
        {"the last stage just cleared",
         MatchMode::MODE_NORMAL,
         false,
         2,
         2,
         104,
         true,
         {"harnessBase", "MenuMain", "MenuChapter"},
         true},
        {"the last stage cleared again",
         MatchMode::MODE_NORMAL,
         false,
         2,
         2,
         103,
         true,
         {"harnessBase", "MenuMain", "MenuChapter"},
         false},
        {"the hard campaign's last stage",
         MatchMode::MODE_HARD,
         false,
         2,
         3,
         104,
         true,
         {"harnessBase", "MenuMain", "MenuChapter"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().setCurGameMode(c.mode);
        store().setReplayOldStage(c.replayedOldStage);
        storeChapter({3, 2, 1});
        store().setCurStage(c.stage);
        user().__set_ChapterReward(int16_t(c.chapterReward));
        user().__set_LastNormalId(c.mode == MatchMode::MODE_NORMAL ? c.nextStage : 0);
        user().__set_LastHardId(c.mode == MatchMode::MODE_HARD ? c.nextStage : 0);
        // A flag left from before: only a fresh chapter map sets it anew.
        const bool reachesChapterMap = c.after.size() == 3;
        store().setNewChapterUnlocked(reachesChapterMap ? !c.newChapter : true);
        ASSERT_NE(endMatchOver(campaign), nullptr);
        const QuorvelLib::Scene* oldTop = QuorvelLib::Director::s_sceneStack[c.after.size() - 1];
        ASSERT_TRUE(returned());
        EXPECT_EQ(stackNames(), c.after);
        EXPECT_EQ(top() != oldTop, c.freshTop);
        EXPECT_EQ(store().getNewChapterUnlocked(), reachesChapterMap ? c.newChapter : true);
        while (stackNames().size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
    }
}

TEST_F(ReturnRoadTest, AReplayGoesBackTwoScreensWhateverTheMode) {
    store().setCurGameMode(MatchMode::MODE_GRADE);
    store().setMatchResult(0);
    ASSERT_NE(endMatchOver({ScreenType::MenuGradeLeague, ScreenType::MenuNoticeCenter}), nullptr);
    QuorvelLib::Scene* bracket = QuorvelLib::Director::s_sceneStack[2];
    // The replay result screen marks the replay right after its returnLoading.
    MenuLoadingMainMenu::s_replayMode = true;
    ASSERT_TRUE(returned());
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"harnessBase", "MenuGradeLeague", "MenuNoticeCenter"}));
    EXPECT_EQ(running(), bracket);
    // The next return-loading screen is no replay's.
    MenuLoadingMainMenu::returnLoading();
    EXPECT_FALSE(MenuLoadingMainMenu::s_replayMode);
    frame();
}

TEST_F(ReturnRoadTest, WithoutItsMenuTheRoadEndsOnTheMainMenuOrANewOne) {
    store().setCurGameMode(MatchMode::MODE_CAMP);
    ASSERT_NE(endMatchOver({ScreenType::MenuMain, ScreenType::MenuLadder}), nullptr);
    ASSERT_TRUE(returned());
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"harnessBase", "MenuMain"}));
    EXPECT_TRUE(logged("match: no MenuCampMatch to return to, back to the main menu"));

    QuorvelLib::Director::popScene();
    frame();
    // No main menu either (a replay with nothing below it, too).
    store().setCurGameMode(MatchMode::MODE_PVP);
    ASSERT_NE(endMatchOver({}), nullptr);
    ASSERT_TRUE(returned());
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"MenuMain"}));
    EXPECT_TRUE(topIs(ScreenType::MenuMain));
    EXPECT_EQ(engine::Director::shared().getSceneCount(), 1u);
}

TEST_F(ReturnRoadTest, APendingScreenChangeMakesTheReturnWait) {
    // A middle stage: the return opens a fresh stage map, but not while a change is pending.
    store().setCurGameMode(MatchMode::MODE_NORMAL);
    storeChapter({3, 0, 0});
    store().setCurStage(0);
    MenuLoadingMainMenu* loading =
        endMatchOver({ScreenType::MenuMain, ScreenType::MenuChapter, ScreenType::MenuStage});
    ASSERT_NE(loading, nullptr);
    const size_t made = opened().size();
    // A screen on the framework stack that the engine does not run yet.
    auto* pending = new QuorvelLib::Scene();
    pending->autorelease();
    pending->retain();
    QuorvelLib::Director::_pushSceneInStack(pending);
    MenuLoadingMainMenu::return2MenuFromIngame();
    EXPECT_EQ(top(), pending);
    EXPECT_EQ(opened().size(), made);
    QuorvelLib::Director::_popSceneInStack();
    pending->release();
    MenuLoadingMainMenu::return2MenuFromIngame();
    EXPECT_EQ(stackNames(),
              (std::vector<std::string>{"harnessBase", "MenuMain", "MenuChapter", "MenuStage"}));
    EXPECT_EQ(opened().size(), made + 1);
    frame();
    EXPECT_EQ(running(), top());
}

// Each unwinding instance stops at the first screen of its class from the top.
template <class T>
void expectPopsTo(ReturnRoadTest* test, ScreenType type, bool andPush) {
    SCOPED_TRACE(tq::screenTypeName(type));
    tq::ScreenCreators& creators = tq::ScreenCreators::shared();
    QuorvelLib::Scene* target = creators.make(type);
    QuorvelLib::Director::pushScene(target);
    for (ScreenType other : {ScreenType::MenuShopDiamond, ScreenType::MenuVIP}) {
        QuorvelLib::Director::pushScene(creators.make(other));
    }
    testsupport::advance(0.2);
    EXPECT_TRUE(test->answerAll());
    QuorvelLib::Scene* pushed = nullptr;
    if (andPush) {
        pushed = creators.make(ScreenType::MenuStorage);
        QuorvelLib::Director::popSceneToFirstAndPush<T>(pushed);
    } else {
        QuorvelLib::Director::popSceneToFirst<T>();
    }
    testsupport::advance(0.2);
    EXPECT_TRUE(test->answerAll());
    EXPECT_EQ(QuorvelLib::Director::getCurrentScene(), andPush ? pushed : target);
    if (andPush) EXPECT_EQ(QuorvelLib::Director::getCurrentScene()->getParentScene(), target);
    while (QuorvelLib::Director::s_sceneStack.size() > 1) {
        QuorvelLib::Director::popScene();
        testsupport::step();
    }
}

TEST_F(ReturnRoadTest, EveryUnwindingInstanceFindsItsMenu) {
    expectPopsTo<tq::ReturnMenuGradeLeague>(this, ScreenType::MenuGradeLeague, false);
    expectPopsTo<tq::ReturnMenuCampMatch>(this, ScreenType::MenuCampMatch, false);
    expectPopsTo<tq::ReturnMenuStage>(this, ScreenType::MenuStage, false);
    expectPopsTo<tq::ReturnMenuNoticeCenter>(this, ScreenType::MenuNoticeCenter, false);
    expectPopsTo<tq::ReturnMenuLadder>(this, ScreenType::MenuLadder, false);
    expectPopsTo<tq::ReturnMenuPvPSearch>(this, ScreenType::MenuPvPSearch, false);
    expectPopsTo<tq::ReturnMenuFriendBooster>(this, ScreenType::MenuFriendBooster, false);
    expectPopsTo<tq::ReturnMenuUnion>(this, ScreenType::MenuUnion, false);
    expectPopsTo<tq::ReturnMenuMain>(this, ScreenType::MenuMain, false);
    expectPopsTo<tq::ReturnMenuGradeLeague>(this, ScreenType::MenuGradeLeague, true);
    expectPopsTo<tq::ReturnMenuChapter>(this, ScreenType::MenuChapter, true);
    expectPopsTo<tq::ReturnMenuMain>(this, ScreenType::MenuMain, true);
    // A screen of the table is the class of its own type only.
    QuorvelLib::Scene* stage = tq::ScreenCreators::shared().make(ScreenType::MenuStage);
    EXPECT_NE(dynamic_cast<tq::ReturnMenuStage*>(stage), nullptr);
    EXPECT_EQ(dynamic_cast<tq::ReturnMenuChapter*>(stage), nullptr);
}

}  // namespace
}  // namespace matchtest
