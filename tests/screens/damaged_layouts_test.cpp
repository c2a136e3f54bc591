// A screen whose layout file is damaged is refused where it is made, whoever opens it: its
// opener gets nothing, the player sees the damaged-file dialog naming the file over the opener
// (Restart and Exit game, Back closes it), nothing of the screen is set up or sent, and the game
// goes on. One screen of each subsystem is opened from its opener in the game, every popup of
// the menu frame from its own, and the login road's hand-overs (the intro, the hub) and the stage
// map's parts from theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/Director.h"
#include "getChampionships_types.h"
#include "getHelp_types.h"
#include "getUserPlayerState_types.h"
#include "inputCDKey_types.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/cards/MenuStorage.h"
#include "screens/cups/MenuChampionships.h"
#include "screens/hub/MenuCDkey.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/hub/MenuMain.h"
#include "screens/hub/MenuProfile.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "screens/login/MenuGameIntro.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/rewards/MenuAchievement.h"
#include "screens/rewards/MenuKnowledgeChallenge.h"
#include "screens/shops/MenuShopDiamond.h"
#include "screens/social/MenuFriendBooster.h"
#include "screens/squad/MenuFormation.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuStage.h"
#include "tests/screens/LoginTest.h"
#include "tests/screens/StoryFixture.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuGoodsDetail.h"
#include "ui/MenuHelp.h"
#include "ui/MenuLevelUp.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/StandInScreen.h"

namespace {

using testsupport::Key;
using tq::ScreenType;

const std::vector<int> kRestartAndExit = {60, 70};

std::string damagedText(const std::string& layout) {
    return "A game file is damaged: " + layout;
}

// Cuts packaged layouts short for one case and puts them back whole at its end.
class CutLayouts {
public:
    CutLayouts(testsupport::TempRoots& roots, std::initializer_list<std::string> layouts) : roots_(roots) {
        for (const std::string& layout : layouts) {
            const std::string whole = engine::FileUtils::getInstance()->getStringFromFile(layout);
            EXPECT_FALSE(whole.empty()) << layout << " is packaged";
            kept_.emplace_back(layout, whole);
            roots_.putResource(layout, whole.substr(0, whole.size() / 2));
        }
    }
    ~CutLayouts() {
        for (const auto& entry : kept_) roots_.putResource(entry.first, entry.second);
    }

private:
    testsupport::TempRoots& roots_;
    std::vector<std::pair<std::string, std::string>> kept_;
};

// A harness fixture with what expectDamagedDialog reads open to it.
template <class Harness>
class Checked : public Harness {
public:
    using Harness::dialog;
    using Harness::dialogMessage;
    using Harness::frame;
    using Harness::seen;
    using Harness::seenText;
};

// What every case checks once its opener has asked for the screen.
template <class Fixture>
void expectDamagedDialog(Fixture& test, const std::string& layout, QuorvelLib::Scene* opener, ScreenType type) {
    test.frame();
    tq::ConfirmDialog* dialog = test.dialog();
    ASSERT_NE(dialog, nullptr) << "the damaged-file dialog";
    EXPECT_EQ(test.dialogMessage(), damagedText(layout));
    EXPECT_EQ(dialog->getButtonCodes(), kRestartAndExit);
    EXPECT_EQ(dialog->getParentScene(), opener) << "over the opener, nothing between";
    EXPECT_TRUE(test.seenText(damagedText(layout)));
    EXPECT_TRUE(test.seen("btnCode60"));
    EXPECT_TRUE(test.seen("btnCode70"));
    EXPECT_EQ(engine::Log::count("layout \"" + layout + "\" did not load: the screen is not set up"), 1);
    if (type != ScreenType::Count) {
        for (QuorvelLib::Scene* scene : QuorvelLib::Director::s_sceneStack)
            EXPECT_FALSE(tq::ScreenCreators::shared().isScreen(scene, type)) << "no screen without its layout";
    }
}

// --- From the main menu ---------------------------------------------------------------------

class DamagedLayoutsHubTest : public Checked<hubtest::HubTest> {
protected:
    // Presses the control of that name registered in the focus state, as its key does.
    template <class State>
    void pressRegistered(State& state, const std::string& name) {
        for (const auto& entry : state.getButtons()) {
            if (entry.second.node == find(name) || entry.second.name == name) {
                KeyMgr::pressEntry(entry.second);
                frame();
                return;
            }
        }
        ADD_FAILURE() << name << " is not registered";
    }
    // Closes the dialog with the remote's Back: the opener runs again, its keys work.
    void closeWithBack(QuorvelLib::Scene* opener) {
        press(Key::Back);
        untilRunning(opener);
        EXPECT_EQ(top(), opener);
        EXPECT_EQ(dialog(), nullptr);
        settle();
    }
};

TEST_F(DamagedLayoutsHubTest, EverySubsystemsScreenWithACutLayoutGivesTheDialogOverTheHub) {
    struct Case {
        const char* button;
        std::string layout;
        ScreenType type;  // Count: a screen of the hub's own, not in the table
    };
    const Case cases[] = {
        {"btnOption", tq::MenuProfile::kLayout, ScreenType::Count},
        {"btnMode", tq::MenuGameMode::kLayout, ScreenType::Count},
        {"jixulucheng", tq::MenuChapter::kLayout, ScreenType::MenuChapter},
        {"btnFormation", tq::MenuFormation::kLayout, ScreenType::MenuFormation},
        {"btnStorage", tq::MenuStorage::kLayout, ScreenType::MenuStorage},
        {"haoyoujiuba", tq::MenuFriendBooster::kLayout, ScreenType::MenuFriendBooster},
        {"btnPvP", tq::MenuPvPSearch::kLayout, ScreenType::MenuPvPSearch},
        {"jiazuanshi", tq::MenuShopDiamond::kLayout, ScreenType::MenuShopDiamond},
        {"btnAchieve", tq::MenuAchievement::kLayout, ScreenType::MenuAchievement},
        // The guild is not open at this level: its message box is the popup asked for.
        {"btnGuild", tq::MessageBoxEx_Tq::kLayout, ScreenType::Count},
    };
    tq::MenuMain* hub = openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CutLayouts cut(roots(), {c.layout});
        engine::Log::clearCaptured();
        pressHubButton(hub, c.button);
        ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, c.layout, hub, c.type));
        closeWithBack(hub);
    }
    // Whole again, each opens.
    pressHubButton(hub, "btnStorage");
    EXPECT_TRUE(topIs(ScreenType::MenuStorage));
}

