// The card screens against the stand-in game server in-process: a new club's collection lists
// every card of its squad, and lists them again after the server restarts.
#include <gtest/gtest.h>

#include <set>

#include "getIllustrated2_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuCollection.h"
#include "screens/hub/MenuMain.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class CardsStandInTest : public storytest::StandInStoryTest {
protected:
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("cards-player")));
        loadUserGameData();
    }

    // The collection from the main menu's "tujian" by the remote, its answer handled.
    tq::MenuCollection* openCollection() {
        if (!tq::ScreenCreators::shared().isScreen(top(), tq::ScreenType::MenuMain)) {
            EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
            untilRunning(top());
            settle();
        }
        // From the hub's first focus, wherever an earlier visit left it.
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Right, Key::Right});
        EXPECT_EQ(focusName(), "tujian");
        press(Key::Enter);
        auto* screen = dynamic_cast<tq::MenuCollection*>(top());
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }

    static std::set<int> idsOf(tq::MenuCollection* screen) {
        std::set<int> ids;
        for (const auto& entry : screen->getCollection()) ids.insert(entry.first);
        return ids;
    }
};

TEST_F(CardsStandInTest, TheCollectionListsTheSquadsCardsAndKeepsThemOverARestart) {
    logIn();
    std::set<int> squad;
    for (const auto& entry : store().getUserTeam().Players) squad.insert(entry.first);
    ASSERT_GT(squad.size(), 8u) << "enough cards for the list to grow";

    tq::MenuCollection* screen = openCollection();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen), squad);
    EXPECT_EQ(screen->getList(0)->getInnerContainerSize().height, 220.0f * float(squad.size() / 4 + 1));
    EXPECT_FALSE(screen->builtCards(0).empty());
    press(Key::Back);
    settle();

    startWorld();
    screen = openCollection();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen), squad) << "the restarted server lists the same cards";
}

TEST_F(CardsStandInTest, TheServerListsOnlyTheCallersOwnCollection) {
    logIn();
    ts::getIllustrated2::Request own;
    own.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    const ts::getIllustrated2::Response mine = serve<3>(own);
    EXPECT_EQ(mine.Result, 0) << mine.Message;
    EXPECT_EQ(mine.Players.size(), store().getUserTeam().Players.size());

    ts::getIllustrated2::Request other;
    other.__set_UserId(own.UserId + 1);
    const ts::getIllustrated2::Response refused = serve<3>(other);
    EXPECT_LT(refused.Result, 0);
    EXPECT_TRUE(refused.Players.empty());
}

}  // namespace
