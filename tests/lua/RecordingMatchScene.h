/*
 * Turns each command that a script sends to the running match into one line of text, so that a
 * test can compare what arrived with plain strings. The constructor makes the object the current
 * target; from then on a command formats its numbers with n and ends in write, which appends to
 * calls. Queries answer from the public fields, which a test sets before it runs a chunk. The
 * yes-or-no queries are recorded as well, while reading the round index or the step waiting time
 * leaves no trace. Nothing here empties calls, so a test clears it between chunks.
 */
#pragma once
// Stands for the running match scene behind the interface the playback scene implements: it
// names itself the running scene while it lives and writes every operation it receives as
// "name(arg,arg)" (ints in full, floats printed with %g). Queries answer the values the test sets.
#include <string>
#include <vector>

#include "framework/StringUtils.h"
#include "game/MatchCommandTarget.h"

namespace luatest {

class RecordingMatchScene : public tq::MatchCommandTarget {
public:
    // Takes effect on construction, so the object has to exist before the chunk runs; commands
    // sent earlier do not reach it.
    RecordingMatchScene() { setCurrent(this); }

    std::vector<std::string> calls;
    int roundIndex = 0;
    // Both the starting value a test chooses and the place where setStepWaitingTime leaves its
    // result.
    float stepWaitingTime = 0.0f;
    // One value shared by isCrtAttackWin, isPlayerExist and goal, so a test cannot give them
    // different answers within one chunk.
    bool answer = true;

    // The words are written out because a bool passed to n would be promoted to int and appear as
    // 1 or 0.
    void setPauseBattle(bool paused) override { write("setPauseBattle", paused ? "true" : "false"); }
    int getRoundIndex() override { return roundIndex; }
    float getStepWaitingTime() override { return stepWaitingTime; }
    // Stores the value as well as recording it, so that a later getStepWaitingTime sees the change
    // as it would in a running match.
    void setStepWaitingTime(float seconds) override {
        stepWaitingTime = seconds;
        write("setStepWaitingTime", n(seconds));
    }
    void setanimSpeed(int speed) override { write("setanimSpeed", n(speed)); }
    void setAnimationSpeed() override { write("setAnimationSpeed", ""); }
    // Strings are joined without quotes or escapes: regPoint('p1', -1000) becomes
    // "regPoint(p1,-1000)". A comma inside a name would look like another argument.
    void regPoint(const std::string& point, int code) override { write("regPoint", point + "," + n(code)); }
    void regPoint2(const std::string& point, const std::string& from, const std::string& to,
                   float percent) override {
        write("regPoint2", point + "," + from + "," + to + "," + n(percent));
    }
    void catchBall(const std::string& head) override { write("catchBall", head); }
    void checkPlayer(const std::string& head, int count) override {
        write("checkPlayer", head + "," + n(count));
    }
    void movePlayer(const std::string& head, const std::string& point, float seconds) override {
        write("movePlayer", head + "," + point + "," + n(seconds));
    }
    void doAnim(const std::string& head) override { write("doAnim", head); }
    void doResultAnim(int duel) override { write("doResultAnim", n(duel)); }
    // Recorded although it is a query, so that a test can check which duel was asked about.
    bool isCrtAttackWin(int duel) override {
        write("isCrtAttackWin", n(duel));
        return answer;
    }
    void kill(const std::string& head) override { write("kill", head); }
    void playerAnim(const std::string& head, const std::string& animation) override {
        write("playerAnim", head + "," + animation);
    }
    void playerAnim2(const std::string& head, const std::string& animation, int loopMode) override {
        write("playerAnim2", head + "," + animation + "," + n(loopMode));
    }
    void pausePlayer(const std::string& head) override { write("pausePlayer", head); }
    void resumePlayer(const std::string& head) override { write("resumePlayer", head); }
    void gotoBall(const std::string& head, float seconds, float xOffset) override {
        write("gotoBall", head + "," + n(seconds) + "," + n(xOffset));
    }
    void saveBall(const std::string& head, const std::string& point, float delay) override {
        write("saveBall", head + "," + point + "," + n(delay));
    }
    // The figure goes through the int overload and the offsets through the float one, yet whole
    // floats print without a fraction: 1, 'p7', 12, -8 gives "randomPlayer(1,p7,12,-8)".
    void randomPlayer(int figure, const std::string& point, float x, float y) override {
        write("randomPlayer", n(figure) + "," + point + "," + n(x) + "," + n(y));
    }
    void moveHead(int step) override { write("moveHead", n(step)); }
    bool isPlayerExist(const std::string& head) override {
        write("isPlayerExist", head);
        return answer;
    }
    void passBall(const std::string& point, float seconds) override {
        write("passBall", point + "," + n(seconds));
    }
    void longPassBall(const std::string& point, float seconds) override {
        write("longPassBall", point + "," + n(seconds));
    }
    void longPassBallFall(const std::string& point, float seconds) override {
        write("longPassBallFall", point + "," + n(seconds));
    }
    void ballAnim(const std::string& animation) override { write("ballAnim", animation); }
    // Here the delay comes before the duration, while moveBall2 and throwBall take the duration
    // first. Both are floats, so the compiler would not notice a swap; the recorded order does.
    void headShoot(const std::string& point, float delay, float seconds) override {
        write("headShoot", point + "," + n(delay) + "," + n(seconds));
    }
    void shoot(const std::string& point, float delay, float seconds) override {
        write("shoot", point + "," + n(delay) + "," + n(seconds));
    }
    void freeKickShoot(const std::string& point, float delay, float seconds) override {
        write("freeKickShoot", point + "," + n(delay) + "," + n(seconds));
    }
    void moveBall(const std::string& point, float seconds) override {
        write("moveBall", point + "," + n(seconds));
    }
    void moveBall2(const std::string& point, float seconds, float delay) override {
        write("moveBall2", point + "," + n(seconds) + "," + n(delay));
    }
    void throwBall(const std::string& point, float seconds, float delay) override {
        write("throwBall", point + "," + n(seconds) + "," + n(delay));
    }
    void pauseBall() override { write("pauseBall", ""); }
    void resumeBall() override { write("resumeBall", ""); }
    void handBall() override { write("handBall", ""); }
    void goalBall() override { write("goalBall", ""); }
    bool goal(int value) override {
        write("goal", n(value));
        return answer;
    }
    void showGoalEffect() override { write("showGoalEffect", ""); }
    void nextRound() override { write("nextRound", ""); }
    void attackEnd() override { write("attackEnd", ""); }

private:
    static std::string n(int value) { return QuorvelLib::string_format("%d", value); }
    // %g keeps six significant digits, so the float nearest to 0.3 prints as "0.3" and can be
    // compared with the text in a test. Values that differ only beyond that look the same. A plain
    // double argument would be ambiguous between the two overloads.
    static std::string n(float value) { return QuorvelLib::string_format("%g", double(value)); }
    // A command without arguments passes an empty string and still gets its brackets, as in
    // "nextRound()".
    void write(const char* name, const std::string& arguments) {
        calls.push_back(std::string(name) + "(" + arguments + ")");
    }
};

}  // namespace luatest
