/*
 * Sets up the friends club with a known player, known prices and canned server replies, so that a
 * test can state exact outcomes. The free functions build users, slots and answers from a few
 * numbers, and the fixture writes the configuration and the player into the shared store before
 * each test. A test then calls openClub, which queues the two start-up answers, opens the screen
 * and steps it until it has settled. After that, the row helpers read the lists by layout and by
 * name. They look at the screen afresh on each call, so they are called again once a list has
 * changed.
 */
#pragma once
// What the friends club's tests share: the club opened the way the hub opens it (through the
// table of screen creators, the hub's badge counts set before onInit), the configuration it reads
// (VIP allowances, prices, slot prices) and records of users, slots and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booster_types.h"
#include "callHelp_types.h"
#include "getBoosters_types.h"
#include "getFriendsCallingHelp_types.h"
#include "getFriends_types.h"
#include "recommendFriends_types.h"
#include "screens/social/MenuFriendBooster.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"

namespace friendsclub {

namespace ts = clubsim::transport;
using clubsim::structs::structUserBriefBase;
using testsupport::Key;
using Club = tq::MenuFriendBooster;

// Level and fans are derived from the id, so neighbouring clubs differ in a predictable way: 3001
// leaves 5 when divided by 7 and 1 when divided by 50, which gives level 8 and 100 fans.
inline structUserBriefBase club(int id, const std::string& name, int leftMatches = 1) {
    structUserBriefBase user;
    user.__set_Id(id);
    user.__set_Name(name);
    user.__set_Level(int16_t(3 + id % 7));
    user.__set_Fans(100 * (id % 50));
    user.__set_Profile("avatar_10000.png");
    user.__set_LeftMatchCount(leftMatches);
    return user;
}

// Ids run on from firstId, so clubs(3) holds 3001 to 3003, named "Club 3001" and so on. With n at
// zero the list is empty.
inline std::vector<structUserBriefBase> clubs(int n, int firstId = 3001) {
    std::vector<structUserBriefBase> list;
    for (int i = 0; i < n; ++i) list.push_back(club(firstId + i, "Club " + std::to_string(firstId + i)));
    return list;
}

// Slots as the server lists them: the first `open` unlocked (the first `filled` of them with a
// booster), the rest locked; free and locked slots carry Id -1.
inline std::vector<clubsim::structs::Booster> slots(int total, int open, int filled = 0) {
    // For example, slots(5, 3, 1) gives slot 0 open with booster 4001, slots 1 and 2 open and
    // free, and slots 3 and 4 locked. Keep filled no greater than open, or locked slots would
    // carry boosters.
    std::vector<clubsim::structs::Booster> list;
    for (int i = 0; i < total; ++i) {
        clubsim::structs::Booster slot;
        slot.__set_Slot(int8_t(i));
        slot.__set_Lock(int8_t(i < open ? 0 : 1));
        slot.__set_Id(i < filled ? 4001 + i : -1);
        if (i < filled) slot.__set_Name("Booster " + std::to_string(i + 1));
        list.push_back(slot);
    }
    return list;
}

inline ts::getBoosters::Response slotsAnswer(const std::vector<clubsim::structs::Booster>& list) {
    ts::getBoosters::Response answer;
    answer.__set_Boosters(list);
    return answer;
}

inline ts::callHelp::Response timeLeft(int seconds, int result = 0) {
    ts::callHelp::Response answer;
    answer.__set_Result(int8_t(result));
    answer.__set_LeftTime(seconds);
    return answer;
}

inline ts::getFriendsCallingHelp::Response callers(const std::vector<structUserBriefBase>& list) {
    ts::getFriendsCallingHelp::Response answer;
    answer.__set_Friends(list);
    return answer;
}

inline ts::getFriends::Response friendsAnswer(const std::vector<structUserBriefBase>& list,
                                              const std::vector<structUserBriefBase>& guild = {}) {
    // The guild list is set even when it is left empty, so the answer always carries both lists.
    ts::getFriends::Response answer;
    answer.__set_Friends(list);
    answer.__set_GuildFriends(guild);
    return answer;
}

inline ts::recommendFriends::Response recommendedAnswer(const std::vector<structUserBriefBase>& list) {
    ts::recommendFriends::Response answer;
    answer.__set_RecommendFriendsList(list);
    return answer;
}

class FriendsClubTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        // The base goes first, so the values written below are the ones that stand when the test
        // starts.
        ScreenTest::SetUp();
        auto& config = store().getGlobalVals();
        // The four allowances all differ, so reading the wrong entry or the wrong field gives a
        // wrong number.
        std::vector<clubsim::structs::structVipItem> vip(2);
        vip[0].__set_CallHelpCount(2);
        vip[0].__set_BoostFriendCount(3);
        vip[1].__set_CallHelpCount(4);
        vip[1].__set_BoostFriendCount(6);
        config.__set_VIPDef(vip);
        config.__set_CallHelpCostSoftMoney(100);
        config.__set_BoostCostSoftMoney(200);
        config.__set_BoostExpGot(20);
        config.__set_BoostRatePerSlot(5);
        config.__set_MaxFriendlyCount(5);
        // Prices go by slot position. The first three cost nothing, matching the three open slots
        // that openClub assumes; positions 3 to 5 have a soft price and 5 to 7 a hard one, so
        // position 5 has both.
        config.__set_BuySlotCost(
            {{"costSoft", {0, 0, 0, 5000, 10000, 20000, 0, 0}}, {"costHard", {0, 0, 0, 0, 0, 50, 100, 200}}});
        user().__set_Id(kUserId);
        user().__set_Level(10);
        // Enough for every slot price together: the soft ones add up to 35000 and the hard ones to
        // 350.
        user().__set_SoftMoney(50000);
        user().__set_HardMoney(500);
    }

    // The club as the hub opens it; the start-up's answers (47, 48 and the first tab's list)
    // are queued first and handled.
    Club* openClub(int callingHelp = 0, int requests = 0, ts::callHelp::Response left = timeLeft(0),
                   const std::vector<clubsim::structs::Booster>& slotList = slots(5, 3)) {
        server().answer(Club::kHelpTimeCode, left);
        server().answer(Club::kBoostersCode, slotsAnswer(slotList));
        // The callback gets the screen as a plain Scene, so the badge counts are handed over
        // through the FriendBoosterEntry interface.
        tq::ScreenCreators::shared().push(
            tq::ScreenType::MenuFriendBooster, [callingHelp, requests](QuorvelLib::Scene* scene) {
                if (auto* entry = dynamic_cast<tq::FriendBoosterEntry*>(scene)) {
                    entry->setFriendCallHelpCount(callingHelp);
                    entry->setFriendRequestCount(requests);
                }
            });
        auto* screen = dynamic_cast<Club*>(top());
        if (!screen) {
            // A function that returns a value cannot use the ASSERT macros, so the failure is
            // recorded and null returned; callers must check for it before using the screen.
            ADD_FAILURE() << "the friends club did not open";
            return nullptr;
        }
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }

    // The rows of a list, in child order.
    std::vector<engine::Node*> rows(Club* screen, int list, const char* layout) {
        return testsupport::rowsOf(screen->listView(list), layout);
    }

    std::vector<std::string> namesOf(const std::vector<engine::Node*>& nodes) const {
        // Keeps the order of the nodes, so a test can compare the order of a list as well as its
        // content.
        std::vector<std::string> names;
        for (engine::Node* node : nodes) names.push_back(textOf("name", node));
        return names;
    }

    // Returns the first row with that name, or null when there is none, which also serves to check
    // that a row has gone.
    engine::Node* rowNamed(Club* screen, int list, const char* layout, const std::string& name) {
        for (engine::Node* row : rows(screen, list, layout))
            if (textOf("name", row) == name) return row;
        return nullptr;
    }
};

}  // namespace friendsclub
