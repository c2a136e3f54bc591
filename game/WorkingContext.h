#pragma once
// The working context that the game's Lua scripts ask about: the match player a script runs
// for, the opposing player it faces, the active skill under test and the active-skill filter
// that fixed-property queries use. Native code sets it before it runs a script; main thread
// only. A computation that sets it keeps a WorkingContextScope, so the context is back to what
// it was when the computation returns and never points into a club that the computation
// built and destroyed.
#include <string>

namespace clubsim {
namespace structs {
class ActiveSkillInfo;
}
}  // namespace clubsim

namespace tq {

class APlayer;

void setWorkingPlayer(APlayer* player);
void setWorkingOppoPlayer(APlayer* player);
void setWorkingActiveSkill(clubsim::structs::ActiveSkillInfo* skill);
// Keeps its own copy of the text; null stores the empty text.
void setActiveSkillFilter(const char* filter);
std::string getActiveSkillFilter();

APlayer* getWorkingPlayer();
APlayer* getWorkingOppoPlayer();
clubsim::structs::ActiveSkillInfo* getWorkingActiveSkill();

// Called by a match player that goes away: a context value that points at it becomes null,
// also in the values that open scopes will put back, so a later query answers as for no
// player instead of reading freed memory.
void forgetWorkingPlayer(const APlayer* player);

// Saves the four context values and puts them back when it goes out of scope. Scopes nest.
class WorkingContextScope {
public:
    WorkingContextScope();
    ~WorkingContextScope();
    WorkingContextScope(const WorkingContextScope&) = delete;
    WorkingContextScope& operator=(const WorkingContextScope&) = delete;

private:
    friend void forgetWorkingPlayer(const APlayer* player);

    APlayer* player_;
    APlayer* oppoPlayer_;
    clubsim::structs::ActiveSkillInfo* activeSkill_;
    std::string filter_;
    WorkingContextScope* outer_;
};

}  // namespace tq