// The screen does not go on with its own work past a layout that did not load: the knowledge
// challenge asks for its questions right after loading its layout, and asks nothing here.
TEST_F(DamagedLayoutsHubTest, AScreenRefusedForItsLayoutSendsNothing) {
    tq::MenuMain* hub = openHub();
    CutLayouts cut(roots(), {tq::MenuKnowledgeChallenge::kLayout});
    server().forgetSent();
    pressHubButton(hub, "zhishidajiangsai");
    ASSERT_NO_FATAL_FAILURE(
        expectDamagedDialog(*this, tq::MenuKnowledgeChallenge::kLayout, hub, ScreenType::MenuKnowledgeChallenge));
    settle();
    EXPECT_EQ(server().count(tq::MenuKnowledgeChallenge::kSheetCode), 0u);
    closeWithBack(hub);
}

// The dialog that tells of damaged files needs no file of its own: with its layout cut too, it
// shows its message and both buttons in a plain frame, and the remote reaches them.
TEST_F(DamagedLayoutsHubTest, TheDialogShowsInAPlainFrameWhenItsOwnLayoutIsCut) {
    tq::MenuMain* hub = openHub();
    CutLayouts cut(roots(), {tq::ConfirmDialog::kLayout, tq::MenuStorage::kLayout});
    engine::Log::clearCaptured();
    pressHubButton(hub, "btnStorage");
    ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, tq::MenuStorage::kLayout, hub, ScreenType::MenuStorage));
    EXPECT_TRUE(logged("layout \"res/uis/ccbConfirmDialog.csb\" did not load: the dialog shows a plain frame"));
    EXPECT_EQ(focusName(), "onOther");
    EXPECT_EQ(focusedNode(), find("btnCode70"));
    press(Key::Left);
    EXPECT_EQ(focusedNode(), find("btnCode60"));
    closeWithBack(hub);
}

// A screen asked for by a question's button (the shop of the diamonds that were missing): the
// damaged-file dialog takes the question's place, over the screen that asked.
TEST_F(DamagedLayoutsHubTest, AScreenFromADialogsButtonGivesTheDialogInTheQuestionsPlace) {
    tq::MenuMain* hub = openHub();
    user().__set_HardMoney(hubtest::kNameCost - 1);
    pressHubButton(hub, "btnOption");
    auto* profile = dynamic_cast<tq::MenuProfile*>(top());
    ASSERT_NE(profile, nullptr);
    settle();
    pressRegistered(profile->getKeyState(), "gengnicheng");
    ASSERT_NE(dialog(), nullptr);
    ASSERT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 30}));
    CutLayouts cut(roots(), {tq::MenuShopDiamond::kLayout});
    engine::Log::clearCaptured();
    pressDialogButton(30);
    ASSERT_NO_FATAL_FAILURE(
        expectDamagedDialog(*this, tq::MenuShopDiamond::kLayout, profile, ScreenType::MenuShopDiamond));
    closeWithBack(profile);
}

