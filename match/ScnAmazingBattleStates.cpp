// The playback's state machine: the intro (cards fly in, club names, leader skills, the pitch
// pans, the referee), the round loop (interval panel, camera on the ball, coach panel, the
// command lines, attack end or goal) and the end, which pushes the result screen.
//
// Layouts: "res/animations/anmLeader.csb", "res/animations/ccbRef.csb",
// "res/animations/anmGoal.csb", and the animations of "res/ingames/ccbBattle.csb",
// "res/ingames/ccbIngameTopBar.csb", "res/ingames/ccbCoach.csb",
// "res/ingames/ccbRoundInterval.csb".
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/NodeGeometry.h"
#include "framework/QvrlLEDNumber.h"
#include "framework/ScriptEngine.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "ui/ScreenCreators.h"

namespace tq {

namespace {

constexpr const char* kBattleLayout = "res/ingames/ccbBattle.csb";
constexpr const char* kTopBarLayout = "res/ingames/ccbIngameTopBar.csb";
constexpr const char* kCoachLayout = "res/ingames/ccbCoach.csb";
constexpr const char* kRoundIntervalLayout = "res/ingames/ccbRoundInterval.csb";
constexpr const char* kLeaderLayout = "res/animations/anmLeader.csb";
constexpr const char* kRefereeLayout = "res/animations/ccbRef.csb";
constexpr const char* kGoalLayout = "res/animations/anmGoal.csb";
constexpr const char* kLedDot = "res/images/ingameui/02.png";

// An effect node of the layout that plays "action" once, plays the sound at the end of the
// frame, and removes itself when "action" ends; null when the layout does not load.
engine::Node* oneShotEffect(const char* layout, int soundFrame, const char* sound) {
    // The node comes back without a parent; the caller has to attach it to a holder in the scene.
    engine::Node* node = loadMatchLayout(layout);
    if (node == nullptr) return nullptr;
    engine::Timeline* timeline = runLayoutTimeline(node, layout, "action", false);
    if (timeline != nullptr) {
        // The callback keeps its own copy of the path, since it runs frames later.
        const std::string path = sound;
        timeline->addFrameEndCallFunc(soundFrame, "action",
                                      [path] { QuorvelLib::SoundUtils::playSfx(path.c_str()); });
        timeline->setAnimationEndCallFunc("action", [node] { node->removeFromParent(); });
    }
    return node;
}

}  // namespace

// The playback starts with the left club; the later intro states follow from one another.
void ScnAmazingBattle::initMachine() {
    switchState(GAME_LEFT_FADEIN, true);
}

// Every state has one solver, called in the update phase. Most states come in pairs: the first
// does its work once and switches on at once, and its WAITING partner checks getTimeInState until
// the time is up. Work placed in a waiting solver ahead of that check would be repeated on every
// update. A new state needs its own entry here.
void ScnAmazingBattle::registerStateSolvers() {
    const unsigned char update = PHASE_UPDATE;
    registerStateSolver(GAME_PREPARE_ROUND, update, &ScnAmazingBattle::solver_update_GAME_PREPARE_ROUND);
    registerStateSolver(GAME_COACH_LUANRU, update, &ScnAmazingBattle::solver_update_GAME_COACH_LUANRU);
    registerStateSolver(GAME_COACH_LUANRU_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_COACH_LUANRU_WAITING);
    registerStateSolver(GAME_STEP_ACTION, update, &ScnAmazingBattle::solver_update_GAME_STEP_ACTION);
    registerStateSolver(GAME_STEP_ACTION_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_STEP_ACTION_WAITING);
    registerStateSolver(GAME_ROUND_CLOSE, update, &ScnAmazingBattle::solver_update_GAME_ROUND_CLOSE);
    registerStateSolver(GAME_ROUND_CLOSE_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_ROUND_CLOSE_WAITING);
    registerStateSolver(GAME_GOAL, update, &ScnAmazingBattle::solver_update_GAME_GOAL);
    registerStateSolver(GAME_GOAL_WATING, update, &ScnAmazingBattle::solver_update_GAME_GOAL_WATING);
    registerStateSolver(GAME_MATCH_END, update, &ScnAmazingBattle::solver_update_GAME_MATCH_END);
    registerStateSolver(GAME_MATCH_END_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_MATCH_END_WAITING);
    registerStateSolver(GAME_ATTACKEND, update, &ScnAmazingBattle::solver_update_GAME_ATTACKEND);
    registerStateSolver(GAME_ATTACKEND_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_ATTACKEND_WAITING);
    registerStateSolver(GAME_LEFT_FADEIN, update, &ScnAmazingBattle::solver_update_GAME_LEFT_FADEIN);
    registerStateSolver(GAME_LEFT_FADEIN_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_LEFT_FADEIN_WAITING);
    registerStateSolver(GAME_LAND_TO_RIGHT, update, &ScnAmazingBattle::solver_update_GAME_LAND_TO_RIGHT);
    registerStateSolver(GAME_LAND_TO_RIGHT_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_LAND_TO_RIGHT_WAITING);
    registerStateSolver(GAME_RIGHT_FADEIN, update, &ScnAmazingBattle::solver_update_GAME_RIGHT_FADEIN);
    registerStateSolver(GAME_RIGHT_FADEIN_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_RIGHT_FADEIN_WAITING);
    registerStateSolver(GAME_CENTER_LAND, update, &ScnAmazingBattle::solver_update_GAME_CENTER_LAND);
    registerStateSolver(GAME_CENTER_LAND_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_CENTER_LAND_WAITING);
    registerStateSolver(GAME_REF_START, update, &ScnAmazingBattle::solver_update_GAME_REF_START);
    registerStateSolver(GAME_REF_START_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_REF_START_WAITING);
    registerStateSolver(GAME_LEADER_SKILL_0, update, &ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_0);
    registerStateSolver(GAME_LEADER_SKILL_0_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_0_WAITING);
    registerStateSolver(GAME_LEADER_SKILL_1, update, &ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_1);
    registerStateSolver(GAME_LEADER_SKILL_1_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_1_WAITING);
    registerStateSolver(GAME_LAND_TO_BATTLE, update, &ScnAmazingBattle::solver_update_GAME_LAND_TO_BATTLE);
    registerStateSolver(GAME_LAND_TO_BATTLE_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_LAND_TO_BATTLE_WAITING);
    registerStateSolver(GAME_PLAYER_FADE_OUT, update, &ScnAmazingBattle::solver_update_GAME_PLAYER_FADE_OUT);
    registerStateSolver(GAME_PLAYER_FADE_OUT_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_PLAYER_FADE_OUT_WAITING);
    registerStateSolver(GAME_LEGEND_EFFECT, update, &ScnAmazingBattle::solver_update_GAME_LEGEND_EFFECT);
    registerStateSolver(GAME_LEGEND_EFFECT_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_LEGEND_EFFECT_WAITING);
    registerStateSolver(GAME_CRITICAL_EFFECT, update, &ScnAmazingBattle::solver_update_GAME_CRITICAL_EFFECT);
    registerStateSolver(GAME_CRITICAL_EFFECT_WAITING, update,
                        &ScnAmazingBattle::solver_update_GAME_CRITICAL_EFFECT_WAITING);
    registerStateSolver(GAME_SKIP, update, &ScnAmazingBattle::solver_update_GAME_SKIP);
}

// Plays the animation once, without looping. Callers pass nodes straight from sceneNode, without a
// check of their own.
void ScnAmazingBattle::playLayoutAnimation(engine::Node* node, const char* file,
                                           const std::string& animation) {
    runLayoutTimeline(node, file, animation, false);
}

void ScnAmazingBattle::runLine(const std::string& line) {
    // Counts the command lines run; the line being run is already included.
    ++cishu;
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(line, nullptr, nullptr);
}

// --- Intro -----------------------------------------------------------------------------------

void ScnAmazingBattle::cardsFlyIn(int side) {
    // The figures have to exist before the loop, which walks the side's map.
    initCards(side, side == 0 ? club0.get() : club1.get());
    const auto& figures = side == 0 ? leftFigures : rightFigures;
    int i = 0;
    for (const auto& entry : figures) {
        engine::Node* rootAnim = matchNode(entry.second, "rootAnim");
        // The counter also rises for a figure without "rootAnim", so the others keep their turn.
        // With eleven figures the last starts at 1.0 s and lands at 2.0 s, within the 2.5 s that
        // the waiting state allows.
        const float delay = float(i++) * 0.1f;
        if (rootAnim == nullptr) continue;
        // Lifted by 600 and brought down by the same 600, so each card ends exactly where the
        // layout put it. Only "rootAnim" moves; the figure's own position stays as it was.
        rootAnim->setPosition(rootAnim->getPosition() + engine::Vec2(0.0f, 600.0f));
        rootAnim->setOpacity(0);
        rootAnim->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(
                engine::EaseBounceOut::create(engine::MoveBy::create(1.0f, engine::Vec2(0.0f, -600.0f))),
                engine::FadeTo::create(1.0f, 255))));
    }
}

