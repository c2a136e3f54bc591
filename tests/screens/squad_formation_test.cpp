// The line-up screen: which line-ups it edits, its cards and their details, the swap, the upload
// with its answers, and the check that runs when the user leaves.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tests/screens/SquadFixture.h"
#include "tests/support/ScreenPictureProbe.h"
#include "tests/support/Tap.h"
#include "tools/walk/DrawnChecks.h"
#include "ui/MessageBoxEx_Tq.h"

namespace {

using namespace squadtest;
using testsupport::Key;

// The club starts with the fixture's 4-4-2 squad. An upload is request 13, which these tests look
// for when the screen is left or the captain choice is opened.
class LineUpTest : public SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        store().setUserTeam(squad442());
    }

    // Gives back the newest upload. When none was sent it records a failure and returns a default
    // request instead of reading the back of an empty list; a caller's .at on its empty place map
    // would still throw.
    clubsim::transport::updateFormation::Request lastUpload() {
        clubsim::transport::updateFormation::Request request;
        EXPECT_FALSE(server().sent(13).empty());
        if (!server().sent(13).empty()) EXPECT_TRUE(server().sent(13).back().decode(request));
        return request;
    }

    // Swaps the cards of two codes by touch: the first card, its swap button, the second card.
    void swapByTouch(tq::MenuFormation* menu, int from, int to) {
        // A failed ASSERT here ends only this helper, and the test goes on with the cards where
        // they were. The line-up data has changed once the last tap is handled, while the drawn
        // cards need a moment, so tests that read the cards wait afterwards.
        ASSERT_TRUE(tap(cardButton(menu, from)));
        ASSERT_TRUE(tap("btngenghuanweizhi"));
        ASSERT_TRUE(tap(cardButton(menu, to)));
    }
};

TEST_F(LineUpTest, TheClubsLineUpShowsOneCardPerPlaceWithTheCaptainAndTheStrength) {
    auto* menu = openLineUp();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getEditedFormationId(), 1);
    for (int16_t code : places442()) {
        SCOPED_TRACE(code);
        EXPECT_EQ(cardIdAt(menu, code), squad442().Formations[1].TeamPositions.position2players[code]);
        EXPECT_FALSE(cardShows(menu, code, "cry")) << "every card fits its place";
        EXPECT_EQ(cardShows(menu, code, "mine"), code == 91) << "the captain 508 plays at 91";
    }
    // The slots of other formations stay hidden.
    EXPECT_FALSE(menu->getSlotMap().at(32)->isVisible());
    // The expected figure is worked out by the store's own function on the edited line-up; the
    // check against 0 below keeps two empty results from agreeing.
    EXPECT_EQ(textOf("teamStrength"),
              std::to_string(store().getTeamStrength(store().getUserTeam(), menu->getEditedFormation())));
    EXPECT_NE(textOf("teamStrength"), "0");
    EXPECT_TRUE(shown("btnSwitchInfo"));
    EXPECT_TRUE(shown("btnChangeFormation"));
    EXPECT_EQ(focusName(), "btnduizhang");
}

TEST_F(LineUpTest, AReadOnlyViewHidesTheInfoAndFormationButtonsAndCardsDoNotDrag) {
    // The second argument, false, opens the line-up for viewing only.
    auto* menu = openLineUp(0, false);
    EXPECT_FALSE(shown("btnSwitchInfo"));
    EXPECT_FALSE(shown("btnChangeFormation"));
    ASSERT_NE(menu->cardAt(10), nullptr);
    EXPECT_FALSE(menu->cardAt(10)->getIsDraggable());
}

