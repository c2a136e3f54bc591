#pragma once
// The roads: a subsystem played by remote from a new club (or the veteran club where a level gate
// stands in the way) against the stand-in game server in process, at one of four times of the
// server day, then again on the next day, each effect read again after a server restart. The
// hour is the test's parameter; a road replays at every hour only the legs the clock can change.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "framework/Director.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Text.h"
#include "screens/hub/MenuMain.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace roadstest {

using testsupport::Key;

// A time of the server day (UTC): early morning, late morning, the evening inside the night
// energy window, the last minute before midnight.
struct RoadHour {
    int hour;
    int minute;
};

inline void PrintTo(const RoadHour& at, std::ostream* out) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", at.hour, at.minute);
    *out << text;
}

inline const RoadHour kRoadHours[] = {{3, 0}, {11, 0}, {18, 40}, {23, 59}};

inline std::string roadHourName(const ::testing::TestParamInfo<RoadHour>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "At%02d%02d", info.param.hour, info.param.minute);
    return name;
}

class RoadTest : public storytest::StandInStoryTest, public ::testing::WithParamInterface<RoadHour> {
protected:
    // The road's hour on the harness's day `day` (0 the first, a Friday).
    int64_t roadTime(int day) const { return serverMoment(day, GetParam().hour, GetParam().minute); }

    bool evening() const { return GetParam().hour == 18; }

    // Every screen above the harness's base closed.
    void closeAll() {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
        settle();
    }

    // The road's next day: every screen closed, the clocks on that day at the road's hour, and
    // a restarted server over the same state folder; the club's record as the login chain loads
    // it, and (unless the road takes it) the day's sign-in taken, as by a club that saw the hub
    // earlier that day, so the hub offers no sign-in panel by itself.
    void nextDayAfterARestart(int day, bool signInTaken = true) {
        closeAll();
        setServerTime(roadTime(day));
        startWorld();
        if (signInTaken) takeTodaysSignIn();
        loadUserGameData();
    }

    // A new club created and logged in at the road's hour of the first day, as the login chain
    // leaves it (the configuration, its record and squad in the store); its sign-in as above.
    void newClubAtTheRoadsHour(const std::string& uuid, bool signInTaken = true) {
        setServerTime(roadTime(0));
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub(uuid)));
        if (signInTaken) takeTodaysSignIn();
    }

    // The veteran club (level 20) logged in at the road's hour of the first day, today's sign-in
    // taken.
    void veteranAtTheRoadsHour() {
        setServerTime(roadTime(0));
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(veteranClub()));
        takeTodaysSignIn();
    }

    // The gifts and their rewards as the login chain stores them (the hub offers the sign-in
    // by them).
    void loadGifts() {
        const auto tasks = ask<93>().Tasks;
        store().setGifts(tasks);
        const auto lists = ask<94>().AllTasksRewardsList;
        store().setGiftRewards(tq::GlobalData::GiftRewards_t(lists.begin(), lists.end()));
    }

    // The main menu as the login chain leaves it (the gifts as they stand now), its requests
    // answered; null when it did not open.
    tq::MenuMain* openHub() {
        loadGifts();
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        untilRunning(hub);
        settle();
        frame();
        return hub;
    }

    // From the main menu, the focus put on the button named and its centre key pressed: the
    // screen on top once its requests are answered.
    QuorvelLib::Scene* pressOnTheHub(const std::string& button) {
        tq::MenuMain* hub = openHub();
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname(button);
        press(Key::Enter);
        settle();
        untilRunning(top());
        settle();
        frame();
        return top();
    }

    // The count a red dot shows ("" while it is hidden).
    std::string dotText(const std::string& name, engine::Node* root = nullptr) {
        if (!shown(name, root)) return "";
        engine::Node* dot = find(name, root);
        auto* label =
            dot->getChildren().empty() ? nullptr : dynamic_cast<engine::ui::Text*>(dot->getChildren().front());
        return label ? label->getString() : std::string("<no label>");
    }

    // A request of the logged-in club straight to the server.
    template <int Code>
    Thriftserialize::ResponseFor<Code> ask(tq::RequestFor<Code> request = {}) {
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<Code>(request);
    }
};

}  // namespace roadstest
