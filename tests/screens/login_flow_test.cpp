// The login flow and its data chain: the requests in their order with their bodies, the
// failure of every step, the cached configuration, the notice diff, the block screen, the
// progress bar and the hand-over to the hub or the new-player intro.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/DigestZip.h"
#include "game/AchievementManager.h"
#include "net/Server.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/login/MenuGameIntro.h"
#include "screens/login/MenuLoginBlock.h"
#include "screens/login/MenuLoginFlow.h"
#include "tests/screens/LoginTest.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"

namespace {

using testsupport::Key;
using testsupport::LoginWorld;
using tq::MenuLoginFlow;
namespace transport = clubsim::transport;

// Bytes that do not decode as a record: a message field that announces more than follows.
const std::string kUndecodable(
    "\x0b\x00\x02\x00\x00\x00\x10"
    "ab",
    9);

// The order expected of a full run. chainSent() compares against it after dropping every code that
// is not listed here, so traffic beside the chain, such as the heartbeat's 106, does not disturb
// the comparison. A new step in the flow needs its code at the right place here, or the tests will
// not notice it.
const std::vector<int> kChain = {124, 4, 1, 183, 64, 139, 140, 5, 93, 94, 164, 130, 166, 84, 86, 158, 70};

// Opens login flows and keeps each one alive past its own hand-over, so that a test can still ask
// it about its state and progress once another scene has taken its place.
class LoginFlowTest : public testsupport::LoginTest {
protected:
    // Starts the flow directly at the automatic login. The extra retain lets flow_ be read after
    // the scene stack has dropped the flow; TearDown gives it back. Returns null, and keeps
    // nothing, if the screen did not open.
    MenuLoginFlow* openFlow() {
        flow_ = open<MenuLoginFlow>(
            [](MenuLoginFlow* flow) { flow->setStartState(MenuLoginFlow::LF_AUTO_LOGIN); });
        if (flow_) {
            flow_->retain();
            kept_.push_back(flow_);
        }
        return flow_;
    }
    // The base class cleans up first, while the flows still exist; the references taken in
    // openFlow go last. kept_ holds one entry for each retain, so the counts balance even when a
    // test opened several flows.
    void TearDown() override {
        testsupport::LoginTest::TearDown();
        for (MenuLoginFlow* flow : kept_) flow->release();
    }
    // The chain's codes among the requests sent, in order.
    std::vector<int> chainSent() {
        std::vector<int> codes;
        for (const testsupport::SentRequest& request : server().sent()) {
            const int code = chainCode(request.code);
            // A listed code that is sent twice is kept twice, so a repeated step makes the
            // comparison with kChain fail instead of being hidden.
            if (std::find(kChain.begin(), kChain.end(), code) != kChain.end()) codes.push_back(code);
        }
        return codes;
    }
    // True means either outcome, a dialog or the end of the chain. Callers must look at dialog()
    // afterwards to tell a stopped flow from a finished one.
    bool untilFinishedOrDialog() {
        return stepUntil([this] { return dialog() != nullptr || (flow_ && flow_->getFinished()); });
    }
    // Looks through all the recorded screen types instead of at the top of the stack, so it can
    // turn true before the hub is the top screen.
    bool hubOpened() {
        const auto types = opened();
        return std::find(types.begin(), types.end(), tq::ScreenType::MenuMain) != types.end();
    }
    tq::StandInScreen* standInOnTop() { return dynamic_cast<tq::StandInScreen*>(top()); }

