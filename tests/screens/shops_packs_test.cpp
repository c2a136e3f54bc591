// The player-pack shop against the stand-in game server's world: the pack rows built as they
// scroll into view at their places, the first row chosen at opening, the detail of a chosen
// pack, the purchase whose cards join the squad, and the purchases that send nothing.
#include <gtest/gtest.h>

#include "buyPackage_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/shops/MenuShopPlayerPack.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// The world's packs (tools/gameserver/world/config.json): 1 Bronze, 50 diamonds, one card of
// Tomas Weir and Kai Lund; 2 silver, 120 diamonds, three cards of Nico Ferro, Jonas Pell and
// Aron Kade; 3 gold, 280 diamonds, five cards. A new club holds 300 diamonds.
constexpr int kStartDiamonds = 300;

// Packs, prices and balance are read from the client's store, so tests change them there before
// opening the shop; code 1 gives the server's own view for comparison.
class PackShopTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("pack-buyer")));
    }

    // Every call builds a new shop from the packs then in the store. The result is null when
    // another screen is on top.
    tq::MenuShopPlayerPack* openShop() {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuShopPlayerPack));
        untilRunning(top());
        frame();
        return dynamic_cast<tq::MenuShopPlayerPack*>(top());
    }

    engine::ui::ScrollView* list() { return dynamic_cast<engine::ui::ScrollView*>(find("goodsList")); }

    // A missing node or one that is no image gives an empty path, so the comparison fails instead
    // of the test crashing.
    std::string pictureOf(const char* name) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(find(name));
        return image ? image->getTexturePath() : std::string();
    }

    // The reward popup closed the way the player closes it, once its cards are dealt.
    void closeRewards() {
        auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
        ASSERT_NE(popup, nullptr);
        // Waits for the popup's own sign that its cards are dealt, so the Back key is not pressed
        // too early.
        ASSERT_TRUE(stepUntil([&] { return popup->isCardsAnimDone(); }));
        press(Key::Back);
        untilRunning(top());
    }

    // Asks the server directly, past the client's store, so a test can tell cards the server has
    // given from cards only shown.
    size_t serverSquadSize() {
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        return serve<1>(request).UserTeam.Players.size();
    }
};

TEST_F(PackShopTest, TheFirstRowIsChosenAtOpeningAndAChosenRowShowsItsPack) {
    // Counted before opening, so the difference is exactly the one click of the automatic choice.
    const size_t clicks = sounds().size();
    tq::MenuShopPlayerPack* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(sounds().size(), clicks + 1) << "the first row is chosen as if tapped";
    EXPECT_TRUE(seenText(std::to_string(kStartDiamonds)));
    const auto rows = testsupport::rowsOf(list(), tq::MenuShopPlayerPack::kRowLayout);
    ASSERT_EQ(rows.size(), 3u);
    // Rows lie 75 apart from the top down: 545, 470, 395.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 545);
    EXPECT_FLOAT_EQ(rows[2]->getPositionY(), 395);
    // The buy button's tag carries the key of the chosen pack and changes with every choice.
    EXPECT_EQ(shop->getBuyButton()->getTag(), 1);
    EXPECT_TRUE(shop->getRowButtons()[0]->isHighlighted());
    EXPECT_TRUE(seenText("50"));
    EXPECT_TRUE(seenText("Chance to get: Tomas Weir, Kai Lund, and other stars!"));
    EXPECT_EQ(pictureOf("picture"), "res/images/ui/cardplayer/pack_bronze.png");
    EXPECT_TRUE(seenText("Silver"));
    // The remote starts on the rows: down moves to the silver pack, the centre key chooses it.
    ASSERT_EQ(focusedNode(), shop->getRowButtons()[0]);
    press(Key::Down);
    press(Key::Enter);
    EXPECT_EQ(shop->getBuyButton()->getTag(), 2);
    EXPECT_FALSE(shop->getRowButtons()[0]->isHighlighted());
    EXPECT_TRUE(shop->getRowButtons()[1]->isHighlighted());
    frame();
    EXPECT_TRUE(seenText("120"));
    EXPECT_TRUE(seenText("Chance to get: Nico Ferro, Jonas Pell, Aron Kade, and other stars!"));
    EXPECT_EQ(pictureOf("picture"), "res/images/ui/cardplayer/pack_silver.png");
    press(Key::Right);
    EXPECT_EQ(focusedNode(), shop->getBuyButton()) << "right goes to the buy button";
    EXPECT_TRUE(seen("Button_Buy"));
    press(Key::Left);
    // The focus returns to the chosen second row, not to the first one.
    EXPECT_EQ(focusedNode(), shop->getRowButtons()[1]) << "left goes back to the rows";
}