TEST_F(DamagedLayoutsHubTest, TheChampionshipListFromTheGameModesCupButton) {
    user().__set_Level(static_cast<int16_t>(hubtest::kChampionshipLimit));
    tq::MenuMain* hub = openHub();
    pressHubButton(hub, "btnMode");
    auto* modes = dynamic_cast<tq::MenuGameMode*>(top());
    ASSERT_NE(modes, nullptr);
    clubsim::transport::getChampionships::Response some;
    some.Championships[11].__set_Id(11);
    server().answer(56, some);
    CutLayouts cut(roots(), {tq::MenuChampionships::kLayout});
    engine::Log::clearCaptured();
    pressRegistered(modes->getKeyState(), "btnCup");
    settle();
    ASSERT_NO_FATAL_FAILURE(
        expectDamagedDialog(*this, tq::MenuChampionships::kLayout, modes, ScreenType::MenuChampionships));
    closeWithBack(modes);
}

// --- The menu frame's popups, each from its opener ----------------------------------------------

TEST_F(DamagedLayoutsHubTest, TheRewardPopupFromARedeemedGiftCode) {
    tq::MenuCDkey* pad = open<tq::MenuCDkey>();
    clubsim::transport::inputCDKey::Response answer;
    answer.Rewards.__set_SoftMoney(500);
    server().answer(152, answer);
    dynamic_cast<engine::ui::Text*>(find("edtNickName"))->setString("8842");
    CutLayouts cut(roots(), {tq::MenuFragResult::kLayout});
    engine::Log::clearCaptured();
    pressRegistered(pad->getKeyState(), "btnOk");
    settle();
    ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, tq::MenuFragResult::kLayout, pad, ScreenType::Count));
    EXPECT_EQ(user().SoftMoney, 1700) << "the reward is the club's all the same";
    closeWithBack(pad);
}

TEST_F(DamagedLayoutsHubTest, TheLevelUpPopupFromTheRewardPopupsClose) {
    clubsim::structs::structRewards rewards;
    rewards.__set_Exp(500);
    clubsim::structs::Userbase raised = user();
    raised.Level = 11;
    tq::MenuFragResult::setRewards(rewards);
    auto* popup = open<tq::MenuFragResult>([&](tq::MenuFragResult* made) { made->save(true, raised, 10); });
    ASSERT_NE(popup, nullptr);
    wait(2.0);
    CutLayouts cut(roots(), {tq::MenuLevelUp::kLayout});
    engine::Log::clearCaptured();
    press(Key::Back);
    ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, tq::MenuLevelUp::kLayout, popup, ScreenType::Count));
    EXPECT_EQ(user().Level, 11) << "the new record is taken";
    closeWithBack(popup);
    press(Key::Back);
    EXPECT_EQ(top(), base());
}

TEST_F(DamagedLayoutsHubTest, TheHelpPageFromTheOverlaysAnswer) {
    clubsim::transport::getHelp::Response help;
    help.__set_HelpString("a page");
    server().answer(185, help);
    CutLayouts cut(roots(), {tq::MenuHelp::kLayout});
    engine::Log::clearCaptured();
    overlay()->getHelp(21);
    settle();
    ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, tq::MenuHelp::kLayout, base(), ScreenType::Count));
    EXPECT_FALSE(loadingShown());
    closeWithBack(base());
}

TEST_F(DamagedLayoutsHubTest, TheGoodsDetailFromTheStoragesCard) {
    clubsim::structs::Goods sponsor;
    sponsor.__set_Id(11);
    sponsor.__set_UniqueID(11);
    sponsor.__set_Name("Sponsor");
    sponsor.__set_Brief("A sponsor card");
    sponsor.Category = clubsim::structs::CategoryType::type(3);
    sponsor.__set_Rank(1);
    sponsor.__set_Quantity(1);
    sponsor.__set_MoneyValue(10);
    sponsor.__set_Size(1);
    store().getBag()[11] = sponsor;
    store().setUserTeam(clubsim::structs::Userteam());
    tq::MenuMain* hub = openHub();
    clubsim::transport::getUserPlayerState::Response states;
    server().answer(2, states);
    pressHubButton(hub, "btnStorage");
    auto* storage = dynamic_cast<tq::MenuStorage*>(top());
    ASSERT_NE(storage, nullptr);
    untilRunning(storage);
    settle();
    // The sponsor cards' filter, out of the grid first.
    for (int i = 0; i < 8 && storage->getState(); ++i) press(Key::Left);
    storage->setkeybyname("moneyCard");
    press(Key::Enter);
    frame();
    CutLayouts cut(roots(), {tq::MenuGoodsDetail::kLayout});
    engine::Log::clearCaptured();
    press({Key::Right, Key::Enter});
    ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, tq::MenuGoodsDetail::kLayout, storage, ScreenType::Count));
    closeWithBack(storage);
}

