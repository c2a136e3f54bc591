#pragma once
// What the road tests share: a subsystem played by remote from a new club (or the veteran club
// where a level gate stands in the way) against the stand-in game server in process, at a time of
// the server day; the server restarted over the same state folder and the next server day. Each
// road test is one test per subsystem whose parameter is the moment it plays at: four times of
// the first day, and (for the roads that replay it) a second day after a first day's road.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/KeyMgr.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserGameData_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Text.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/hub/MenuMain.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "ui/TextFormat.h"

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
// inside the evening energy window, the last minute of the day.
inline const std::vector<Moment>& firstDayMoments() {
    static const std::vector<Moment> all = {
        {"At0300", 3, 0, false}, {"At1100", 11, 0, false}, {"At1840", 18, 40, false}, {"At2359", 23, 59, false},
    };
    return all;
}

// The first day's moments and a second day.
inline const std::vector<Moment>& moments() {
    static const std::vector<Moment> all = [] {
        std::vector<Moment> moments = firstDayMoments();
        moments.push_back({"OnASecondDay", 18, 40, true});
        return moments;
    }();
    return all;
}

inline std::string momentName(const testing::TestParamInfo<Moment>& info) { return info.param.name; }
inline void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

// How a log-in leaves today's sign-in: taken (the club had not taken it yet), taken unless the
// club took it earlier today, or left for the road to take.
enum class SignIn { Taken, TakenIfDue, Left };