TEST_F(LineUpTest, TheCupTeamIsEditedFromItsOwnListWithTheClubsLineUpAsFallback) {
    clubsim::structs::Userteam team = squad442();
    // The cup team plays formation 1 with 502 and 503 swapped.
    tq::ChampionFormation cup;
    cup.isSet = true;
    // A copy, so the swap leaves the club's own line-up as it was: 502 and 503 trade places only
    // in the cup team.
    clubsim::structs::TeamFormation cupLineUp = team.Formations[1];
    std::swap(cupLineUp.TeamPositions.position2players[20], cupLineUp.TeamPositions.position2players[30]);
    cup.formationList[1] = cupLineUp;
    cup.currentFormationId = 1;
    store().setChampionFormation(cup);
    auto* menu = openLineUp(1);
    EXPECT_EQ(cardIdAt(menu, 20), 503);
    EXPECT_EQ(cardIdAt(menu, 30), 502);
    EXPECT_TRUE(cardShows(menu, 20, "cry")) << "a centre-back on the left";
    // Each opening starts from the base screen, so the old line-up is popped and the base is
    // running again before the store changes.
    QuorvelLib::Director::popScene();
    untilRunning(base());

    // A cup list whose line-up has no positions: the club's own of that formation.
    cup.formationList[1].TeamPositions.position2players.clear();
    store().setChampionFormation(cup);
    menu = openLineUp(1);
    EXPECT_EQ(cardIdAt(menu, 20), 502);
    EXPECT_EQ(cardIdAt(menu, 30), 503);
    QuorvelLib::Director::popScene();
    untilRunning(base());

    // Neither holds the formation: nothing is drawn.
    cup.currentFormationId = 2;
    cup.formationList.erase(1);
    store().setChampionFormation(cup);
    menu = openLineUp(1);
    // The id still reads 2 although the line-up behind it is empty, so a valid id is no proof that
    // there are positions to read.
    EXPECT_EQ(menu->getEditedFormationId(), 2);
    EXPECT_TRUE(menu->getEditedFormation().TeamPositions.position2players.empty());
    for (int16_t code : places442()) EXPECT_EQ(menu->cardAt(code), nullptr) << code;
}

TEST_F(LineUpTest, TheInfoSwitchCyclesThroughTheFiveDetailsAndBackToNames) {
    auto* menu = openLineUp();
    const char* details[] = {"name", "actStars", "level", "power", "flair"};
    const int labels[] = {1470, 1471, 1472, 1473, 1532};
    // The mode is the number of presses modulo 5: press 1 gives 1, actStars, and press 5 gives 0,
    // names again. The mode indexes both arrays, so their orders must match.
    for (int press = 1; press <= 5; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(tap("btnSwitchInfo"));
        const int mode = press % 5;
        EXPECT_EQ(menu->getInfoMode(), mode);
        EXPECT_EQ(textOf("btnSwitchInfo"), text(labels[mode]));
        for (int k = 0; k < 5; ++k) EXPECT_EQ(cardShows(menu, 10, details[k]), k == mode) << details[k];
    }
    EXPECT_EQ(textOf("level", menu->cardAt(10)), "LV. 1");
    EXPECT_EQ(textOf("power", menu->cardAt(10)), "40");
}

TEST_F(LineUpTest, TheCardsNamesEveryDetailAndTheCaptainMarkReadFromTheSofa) {
    // The cards stand on the pitch at 0.45 of their size; what they show is drawn 14 points high
    // or more, on every detail the info switch shows, and a long name keeps to its strip and its
    // card, shortened.
    clubsim::structs::Userteam team = squad442();
    team.Players[501].__set_Name("Maximilian Oberhausen");
    store().setUserTeam(team);
    tq::MenuFormation* menu = openLineUp();
    ASSERT_NE(menu, nullptr);
    // Press 0 is the view as it opens. Five presses then lead back to names, which is the detail
    // the strip checks after the loop need.
    for (int press = 0; press <= 5; ++press) {
        SCOPED_TRACE(press);
        if (press > 0) {
            ASSERT_TRUE(tap("btnSwitchInfo"));
        }
        // A new frame has to be drawn first, or the findings would describe the picture before the
        // switch.
        frame();
        const clubsim::walk::DrawnFrame drawn = clubsim::walk::lastDrawnFrame();
        EXPECT_EQ(clubsim::walk::unreadableFindings(drawn, clubsim::walk::SeeingRules{}), std::vector<std::string>{});
        EXPECT_EQ(clubsim::walk::overlapFindings(drawn, clubsim::walk::SeeingRules{}), std::vector<std::string>{});
    }
    // The name appears twice, on the info strip and on the card itself, and each is held to its
    // own frame.
    const int16_t place = places442()[0];
    const engine::Rect strip = drawLog().drawnRect(cardPart(menu, place, "infoBack"));
    const engine::Rect infoName = drawLog().drawnRect(cardPart(menu, place, "name"));
    // A name that was not drawn would have no width and could pass the edge checks.
    ASSERT_GT(infoName.size.width, 0.0f);
    EXPECT_GE(infoName.getMinX(), strip.getMinX());
    EXPECT_LE(infoName.getMaxX(), strip.getMaxX());
    engine::Node* playerCard = cardPart(menu, place, "card");
    const engine::Rect cardFrame = drawLog().drawnRect(find("bg", playerCard));
    const engine::Rect cardName = drawLog().drawnRect(find("name", playerCard));
    EXPECT_GE(cardName.size.height, 14.0f);
    EXPECT_GE(cardName.getMinX(), cardFrame.getMinX());
    EXPECT_LE(cardName.getMaxX(), cardFrame.getMaxX());
}

