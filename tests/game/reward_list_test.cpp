// The reward list: entry order and positions, the currency rows and the VIP row, the VIP double
// badge, goods, fragments and commodities with their amounts, and the player cards of a brief.
#include "game/RewardListWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextSystem_types.h"
#include "framework/QvrlWebImage.h"
#include "framework/TextManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "tests/game/CardTest.h"

namespace {

using cardtest::node;
using cardtest::sprite;
using cardtest::text;
using testsupport::LayoutFile;
using testsupport::LayoutNode;
using tq::RewardListWidget;
using Names = std::vector<std::string>;

// Rank 2 and RankMax 3 differ so that a card drawn with the wrong one of them shows a different
// background.
clubsim::structs::structPlayerBrief playerBrief(int uniqueId, const std::string& name) {
    clubsim::structs::structPlayerBrief p;
    p.__set_UniqueID(uniqueId);
    p.__set_PlayerId(uniqueId * 10);
    p.__set_Name(name);
    p.__set_Rank(clubsim::structs::RankDef::type(2));
    p.__set_RankMax(clubsim::structs::RankDef::type(3));
    p.__set_Profile("p.png");
    return p;
}

// The category picks the layout of the entry: 4 is a fragment, 7 a commodity on a currency-style
// row, and the other categories used here, 2, 3 and 5, take the goods layout.
clubsim::structs::structGoodsBrief goodsBrief(int category, int quantity,
                                              const std::string& profile = "g.png") {
    clubsim::structs::structGoodsBrief g;
    g.__set_Id(8);
    g.__set_Name("Goods");
    g.__set_Category(clubsim::structs::CategoryType::type(category));
    g.__set_Rank(1);
    g.__set_Profile(profile);
    g.__set_Quantity(quantity);
    return g;
}

// Gives the tests a text table with predictable strings and an empty node for the widget to fill.
// gtest builds a new fixture for each test, so entries added in one test are not counted in the
// next.
class RewardListTest : public cardtest::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        QuorvelLib::Texts table;
        // These are the text ids of the currency names. Each string repeats its own id, so an
        // expected "text 20" proves which id a row asked for.
        for (int id : {16, 17, 18, 19, 20, 21, 22, 23, 24, 1713}) {
            QuorvelLib::AString text;
            text.__set_m_langString({"text " + std::to_string(id)});
            table.m_id2String[id] = text;
        }
        // The number is the position in m_langString. Those lists hold one string each, so EN has
        // to map to 0.
        table.__set_m_lang2Id({{"EN", 0}});
        QuorvelLib::TextManager::sharedTextManager()->setTexts(table);
        QuorvelLib::TextManager::sharedTextManager()->setLanguage("EN");
        list = holder();
    }

    // Names the layout each entry was loaded from, in child order, so that one comparison checks
    // the kind and the order of the entries together.
    Names layouts() const {
        Names names;
        for (engine::Node* entry : list->getChildren())
            names.push_back(engine::LayoutRecord::originOf(entry));
        return names;
    }

    engine::Node* list = nullptr;
};

// Entries are placed without gaps for what is left out: two cards, SoftMoney, HardMoney and one
// item stand at x 0, 140, 280, 420 and 560, although the amounts between the two currencies are 0.
// Jifen is set but gets no row. The third argument of setRewardList becomes the tag of the
// entries.
TEST_F(RewardListTest, PlayersThenCurrenciesThenGoodsEach140Apart) {
    clubsim::structs::structRewardBrief brief;
    brief.Players = {playerBrief(1, "First"), playerBrief(2, "Second")};
    brief.__set_SoftMoney(100);
    brief.__set_HardMoney(5);
    brief.__set_Jifen(40);
    brief.Goods = {goodsBrief(3, 1)};
    RewardListWidget::setRewardList(list, brief, 2);

    EXPECT_EQ(layouts(), (Names{RewardListWidget::kPlayerLayout, RewardListWidget::kPlayerLayout,
                                RewardListWidget::kRowLayout, RewardListWidget::kRowLayout,
                                RewardListWidget::kGoodsLayout}));
    const std::vector<engine::Node*>& entries = list->getChildren();
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->getPositionX(), 140.0f * float(i));
        EXPECT_EQ(entries[i]->getPositionY(), 0.0f);
        EXPECT_EQ(entries[i]->getTag(), 2);
    }
    EXPECT_EQ(textOf(entries[0], "name"), "First");
    EXPECT_EQ(textOf(entries[1], "name"), "Second");
    EXPECT_EQ(textOf(entries[2], "name"), "text 16");
    EXPECT_EQ(textOf(entries[3], "name"), "text 20");

    // A second call adds a second set, overlapping from x 0.
    RewardListWidget::setRewardList(list, brief, 0);
    // The first five entries are still there, and the new ones start at index 5. A caller that
    // wants to refresh a list must clear the node first.
    ASSERT_EQ(list->getChildrenCount(), 10u);
    EXPECT_EQ(list->getChildren()[5]->getPositionX(), 0.0f);
    EXPECT_EQ(list->getChildren()[5]->getTag(), 0);

    engine::Node* empty = holder();
    // The setters mark SoftMoney and VIP as set even with 0, so this shows that the value decides
    // whether a row appears, not the Thrift flag.
    clubsim::structs::structRewardBrief onlyPoints;
    onlyPoints.__set_Jifen(40);
    onlyPoints.__set_SoftMoney(0);
    onlyPoints.__set_VIP(0);
    RewardListWidget::setRewardList(empty, onlyPoints, 0);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

