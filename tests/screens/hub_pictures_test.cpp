// Pictures of the hub's screens, painted headless from the frame they drew: each must paint,
// and with CLUBSIM_PICTURES set to a folder they are written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AvatarSystem_types.h"
#include "getAvatarSystem_types.h"
#include "screens/hub/MenuCDkey.h"
#include "screens/hub/MenuChangeNickName.h"
#include "screens/hub/MenuChooseAvatar.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/hub/MenuProfile.h"
#include "tests/screens/hub_test_support.h"

namespace {

using namespace hubtest;

// Adds nothing to HubTest but a suite name of its own. The single test fills the user and server
// data with varied values, then walks through the hub's screens one after another, taking a
// picture of each once it has settled.
class HubPicturesTest : public HubTest {
};

TEST_F(HubPicturesTest, EveryScreenOfTheHubPaints) {
    user().__set_VIP(2);
    user().__set_Energy(32);
    user().__set_Profile("avatar_10100.png");
    // The counts mix zero, one-digit and two-digit values, such as 0, 4 and 12, so the hub is
    // painted with different counter states at once.
    clubsim::transport::getUserVals::structUserVals values;
    values.__set_FriendsCount(3);
    values.__set_HelpRemainTime(600);
    values.__set_FriendRequestCount(12);
    values.__set_HasFriendsCallingHelp(true);
    values.__set_NewQuestCount(0);
    values.__set_DoneQuestCount(4);
    values.__set_MailCount(2);
    values.__set_OnlineRewardCanRecieveTime(static_cast<int32_t>(kStartTime + 1500));
    values.__set_LeadBoardTop1List({{"Top scorer", brief(7, "Harbour Athletic", "avatar_10200.png")},
                                    {"Top club", brief(8, "Riverside Rovers", "avatar_10300.png")}});
    tq::MenuMain* hub = openHub(values);
    wait(0.6);
    picture("hub");
    // Moves the focus by button name, then waits again so the second hub picture is taken after
    // the view has had time to follow.
    hub->getKeyControl().setkeybyname("haoyoujiuba");
    wait(0.6);
    picture("hub-map-focus");

    open<tq::MenuGameMode>();
    picture("game-modes");
    // Closes the screen so the next one opens over the hub again.
    press(Key::Back);

    open<tq::MenuProfile>();
    picture("profile");
    press(Key::Back);

    clubsim::transport::getAvatarSystem::Response catalogue;
    std::map<int32_t, tq::Avatar> avatars;
    for (int i = 0; i < 5; ++i) {
        tq::Avatar avatar;
        avatar.__set_Id(10000 + i);
        // Five avatars share four pictures: i = 4 gives 4 % 4 = 0, so Id 10004 shows
        // avatar_10000.png again. The first two are owned and the other three are not.
        avatar.__set_Name("avatar_1000" + std::to_string(i % 4) + ".png");
        avatar.__set_AType(tq::AvatarType::FREE);
        avatar.__set_Owned(i < 2);
        avatars[avatar.Id] = avatar;
    }
    catalogue.__set_Avatars(avatars);
    // Registered before the picker opens, so the catalogue is there when it asks; settle and frame
    // then bring it in before the picture.
    server().answer(107, catalogue);
    open<tq::MenuChooseAvatar>();
    settle();
    frame();
    picture("avatar-picker");
    press(Key::Back);

    open<tq::MenuChangeNickName>();
    settle();
    wait(0.5);
    picture("nickname");
    tq::MenuCDkey* pad = open<tq::MenuCDkey>();
    // The handler is called directly with the button nodes, entering 4 and then 2 so the pad is
    // not painted empty.
    pad->onNum(find("btnNum4"));
    pad->onNum(find("btnNum2"));
    picture("gift-code");
}

}  // namespace
