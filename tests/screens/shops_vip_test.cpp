// The VIP screen against the stand-in game server's world: the level header and its progress,
// each level's privileges and weekly gift (its player card asked once per level), the claim of
// a gift the level allows, and the recharge road to the diamond shop.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "getPlayer_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveTaskRewards_types.h"
#include "screens/shops/MenuVIP.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/NodeState.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// Every test starts from a newly created club whose gift map and gift lists already sit in the
// store, so the VIP screen can be pushed directly without visiting the rewards hub first. A test
// then changes the user, the store or the prepared server answers, opens the screen, and reads the
// result from the nodes, the draw log and the requests the server recorded.
class VipTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, so the requests below are not sent for a user who never logged in.
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("vip-player")));
        // The gift map and the gift lists, as the rewards hub leaves them.
        ts::getTasks::Request tasks;
        tasks.__set_UserId(user().Id);
        const auto offered = serve<93>(tasks);
        store().setGifts(tq::GlobalData::Gifts_t(offered.Tasks.begin(), offered.Tasks.end()));
        ts::getTaskRewards::Request rewards;
        rewards.__set_UserId(user().Id);
        const auto lists = serve<94>(rewards);
        store().setGiftRewards(tq::GlobalData::GiftRewards_t(lists.AllTasksRewardsList.begin(),
                                                             lists.AllTasksRewardsList.end()));
    }

    // Returns null when another screen is on top, so callers assert on the result before using it.
    // The push is checked with EXPECT because the fatal ASSERT form can't be used in a function
    // that returns a value. The frame at the end gives the draw-based checks something to read.
    tq::MenuVIP* openVip() {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuVIP));
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuVIP*>(top());
    }

    void tab(int level) {
        tap("v" + std::to_string(level));
        settle();
        frame();
    }

    // A missing node, or one that is not a loading bar, gives -1. The expected values here lie
    // between 0 and 100, so such a node fails the comparison instead of crashing the test.
    float percentOf(const char* bar) {
        auto* loading = dynamic_cast<engine::ui::LoadingBar*>(find(bar));
        return loading ? loading->getPercent() : -1.0f;
    }

    static std::string boxText(const engine::Rect& box) {
        std::ostringstream out;
        out << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", "
            << box.getMaxY() << ")";
        return out.str();
    }

    // Returns an empty path when the node is missing or is not a sprite. Searching that path for a
    // file name finds nothing, so the caller's check fails without a null access.
    std::string pictureOf(const char* sprite) {
        auto* picture = dynamic_cast<engine::Sprite*>(find(sprite));
        return picture ? picture->getTexturePath() : std::string();
    }
};