TEST_F(LineUpTest, ASwapMovesBothCardsKeepsTheCaptainWithHisPlayerAndRedrawsMarkersAndStrength) {
    auto* menu = openLineUp();
    const std::string before = textOf("teamStrength");
    // The captain 508 (91) changes places with the left back 502 (20).
    ASSERT_TRUE(tap(cardButton(menu, 91)));
    EXPECT_EQ(menu->getSelectedSlot(), menu->getSlotMap().at(91));
    EXPECT_FLOAT_EQ(menu->cardAt(91)->getScale(), 1.2f);
    // The popup is put away by its position, so the tests tell open from closed by comparing that
    // position with kPopupAway.
    EXPECT_NE(find("genghuanuinode")->getPosition(), tq::MenuFormation::kPopupAway);
    EXPECT_EQ(focusName(), "btngenghuanweizhi");
    // The finger at the swap button stays off the change-player button below it, whose caption
    // it would cover and which it would seem to point at: none of its opaque pixels lies there.
    frame();
    ASSERT_NE(menu->getPointer(), nullptr);
    const engine::Rect below = drawnRect("btngenghuanduiyuan");
    // The finger's picture is sampled every 2 points in both directions. Only opaque samples
    // count, since a transparent part of the picture may lie over the button without covering it.
    // Each sample is carried through the entry's transform to the screen, where the button's
    // rectangle is measured.
    int fingerPixels = 0, over = 0;
    for (const engine::DrawEntry& entry : drawLog().onScreen()) {
        if (entry.node != menu->getPointer()) continue;
        for (float x = 0; x < entry.contentSize.width; x += 2) {
            for (float y = 0; y < entry.contentSize.height; y += 2) {
                if (!testsupport::pictureOpaqueAt(entry, {x, y})) continue;
                ++fingerPixels;
                if (below.containsPoint(entry.transform.transformPoint({x, y}))) ++over;
            }
        }
    }
    // With no opaque sample found, the zero below would prove nothing.
    EXPECT_GT(fingerPixels, 0) << "the finger shows";
    EXPECT_EQ(over, 0);
    ASSERT_TRUE(tap("btngenghuanweizhi"));
    EXPECT_TRUE(menu->isSwapMode());
    EXPECT_EQ(find("genghuanuinode")->getPosition(), tq::MenuFormation::kPopupAway);
    ASSERT_TRUE(tap(cardButton(menu, 20)));
    // The cards travel to their new places; their ids and scale are read after they arrive.
    wait(0.5);

    EXPECT_FALSE(menu->isSwapMode());
    EXPECT_EQ(placed(menu, 91), 502);
    EXPECT_EQ(placed(menu, 20), 508);
    EXPECT_EQ(cardIdAt(menu, 91), 502);
    EXPECT_EQ(cardIdAt(menu, 20), 508);
    EXPECT_FLOAT_EQ(menu->cardAt(20)->getScale(), 1.0f);
    // The captain is kept as a player id, not as a place, so the swap leaves the value at 508 and
    // only the mark is drawn elsewhere.
    EXPECT_EQ(menu->getEditedFormation().Captain, 508);
    EXPECT_TRUE(cardShows(menu, 91, "cry"));
    EXPECT_TRUE(cardShows(menu, 20, "cry"));
    EXPECT_TRUE(cardShows(menu, 20, "mine")) << "the captain's mark goes with him";
    EXPECT_FALSE(cardShows(menu, 91, "mine"));
    EXPECT_NE(textOf("teamStrength"), before) << "two players out of position";
    EXPECT_EQ(textOf("teamStrength"),
              std::to_string(store().getTeamStrength(store().getUserTeam(), menu->getEditedFormation())));
    EXPECT_TRUE(menu->isCurFormationChanged());
    EXPECT_EQ(server().count(13), 0u) << "nothing is sent before leaving";
}