    // The flow opened last. Tests that loop over cases overwrite it; the earlier flows stay
    // reachable through kept_.
    MenuLoginFlow* flow_ = nullptr;
    std::vector<MenuLoginFlow*> kept_;
};

TEST_F(LoginFlowTest, ChainSendsItsRequestsOneAtATimeInOrderWithTheirBodies) {
    ASSERT_NE(openFlow(), nullptr);
    // The automatic login goes out in the first frame, without an idle frame before it.
    EXPECT_EQ(flow_->QuorvelLib::StateMachine::getState(), MenuLoginFlow::LF_WAIT_AUTO_LOGIN);
    // The wait also ends on a dialog, so the next check prints the dialog's message as the reason
    // if the chain stopped early.
    ASSERT_TRUE(untilFinishedOrDialog());
    ASSERT_EQ(dialog(), nullptr) << dialogMessage();
    EXPECT_EQ(chainSent(), kChain);

    const auto login = lastSent<transport::autoLogin::Request>(124);
    EXPECT_EQ(login.UserId, kUserId);
    EXPECT_EQ(login.AccountToken, kAccountToken);
    EXPECT_EQ(login.PhoneNo, "");
    EXPECT_EQ(login.Passwd, "");
    EXPECT_EQ(login.GUID, "");
    // The login still goes out with the old game token; the requests checked below must carry the
    // new one.
    EXPECT_EQ(login.ClientInfo.Token, kGameToken);
    EXPECT_EQ(login.ClientInfo.Channel, "harness");
    EXPECT_EQ(login.ClientInfo.Version, "1.2.0");
    EXPECT_EQ(login.ClientInfo.AccountId, kAccountId);

    // From the configuration on, the header carries the token the login answered with.
    const auto config = lastSent<transport::getGlobalVals::Request>(4);
    // No configuration has been cached yet, so there is no digest to send.
    EXPECT_EQ(config.ClientMD5, "");
    EXPECT_EQ(config.UserId, kUserId);
    EXPECT_EQ(config.ClientInfo.Token, LoginWorld::kNewGameToken);
    const auto gameData = lastSent<transport::getUserGameData::Request>(1);
    EXPECT_EQ(gameData.UserId, kUserId);
    EXPECT_EQ(gameData.Profile, 10001);
    EXPECT_TRUE(lastSent<transport::getPvPMatchLog::Request>(64).AttackNotice);
    EXPECT_FALSE(lastSent<transport::getGamblingMatchs::Request>(139).SimpleResult);
    EXPECT_TRUE(lastSent<transport::getBroadcasting::Request>(158).IsGlobal);
    EXPECT_EQ(lastSent<transport::getGuildDetail::Request>(70).GuildId, -1);
    EXPECT_EQ(lastSent<transport::getSystemNotice::Request>(86).UserId, kUserId);
    EXPECT_EQ(lastSent<transport::getSystemNotice::Request>(86).ClientInfo.Token, LoginWorld::kNewGameToken);

    // The login answer's server and token went into the store and the account's club.
    const auto& accounts = store().getAccountSystem();
    EXPECT_EQ(accounts.ActiveLoginInfo.GameToken, LoginWorld::kNewGameToken);
    // The new token has to reach two places, the active login and the club's record under its
    // account. at() throws if either key is missing, where operator[] would quietly add an empty
    // entry.
    EXPECT_EQ(accounts.Accounts.at(kAccountId).Users.at(kUserId).GameToken, LoginWorld::kNewGameToken);
    EXPECT_EQ(store().getGlobalVals().EnergyIncreaseStep, LoginWorld::kEnergyStep);
    EXPECT_FALSE(store().getIsInGuild());
}

TEST_F(LoginFlowTest, AutomaticLoginCarriesTheActiveAccountsTokenOrTheDefaultOne) {
    struct Case {
        std::string accountId;
        std::string token;
    };
    // Only an id found among the stored accounts gives that account's token. The empty id and the
    // unknown one both fall back to the default token.
    for (const Case& c :
         {Case{kAccountId, kAccountToken}, Case{"", kDefaultToken}, Case{"unknown", kDefaultToken}}) {
        SCOPED_TRACE(c.accountId);
        store().getAccountSystem().ActiveLoginInfo.__set_AccountId(c.accountId);
        EXPECT_EQ(MenuLoginFlow::accountTokenOf(store().getAccountSystem()), c.token);
        transport::autoLogin::Response accepted;
        accepted.__set_ServerId(LoginWorld::kServerId);
        // Holding the answer stops the flow right after the login request, so the token is checked
        // before any answer can change the store.
        server().answerHeld(124, accepted);
        openFlow();
        ASSERT_TRUE(untilHeld(1));
        EXPECT_EQ(lastSent<transport::autoLogin::Request>(124).AccountToken, c.token);
        // The held answer goes out now and the chain runs to its end, so the next case does not
        // start with a request still open.
        server().http().releaseAll();
        ASSERT_TRUE(untilFinishedOrDialog());
        EXPECT_EQ(dialog(), nullptr);
        stepUntil([this] { return hubOpened(); });
        server().forgetSent();
    }
}

// One row of the failure table. A result of -81 is not put into the world's answers: it marks the
// case in which the step is answered with bytes that do not decode.
struct FailureCase {
    int code;
    int8_t result;
    int title;  // text id, 0 for no dialog
    int button;
};

// Each row runs a whole flow with one step failing, then checks the dialog, its single button and
// the last request sent.
TEST_F(LoginFlowTest, EveryFailingStepEndsInItsDialogExceptTheTolerantOnes) {
    // The login has titles of its own: result -40 gives title 292 with the exit button 70, -5 the
    // same title with button 10, and -3 title 293. The later steps share title 294, apart from
    // 164, 130 and 166, whose failure the chain passes over.
    const std::vector<FailureCase> cases = {
        {124, -40, 292, 70}, {124, -5, 292, 10}, {124, -3, 293, 10}, {4, -3, 294, 10},   {1, -3, 294, 10},
        {183, -3, 294, 10},  {64, -3, 294, 10},  {139, -3, 294, 10}, {140, -3, 294, 10}, {5, -3, 294, 10},
        {93, -3, 294, 10},   {94, -3, 294, 10},  {164, -3, 0, 0},    {130, -3, 0, 0},    {166, -3, 0, 0},
        {84, -3, 294, 10},   {86, -3, 294, 10},  {158, -3, 294, 10}, {70, -3, 294, 10},  {158, -81, 294, 10},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " result " << int(c.result));
        // chainSent() reads everything recorded so far, so requests of the case before would spoil
        // the check on the last code.
        server().forgetSent();
        if (c.result == -81) {
            server().answerBody(c.code, kUndecodable);
        } else {
            world().setResult(c.code, c.result);
        }
        openFlow();
        ASSERT_TRUE(untilFinishedOrDialog());
        // A result set on the world outlasts one flow, so it is put back before the next case. The
        // guild step 70 goes back to 1, the other codes to 0.
        world().setResult(c.code, c.code == 70 ? 1 : 0);
        // A tolerated failure leaves no trace in the order: the flow finishes and has sent the
        // full chain, including the steps after the failed one.
        if (c.title == 0) {
            EXPECT_EQ(dialog(), nullptr);
            EXPECT_TRUE(flow_->getFinished());
            EXPECT_EQ(chainSent(), kChain);
            stepUntil([this] { return hubOpened(); });
            continue;
        }
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogTitle(), text(c.title));
        // The dialog words an answer that did not decode with its own text.
        EXPECT_EQ(dialogMessage(), c.result == -81 ? text(150) : "");
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{c.button});
        // Nothing after the failing step was asked for.
        const std::vector<int> sent = chainSent();
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // sent.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), c.code);
        // Button 70 ends the game and button 10 leads on to another screen, so the two need
        // different clean-up before the next case.
        if (c.button == 70) {
            pressDialogButton(70);
            EXPECT_TRUE(logged("exit game"));
            // The game has ended; the flow below the dialog is left as the end found it.
            QuorvelLib::Director::popScene();
            flow_->hideWebHint();
            frame();
        } else {
            pressDialogButton(10);
            stepUntil([this] { return standInOnTop() != nullptr; }, 10);
        }
    }
}

