#pragma once
// What the road tests share: a new club of the stand-in world played from the main menu with
// the remote at a time of the server day, a server restarted over the same state folder, and
// the next server day. Each road test is one test per subsystem whose parameter is the moment
// it plays at: four times of the first day and a second day after a first day's road.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "getUserGameData_types.h"
#include "screens/hub/MenuMain.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace roadtest {

using testsupport::Key;

// A moment of the server clock (UTC). `secondDay`: the road is played on the first day at that
// time, the server restarted, and the road played again the next day at the same time.
struct Moment {
    const char* name;
    int hour;
    int minute;
    bool secondDay;
};

// Just after the daily attacks of the small hours, inside the first energy window's morning,
// inside the evening energy window, the last minute of the day, and a second day.
inline const std::vector<Moment>& moments() {
    static const std::vector<Moment> all = {
        {"At0300", 3, 0, false}, {"At1100", 11, 0, false}, {"At1840", 18, 40, false},
        {"At2359", 23, 59, false}, {"OnASecondDay", 18, 40, true},
    };
    return all;
}

inline std::string momentName(const testing::TestParamInfo<Moment>& info) { return info.param.name; }
inline void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class RoadTest : public storytest::StandInStoryTest, public testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        setServerTime(serverMoment(0, GetParam().hour, GetParam().minute));
    }

    // The road's server day: 0, or 1 once `nextDay` has moved to the second day.
    int day() const { return day_; }

    // A new club of the world logged in as the login chain leaves it, today's sign-in taken as
    // by a club that signed in earlier today (the hub then offers no sign-in panel by itself).
    NewClub startNewClub(const std::string& uuid) {
        NewClub club = createClub(uuid);
        logInTheClub(club);
        return club;
    }
    void logInTheClub(const NewClub& club) {
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(club));
        signInForToday();
        refreshRecords();
    }

    // Today's sign-in taken unless the club has taken it (the world's clubs have).
    void signInForToday() {
        clubsim::transport::receiveTaskRewards::Request signIn;
        signIn.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        signIn.__set_TaskId(2);
        const int result = serve<95>(signIn).Result;
        EXPECT_TRUE(result == 0 || result == -3) << result;
    }

    // The user record, squad, bag and line-up flags as the server has them now.
    void refreshRecords() {
        const clubsim::transport::getUserGameData::Response data = loadUserGameData();
        store().setBag(data.UserBag);
        store().setPlayerStates(
            tq::GlobalData::PlayerStates_t(data.PlayersState.begin(), data.PlayersState.end()));
    }

    // The logged-in club's record as the server keeps it now, not touching the store.
    clubsim::transport::getUserGameData::Response serverData() {
        clubsim::transport::getUserGameData::Request request;
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<1>(request);
    }

    int goodsOnServer(int32_t goodsId) {
        int count = 0;
        for (const auto& goods : serverData().UserBag)
            if (goods.second.Id == goodsId) count += goods.second.Quantity;
        return count;
    }

    // Every screen closed, down to the harness's base.
    void closeAll() {
        while (top() != base()) QuorvelLib::Director::popScene();
        untilRunning(base());
    }

    // The server stops and starts again over the same state folder; the club logs in again.
    void restartServer(const NewClub& club) {
        closeAll();
        startWorld();
        std::string error;
        ASSERT_TRUE(clubsim::walk::logInClub(world_->service, club, &error)) << error;
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        refreshRecords();
    }

    // The next server day at the road's time; the club signs in for it as before.
    void nextDay() {
        day_ = 1;
        setServerTime(serverMoment(1, GetParam().hour, GetParam().minute));
        signInForToday();
        refreshRecords();
    }

    // The main menu on top, running, its focus on the first button ("btnMode").
    tq::MenuMain* hub() {
        if (!tq::ScreenCreators::shared().isScreen(top(), tq::ScreenType::MenuMain)) {
            closeAll();
            EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
            untilRunning(top());
            settle();
        }
        auto* menu = dynamic_cast<tq::MenuMain*>(top());
        if (!menu) return nullptr;
        menu->getKeyControl().setkeybyname("btnMode");
        frame();
        return menu;
    }

    // From the main menu's first button to `button` by the arrows of its neighbour file, and
    // Enter: the screen on top once its requests are answered.
    QuorvelLib::Scene* fromHub(const std::string& button) {
        static const std::map<std::string, std::vector<Key>> routes = {
            {"btnStorage", {Key::Right, Key::Right}},
            {"tujian", {Key::Right, Key::Right, Key::Right}},
            {"btnFragment", {Key::Right, Key::Right, Key::Right, Key::Right}},
            {"btnFormation", {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right}},
            {"btnUpdate", {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right}},
            {"jifenshang", {Key::Right}},
            {"chatbtn", {Key::Right, Key::Up, Key::Up}},
            {"btnvip", {Key::Right, Key::Up, Key::Up, Key::Up}},
            {"jiatili", {Key::Right, Key::Up, Key::Up, Key::Up, Key::Right}},
            {"jiazuanshi", {Key::Right, Key::Up, Key::Up, Key::Up, Key::Right, Key::Right, Key::Right}},
            {"btnyueka", {Key::Right, Key::Up, Key::Up, Key::Up, Key::Right, Key::Right, Key::Right, Key::Right}},
            {"btnGachaDoor", {Key::Right, Key::Up, Key::Right}},
            {"gouwuzhongxin", {Key::Right, Key::Up, Key::Right, Key::Right}},
            {"haoyoujiuba", {Key::Right, Key::Up, Key::Right, Key::Right, Key::Right}},
            {"btnGuild", {Key::Right, Key::Up, Key::Right, Key::Right, Key::Right, Key::Right}},
            {"xinhuoshangdian", {Key::Right, Key::Up, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right}},
            {"btnTrainingRoom",
             {Key::Right, Key::Up, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right}},
            {"paihangbang", {Key::Right, Key::Up, Key::Left}},
        };
        if (!hub()) {
            ADD_FAILURE() << "no main menu";
            return nullptr;
        }
        auto route = routes.find(button);
        if (route == routes.end()) {
            ADD_FAILURE() << "no route to " << button;
            return nullptr;
        }
        for (Key key : route->second) press(key);
        EXPECT_EQ(focusName(), button);
        if (focusName() != button) return nullptr;
        press(Key::Enter);
        settle();
        untilRunning(top());
        settle();
        frame();
        return top();
    }

    template <class Screen>
    Screen* openFromHub(const std::string& button) {
        auto* screen = dynamic_cast<Screen*>(fromHub(button));
        EXPECT_NE(screen, nullptr) << button << " opens " << (top() ? typeid(*top()).name() : "nothing");
        return screen;
    }

    // The reward popup on top closed the way the player closes it, once its cards are dealt.
    void closeRewards() {
        auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
        ASSERT_NE(popup, nullptr) << "the reward popup";
        ASSERT_TRUE(stepUntil([&] { return popup->isCardsAnimDone(); }, 600, 0.1f));
        press(Key::Back);
        untilRunning(top());
        frame();
    }

private:
    int day_ = 0;
};

}  // namespace roadtest
