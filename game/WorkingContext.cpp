/*
 * Keeps one shared set of context values that the setters overwrite and the getters read back.
 * Open scopes form a linked list from the innermost outwards, each holding the values it will put
 * back. Clearing a player therefore has to cover both the live values and that list.
 */
#include "game/WorkingContext.h"

#include "platform/engine/Runtime.h"

namespace tq {
namespace {

struct Context {
    APlayer* player = nullptr;
    APlayer* oppoPlayer = nullptr;
    clubsim::structs::ActiveSkillInfo* activeSkill = nullptr;
    std::string filter;
    // The innermost open scope; each scope links to the scope it was opened in.
    WorkingContextScope* innermost = nullptr;
};

Context& context() {
    static Context* shared = [] {
        // Allocated once and not deleted here; a reset assigns a fresh value in place, so the
        // captured pointer stays valid.
        auto* created = new Context();
        // Tests start from the empty context.
        engine::Runtime::onReset([created] { *created = Context(); });
        return created;
    }();
    return *shared;
}

}  // namespace

void setWorkingPlayer(APlayer* player) {
    context().player = player;
}

void setWorkingOppoPlayer(APlayer* player) {
    context().oppoPlayer = player;
}

void setWorkingActiveSkill(clubsim::structs::ActiveSkillInfo* skill) {
    context().activeSkill = skill;
}

void setActiveSkillFilter(const char* filter) {
    context().filter = filter != nullptr ? filter : "";
}

std::string getActiveSkillFilter() {
    return context().filter;
}

APlayer* getWorkingPlayer() {
    return context().player;
}

APlayer* getWorkingOppoPlayer() {
    return context().oppoPlayer;
}

clubsim::structs::ActiveSkillInfo* getWorkingActiveSkill() {
    return context().activeSkill;
}

void forgetWorkingPlayer(const APlayer* player) {
    Context& current = context();
    if (current.player == player) current.player = nullptr;
    if (current.oppoPlayer == player) current.oppoPlayer = nullptr;
    // Walks outwards through every open scope, not only the innermost: a player saved two scopes
    // up would otherwise come back as a dangling pointer when that scope closes.
    for (WorkingContextScope* scope = current.innermost; scope != nullptr; scope = scope->outer_) {
        if (scope->player_ == player) scope->player_ = nullptr;
        if (scope->oppoPlayer_ == player) scope->oppoPlayer_ = nullptr;
    }
}

WorkingContextScope::WorkingContextScope()
    : player_(context().player),
      oppoPlayer_(context().oppoPlayer),
      activeSkill_(context().activeSkill),
      filter_(context().filter),
      outer_(context().innermost) {
    context().innermost = this;
}

// Scopes must close in the reverse order of opening, as locals do, because each makes its own
// outer scope the innermost again.
WorkingContextScope::~WorkingContextScope() {
    Context& current = context();
    current.player = player_;
    current.oppoPlayer = oppoPlayer_;
    current.activeSkill = activeSkill_;
    current.filter = filter_;
    current.innermost = outer_;
}

}  // namespace tq