TEST_F(LoginFlowTest, FailureDialogTakesTheRemotesCentreKey) {
    // A refused login and a failing step of the chain: the loading panel is gone with the dialog,
    // so the centre key presses its button rather than being swallowed.
    for (int code : {124, 5}) {
        SCOPED_TRACE(code);
        world().setResult(code, -3);
        openFlow();
        ASSERT_TRUE(untilFinishedOrDialog());
        world().setResult(code, 0);
        ASSERT_NE(dialog(), nullptr);
        // Checked before the key press, because a panel still showing would take the key and the
        // wait below would fail without saying why.
        EXPECT_FALSE(loadingShown());
        press(testsupport::Key::Enter);
        ASSERT_TRUE(stepUntil([this] { return standInOnTop() != nullptr; }, 10));
        // The store still holds accounts in this test, so the dialog leads to the picker and not
        // to club creation.
        EXPECT_TRUE(topIs(tq::ScreenType::MenuAccountEnter));
    }
}

TEST_F(LoginFlowTest, FailureDialogLeadsToTheAccountPickerOrToClubCreation) {
    // The case with accounts has to come first: the second one empties the account store and
    // nothing refills it within the loop.
    for (bool withAccounts : {true, false}) {
        SCOPED_TRACE(withAccounts);
        if (!withAccounts) store().getAccountSystem().Accounts.clear();
        // Here the request itself fails instead of being answered with a bad result, which is why
        // the dialog shows texts 149 and 340 and not title 294.
        server().failNext(4);
        openFlow();
        ASSERT_TRUE(untilFinishedOrDialog());
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogTitle(), text(149));
        EXPECT_EQ(dialogMessage(), text(340));
        EXPECT_EQ(dialog()->getDialogId(), 1);
        pressDialogButton(10);
        ASSERT_TRUE(stepUntil([this] { return standInOnTop() != nullptr; }, 10));
        EXPECT_FALSE(loadingShown());
        // One scene left means that the next screen replaced both the flow and its dialog instead
        // of being pushed on top of them.
        EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u);
        if (withAccounts) {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuAccountEnter));
            EXPECT_EQ(standInOnTop()->calls(), std::vector<std::string>{"setRefreshAccounts 1"});
        } else {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuCreateNewPlayer));
        }
    }
}

