// Row layouts: "res/ingames/CtrlScoreDetail1.csb", "CtrlScoreDetail2.csb", "CtrlScoreDetail3.csb"
// (labels "name<side><slot>", "time"; side marks "n0", "n1", "slash0", "slash1").
#include "match/GoalDetailList.h"

#include "framework/StringUtils.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "match/MatchNodes.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"
#include "userteam_types.h"

namespace tq {

namespace {

// A label that the layout lacks is skipped, so one caller can serve several layouts.
void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(text);
}

// Two numbers, the larger one enlarged; on equal numbers the right-hand one.
void showPair(engine::Node* root, const char* left, const char* right, int a, int b) {
    setText(root, left, QuorvelLib::i2string(a));
    setText(root, right, QuorvelLib::i2string(b));
    // Both scales are set each time, so a number enlarged earlier returns to 1.0. A score of 3 to
    // 1 gives 1.2 on the left and 1.0 on the right.
    if (auto* node = seek<engine::Node>(root, left)) node->setScale(a > b ? 1.2f : 1.0f);
    if (auto* node = seek<engine::Node>(root, right)) node->setScale(a > b ? 1.0f : 1.2f);
}

// An id of 0 or less stands for an empty slot and is passed over silently; only a positive id that
// the club cannot resolve is logged.
std::string playerName(AClub* club, int id) {
    if (club == nullptr || id <= 0) return std::string();
    APlayer* player = club->getPlayer(id);
    if (player == nullptr) {
        engine::log("match: the goal list names player %d, whom the club does not hold", id);
        return std::string();
    }
    return player->getName();
}

void hide(engine::Node* root, const char* name) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(false);
}

}  // namespace

int attackingPlayerCount(const clubsim::structs::RoundRecord& round) {
    return int(round.AttackPlayer0 > 0) + int(round.AttackPlayer1 > 0) + int(round.AttackPlayer2 > 0);
}

float goalRowHeight(int lines) {
    return lines >= 3 ? 155.0f : lines == 2 ? 105.0f : 55.0f;
}

const char* goalRowLayout(int lines) {
    if (lines == 1) return "res/ingames/CtrlScoreDetail1.csb";
    if (lines == 2) return "res/ingames/CtrlScoreDetail2.csb";
    return "res/ingames/CtrlScoreDetail3.csb";
}

void showMatchScores(engine::Node* root, const clubsim::structs::GameResult& result, AClub* club0,
                     AClub* club1) {
    setText(root, "name0", club0 ? club0->getTeamData().Name : std::string());
    setText(root, "name1", club1 ? club1->getTeamData().Name : std::string());
    showPair(root, "score0", "score1", result.Score0, result.Score1);
    // The presence of club 0's penalty records decides whether there was a shoot-out, not the
    // penalty scores, which are filled in only when the block is shown.
    const bool penalties = !result.PenaltyRecords0.empty();
    if (auto* block = seek<engine::Node>(root, "nodePenalty")) block->setVisible(penalties);
    if (penalties) showPair(root, "pscore0", "pscore1", result.PenaltyScore0, result.PenaltyScore1);
}

void queueGoalRows(LazyList& rows, engine::ui::ScrollView* list, const clubsim::structs::GameResult& result,
                   const GoalListGeometry& geometry, LazyList::Builder builder) {
    rows.bind(list, std::move(builder), geometry.lineHeight);
    // The result is captured by reference and read whenever a row's extent is asked for, so it
    // must outlive the queued rows.
    rows.setExtent([&result](const JiLvinfo& row) {
        if (row.index < 0 || size_t(row.index) >= result.RoundRecords.size()) return 0.0f;
        return goalRowHeight(attackingPlayerCount(result.RoundRecords[size_t(row.index)]));
    });
    // Counts attacking players over the goal rounds, not rows, because the inner height is
    // reckoned per player.
    int total = 0;
    for (const auto& round : result.RoundRecords) {
        if (round.IsAttackWin) total += attackingPlayerCount(round);
    }
    const bool grows = total > geometry.visibleLines;
    // Start at the upper edge and work down. Goals with 3, 2 and 1 attackers make 6 players, so
    // the top is 330 and the rows' feet lie at 175, 70 and 15.
    float top = grows ? geometry.lineHeight * float(total) : geometry.viewHeight;
    for (size_t i = 0; i < result.RoundRecords.size(); ++i) {
        const auto& round = result.RoundRecords[i];
        if (!round.IsAttackWin) continue;
        // Lowered before the row is queued, since a row is placed by its foot.
        top -= goalRowHeight(attackingPlayerCount(round));
        // Stores the index into all rounds, not a count of goals, because the extent and the row
        // builder look the round up by it.
        rows.add(JiLvinfo{0, top, int(i), 0, 0});
    }
    if (grows && list) {
        list->setInnerContainerSize(engine::Size(geometry.listWidth, geometry.lineHeight * float(total)));
    }
}

engine::Node* buildGoalRow(const JiLvinfo& row, engine::ui::ScrollView* list,
                           const clubsim::structs::GameResult& result, AClub* club0, AClub* club1) {
    if (row.index < 0 || size_t(row.index) >= result.RoundRecords.size()) return nullptr;
    const clubsim::structs::RoundRecord& round = result.RoundRecords[size_t(row.index)];
    const int side = round.AttackClub != 0 ? 1 : 0;
    AClub* attacking = side == 1 ? club1 : club0;
    AClub* defending = round.AttackClub == 1 ? club0 : club1;
    engine::Node* node = loadMatchLayout(goalRowLayout(attackingPlayerCount(round)));
    if (node == nullptr) return nullptr;
    // Name labels are fixed to the clubs' sides, so the marks show which side attacked: one "n"
    // mark and the opposite slash remain visible.
    if (side == 1) {
        hide(node, "n0");
        hide(node, "slash1");
    } else {
        hide(node, "n1");
        hide(node, "slash0");
    }
    // Slot 0 pairs the third attacker with the third defender, slot 2 the first with the first.
    const int slots[3][2] = {{round.AttackPlayer2, round.DefendPlayer2},
                             {round.AttackPlayer1, round.DefendPlayer1},
                             {round.AttackPlayer0, round.DefendPlayer0}};
    for (int k = 0; k < 3; ++k) {
        // Without an attacker the whole pair is skipped, its defender included. A lone
        // AttackPlayer0 therefore fills only the labels of slot 2.
        if (slots[k][0] <= 0) continue;
        // The first digit is the club's side and the second the slot: when club 1 attacks, slot 2
        // puts the attacker in "name12" and the defender in "name02".
        setText(node, QuorvelLib::string_format("name%d%d", side, k), playerName(attacking, slots[k][0]));
        setText(node, QuorvelLib::string_format("name%d%d", 1 - side, k), playerName(defending, slots[k][1]));
    }
    const int t = round.Time;
    // Time is split into minutes and seconds: 754 becomes 12' 34".
    setText(node, "time", QuorvelLib::string_format("%02d' %02d\"", t / 60, t % 60));
    node->setPosition(engine::Vec2(row.x, row.y));
    // Without a list the row is still returned, but has no parent yet.
    if (list) list->addChild(node);
    return node;
}

}  // namespace tq
