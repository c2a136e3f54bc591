// The stage detail through the screen harness: what it shows of the stage and its opponent, the
// daily attempts, the drops, the challenge's gates, request and answers, and the level-up popup
// on return.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "calcMatch_types.h"
#include "framework/Director.h"
#include "game/AClub.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/story/MenuRefreshClubCount.h"
#include "screens/story/MenuStageDetail.h"
#include "tests/screens/StoryFixture.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace {

using clubsim::structs::MatchMode;
using storytest::playing;

// Fixture for the stage detail. The store is filled as if the club answer had already arrived, so
// the screen can be opened directly, without walking through the chapter and stage maps.
class StoryDetailTest : public storytest::StoryTest {
protected:
    // The first stage of the normal campaign with its club (the answer of getClubTeam).
    void stageClub(const clubsim::structs::ClubBase& base, MatchMode::type mode = MatchMode::MODE_NORMAL,
                   std::vector<clubsim::structs::Goods> drops = {}) {
        // The campaign comes first, because the hard and event lists are copies of its normal
        // list. Chapter 0 and stage 0 then point at stage 101 in whichever mode is chosen.
        campaign();
        store().setChaptersHard(store().getChaptersNormal());
        store().setChaptersActivity(store().getChaptersNormal());
        store().setCurGameMode(mode);
        store().setCurChapter(0);
        store().setCurStage(0);
        store().setClubBase(base);
        // Replaces the goods left by an earlier match answer, so each call starts with just the
        // drops it was given.
        store().setMatchGoods(drops);
        // Player ids count up from the first argument, so the opponent has 10101 and 10110 among
        // its players and the own side has 5001. The match answer refers to both sides by these
        // ids.
        clubsim::structs::Userteam opponent = storytest::squad(10100, "Club 101");
        store().setCurrentClub1(boost::make_shared<tq::AClub>(opponent));
        store().setUserTeam(storytest::squad(5001, "Harness FC"));
    }
    // The defaults describe a stage that can be played: it costs 6 energy and has none of its 5
    // daily attempts used.
    static clubsim::structs::ClubBase clubBase(int energy = 6, int limit = 5, int count = 0) {
        return storytest::clubTeam(energy, limit, count).ClubBase;
    }
    tq::MenuStageDetail* openDetail() { return open<tq::MenuStageDetail>(); }
    // Result and stars vary by test and the rest is fixed. The values differ from what the squads
    // and the user start with, so a check can tell whether the answer was taken over: one player's
    // strength on each side, coins going from 100 to 300, and goods 77.
    static clubsim::transport::calcMatch::Response matchAnswer(int result, int stars) {
        clubsim::transport::calcMatch::Response answer;
        answer.__set_Result(int8_t(result));
        answer.__set_Stars(int8_t(stars));
        answer.MatchResult.InitialHps[5001] = 900;
        answer.MatchResult.InitialHps[10101] = 700;
        answer.MatchResult.__set_Score0(2);
        answer.MatchResult.__set_Score1(1);
        answer.GoodsGot = {storytest::goods(77)};
        answer.__set_surpassCount(1);
        answer.oldUserBase.__set_Id(kUserId);
        answer.oldUserBase.__set_SoftMoney(100);
        answer.oldUserBase.__set_Level(10);
        answer.UserBase.__set_Id(kUserId);
        answer.UserBase.__set_SoftMoney(300);
        answer.UserBase.__set_Level(10);
        answer.UserBase.__set_LastNormalId(102);
        // Filling members of a nested struct does not mark the struct itself as present. Thrift
        // leaves out an optional field whose flag is unset, so both flags are raised by hand.
        answer.__isset.UserBase = true;
        answer.__isset.oldUserBase = true;
        return answer;
    }
};