TEST_F(LoginFlowTest, FreshConfigurationIsCachedAndItsDigestGoesWithTheNextLogin) {
    openFlow();
    ASSERT_TRUE(untilFinishedOrDialog());
    const std::string cached = savedFile("glvalue");
    ASSERT_FALSE(cached.empty());
    // The file is the answer's body byte for byte.
    std::string body;
    // A second world builds the same answer again, which gives the test the exact bytes to compare
    // with the file.
    LoginWorld().answer(4, "", body);
    EXPECT_EQ(cached, body);

    // The next login sends its digest; the server says it is current (Result 1), and the
    // cached values are used while the start-up's avatar catalogue stays.
    store().setGlobalVals(clubsim::structs::structGlobalVals());
    tq::AvatarSystem startUp;
    // An entry that serves as a marker: if the flow replaced the catalogue while using cached
    // values, 10003 would be gone at the count below.
    startUp.Avatars[10003] = tq::Avatar();
    store().setAvatarSystem(startUp);
    world().setResult(4, 1);
    // Holding the game data, the step right after the configuration, freezes the chain so that the
    // store can be examined before later answers change it.
    server().answerHeld(1, transport::getUserGameData::Response());
    server().forgetSent();
    openFlow();
    ASSERT_TRUE(untilHeld(1));
    EXPECT_EQ(lastSent<transport::getGlobalVals::Request>(4).ClientMD5,
              QuorvelLib::getFileMd5(MenuLoginFlow::configPath().c_str()));
    EXPECT_EQ(lastSent<transport::getGlobalVals::Request>(4).ClientMD5.size(), 32u);
    EXPECT_EQ(flow_->getProgress(), 10);
    // The store's values were emptied above, so the step found here must have been loaded again
    // during this login.
    EXPECT_EQ(store().getGlobalVals().EnergyIncreaseStep, LoginWorld::kEnergyStep);
    EXPECT_EQ(store().getAvatarSystem().Avatars.count(10003), 1u);
    server().http().releaseAll();
    ASSERT_TRUE(untilFinishedOrDialog());
}

TEST_F(LoginFlowTest, UnreadableCachedConfigurationIsAskedForWholeOnce) {
    // Both passes begin with a broken cache and a server that calls it current. In the first, the
    // repeated request gets the whole configuration; in the second, it is told "current" once
    // more.
    for (bool secondAnswerCurrent : {false, true}) {
        SCOPED_TRACE(secondAnswerCurrent);
        writeFile(MenuLoginFlow::configPath(), kUndecodable);
        // Clears the file set aside by the pass before, so that finding it below proves this pass
        // moved the broken copy away.
        std::remove((MenuLoginFlow::configPath() + ".bad").c_str());
        server().forgetSent();
        transport::getGlobalVals::Response current;
        current.__set_Result(1);
        server().answer(4, current);
        // Queued behind the first answer for the same code, so it meets the repeated request.
        if (secondAnswerCurrent) server().answer(4, current);
        openFlow();
        ASSERT_TRUE(untilFinishedOrDialog());
        const auto configs = server().sent(4);
        // Exactly two requests: the broken copy causes one repeat, and a second "current" ends in
        // the dialog instead of a third request.
        ASSERT_EQ(configs.size(), 2u);
        transport::getGlobalVals::Request second;
        ASSERT_TRUE(configs[1].decode(second));
        // The empty digest is what asks for the whole configuration; sending the broken file's
        // digest would bring the same answer again.
        EXPECT_EQ(second.ClientMD5, "");
        EXPECT_TRUE(exists(MenuLoginFlow::configPath() + ".bad"));
        if (secondAnswerCurrent) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogTitle(), text(294));
            pressDialogButton(10);
        } else {
            EXPECT_EQ(dialog(), nullptr);
            EXPECT_TRUE(flow_->getFinished());
        }
        stepUntil([this] { return top() != flow_; }, 10);
    }
}

