// The shop hub: reached from the main menu by remote, its doors by tag (the tags it does not know
// open nothing), the gift-code door, and every shop coming back to the hub.
#include <gtest/gtest.h>

#include "platform/engine/ui/Button.h"
#include "screens/shops/MenuShop.h"
#include "tests/screens/hub_test_support.h"

namespace {

using namespace hubtest;
using tq::ScreenType;

class ShopHubTest : public HubTest {};

TEST_F(ShopHubTest, TheHubsShopButtonOpensItWithTheDiamondsShown) {
    tq::MenuMain* hub = openHub();
    press({Key::Right, Key::Up, Key::Right, Key::Right});
    ASSERT_EQ(focusName(), "gouwuzhongxin");
    // Empties the server's record of requests, so the zero expected below covers only what the
    // button press and the shop's opening send, not the traffic of reaching the main menu.
    server().forgetSent();
    press(Key::Enter);
    untilRunning(top());
    auto* shop = dynamic_cast<tq::MenuShop*>(top());
    ASSERT_NE(shop, nullptr);
    frame();
    EXPECT_TRUE(seenText("300")) << "the player's diamonds";
    for (const char* door : {"goumaigunshi", "qiuxingkabao", "daojushangdian", "btnCDKey"}) {
        EXPECT_TRUE(seen(door)) << door;
    }
    EXPECT_EQ(server().sent().size(), 0u) << "the hub asks nothing";
    press(Key::Back);
    EXPECT_EQ(top(), hub);
}

TEST_F(ShopHubTest, EachDoorOpensItsScreenOverTheHubAndBackReturnsToIt) {
    // The last four rows override the tag to show what picks the screen: "daojushangdian" with tag
    // 0 opens the diamond shop instead of its own, while tags 2 and 4 open nothing.
    const struct {
        const char* button;
        int tag;            // -1: the layout's own
        ScreenType screen;  // Count: nothing opens
    } cases[] = {
        {"goumaigunshi", -1, ScreenType::MenuShopDiamond},
        {"qiuxingkabao", -1, ScreenType::MenuShopPlayerPack},
        {"daojushangdian", -1, ScreenType::MenuShopCommodity},
        {"btnCDKey", -1, ScreenType::MenuCDkey},
        {"goumaigunshi", 2, ScreenType::Count},
        {"qiuxingkabao", 4, ScreenType::Count},
        {"daojushangdian", 0, ScreenType::MenuShopDiamond},
        // The gift-code door opens its screen whatever its tag.
        {"btnCDKey", 1, ScreenType::MenuCDkey},
    };
    // One shop instance serves all the rows, so each row has to end with it on top again and its
    // button's tag put back.
    tq::MenuShop* shop = open<tq::MenuShop>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " tag " + std::to_string(c.tag));
        auto* button = dynamic_cast<engine::ui::Button*>(find(c.button, shop));
        ASSERT_NE(button, nullptr);
        // Buttons recur in the table, so the layout's tag is kept and restored at the end of the
        // pass; a -1 row then means the layout's tag wherever it stands in the table.
        const int layoutTag = button->getTag();
        if (c.tag >= 0) button->setTag(c.tag);
        // The sound record grows from row to row, so the click is checked as one more than before
        // the tap. It is expected even where the tag opens nothing.
        const size_t clicks = sounds().size();
        tap(button);
        untilRunning(top());
        EXPECT_EQ(sounds().size(), clicks + 1) << "the click sound plays";
        if (c.screen == ScreenType::Count) {
            EXPECT_EQ(top(), shop);
        } else {
            EXPECT_TRUE(topIs(c.screen));
            press(Key::Back);
            EXPECT_EQ(top(), shop) << "the shop pops back to the hub";
        }
        button->setTag(layoutTag);
    }
}

TEST_F(ShopHubTest, TheRemoteReachesEveryDoorAndPressesIt) {
    tq::MenuShop* shop = open<tq::MenuShop>();
    frame();
    const struct {
        Key key;
        // Each target is where the focus lands after its key, starting from "goumaigunshi": two
        // steps right, down to the gift-code door and up again, then two steps left to the start.
        const char* to;
    } moves[] = {{Key::Right, "qiuxingkabao"}, {Key::Right, "daojushangdian"}, {Key::Down, "btnCDKey"},
                 {Key::Up, "daojushangdian"},  {Key::Left, "qiuxingkabao"},    {Key::Left, "goumaigunshi"}};
    EXPECT_EQ(focusedNode(), find("goumaigunshi", shop)) << "the focus starts on the first shop";
    for (const auto& m : moves) {
        press(m.key);
        EXPECT_EQ(focusedNode(), find(m.to, shop)) << m.to;
        EXPECT_TRUE(seen(m.to));
    }
    // The walk has ended back on "goumaigunshi", so Enter has to open the diamond shop.
    press(Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
}

}  // namespace
