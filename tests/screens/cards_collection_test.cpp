// The card collection, opened from the main menu by the remote: the cards the server lists in
// their position tabs, the grid that grows past two rows, the cards built as they scroll into
// view, the remote's way into and out of a list, the large card, and the failing answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "getIllustrated2_types.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuCollection.h"
#include "screens/cards/MenuCollectionInfo.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "tools/walk/DrawnChecks.h"
#include "ui/ScreenLookup.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuCollection;
namespace ts = clubsim::transport;

// A card with the position flags named ("GK", "DL", ... "RFR").
clubsim::structs::Player card(int id, const std::vector<std::string>& flags = {}) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Card " + std::to_string(id));
    player.__set_Level(1);
    for (const std::string& flag : flags) {
        if (flag == "GK") player.__set_GK(1);
        if (flag == "DL") player.__set_DL(1);
        if (flag == "DC") player.__set_DC(1);
        if (flag == "DR") player.__set_DR(1);
        if (flag == "ML") player.__set_ML(1);
        if (flag == "MC") player.__set_MC(1);
        if (flag == "MR") player.__set_MR(1);
        if (flag == "LFR") player.__set_LFR(1);
        if (flag == "ST") player.__set_ST(1);
        if (flag == "RFR") player.__set_RFR(1);
    }
    return player;
}

ts::getIllustrated2::Response collection(const std::vector<clubsim::structs::Player>& cards, int result = 0,
                                         const std::string& message = "") {
    ts::getIllustrated2::Response answer;
    answer.__set_Result(int8_t(result));
    answer.__set_Message(message);
    std::map<int32_t, clubsim::structs::Player> players;
    for (const auto& c : cards) players[c.PlayerId] = c;
    answer.__set_Players(players);
    return answer;
}

// n goalkeepers 1..n.
std::vector<clubsim::structs::Player> keepers(int n) {
    std::vector<clubsim::structs::Player> cards;
    for (int id = 1; id <= n; ++id) cards.push_back(card(id, {"GK"}));
    return cards;
}

const char* const kTabs[] = {"quanbu", "qianfeng", "zhongchang", "houwei", "menjiang"};

class CollectionTest : public HubTest {
protected:
    // The collection from the hub's "tujian" (Right three times from the mode button), with the
    // answer given (none: the request fails).
    MenuCollection* openCollection(const ts::getIllustrated2::Response* answer) {
        hub = openHub();
        // The answer is held, so the press's frames cannot bring a refusal's or a failure's
        // dialog over the collection before the check below.
        if (answer) server().answerHeld(3, *answer);
        else server().failHeld(3);
        press({Key::Right, Key::Right, Key::Right});
        EXPECT_EQ(focusName(), "tujian");
        press(Key::Enter);
        auto* screen = dynamic_cast<MenuCollection*>(top());
        EXPECT_NE(screen, nullptr) << "the hub opens the collection itself, not a stand-in";
        if (!screen) return nullptr;
        EXPECT_TRUE(untilHeld(1));
        server().http().releaseAll();
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }
    MenuCollection* openCollection(const ts::getIllustrated2::Response& answer) {
        return openCollection(&answer);
    }

    // Selects a tab with the remote from the first tab (the tabs have the keys).
    void selectTab(int tab) {
        for (int i = 0; i < 5; ++i) press(Key::Up);
        for (int i = 0; i < tab; ++i) press(Key::Down);
        press(Key::Enter);
        frame();
    }

    static std::vector<int> idsOf(const std::vector<engine::Node*>& cards) {
        std::vector<int> ids;
        for (engine::Node* c : cards) ids.push_back(c->getTag());
        return ids;
    }

    static engine::Node* cardOf(MenuCollection* screen, int tab, int id) {
        for (engine::Node* built : screen->builtCards(tab)) {
            if (built->getTag() == id) return built;
        }
        return nullptr;
    }

    // The control the running screen's focus is on.
    engine::Node* focused() { return focusedNode(); }

    tq::MenuMain* hub = nullptr;
};

TEST_F(CollectionTest, TheHubOpensTheCollectionWhichAsksTheServerOnceAndListsEveryCard) {
    MenuCollection* screen = openCollection(collection({card(7, {"ST"}), card(3, {"GK"}), card(5)}));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(server().sent(3).size(), 1u);
    ts::getIllustrated2::Request request;
    ASSERT_TRUE(server().sent(3)[0].decode(request));
    EXPECT_EQ(request.UserId, user().Id);
    EXPECT_EQ(request.ClientInfo.UserId, user().Id);
    EXPECT_FALSE(loadingShown());

    EXPECT_EQ(idsOf(screen->builtCards(0)), (std::vector<int>{3, 5, 7})) << "ascending ids";
    EXPECT_TRUE(seenText("Card 3"));
    EXPECT_TRUE(seenText("Card 7"));
    EXPECT_EQ(focusName(), "") << "the tabs have the keys";
    EXPECT_EQ(focused(), find("quanbu"));
    press(Key::Back);
    EXPECT_EQ(top(), hub);
}