// Fills in just the title and the contents, so the notices in the cases below differ in nothing
// else.
transport::getSystemNotice::SystemNotice notice(const std::string& title, const std::string& contents) {
    transport::getSystemNotice::SystemNotice n;
    n.Title.__set_Content(title);
    n.Contents.__set_Content(contents);
    return n;
}

TEST_F(LoginFlowTest, NoticeListIsSavedAndMarkedNewOnlyWhenItChanged) {
    using List = std::vector<transport::getSystemNotice::SystemNotice>;
    // saved tells a missing copy apart from a saved empty list. written is whether the copy on
    // disk must be replaced, marked whether the announcement flag must be set; the two can differ.
    struct Case {
        const char* name;
        bool saved;
        List before;
        List received;
        bool written;
        bool marked;
    };
    // In the second case the received "one|two" becomes "one\ntwo" before the comparison and so
    // equals the copy: nothing is written or marked. The emptied list differs from its copy and is
    // written, but with no notice left to show it is not marked.
    const std::vector<Case> cases = {
        {"first list", false, {}, {notice("A", "one|two")}, true, true},
        {"a bar the copy holds as a break",
         true,
         {notice("A", "one\ntwo")},
         {notice("A", "one|two")},
         false,
         false},
        {"emptied", true, {notice("A", "x")}, {}, true, false},
        {"changed", true, {notice("A", "x")}, {notice("B", "x")}, true, true},
        {"longer", true, {notice("A", "x")}, {notice("A", "x"), notice("C", "y")}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the copy that the case before left behind; otherwise "first
        // list" would depend on the order of the table.
        std::remove(MenuLoginFlow::noticePath().c_str());
        std::string savedBytes;
        if (c.saved) {
            transport::getSystemNotice::Response saved;
            saved.__set_SystemNotices(c.before);
            ASSERT_TRUE(
                QuorvelLib::CCFileManager::serializeToFile(&saved, MenuLoginFlow::noticePath().c_str()));
            savedBytes = savedFile("amsave");
        }
        // The flag may still be set from an earlier case, and the cases expecting false need it
        // cleared first.
        store().setHasNewAnnouncement(false);
        transport::getSystemNotice::Response answer;
        answer.__set_SystemNotices(c.received);
        server().answer(86, answer);
        openFlow();
        ASSERT_TRUE(untilFinishedOrDialog());
        EXPECT_EQ(store().getHasNewAnnouncement(), c.marked);
        // The store takes the received list in every case, including the one where the copy on
        // disk stays as it was.
        EXPECT_EQ(store().getAnnouncements().size(), c.received.size());
        transport::getSystemNotice::Response now;
        const bool present =
            QuorvelLib::CCFileManager::deserializeFromFile(&now, MenuLoginFlow::noticePath().c_str());
        if (c.written) {
            ASSERT_TRUE(present);
            ASSERT_EQ(now.SystemNotices.size(), c.received.size());
            // The bars are replaced before saving; the next comparison relies on the copy holding
            // line breaks.
            for (const auto& n : now.SystemNotices)
                EXPECT_EQ(n.Contents.Content.find('|'), std::string::npos);
        } else {
            EXPECT_EQ(savedFile("amsave"), savedBytes);
        }
        EXPECT_TRUE(overlay()->getHasLogin());
        stepUntil([this] { return hubOpened(); });
    }
}

TEST_F(LoginFlowTest, UndecodableNoticeCopyCountsAsEmptyAndIsSetAside) {
    writeFile(MenuLoginFlow::noticePath(), kUndecodable);
    openFlow();
    ASSERT_TRUE(untilFinishedOrDialog());
    EXPECT_TRUE(exists(MenuLoginFlow::noticePath() + ".bad"));
    // With the copy counted as empty, the notices the world sends are all a change, so the flag is
    // set.
    EXPECT_TRUE(store().getHasNewAnnouncement());
}

TEST_F(LoginFlowTest, BlockedLoginCountsDownOnTheBlockScreenThenAsksForTheGameDataAgain) {
    // The sign of the countdown makes no difference: 3 and -3 must both show 3s, 2s, 1s and 0s.
    for (int8_t seconds : {int8_t(3), int8_t(-3)}) {
        SCOPED_TRACE(int(seconds));
        server().forgetSent();
        transport::getUserGameData::Response blocked;
        blocked.__set_Result(65);  // 1 with the achievement flag
        blocked.__set_BlockCountDown(seconds);
        // This answers the first request for the game data alone. The request sent after the
        // countdown gets the world's ordinary answer, which lets the chain go on.
        server().answer(1, blocked);
        openFlow();
        ASSERT_TRUE(
            stepUntil([this] { return dynamic_cast<tq::MenuLoginBlock*>(top()) != nullptr; }, 300, 0));
        auto* block = dynamic_cast<tq::MenuLoginBlock*>(top());
        EXPECT_EQ(flow_->QuorvelLib::StateMachine::getState(), MenuLoginFlow::LF_WAIT_BLOCK);
        EXPECT_EQ(flow_->getProgress(), 20);
        // Kept alive here to read its label in the frame that pops it.
        block->retain();
        untilRunning(block);
        // The frames that brought it up may have drawn the first number already.
        std::vector<std::string> shown;
        if (!textOf("time", block).empty()) shown.push_back(textOf("time", block));
        // The countdown is the wait the player sees: no loading panel over it, and Back does not
        // cut it short.
        EXPECT_FALSE(loadingShown());
        press(Key::Back);
        EXPECT_EQ(top(), block);
        // A label is added only when it differs from the last one, so shown holds each number once
        // however many frames drew it.
        if (shown.empty() || shown.back() != textOf("time", block)) shown.push_back(textOf("time", block));
        // Twenty frames of half a second allow ten seconds for a countdown of three, and the loop
        // ends as soon as the screen is popped.
        for (int i = 0; i < 20 && top() == block; ++i) {
            frame(0.5f);
            const std::string label = textOf("time", block);
            if (shown.empty() || shown.back() != label) shown.push_back(label);
        }
        block->release();
        EXPECT_EQ(shown, (std::vector<std::string>{"3s", "2s", "1s", "0s"}));
        ASSERT_TRUE(untilFinishedOrDialog());
        // One request that was answered as blocked and one after the countdown.
        EXPECT_EQ(server().count(1), 2u);
        EXPECT_GE(server().count(84), 2u);  // the overlay's achievement check beside the chain's
        stepUntil([this] { return hubOpened(); });
    }
}

TEST_F(LoginFlowTest, ProgressBarAndBallFollowTheChain) {
    // Holding code 183 stops the chain just after the game data, where the progress stands at 20.
    server().answerHeld(183, transport::getRenamedPlayers::Response());
    openFlow();
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("progressSize", flow_));
    engine::Node* ball = find("ball", flow_);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 10);
    ASSERT_TRUE(untilHeld(1));
    // One more frame lets the bar and the ball take over the progress already set.
    frame();
    EXPECT_EQ(flow_->getProgress(), 20);
    EXPECT_FLOAT_EQ(bar->getPercent(), 20);
    // The ball sits at the bar's filled end: on a bar 500 wide, 20 percent puts it 100 past the
    // bar's own position.
    EXPECT_FLOAT_EQ(ball->getPositionX(), bar->getPositionX() + bar->getContentSize().width * 0.2f);
    EXPECT_TRUE(loadingShown());
    server().http().releaseAll();
    ASSERT_TRUE(untilFinishedOrDialog());
    frame();
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
}

