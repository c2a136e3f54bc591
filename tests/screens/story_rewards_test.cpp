// The chapter rewards popup and the friends on a chapter or stage through the screen harness:
// which offer a code names, the claim with its animation and its failures, and the lazily built
// grid of friends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/Director.h"
#include "getAchievementParams_types.h"
#include "getUserBriefPlayers_types.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveChapterReward_types.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStoryFriends.h"
#include "tests/screens/StoryFixture.h"
#include "tests/support/NodeState.h"
#include "ui/ScreenLookup.h"

namespace {

using storytest::chapter;

// The popup takes its offer from the user record and the store, so each case fills both before
// opening it.
class StoryRewardsTest : public storytest::StoryTest {
protected:
    // Normal chapters 1 to 3 offering players, hard chapters 1 to 3 offering goods, and the
    // tutorial players.
    void offers() {
        std::vector<clubsim::structs::ChapterInfo> normal, hard;
        for (int k = 1; k <= 3; ++k) {
            clubsim::structs::ChapterInfo n = chapter(k, 1);
            clubsim::structs::ChapterInfo h = chapter(k, 1);
            // Four rewards are listed for a popup with three slots, so each chapter offer also
            // covers the surplus card. Ids are chapter times 100 plus the index: chapter 2 offers
            // players 200 to 203, and the hard chapter 3 offers goods 300 to 303.
            for (int i = 0; i < 4; ++i) {
                n.RewardPlayerList.push_back(storytest::player(k * 100 + i, i + 1));
                h.RewardGoodsList.push_back(storytest::goods(k * 100 + i));
            }
            normal.push_back(n);
            hard.push_back(h);
        }
        store().setChaptersNormal(normal);
        store().setChaptersHard(hard);
        // Two players against three slots, so the tutorial offer covers the slot that stays empty.
        store().getGlobalVals().TutorialRewardPlayerList = {storytest::player(9001, 1),
                                                            storytest::player(9002, 2)};
    }
    tq::MenuChapterRewards* openRewards(int code) {
        // The chapters and the code must be in place before the open, as no code is passed to the
        // popup itself.
        offers();
        user().__set_ChapterReward(int16_t(code));
        return open<tq::MenuChapterRewards>();
    }
    // The card button of the slot (player or goods), or null.
    engine::ui::Button* slotButton(tq::MenuChapterRewards* popup, int number) {
        engine::Node* slot =
            tq::seek<engine::Node>(popup->getRootNode(), "nodeCard" + std::to_string(number));
        // The card carries tag 255 inside its slot. A slot without a card is an expected result
        // here, and the caller gets null for it.
        engine::Node* card = slot ? slot->getChildByTag(255) : nullptr;
        if (!card) return nullptr;
        // A card has one of the two buttons, so either name may rightly be absent and both lookups
        // are optional.
        if (auto* player = tq::seek<engine::ui::Button>(card, "btnCardPlayer", tq::Seek::Optional))
            return player;
        return tq::seek<engine::ui::Button>(card, "btnCardGoods", tq::Seek::Optional);
    }
    static clubsim::transport::receiveChapterReward::Response granted() {
        clubsim::transport::receiveChapterReward::Response answer;
        // The answer names player 203 and goods 55 although the claim in the tests picks the third
        // card, which is player 202. Finding 203 and 55 in the store therefore shows that the
        // answer was applied and not the chosen card.
        answer.Rewards.Players[203] = storytest::player(203, 4);
        answer.Rewards.Goods = {storytest::goods(55)};
        return answer;
    }
};

TEST_F(StoryRewardsTest, TheCodeNamesTheOfferAndItsHeading) {
    struct Case {
        int code;
        std::string heading;
        int firstCardKind;  // 0 players, 1 goods
    };
    // The tens of a code are the chapter and the units the difficulty: 20 is normal chapter 2 with
    // players, 31 is hard chapter 3 with goods. Code 1 stands apart as the tutorial offer.
    const Case cases[] = {
        {20, "Chapter 2 Chapter 2: choose your reward", 0},
        {31, "Chapter 3 Chapter 3: choose your reward", 1},
        {1, "Tutorial reward", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto* popup = openRewards(c.code);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getCode(), c.code);
        EXPECT_EQ(textOf("chapterName"), c.heading);
        // Four rewards are cut to the three slots, while the tutorial has just two.
        const size_t offered = c.code == 1 ? 2 : 3;
        for (int k = 1; k <= 3; ++k) {
            engine::ui::Button* card = slotButton(popup, k);
            EXPECT_EQ(card != nullptr, size_t(k) <= offered) << "slot " << k;
            if (!card) continue;
            // Tags count from 0 while slot names count from 1. The claim sends the same zero-based
            // index, so the third card goes out as ItemIndex 2.
            EXPECT_EQ(card->getTag(), k - 1);
            EXPECT_TRUE(card->isTouchEnabled());
            EXPECT_EQ(card->getName(), c.firstCardKind == 0 ? "btnCardPlayer" : "btnCardGoods");
        }
        // The fourth card of an offer has no slot and is left out.
        EXPECT_FALSE(logged("missing node,,nodeCard4"));
        EXPECT_FALSE(tq::seek<engine::ParticleSystemQuad>(popup->getRootNode(), "effect")->isActive());
        EXPECT_EQ(focusName(), "btnGetReward1");
        // The popup has to be gone and the base running again before the next case opens its own.
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryRewardsTest, ACodeThatNamesNoChapterOpensNothing) {
    offers();
    // 40 and 41 point at chapter 4, past the three in the store. 0 is the value a successful claim
    // leaves behind, and 5 has no chapter in its tens.
    for (int code : {40, 41, 0, 5}) {
        user().__set_ChapterReward(int16_t(code));
        auto* popup = new tq::MenuChapterRewards();
        // The two opening steps are called by hand, in this order, because a popup that refuses in
        // onInit never gets to run as a screen.
        ASSERT_TRUE(popup->setInitParams());
        EXPECT_FALSE(popup->onInit()) << code;
        // This popup was never put on the scene stack, so the test owns it and frees it, through
        // its Ref base.
        delete static_cast<engine::Ref*>(popup);
    }
}

TEST_F(StoryRewardsTest, AClaimAddsTheRewardAndAnimatesTheChosenCardOnly) {
    auto* popup = openRewards(20);
    // The answer is held back so that the loading panel can be seen while the claim is out.
    // Without releaseAll below, the claim would stay unanswered.
    server().answerHeld(96, granted());
    // Focus starts on the first button, so two steps right reach the third, which gives the index
    // 2 expected in the request.
    press(testsupport::Key::Right);
    press(testsupport::Key::Right);
    press(testsupport::Key::Enter);
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    clubsim::transport::receiveChapterReward::Request request;
    ASSERT_TRUE(server().sent(96).at(0).decode(request));
    EXPECT_EQ(request.ChapterReward, 20);
    EXPECT_EQ(request.ItemIndex, 2);
    EXPECT_EQ(request.UserId, kUserId);
    EXPECT_TRUE(logged("send ChapterReward 20,ItemIndex 2"));
    EXPECT_EQ(popup->getChosen(), 2);
    // Clearing the code to 0 uses the offer up, as 0 opens no popup.
    EXPECT_EQ(user().ChapterReward, 0);
    EXPECT_EQ(store().getUserTeam().Players.count(203), 1u);
    EXPECT_EQ(store().getBag().count(55), 1u);

    engine::Node* root = popup->getRootNode();
    // These checks come before any wait, so they see the start of the animation: title, buttons
    // and the two other cards gone, the shine up.
    EXPECT_FALSE(shown("nodeTitle"));
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(shown("btnGetReward" + std::to_string(k)));
    EXPECT_FALSE(shown("nodeReward1"));
    EXPECT_FALSE(shown("nodeReward2"));
    EXPECT_TRUE(shown("nodeReward3"));
    EXPECT_TRUE(shown("nodeShine"));
    // After 0.6 seconds the card has finished its move and the popup is still open. After 1.6 more
    // it has closed itself, with no key pressed.
    wait(0.6);
    engine::Node* card = tq::seek<engine::Node>(root, "nodeCard3");
    EXPECT_FLOAT_EQ(card->getPosition().x, 682.0f);
    EXPECT_FLOAT_EQ(card->getPosition().y, 384.0f);
    EXPECT_TRUE(tq::seek<engine::ParticleSystemQuad>(root, "effect")->isActive());
    EXPECT_EQ(top(), popup);
    wait(1.6);
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

// The world rectangle of a node's content box.
engine::Rect worldBox(const engine::Node* node) {
    // Two opposite corners are converted and then sorted, so a mirrored node still gives a
    // rectangle with positive sides. This fits nodes that are not rotated.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    // The width check rejects an empty rectangle, which could otherwise pass as lying inside. Half
    // a unit of slack on each side absorbs rounding.
    return inner.size.width > 0 && inner.getMinX() >= outer.getMinX() - 0.5f &&
           inner.getMaxX() <= outer.getMaxX() + 0.5f && inner.getMinY() >= outer.getMinY() - 0.5f &&
           inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

TEST_F(StoryRewardsTest, CardsAreDrawnInTheirSlotsClearOfTheButtonsAndTheClaimedOneLandsInTheShine) {
    for (int code : {20, 31}) {
        SCOPED_TRACE(code);
        auto* popup = openRewards(code);
        ASSERT_NE(popup, nullptr);
        wait(1.0);  // the popup's opening animation
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            engine::Node* slot = tq::seek<engine::Node>(popup->getRootNode(), "nodeCard" + std::to_string(k));
            const engine::Rect card = drawnRect(slot->getChildByTag(255));
            const engine::Rect box = worldBox(slot);
            EXPECT_TRUE(inside(card, box))
                << "card " << testing::PrintToString(card) << " slot " << testing::PrintToString(box);
            // The card's middle is the slot's.
            EXPECT_NEAR(card.getMidX(), box.getMidX(), 2.0f);
            EXPECT_NEAR(card.getMidY(), box.getMidY(), 2.0f);
            EXPECT_FALSE(card.intersectsRect(drawnRect("btnGetReward" + std::to_string(k))));
            EXPECT_TRUE(seen("btnGetReward" + std::to_string(k)));
        }
        // The claim is run for the player offer alone. The break also ends the loop, so code 31
        // has to stay the last entry.
        if (code == 31) break;
        server().answer(96, granted());
        press({testsupport::Key::Right, testsupport::Key::Right, testsupport::Key::Enter});
        settle();
        // Measured between the end of the card's move and the popup closing itself; a later look
        // would find no popup.
        wait(0.6);
        const engine::Rect card =
            drawnRect(tq::seek<engine::Node>(popup->getRootNode(), "nodeCard3")->getChildByTag(255));
        const engine::Rect shine = drawnRect("shine");
        EXPECT_NEAR(card.getMidX(), shine.getMidX(), 2.0f) << "the claimed card lands in the shine";
        EXPECT_NEAR(card.getMidY(), shine.getMidY(), 2.0f);
        wait(1.6);
        untilRunning(base());
    }
}

TEST_F(StoryRewardsTest, EveryFailedClaimIsToldAndClosesThePopupWithTheOfferLeft) {
    struct Case {
        std::string name;
        int result;
        bool transport;
        std::string message;
        bool achievement;
    };
    // A result counts as success by its sign and bits together: 0x40 is positive with the bit set
    // and succeeds, 2 is positive without it and fails. As a signed byte -64 is 0xC0, which has
    // bit 0x40 set, yet it is still a refusal. An empty message marks the case where no message
    // box is expected.
    const Case cases[] = {
        {"refused", -3, false, "Already received", false},
        // -64 carries bit 0x40, but a refusal asks for no achievement check.
        {"refused with the bit", -64, false, "Already received", false},
        {"other positive", 2, false, "Already received", false},
        {"success with an achievement", 0x40, false, "", true},
        {"transport", 0, true, text(3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and bag are reset for each case, since the successful claim leaves goods 55
        // behind and the transport case after it expects none. openRewards puts the code back to
        // 31 in the same way.
        server().forgetSent();
        store().setBag({});
        auto* popup = openRewards(31);
        if (c.transport) {
            server().failNext(96);
        } else {
            // Refusals carry the full rewards too, so the empty bag below proves that a refused
            // answer's content is ignored.
            clubsim::transport::receiveChapterReward::Response answer = granted();
            answer.__set_Result(int8_t(c.result));
            answer.__set_Message("Already received");
            server().answer(96, answer);
        }
        // The achievement call has an answer ready in every case, so an unwanted check shows up in
        // the count below.
        server().answer(84, clubsim::transport::getAchievementParams::Response());
        ASSERT_TRUE(tap("btnGetReward1"));
        settle();
        EXPECT_EQ(server().count(84), c.achievement ? 1u : 0u);
        if (c.message.empty()) {
            EXPECT_EQ(user().ChapterReward, 0);
            wait(2.2);
            untilRunning(base());
            EXPECT_EQ(top(), base());
            continue;
        }
        untilRunning(top());
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(textOf("msg", top()), c.message);
        // The code is kept, so the same offer can be opened again after the failure.
        EXPECT_EQ(user().ChapterReward, 31);
        EXPECT_EQ(store().getBag().count(55), 0u);
        // One press on the button closes the message box and the popup under it, which is why the
        // base is on top next.
        ASSERT_TRUE(tap("btnOk"));
        untilRunning(base());
        EXPECT_EQ(top(), base());
        (void)popup;
    }
}

// --- Friends on a chapter or stage ----------------------------------------------------------------

class StoryFriendsTest : public storytest::StoryTest {
protected:
    tq::MenuStoryFriends* openFriends(int count) {
        tq::GlobalData::Friends_t friends;
        // Ids run from 100 in list order, so the friend at index 13 is 113.
        for (int k = 0; k < count; ++k) friends.push_back(storytest::friendOn(100 + k, 101));
        return open<tq::MenuStoryFriends>([&](tq::MenuStoryFriends* popup) { popup->setFriends(friends); });
    }
    engine::ui::ScrollView* grid() {
        // Looked up from the top screen on each call, so the friends popup must be on top.
        return tq::seek<engine::ui::ScrollView>(top()->getRootNode(), "grdFriends");
    }
};

TEST_F(StoryFriendsTest, CellsSitThreeToARowFromTheTop) {
    struct Case {
        int count;
        std::vector<engine::Vec2> cells;  // the first cells and the last
        float innerHeight;
    };
    // Cells are 200 by 200. The column is the index modulo 3, and rows count down from the inner
    // height: of 10 friends the last, index 9, is in the fourth row, at x 0 and y 800 - 4 * 200 =
    // 0. Four friends fill two rows but the height stays 600, and 12 friends get 1000, with their
    // last row at y 200.
    const Case cases[] = {
        {4, {{0, 400}, {200, 400}, {400, 400}, {0, 200}}, 600},
        {9, {{0, 400}, {200, 400}, {400, 400}, {0, 200}, {400, 0}}, 600},
        {10, {{0, 600}, {200, 600}, {400, 600}, {0, 400}, {0, 0}}, 800},
        {12, {{0, 800}, {200, 800}, {400, 800}, {0, 600}, {400, 200}}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<int> indexes = {0, 1, 2, 3, c.count - 1};
        // With four friends the last index is 3, already in the list; the extra entry would read
        // past the four expected cells.
        if (c.count == 4) indexes.pop_back();
        for (size_t k = 0; k < indexes.size(); ++k) {
            const engine::Vec2 at = tq::MenuStoryFriends::cellPosition(indexes[k], c.count);
            EXPECT_FLOAT_EQ(at.x, c.cells[k].x) << "friend " << indexes[k];
            EXPECT_FLOAT_EQ(at.y, c.cells[k].y) << "friend " << indexes[k];
        }
        openFriends(c.count);
        EXPECT_FLOAT_EQ(grid()->getInnerContainerSize().height, c.innerHeight);
        EXPECT_FLOAT_EQ(grid()->getInnerContainerSize().width, 600.0f);
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryFriendsTest, CellsAreBuiltAsTheyScrollIntoViewAndOpenTheirFriend) {
    auto* popup = openFriends(15);
    engine::ui::ScrollView* list = grid();
    // Inner height 1200, rows at 1000 down to 200: the four top rows are in the band at first.
    EXPECT_EQ(list->getChildrenCount(), 12u);
    // Fifteen friends make five rows; the twelve cells of the first four are built and the three
    // of the last row wait as pending.
    ASSERT_EQ(popup->getCells().pending().size(), 3u);
    frame();
    EXPECT_EQ(focusName(), "0");
    press(testsupport::Key::Right);
    EXPECT_EQ(focusName(), "1");
    // Down the rows: the grid follows the focus and the last row is built on its way in.
    for (int k = 0; k < 4; ++k) press(testsupport::Key::Down);
    frame();
    EXPECT_EQ(list->getChildrenCount(), 15u);
    EXPECT_TRUE(popup->getCells().pending().empty());
    EXPECT_EQ(focusName(), "13");
    for (engine::Node* cell : list->getChildren()) {
        // The tag is the friend's index, so the check does not depend on the order in which the
        // cells were built.
        const engine::Vec2 expected = tq::MenuStoryFriends::cellPosition(cell->getTag(), 15);
        EXPECT_FLOAT_EQ(cell->getPosition().x, expected.x);
        EXPECT_FLOAT_EQ(cell->getPosition().y, expected.y);
        EXPECT_EQ(textOf("name", cell), "Friend " + std::to_string(100 + cell->getTag()));
    }
    press(testsupport::Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
    EXPECT_EQ(store().getCurUserBrief().Id, 113);
    // The detail asks for the friend's line-up, once.
    ASSERT_TRUE(stepUntil([&] { return server().count(82) == 1; }));
    clubsim::transport::getUserBriefPlayers::Request lineUp;
    ASSERT_TRUE(server().sent(82).front().decode(lineUp));
    EXPECT_EQ(lineUp.UserId, 113);
    settle();
}

}  // namespace