TEST_F(VipTest, TheHeaderShowsTheLevelAndTheRechargeToTheNext) {
    using Rows = std::vector<int32_t>;
    const struct {
        const char* what;
        // The index is the level, and the need counts from zero, not from the previous level. With
        // 3000 tenths bought, 300 yuan of the 500 for level 2 is 60 percent, and 200 remain. With
        // 255 tenths, 25.5 of 100 leaves 74.5, which the text shows as 74. A need of zero must
        // give 0 percent rather than a division by zero, even though 50 yuan were bought.
        Rows needs;  // VIPDef's HardMoneyNeed by level
        int level;
        int bought;  // HardMoneyBought, tenths of a yuan
        float percent;
        const char* help;  // "" hidden
        int nextBadge;
    } cases[] = {
        {"level 0", {0, 100, 500}, 0, 0, 0.0f, "Top up 100 more to become VIP1", 1},
        {"25.5 yuan of 100", {0, 100, 500}, 0, 255, 25.5f, "Top up 74 more to become VIP1", 1},
        {"between levels", {0, 100, 500}, 1, 3000, 60.0f, "Top up 200 more to become VIP2", 2},
        {"the top level", {0, 100, 500}, 2, 6000, 120.0f, "", 2},
        {"past the table: its last row", {0, 100, 500}, 7, 2500, 50.0f, "", 7},
        {"a next level needing nothing", {0, 0}, 0, 500, 0.0f, "Top up 0 more to become VIP1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<clubsim::structs::structVipItem> rows;
        for (int32_t need : c.needs) {
            clubsim::structs::structVipItem row;
            row.__set_HardMoneyNeed(need);
            rows.push_back(row);
        }
        // The table, the level and the recharge are all in place before the screen is pushed, so
        // each case is shown by a new screen built on its own numbers.
        store().getGlobalVals().__set_VIPDef(rows);
        user().__set_VIP(int8_t(c.level));
        user().__set_HardMoneyBought(c.bought);
        tq::MenuVIP* vip = openVip();
        ASSERT_NE(vip, nullptr);
        EXPECT_TRUE(seenText("VIP level " + std::to_string(c.level)));
        EXPECT_FLOAT_EQ(vip->progressPercent(c.level, c.nextBadge, c.bought), c.percent);
        // progressPercent may pass 100, as in the top level case where 600 yuan of 500 gives 120,
        // but the bar itself stops at 100.
        EXPECT_FLOAT_EQ(percentOf("progressBar"), std::min(100.0f, c.percent));
        // The overall bar gives each level a tenth of its length and adds a tenth of the progress
        // to the next one. Level 1 at 60 percent gives 10 + 6 = 16, and level 2 at 120 percent
        // gives 20 + 12 = 32, because the progress is not capped before it is added.
        EXPECT_FLOAT_EQ(percentOf("total_vip"), std::min(100.0f, c.percent / 10.0f + 10.0f * float(c.level)));
        if (*c.help) {
            EXPECT_TRUE(seenText(c.help));
        } else {
            EXPECT_FALSE(shown("helpNextLevel"));
        }
        EXPECT_NE(pictureOf("vzuo").find("vip" + std::to_string(c.level) + "_big"), std::string::npos);
        EXPECT_NE(pictureOf("vyou").find("vip" + std::to_string(c.nextBadge) + "_big"), std::string::npos);
        // There is no gift page for level 0, so such a user starts on level 1. Other users start
        // on their own level, even level 7 with a table of only three rows.
        EXPECT_EQ(vip->getShownLevel(), c.level == 0 ? 1 : c.level);
        // The screen is popped before the next case, which would otherwise be pushed on top of it.
        // The vip pointer is not used after this.
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(VipTest, EachLevelShowsItsPrivilegesAndGift) {
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    // The list is looked up once and used for all four levels, so switching tabs has to refill
    // this node and not replace it.
    auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstVip"));
    ASSERT_NE(list, nullptr);
    // The world: six privileges for levels 1 to 4, ten from level 5 on.
    const struct {
        // Rows are 40 apart. Six rows fit the least height of 360, so the first sits at 360 and
        // the last at 360 - 5 * 40 = 160. Ten rows need more: the height becomes 440, the first
        // row sits at 400 and the last at 400 - 9 * 40 = 40.
        int level;
        int rows;
        float innerHeight;
        float firstY;
        int rewards;  // coins, diamonds and energy, and the card of levels 3, 6 and 10
    } cases[] = {{1, 6, 360, 360, 3}, {4, 6, 360, 360, 3}, {5, 10, 440, 400, 3}, {10, 10, 440, 400, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        tab(c.level);
        EXPECT_EQ(vip->getShownLevel(), c.level);
        EXPECT_TRUE(seenText("VIP" + std::to_string(c.level) + " privileges"));
        EXPECT_TRUE(seenText("VIP" + std::to_string(c.level) + " gift pack"));
        // This one is fatal because front() and back() below are undefined on an empty list.
        ASSERT_EQ(list->getChildrenCount(), size_t(c.rows));
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 610);
        EXPECT_FLOAT_EQ(list->getInnerContainer()->getChildren().front()->getPositionY(), c.firstY);
        EXPECT_FLOAT_EQ(list->getInnerContainer()->getChildren().back()->getPositionY(),
                        c.rows > 9 ? 40.0f : 360.0f - 40.0f * float(c.rows - 1));
        EXPECT_TRUE(seenText("Weekly VIP" + std::to_string(c.level) + " gift"));
        auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("bonusList"));
        ASSERT_NE(strip, nullptr);
        // Three rewards take 420 and four take exactly 560, so the strip's inner width comes out
        // as 560 for every level tried here.
        EXPECT_EQ(strip->getChildrenCount(), size_t(c.rewards));
        // 140 a reward, raised to the strip's own width of 560.
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, std::max(560.0f, 140.0f * float(c.rewards)));
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().height, 162.0f);
        EXPECT_FALSE(strip->isSwallowTouches()) << "the list around it still scrolls";
        EXPECT_FALSE(shown("lingqu")) << "a level above the user's is never claimed";
    }
}