// To put a box at its place, the entry's position must make up for anchor, size and scale. The
// card needs x 0 + 0.5 x 140 = 70, the row 140 + 0.25 x 100 = 165, and the half-size goods entry
// 280 + 0.5 x 70 = 315. Vertically the same rule gives 81, 120 and 40.5.
TEST_F(RewardListTest, EachEntrysBoxStartsAtItsPlaceWhateverItsLayoutsAnchorAndScale) {
    // The packaged card layouts stand on their centre; a strip shows its cards whole only when
    // the entries' boxes, not their anchors, stand 140 apart from (0, 0).
    layout(RewardListWidget::kPlayerLayout,
           LayoutFile(LayoutNode::node("root")
                          .anchor(0.5f, 0.5f)
                          .size(140, 162)
                          .children({node("photo"), sprite("bg"), sprite("bar"), text("name"),
                                     sprite("property"), node("advance"), sprite("vip2").visible(false)})));
    layout(RewardListWidget::kRowLayout,
           LayoutFile(LayoutNode::node("root")
                          .anchor(0.25f, 1.0f)
                          .size(100, 120)
                          .children({sprite("icon"), text("num"), text("name"), sprite("vip").visible(false),
                                     node("webImage"), sprite("vip2").visible(false)})));
    layout(RewardListWidget::kGoodsLayout,
           LayoutFile(LayoutNode::node("root")
                          .anchor(0.5f, 0.5f)
                          .size(140, 162)
                          .scale(0.5f)
                          .children({node("photo"), text("num"), sprite("vip2").visible(false)})));
    // Layouts loaded earlier may still be cached under the same names. Clearing the cache after
    // the three definitions makes the widget load these and not the old ones.
    engine::LayoutLoader::clearCache();
    clubsim::structs::structRewardBrief brief;
    brief.Players = {playerBrief(1, "Card")};
    brief.__set_SoftMoney(100);
    brief.Goods = {goodsBrief(3, 2)};
    RewardListWidget::setRewardList(list, brief, 0);

    // Sizes after scaling: the goods layout is 140 x 162 at scale 0.5, hence 70 x 81. The step
    // from entry to entry stays 140 whatever the width of the box.
    const struct { float width, height; } boxes[] = {{140, 162}, {100, 120}, {70, 81}};
    ASSERT_EQ(list->getChildrenCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Rect box = list->getChildren()[i]->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMinX(), 140.0f * float(i));
        EXPECT_FLOAT_EQ(box.getMinY(), 0.0f);
        EXPECT_FLOAT_EQ(box.size.width, boxes[i].width);
        EXPECT_FLOAT_EQ(box.size.height, boxes[i].height);
    }
}