TEST_F(CollectionTest, EachTabListsTheCardsOfItsPositionsAtTheirOwnIndex) {
    // 1 a forward and midfielder, 2 no position, 3 every line, 4 a winger, 5 a keeper,
    // 6 a right back, 7 a left midfielder, 8 a right winger.
    MenuCollection* screen = openCollection(
        collection({card(1, {"ST", "MC"}), card(2), card(3, {"GK", "DC", "MR", "LFR"}), card(4, {"LFR"}),
                    card(5, {"GK"}), card(6, {"DR"}), card(7, {"ML"}), card(8, {"RFR"})}));
    ASSERT_NE(screen, nullptr);
    struct Case {
        int tab;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8}}, {1, {1, 3, 4, 8}}, {2, {1, 3, 7}}, {3, {3, 6}}, {4, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kTabs[c.tab]);
        selectTab(c.tab);
        EXPECT_EQ(screen->getCurrentTab(), c.tab);
        for (int other = 0; other < 5; ++other) {
            EXPECT_EQ(shown("l" + std::to_string(other)), other == c.tab);
            auto* button = tq::seek<engine::ui::Button>(screen->getRootNode(), kTabs[other]);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isHighlighted(), other == c.tab);
        }
        const std::vector<engine::Node*> built = screen->builtCards(c.tab);
        EXPECT_EQ(idsOf(built), c.ids);
        for (size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(built[i]->getPosition(), MenuCollection::cardPosition(int(i), int(c.ids.size())));
            EXPECT_TRUE(seen(built[i]));
        }
    }
    // Cards built once stay when their tab comes back.
    selectTab(0);
    EXPECT_EQ(screen->builtCards(0).size(), 8u);
}