TEST_F(VipTest, TheGiftStripShowsEachRewardWholeInsideTheStrip) {
    ASSERT_NE(openVip(), nullptr);
    // Level 1: coins, diamonds, energy; level 10 adds a player card in front, filling the strip.
    for (int level : {1, 10}) {
        SCOPED_TRACE(level);
        tab(level);
        auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("bonusList"));
        ASSERT_NE(strip, nullptr);
        const engine::Rect slot = testsupport::worldBox(strip);
        // What each entry would paint without the strip's clip: a card cut by the strip paints
        // less than that inside it.
        std::vector<engine::DrawEntry> unclipped = drawLog().entries();
        // Only the copied entries lose their clip, and the draw log itself stays as it was. The
        // reader built from the copy then gives the full extent of each reward, which can be
        // compared with the strip's box.
        for (engine::DrawEntry& entry : unclipped) entry.hasClip = false;
        const testsupport::DrawLogReader whole(unclipped);
        const std::vector<engine::Node*>& entries = strip->getInnerContainer()->getChildren();
        ASSERT_EQ(entries.size(), level == 10 ? 4u : 3u);
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::Rect drawn = whole.drawnRect(entries[i]);
            // An empty rectangle could lie inside the strip and pass the next check, so the entry
            // must first have painted something.
            ASSERT_GT(drawn.size.width, 0.0f);
            EXPECT_TRUE(drawn.getMinX() >= slot.getMinX() && drawn.getMaxX() <= slot.getMaxX() &&
                        drawn.getMinY() >= slot.getMinY() && drawn.getMaxY() <= slot.getMaxY())
                << "entry " << boxText(drawn) << " strip " << boxText(slot);
            EXPECT_TRUE(seen(tq::seek<engine::Node>(entries[i], "name")));
        }
        // At level 10 entry 0 is the player card, which is checked for its name only. The coin,
        // diamond and energy entries after it must also show an icon and an amount.
        for (size_t i = level == 10 ? 1 : 0; i < entries.size(); ++i) {
            EXPECT_TRUE(seen(tq::seek<engine::Node>(entries[i], "icon"))) << i;
            EXPECT_TRUE(seen(tq::seek<engine::Node>(entries[i], "num"))) << i;
        }
    }
}

TEST_F(VipTest, AGiftCardIsAskedOncePerLevelAndAGiftWithoutOneAsksNothing) {
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(server().count(192), 0u) << "level 1's gift holds no card";
    EXPECT_TRUE(shown("v0ui"));
    EXPECT_FALSE(shown("vipqiuxing"));
    // The visits run in order on one screen, and asked is the running total. Level 3 asks once,
    // level 2 has no card, and the return to level 3 still counts 1. Coming back to level 3 after
    // level 6 stays at 2, which shows that cards are kept by level and not just the latest one.
    const struct {
        int level;
        size_t asked;  // getPlayer calls so far
        bool card;
    } visits[] = {{3, 1, true}, {2, 1, false}, {3, 1, true}, {6, 2, true}, {3, 2, true}, {10, 3, true}};
    for (const auto& v : visits) {
        SCOPED_TRACE(v.level);
        tab(v.level);
        EXPECT_EQ(server().count(192), v.asked);
        EXPECT_EQ(shown("vipqiuxing"), v.card);
        EXPECT_EQ(shown("v0ui"), !v.card);
        if (!v.card) continue;
        EXPECT_TRUE(seen("qiuxingtou"));
        // The picture must carry the number of the level now shown, so a kept card can't appear
        // with the portrait of the level visited before it.
        EXPECT_NE(pictureOf("qiuxingtou").find("xinzengui/V" + std::to_string(v.level) + ".png"),
                  std::string::npos);
        EXPECT_FALSE(textOf("Attack").empty());
        EXPECT_TRUE(seen("Attack"));
        EXPECT_NE(find("Rank")->getChildrenCount(), 0u) << "the card's stars";
    }
    picture("shops-vip-card");
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    ts::getPlayer::Request asked;
    // The last request belongs to level 10, the final visit that had to ask.
    ASSERT_TRUE(server().sent(192).back().decode(asked));
    EXPECT_EQ(asked.UniqueId, 14);
    EXPECT_EQ(asked.Rank, 6) << "the gift's rank";
}

