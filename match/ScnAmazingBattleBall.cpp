// Named pitch points and the ball: points drawn near the pitch layout's markers or between two
// named points, passes, long passes, throws, plain moves, the ball into the goal, the ball in
// hand, the pitch's shake with a kick, and the ball's timeline.
//
// Layout: "res/ingames/cardBall.csb" (the ball's timeline).
#include "framework/NodeGeometry.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"

namespace tq {

namespace {

// Keeps the named points of the pitch and moves the ball between them. regPoint and regPoint2
// store a point under a name, and the ball commands look their target up at the moment they are
// called, so a point must be registered before the command that uses it. A flight has two halves:
// the ball node travels along the ground while its child ballRoot carries the height. catchBall
// sets ballHolder, and the passes and throws clear it through releaseBall, which lets the holder
// play its own animation first.
constexpr const char* kBallLayout = "res/ingames/cardBall.csb";

engine::Action* tagged(engine::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

// The lookup inserts: a name nobody registered reads as the origin and stays in the map from then
// on. The result is a copy, so later changes to the map do not move it.
engine::Vec2 ScnAmazingBattle::namedPoint(const std::string& name) {
    return namedPoints[name];
}

// The sign of the code picks the side and its digits pick the marker. With the left side
// attacking, 12 reads marker "012" and -12 reads "112"; with the right side attacking the two
// swap. The codes 1000 and -1000 are special and both mean a shot at the defending side.
void ScnAmazingBattle::regPoint(const std::string& point, int markerCode) {
    if (landNode == nullptr) return;
    const char* attackSide = leftAttacks ? "0" : "1";
    const char* defendSide = leftAttacks ? "1" : "0";
    // Writes to out only when the marker exists, so the caller's value survives a failed lookup.
    auto markerPoint = [this](const std::string& name, engine::Vec2& out) {
        engine::Node* marker = matchNode(landNode, name, true);
        if (marker == nullptr) {
            engine::log("match: no pitch marker %s", name.c_str());
            return false;
        }
        out = realLandPoint(marker);
        return true;
    };
    if (markerCode == 1000 || markerCode == -1000) {
        engine::Vec2 p;
        engine::Vec2 q;
        engine::Vec2 s;
        engine::Vec2 t;
        const std::string d = defendSide;
        // An unknown marker leaves its point at the origin, as an unregistered name reads.
        markerPoint(d + "1011", p);
        markerPoint(d + "1012", q);
        const float r = float(QuorvelLib::getRandom(100));
        // A random spot on the line from p to q: a draw of 25 lies a quarter of the way along. It
        // is stored under the given name and again with the prefix "save_", so both names give the
        // same spot.
        const engine::Vec2 shot = p + (q - p) * (r / 100.0f);
        namedPoints[point] = shot;
        namedPoints[QuorvelLib::string_format("save_%s", point.c_str())] = shot;
        markerPoint(d + "1001", s);
        markerPoint(d + "1002", t);
        // A second draw, so the place where goalBall puts the ball does not depend on the shot
        // point above. Each shot registration overwrites "goalpos".
        const float r2 = float(QuorvelLib::getRandom(100));
        namedPoints["goalpos"] = s + (t - s) * (r2 / 100.0f);
        return;
    }
    const std::string name = std::string(markerCode > 0 ? attackSide : defendSide) +
                             QuorvelLib::i2string(markerCode < 0 ? -markerCode : markerCode);
    engine::Vec2 position;
    // A marker the layout lacks registers nothing: the point keeps what it had.
    if (!markerPoint(name, position)) return;
    position.x += float(QuorvelLib::getRandom(50) - 25);
    // Codes 10 and 2048 keep the marker's exact height on either side; they are scattered sideways
    // only.
    if (name != "110" && name != "010" && name != "12048" && name != "02048") {
        position.y += float(QuorvelLib::getRandom(50) - 25);
    }
    namedPoints[point] = position;
}

void ScnAmazingBattle::regPoint2(const std::string& point, const std::string& from, const std::string& to,
                                 float percent) {
    // Both ends are copied before the write, so the new point may reuse the name of one of them.
    // With x at 100 and 300, 25 percent gives 150; values outside 0 to 100 extend the line.
    const engine::Vec2 a = namedPoint(from);
    const engine::Vec2 b = namedPoint(to);
    namedPoints[point] =
        engine::Vec2(a.x + (b.x - a.x) * percent / 100.0f, a.y + (b.y - a.y) * percent / 100.0f);
}

engine::Timeline* ScnAmazingBattle::ballaction(const std::string& animation, bool loop) {
    if (ballNode == nullptr) return nullptr;
    engine::Timeline* timeline = timelineCache.find(ballNode);
    // The ball runs one timeline, created on first use and cached by node; later calls only switch
    // its animation.
    if (timeline != nullptr) {
        timeline->play(animation, loop);
        return timeline;
    }
    timeline = engine::LayoutLoader::createTimeline(kBallLayout);
    if (timeline == nullptr) return nullptr;
    ballNode->runAction(timeline);
    timeline->play(animation, loop);
    timelineCache.insert(ballNode, timeline);
    return timeline;
}

// A null animation, or no holder, just clears the holder. Callers run this before they test
// ballNode, so the holder lets go even when there is no ball.
void ScnAmazingBattle::releaseBall(const char* holderAnimation) {
    if (ballHolder != nullptr && holderAnimation != nullptr) cardaction(ballHolder, holderAnimation, false);
    ballHolder = nullptr;
}

void ScnAmazingBattle::passBall(const std::string& point, float seconds) {
    releaseBall("passball");
    if (ballNode == nullptr) return;
    const engine::Vec2 target = namedPoint(point);
    // The half second of delay gives the holder's animation time to reach the ball. The shake
    // below waits equally long and so falls on the moment the ball leaves; the whole pass takes
    // 0.5 + seconds.
    ballNode->runAction(tagged(
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::EaseOut::create(engine::MoveTo::create(seconds, target), 2.0f)),
        kTagBallMove));
    ballaction("longpass", true);
    shakeBattle(20.0f, 0.5f);
}

// The node moves in a straight line and ballRoot rises and falls above it, so the y that cmpOrder
// sorts by stays the ball's place on the ground. The height steps are relative: they start from
// whatever height ballRoot has.
void ScnAmazingBattle::arcBall(const std::string& point, float seconds, float delay, const BallArc& arc) {
    if (ballNode == nullptr) return;
    const engine::Vec2 target = namedPoint(point);
    ballNode->runAction(tagged(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(seconds, target)),
        kTagBallMove));
    if (engine::Node* root = matchNode(ballNode, "ballRoot")) {
        root->runAction(tagged(engine::Sequence::create(engine::DelayTime::create(delay),
                                                        engine::EaseSineOut::create(engine::MoveBy::create(
                                                            arc.riseShare * seconds, engine::Vec2(0.0f, arc.rise))),
                                                        engine::EaseSineIn::create(engine::MoveBy::create(
                                                            (1.0f - arc.riseShare) * seconds,
                                                            engine::Vec2(0.0f, -arc.fall)))),
                               kTagBallMove));
    }
    ballaction("longpass", true);
}

void ScnAmazingBattle::longPassBall(const std::string& point, float seconds) {
    releaseBall("passball");
    // Over one second the ball climbs 300 in 0.7 s and sinks 100 in 0.3 s, so it arrives 200 above
    // its starting height.
    arcBall(point, seconds, 0.5f, {0.7f, 300.0f, 100.0f});
}

void ScnAmazingBattle::longPassBallFall(const std::string& point, float seconds) {
    releaseBall("passball");
    if (ballNode == nullptr) return;
    // Rise and fall are equal here, so the ball comes back to the height it started from.
    arcBall(point, seconds, 0.5f, {0.5f, 200.0f, 200.0f});
    shakeBattle(30.0f, 0.5f);
}

void ScnAmazingBattle::throwBall(const std::string& point, float seconds, float delay) {
    releaseBall("throwball");
    // Ends 40 higher than it started: a ball put at 160 by handBall arrives at 200.
    arcBall(point, seconds, delay, {0.6f, 200.0f, 160.0f});
}

void ScnAmazingBattle::moveBall(const std::string& point, float seconds) {
    moveBall2(point, seconds, 0.0f);
}

void ScnAmazingBattle::moveBall2(const std::string& point, float seconds, float delay) {
    // Drops the holder without playing an animation on it, unlike releaseBall.
    ballHolder = nullptr;
    if (ballNode == nullptr) return;
    const engine::Vec2 target = namedPoint(point);
    engine::FiniteTimeAction* move = engine::EaseOut::create(engine::MoveTo::create(seconds, target), 2.0f);
    engine::FiniteTimeAction* drop =
        engine::EaseSineIn::create(engine::MoveTo::create(seconds, engine::Vec2()));
    // Both actions need the same delay, or the ball would sink before it starts to travel.
    if (delay > 0.0f) {
        move = engine::Sequence::create(engine::DelayTime::create(delay), move);
        drop = engine::Sequence::create(engine::DelayTime::create(delay), drop);
    }
    ballNode->runAction(tagged(move, kTagBallMove));
    if (engine::Node* root = matchNode(ballNode, "ballRoot")) root->runAction(tagged(drop, kTagBallMove));
    ballaction("move", true);
}

void ScnAmazingBattle::goalBall() {
    if (ballNode == nullptr) return;
    // Set by regPoint with code 1000 or -1000; without one the ball goes to the origin.
    const engine::Vec2 target = namedPoint("goalpos");
    ballaction("goal", true);
    ballNode->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(0.3f, target)));
    QuorvelLib::SoundUtils::playSfx("res/sounds/goalin.mp3");
    QuorvelLib::SoundUtils::playSfx("res/sounds/fightfail.mp3");
}

void ScnAmazingBattle::handBall() {
    if (ballNode == nullptr) return;
    // Lifts the picture only; the node keeps its place on the ground.
    if (engine::Node* root = matchNode(ballNode, "ballRoot")) root->setPositionY(160.0f);
}

void ScnAmazingBattle::shakeBattle(float height, float delay) {
    engine::Node* shake = battleNode("shakeNode");
    if (shake == nullptr) return;
    // A jump with no displacement and a negative height: the node dips by height and is back at
    // its starting place after 0.1 s, so repeated shakes add no offset.
    shake->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::JumpBy::create(0.1f, engine::Vec2(), -height, 1)));
}

}  // namespace tq
