#pragma once
// What the two result screens (ScnGameEnd, ScnGameEndReplay) show alike: both clubs' names, the
// final and the penalty-shootout scores with the larger one enlarged, and the list of the
// match's goals, one row per goal round with the attacking players' names against the
// defenders' and the round's match time. The rows are built lazily (ui/LazyList.h) as they come
// into view.
//
// Geometry of the list ("detail", 280 high): a goal row is 55, 105 or 155 high for one, two or
// three attacking players; the rows stack down from the top of the inner container, which
// grows to 700 by 55 per attacking player when there are more than 5 of them (so rows of two or
// three lines leave a strip free at its bottom). A row is built as soon as any part of it comes
// within the view or one line below it.
#include "GameResult_types.h"
#include "ui/LazyList.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class AClub;

struct GoalListGeometry {
    float listWidth = 700;
    float viewHeight = 280;
    int visibleLines = 5;
    float lineHeight = 55;
};

// The number of AttackPlayer0..2 above 0.
int attackingPlayerCount(const clubsim::structs::RoundRecord& round);
// A goal row's height: 55, 105, 155 for one to three lines (one line for none).
float goalRowHeight(int lines);
// The row layout of the number of attacking players.
const char* goalRowLayout(int lines);

// "name0", "name1", "score0", "score1", "nodePenalty", "pscore0", "pscore1" under the root.
void showMatchScores(engine::Node* root, const clubsim::structs::GameResult& result, AClub* club0,
                     AClub* club1);

// Binds the list, queues one row per goal round (x 0, y its foot, the round's index) and sizes
// the inner container; the builder makes a row (buildGoalRow).
void queueGoalRows(LazyList& rows, engine::ui::ScrollView* list, const clubsim::structs::GameResult& result,
                   const GoalListGeometry& geometry, LazyList::Builder builder);
// The row of the pending record, placed at its x and y and added to the list; null when the
// record names no round or its layout does not load.
engine::Node* buildGoalRow(const JiLvinfo& row, engine::ui::ScrollView* list,
                           const clubsim::structs::GameResult& result, AClub* club0, AClub* club1);

}  // namespace tq
