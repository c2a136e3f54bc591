#pragma once
// The match playback screen: a server-computed match played back round by round on a panning
// pitch. It is its own state machine (intro, rounds, goal, end); every round runs the Lua command
// lines of its tactic, whose match commands come back to this scene through the command bridge
// (MatchCommandTarget). docs/match.md describes the whole structure.
//
// Creation: new, setInitParams, setClub_0, setClub_1, setGameResult, onInit, autorelease, then
// the director. The state machine starts at the first per-frame update.
#include <boost/shared_ptr.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameResult_types.h"
#include "Player_types.h"
#include "framework/Scene.h"
#include "framework/StateMachine.h"
#include "game/MatchCommandTarget.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/TimelineCache.h"

namespace engine {
class Node;
class Timeline;
namespace ui {
class Button;
class LoadingBar;
}  // namespace ui
}  // namespace engine

namespace QuorvelLib {
class QvrlLEDNumber;
}

namespace tq {

class AClub;

// Keys of the scene's stored layout nodes.
enum NodeType {
    NODE_LAND_TOP = 0,
    NODE_LAND_BOTTOM = 1,
    NODE_LAND_SCREEN = 2,
    NODE_ABILITY_L = 3,
    NODE_ABILITY_R = 4,
    NODE_ROUND_INTERVAL = 5,
    NODE_REAL_LAND = 6,
    NODE_HEAD_PANEL = 7,
    NODE_COACH = 8,
    NODE_TOP_BAR = 9,
    NODE_SKILL = 10,
    NODE_LAND_CENTER = 11,
    NODE_SKY = 12,
};

// The states of the playback; a state with a wait has its waiting state at the next number.
enum GameState {
    GAME_PREPARE_ROUND = 10,
    GAME_COACH_LUANRU = 30,
    GAME_COACH_LUANRU_WAITING = 31,
    GAME_STEP_ACTION = 40,
    GAME_STEP_ACTION_WAITING = 41,
    GAME_ROUND_CLOSE = 60,
    GAME_ROUND_CLOSE_WAITING = 61,
    GAME_GOAL = 70,
    GAME_GOAL_WATING = 71,
    GAME_MATCH_END = 80,
    GAME_MATCH_END_WAITING = 81,
    GAME_ATTACKEND = 82,
    GAME_ATTACKEND_WAITING = 83,
    GAME_LEFT_FADEIN = 90,
    GAME_LEFT_FADEIN_WAITING = 91,
    GAME_LAND_TO_RIGHT = 92,
    GAME_LAND_TO_RIGHT_WAITING = 93,
    GAME_RIGHT_FADEIN = 94,
    GAME_RIGHT_FADEIN_WAITING = 95,
    GAME_CENTER_LAND = 96,
    GAME_CENTER_LAND_WAITING = 97,
    GAME_REF_START = 98,
    GAME_REF_START_WAITING = 99,
    GAME_LEADER_SKILL_0 = 100,
    GAME_LEADER_SKILL_0_WAITING = 101,
    GAME_LEADER_SKILL_1 = 102,
    GAME_LEADER_SKILL_1_WAITING = 103,
    GAME_LAND_TO_BATTLE = 104,
    GAME_LAND_TO_BATTLE_WAITING = 105,
    GAME_PLAYER_FADE_OUT = 106,
    GAME_PLAYER_FADE_OUT_WAITING = 107,
    GAME_LEGEND_EFFECT = 108,
    GAME_LEGEND_EFFECT_WAITING = 109,
    GAME_CRITICAL_EFFECT = 110,
    GAME_CRITICAL_EFFECT_WAITING = 111,
    GAME_SKIP = 1000,
};

// Tags of the match (node tags and action tags share the numbers where they mean one thing).
constexpr int kTagActor = 1025;      // node: a round's actor, drawn in front
constexpr int kTagKeepShown = 1026;  // node: never hidden between rounds
constexpr int kTagBeaten = 1027;     // node: beaten in a duel; action: a figure's move
constexpr int kTagLandMove = 1024;   // action: the eased land views
constexpr int kTagBallMove = 1028;   // action: ball flights
constexpr int kTagFocusMove = 1029;  // action: the camera's move onto the ball
constexpr int kBallKey = -10240;     // the ball's key among the figures

// The ball node that cmpOrder puts in front at equal height.
extern engine::Node* s_ball;
// Command lines run so far (every line, in every match).
extern int cishu;

// Depth order of the figures and the ball: true when a is drawn before (behind) b. A strict
// weak order on the key (tagged 1025, then descending y, then the ball last), so a stable sort
// with it is well defined.
bool cmpOrder(engine::Node* a, engine::Node* b);

class ScnAmazingBattle : public QuorvelLib::StateMachine,
                         public QuorvelLib::Scene,
                         public MatchCommandTarget {
public:
    ScnAmazingBattle();
    ~ScnAmazingBattle() override;

    // State machine hooks.
    void registerStateSolvers() override;
    void initMachine() override;

    // Accessors.
    virtual clubsim::structs::GameResult& getGameResult() { return gameResult; }
    virtual void setGameResult(const clubsim::structs::GameResult& result) { gameResult = result; }
    virtual boost::shared_ptr<AClub> getClub_0() const { return club0; }
    virtual void setClub_0(boost::shared_ptr<AClub> club) { club0 = std::move(club); }
    virtual boost::shared_ptr<AClub> getClub_1() const { return club1; }
    virtual void setClub_1(boost::shared_ptr<AClub> club) { club1 = std::move(club); }
    float getStepWaitingTime() override { return stepWaitingTime; }
    void setStepWaitingTime(float seconds) override { stepWaitingTime = seconds; }
    int getRoundIndex() override { return roundIndex; }
    virtual void setRoundIndex(int index) { roundIndex = index; }
    virtual int getScore0() const { return score0; }
    virtual void setScore0(int score) { score0 = score; }
    virtual int getScore1() const { return score1; }
    virtual void setScore1(int score) { score1 = score; }
    virtual bool getPauseBattle() const { return pauseBattle; }
    void setPauseBattle(bool paused) override { pauseBattle = paused; }

    // Screen.
    bool onInit() override;
    void onUpdate(float dt) override;
    // Neither the back key nor a back button leaves a running match.
    void back() override {}
    void onEnter() override;

    void createTopBar();
    void initCards(int side, AClub* club);
    engine::Node* createCard(engine::Node* parent, engine::Node* anchor, clubsim::structs::Player& player);
    engine::Node* createHeadCard(engine::Node* parent, engine::Node* anchor,
                                 clubsim::structs::Player& player);
    engine::Node* createLegendCard(engine::Node* parent, engine::Node* anchor,
                                   clubsim::structs::Player& player);
    bool isPlayerExist(const std::string& head) override;

    // Pitch, camera, ball, depth order.
    void leftLand(bool immediate, float duration);
    void rightLand(bool immediate, float duration);
    void centerLand(bool immediate, float duration);
    void focusBall(float duration);
    void updateCamera();
    void createBall();
    void updateBall();
    void updateScaleAndOrders();

    // Clock, speed and skip.
    void moveToTime(int clock, float duration);
    void updateTimeLabel();
    void setAnimationSpeed() override;
    void setanimSpeed(int speed) override { animSpeed = speed; }
    int getanimSpeed() const { return animSpeed; }
    void changeSpeedButtonTexture();
    void onSpeed(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSkip(engine::Ref* sender, engine::ui::TouchEventType type);
    bool isSkipEnabled();
    bool isSpeedEnabled();
    void updateSkipButton();
    void updateSpeedButton();
    // How many speeds the user's VIP level allows: 1 to 4.
    int speedCount();

    // Rounds.
    void prepareRound();
    void onChangeScore();

    // Commands of the command lines (MatchCommandTarget).
    void regPoint(const std::string& point, int markerCode) override;
    void regPoint2(const std::string& point, const std::string& from, const std::string& to,
                   float percent) override;
    void catchBall(const std::string& head) override;
    void checkPlayer(const std::string& head, int count) override;
    void movePlayer(const std::string& head, const std::string& point, float seconds) override;
    void doAnim(const std::string& head) override;
    void doResultAnim(int duel) override;
    bool isCrtAttackWin(int duel) override;
    void kill(const std::string& head) override;
    void playerAnim(const std::string& head, const std::string& animation) override;
    void playerAnim2(const std::string& head, const std::string& animation, int loopMode) override;
    void pausePlayer(const std::string& head) override;
    void resumePlayer(const std::string& head) override;
    void gotoBall(const std::string& head, float seconds, float xOffset) override;
    void saveBall(const std::string& head, const std::string& point, float delay) override;
    void randomPlayer(int figureIndex, const std::string& point, float xOffset, float yOffset) override;
    void moveHead(int step) override;
    void passBall(const std::string& point, float seconds) override;
    void longPassBall(const std::string& point, float seconds) override;
    void longPassBallFall(const std::string& point, float seconds) override;
    void ballAnim(const std::string& animation) override;
    void headShoot(const std::string& point, float delay, float seconds) override;
    void shoot(const std::string& point, float delay, float seconds) override;
    void freeKickShoot(const std::string& point, float delay, float seconds) override;
    void moveBall(const std::string& point, float seconds) override;
    void moveBall2(const std::string& point, float seconds, float delay) override;
    void throwBall(const std::string& point, float seconds, float delay) override;
    void pauseBall() override {}
    void resumeBall() override {}
    void handBall() override;
    void goalBall() override;
    bool goal(int value) override;
    void showGoalEffect() override;
    void nextRound() override;
    void attackEnd() override;

    // Shared by the commands and the states.
    engine::Timeline* cardaction(engine::Node* figure, const std::string& animation, bool loop);
    engine::Timeline* ballaction(const std::string& animation, bool loop);
    void showPlayerName(const std::string& head);
    void fadeOutPlayerNotInTactics();
    void sendToBack(engine::Node* node);
    void shakeBattle(float height, float delay);
    void killHead(int duel, const std::string& winnerSlot, const std::string& loserSlot, float delay);
    void loadendyinxiao(const std::string& endAnimation, engine::Timeline* timeline);
    void setAnimActorPlayerColor(engine::Node* animation, bool right);
    void flipAllText(engine::Node* animation);
    void fightreset();
    void fadeOutAll();
    void fadeInAll();

    // Read-only views for tests, tools and the benchmark.
    engine::Node* sceneNode(NodeType type) const;
    engine::Node* getLandNode() const { return landNode; }
    engine::Node* getBallNode() const { return ballNode; }
    engine::Node* getBallHolder() const { return ballHolder; }
    const std::map<int, engine::Node*>& getLeftFigures() const { return leftFigures; }
    const std::map<int, engine::Node*>& getRightFigures() const { return rightFigures; }
    const std::map<int, engine::Node*>& getFiguresById() const { return figuresById; }
    const std::map<int, engine::Vec2>& getHomePositions() const { return homePositions; }
    const std::map<std::string, engine::Node*>& getHeadCards() const { return headCards; }
    const std::map<std::string, std::string>& getHeadCardNames() const { return headCardNames; }
    const std::map<std::string, engine::Node*>& getSlotHeadCards() const { return slotHeadCards; }
    const std::map<int, engine::Node*>& getRoundFigures() const { return roundFigures; }
    const std::map<engine::Node*, bool>& getPausedFigures() const { return pausedFigures; }
    std::map<std::string, engine::Vec2>& getNamedPoints() { return namedPoints; }
    const std::vector<engine::Node*>& getDepthNodes() const { return depthNodes; }
    const std::vector<engine::Node*>& getExtraFigures() const { return extraFigures; }
    const clubsim::structs::RoundRecord* getCurrentRound() const { return currentRound; }
    bool getLeftAttacks() const { return leftAttacks; }
    int getStepIndex() const { return stepIndex; }
    const std::vector<std::string>* getCommandLines() const { return commandLines; }
    const std::string& getTacticDisplayName() const { return tacticDisplayName; }
    engine::Timeline* cachedTimeline(engine::Node* node) const { return timelineCache.find(node); }
    size_t cachedTimelineCount() const { return timelineCache.size(); }
    QuorvelLib::QvrlLEDNumber* getScoreLed(int side) const { return side == 0 ? scoreLed0 : scoreLed1; }
    bool hasPushedEndScene() const { return endScenesPushed > 0; }
    // Result screens pushed so far: one per end of the playback, and one more each time the
    // scene is uncovered after it ended.
    int getEndScenesPushed() const { return endScenesPushed; }

private:
    // One solver per state.
    void solver_update_GAME_PREPARE_ROUND();
    void solver_update_GAME_COACH_LUANRU();
    void solver_update_GAME_COACH_LUANRU_WAITING();
    void solver_update_GAME_STEP_ACTION();
    void solver_update_GAME_STEP_ACTION_WAITING();
    void solver_update_GAME_ROUND_CLOSE();
    void solver_update_GAME_ROUND_CLOSE_WAITING();
    void solver_update_GAME_GOAL();
    void solver_update_GAME_GOAL_WATING();
    void solver_update_GAME_MATCH_END();
    void solver_update_GAME_MATCH_END_WAITING();
    void solver_update_GAME_ATTACKEND();
    void solver_update_GAME_ATTACKEND_WAITING();
    void solver_update_GAME_LEFT_FADEIN();
    void solver_update_GAME_LEFT_FADEIN_WAITING();
    void solver_update_GAME_LAND_TO_RIGHT();
    void solver_update_GAME_LAND_TO_RIGHT_WAITING();
    void solver_update_GAME_RIGHT_FADEIN();
    void solver_update_GAME_RIGHT_FADEIN_WAITING();
    void solver_update_GAME_CENTER_LAND();
    void solver_update_GAME_CENTER_LAND_WAITING();
    void solver_update_GAME_REF_START();
    void solver_update_GAME_REF_START_WAITING();
    void solver_update_GAME_LEADER_SKILL_0();
    void solver_update_GAME_LEADER_SKILL_0_WAITING();
    void solver_update_GAME_LEADER_SKILL_1();
    void solver_update_GAME_LEADER_SKILL_1_WAITING();
    void solver_update_GAME_LAND_TO_BATTLE();
    void solver_update_GAME_LAND_TO_BATTLE_WAITING();
    void solver_update_GAME_PLAYER_FADE_OUT();
    void solver_update_GAME_PLAYER_FADE_OUT_WAITING();
    void solver_update_GAME_LEGEND_EFFECT();
    void solver_update_GAME_LEGEND_EFFECT_WAITING();
    void solver_update_GAME_CRITICAL_EFFECT();
    void solver_update_GAME_CRITICAL_EFFECT_WAITING();
    void solver_update_GAME_SKIP();

    // Intro and end helpers.
    void cardsFlyIn(int side);
    bool showLeaderSkill(int side);
    void pushEndScene();
    // A result screen pushed by this scene is still above it (or about to be shown).
    bool endScenePending() const;
    void runLine(const std::string& line);
    void playLayoutAnimation(engine::Node* node, const char* file, const std::string& animation);
    void clearCurrentIfThis();

    // Pitch helpers.
    engine::Vec2 landScreenPoint(engine::Node* marker) const;
    void moveLand(float dx, float dy, bool immediate, float duration);
    bool cameraTarget(engine::Vec2& target) const;
    engine::Vec2 realLandPoint(engine::Node* marker) const;

    // Command helpers.
    engine::Node* headFigure(const std::string& head) const;
    engine::Vec2 namedPoint(const std::string& name);
    engine::Node* battleNode(const std::string& name) const;
    void releaseBall(const char* holderAnimation);
    void shootBall(float delay, float duration, const engine::Vec2& target);
    // A ball in the air: it flies to the point after the delay while its picture rises by rise
    // over riseShare of the time and falls by fall over the rest.
    struct BallArc {
        float riseShare;
        float rise;
        float fall;
    };
    void arcBall(const std::string& point, float seconds, float delay, const BallArc& arc);
    AClub* attackingClub() const;
    AClub* defendingClub() const;
    void getdata(const std::string& name, int& skillId, int& legendPlayerId, std::string& legendType,
                 bool& leftSide, bool& critical, clubsim::structs::Player& player);
    std::string getnamebytype(std::string& type, const std::string& value);
    std::string prepareanim(const std::string& name);
    void frontnode(const std::string& name);
    void liftToFront(engine::Node* node);

    clubsim::structs::GameResult gameResult;
    boost::shared_ptr<AClub> club0;
    boost::shared_ptr<AClub> club1;
    float stepWaitingTime = 0.0f;
    int roundIndex = 0;
    int score0 = 0;
    int score1 = 0;
    bool pauseBattle = false;
    int animSpeed = 0;
    int stepIndex = 0;
    bool leftAttacks = true;
    std::map<NodeType, engine::Node*> sceneNodes;
    engine::Node* landNode = nullptr;
    engine::Node* ballNode = nullptr;
    engine::Node* ballHolder = nullptr;
    // Retained: the goal animation that holds them removes itself.
    QuorvelLib::QvrlLEDNumber* scoreLed0 = nullptr;
    QuorvelLib::QvrlLEDNumber* scoreLed1 = nullptr;
    const std::vector<std::string>* commandLines = nullptr;
    std::string tacticDisplayName;
    engine::TimelineCache timelineCache;
    std::map<int, engine::Node*> leftFigures;
    std::map<int, engine::Node*> rightFigures;
    std::map<int, engine::Node*> figuresById;
    std::map<int, engine::Vec2> homePositions;
    std::map<std::string, engine::Node*> headCards;
    std::map<std::string, std::string> headCardNames;
    std::map<int, engine::Node*> roundFigures;
    std::map<std::string, engine::Node*> slotHeadCards;
    std::map<std::string, engine::Vec2> namedPoints;
    std::map<engine::Node*, bool> pausedFigures;
    std::vector<engine::Node*> depthNodes;
    std::vector<engine::Node*> extraFigures;
    clubsim::structs::RoundRecord* currentRound = nullptr;
    clubsim::structs::RoundRecord* previousRound = nullptr;

    // The scene that was live when this one was made; put back when this one never ran.
    MatchCommandTarget* replacedBattle = nullptr;
    bool hasEntered = false;
    int endScenesPushed = 0;
    bool skipShown = false;
    // Whether the story stage of this match was cleared before it (read once: it cannot change
    // while the match plays).
    bool stageClearedBefore = false;
    // Buttons of the top bar, looked up once.
    engine::ui::Button* speedButton = nullptr;
    engine::ui::Button* skipButton = nullptr;
    engine::Node* timeProgressNode = nullptr;
    engine::Node* timeLabel = nullptr;
    // Sorting buffer of updateScaleAndOrders, kept to avoid a per-frame allocation.
    std::vector<engine::Node*> sortBuffer;
};

}  // namespace tq