TEST_F(VipTest, AnAnswerWithoutTheCardKeepsThePanelAndTheLevelAsksAgain) {
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    ts::getPlayer::Response empty;  // Result 0 without the card under key 0
    // The prepared answer serves a single call. The second request is answered by the world again,
    // which is why the attack value is filled in after the second tap.
    server().answer(192, empty);
    tab(3);
    EXPECT_EQ(server().count(192), 1u);
    EXPECT_TRUE(textOf("Attack").empty());
    tab(3);
    EXPECT_EQ(server().count(192), 2u) << "nothing was kept, so it is asked again";
    EXPECT_FALSE(textOf("Attack").empty());
}

TEST_F(VipTest, AClaimableGiftIsClaimedOnceAndStaysClaimed) {
    // With VIP 1 the screen opens on level 1, whose gift is task 257. The level and the receivable
    // flag are both set before the screen opens, so the claim button is there from the first
    // frame.
    user().__set_VIP(1);
    store().getGifts()[257].__set_CanReceive(true);
    ts::receiveTaskRewards::Response claimed;
    claimed.Rewards.__set_SoftMoney(2000);
    claimed.Rewards.__set_HardMoney(20);
    // Holding the answer back keeps the claim in flight, which gives the test time to see the
    // loading sign. The release further down comes only once the server reports one held call.
    server().answerHeld(95, claimed);
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    ASSERT_TRUE(seen("lingqu"));
    picture("shops-vip-claim");
    const int coins = user().SoftMoney;
    tap("lingqu");
    EXPECT_TRUE(loadingShown()) << "the claim waits for its answer";
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    frame();
    ts::receiveTaskRewards::Request sent;
    ASSERT_TRUE(server().sent(95).front().decode(sent));
    EXPECT_EQ(sent.TaskId, 257);
    EXPECT_EQ(sent.UserId, user().Id);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().SoftMoney, coins + 2000);
    EXPECT_FALSE(store().getGifts()[257].CanReceive);
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_FALSE(shown("lingqu"));
    // Leaving the level and returning fills the panel again, so the button must stay hidden
    // because the stored flag was cleared, not merely because the node was hidden after the claim.
    tab(2);
    tab(1);
    EXPECT_FALSE(shown("lingqu")) << "the claimed gift stays claimed";
    EXPECT_EQ(server().count(95), 1u);
}

TEST_F(VipTest, TheServerRefusesAGiftAboveTheLevelItKeeps) {
    // The device believes in VIP 1; the server keeps VIP 0 and refuses the gift.
    user().__set_VIP(1);
    store().getGifts()[257].__set_CanReceive(true);
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    const int coins = user().SoftMoney;
    tap("lingqu");
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "This task has no reward to receive.");
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_EQ(top(), vip);
    EXPECT_TRUE(shown("lingqu")) << "the claim stays offered";
    EXPECT_EQ(user().SoftMoney, coins);
}

TEST_F(VipTest, RechargeReplacesTheScreenWithTheDiamondShop) {
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(focusedNode(), find("chongzhi")) << "the focus starts on the recharge";
    press(Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
    press(Key::Back);
    // Going back from the shop reveals whatever lay beneath it. The old pointer is only compared
    // and never followed, since the replaced screen may no longer exist.
    EXPECT_NE(top(), vip) << "the VIP screen was replaced";
}

TEST_F(VipTest, OnTheGiftStripLeftAndRightPageItAndTheTabsAreReached) {
    tq::MenuVIP* vip = openVip();
    ASSERT_NE(vip, nullptr);
    // The focus is placed on the strip by name, so the test does not depend on the route the
    // remote would take to it.
    vip->getFocusState().setkeybyname(keyControl_MenuVIP::kBonusControl);
    frame();
    EXPECT_EQ(focusName(), keyControl_MenuVIP::kBonusControl);
    press(Key::Right);
    EXPECT_EQ(focusName(), keyControl_MenuVIP::kBonusControl) << "the strip pages, the focus stays";
    press(Key::Up);
    press(Key::Up);
    EXPECT_NE(focusName(), keyControl_MenuVIP::kBonusControl);
}

}  // namespace
