#pragma once
// What the story screens share: the stage and chapter the state store points at, the daily
// attempts of a stage, the VIP allowances, the texts of the text table that take two values, and
// the small widget chores every story screen repeats (a label's text, a touch handler).
#include <string>

#include "Chapter_types.h"
#include "clubBase_types.h"
#include "globalVals_types.h"
#include "platform/engine/ui/Widget.h"
#include "ui/ScreenLookup.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

namespace tq {
namespace story {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kMenuMusic = "res/sounds/mainmenu.mp3";

// The chapter at CurChapter of the current mode's list, or null (logged) when CurChapter lies
// outside it.
clubsim::structs::ChapterInfo* currentChapter();
// The stage at CurStage of the current chapter, or null (logged).
clubsim::structs::clubInfo* currentStage();

// The daily attempts of a stage club: DailyLimit when it is 1 or more, else 99; the count is
// DailyCount. Both bytes read as signed.
int dailyLimitOf(const clubsim::structs::ClubBase& base);
int dailyCountOf(const clubsim::structs::ClubBase& base);

// The VIP level's entry of VIPDef; a level past the table reads its last entry; null for an
// empty table (every allowance is then 0). Logged when the level is not in the table.
const clubsim::structs::structVipItem* vipItemOf(int vipLevel);
// Sweeps per day and extra-challenge purchases per day of the user's VIP level.
int sweepAllowance();
int refreshAllowance();

// A wording of the text table with two values, each going in place of the next conversion.
std::string textWith2(int textId, int first, int second);
std::string textWith2(int textId, int first, const std::string& second);

// The label, text or button title of that name below the root shows the text; nothing (the
// lookup logs) when there is none.
void setLabel(engine::Node* root, const char* name, const std::string& text);
// Shows or hides the node of that name below the root (a missing name is logged).
void setShown(engine::Node* root, const char* name, bool shown);

// Plays the layout file's animation on the node: on the timeline of that file already running
// there (so a card keeps one timeline however often it animates), else on a new one. Null when
// the file has no timeline; an unknown animation is logged and plays nothing.
engine::Timeline* playTimeline(const char* file, engine::Node* node, const std::string& name, bool loop);

// The story screens attach their touch handlers as every screen does.
using tq::onTouch;

// The tag of a touch handler's sender (-1 for a sender that is no node).
int tagOf(engine::Ref* sender);

}  // namespace story
}  // namespace tq