// Follows one card through two swaps: 508 goes from 91 to 20, then from 20 to 30, leaving 502 at
// 91 and 503 at 20. After each move the card's button must carry its new place code, or Back would
// focus the wrong card and the next swap would move the wrong place.
TEST_F(LineUpTest, ASwappedCardAnswersToItsNewPlaceForTheNextSwapAndForBack) {
    auto* menu = openLineUp();
    // The captain 508 (91) and the left back 502 (20) change places.
    swapByTouch(menu, 91, 20);
    wait(0.5);
    ASSERT_EQ(cardIdAt(menu, 20), 508);

    // Back from the popup of the moved card leaves the focus on it, at its new place.
    ASSERT_TRUE(tap(cardButton(menu, 20)));
    press(Key::Back);
    EXPECT_EQ(focusedNode(), cardButton(menu, 20));
    EXPECT_EQ(focusName(), "20");
    frame();
    EXPECT_TRUE(pointerWhollySeen());

    // A second swap of the same card, then Back from its popup at its third place.
    swapByTouch(menu, 20, 30);
    wait(0.5);
    EXPECT_EQ(placed(menu, 30), 508);
    EXPECT_EQ(placed(menu, 20), 503);
    EXPECT_EQ(placed(menu, 91), 502);
    EXPECT_EQ(cardIdAt(menu, 30), 508);
    EXPECT_EQ(cardIdAt(menu, 20), 503);
    ASSERT_TRUE(tap(cardButton(menu, 30)));
    press(Key::Back);
    EXPECT_EQ(focusedNode(), cardButton(menu, 30));
    // The card the captain left at 20 answers to 20 as well.
    ASSERT_TRUE(tap(cardButton(menu, 20)));
    press(Key::Back);
    EXPECT_EQ(focusedNode(), cardButton(menu, 20));
    ASSERT_TRUE(tap(cardButton(menu, 91)));
    press(Key::Back);
    EXPECT_EQ(focusedNode(), cardButton(menu, 91));
}

TEST_F(LineUpTest, ACaptainWhoLeftTheSquadMeanwhileIsNoCaptainOnReturn) {
    auto* menu = openLineUp();
    // The captain's card (508 at 91) is fed to another card on a screen above the line-up.
    ASSERT_TRUE(tap(cardButton(menu, 91)));
    ASSERT_TRUE(tap("btngenghuanduiyuan"));
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::MenuReplacePlayer));
    // Taken out of the store while the other screen covers the line-up, so the line-up has to
    // notice it when it runs again.
    store().getUserTeam().Players.erase(508);
    QuorvelLib::Director::popScene();
    untilRunning(menu);
    frame();

    EXPECT_EQ(menu->cardAt(91), nullptr) << "his place is empty";
    for (int16_t code : places442()) {
        // An empty place has no card and so no mark to look at, hence the null check.
        if (engine::Node* mine = cardPart(menu, code, "mine")) EXPECT_FALSE(seen(mine)) << code;
    }
    // Leaving asks about the empty place and then uploads the line-up with no captain.
    server().answer(13, updated(0));
    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    // The place and the captain are both missing now, and the box speaks of the place, text 196,
    // not of the captain, text 197.
    EXPECT_EQ(textOf("msg", top()), text(196));
    press(Key::Enter);
    settle();
    const auto request = lastUpload();
    EXPECT_EQ(request.Formation.TeamPositions.position2players.at(91), -1);
    // Any value below 1 counts as no captain, so the check does not fix which one is sent.
    EXPECT_LT(request.Formation.Captain, 1) << "a captain who is not in the squad is none";
    EXPECT_EQ(request.CurrentFormationId, 0);
    untilRunning(top());
    EXPECT_EQ(top(), base());
}

