#pragma once
// string.find, string.match, string.gmatch and string.gsub for restricted states: Lua 5.1's own
// pattern matcher (a copy of lstrlib.c's, see BoundedPatterns.cpp) that counts its steps (one
// step: one pattern item tried at one place of the subject, or one character scanned by a
// repetition or a balance), so that one backtracking match can no longer run past the run's
// limits inside a single library call:
//  - every kPatternStepsPerCheck steps it calls the state's check, which stops the call as the
//    run's time limit stops any other run ("time limit reached");
//  - a call takes at most kPatternStepBudget steps (a gsub counts its whole walk over the subject,
//    each call of a gmatch iterator starts afresh); past them it raises the script error
//    "pattern too complex", which bounds a call even where no time limit is set (a few tenths of
//    a second);
//  - at most kPatternMaxDepth matcher calls nest (each backtracking item of a pattern nests one),
//    past which the same error is raised, so a long pattern cannot overflow the C stack.
// Everything else (results, captures, positions, errors of malformed patterns) is the library's.
#include <lua.hpp>

namespace luabind {

constexpr long kPatternStepBudget = 20000000;
constexpr long kPatternStepsPerCheck = 1024;
constexpr int kPatternMaxDepth = 200;

// Raises the run's error when the run must stop; returns otherwise.
using PatternCheck = void (*)(lua_State* L);

// Puts the four functions into the string library table at the given stack index; check is the
// same function for every state.
void installBoundedPatterns(lua_State* L, int stringTable, PatternCheck check);

}  // namespace luabind
