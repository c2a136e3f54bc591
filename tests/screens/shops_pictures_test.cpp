// The shops that show what their opener hands over, painted (CLUBSIM_PICTURES keeps the
// pictures) against the stand-in game server's world: the refreshing shop with the offers the
// main menu asked for, the points and coupon grids with a player's card popup, and the VIP
// screen with its gift strip. Each shows its texts with glyphs for every character and the focus
// where the player sees it: the finger pointer in view.
#include <gtest/gtest.h>

#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "inputCDKey_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/shops/MenuJiFenShangCheng.h"
#include "screens/shops/MenuJiFenShangChengTip.h"
#include "screens/shops/MenuLiQuanShangCheng.h"
#include "screens/shops/MenuShopRefresh.h"
#include "screens/shops/MenuVIP.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

class ShopPicturesTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("pictures-player")));
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        ts::inputCDKey::Request code;
        code.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        code.__set_CDKey("SHOPPER");
        ASSERT_EQ(serve<152>(code).Result, 0);
        loadUserGameData();
    }

    // The frame as the player sees it: every character has its glyph and the focus shows.
    void expectReadable(const char* name) {
        frame();
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        ASSERT_NE(focusedNode(), nullptr) << name << ": no focus";
        engine::Node* pointer = top()->getPointer();
        ASSERT_NE(pointer, nullptr) << name;
        EXPECT_TRUE(seen(pointer)) << name << ": the finger pointer is not in view";
        picture(name);
    }
};

TEST_F(ShopPicturesTest, TheRefreshingShopWithTheOffersTheMainMenuAskedFor) {
    ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    hub->getKeyControl().setkeybyname("xinhuoshangdian");
    frame();
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* shop = dynamic_cast<tq::MenuShopRefresh*>(top());
    ASSERT_NE(shop, nullptr);
    for (int row = 0; row < 6; ++row) {
        engine::Node* cell = find("grid")->getChildren().at(size_t(row));
        EXPECT_FALSE(textOf("name", cell).empty()) << "row " << row << " shows its offer";
        EXPECT_FALSE(textOf("price", cell).empty()) << "row " << row;
    }
    expectReadable("refresh-shop");
}

TEST_F(ShopPicturesTest, ThePointsAndCouponGridsAndAPlayersCard) {
    const struct {
        bool coupons;
        const char* grid;
        const char* card;
    } cases[] = {{false, "points-shop", "points-card"}, {true, "coupon-shop", "coupon-card"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuJiFenRuKou));
        untilRunning(top());
        frame();
        if (c.coupons) press(Key::Right);
        press(Key::Enter);
        settle();
        untilRunning(top());
        QuorvelLib::Scene* shop = top();
        ASSERT_TRUE(c.coupons ? dynamic_cast<tq::MenuLiQuanShangCheng*>(shop) != nullptr
                              : dynamic_cast<tq::MenuJiFenShangCheng*>(shop) != nullptr);
        expectReadable(c.grid);
        // The first cell holds a player: its card opens over the grid.
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NE(top(), shop) << "the player's card";
        expectReadable(c.card);
        while (top() != base()) press(Key::Back);
    }
}

TEST_F(ShopPicturesTest, TheVipScreenWithItsGiftStrip) {
    ts::getTasks::Request tasks;
    tasks.__set_UserId(user().Id);
    const auto offered = serve<93>(tasks);
    store().setGifts(tq::GlobalData::Gifts_t(offered.Tasks.begin(), offered.Tasks.end()));
    ts::getTaskRewards::Request rewards;
    rewards.__set_UserId(user().Id);
    const auto lists = serve<94>(rewards);
    store().setGiftRewards(
        tq::GlobalData::GiftRewards_t(lists.AllTasksRewardsList.begin(), lists.AllTasksRewardsList.end()));
    ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuVIP));
    untilRunning(top());
    settle();
    ASSERT_NE(dynamic_cast<tq::MenuVIP*>(top()), nullptr);
    expectReadable("vip");
    tap("v3");
    settle();
    expectReadable("vip-3");
}

}  // namespace
