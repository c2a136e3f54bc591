// Pictures of the squad's screens, painted headless from the frame they drew: each must paint,
// and with CLUBSIM_PICTURES set to a folder they are written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "tests/screens/SquadFixture.h"

namespace {

using namespace squadtest;
using testsupport::Key;

class SquadPicturesTest : public SquadTest {
};

TEST_F(SquadPicturesTest, EveryScreenOfTheSquadPaints) {
    clubsim::structs::Userteam team = squad442();
    // One player out of position: the left back plays in the centre.
    std::swap(team.Formations[1].TeamPositions.position2players[20],
              team.Formations[1].TeamPositions.position2players[30]);
    store().setUserTeam(team);
    auto* menu = openLineUp();
    wait(0.6);
    picture("line-up");
    ASSERT_TRUE(tap(cardButton(menu, 91)));
    wait(0.3);
    picture("line-up-popup");
    press(Key::Back);
    ASSERT_TRUE(tap("btnSwitchInfo"));
    wait(0.3);
    picture("line-up-stars");

    // The replacement of the centre-back with a bench of seven, and the comparison with one.
    for (int k = 0; k < 7; ++k)
        store().getUserTeam().Players[701 + k] = card(701 + k, 801 + k, k % 2 ? 30 : 80);
    ASSERT_TRUE(tap(cardButton(menu, 30)));
    ASSERT_TRUE(tap("btngenghuanduiyuan"));
    untilRunning(top());
    auto* screen = dynamic_cast<tq::MenuReplacePlayer*>(top());
    ASSERT_NE(screen, nullptr);
    wait(0.6);
    picture("replace");
    ASSERT_TRUE(
        tap(screen->getGrid()->getInnerContainer()->getChildByTag(702)->getChildByName("btnSelectCard")));
    untilRunning(top());
    wait(0.3);
    picture("compare");
}

}  // namespace