// --- The stage map ------------------------------------------------------------------------------

class DamagedLayoutsStoryTest : public Checked<storytest::StoryTest> {};

// The stage map's own layout, its map picture and its stage button: without any of them the map
// would show no stage and say nothing, so each refuses the map in the same way.
TEST_F(DamagedLayoutsStoryTest, AStageMapWithACutPartGivesTheDialogOverTheChapters) {
    for (const std::string layout :
         {std::string(tq::MenuStage::kLayout), std::string("res/uis/ccbStageMap1.csb"),
          std::string(tq::MenuStage::kButtonLayout)}) {
        SCOPED_TRACE(layout);
        campaign();
        auto* chapters = open<tq::MenuChapter>();
        ASSERT_NE(chapters, nullptr);
        CutLayouts cut(roots(), {layout});
        engine::Log::clearCaptured();
        ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(chapters->getCard(0), "chBtn")));
        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, layout, chapters, ScreenType::MenuStage));
        press(Key::Back);
        untilRunning(chapters);
        EXPECT_EQ(top(), chapters);
        EXPECT_TRUE(chapters->isInputEnabled()) << "the chapters take the keys again";
        QuorvelLib::Director::popScene();
        frame();
    }
}

// --- The login road's hand-overs --------------------------------------------------------------

class DamagedLayoutsLoginTest : public Checked<testsupport::LoginTest> {
protected:
    void SetUp() override {
        testsupport::LoginTest::SetUp();
        // The real hub (the login tests' table has its stand-in), and the start-up as a
        // recording stand-in, so that a restart shows what it was asked.
        tq::ScreenCreators::shared().add<tq::MenuMain>(ScreenType::MenuMain);
        tq::ScreenCreators::shared().remove(ScreenType::MenuIntro);
    }
    void TearDown() override {
        testsupport::LoginTest::TearDown();
        if (flow_) flow_->release();
    }
    // Logs in: the data chain runs to its end, which hands over to the screen that is cut.
    void logIn() {
        flow_ = open<tq::MenuLoginFlow>(
            [](tq::MenuLoginFlow* flow) { flow->setStartState(tq::MenuLoginFlow::LF_AUTO_LOGIN); });
        ASSERT_NE(flow_, nullptr);
        flow_->retain();
        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
    }

    tq::MenuLoginFlow* flow_ = nullptr;
};

// The hub (or, with the tutorial ahead, the intro) does not set up: the player is not left on
// "Loading your club..." but told which file is damaged, and the remote reaches Restart and Exit
// game.
TEST_F(DamagedLayoutsLoginTest, AHandOverThatDoesNotSetUpGivesTheDialogWithRestartAndExit) {
    struct Case {
        std::string layout;
        ScreenType type;
        bool tutorial;
        bool restart;  // else exit
    };
    const Case cases[] = {{tq::MenuMain::kLayout, ScreenType::MenuMain, false, true},
                          {tq::MenuMain::kLayout, ScreenType::MenuMain, false, false},
                          {tq::MenuGameIntro::kLayout, ScreenType::Count, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout + (c.restart ? ", restart" : ", exit"));
        world().setTutorial(c.tutorial);
        CutLayouts cut(roots(), {c.layout});
        engine::Log::clearCaptured();
        ASSERT_NO_FATAL_FAILURE(logIn());
        ASSERT_TRUE(flow_->getFinished());
        ASSERT_NO_FATAL_FAILURE(expectDamagedDialog(*this, c.layout, flow_, c.type));
        EXPECT_FALSE(loadingShown());
        // The focus starts on Exit game; Left reaches Restart.
        EXPECT_EQ(focusedNode(), find("btnCode70"));
        if (c.restart) {
            press({Key::Left, Key::Enter});
            ASSERT_TRUE(stepUntil([this] { return topIs(ScreenType::MenuIntro); }, 10));
            auto* restarted = dynamic_cast<tq::StandInScreen*>(top());
            ASSERT_NE(restarted, nullptr);
            EXPECT_EQ(restarted->calls(), std::vector<std::string>{"setFirstLunch 0"});
            EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u) << "the start-up alone";
        } else {
            press(Key::Enter);
            EXPECT_TRUE(logged("exit game"));
            // The game has ended; what is left on the stacks goes for the next case.
            QuorvelLib::Director::popScene();
            frame();
        }
        flow_->release();
        flow_ = nullptr;
        settle();
    }
}

}  // namespace
