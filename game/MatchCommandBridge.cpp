/*
 * Gives Lua scripts a set of global functions that start, steer and query a match.
 * registerMatchCommandFunctions binds them to a Lua state. Most calls look up the running match
 * scene at that moment and pass their arguments on, doing nothing or answering a fixed value when
 * there is none; the skip and speed switches go to the notification scene instead. playMatch is
 * the entry point: it decodes the result and both teams from files, fills the shared store and
 * then shows the preview scene, whose creator has to be set beforehand. A few remaining functions
 * answer from the store or handle files.
 */
#include "game/MatchCommandBridge.h"

#include <boost/make_shared.hpp>
#include <climits>
#include <filesystem>
#include <string>
#include <system_error>

#include "GameResult_types.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "framework/Scene.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/MatchCommandTarget.h"
#include "game/MatchSwitches.h"
#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/luabind/NativeFunction.h"
#include "userteam_types.h"

namespace tq {
namespace {

// Holds the creator in a function-local static and registers the reset hook once, on first use.
// After an engine reset the creator is empty, and setPreviewSceneCreator must be called again
// before a preview can be shown. The hook calls this function itself, so it may only run once the
// initialisation of the statics is complete.
PreviewSceneCreator& previewSceneCreator() {
    static PreviewSceneCreator creator;
    static const bool registered = [] {
        engine::Runtime::onReset([] { previewSceneCreator() = nullptr; });
        return true;
    }();
    (void)registered;
    return creator;
}

// The text GetFilePath hands out; replaced by every call.
std::string& filePathAnswer() {
    // Static, because GetFilePath returns a pointer into this string that has to outlive the call.
    static std::string answer;
    return answer;
}

// Asked anew for each command and not kept, so no command works with a pointer left from an
// earlier scene.
MatchCommandTarget* scene() {
    return MatchCommandTarget::current();
}

// The cast gives null both when there is no notification scene and when that scene does not
// implement MatchSwitches; the switch commands then have no effect.
MatchSwitches* overlaySwitches() {
    return dynamic_cast<MatchSwitches*>(QuorvelLib::Director::getNotificationScene());
}

void setSkip(bool enabled) {
    if (MatchSwitches* switches = overlaySwitches()) switches->setEnableSkip(enabled);
}

void setSpeed(bool enabled) {
    if (MatchSwitches* switches = overlaySwitches()) switches->setEnableSpeed(enabled);
}

// Building a std::string from a null pointer is undefined, so a null argument becomes an empty
// text. The scene therefore cannot tell a missing argument from an empty one.
std::string text(const char* value) {
    return value != nullptr ? value : "";
}

// One record of a stored match. A missing file, or one that gives no bytes, leaves the record
// as constructed (the second case logged); false when the bytes are there but do not decode.
// The file is only read: a stored match may be a packaged resource, so it is never moved aside.
template <class T>
bool readMatchFile(T* record, const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return true;
    const engine::Data data = files->getDataFromFile(path);
    if (data.isNull() || data.getSize() == 0) {
        engine::log("deserializeFromFile failed");
        return true;
    }
    // The decoder takes its length as int. A larger file counts as one that does not decode, since
    // the conversion would otherwise change its length.
    if (data.getSize() > size_t(INT_MAX)) return false;
    return Thriftserialize::deserialize(record, reinterpret_cast<const char*>(data.getBytes()),
                                        int(data.getSize()));
}

// With no creator set, or one that returns null, nothing is pushed and only a log line is written.
// The caller is not told, and playMatch carries on.
void showPreviewScene() {
    const PreviewSceneCreator& creator = previewSceneCreator();
    QuorvelLib::Scene* preview = creator ? creator() : nullptr;
    if (!preview) {
        engine::log("PLAYMATCH: no pre-match scene to show");
        return;
    }
    QuorvelLib::Director::pushScene(preview);
}

// Whether the path names something below the writable directory, once "." and ".." and the
// links of its existing part are resolved.
bool insideWritableDirectory(const std::string& path) {
    const std::string& writable = engine::FileUtils::getInstance()->getWritablePath();
    // A relative path is refused outright, because it would otherwise be resolved against the
    // current directory of the process.
    if (path.empty() || path[0] != '/' || writable.empty()) return false;
    std::error_code error;
    // Root and target are brought to the same resolved form before they are compared; a link in
    // only one of them would otherwise make the comparison wrong. Any error while resolving counts
    // as outside.
    const std::filesystem::path root = std::filesystem::weakly_canonical(writable, error);
    if (error) return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    // With the root /data/files, the path /data/files/log/a gives "log/a" and is accepted, while
    // /data/files/../b gives "../b" and is refused.
    const std::filesystem::path relative = target.lexically_relative(root);
    // "." means the writable directory itself, which does not count as inside. An empty result
    // means that no relative path exists.
    if (relative.empty() || relative == ".") return false;
    // Compares the whole first component and not a text prefix. The neighbour /data/files2 gives
    // "../files2" and is refused, while an entry named "..a" inside the directory is accepted.
    return *relative.begin() != "..";
}

}  // namespace

// Replaces an earlier creator. It is called once per playMatch that gets as far as the preview,
// not at the time it is set.
void setPreviewSceneCreator(PreviewSceneCreator creator) {
    previewSceneCreator() = std::move(creator);
}

// --- Match start from files ----------------------------------------------------------------

void playMatch(const char* club0File, const char* club1File, const char* resultFile) {
    // All records are read into locals first, so a file that does not decode ends the call with
    // the store still holding its previous clubs and result.
    clubsim::structs::GameResult result;
    clubsim::structs::Userteam team0;
    clubsim::structs::Userteam team1;
    // The entries are evaluated in order and all three files are read even if the first fails. A
    // missing file counts as read, so its record keeps its default values and the match still
    // starts. The file name is kept beside the outcome for the log line.
    const std::pair<bool, const char*> reads[] = {
        {readMatchFile(&result, text(resultFile)), resultFile},
        {readMatchFile(&team0, text(club0File)), club0File},
        {readMatchFile(&team1, text(club1File)), club1File},
    };
    for (const auto& read : reads) {
        if (!read.first) {
            engine::log("PLAYMATCH: %s does not decode, no match started", text(read.second).c_str());
            return;
        }
    }

    auto club0 = boost::make_shared<AClub>(team0);
    auto club1 = boost::make_shared<AClub>(team1);
    // Both clubs receive the same InitialHps from the result; it is not split by side here.
    club0->initHpsFromServer(result.InitialHps);
    club1->initHpsFromServer(result.InitialHps);

    GlobalData* store = GlobalData::sharedGlobalData();
    // The store is filled before the preview is created, so that a scene reading it while being
    // built finds this match and not the previous one. Both replay flags are cleared because a
    // replay may have left them set.
    store->setCurrentClub0(club0);
    store->setCurrentClub1(club1);
    store->setGameResult(result);
    store->setReplayMode(false);
    store->setReplayGuild(false);

    showPreviewScene();

    // Looked up only after the preview was pushed, and skipped when no match scene is current at
    // that point.
    if (MatchCommandTarget* running = scene()) {
        setSpeed(false);
        running->setanimSpeed(0);
        // Takes no value itself, so it follows the assignment of the speed.
        running->setAnimationSpeed();
    }
}

// --- Overlay switches ------------------------------------------------------------------------

void ENABLESKIP() {
    // This and the three switches below do not need a running match; what counts is the
    // notification scene. Each sets a fixed state, so repeating a call changes nothing further.
    setSkip(true);
}
void DISABLESKIP() {
    setSkip(false);
}
void ENABLESPEED() {
    setSpeed(true);
}
void DISABLESPEED() {
    setSpeed(false);
}

// --- Running-match control ------------------------------------------------------------------

void PAUSEBATTLE() {
    // Pausing sets a flag and does not count calls: one RESUMEBATTLE ends the pause however often
    // PAUSEBATTLE was called before.
    if (MatchCommandTarget* running = scene()) running->setPauseBattle(true);
}

void RESUMEBATTLE() {
    if (MatchCommandTarget* running = scene()) running->setPauseBattle(false);
}

int BATTLEROUND() {
    MatchCommandTarget* running = scene();
    // The answer -1 stands for no running match, so a script must test for it before using the
    // value as a round index.
    return running ? running->getRoundIndex() : -1;
}

// Keeps the longer of the two waits and does not add them. With 2.0 waiting, stepNext(1.5) leaves
// 2.0 and stepNext(3) makes it 3, so several calls in one step wait for the longest.
void stepNext(float seconds) {
    MatchCommandTarget* running = scene();
    if (!running) return;
    const float waiting = running->getStepWaitingTime();
    running->setStepWaitingTime(waiting > seconds ? waiting : seconds);
}

// --- Forwarded commands --------------------------------------------------------------------

// Calls the scene operation with the arguments when a match scene runs; answers the fallback
// otherwise.
#define TQ_FORWARD(call, fallback)             \
    do {                                       \
        MatchCommandTarget* running = scene(); \
        if (!running) return fallback;         \
        return running->call;                  \
    } while (false)

// The call goes through running->, so the scene's member of the same name is chosen and the
// function does not call itself. The empty second macro argument turns the fallback into a plain
// return. The strings made by text() live until the member call has finished.
void regPoint(const char* point, int markerCode) {
    TQ_FORWARD(regPoint(text(point), markerCode), );
}
void regPoint2(const char* point, const char* from, const char* to, float percent) {
    TQ_FORWARD(regPoint2(text(point), text(from), text(to), percent), );
}
void catchBall(const char* head) {
    TQ_FORWARD(catchBall(text(head)), );
}
// Does nothing with its arguments, but it is registered, so a script that calls it still finds a
// function.
void showPlayer(const char*, const char*) {}
void movePlayer(const char* head, const char* point, float seconds) {
    TQ_FORWARD(movePlayer(text(head), text(point), seconds), );
}
void doAnim(const char* head) {
    TQ_FORWARD(doAnim(text(head)), );
}
void doResultAnim(int duel) {
    TQ_FORWARD(doResultAnim(duel), );
}
// Answers through a member with a different name, isCrtAttackWin. False can mean a lost duel or
// simply that no match is running.
bool win(int duel) {
    TQ_FORWARD(isCrtAttackWin(duel), false);
}
void kill(const char* head) {
    TQ_FORWARD(kill(text(head)), );
}
void passBall(const char* point, float seconds) {
    TQ_FORWARD(passBall(text(point), seconds), );
}
void longPassBall(const char* point, float seconds) {
    TQ_FORWARD(longPassBall(text(point), seconds), );
}
void longPassBallFall(const char* point, float seconds) {
    TQ_FORWARD(longPassBallFall(text(point), seconds), );
}
void ballAnim(const char* animation) {
    TQ_FORWARD(ballAnim(text(animation)), );
}
void headShoot(const char* point, float delay, float seconds) {
    TQ_FORWARD(headShoot(text(point), delay, seconds), );
}
void saveBall(const char* head, const char* point, float delay) {
    TQ_FORWARD(saveBall(text(head), text(point), delay), );
}
// The same holds here: without a match scene the answer is false, as it is for a goal that the
// scene denies.
bool goal(int value) {
    TQ_FORWARD(goal(value), false);
}
void showGoalEffect() {
    TQ_FORWARD(showGoalEffect(), );
}
void nextRound() {
    TQ_FORWARD(nextRound(), );
}
void playerAnim(const char* head, const char* animation) {
    TQ_FORWARD(playerAnim(text(head), text(animation)), );
}
// A separate name and not an overload of playerAnim; the loop mode is passed on as the script gave
// it.
void playerAnim2(const char* head, const char* animation, int loopMode) {
    TQ_FORWARD(playerAnim2(text(head), text(animation), loopMode), );
}
void attackEnd() {
    TQ_FORWARD(attackEnd(), );
}
void shoot(const char* point, float delay, float seconds) {
    TQ_FORWARD(shoot(text(point), delay, seconds), );
}
void pausePlayer(const char* head) {
    TQ_FORWARD(pausePlayer(text(head)), );
}
void resumePlayer(const char* head) {
    TQ_FORWARD(resumePlayer(text(head)), );
}
void moveBall(const char* point, float seconds) {
    TQ_FORWARD(moveBall(text(point), seconds), );
}
void moveBall2(const char* point, float seconds, float delay) {
    TQ_FORWARD(moveBall2(text(point), seconds, delay), );
}
void pauseBall() {
    TQ_FORWARD(pauseBall(), );
}
void resumeBall() {
    TQ_FORWARD(resumeBall(), );
}
void gotoBall(const char* head, float seconds, float xOffset) {
    TQ_FORWARD(gotoBall(text(head), seconds, xOffset), );
}
void handBall() {
    TQ_FORWARD(handBall(), );
}
void throwBall(const char* point, float seconds, float delay) {
    TQ_FORWARD(throwBall(text(point), seconds, delay), );
}
void freeKickShoot(const char* point, float delay, float seconds) {
    TQ_FORWARD(freeKickShoot(text(point), delay, seconds), );
}
// Numbers such as the figure index and the offsets are not range-checked in the forwarding
// functions, so the scene receives whatever the script passed.
void randomPlayer(int figureIndex, const char* point, float xOffset, float yOffset) {
    TQ_FORWARD(randomPlayer(figureIndex, text(point), xOffset, yOffset), );
}
void goalBall() {
    TQ_FORWARD(goalBall(), );
}
void moveHead(int step) {
    TQ_FORWARD(moveHead(step), );
}
void checkPlayer(const char* head, int count) {
    TQ_FORWARD(checkPlayer(text(head), count), );
}
// A script cannot take false as proof that the player left the pitch, since it is also the answer
// when no match scene is current.
bool isPlayerExist(const char* head) {
    TQ_FORWARD(isPlayerExist(text(head)), false);
}

#undef TQ_FORWARD

// --- Other globals ---------------------------------------------------------------------------

bool isUserLevelReachTo(int level) {
    // The comparison includes the level itself: at level 10, asking for 10 gives true and 11 gives
    // false. It reads the store, so no match has to be running.
    return GlobalData::sharedGlobalData()->getUserbase().Level >= level;
}

// The answer is fixed and the name is ignored.
bool isCheckBoxChecked(const char*) {
    return false;
}

// The returned pointer is good only until the next call, which overwrites the shared string. C++
// code that needs two paths at once must copy the first one; otherwise both pointers depend on the
// same text.
const char* GetFilePath(const char* fileName) {
    filePathAnswer() = engine::FileUtils::getInstance()->fullPathForFilename(text(fileName));
    return filePathAnswer().c_str();
}

// A null path becomes empty and is refused like any other path outside. The script gets no answer
// in either case; a refusal shows only in the log.
void DeleteFile(const char* path) {
    const std::string target = text(path);
    if (!insideWritableDirectory(target)) {
        engine::log("DeleteFile refused: %s is not inside the writable directory", target.c_str());
        return;
    }
    engine::FileUtils::getInstance()->removeFile(target);
}

// --- Registration ------------------------------------------------------------------------------

void registerMatchCommandFunctions(luabind::State& state) {
    // The quoted names are what scripts call, so changing one breaks the scripts that use it.
    // PLAYMATCH is the one name that differs from its C++ function. The addresses are taken by
    // plain name, so overloading one of these functions would make its line ambiguous; variants
    // therefore carry names of their own, such as regPoint2.
    luabind::registerFunction(state, "PLAYMATCH", &playMatch);
    luabind::registerFunction(state, "ENABLESKIP", &ENABLESKIP);
    luabind::registerFunction(state, "DISABLESKIP", &DISABLESKIP);
    luabind::registerFunction(state, "ENABLESPEED", &ENABLESPEED);
    luabind::registerFunction(state, "DISABLESPEED", &DISABLESPEED);
    luabind::registerFunction(state, "PAUSEBATTLE", &PAUSEBATTLE);
    luabind::registerFunction(state, "RESUMEBATTLE", &RESUMEBATTLE);
    luabind::registerFunction(state, "BATTLEROUND", &BATTLEROUND);
    luabind::registerFunction(state, "regPoint", &regPoint);
    luabind::registerFunction(state, "regPoint2", &regPoint2);
    luabind::registerFunction(state, "catchBall", &catchBall);
    luabind::registerFunction(state, "showPlayer", &showPlayer);
    luabind::registerFunction(state, "stepNext", &stepNext);
    luabind::registerFunction(state, "movePlayer", &movePlayer);
    luabind::registerFunction(state, "doAnim", &doAnim);
    luabind::registerFunction(state, "doResultAnim", &doResultAnim);
    luabind::registerFunction(state, "win", &win);
    luabind::registerFunction(state, "kill", &kill);
    luabind::registerFunction(state, "passBall", &passBall);
    luabind::registerFunction(state, "longPassBall", &longPassBall);
    luabind::registerFunction(state, "longPassBallFall", &longPassBallFall);
    luabind::registerFunction(state, "ballAnim", &ballAnim);
    luabind::registerFunction(state, "headShoot", &headShoot);
    luabind::registerFunction(state, "saveBall", &saveBall);
    luabind::registerFunction(state, "goal", &goal);
    luabind::registerFunction(state, "showGoalEffect", &showGoalEffect);
    luabind::registerFunction(state, "nextRound", &nextRound);
    luabind::registerFunction(state, "playerAnim", &playerAnim);
    luabind::registerFunction(state, "playerAnim2", &playerAnim2);
    luabind::registerFunction(state, "attackEnd", &attackEnd);
    luabind::registerFunction(state, "shoot", &shoot);
    luabind::registerFunction(state, "pausePlayer", &pausePlayer);
    luabind::registerFunction(state, "resumePlayer", &resumePlayer);
    luabind::registerFunction(state, "moveBall", &moveBall);
    luabind::registerFunction(state, "moveBall2", &moveBall2);
    luabind::registerFunction(state, "pauseBall", &pauseBall);
    luabind::registerFunction(state, "resumeBall", &resumeBall);
    luabind::registerFunction(state, "gotoBall", &gotoBall);
    luabind::registerFunction(state, "handBall", &handBall);
    luabind::registerFunction(state, "throwBall", &throwBall);
    luabind::registerFunction(state, "freeKickShoot", &freeKickShoot);
    luabind::registerFunction(state, "randomPlayer", &randomPlayer);
    luabind::registerFunction(state, "goalBall", &goalBall);
    luabind::registerFunction(state, "moveHead", &moveHead);
    luabind::registerFunction(state, "checkPlayer", &checkPlayer);
    luabind::registerFunction(state, "isPlayerExist", &isPlayerExist);
    luabind::registerFunction(state, "isUserLevelReachTo", &isUserLevelReachTo);
    luabind::registerFunction(state, "isCheckBoxChecked", &isCheckBoxChecked);
    luabind::registerFunction(state, "GetFilePath", &GetFilePath);
    luabind::registerFunction(state, "DeleteFile", &DeleteFile);
}

}  // namespace tq