TEST_F(LoginFlowTest, FinishingRecordsTheClubAndOpensTheHub) {
    openFlow();
    ASSERT_TRUE(untilFinishedOrDialog());
    ASSERT_TRUE(stepUntil([this] { return hubOpened(); }));
    const auto& active = store().getAccountSystem().ActiveLoginInfo;
    EXPECT_EQ(active.UserName, "World FC");
    EXPECT_EQ(active.Profile, "avatar_10001.png");
    EXPECT_EQ(active.ProfileId, 10001);
    EXPECT_EQ(active.UserId, kUserId);
    EXPECT_EQ(active.LoginTime, 1800000100);
    EXPECT_FALSE(savedFile("accountsystem").empty());
    settle();  // what was sent has reached the server
    EXPECT_EQ(server().count(106), 1u);  // the heartbeat at once
    EXPECT_FALSE(store().getAppCleanStart());
    EXPECT_EQ(store().getTimeScale(), 1);
    // The hub counts as opened before it is on top. The loading panel is checked only after it got
    // there, since it may still show during the change.
    ASSERT_TRUE(stepUntil([this] { return topIs(tq::ScreenType::MenuMain); }, 60));
    EXPECT_FALSE(loadingShown());
}

TEST_F(LoginFlowTest, TutorialAheadRunsTheIntroWhichLeadsToTheForcedNicknameScreen) {
    world().setTutorial(true);
    openFlow();
    ASSERT_TRUE(untilFinishedOrDialog());
    // Waits for the running scene, not merely the top one, as the focus and the pointer are
    // checked next.
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuGameIntro*>(running()) != nullptr; }, 10));
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u);
    EXPECT_EQ(focusName(), "btnSkip");
    wait(0.5);
    EXPECT_TRUE(pointerWhollySeen()) << "the skip button's finger";
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([this] { return topIs(tq::ScreenType::MenuChangeNickName); }, 10));
    // The recorded call shows that the nickname screen was opened in its forced form.
    EXPECT_EQ(standInOnTop()->calls(), std::vector<std::string>{"setForceSet 1"});
}

