#pragma once
// What the tests of the main menu and the profile screens share: a configuration with the
// hub's gates and tables, records the hub answers with, and a main menu opened the way the
// login flow leaves it (its first requests answered).
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/Director.h"
#include "getFriends_types.h"
#include "getServerList_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "platform/engine/ui/Text.h"
#include "queryBigMonthStatus_types.h"
#include "screens/hub/MenuMain.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"

namespace hubtest {

using testsupport::Key;

constexpr int kPvpLimit = 8;
constexpr int kTrainroomLimit = 12;
constexpr int kChampionshipLimit = 15;
constexpr int kGuildLimit = 20;
constexpr int kReputationLimit = 10;
constexpr int kEnergyStep = 300;
constexpr int kNameCost = 100;
constexpr int kServerId = 3;

inline clubsim::transport::getUserVals::Response userVals(
    const clubsim::transport::getUserVals::structUserVals& values, const clubsim::structs::Userbase& base,
    int result = 0) {
    clubsim::transport::getUserVals::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_UserVals(values);
    answer.__set_UserBase(base);
    return answer;
}

inline clubsim::transport::getTasks::structRewardInfo gift(bool canReceive) {
    clubsim::transport::getTasks::structRewardInfo info;
    info.__set_CanReceive(canReceive);
    return info;
}

inline clubsim::structs::structUserBriefBase brief(int id, const std::string& name,
                                                   const std::string& profile = "avatar_10000.png") {
    clubsim::structs::structUserBriefBase user;
    user.__set_Id(id);
    user.__set_Name(name);
    user.__set_Profile(profile);
    return user;
}

// The stand-in on top, or null.
inline tq::StandInScreen* standIn() {
    return dynamic_cast<tq::StandInScreen*>(QuorvelLib::Director::getCurrentScene());
}

class HubTest : public testsupport::ScreenTest {
protected:
    // The hub's buttons the remote reaches from the mode button: breadth first over the moves
    // it really makes, each button reached again by replaying the keys that led to it.
    std::set<std::string> reachedByRemote(tq::MenuMain* hub) {
        const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
        std::map<std::string, std::vector<Key>> paths{{"btnMode", {}}};
        std::deque<std::string> queue{"btnMode"};
        while (!queue.empty()) {
            const std::string at = queue.front();
            queue.pop_front();
            for (Key key : keys) {
                hub->getKeyControl().setkeybyname("btnMode");
                frame();
                for (Key step : paths[at]) press(step);
                if (focusName() != at) {
                    ADD_FAILURE() << "replaying the way to " << at << " ends on " << focusName();
                    return {};
                }
                press(key);
                const std::string reached = focusName();
                if (paths.count(reached)) continue;
                std::vector<Key> path = paths[at];
                path.push_back(key);
                paths[reached] = path;
                queue.push_back(reached);
            }
        }
        std::set<std::string> reached;
        for (const auto& entry : paths) reached.insert(entry.first);
        return reached;
    }

    void SetUp() override {
        ScreenTest::SetUp();
        auto& vals = store().getGlobalVals();
        vals.__set_PvpLevelLimit(kPvpLimit);
        vals.__set_TrainroomLevelLimit(kTrainroomLimit);
        vals.__set_ChampionshipLevelLimit(kChampionshipLimit);
        vals.__set_GuildLevelLimit(kGuildLimit);
        vals.__set_ReputationLevelLimit(kReputationLimit);
        vals.__set_EnergyIncreaseStep(kEnergyStep);
        vals.__set_ChangeNameCostHardMoney(kNameCost);
        std::vector<int32_t> levels;
        for (int level = 0; level <= 20; ++level) levels.push_back(100 * level);
        vals.__set_UserLevelExp(levels);
        user().__set_Exp(250);
        user().__set_SoftMoney(1200);
        user().__set_HardMoney(300);
    }

    // The selected server, with the chat address service given (empty: no chat).
    void selectServer(const std::string& chatAddress) {
        clubsim::transport::getServerList::ServerInfo info;
        info.__set_Id(kServerId);
        info.__set_Name("Loopback");
        info.__set_Host(server().base());
        info.__set_ChatServer(chatAddress);
        store().getId2ServerList()[kServerId] = info;
        store().setCrtSelectServer(kServerId);
    }

    // A main menu whose first requests are all answered (friends, user values, big month
    // card); the values and the user record given are those of the user-values answer.
    tq::MenuMain* openHub(const clubsim::transport::getUserVals::structUserVals& values = {}) {
        // Requests still out from an earlier screen (a hub's refresh on coming back to it) are
        // answered first, so none of them can take an answer queued here for the new hub.
        settle();
        clubsim::transport::getFriends::Response friends;
        server().answer(45, friends);
        server().answer(127, userVals(values, user()));
        clubsim::transport::queryBigMonthStatus::Response status;
        server().answer(12, status);
        tq::MenuMain* hub = open<tq::MenuMain>();
        settle();
        frame();
        return hub;
    }

    // Focuses a registered button of the hub by name and presses it with the remote.
    void pressHubButton(tq::MenuMain* hub, const std::string& name) {
        hub->getKeyControl().setkeybyname(name);
        press(Key::Enter);
    }

    // Waits (without frames) until the server has received n requests of the code, at most the
    // milliseconds given; the count then.
    size_t arrived(int code, size_t n, int milliseconds = 2000) {
        for (int i = 0; i < milliseconds && server().count(code) < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return server().count(code);
    }

    // The self-dismissing message of a menu ("" when none was shown).
    std::string riseUpText(tq::MenuCommon* menu) {
        engine::Node* box = menu->getAutoReleaseMsgBox();
        return box ? textOf("langMsg", box) : std::string();
    }

    // The text of a red dot (its first child), or "" when the dot is hidden.
    std::string dotText(const std::string& name, engine::Node* root = nullptr) {
        if (!shown(name, root)) return "";
        engine::Node* dot = find(name, root);
        auto* label = dot->getChildren().empty()
                          ? nullptr
                          : dynamic_cast<engine::ui::Text*>(dot->getChildren().front());
        return label ? label->getString() : std::string("<no label>");
    }
};

}  // namespace hubtest