TEST_F(StoryDetailTest, TheRecommendedStrengthRoundsTheRaisedStrengthDownToTens) {
    // The pairs fit a strength raised by a tenth and then taken to the nearest ten: 1234 becomes
    // 1357.4 and shows 1360, 5 becomes 5.5 and shows 10, while 4 becomes 4.4 and shows 0.
    const int cases[][2] = {{0, 0}, {45, 50}, {100, 110}, {1234, 1360}, {9, 10}, {5, 10}, {4, 0}};
    for (const auto& c : cases) EXPECT_EQ(tq::MenuStageDetail::recommendedStrength(c[0]), c[1]) << c[0];
}

TEST_F(StoryDetailTest, TheScreenShowsTheStageItsCostsAndItsMode) {
    struct Case {
        MatchMode::type mode;
        int modeText;
        bool sweeps;
    };
    for (const Case& c : {Case{MatchMode::MODE_NORMAL, 40, true}, Case{MatchMode::MODE_HARD, 41, true},
                          Case{MatchMode::MODE_EVENT, 412, false}}) {
        SCOPED_TRACE(int(c.mode));
        // Costs 7 instead of the default 6, so the shown cost must come from the club data.
        stageClub(clubBase(7), c.mode);
        auto* menu = openDetail();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(textOf("mode"), text(c.modeText));
        EXPECT_EQ(textOf("name"), "Stage 101");
        EXPECT_EQ(textOf("teamName"), "Club 101");
        EXPECT_EQ(textOf("desc"), "A friendly start.");
        EXPECT_EQ(textOf("hpCost"), "7");
        EXPECT_EQ(textOf("exp"), "30");
        // Event stages have no sweep, so the whole node is hidden there, while normal and hard
        // stages show it.
        EXPECT_EQ(shown("nodeWipeOut"), c.sweeps);
        // The level is noted when the screen opens. On a later return it is compared with the
        // user's level to decide about the level-up popup.
        EXPECT_EQ(menu->getRememberedLevel(), 10);
        EXPECT_EQ(focusName(), "btnChallenge");
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryDetailTest, TodaysAttemptsReadAgainstTheLimitAndTurnRedWhenUsedUp) {
    struct Case {
        int limit;
        int count;
        std::string text;
        bool red;
    };
    // A limit of 0 or less means no limit of the stage's own: the text falls back to 99 and stays
    // uncoloured even at 99/99. With a real limit the text turns red once the count reaches it, so
    // 5/5 is red and 4/5 is not.
    const Case cases[] = {{0, 3, "3/99", false},
                          {5, 5, "5/5", true},
                          {5, 4, "4/5", false},
                          {-1, 0, "0/99", false},
                          // One attempt a day is a limit of its own.
                          {1, 0, "0/1", false},
                          {1, 1, "1/1", true},
                          // No limit of its own: never red.
                          {0, 99, "99/99", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        stageClub(clubBase(6, c.limit, c.count));
        openDetail();
        EXPECT_EQ(textOf("todyCount"), c.text);
        auto* label = tq::seek<engine::ui::Text>(top()->getRootNode(), "todyCount");
        // Red and the normal colour both have a full red channel, so the green channel is what
        // tells them apart.
        EXPECT_EQ(label->getTextColor().g, c.red ? 0 : 255);
        EXPECT_EQ(label->getTextColor().r, 255);
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryDetailTest, TheDropsListCurrenciesFirstThenGoodsSideBySide) {
    clubsim::structs::ClubBase club = clubBase();
    // Coins marked as a card move into the drops list, which hides their separate node. Together
    // with crystals and skill lockers they make three currency rows ahead of the two goods.
    club.__set_IsSoftMoneyCard(true);
    club.__set_Crystal(5);
    club.__set_SkillLocker(2);
    stageClub(club, MatchMode::MODE_NORMAL, {storytest::goods(31), storytest::goods(32)});
    auto* menu = openDetail();
    EXPECT_FALSE(shown("nodeSoftMoney"));
    auto* list = tq::seek<engine::ui::ScrollView>(menu->getRootNode(), "rewardList");
    // Fatal on a mismatch, since the loop indexes exactly five children.
    ASSERT_EQ(list->getChildrenCount(), 5u);
    const std::vector<std::string> names = {text(16), text(17), text(19)};
    for (size_t k = 0; k < 5; ++k) {
        engine::Node* row = list->getChildren()[k];
        EXPECT_FLOAT_EQ(row->getPosition().x, 160.0f * float(k));
        EXPECT_FLOAT_EQ(row->getPosition().y, 0.0f);
        EXPECT_FALSE(tq::seek<engine::Node>(row, "selected")->isVisible());
        // The first three rows are currencies, known by their names and with the amount hidden.
        // The goods rows are recognised by the picture added to their card under tag 255.
        if (k < names.size()) {
            EXPECT_EQ(textOf("name", row), names[k]);
            EXPECT_FALSE(tq::seek<engine::Node>(row, "num")->isVisible());
        } else {
            EXPECT_NE(tq::seek<engine::Node>(row, "card")->getChildByTag(255), nullptr);
        }
    }
    // Five rows with a step of 160 give 800, so the inner width ends right after the last drop.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 800.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 162.0f);
    // The challenge button beside the last drop leaves it whole.
    frame();
    // Compares what is actually drawn, because the list and the button have different parents and
    // their positions cannot be compared directly.
    const engine::Rect challenge = drawnRect("btnChallenge");
    for (engine::Node* row : list->getChildren())
        EXPECT_FALSE(drawnRect(row).intersectsRect(challenge)) << row->getPosition().x;
    QuorvelLib::Director::popScene();
    untilRunning(base());

    // Coins as a reward of their own.
    stageClub(clubBase());
    // Without the card mark the coins go back to their own node with an amount, and the list stays
    // empty.
    openDetail();
    EXPECT_TRUE(shown("nodeSoftMoney"));
    EXPECT_EQ(textOf("coin"), "200");
    EXPECT_EQ(tq::seek<engine::ui::ScrollView>(top()->getRootNode(), "rewardList")->getChildrenCount(), 0u);
}

TEST_F(StoryDetailTest, TheOpponentsLineUpShowsItsPlayersInTheirPlaces) {
    stageClub(clubBase());
    clubsim::structs::Userteam opponent = storytest::squad(10100, "Club 101");
    // A place whose player the squad lacks stays empty.
    opponent.Players.erase(10110);
    // The club is built again after the erase, replacing the complete one that stageClub stored.
    store().setCurrentClub1(boost::make_shared<tq::AClub>(opponent));
    auto* menu = openDetail();
    EXPECT_EQ(textOf("curFormation"), "4-4-2");
    engine::Node* layer = tq::seek<engine::Node>(menu->getRootNode(), "realCardLayer");
    // Eleven places minus the erased player leave ten cards, so the missing one gets no substitute
    // card.
    ASSERT_EQ(layer->getChildren().size(), 10u);
    // The keeper (place 10) nearest the goal line, the forwards furthest.
    float keeper = 1e9f, forward = -1e9f;
    for (engine::Node* card : layer->getChildren()) {
        EXPECT_FLOAT_EQ(card->getScale(), 0.4f);
        keeper = std::min(keeper, card->getPosition().y);
        forward = std::max(forward, card->getPosition().y);
    }
    // The lowest and the highest card must be more than 300 apart, which shows that the line-up is
    // spread over the pitch and not stacked in one spot.
    EXPECT_LT(keeper + 300, forward);
    EXPECT_FALSE(tq::seek<engine::Node>(menu->getRootNode(), "formations")->isVisible());
    // The opponent's strength is shown as a recommendation, raised and rounded, while the own
    // team's strength is shown as it is.
    EXPECT_EQ(textOf("needStrength"), std::to_string(tq::MenuStageDetail::recommendedStrength(
                                          tq::MenuStageDetail::squadStrength(opponent))));
    EXPECT_EQ(textOf("curTeamStrength"),
              std::to_string(tq::MenuStageDetail::squadStrength(store().getUserTeam())));

    // The panel slides in and out.
    ASSERT_TRUE(tap("onTeamDetail"));
    EXPECT_EQ(playing(menu->getRootNode()), "moveIn");
    // Waits for the slide to end, because the holder's position and the drawn cards are only
    // meaningful once the panel rests.
    wait(0.5);
    EXPECT_FLOAT_EQ(tq::seek<engine::Node>(menu->getRootNode(), "formationHolder")->getPosition().x, 900.0f);
    // Each card is drawn on its place (it floats by 2 about it).
    frame();
    for (engine::Node* card : layer->getChildren()) {
        const engine::Rect drawn = drawnRect(card);
        // The card's position is relative to its layer, so it is converted to the world space in
        // which drawn rectangles are measured. The tolerance of 3 covers the float of 2.
        const engine::Vec2 place = card->getParent()->convertToWorldSpace(card->getPosition());
        EXPECT_NEAR(drawn.getMidX(), place.x, 3.0f) << card->getTag();
        EXPECT_NEAR(drawn.getMidY(), place.y, 3.0f) << card->getTag();
    }
    press(testsupport::Key::Down);
    ASSERT_TRUE(tap("onTeamDetail"));
    EXPECT_EQ(playing(menu->getRootNode()), "moveOut");
}

TEST_F(StoryDetailTest, EveryFocusPointsAtAControlThePlayerSees) {
    stageClub(clubBase());
    auto* menu = openDetail();
    ASSERT_NE(menu, nullptr);
    // The bag bar's "+" is reached from the challenge with the remote.
    press(testsupport::Key::Up);
    EXPECT_EQ(focusName(), "btncangku");
    for (const char* name : {"btnChallenge", "onTeamDetail", "btnFormation", "btnWipeOut10", "btnWipeOut",
                             "btnFullWipeOutCount", "btncangku"}) {
        SCOPED_TRACE(name);
        if (!shown(name)) continue;  // the sweep buttons of another mode
        // Sets the focus by name instead of walking there with keys, so each control is checked
        // independently of the key routes. The frame after it lets the pointer follow before it is
        // measured.
        menu->getFocus().setkeybyname(name);
        frame();
        EXPECT_EQ(focusName(), name);
        engine::Node* pointer = menu->getPointer();
        ASSERT_NE(pointer, nullptr);
        // The pointer and the control may hang under different parents, so the pointer is brought
        // into world space and must fall inside the control's drawn rectangle, with one unit of
        // slack at the edges.
        const engine::Vec2 at = pointer->getParent()->convertToWorldSpace(pointer->getPosition());
        const engine::Rect control = drawnRect(name);
        EXPECT_TRUE(seen(name)) << "the pointer shows the focused control without covering it";
        EXPECT_TRUE(at.x >= control.getMinX() - 1 && at.x <= control.getMaxX() + 1 &&
                    at.y >= control.getMinY() - 1 && at.y <= control.getMaxY() + 1)
            << "the pointer at " << at.x << ", " << at.y << " is off the control, " << control.getMinX()
            << ", " << control.getMinY() << " to " << control.getMaxX() << ", " << control.getMaxY();
    }
}

TEST_F(StoryDetailTest, AChallengeNeedsAnAttemptLeftAndTheEnergy) {
    struct Case {
        std::string name;
        MatchMode::type mode;
        int limit, count, energy;
    };
    // The first four cases have plenty of energy and no attempt left, and the last one has
    // attempts but only 5 energy for a cost of 6, so each row meets exactly one obstacle.
    const Case cases[] = {
        {"attempts used up", MatchMode::MODE_NORMAL, 5, 5, 50},
        {"the one attempt of the day used", MatchMode::MODE_NORMAL, 1, 1, 50},
        {"hard attempts used up", MatchMode::MODE_HARD, 5, 5, 50},
        {"event attempts used up", MatchMode::MODE_EVENT, 5, 5, 50},
        {"energy short", MatchMode::MODE_NORMAL, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stageClub(clubBase(6, c.limit, c.count), c.mode);
        user().__set_Energy(c.energy);
        // Full, so the overlay's regeneration leaves it as it is.
        user().__set_EnergyMax(c.energy);
        auto* menu = openDetail();
        ASSERT_TRUE(tap("btnChallenge"));
        untilRunning(top());
        // The obstacle decides the screen. Short energy opens a dialog in any mode; used-up
        // attempts open the refresh popup in normal and hard mode, while event stages get a dialog
        // with the single button code 40.
        if (c.energy < 6) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogTitle(), text(110));
            EXPECT_EQ(dialogMessage(), text(164));
        } else if (c.mode == MatchMode::MODE_EVENT) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), text(1524));
            EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{40});
        } else {
            EXPECT_NE(dynamic_cast<tq::MenuRefreshClubCount*>(top()), nullptr);
        }
        settle();
        // Whatever the obstacle, the match request 38 must not have left, since the gates stand
        // before it.
        EXPECT_EQ(server().count(38), 0u);
        while (top() != menu) QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryDetailTest, AChallengeAsksForTheMatchOnceWithThePanelUp) {
    stageClub(clubBase(6));
    auto* menu = openDetail();
    // The held answer keeps the request pending, so the second press below falls between the
    // request and its answer.
    server().answerHeld(38, matchAnswer(-3, 0));
    ASSERT_TRUE(tap("btnChallenge"));
    EXPECT_TRUE(loadingShown());
    // Calls the handler directly, because the loading panel would take a real tap. One request in
    // the end shows that the handler ignores the repeat.
    menu->onChallenge(nullptr, engine::ui::TouchEventType::Ended);
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    ASSERT_EQ(server().count(38), 1u);
    clubsim::transport::calcMatch::Request request;
    ASSERT_TRUE(server().sent(38)[0].decode(request));
    EXPECT_EQ(request.UserId, kUserId);
    EXPECT_EQ(request.TeamId0, kUserId);
    // The opponent is named by the stage id 101 and marked with team type 1, while the player's
    // own side carries the user id and type 0.
    EXPECT_EQ(request.TeamId1, 101);
    EXPECT_EQ(int(request.TeamType0), 0);
    EXPECT_EQ(int(request.TeamType1), 1);
    EXPECT_EQ(int(request.MatchMode), 0);
    EXPECT_FALSE(request.Rouse);
    EXPECT_TRUE(request.PiecesIDsLocked.empty());
}

