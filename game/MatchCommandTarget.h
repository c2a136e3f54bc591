#pragma once
// What the match commands of the scripts ask of the running match scene: the scene operations
// that the command lines of a round drive (ball and card movements, duel results, named pitch
// points, the step waiting time, pause and speed). The playback scene implements it and names
// itself in s_currentAmazingBattle while its match runs; the command bridge reads that pointer
// at every call and keeps none of its own.
//
// Heads are the round's player cards "A0" to "A2" and "D0" to "D2"; points are names of pitch
// positions; durations and delays are seconds of match time. Names are passed on unchecked:
// the scene decides what an unknown head or point does.
#include <string>

namespace tq {

class MatchCommandTarget {
public:
    virtual ~MatchCommandTarget();

    // The running match scene, or null. The scene sets it when it is built and clears it when
    // it hands over to the result screen or is destroyed; a runtime reset clears it.
    static MatchCommandTarget* s_currentAmazingBattle;
    static MatchCommandTarget* current();
    static void setCurrent(MatchCommandTarget* scene);

    // --- Pause, rounds, steps and speed ---------------------------------------------------
    virtual void setPauseBattle(bool paused) = 0;
    // 0 during the opening presentation, -1 from kick-off to the first round, then 0-based.
    virtual int getRoundIndex() = 0;
    virtual float getStepWaitingTime() = 0;
    virtual void setStepWaitingTime(float seconds) = 0;
    // Speed index 0 to 3, stored; setAnimationSpeed applies it.
    virtual void setanimSpeed(int speed) = 0;
    virtual void setAnimationSpeed() = 0;

    // --- Pitch points -----------------------------------------------------------------------
    virtual void regPoint(const std::string& point, int markerCode) = 0;
    virtual void regPoint2(const std::string& point, const std::string& from, const std::string& to,
                           float percent) = 0;

    // --- Cards ------------------------------------------------------------------------------
    virtual void catchBall(const std::string& head) = 0;
    // Sets the step waiting time to 0 and skips the next count lines when the head is absent.
    virtual void checkPlayer(const std::string& head, int count) = 0;
    virtual void movePlayer(const std::string& head, const std::string& point, float seconds) = 0;
    virtual void doAnim(const std::string& head) = 0;
    virtual void doResultAnim(int duel) = 0;
    virtual bool isCrtAttackWin(int duel) = 0;
    virtual void kill(const std::string& head) = 0;
    virtual void playerAnim(const std::string& head, const std::string& animation) = 0;
    virtual void playerAnim2(const std::string& head, const std::string& animation, int loopMode) = 0;
    virtual void pausePlayer(const std::string& head) = 0;
    virtual void resumePlayer(const std::string& head) = 0;
    virtual void gotoBall(const std::string& head, float seconds, float xOffset) = 0;
    virtual void saveBall(const std::string& head, const std::string& point, float delay) = 0;
    virtual void randomPlayer(int figureIndex, const std::string& point, float xOffset, float yOffset) = 0;
    virtual void moveHead(int step) = 0;
    virtual bool isPlayerExist(const std::string& head) = 0;

    // --- Ball -------------------------------------------------------------------------------
    virtual void passBall(const std::string& point, float seconds) = 0;
    virtual void longPassBall(const std::string& point, float seconds) = 0;
    virtual void longPassBallFall(const std::string& point, float seconds) = 0;
    virtual void ballAnim(const std::string& animation) = 0;
    virtual void headShoot(const std::string& point, float delay, float seconds) = 0;
    virtual void shoot(const std::string& point, float delay, float seconds) = 0;
    virtual void freeKickShoot(const std::string& point, float delay, float seconds) = 0;
    virtual void moveBall(const std::string& point, float seconds) = 0;
    virtual void moveBall2(const std::string& point, float seconds, float delay) = 0;
    virtual void throwBall(const std::string& point, float seconds, float delay) = 0;
    virtual void pauseBall() = 0;
    virtual void resumeBall() = 0;
    virtual void handBall() = 0;
    virtual void goalBall() = 0;

    // --- Round flow -------------------------------------------------------------------------
    // The round's attack outcome; the value is not used.
    virtual bool goal(int value) = 0;
    virtual void showGoalEffect() = 0;
    virtual void nextRound() = 0;
    virtual void attackEnd() = 0;
};

}  // namespace tq
