#pragma once
// The guilds' three join modes (ConfirmMethod 0 anyone joins, 1 the leader approves, 2 closed)
// and the texts that name them, shared by the guild home and the guild hub.
#include <string>

namespace tq {

extern const int MODE_NAMES[3];

// The wording of a join mode; empty (logged) for a mode outside the three.
std::string unionModeName(int confirmMethod);

}  // namespace tq