class RoadTest : public storytest::StandInStoryTest, public testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        setServerTime(roadTime(0));
    }

    // The road's time on the harness's day `day` (0 the first, a Friday).
    int64_t roadTime(int day) const { return serverMoment(day, GetParam().hour, GetParam().minute); }

    bool evening() const { return GetParam().hour == 18; }

    // The road's server day: 0, or the day the clocks were last moved to.
    int day() const { return day_; }

    // A new club of the world logged in as the login chain leaves it; today's sign-in taken (as
    // by a club that signed in earlier today: the hub then offers no sign-in panel by itself)
    // unless the road takes it.
    NewClub startNewClub(const std::string& uuid, SignIn signIn = SignIn::Taken) {
        NewClub club = createClub(uuid);
        logInTheClub(club, signIn);
        return club;
    }
    void logInTheClub(const NewClub& club, SignIn signIn = SignIn::TakenIfDue) {
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(club));
        signInForToday(signIn);
        refreshRecords();
    }
    // The world's veteran club (level 20), today's sign-in taken.
    void logInTheVeteran() { logInTheClub(veteranClub(), SignIn::Taken); }

    void signInForToday(SignIn signIn) {
        if (signIn == SignIn::Taken) {
            takeTodaysSignIn();
        } else if (signIn == SignIn::TakenIfDue) {
            const int result = signInToday();
            EXPECT_TRUE(result == 0 || result == -3) << result;
        }
    }

    // The user record, squad, bag and line-up flags as the server has them now.
    void refreshRecords() {
        const clubsim::transport::getUserGameData::Response data = loadUserGameData();
        store().setBag(data.UserBag);
        store().setPlayerStates(
            tq::GlobalData::PlayerStates_t(data.PlayersState.begin(), data.PlayersState.end()));
    }

    // A request of the logged-in club straight to the server.
    template <int Code>
    Thriftserialize::ResponseFor<Code> ask(tq::RequestFor<Code> request = {}) {
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<Code>(request);
    }

    // The logged-in club's record as the server keeps it now, not touching the store.
    clubsim::transport::getUserGameData::Response serverData() { return ask<1>(); }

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
        settle();
    }

    // Every screen closed and the server stopped and started again over the same state folder,
    // the clocks first moved to the road's time of `onDay` when one is given; the device keeps
    // its login.
    void restartServer(int onDay = -1) {
        closeAll();
        if (onDay >= 0) toDay(onDay);
        startWorld();
    }
    // The same, and the club logs in again as the login chain leaves it.
    void restartServer(const NewClub& club) {
        restartServer();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(club));
        refreshRecords();
    }

    // The next server day at the road's time; the club signs in for it unless it did.
    void nextDay() {
        toDay(day_ + 1);
        signInForToday(SignIn::TakenIfDue);
        refreshRecords();
    }

    // The road's day `day` on a restarted server: the club's record as the login chain loads it
    // and (unless the road takes it) the day's sign-in taken.
    void nextDayAfterARestart(int day, SignIn signIn = SignIn::Taken) {
        restartServer(day);
        signInForToday(signIn);
        refreshRecords();
    }

    // The gifts and their rewards as the login chain stores them (the hub offers the sign-in
    // by them).
    void loadGifts() {
        const auto tasks = ask<93>().Tasks;
        store().setGifts(tasks);
        const auto lists = ask<94>().AllTasksRewardsList;
        store().setGiftRewards(tq::GlobalData::GiftRewards_t(lists.begin(), lists.end()));
    }

    // The main menu as the login chain leaves it (the gifts as they stand now), pushed over
    // what is open, its requests answered; null when it did not open.
    tq::MenuMain* openHub() {
        loadGifts();
        tq::MenuMain* menu = pushHub();
        if (menu) frame();
        return menu;
    }

    // The main menu on top (the one open, or a new one over the base), running, its focus on
    // the first button ("btnMode").
    tq::MenuMain* hub() {
        if (!tq::ScreenCreators::shared().isScreen(top(), tq::ScreenType::MenuMain)) {
            closeAll();
            pushHub();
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
        return enterTheFocus();
    }

    template <class Screen>
    Screen* openFromHub(const std::string& button) {
        auto* screen = dynamic_cast<Screen*>(fromHub(button));
        EXPECT_NE(screen, nullptr) << button << " opens " << (top() ? typeid(*top()).name() : "nothing");
        return screen;
    }

    // From the main menu, the focus put on the button named and its centre key pressed: the
    // screen on top once its requests are answered.
    QuorvelLib::Scene* pressOnTheHub(const std::string& button) {
        tq::MenuMain* menu = openHub();
        if (!menu) return nullptr;
        menu->getKeyControl().setkeybyname(button);
        return enterTheFocus();
    }

    // The game modes from the main menu's first focus, its requests answered; null when they did
    // not open.
    tq::MenuGameMode* openModes() {
        if (!openHub()) return nullptr;
        EXPECT_EQ(focusName(), "btnMode");
        press(Key::Enter);
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuGameMode*>(top());
    }

    // The centre key on the registered control of the node: the screen on top once its
    // requests are answered.
    void pressEntryOf(const KeyMgr::ButtonMap& buttons, engine::Node* node) {
        for (const auto& entry : buttons)
            if (entry.second.node == node) {
                KeyMgr::pressEntry(entry.second);
                settle();
                untilRunning(top());
                settle();
                frame();
                return;
            }
        ADD_FAILURE() << "not registered";
    }

    // A club under the mode's level on the game modes: the mode's lock shows, telling the level
    // it needs, and the mode's button opens nothing.
    void expectTheModeLocked(tq::MenuGameMode* modes, const char* lock, const char* lockLabel, const char* button,
                             int level) {
        EXPECT_TRUE(seen(lock));
        EXPECT_EQ(textOf(lockLabel), tq::textWith(260, level));
        pressEntryOf(modes->getKeyState().getButtons(), find(button));
        EXPECT_EQ(top(), modes);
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

    // The count a red dot shows ("" while it is hidden).
    std::string dotText(const std::string& name, engine::Node* root = nullptr) {
        if (!shown(name, root)) return "";
        engine::Node* dot = find(name, root);
        auto* label =
            dot->getChildren().empty() ? nullptr : dynamic_cast<engine::ui::Text*>(dot->getChildren().front());
        return label ? label->getString() : std::string("<no label>");
    }

private:
    // The clocks at the road's time of `day`.
    void toDay(int day) {
        day_ = day;
        setServerTime(roadTime(day));
    }

    // A new main menu over what is open, running, its requests answered.
    tq::MenuMain* pushHub() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) {
            ADD_FAILURE() << "no main menu";
            return nullptr;
        }
        auto* menu = dynamic_cast<tq::MenuMain*>(top());
        if (!menu) return nullptr;
        untilRunning(menu);
        settle();
        return menu;
    }

    int day_ = 0;
};

}  // namespace roadtest