TEST_F(CollectionTest, AListGrowsPastEightCardsAndSitsItsRowsFromTheTop) {
    struct Case {
        int cards;
        float innerHeight;
        std::vector<float> rowYs;  // of cards 0, 4, 8
    };
    const Case cases[] = {
        {8, 550, {330, 110}},
        {9, 660, {440, 220, 0}},
        {10, 660, {440, 220, 0}},
        {11, 660, {440, 220, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        MenuCollection* screen = openCollection(collection(keepers(c.cards)));
        ASSERT_NE(screen, nullptr);
        selectTab(4);
        engine::ui::ScrollView* list = screen->getList(4);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getInnerContainerSize(), engine::Size(1000, c.innerHeight));
        const std::vector<engine::Node*> built = screen->builtCards(4);
        ASSERT_EQ(built.size(), size_t(c.cards));
        for (size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            const float x = 50.0f + 260.0f * float(i % 4);
            EXPECT_EQ(built[i]->getPosition(), engine::Vec2(x, c.rowYs[i / 4]));
            EXPECT_EQ(built[i]->getScale(), 0.6f);
        }
        // The top row shows whole inside the list.
        const engine::Rect view(list->getPosition(), list->getContentSize());
        const engine::Rect first = drawnRect(built[0]);
        EXPECT_GE(first.getMinY(), view.getMinY());
        EXPECT_LE(first.getMaxY(), view.getMaxY());
        press(Key::Back);
        ASSERT_EQ(top(), hub);
    }
}

TEST_F(CollectionTest, CardsAreBuiltAsTheyScrollIntoViewAndOnlyOnce) {
    // 20 cards: 6 rows of 220 in a 1320-high list; the top three rows show or wait one row below.
    MenuCollection* screen = openCollection(collection(keepers(20)));
    ASSERT_NE(screen, nullptr);
    engine::ui::ScrollView* list = screen->getList(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screen->builtCards(0).size(), 12u);
    EXPECT_EQ(screen->getPending(0).pending().size(), 8u);
    EXPECT_EQ(screen->getPending(4).pending().size(), 20u) << "another tab builds nothing until shown";
    std::vector<float> places;
    for (int i = 0; i < 20; ++i) places.push_back(1100.0f - 220.0f * float(i / 4));
    testsupport::expectLazyList(list, MenuCollection::kCardLayout, places, engine::Size(1000, 1320));
    EXPECT_TRUE(screen->getPending(0).pending().empty());
}

TEST_F(CollectionTest, RightTakesTheKeysIntoTheListAndLeftGivesThemBackToTheTabs) {
    MenuCollection* screen = openCollection(
        collection({card(1, {"ST"}), card(2, {"ST"}), card(3, {"ST"}), card(4, {"ST"}), card(5, {"ST"})}));
    ASSERT_NE(screen, nullptr);
    // The tabs are a column: down and up walk it, left and right do not leave it while the
    // goalkeepers' list has no card.
    testsupport::expectFocusOrder([this](Key k) { press(k); }, [this] { return focused()->getName(); },
                                  {Key::Down, Key::Down, Key::Down, Key::Down, Key::Up},
                                  {"qianfeng", "zhongchang", "houwei", "menjiang", "houwei"});
    press(Key::Down);
    press(Key::Enter);  // the goalkeepers: no card
    frame();
    press(Key::Right);
    EXPECT_EQ(focused(), find("menjiang")) << "no card built: right does nothing";
    EXPECT_EQ(screen->getState(), nullptr);

    selectTab(1);
    press(Key::Right);
    ASSERT_NE(screen->getState(), nullptr);
    EXPECT_EQ(focused(), tq::seek<engine::ui::Button>(cardOf(screen, 1, 1), "btnCardPlayer"));
    press({Key::Right, Key::Right});
    EXPECT_EQ(focused(), tq::seek<engine::ui::Button>(cardOf(screen, 1, 3), "btnCardPlayer"));
    press(Key::Down);  // card 5 sits below card 1, on the second row
    EXPECT_EQ(focused(), tq::seek<engine::ui::Button>(cardOf(screen, 1, 5), "btnCardPlayer"));
    press(Key::Up);
    press(Key::Left);
    press(Key::Left);
    press(Key::Left);  // from the leftmost card: back to the tabs
    EXPECT_EQ(screen->getState(), nullptr);
    EXPECT_EQ(focused(), find("qianfeng"));
    press(Key::Down);
    EXPECT_EQ(focused(), find("zhongchang")) << "the tabs have the keys again";
    press(Key::Up);
    press(Key::Right);
    EXPECT_EQ(focused(), tq::seek<engine::ui::Button>(cardOf(screen, 1, 1), "btnCardPlayer"))
        << "the list's focus is where it was left";
    press(Key::Back);
    EXPECT_EQ(top(), hub) << "back leaves from the list too";
}

TEST_F(CollectionTest, ACardOpensItsLargeViewWhichShowsItAndClosesWithItsButton) {
    clubsim::structs::Player big = card(42, {"ST", "MC", "GK"});
    big.Rank = clubsim::structs::RankDef::type(3);
    big.__set_Level(0);
    // Rank 3 and level 0 put 180 on a card base of 0: the rate makes it 123.9.
    big.__set_UpRate(123.9 / 180.0);
    big.__set_AttackBase(0);
    big.__set_ControlBase(0);
    big.__set_DefenceBase(0);
    big.__set_GKAbilityBase(0);
    big.__set_Property(2);
    const double raw = store().getPlayerAbility(big, tq::ABILITY_ATTACK);
    ASSERT_GT(raw, 123.5) << "a value that rounds up, so only a cut shows 123";
    ASSERT_LT(raw, 124.0);
    MenuCollection* screen = openCollection(collection({big}));
    ASSERT_NE(screen, nullptr);
    press({Key::Right, Key::Enter});
    auto* info = dynamic_cast<tq::MenuCollectionInfo*>(top());
    ASSERT_NE(info, nullptr);
    untilRunning(info);
    frame();
    EXPECT_EQ(info->getMyPlayer().PlayerId, 42);
    for (const char* ability : {"Attack", "Control", "Defence", "GKAbility"}) {
        SCOPED_TRACE(ability);
        EXPECT_EQ(textOf(ability), "123");
    }
    EXPECT_EQ(textOf("level"), "0");
    EXPECT_TRUE(seenText("Card 42"));
    for (const char* mark : {"GK", "DL", "DC", "DR", "ML", "MC", "MR", "LFR", "ST", "RFR"}) {
        SCOPED_TRACE(mark);
        const bool fits = std::string(mark) == "GK" || std::string(mark) == "MC" || std::string(mark) == "ST";
        EXPECT_EQ(shown(mark), fits);
    }
    // Forward, midfielder and keeper tags; the fourth stays hidden.
    EXPECT_TRUE(shown("posTag1"));
    EXPECT_TRUE(shown("posTag2"));
    EXPECT_TRUE(shown("posTag3"));
    EXPECT_FALSE(shown("posTag4"));
    // Three of the big stars show.
    engine::Node* holder = find("Rank");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildren().size(), 1u);
    engine::Node* stars = holder->getChildren().front();
    for (int star = 1; star <= 9; ++star) {
        SCOPED_TRACE(star);
        EXPECT_EQ(shown("star" + std::to_string(star), stars), star <= 3);
    }
    EXPECT_FALSE(shown("btn_quxiao"));
    ASSERT_NE(find("btn_ok"), nullptr);
    EXPECT_EQ(find("btn_ok")->getPositionX(), 682.0f);
    EXPECT_TRUE(seen("btn_ok"));
    EXPECT_EQ(focused(), find("btn_ok"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("cards_collection_info");

    press(Key::Enter);
    EXPECT_EQ(top(), screen);
    press(Key::Enter);
    ASSERT_NE(dynamic_cast<tq::MenuCollectionInfo*>(top()), nullptr);
    press(Key::Back);
    EXPECT_EQ(top(), screen) << "back closes the large card too";
}

TEST_F(CollectionTest, AFailingAnswerLeavesTheTabsEmpty) {
    {
        const ts::getIllustrated2::Response refused = collection({card(1)}, -3, "The collection is closed");
        MenuCollection* screen = openCollection(refused);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogMessage(), "The collection is closed");
        EXPECT_TRUE(screen->getCollection().empty());
        EXPECT_TRUE(screen->builtCards(0).empty());
        press(Key::Enter);
        EXPECT_EQ(top(), screen);
        press(Key::Back);
        ASSERT_EQ(top(), hub);
    }
    {
        // No answer at all (a failed transport): the panel goes, the tabs stay empty.
        server().failNext(3);
        press(Key::Enter);
        auto* screen = dynamic_cast<MenuCollection*>(top());
        ASSERT_NE(screen, nullptr);
        untilRunning(screen);
        settle();
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(screen->builtCards(0).empty());
        press(Key::Right);
        EXPECT_EQ(screen->getState(), nullptr);
    }
}

TEST_F(CollectionTest, EveryCardNameReadsFromTheSofaInsideItsOwnCard) {
    // The list draws its cards at 0.6, where the card's own 18-point font would be 10.8 high.
    std::vector<clubsim::structs::Player> cards = {card(3, {"GK"}), card(5, {"ST"}), card(7, {"MC"})};
    cards[1].__set_Name("Ivo Brandt");
    cards[2].__set_Name("Maximilian Oberhausen");
    MenuCollection* screen = openCollection(collection(cards));
    ASSERT_NE(screen, nullptr);
    press(Key::Right);
    frame();
    const clubsim::walk::DrawnFrame drawn = clubsim::walk::lastDrawnFrame();
    const clubsim::walk::SeeingRules rules;
    EXPECT_EQ(clubsim::walk::unreadableFindings(drawn, rules), std::vector<std::string>{});
    EXPECT_EQ(clubsim::walk::cutFindings(drawn, rules), std::vector<std::string>{});
    EXPECT_EQ(clubsim::walk::overlapFindings(drawn, rules), std::vector<std::string>{});
    for (int id : {3, 5, 7}) {
        SCOPED_TRACE(id);
        engine::Node* built = cardOf(screen, 0, id);
        ASSERT_NE(built, nullptr);
        const engine::Rect name = drawLog().drawnRect(find("name", built));
        const engine::Rect frameBox = drawLog().drawnRect(find("bg", built));
        EXPECT_GE(name.size.height, 14.0f);
        EXPECT_GE(name.getMinX(), frameBox.getMinX());
        EXPECT_LE(name.getMaxX(), frameBox.getMaxX());
    }
    auto nameOf = [&](int id) { return dynamic_cast<engine::ui::Text*>(find("name", cardOf(screen, 0, id))); };
    ASSERT_NE(nameOf(5), nullptr);
    ASSERT_NE(nameOf(7), nullptr);
    EXPECT_TRUE(seenText("Ivo Brandt"));
    EXPECT_FALSE(nameOf(5)->getVirtualRenderer()->getLayout().isCut()) << "a short name shows whole";
    EXPECT_TRUE(nameOf(7)->getVirtualRenderer()->getLayout().isCut()) << "a long one ends in an ellipsis";
}

TEST_F(CollectionTest, TheCollectionPicture) {
    std::vector<clubsim::structs::Player> cards;
    const std::vector<std::vector<std::string>> flags = {{"ST"}, {"MC"},  {"DC"},
                                                         {"GK"}, {"LFR"}, {"ML", "MC"}};
    for (int id = 1; id <= 10; ++id) {
        clubsim::structs::Player c = card(id, flags[size_t(id) % flags.size()]);
        c.__set_Profile("player_0" + std::to_string(10 + id) + ".png");
        c.Rank = clubsim::structs::RankDef::type(id % 5);
        cards.push_back(c);
    }
    MenuCollection* screen = openCollection(collection(cards));
    ASSERT_NE(screen, nullptr);
    press(Key::Right);
    frame();
    EXPECT_TRUE(seen("quanbu"));
    EXPECT_TRUE(seen("fanhui"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("cards_collection");
}

}  // namespace
