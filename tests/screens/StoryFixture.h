#pragma once
// What the story screens' tests share: a campaign of chapters and stages, a small squad in a
// 4-4-2 line-up (the user's or a stage club's), the stage club's answer, VIP allowances, and
// readers of the self-dismissing message and of the timeline a node plays last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chapter_types.h"
#include "getClubTeam_types.h"
#include "platform/engine/Timeline.h"
#include "tests/support/ScreenTest.h"
#include "ui/MenuCommon.h"

namespace storytest {

inline clubsim::structs::clubInfo stage(int id, int stars = 0, const std::string& name = "") {
    clubsim::structs::clubInfo info;
    info.__set_Id(id);
    info.__set_Name(name.empty() ? "Club " + std::to_string(id) : name);
    info.__set_StageName("Stage " + std::to_string(id));
    info.__set_Stars(int8_t(stars));
    return info;
}

// A chapter of the stages id x 100 + 1 .. id x 100 + count with the given stars (missing: 0).
inline clubsim::structs::ChapterInfo chapter(int id, int count, std::vector<int> stars = {}) {
    clubsim::structs::ChapterInfo info;
    info.__set_Id(id);
    info.__set_Name("Chapter " + std::to_string(id));
    info.__set_Description("About chapter " + std::to_string(id));
    for (int k = 0; k < count; ++k) {
        info.ClubList.push_back(stage(id * 100 + k + 1, size_t(k) < stars.size() ? stars[size_t(k)] : 0));
    }
    info.__isset.ClubList = true;
    return info;
}

inline clubsim::structs::Player player(int playerId, int uniqueId) {
    clubsim::structs::Player card;
    card.__set_PlayerId(playerId);
    card.__set_UniqueID(uniqueId);
    card.__set_Name("Player " + std::to_string(playerId));
    card.__set_Level(1);
    card.__set_AttackBase(40);
    card.__set_DefenceBase(40);
    card.__set_ControlBase(40);
    card.__set_GKAbilityBase(40);
    return card;
}

// Eleven cards numbered from firstId in the places of formation 1 (4-4-2), under line-up 1.
inline clubsim::structs::Userteam squad(int firstId, const std::string& name = "Squad") {
    const int places[11] = {10, 20, 30, 31, 40, 80, 90, 91, 100, 150, 151};
    clubsim::structs::Userteam team;
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(1);
    for (int k = 0; k < 11; ++k) {
        team.Players[firstId + k] = player(firstId + k, k + 1);
        formation.TeamPositions.position2players[int16_t(places[k])] = firstId + k;
    }
    formation.__set_Captain(firstId);
    team.Formations[1] = formation;
    team.__set_CurrentFormationId(1);
    team.__set_Name(name);
    return team;
}

inline clubsim::transport::getClubTeam::Response clubTeam(int energy = 6, int limit = 5, int count = 0) {
    clubsim::transport::getClubTeam::Response answer;
    answer.__set_Result(0);
    answer.__set_UserTeam(squad(10100, "Server name"));
    answer.ClubBase.__set_EnergyNeed(int8_t(energy));
    answer.ClubBase.__set_Exp(30);
    answer.ClubBase.__set_SoftMoney(200);
    answer.ClubBase.__set_DailyLimit(int8_t(limit));
    answer.ClubBase.__set_DailyCount(int8_t(count));
    answer.ClubBase.__set_Brief("A friendly start.");
    answer.__isset.ClubBase = true;
    return answer;
}

inline clubsim::structs::Goods goods(int id, const std::string& name = "") {
    clubsim::structs::Goods item;
    item.__set_Id(id);
    item.__set_UniqueID(id);
    item.__set_Name(name.empty() ? "Goods " + std::to_string(id) : name);
    item.__set_Category(clubsim::structs::CategoryType::type(2));
    item.__set_Quantity(1);
    item.__set_Size(1);
    item.__set_Profile("goods_001.png");
    return item;
}

inline clubsim::structs::structUserBriefBase friendOn(int id, int stageId) {
    clubsim::structs::structUserBriefBase brief;
    brief.__set_Id(id);
    brief.__set_Name("Friend " + std::to_string(id));
    brief.__set_LastNormalId(int16_t(stageId));
    brief.__set_Profile("avatar_10000.png");
    return brief;
}

// The VIP table: entry k allows sweeps[k] sweeps and purchases[k] extra-challenge purchases.
inline std::vector<clubsim::structs::structVipItem> vipTable(std::vector<int> sweeps,
                                                             std::vector<int> purchases) {
    std::vector<clubsim::structs::structVipItem> table;
    for (size_t k = 0; k < sweeps.size(); ++k) {
        clubsim::structs::structVipItem item;
        item.__set_WipeOutCount(int16_t(sweeps[k]));
        item.__set_RefreshClubCount(int16_t(k < purchases.size() ? purchases[k] : 0));
        table.push_back(item);
    }
    return table;
}

// The animation the node's timeline played last ("" without one).
inline std::string playing(engine::Node* node) {
    engine::Timeline* timeline = node ? engine::Timeline::findOn(node) : nullptr;
    return timeline ? timeline->getAnimationName() : std::string();
}

class StoryTest : public testsupport::ScreenTest {
protected:
    // The self-dismissing message of the menu ("" when none was shown).
    std::string selfMessage(tq::MenuCommon* menu) const {
        engine::Node* box = menu ? menu->getAutoReleaseMsgBox() : nullptr;
        if (!box) return "";
        const std::string long_ = textOf("langMsg", box);
        return long_.empty() || !shown("langMsg", box) ? textOf("shortMsg", box) : long_;
    }
    // Three normal chapters: 101-103, 201-202, 301 and the next stage 102.
    void campaign() {
        store().setChaptersNormal({chapter(1, 3, {3, 0, 0}), chapter(2, 2), chapter(3, 1)});
        user().__set_LastNormalId(102);
    }
    // Two friends overtaken at 50 each: the map on top shows its notice with the count and the
    // reward on the next frame, and clears the count.
    void expectOvertookFriendsNotice() {
        store().getGlobalVals().__set_SurpassReward(50);
        store().setSurpassCount(2);
        frame();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogTitle(), text(121));
        EXPECT_EQ(dialogMessage(), "You overtook 2 friends and earned a reward of 100!");
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{40});
        EXPECT_EQ(store().getSurpassCount(), 0);
    }
};

}  // namespace storytest
