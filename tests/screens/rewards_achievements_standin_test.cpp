// The achievement screen against the stand-in game server in process, for the world's club that
// reached two levels of the club-level achievement: the login's tree and marks, the overlay's
// check confirming the levels (84, 83), the hub's button opening the screen without a request,
// claim-all by remote crediting both levels once, and the received marks after a restart.
#include <gtest/gtest.h>

#include "game/AchievementManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/hub/MenuMain.h"
#include "screens/rewards/MenuAchievement.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"

namespace {

using testsupport::Key;

class AchievementStandInTest : public storytest::StandInStoryTest {
protected:
    // The hub, its achievement button pressed by remote; the screen, or null.
    tq::MenuAchievement* openAchievements() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        untilRunning(top());
        settle();
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hubDotShown_ = shown("acount");
        hub->getKeyControl().setkeybyname("btnAchieve");
        server().forgetSent();
        press(Key::Enter);
        untilRunning(top());
        settle();
        auto* screen = dynamic_cast<tq::MenuAchievement*>(top());
        if (screen) frame();
        return screen;
    }

    bool hubDotShown_ = false;

    std::string dotOf(engine::Node* button) {
        engine::Node* dot = find("count1", button);
        if (!dot || !shown("count1", button)) return "";
        return textOf("countText", button);
    }
};

TEST_F(AchievementStandInTest, ClaimAllByRemoteCreditsTheConfirmedLevelsOnceAndOutlivesARestart) {
    ASSERT_NO_FATAL_FAILURE(logInTheAchiever());
    EXPECT_EQ(server().count(83), 1u) << "the overlay reported the levels it found met";
    tq::MenuAchievement* screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(hubDotShown_) << "the hub's button counts the claimable achievement";
    EXPECT_TRUE(server().sent().empty()) << "the screen sends nothing when it opens";
    ASSERT_EQ(screen->getTypeButtons().size(), 3u);
    EXPECT_EQ(textOf("checkBox0"), "Club");
    EXPECT_EQ(dotOf(screen->getTypeButtons()[0]), "1");
    EXPECT_EQ(dotOf(screen->getTypeButtons()[1]), "");
    engine::Node* level = find("item1_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(textOf("desc", level), "Take the club to level 25");
    EXPECT_TRUE(shown("btnshow", level));
    EXPECT_EQ(textOf("percent", level), "25/25");
    engine::Node* fans = find("item1_2");
    ASSERT_NE(fans, nullptr);
    EXPECT_EQ(textOf("percent", fans), "1000/50000") << "the level's script read the club's counter";
    EXPECT_TRUE(drawLog().seenText("Take the club to level 25"));
    EXPECT_EQ(missingGlyphs(), 0);
    picture("achievements-standin");

    const int coins = user().SoftMoney;
    const int diamonds = user().HardMoney;
    press(Key::Right);
    press(Key::Down);
    ASSERT_EQ(focusedNode(), find("alllingqu"));
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(tq::MenuFragResult::s_rewardsData.SoftMoney, 2000);
    EXPECT_EQ(tq::MenuFragResult::s_rewardsData.HardMoney, 20);
    EXPECT_EQ(user().SoftMoney, coins + 2000);
    EXPECT_EQ(user().HardMoney, diamonds + 20);
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 2000) << "the server credited it";
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), screen);
    // Both levels received: the item shows the third, not reached yet.
    EXPECT_EQ(textOf("desc", level), "Take the club to level 40");
    EXPECT_EQ(textOf("percent", level), "30/40");
    EXPECT_FALSE(shown("btnshow", level));
    EXPECT_TRUE(shown("star1", level));
    EXPECT_FALSE(shown("star2", level));
    EXPECT_EQ(dotOf(screen->getTypeButtons()[0]), "");

    // Back on the hub its button counts nothing more. A restart: the login reads the received
    // marks back.
    press(Key::Back);
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuMain*>(top()), nullptr);
    EXPECT_FALSE(shown("acount"));
    settle();
    startWorld();
    server().forgetSent();
    ASSERT_NO_FATAL_FAILURE(logInTheAchiever());
    EXPECT_EQ(server().count(83), 0u) << "nothing left to report";
    screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    level = find("item1_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(textOf("percent", level), "30/40");
    EXPECT_EQ(dotOf(screen->getTypeButtons()[0]), "");
    press(Key::Right);
    press(Key::Down);
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", top()), "Could not claim");
    settle();
    EXPECT_EQ(server().count(85), 0u);
    EXPECT_EQ(user().SoftMoney, coins + 2000) << "credited once";
}

}  // namespace