TEST_F(LineUpTest, OnlyTheLiftedFingerSelectsACard) {
    auto* menu = openLineUp();
    engine::ui::Button* keeper = cardButton(menu, 10);
    ASSERT_NE(keeper, nullptr);
    const size_t sounds0 = sounds().size();
    testsupport::touch(keeper, engine::EventTouch::EventCode::Began);
    frame();
    EXPECT_EQ(menu->getSelectedSlot(), nullptr) << "a touch that begins selects nothing";
    testsupport::touch(keeper, engine::EventTouch::EventCode::Ended);
    frame();
    EXPECT_EQ(menu->getSelectedSlot(), menu->getSlotMap().at(10));
    EXPECT_EQ(sounds().size(), sounds0) << "a card plays no click";

    // In swap mode the touch that begins on the second card does not reopen the popup.
    ASSERT_TRUE(tap("btngenghuanweizhi"));
    // The began event alone must leave the swap open. The ended one carries it out, after which
    // the keeper 501 stands at 30.
    testsupport::touch(cardButton(menu, 30), engine::EventTouch::EventCode::Began);
    frame();
    EXPECT_TRUE(menu->isSwapMode());
    testsupport::touch(cardButton(menu, 30), engine::EventTouch::EventCode::Ended);
    frame();
    EXPECT_FALSE(menu->isSwapMode());
    EXPECT_EQ(menu->getSelectedSlot(), nullptr);
    EXPECT_EQ(find("genghuanuinode")->getPosition(), tq::MenuFormation::kPopupAway);
    EXPECT_EQ(placed(menu, 30), 501);
}

TEST_F(LineUpTest, TheBackKeyClosesThePopupThenTheSwapBeforeItLeaves) {
    auto* menu = openLineUp();
    ASSERT_TRUE(tap(cardButton(menu, 31)));
    press(Key::Back);
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(menu->getSelectedSlot(), nullptr);
    EXPECT_FLOAT_EQ(menu->cardAt(31)->getScale(), 1.0f);
    EXPECT_EQ(find("genghuanuinode")->getPosition(), tq::MenuFormation::kPopupAway);
    EXPECT_EQ(focusName(), "31") << "the focus goes back to the card";

    ASSERT_TRUE(tap(cardButton(menu, 31)));
    ASSERT_TRUE(tap("btngenghuanweizhi"));
    // The swap is dropped before a second card was chosen, so the line-up still equals the stored
    // one and the next Back leaves without a question or an upload.
    press(Key::Back);
    EXPECT_FALSE(menu->isSwapMode());
    EXPECT_EQ(top(), menu);
    press(Key::Back);
    EXPECT_EQ(top(), base()) << "an unchanged, complete line-up leaves at once";
    EXPECT_EQ(server().count(13), 0u);
}

