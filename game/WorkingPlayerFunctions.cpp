/*
 * Answers Lua queries by reading the working context afresh on each call, so a result depends on
 * what native code set just before the script ran. Player queries turn a position code into line
 * or side letters, or read card and computed values; the skill test reads the working skill, and
 * the counter query reads the shared achievement manager. Two hooks go through the installed
 * screens object, while the rest do nothing. Registration at the end binds all of them to their
 * Lua names.
 */
#include "game/WorkingPlayerFunctions.h"

#include "game/APlayer.h"
#include "game/AchievementManager.h"
#include "game/PositionCodes.h"
#include "game/ScriptScreens.h"
#include "game/WorkingContext.h"
#include "platform/engine/Log.h"
#include "platform/luabind/NativeFunction.h"
#include "skillSystem_types.h"

namespace tq {
namespace {

// The -1 for a missing player is no position, so the line and side queries need no null check of
// their own.
int positionOf(APlayer* player) {
    return player != nullptr ? player->getCurrentPosition() : -1;
}

std::string lineOf(APlayer* player) {
    switch (positionBand(positionOf(player))) {
        case PositionBand::Forward:
            return "F";
        case PositionBand::Midfield:
            return "M";
        case PositionBand::Defence:
            return "D";
        case PositionBand::Keeper:
            return "GK";
        case PositionBand::None:
            break;
    }
    return "";
}

// The side of the player's position, seen from its own half ("LCR") or the other ("RCL").
std::string sideOf(APlayer* player, const char sides[3]) {
    const int code = positionOf(player);
    // The keeper is handled first because the formula below would give 10 / 10 - 2 = -1 and so no
    // side.
    if (code == 10) return "C";
    // The tens digit cycles through the three sides: code 63 gives (6 - 2) % 3 = 1, the middle
    // letter, and code 50 gives 3 % 3 = 0, the first. C++ keeps the sign of the dividend, so codes
    // below 20 give a negative remainder: -1 gives (0 - 2) % 3 = -2 and an empty text.
    const int side = (code / 10 - 2) % 3;
    return side < 0 ? std::string() : std::string(1, sides[side]);
}

// Hands a hook over to the screens layer, which may not have installed itself yet.
void openScreen(const char* hook, void (ScriptScreens::*open)()) {
    // Looked up on each call, so a hook works as soon as screens are installed; the hook name
    // serves only the log line.
    ScriptScreens* screens = ScriptScreens::current();
    if (screens == nullptr) {
        engine::log("%s: no screens installed", hook);
        return;
    }
    (screens->*open)();
}

// Building a std::string from a null pointer is undefined, so text arguments from Lua pass through
// here before they are used.
std::string textOf(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

std::string PPL() {
    return lineOf(getWorkingPlayer());
}

std::string OPPL() {
    return lineOf(getWorkingOppoPlayer());
}

std::string PPS() {
    return sideOf(getWorkingPlayer(), "LCR");
}

std::string OPPS() {
    return sideOf(getWorkingOppoPlayer(), "RCL");
}

float getHp() {
    APlayer* player = getWorkingPlayer();
    return player != nullptr ? player->getHP() : 0.0f;
}

float PP(const char* name) {
    APlayer* player = getWorkingPlayer();
    if (player == nullptr) return 0.0f;
    // Names are compared exactly, including case, and "Keep" reads the card's GKAbility. These are
    // the card's stored values; PFP is the query that asks for computed ones.
    const std::string property = textOf(name);
    const clubsim::structs::Player& card = player->getPlayerData();
    if (property == "Attack") return float(card.Attack);
    if (property == "Defence") return float(card.Defence);
    if (property == "Control") return float(card.Control);
    if (property == "Keep") return float(card.GKAbility);
    return 0.0f;
}

float PFP(const char* name) {
    APlayer* player = getWorkingPlayer();
    // The filter is read at the moment of the call, so native code has to store it before the
    // script asks.
    return player != nullptr ? player->getFixedProperty(textOf(name), getActiveSkillFilter()) : 0.0f;
}

bool HS(const char* keys) {
    APlayer* player = getWorkingPlayer();
    return player != nullptr && player->getActiveSkillByKeys(textOf(keys)) != nullptr;
}

bool SHK(const char* key) {
    const clubsim::structs::ActiveSkillInfo* skill = getWorkingActiveSkill();
    // A plain substring search: key "A1" is also found in a key string that holds only "A12".
    return skill != nullptr && skill->KeyString.find(textOf(key)) != std::string::npos;
}

float ASP(const char* name) {
    // Unlike the player queries, this one needs no working player, as the counters belong to the
    // shared manager.
    const AchievementManager::Params_t& counters =
        AchievementManager::sharedAchievementManager()->getAchievementParams();
    auto found = counters.find(textOf(name));
    return found != counters.end() ? float(found->second) : 0.0f;
}

// These empty hooks are still registered below, since a script that calls an undefined Lua global
// stops with an error.
void startResultParticle(const char*) {}
void CallFight0() {}
void CallFight1() {}
void CallFight2() {}
int TTP(const char*) {
    return 0;
}
void RESET_TTP(const char*) {}
void SETTID(int) {}
void SET_CHECKD(const char*, bool) {}
void SCROLLTO(const char*, float) {}
void SCROLL_TO_RIGHT(const char*) {}
void LOCKSCROLL(const char*) {}
void UNLOCKSCROLL(const char*) {}
void UNLOCKSCROLL2(const char*, int) {}
void TUTORAIL_SCROLLTO(const char*) {}
void SET_DRAG_DRAGGABLE(const char*, bool) {}
void SET_DRAG_TAPPABLE(const char*, bool) {}
void UNFOLD_MANAGE_BTNS() {}

void POPTOMAINMENU() {
    openScreen("POPTOMAINMENU", &ScriptScreens::popToMainMenu);
}

void INPUT_NICK_NAME() {
    openScreen("INPUT_NICK_NAME", &ScriptScreens::openNickNameScreen);
}

// The string is the name scripts use and may differ from the C++ one: getHp is "HP" and
// startResultParticle is "StartResultParticle". Changing a string breaks the scripts that call it.
void registerWorkingPlayerFunctions(luabind::State& state) {
    luabind::registerFunction(state, "PPL", &PPL);
    luabind::registerFunction(state, "OPPL", &OPPL);
    luabind::registerFunction(state, "PPS", &PPS);
    luabind::registerFunction(state, "PP", &PP);
    luabind::registerFunction(state, "PFP", &PFP);
    luabind::registerFunction(state, "HS", &HS);
    luabind::registerFunction(state, "SHK", &SHK);
    luabind::registerFunction(state, "OPPS", &OPPS);
    luabind::registerFunction(state, "StartResultParticle", &startResultParticle);
    luabind::registerFunction(state, "CallFight0", &CallFight0);
    luabind::registerFunction(state, "CallFight1", &CallFight1);
    luabind::registerFunction(state, "CallFight2", &CallFight2);
    luabind::registerFunction(state, "ASP", &ASP);
    luabind::registerFunction(state, "HP", &getHp);
    luabind::registerFunction(state, "TTP", &TTP);
    luabind::registerFunction(state, "RESET_TTP", &RESET_TTP);
    luabind::registerFunction(state, "SETTID", &SETTID);
    luabind::registerFunction(state, "SET_CHECKD", &SET_CHECKD);
    luabind::registerFunction(state, "SCROLLTO", &SCROLLTO);
    luabind::registerFunction(state, "SCROLL_TO_RIGHT", &SCROLL_TO_RIGHT);
    luabind::registerFunction(state, "LOCKSCROLL", &LOCKSCROLL);
    luabind::registerFunction(state, "UNLOCKSCROLL", &UNLOCKSCROLL);
    luabind::registerFunction(state, "UNLOCKSCROLL2", &UNLOCKSCROLL2);
    luabind::registerFunction(state, "TUTORAIL_SCROLLTO", &TUTORAIL_SCROLLTO);
    luabind::registerFunction(state, "SET_DRAG_DRAGGABLE", &SET_DRAG_DRAGGABLE);
    luabind::registerFunction(state, "SET_DRAG_TAPPABLE", &SET_DRAG_TAPPABLE);
    luabind::registerFunction(state, "POPTOMAINMENU", &POPTOMAINMENU);
    luabind::registerFunction(state, "UNFOLD_MANAGE_BTNS", &UNFOLD_MANAGE_BTNS);
    luabind::registerFunction(state, "INPUT_NICK_NAME", &INPUT_NICK_NAME);
}

}  // namespace tq
