#pragma once
// The working-player queries and tutorial hooks of the game's Lua API: the functions that
// tactic filters, active-skill filters and skill formulas call about the working context, and
// the hooks that tutorial scripts call. registerWorkingPlayerFunctions puts them into a Lua
// state under their Lua names; the game's script initialiser calls it for every state.
#include <string>

#include "platform/luabind/State.h"

namespace tq {

// Registers the 29 globals below, in this order: "PPL", "OPPL", "PPS", "PP", "PFP", "HS",
// "SHK", "OPPS", "StartResultParticle", "CallFight0", "CallFight1", "CallFight2", "ASP", "HP",
// "TTP", "RESET_TTP", "SETTID", "SET_CHECKD", "SCROLLTO", "SCROLL_TO_RIGHT", "LOCKSCROLL",
// "UNLOCKSCROLL", "UNLOCKSCROLL2", "TUTORAIL_SCROLLTO", "SET_DRAG_DRAGGABLE",
// "SET_DRAG_TAPPABLE", "POPTOMAINMENU", "UNFOLD_MANAGE_BTNS", "INPUT_NICK_NAME".
void registerWorkingPlayerFunctions(luabind::State& state);

// Queries. Without a working player (or opponent, or skill) they answer as for a player
// without position: "" for lines and sides, 0 for numbers, false for tests.
// Line: "F" (140 and above), "M" (50-139), "D" (20-49), "GK" (10), else "".
std::string PPL();
std::string OPPL();
// Side: "C" for the keeper; else L, C, R by the code's ten (from the other half R, C, L for
// the opponent); "" for codes below 20 and for no position.
std::string PPS();
std::string OPPS();
float getHp();
// "Attack", "Defence", "Control" or "Keep" of the card, else 0.
float PP(const char* name);
// The computed value under the active skill that the stored active-skill filter picks.
float PFP(const char* name);
// Whether the working player has an active skill holding all the keys.
bool HS(const char* keys);
// Whether the working active skill's key string holds the key.
bool SHK(const char* key);
// An achievement counter, 0 when absent.
float ASP(const char* name);

// Hooks with no effect here.
void startResultParticle(const char* name);
void CallFight0();
void CallFight1();
void CallFight2();
int TTP(const char* name);  // always 0
void RESET_TTP(const char* name);
void SETTID(int id);
void SET_CHECKD(const char* name, bool checked);
void SCROLLTO(const char* name, float position);
void SCROLL_TO_RIGHT(const char* name);
void LOCKSCROLL(const char* name);
void UNLOCKSCROLL(const char* name);
void UNLOCKSCROLL2(const char* name, int value);
void TUTORAIL_SCROLLTO(const char* name);
void SET_DRAG_DRAGGABLE(const char* name, bool draggable);
void SET_DRAG_TAPPABLE(const char* name, bool tappable);
void UNFOLD_MANAGE_BTNS();
// Through the installed ScriptScreens; logged and ignored while none is installed.
void POPTOMAINMENU();
void INPUT_NICK_NAME();

}  // namespace tq