// The result tells the state machine whether to wait for the effect: false means there is no
// captain or no leader skill, and the waiting state is passed over.
bool ScnAmazingBattle::showLeaderSkill(int side) {
    AClub* club = side == 0 ? club0.get() : club1.get();
    APlayer* captain = club != nullptr ? club->getCaptain() : nullptr;
    if (captain == nullptr || captain->getLeadSkillInfo() == nullptr) return false;

    const auto& figures = side == 0 ? leftFigures : rightFigures;
    auto figure = figures.find(captain->getInstantId());
    if (figure != figures.end()) {
        // An earlier jump is stopped first, so that two do not add up. The jump has no offset: it
        // rises 60 and comes back to the same place. Here kTagActor marks an action, not a node.
        figure->second->stopActionByTag(kTagActor);
        engine::Action* jump = engine::JumpBy::create(0.8f, engine::Vec2(), 60.0f, 1);
        jump->setTag(kTagActor);
        figure->second->runAction(jump);
    }

    engine::Node* leader = oneShotEffect(kLeaderLayout, 8, "res/sounds/leadereffect.mp3");
    // Still true, because the captain's jump may be running and the wait gives it time.
    if (leader == nullptr) return true;
    if (engine::Node* holder = matchNode(getRootNode(), side == 0 ? "c0" : "c1")) holder->addChild(leader);
    setAnimActorPlayerColor(leader, side == 1);
    // The text is flipped for the right club alone.
    if (side == 1) flipAllText(leader);
    // A copy of the skill's texts. Looking up a key that is absent gives an empty string, so the
    // labels then go blank.
    std::map<std::string, std::string> info =
        GlobalData::sharedGlobalData()->getSkillInfo(captain->getPlayerData(), 3);
    setMatchLabel(leader, "FT1", info["desc"]);
    setMatchLabel(leader, "FT0", info["name"] + info["namelevel"]);
    return true;
}