// The amounts run from 1 upwards in row order, so a row that shows its neighbour's amount fails.
// The order is fixed by the widget, not by the text ids: Exp with id 1713 stands between 23 and
// 24.
TEST_F(RewardListTest, EveryCurrencyRowInTableOrder) {
    const Names icons = {"softMoney", "crystal",  "skillDrug", "skillLocker", "HardMoney", "stateDrug",
                         "energy",    "ballSoul", "exp",       "joker",       "liquan"};
    for (const std::string& icon : icons) mapped(icon);
    mapped("vipb_3");
    clubsim::structs::structRewardBrief brief;
    brief.__set_SoftMoney(1);
    brief.__set_Crystal(2);
    brief.__set_SkillDrug(3);
    brief.__set_SkillLocker(4);
    brief.__set_HardMoney(5);
    brief.__set_Stimulant(6);
    brief.__set_Energy(7);
    brief.__set_BallSoul(8);
    brief.__set_Exp(9);
    brief.__set_Joker(10);
    brief.__set_VIP(3);
    brief.__set_LiQuan(12);
    RewardListWidget::setRewardList(list, brief, 0);

    // The last two names do not come from the text table: the VIP row builds its name from the
    // level, and the coupon row has a fixed text.
    const Names names = {"text 16", "text 17", "text 18",   "text 19", "text 20", "text 21",
                         "text 22", "text 23", "text 1713", "text 24", "VIP3",    "万能礼券"};
    const std::vector<int> amounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3, 12};
    ASSERT_EQ(list->getChildrenCount(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        engine::Node* row = list->getChildren()[i];
        EXPECT_EQ(textOf(row, "name"), names[i]);
        if (names[i] == "VIP3") {
            EXPECT_FALSE(visible(row, "icon"));
            EXPECT_TRUE(visible(row, "vip"));
            EXPECT_EQ(pictureOf(row, "vip"), mappedPath("vipb_3"));
            EXPECT_FALSE(visible(row, "num"));
        } else {
            // VIP has no entry in icons, as it uses its own picture node. The rows after it are
            // therefore shifted by one: row 11, the coupon, takes icon 10.
            const std::string icon = icons[i < 10 ? i : 10];
            EXPECT_EQ(pictureOf(row, "icon"), mappedPath(icon));
            EXPECT_EQ(textOf(row, "num"), std::to_string(amounts[i]));
            EXPECT_FALSE(visible(row, "vip"));
        }
        EXPECT_FALSE(visible(row, "vip2")) << "a new brief's multiplier bytes are 99";
    }
}