TEST_F(LineUpTest, ChangeDetectionComparesFormationPlacesAndCaptain) {
    struct Case {
        const char* what;
        std::function<void(clubsim::structs::TeamFormation&)> change;
        bool changed;
    };
    // Each case changes one thing. A place added with -1, so without a player, still counts as a
    // change, because the places are compared and not only the players on them.
    const Case cases[] = {
        {"the same", [](clubsim::structs::TeamFormation&) {}, false},
        {"another formation id", [](clubsim::structs::TeamFormation& f) { f.__set_FormationId(2); }, true},
        {"one place more",
         [](clubsim::structs::TeamFormation& f) { f.TeamPositions.position2players[32] = -1; }, true},
        {"another player",
         [](clubsim::structs::TeamFormation& f) { f.TeamPositions.position2players[20] = 999; }, true},
        {"another captain", [](clubsim::structs::TeamFormation& f) { f.__set_Captain(501); }, true},
    };
    auto* menu = openLineUp();
    // A copy by value, put back before each case so that the changes do not add up.
    const clubsim::structs::TeamFormation stored = menu->getEditedFormation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->getEditedFormation() = stored;
        c.change(menu->getEditedFormation());
        EXPECT_EQ(menu->isCurFormationChanged(), c.changed);
    }
    // With the edited line-up as it was, only the store differs from here on. Having no stored
    // formation to compare with counts as changed.
    menu->getEditedFormation() = stored;
    store().getUserTeam().Formations.erase(1);
    EXPECT_TRUE(menu->isCurFormationChanged()) << "the store lacks the formation";
    store().getUserTeam().Formations.clear();
    EXPECT_TRUE(menu->isCurFormationChanged()) << "an empty store";
}

TEST_F(LineUpTest, TheCaptainButtonUploadsOnlyAChangedLineUpAndSendsNoFormationWithoutAChange) {
    auto* menu = openLineUp();
    ASSERT_TRUE(tap("btnduizhang"));
    EXPECT_EQ(server().count(13), 0u) << "no change: the captain choice opens at once";
    EXPECT_TRUE(topIs(tq::ScreenType::MenuReplacePlayer));
    QuorvelLib::Director::popScene();
    untilRunning(menu);

    swapByTouch(menu, 30, 31);
    // The answer is held back so that the loading cover can be seen between the tap and the
    // answer; without the hold it could be gone before the check.
    server().answerHeld(13, updated(0));
    ASSERT_TRUE(tap("btnduizhang"));
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    const auto request = lastUpload();
    EXPECT_EQ(request.UserId, testsupport::ScreenTest::kUserId);
    EXPECT_EQ(request.CurrentFormationId, 0) << "the formation in use did not change";
    // Before the swap 30 held 503 and 31 held 504.
    EXPECT_EQ(request.Formation.TeamPositions.position2players.at(30), 504);
    EXPECT_EQ(request.Formation.TeamPositions.position2players.at(31), 503);
    EXPECT_EQ(int(request.FormationType), 0);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuReplacePlayer)) << "the answer runs the captain choice";
    EXPECT_EQ(store().getUserTeam().Formations.at(1).TeamPositions.position2players.at(30), 504);
}

TEST_F(LineUpTest, AnUnchangedLineUpGoesUpEmptyWhenOnlyTheFormationInUseChanges) {
    // The club plays formation 2 but edits formation 1, which it has: leaving makes 1 current.
    store().getUserTeam().Formations[2] = store().getUserTeam().Formations[1];
    // The copy still carries id 1, so it is given the id of its key.
    store().getUserTeam().Formations[2].__set_FormationId(2);
    auto* menu = openLineUp();
    // Set after the screen is open, so it goes on editing formation 1 while the club's current one
    // is now 2.
    store().getUserTeam().__set_CurrentFormationId(2);
    server().answer(13, updated(0));
    press(Key::Back);
    settle();
    const auto request = lastUpload();
    EXPECT_EQ(request.CurrentFormationId, 1);
    // The line-up itself is unchanged, so an empty formation goes up in its place: id 0, no
    // places, captain 0. Only CurrentFormationId carries news.
    EXPECT_EQ(request.Formation.FormationId, 0);
    EXPECT_TRUE(request.Formation.TeamPositions.position2players.empty());
    EXPECT_EQ(request.Formation.Captain, 0);
    EXPECT_EQ(store().getUserTeam().CurrentFormationId, 1);
    EXPECT_EQ(top(), base());
    (void)menu;
}