// The left club's cards and name come in together; the wait that follows covers both.
void ScnAmazingBattle::solver_update_GAME_LEFT_FADEIN() {
    cardsFlyIn(0);
    playLayoutAnimation(getRootNode(), kBattleLayout, "leftNameIn");
    switchState(GAME_LEFT_FADEIN_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_LEFT_FADEIN_WAITING() {
    // Long enough for the staggered cards to land before the captain jumps.
    if (getTimeInState() > 2.5f) switchState(GAME_LEADER_SKILL_0, true);
}

void ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_0() {
    // Without a leader skill the intro goes straight to the pan, with no pause of three seconds.
    switchState(showLeaderSkill(0) ? GAME_LEADER_SKILL_0_WAITING : GAME_LAND_TO_RIGHT, true);
}

void ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_0_WAITING() {
    if (getTimeInState() > 3.0f) switchState(GAME_LAND_TO_RIGHT, true);
}

void ScnAmazingBattle::solver_update_GAME_LAND_TO_RIGHT() {
    // The pan takes one second, the same time that the waiting state lets pass.
    rightLand(false, 1.0f);
    switchState(GAME_LAND_TO_RIGHT_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_LAND_TO_RIGHT_WAITING() {
    if (getTimeInState() > 1.0f) switchState(GAME_RIGHT_FADEIN, true);
}

// Same steps as for the left club, after the pan has brought the right half into view.
void ScnAmazingBattle::solver_update_GAME_RIGHT_FADEIN() {
    cardsFlyIn(1);
    playLayoutAnimation(getRootNode(), kBattleLayout, "rightNameIn");
    switchState(GAME_RIGHT_FADEIN_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_RIGHT_FADEIN_WAITING() {
    if (getTimeInState() > 2.5f) switchState(GAME_LEADER_SKILL_1, true);
}

void ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_1() {
    // Like the left side's skill, but the next stop is the centre of the pitch.
    switchState(showLeaderSkill(1) ? GAME_LEADER_SKILL_1_WAITING : GAME_CENTER_LAND, true);
}

void ScnAmazingBattle::solver_update_GAME_LEADER_SKILL_1_WAITING() {
    if (getTimeInState() > 3.0f) switchState(GAME_CENTER_LAND, true);
}

void ScnAmazingBattle::solver_update_GAME_CENTER_LAND() {
    // Back to the middle for the referee; again the pan and the wait both last one second.
    centerLand(false, 1.0f);
    switchState(GAME_CENTER_LAND_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_CENTER_LAND_WAITING() {
    if (getTimeInState() > 1.0f) switchState(GAME_REF_START, true);
}

void ScnAmazingBattle::solver_update_GAME_REF_START() {
    // Without the effect the intro still goes on: the names leave and the wait runs as usual.
    if (engine::Node* referee = oneShotEffect(kRefereeLayout, 23, "res/sounds/whistle_start.mp3")) {
        if (engine::Node* holder = matchNode(getRootNode(), "nodeRef")) holder->addChild(referee);
    }
    playLayoutAnimation(getRootNode(), kBattleLayout, "nameOut");
    switchState(GAME_REF_START_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_REF_START_WAITING() {
    if (getTimeInState() <= 2.0f) return;
    // The ball is created only now, after the pans: once it exists, updateCamera begins to hold
    // the land on it.
    createBall();
    // The first round is reached through GAME_ROUND_CLOSE like the others. Its waiting state
    // raises the index before using it, so -1 leads to round 0.
    roundIndex = -1;
    playLayoutAnimation(sceneNode(NODE_TOP_BAR), kTopBarLayout, "fadein");
    switchState(GAME_ROUND_CLOSE, true);
}

// --- Rounds ----------------------------------------------------------------------------------

void ScnAmazingBattle::solver_update_GAME_ROUND_CLOSE() {
    // Clears away the panels of the round just played; before the first round this merely makes
    // sure they are hidden.
    if (engine::Node* coach = sceneNode(NODE_COACH)) coach->setVisible(false);
    for (NodeType ability : {NODE_ABILITY_L, NODE_ABILITY_R}) {
        engine::Node* node = sceneNode(ability);
        if (node != nullptr && node->getParent() != nullptr) {
            // The parent is scaled to nothing as well as hidden, so a later appearance starts from
            // zero size.
            node->getParent()->setScale(0.0f);
            node->getParent()->setVisible(false);
        }
    }
    const int rounds = int(gameResult.RoundRecords.size());
    // roundIndex still names the round that is ending and counts from 0, while the panel counts
    // from 1. With five rounds, -1 announces round 1 and 3 announces round 5; at 4 the test is 6
    // <= 5, so no panel appears after the last round.
    if (roundIndex + 2 <= rounds) {
        const int n = roundIndex + 2;
        engine::Node* interval = sceneNode(NODE_ROUND_INTERVAL);
        if (auto* number = matchNode<engine::Sprite>(interval, "roundNum")) {
            // Each round number has its own picture, named after the number: round 3 uses "3.png".
            QuorvelLib::changeSpriteFile(number, QuorvelLib::string_format("res/images/ingameui/%d.png", n));
        }
        playLayoutAnimation(interval, kRoundIntervalLayout, "action");
        setMatchLabel(sceneNode(NODE_TOP_BAR), "round",
                      fillMatchText(QuorvelLib::TextManager::sharedTextManager()->getText(38),
                                    QuorvelLib::i2string(n)));
    }
    // The figures fade while the interval panel plays; the waiting state allows half a second
    // before it resets them.
    fadeOutAll();
    switchState(GAME_ROUND_CLOSE_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_ROUND_CLOSE_WAITING() {
    if (getTimeInState() < 0.5f) return;
    // Resetting comes after the fade, so the figures are not seen jumping home, and before
    // prepareRound, which builds on the reset pitch.
    fightreset();
    ++roundIndex;
    // Past the last record the match ends. With no records at all, the index goes from -1 to 0 and
    // this happens at once.
    if (roundIndex < int(gameResult.RoundRecords.size())) {
        prepareRound();
        fadeOutPlayerNotInTactics();
        // Puts the ball at its holder after prepareRound has run the first command line, and
        // before the next state, where focusBall takes its target from the ball's position.
        updateBall();
        // Hidden while the camera travels; GAME_PLAYER_FADE_OUT shows it again.
        if (engine::Node* realLand = sceneNode(NODE_REAL_LAND)) realLand->setVisible(false);
        switchState(GAME_LAND_TO_BATTLE, true);
    } else {
        switchState(GAME_MATCH_END, true);
    }
}

void ScnAmazingBattle::solver_update_GAME_LAND_TO_BATTLE() {
    // The ease takes the same half second as the wait that follows. During both states
    // updateCamera stands back and leaves the land to this move.
    focusBall(0.5f);
    switchState(GAME_LAND_TO_BATTLE_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_LAND_TO_BATTLE_WAITING() {
    if (getTimeInState() >= 0.5f) switchState(GAME_PLAYER_FADE_OUT, true);
}

void ScnAmazingBattle::solver_update_GAME_PLAYER_FADE_OUT() {
    // Starts "show" before the land becomes visible again, so the figures come in with the
    // animation already running.
    fadeInAll();
    if (ballNode != nullptr) {
        // The tag puts the ball among the tagged nodes of the depth order, in front of every
        // untagged figure.
        ballNode->setTag(kTagActor);
        ballaction("move", false);
    }
    if (engine::Node* realLand = sceneNode(NODE_REAL_LAND)) realLand->setVisible(true);
    switchState(GAME_PLAYER_FADE_OUT_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_PLAYER_FADE_OUT_WAITING() {
    // Gives the "show" animations time before the coach panel comes in.
    if (getTimeInState() >= 1.2f) switchState(GAME_COACH_LUANRU, true);
}

// Presents the attacking club and its tactic. A guild replay shows the emblem and hides the
// avatar; any other match does the reverse. If the panel is absent, the state simply moves on.
void ScnAmazingBattle::solver_update_GAME_COACH_LUANRU() {
    engine::Node* coach = sceneNode(NODE_COACH);
    if (coach != nullptr) {
        coach->setVisible(true);
        setMatchLabel(coach, "tacticsName", tacticDisplayName);
        GlobalData* store = GlobalData::sharedGlobalData();
        AClub* attacker = attackingClub();
        // Without an attacking club the id is 0, and the lookups below then go by that id.
        const int teamId = attacker != nullptr ? attacker->getTeamData().TeamID : 0;
        // Fallback picture: the captain's profile is used when the team has no entry in the table.
        // It stays empty without a club or captain.
        std::string captainPicture;
        if (attacker != nullptr) {
            if (APlayer* captain = attacker->getCaptain()) captainPicture = captain->getPlayerData().Profile;
        }
        engine::Node* emblem = matchNode(coach, "emblem");
        engine::Node* avatar = matchNode(coach, "avatar");
        if (store->getReplayGuild()) {
            auto& emblems = store->getId2Emblem();
            auto found = emblems.find(teamId);
            const std::string picture = found != emblems.end() ? found->second : captainPicture;
            if (emblem != nullptr) store->setEmblem(picture.c_str(), emblem);
            if (avatar != nullptr) avatar->setVisible(false);
        } else {
            auto& profiles = store->getId2Profile();
            auto found = profiles.find(teamId);
            const std::string picture = found != profiles.end() ? found->second : captainPicture;
            if (avatar != nullptr) store->setWebimageAvatar(picture, avatar);
            if (emblem != nullptr) emblem->setVisible(false);
        }
        engine::Node* screen = sceneNode(NODE_LAND_SCREEN);
        if (screen != nullptr) {
            // The panel is moved under the node of the attacking side, "cl" or "cr", before the
            // animation for that side starts. Without that node it keeps its parent.
            if (engine::Node* side = matchNode(screen->getParent(), leftAttacks ? "cl" : "cr")) {
                QuorvelLib::changeParentNode(coach, side);
            }
        }
        playLayoutAnimation(coach, kCoachLayout, leftAttacks ? "left" : "right");
    }
    switchState(GAME_COACH_LUANRU_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_COACH_LUANRU_WAITING() {
    // Short on purpose: the first step begins while the panel is still fresh on the screen.
    if (getTimeInState() >= 0.2f) switchState(GAME_STEP_ACTION, true);
}

void ScnAmazingBattle::solver_update_GAME_STEP_ACTION() {
    const size_t lines = commandLines != nullptr ? commandLines->size() : 0;
    // Running past the last line ends the round. That also covers a tactic without lines:
    // stepIndex starts at 1 and the list has size 0, so the round closes straight away.
    if (stepIndex < 0 || size_t(stepIndex) >= lines) {
        switchState(GAME_ROUND_CLOSE, true);
        return;
    }
    // Switches before the line runs, so that a line calling attackEnd, nextRound or showGoalEffect
    // has the last word. The other way round, the waiting state would replace the state the line
    // had chosen.
    switchState(GAME_STEP_ACTION_WAITING, true);
    // A copy: the line may not outlive a table reload while it runs.
    const std::string line = (*commandLines)[size_t(stepIndex)];
    runLine(line);
}

void ScnAmazingBattle::solver_update_GAME_STEP_ACTION_WAITING() {
    // stepWaitingTime is the pause asked for by the line just run; at 0 the next line follows at
    // the next update.
    if (getTimeInState() < stepWaitingTime) return;
    // Cleared here, so that a pause holds for one line and is not inherited by the next.
    stepWaitingTime = 0.0f;
    // Adds to any skip made by checkPlayer, so a count of 2 passes over exactly two lines.
    ++stepIndex;
    switchState(GAME_STEP_ACTION, true);
}

void ScnAmazingBattle::solver_update_GAME_ATTACKEND() {
    // Nothing to do on entry: the state exists for the pause of two seconds before the round
    // closes.
    switchState(GAME_ATTACKEND_WAITING, true);
}

void ScnAmazingBattle::solver_update_GAME_ATTACKEND_WAITING() {
    if (getTimeInState() >= 2.0f) switchState(GAME_ROUND_CLOSE, true);
}

void ScnAmazingBattle::solver_update_GAME_GOAL() {
    engine::Node* goal = oneShotEffect(kGoalLayout, 9, "res/sounds/goal.mp3");
    if (goal != nullptr) {
        // The effect first shows the old score and changes after one second: a left goal at 1:0 is
        // shown as 1:0 and then 2:0. The delay runs on the effect node itself.
        goal->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                 engine::CallFunc::create([this] { onChangeScore(); })));
        if (engine::Node* holder = matchNode(getRootNode(), "goalNode")) holder->addChild(goal);
        QuorvelLib::QvrlLEDNumber* leds[2] = {nullptr, nullptr};
        const char* holders[2] = {"score0", "score1"};
        for (int i = 0; i < 2; ++i) {
            // New numbers are made for each goal effect, as children of its holders. If one can't
            // be created, its slot stays null and the other still works.
            leds[i] = QuorvelLib::QvrlLEDNumber::create(kLedDot, 29);
            if (leds[i] == nullptr) continue;
            if (engine::Node* holder = matchNode(goal, holders[i])) holder->addChild(leds[i]);
        }
        if (QuorvelLib::QvrlLEDNumber* dash = QuorvelLib::QvrlLEDNumber::create(kLedDot, 29)) {
            dash->setNumber(95, true);
            if (engine::Node* holder = matchNode(goal, "-")) holder->addChild(dash);
        }
        if (engine::Node* light = matchNode(goal, "light0")) QuorvelLib::rotateNode(light, -2.0f);
        QuorvelLib::QvrlLEDNumber** members[2] = {&scoreLed0, &scoreLed1};
        for (int i = 0; i < 2; ++i) {
            // The numbers of the previous goal are let go here and the new ones retained below.
            // Their parent removes itself when "action" ends, and without the extra reference
            // scoreLed0 and scoreLed1 would then point at freed nodes.
            if (*members[i] != nullptr) (*members[i])->release();
            *members[i] = leds[i];
            if (leds[i] != nullptr) leds[i]->retain();
        }
        // Set after the swap, so the new numbers receive the score from before this goal;
        // onChangeScore raises it later.
        if (scoreLed0 != nullptr) scoreLed0->setNumber(score0, true);
        if (scoreLed1 != nullptr) scoreLed1->setNumber(score1, true);
    } else {
        // Without the animation the goal still counts.
        onChangeScore();
    }
    switchState(GAME_GOAL_WATING, true);
}

void ScnAmazingBattle::solver_update_GAME_GOAL_WATING() {
    // Three seconds leave time for the score change, which comes one second into the effect.
    if (getTimeInState() >= 3.0f) switchState(GAME_ROUND_CLOSE, true);
}

// Prepares the round that roundIndex already names, without raising it, and goes straight to the
// coach panel. The reset, the camera move and the fades are not part of this path.
void ScnAmazingBattle::solver_update_GAME_PREPARE_ROUND() {
    prepareRound();
    switchState(GAME_COACH_LUANRU, true);
}

// --- End -------------------------------------------------------------------------------------

void ScnAmazingBattle::solver_update_GAME_MATCH_END() {
    // Set at once, so the duration passed here has no effect.
    centerLand(true, 0.5f);
    playLayoutAnimation(sceneNode(NODE_TOP_BAR), kTopBarLayout, "fadeout");
    animSpeed = 0;
    setAnimationSpeed();
    changeSpeedButtonTexture();
    switchState(GAME_MATCH_END_WAITING, true);
}

// Stays in this state: when the result screens above are gone and the scene runs again (a
// replay watched from the settlement ends by uncovering it), it shows its result screen anew.
void ScnAmazingBattle::solver_update_GAME_MATCH_END_WAITING() {
    // The pause lasts at least a second. While a result screen lies above this scene, nothing more
    // is pushed.
    if (getTimeInState() < 1.0f || endScenePending()) return;
    clearCurrentIfThis();
    pushEndScene();
}

void ScnAmazingBattle::solver_update_GAME_SKIP() {
    // Checked on each update, because this state is not left: it would otherwise push another
    // screen every time.
    if (endScenePending()) return;
    // The top bar and the final score are dealt with once, even when pushing the screen needs
    // several tries.
    if (!skipShown) {
        skipShown = true;
        playLayoutAnimation(sceneNode(NODE_TOP_BAR), kTopBarLayout, "fadeout");
        animSpeed = 0;
        setAnimationSpeed();
        changeSpeedButtonTexture();
        // Writes the match's final result, not the goals counted so far, since the skipped rounds
        // did not add theirs to score0 and score1.
        setMatchLabel(sceneNode(NODE_TOP_BAR), "score0", QuorvelLib::i2string(gameResult.Score0));
        setMatchLabel(sceneNode(NODE_TOP_BAR), "score1", QuorvelLib::i2string(gameResult.Score1));
    }
    pushEndScene();
}

// Shared by the normal end and the skip. Both call it from states they stay in, so a failed
// attempt is repeated at the next update.
void ScnAmazingBattle::pushEndScene() {
    GlobalData* store = GlobalData::sharedGlobalData();
    // Read before the mode is switched off below, as it decides which result screen is made.
    const bool replay = store->getReplayMode();
    // The result screens come from the table of screen creators (their stand-ins until they
    // are registered).
    QuorvelLib::Scene* end =
        ScreenCreators::shared().make(replay ? ScreenType::ScnGameEndReplay : ScreenType::ScnGameEnd);
    if (end == nullptr) {
        // Tried again on the next update.
        engine::log("match: the end screen did not initialise");
        return;
    }
    QuorvelLib::Director::pushScene(end);
    // Counted only after a successful push; endScenePending relies on it to tell a covered scene
    // from one that has not ended yet.
    ++endScenesPushed;
    // Cleared last: a failed attempt returns earlier and leaves the mode on, so the next try still
    // picks the replay's screen.
    if (replay) store->setReplayMode(false);
}

// False until the first screen has been pushed, whatever scene is on top. After that it is true as
// long as another scene is the current one, and false again once this one is back on top, so a new
// result screen can be pushed.
bool ScnAmazingBattle::endScenePending() const {
    // Once a screen is pushed above this one the framework's top is no longer this scene, even
    // before the engine shows it; the scene only runs again after the screens above are gone.
    return endScenesPushed > 0 && QuorvelLib::Director::getCurrentScene() != this;
}

// Never entered: registered so that every state has its solver.
void ScnAmazingBattle::solver_update_GAME_LEGEND_EFFECT() {}
// An empty solver neither works nor switches on, so a state using it would last until something
// else changed it.
void ScnAmazingBattle::solver_update_GAME_LEGEND_EFFECT_WAITING() {}
void ScnAmazingBattle::solver_update_GAME_CRITICAL_EFFECT() {}
void ScnAmazingBattle::solver_update_GAME_CRITICAL_EFFECT_WAITING() {}

}  // namespace tq