// A badge appears for the multipliers 1, 2 and 98, while 0, 99 and 120 show none. 99 is also what
// convertReward writes, so a converted bundle has no badges until someone sets a multiplier. The
// values must fit in int8_t, which ends at 127.
TEST_F(RewardListTest, TheVipDoubleBadgeRule) {
    struct Case {
        int multiplier;
        const char* badge;  // null: none shown
    };
    const Case cases[] = {{0, nullptr},         {1, "vipdouble_1"}, {2, "vipdouble_2"},
                          {98, "vipdouble_98"}, {99, nullptr},      {120, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        if (c.badge) mapped(c.badge);
        clubsim::structs::structRewardBrief brief;
        brief.Players = {playerBrief(1, "Card")};
        brief.__set_Crystal(3);
        brief.__set_LiQuan(1);
        // One item for each kind of goods entry: fragment, commodity and plain goods. GoodsVip
        // covers the three of them, whichever layout they use.
        brief.Goods = {goodsBrief(4, 1), goodsBrief(7, 1), goodsBrief(2, 1)};
        brief.__set_PlayersVip(int8_t(c.multiplier));
        brief.__set_CrystalVip(int8_t(c.multiplier));
        brief.__set_GoodsVip(int8_t(c.multiplier));
        // A new holder for each case, because setRewardList adds to what is there and the count of
        // 6 would fail from the second case on.
        engine::Node* entries = holder();
        RewardListWidget::setRewardList(entries, brief, 0);
        ASSERT_EQ(entries->getChildrenCount(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            engine::Node* entry = entries->getChildren()[i];
            // Order of the entries: card, Crystal, coupon, then the three goods. The coupon row
            // shows no badge even when the other five do.
            const bool coupon = i == 2;
            const bool badge = c.badge && !coupon;
            EXPECT_EQ(visible(entry, "vip2"), badge);
            if (badge) {
                EXPECT_EQ(pictureOf(entry, "vip2"), mappedPath(c.badge));
            }
        }
    }
}

// An amount of 1 hides the number on fragments and goods. Above 1 a fragment reads "x3" and goods
// read plain "3". Commodities show the plain amount on the row layout, with their picture in
// webImage and the row's icon hidden.
TEST_F(RewardListTest, GoodsFragmentsAndCommoditiesShowTheirAmounts) {
    picture("res/images/card/box.png", 2, 2);
    clubsim::structs::structRewardBrief brief;
    brief.Goods = {goodsBrief(4, 1), goodsBrief(4, 3),     goodsBrief(3, 3),
                   goodsBrief(5, 1), goodsBrief(7, 2, ""), goodsBrief(7, 4, "box.png")};
    RewardListWidget::setRewardList(list, brief, 0);
    ASSERT_EQ(list->getChildrenCount(), 6u);
    const std::vector<engine::Node*>& e = list->getChildren();
    EXPECT_EQ(layouts(), (Names{RewardListWidget::kFragmentLayout, RewardListWidget::kFragmentLayout,
                                RewardListWidget::kGoodsLayout, RewardListWidget::kGoodsLayout,
                                RewardListWidget::kRowLayout, RewardListWidget::kRowLayout}));
    EXPECT_FALSE(visible(e[0], "num"));
    EXPECT_TRUE(visible(e[1], "num"));
    EXPECT_EQ(textOf(e[1], "num"), "x3");
    EXPECT_TRUE(visible(e[2], "num"));
    EXPECT_EQ(textOf(e[2], "num"), "3");
    EXPECT_FALSE(visible(e[3], "num"));
    ASSERT_NE(webPicture(child(e[2], "photo")), nullptr);
    // The brief does name a picture, g.png, yet no address is set for it, so a goods picture is
    // not fetched from the web.
    EXPECT_EQ(webPicture(child(e[2], "photo"))->getUrl(), "") << "packaged goods pictures only";

    EXPECT_EQ(textOf(e[4], "name"), "Goods");
    EXPECT_EQ(textOf(e[4], "num"), "2");
    EXPECT_FALSE(visible(e[4], "icon"));
    EXPECT_TRUE(webPictures(child(e[4], "webImage")).empty()) << "a commodity without a picture name";
    QuorvelLib::QvrlWebImage* commodity = webPicture(child(e[5], "webImage"));
    ASSERT_NE(commodity, nullptr);
    // A commodity's Profile is a bare file name, and the picture is found under res/images/card/,
    // where the test has placed box.png.
    EXPECT_EQ(shownPicture(commodity), resource("res/images/card/box.png"));
    EXPECT_EQ(textOf(e[5], "num"), "4");
}

// Card 1 is in the catalogue, which supplies its property and a name that wins over the brief's
// "Listed". Its background still follows the brief's Rank 2. Card 2 is not in the catalogue and
// keeps the name of the brief.
TEST_F(RewardListTest, PlayerCardsTakeTheirPropertyFromTheCatalogueWithoutAddingToIt) {
    mapped("rank2");
    mapped("property3_big");
    clubsim::structs::Player listed;
    listed.__set_UniqueID(1);
    listed.__set_Name("Catalogue");
    listed.__set_Property(3);
    store->getPlayersDic()[1] = listed;

    clubsim::structs::structRewardBrief brief;
    brief.Players = {playerBrief(1, "Listed"), playerBrief(2, "Own Name")};
    RewardListWidget::setRewardList(list, brief, 0);
    ASSERT_EQ(list->getChildrenCount(), 2u);
    engine::Node* known = list->getChildren()[0];
    engine::Node* unknown = list->getChildren()[1];
    EXPECT_EQ(pictureOf(known, "property"), mappedPath("property3_big"));
    EXPECT_EQ(pictureOf(known, "bg"), mappedPath("rank2"));
    EXPECT_EQ(textOf(known, "name"), "Catalogue");
    EXPECT_EQ(textOf(unknown, "name"), "Own Name");
    // Reading a std::map with operator[] enters an empty record for a missing key, and the size
    // would then be 2. The widget has to look cards up without that.
    EXPECT_EQ(store->getPlayersDic().size(), 1u) << "the unknown card was not entered";
    EXPECT_EQ(textOf(unknown, "name"), "Own Name");
    for (engine::Node* entry : list->getChildren()) {
        EXPECT_FALSE(visible(entry, "advance"));
        EXPECT_EQ(child(entry, "advance")->getChildrenCount(), 0u) << "no breakthrough control";
    }

    // Later display-name lookups still find the card's own name.
    clubsim::structs::Player card;
    // Card 2 again, after the list was built. An empty catalogue record left behind under its id
    // could answer here with an empty name.
    card.__set_UniqueID(2);
    card.__set_Name("Own Name");
    EXPECT_EQ(store->GetPlayerName(card), "Own Name");
}

}  // namespace