TEST_F(StoryDetailTest, TheChallengesAnswerSetsUpTheMatchAndThePreviewTakesThePlace) {
    struct Case {
        int result;
        int stored, answered, kept;  // the stage's stars before, in the answer, after
        bool applied;
    };
    // A stage won with three stars and won again with one keeps its three.
    const Case cases[] = {{0, 1, 3, 3, true}, {0x40, 1, 3, 3, true}, {2, 1, 3, 1, false}, {0, 3, 1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + ": " + std::to_string(c.stored) + " then " +
                     std::to_string(c.answered));
        stageClub(clubBase(6));
        store().getChaptersNormal()[0].ClubList[0].__set_Stars(int8_t(c.stored));
        // An empty bag makes goods 77 countable: one afterwards means it came from this answer,
        // none means it was not applied.
        store().setBag({});
        // The player already stands at 102, past stage 101, so the store is expected to report a
        // replay of an old stage.
        user().__set_LastNormalId(102);
        // Sent requests pile up over the cases, so the record is cleared before each one.
        server().forgetSent();
        auto* menu = openDetail();
        server().answer(38, matchAnswer(c.result, c.answered));
        ASSERT_TRUE(tap("btnChallenge"));
        settle();
        untilRunning(top());
        EXPECT_TRUE(topIs(tq::ScreenType::ScnPreview));
        // The preview replaces the detail instead of lying above it, so popping the preview leads
        // straight back to the base scene.
        EXPECT_TRUE(std::find(QuorvelLib::Director::s_sceneStack.begin(),
                              QuorvelLib::Director::s_sceneStack.end(),
                              menu) == QuorvelLib::Director::s_sceneStack.end());
        // No achievement check from this answer.
        EXPECT_EQ(server().count(84), 0u);
        EXPECT_EQ(store().getChaptersNormal()[0].ClubList[0].Stars, c.kept);
        EXPECT_EQ(store().getBag().count(77), c.applied ? 1u : 0u);
        EXPECT_EQ(store().getMatchGoods().size() == 1 && store().getMatchGoods()[0].Id == 77, c.applied);
        // This is the star count of the match just played, taken from the answer. In the last case
        // it is 1 while the stage keeps its 3.
        EXPECT_EQ(store().getCurStageStars(), c.answered);
        EXPECT_TRUE(store().getReplayOldStage());
        EXPECT_EQ(store().getGameResult().Score0, 2);
        ASSERT_TRUE(store().CurrentClub0 != nullptr);
        EXPECT_EQ(store().CurrentClub0->getTeamData().Name, "Harness FC");
        // The answer's initial values, keyed by player id, are written into the two clubs of the
        // match, so both sides start the preview with the strength the server used.
        EXPECT_FLOAT_EQ(store().CurrentClub0->getPlayer(5001)->getHP(), 900.0f);
        EXPECT_FLOAT_EQ(store().CurrentClub1->getPlayer(10101)->getHP(), 700.0f);
        EXPECT_EQ(user().SoftMoney, 300);
        EXPECT_EQ(store().getOldUserbase().SoftMoney, 100);
        // The difference between the new and the old user data in the answer: 300 - 100 = 200.
        EXPECT_EQ(store().getDeltaSoftMoney(), 200);
        EXPECT_EQ(store().getSurpassCount(), 1);
        EXPECT_FALSE(store().getReplayMode());
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }

    // A refusal leaves everything as it was.
    stageClub(clubBase(6));
    auto* menu = openDetail();
    // A negative result shows the server's message in a dialog, and no preview opens. Closing the
    // dialog leads back to the same detail screen.
    clubsim::transport::calcMatch::Response refused = matchAnswer(-4, 3);
    refused.__set_Message("Not enough energy.");
    server().answer(38, refused);
    ASSERT_TRUE(tap("btnChallenge"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Not enough energy.");
    EXPECT_EQ(store().getChaptersNormal()[0].ClubList[0].Stars, 3);
    EXPECT_EQ(user().SoftMoney, 300);
    pressDialogButton(0);
    EXPECT_EQ(top(), menu);
}

TEST_F(StoryDetailTest, ARisenLevelShowsTheLevelUpPopupOnceOnReturn) {
    stageClub(clubBase());
    auto* menu = openDetail();
    ASSERT_TRUE(tap("btnFormation"));
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuFormation));
    EXPECT_EQ(store().getCurFormationType(), 0);
    // The old user data has to be stored before the level is raised, so that it still holds the
    // level from before the rise.
    store().setOldUserbase(user());
    user().__set_Level(11);
    QuorvelLib::Director::popScene();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuLevelUp*>(top()), nullptr);
    // The remembered level moves up together with the popup. Returning from the popup enters the
    // detail once more, and with 11 already remembered no second popup follows.
    EXPECT_EQ(menu->getRememberedLevel(), 11);
    QuorvelLib::Director::popScene();
    untilRunning(menu);
    wait(0.2);
    EXPECT_EQ(top(), menu);
}

}  // namespace