TEST_F(LineUpTest, TheUploadsAnswersStoreOnSuccessAndShowTheMessageOtherwiseThenGoOn) {
    struct Case {
        const char* what;
        int result;  // 99: a failed transport
        bool stored;
        const char* message;  // the OK box's message, null: none
    };
    // The achievement bit, 64, is taken apart from the verdict. 64 alone leaves 0 and counts as
    // success; 65 is 64 + 1, and the 1 left over refuses it. -3 is a refusal too, although its
    // two's complement form has the 64 bit set, so that bit alone must not be read as success. 99
    // is no server result here: the loop turns it into a failed transport.
    const Case cases[] = {
        {"success", 0, true, nullptr},
        {"success with the achievement bit", 64, true, nullptr},
        {"a positive verdict with the bit", 65, false, "Refused"},
        {"a negative verdict", -3, false, "Refused"},
        {"a failed transport", 99, false, "ERROR-81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have stored the swap, so the squad and the player states start
        // fresh; otherwise 504 at 30 could be a leftover.
        store().setUserTeam(squad442());
        store().getPlayerStates().clear();
        auto* menu = openLineUp();
        swapByTouch(menu, 30, 31);
        if (c.result == 99) {
            server().failNext(13);
        } else {
            auto answer = updated(c.result, "Refused");
            // The refused answers carry this state as well, which shows that it is taken over only
            // on success.
            answer.PlayersState[504] = 1;
            server().answer(13, answer);
        }
        press(Key::Back);
        settle();
        const auto& stored = store().getUserTeam().Formations.at(1).TeamPositions.position2players;
        EXPECT_EQ(stored.at(30), c.stored ? 504 : 503);
        EXPECT_EQ(store().getPlayerStates().count(504), c.stored ? 1u : 0u);
        // A refusal does not hold the user on the screen: OK closes the box and the base screen is
        // next, with the swap absent from the store.
        if (c.message) {
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(textOf("msg", top()), c.message);
            EXPECT_EQ(dialog(), nullptr) << "not the failure dialog";
            press(Key::Enter);
            untilRunning(top());
        }
        EXPECT_EQ(top(), base()) << "the leaving goes ahead";
        EXPECT_FALSE(loadingShown());
    }
}

TEST_F(LineUpTest, LeavingWithAnEmptyPlaceOrWithoutCaptainAsksFirst) {
    struct Case {
        const char* what;
        std::function<void(clubsim::structs::TeamFormation&)> change;
        int message;
    };
    const Case cases[] = {
        {"an empty place",
         [](clubsim::structs::TeamFormation& f) { f.TeamPositions.position2players[151] = -1; }, 196},
        {"no captain", [](clubsim::structs::TeamFormation& f) { f.__set_Captain(-1); }, 197},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clubsim::structs::Userteam team = squad442();
        // Changed before it is stored, so the line-up on the screen equals the stored one: the
        // question comes from the gap alone, and OK has nothing to upload.
        c.change(team.Formations[1]);
        store().setUserTeam(team);
        server().forgetSent();
        auto* menu = openLineUp();
        press(Key::Back);
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(textOf("title", top()), "4-4-2");
        EXPECT_EQ(textOf("msg", top()), text(c.message));
        press(Key::Back);
        untilRunning(menu);
        EXPECT_EQ(top(), menu) << "Back keeps the screen";
        press(Key::Back);
        press(Key::Enter);
        untilRunning(top());
        EXPECT_EQ(top(), base()) << "OK leaves an unchanged line-up without a request";
        EXPECT_EQ(server().count(13), 0u);
    }
}

TEST_F(LineUpTest, AChangedIncompleteLineUpIsUploadedWithoutBecomingCurrent) {
    clubsim::structs::Userteam team = squad442();
    team.Formations[1].TeamPositions.position2players[151] = -1;
    team.Players.erase(511);
    store().setUserTeam(team);
    auto* menu = openLineUp();
    // The swap makes this line-up differ from the stored one, which already has the gap. That
    // difference is what turns leaving into an upload; the same gap without a change sends
    // nothing.
    swapByTouch(menu, 30, 31);
    server().answer(13, updated(0));
    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    press(Key::Enter);
    settle();
    const auto request = lastUpload();
    // 0 leaves the formation in use alone, while the swap still goes up with 504 at 30.
    EXPECT_EQ(request.CurrentFormationId, 0);
    EXPECT_EQ(request.Formation.TeamPositions.position2players.at(30), 504);
    untilRunning(top());
    EXPECT_EQ(top(), base());
}

}  // namespace