TEST_F(LoginFlowTest, ServerOfTheLoginAnswerNotListedStopsTheChain) {
    transport::autoLogin::Response elsewhere;
    // The login itself is accepted, but 99 is not in the server list, so the flow has no host for
    // the rest and must stop before code 4.
    elsewhere.__set_ServerId(99);
    server().answer(124, elsewhere);
    openFlow();
    ASSERT_TRUE(untilFinishedOrDialog());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(294));
    EXPECT_EQ(chainSent(), std::vector<int>{124});
    pressDialogButton(10);
}

TEST_F(LoginFlowTest, ServerHostKeepsItsSchemeAndABareHostGetsHttp) {
    struct Case {
        std::string host;
        std::string base;
    };
    const std::string bare = server().base().substr(7);  // without "http://"
    for (const Case& c : {Case{bare, "http://" + bare}, Case{server().base(), server().base()},
                          Case{"https://127.0.0.1:1", "https://127.0.0.1:1"}}) {
        SCOPED_TRACE(c.host);
        auto servers = store().getId2ServerList();
        servers[LoginWorld::kServerId].__set_Host(c.host);
        store().setId2ServerList(servers);
        openFlow();
        // The outcome is left open on purpose: a host may or may not answer, and the checks below
        // concern just the addresses built from it.
        untilFinishedOrDialog();
        EXPECT_EQ(tq::Server::sharedServer()->getHostIp(), c.base);
        EXPECT_EQ(tq::Server::sharedServer()->getUrl(4), c.base + "/tq/getGlobalVals.php");
        if (dialog()) pressDialogButton(10);
        stepUntil([this] { return top() != flow_; }, 60);
        server().forgetSent();
        // Points the game back at the test's server. The request addresses are built from the
        // host, so refreshUrls() has to follow setHostIp().
        tq::Server::sharedServer()->setHostIp(server().base());
        tq::Server::sharedServer()->refreshUrls();
    }
}

TEST_F(LoginFlowTest, BackKeyDoesNothingWhileTheFlowRuns) {
    // Keeps the flow waiting in the middle of the chain while the key is pressed.
    server().answerHeld(4, transport::getGlobalVals::Response());
    openFlow();
    ASSERT_TRUE(untilHeld(1));
    press(Key::Back);
    EXPECT_EQ(top(), flow_);
    // Lets the chain finish, so that the test does not end with a request still held.
    server().http().releaseAll();
    ASSERT_TRUE(untilFinishedOrDialog());
}

}  // namespace