TEST_F(PackShopTest, EightPacksKeepTheListsSizeAndMoreMakeItTaller) {
    // A copy, because the loop replaces the stored packs and still needs the world's three as
    // patterns.
    const auto world = store().getGlobalVals().PlayerPackagesDef;
    // Up to eight packs the inner height stays 620. Above that it is 75 for each row and 75 more:
    // nine rows give 750, twelve give 975. The first row lies 75 below the top in each case, at
    // 545, 675 and 900.
    const struct {
        int packs;
        std::vector<float> places;
        engine::Size inner;
    } cases[] = {
        {8, {545, 470, 395, 320, 245, 170, 95, 20}, {180, 620}},
        {9, {675, 600, 525, 450, 375, 300, 225, 150, 75}, {180, 750}},
        {12, {900, 825, 750, 675, 600, 525, 450, 375, 300, 225, 150, 75}, {180, 975}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packs);
        std::map<int32_t, clubsim::structs::structCardPackage> packs;
        // Keys go up in tens, so they differ from the row numbers and the tag 10 can only be the
        // first key. The three patterns take turns: keys 10, 20 and 30 use packs 2, 3 and 1.
        for (int key = 1; key <= c.packs; ++key) packs[key * 10] = world.at(1 + key % 3);
        store().getGlobalVals().__set_PlayerPackagesDef(packs);
        tq::MenuShopPlayerPack* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getBuyButton()->getTag(), 10) << "the first key's row is chosen";
        if (c.packs > 9) {
            // Rows past one pitch below the view wait for the list to move.
            testsupport::expectLazyList(list(), tq::MenuShopPlayerPack::kRowLayout, c.places, c.inner);
        } else {
            // Nine rows all lie within one pitch of the view: built at once.
            EXPECT_EQ(list()->getInnerContainerSize(), c.inner);
            const auto rows = testsupport::rowsOf(list(), tq::MenuShopPlayerPack::kRowLayout);
            ASSERT_EQ(rows.size(), c.places.size());
            for (size_t k = 0; k < rows.size(); ++k)
                EXPECT_FLOAT_EQ(rows[k]->getPositionY(), c.places[k]) << k;
        }
        press(Key::Back);
        EXPECT_NE(top(), shop);
    }
}

TEST_F(PackShopTest, ABoughtPackBringsItsCardsIntoTheSquadAndTheRewardPopup) {
    tq::MenuShopPlayerPack* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const size_t squad = user().Id ? store().getUserTeam().Players.size() : 0;
    // Client and server must start from the same squad size, or the growth by three further down
    // would prove nothing.
    ASSERT_EQ(serverSquadSize(), squad);
    // Down and Enter choose the silver pack, Right moves to the buy button and the second Enter
    // asks for confirmation.
    press(Key::Down);
    press(Key::Enter);
    press(Key::Right);
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText("Buy the Silver pack for 120 Diamonds?"));
    EXPECT_EQ(server().count(29), 0u) << "nothing leaves before Yes";
    // Set before Yes is pressed, so the loading overlay and the pending state can be seen while
    // the answer is held.
    world_->holdNext(29);
    press(Key::Enter);
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(shop->isPending());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    ASSERT_EQ(server().count(29), 1u);
    ts::buyPackage::Request request;
    ASSERT_TRUE(server().sent(29)[0].decode(request));
    EXPECT_EQ(request.PackageId, 2);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    // The balance goes from 300 to 180, and the squad grows by the silver pack's three cards.
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 120);
    EXPECT_EQ(store().getUserTeam().Players.size(), squad + 3);
    EXPECT_EQ(serverSquadSize(), squad + 3) << "the cards are the server's";
    closeRewards();
    ASSERT_EQ(top(), shop);
    frame();
    EXPECT_TRUE(seenText(std::to_string(kStartDiamonds - 120)));
}

TEST_F(PackShopTest, PacksThatCannotBeBoughtSendNothing) {
    auto packs = store().getGlobalVals().PlayerPackagesDef;
    // Each row has one reason to fail: 49 diamonds against a price of 50, or a key of 300, which
    // no single byte can hold, with diamonds enough to pay.
    const struct {
        const char* what;
        int key;
        int diamonds;
        const char* icon;
        std::string logged;  // "" none looked for
        bool shortfall;
    } cases[] = {
        {"too few diamonds", 1, 49, "pack_bronze.png", "", true},
        {"a key past a byte", 300, 300, "pack_bronze.png", "does not fit", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shop gets this one pack only. It is chosen on opening, so Right and Enter are enough
        // to press the buy button.
        std::map<int32_t, clubsim::structs::structCardPackage> one{{c.key, packs.at(1)}};
        one[c.key].__set_PackageIcon(c.icon);
        store().getGlobalVals().__set_PlayerPackagesDef(one);
        user().__set_HardMoney(c.diamonds);
        tq::MenuShopPlayerPack* shop = openShop();
        ASSERT_NE(shop, nullptr);
        press(Key::Right);
        press(Key::Enter);
        // Both cases end before the question to the player; only the lack of diamonds is told in a
        // dialog.
        EXPECT_EQ(messageBox(), nullptr);
        EXPECT_EQ(dialog() != nullptr, c.shortfall);
        if (c.shortfall) EXPECT_EQ(dialogMessage(), text(163));
        if (!c.logged.empty()) EXPECT_TRUE(logged(c.logged));
        EXPECT_EQ(server().count(29), 0u);
        while (top() != shop) press(Key::Back);
        // The loop above closes whatever lies over the shop; this press leaves the shop itself, so
        // the next round starts from the screen beneath.
        press(Key::Back);
    }
}

TEST_F(PackShopTest, TheDescriptionListsThePlayersAndABadIconShowsTheDefault) {
    clubsim::structs::structPlayerBrief a, b;
    a.__set_Name("Ana");
    b.__set_Name("Bo");
    // Each name brings its own comma, so an empty list leaves just the two fixed parts of the
    // sentence.
    EXPECT_EQ(tq::MenuShopPlayerPack::packDescription({}), "Chance to get: and other stars!");
    EXPECT_EQ(tq::MenuShopPlayerPack::packDescription({a, b}), "Chance to get: Ana, Bo, and other stars!");
    auto packs = store().getGlobalVals().PlayerPackagesDef;
    // An icon has to be a plain file name. One with folders in it is logged and replaced by the
    // default picture, seen at once because the first pack is chosen on opening.
    packs.at(1).__set_PackageIcon("../../save1");
    store().getGlobalVals().__set_PlayerPackagesDef(packs);
    openShop();
    EXPECT_EQ(pictureOf("picture"), "res/images/ui/cardplayer/pack_default.png");
    EXPECT_TRUE(logged("no file name"));
}

}  // namespace
