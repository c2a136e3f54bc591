#pragma once
// The natives behind the game's Lua globals from "PLAYMATCH" to "DeleteFile": the match start
// from three stored records, the overlay's skip and speed switches, and the match commands of
// the command lines, which reach the running match scene (MatchCommandTarget) when there is one
// and otherwise do nothing and answer false (-1 for "BATTLEROUND"); then the user-level check
// and the two file functions. registerMatchCommandFunctions puts them into a Lua state under
// their Lua names; the game's script initialiser calls it for every state. Main thread only.
#include <functional>

#include "platform/luabind/State.h"

namespace QuorvelLib {
class Scene;
}

namespace tq {

// Registers the 50 globals below, in this order: "PLAYMATCH", "ENABLESKIP", "DISABLESKIP",
// "ENABLESPEED", "DISABLESPEED", "PAUSEBATTLE", "RESUMEBATTLE", "BATTLEROUND", "regPoint",
// "regPoint2", "catchBall", "showPlayer", "stepNext", "movePlayer", "doAnim", "doResultAnim",
// "win", "kill", "passBall", "longPassBall", "longPassBallFall", "ballAnim", "headShoot",
// "saveBall", "goal", "showGoalEffect", "nextRound", "playerAnim", "playerAnim2", "attackEnd",
// "shoot", "pausePlayer", "resumePlayer", "moveBall", "moveBall2", "pauseBall", "resumeBall",
// "gotoBall", "handBall", "throwBall", "freeKickShoot", "randomPlayer", "goalBall", "moveHead",
// "checkPlayer", "isPlayerExist", "isUserLevelReachTo", "isCheckBoxChecked", "GetFilePath",
// "DeleteFile".
void registerMatchCommandFunctions(luabind::State& state);

// Makes the pre-match scene that "PLAYMATCH" shows: made by the creation idiom and in the
// autorelease pool, or null when it did not set up (the menu frame has told the player then);
// the bridge pushes it. The match presentation installs it; while none is installed, or when it
// gives null, "PLAYMATCH" stores the match and logs that it has nothing to show. A runtime reset
// clears it.
using PreviewSceneCreator = std::function<QuorvelLib::Scene*()>;
void setPreviewSceneCreator(PreviewSceneCreator creator);

// --- Match start from files ----------------------------------------------------------------
// Reads the result file, then the club 0 and club 1 squad files (one bare Thrift record each),
// builds both match clubs with HP from the result, stores clubs and result (replay mode and
// replay-guild flag cleared) and pushes the pre-match scene. A missing or empty file counts as
// an empty record; a file whose bytes do not decode starts no match and is logged. While a match
// scene runs, its speed goes back to normal and the overlay's speed switch is cleared.
void playMatch(const char* club0File, const char* club1File, const char* resultFile);

// --- Overlay switches (no match scene needed) -------------------------------------------------
void ENABLESKIP();
void DISABLESKIP();
void ENABLESPEED();
void DISABLESPEED();

// --- Running-match control ------------------------------------------------------------------
void PAUSEBATTLE();
void RESUMEBATTLE();
// The running scene's round index; -1 without one.
int BATTLEROUND();
// Lengthens the step waiting time to the seconds; never shortens it.
void stepNext(float seconds);

// --- Forwarded commands (nothing, or false, without a match scene) ---------------------------
void regPoint(const char* point, int markerCode);
void regPoint2(const char* point, const char* from, const char* to, float percent);
void catchBall(const char* head);
// Checks its arguments and does nothing else.
void showPlayer(const char* head, const char* name);
void movePlayer(const char* head, const char* point, float seconds);
void doAnim(const char* head);
void doResultAnim(int duel);
// Whether the attackers win the duel of the current round.
bool win(int duel);
void kill(const char* head);
void passBall(const char* point, float seconds);
void longPassBall(const char* point, float seconds);
void longPassBallFall(const char* point, float seconds);
void ballAnim(const char* animation);
void headShoot(const char* point, float delay, float seconds);
void saveBall(const char* head, const char* point, float delay);
bool goal(int value);
void showGoalEffect();
void nextRound();
void playerAnim(const char* head, const char* animation);
void playerAnim2(const char* head, const char* animation, int loopMode);
void attackEnd();
void shoot(const char* point, float delay, float seconds);
void pausePlayer(const char* head);
void resumePlayer(const char* head);
void moveBall(const char* point, float seconds);
void moveBall2(const char* point, float seconds, float delay);
void pauseBall();
void resumeBall();
void gotoBall(const char* head, float seconds, float xOffset);
void handBall();
void throwBall(const char* point, float seconds, float delay);
void freeKickShoot(const char* point, float delay, float seconds);
void randomPlayer(int figureIndex, const char* point, float xOffset, float yOffset);
void goalBall();
void moveHead(int step);
void checkPlayer(const char* head, int count);
bool isPlayerExist(const char* head);

// --- Other globals ----------------------------------------------------------------------------
// Whether the user's level is at least the level (the store is created when missing).
bool isUserLevelReachTo(int level);
// False for every name.
bool isCheckBoxChecked(const char* name);
// The full path of the name through the search paths, as the file utilities answer it (empty
// when it is found nowhere). The text stays valid until the next call.
const char* GetFilePath(const char* fileName);
// Removes the file, but only when the path lies inside the game's writable directory (after
// "." and ".." and links are resolved); any other path is refused with a log line. Whether the
// removal succeeded is not reported.
void DeleteFile(const char* path);

}  // namespace tq
