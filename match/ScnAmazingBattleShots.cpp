// The end of an attack and the pitch between rounds: plain shots, headers and curling free
// kicks, the keeper's save, the goal question and the round's hand-over to the state machine,
// and the reset, fade-out and fade-in of every figure and the ball.
#include "framework/NodeGeometry.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Timeline.h"

namespace tq {

namespace {

// Returns its argument so that an action can be tagged inside the runAction call.
engine::Action* tagged(engine::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

void playSoundAt(engine::Timeline* timeline, int frame, const std::string& key, const char* sound) {
    if (timeline == nullptr) return;
    // Copied into a string that the callback holds by value, as it runs long after this call has
    // returned.
    const std::string path = sound;
    timeline->addFrameEndCallFunc(frame, key, [path] { QuorvelLib::SoundUtils::playSfx(path.c_str()); });
}

}  // namespace

// Splits the flight in two: ballNode travels over the ground to the target while ballRoot rises
// inside it. Both parts wait for the same delay and take the same time. The position on the ground
// thus stays usable for scale and depth order.
void ScnAmazingBattle::shootBall(float delay, float duration, const engine::Vec2& target) {
    if (ballNode == nullptr) return;
    ballNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] { ballaction("shoot", false); })));
    ballNode->runAction(tagged(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, target)),
        kTagBallMove));
    if (engine::Node* root = matchNode(ballNode, "ballRoot")) {
        // A fresh random height for each shot, so that shots at the same point do not look alike.
        // It remains after the flight, until fightreset puts ballRoot back.
        const float height = float(QuorvelLib::getRandom(160));
        root->runAction(
            tagged(engine::Sequence::create(engine::DelayTime::create(delay),
                                            engine::MoveTo::create(duration, engine::Vec2(0.0f, height))),
                   kTagBallMove));
    }
    shakeBattle(40.0f, delay);
}

void ScnAmazingBattle::headShoot(const std::string& point, float delay, float seconds) {
    if (ballHolder != nullptr) {
        engine::Timeline* timeline = cardaction(ballHolder, "headshoot", false);
        QuorvelLib::SoundUtils::playSfx("res/sounds/prepareshot.mp3");
        // The shot sound is tied to frame 14 of "headshoot", so it keeps in step with the
        // animation; the preparing sound starts at once.
        playSoundAt(timeline, 14, "headshoot", "res/sounds/shoot.mp3");
        // Lets go of the ball, so that updateBall no longer moves it to the player during the
        // flight. It is cleared after cardaction, which still needs the figure.
        ballHolder = nullptr;
    }
    // Outside the check: the ball flies even when nobody holds it.
    shootBall(delay, seconds, namedPoint(point));
}

void ScnAmazingBattle::shoot(const std::string& point, float delay, float seconds) {
    if (ballHolder != nullptr) {
        cardaction(ballHolder, "shoot", false);
        ballHolder = nullptr;
    }
    shootBall(delay, seconds, namedPoint(point));
}

// Builds its own flight instead of using shootBall, since the path bends sideways and the height
// rises and falls. The player's animation and the release of the ball come first, as in the other
// shots.
void ScnAmazingBattle::freeKickShoot(const std::string& point, float delay, float seconds) {
    if (ballHolder != nullptr) {
        engine::Timeline* timeline = cardaction(ballHolder, "freekick", false);
        playSoundAt(timeline, 26, "freekick", "res/sounds/shoot.mp3");
        ballHolder = nullptr;
    }
    if (ballNode == nullptr) return;
    const engine::Vec2 target = namedPoint(point);
    ballNode->runAction(tagged(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(seconds, target)),
        kTagBallMove));
    // The side of the bend depends on the attacking club: towards lower y when the left club
    // attacks, towards higher y otherwise.
    const float curl = leftAttacks ? -160.0f : 160.0f;
    // Runs beside the straight flight as a sideways offset. The two halves cancel out, -160 and
    // then +160, so they add nothing to the end point. With 0.8 seconds each half lasts 0.4,
    // ending together with the flight.
    ballNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseSineOut::create(engine::MoveBy::create(seconds / 2, engine::Vec2(0.0f, curl))),
        engine::EaseSineIn::create(engine::MoveBy::create(seconds / 2, engine::Vec2(0.0f, -curl)))));
    ballaction("shoot", true);
    if (engine::Node* root = matchNode(ballNode, "ballRoot")) {
        // The height goes up by 160 and down by 80, so the ball arrives 80 above where ballRoot
        // began.
        root->runAction(tagged(
            engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::EaseSineOut::create(engine::MoveBy::create(seconds / 2, engine::Vec2(0.0f, 160.0f))),
                engine::EaseSineIn::create(engine::MoveBy::create(seconds / 2, engine::Vec2(0.0f, -80.0f)))),
            kTagBallMove));
    }
    shakeBattle(40.0f, 0.5f);
}

// The target is a point of its own, named after the shot's point: "a" leads to "save_a". It is
// looked up now, not after the delay. An absent keeper means no save.
void ScnAmazingBattle::saveBall(const std::string& head, const std::string& point, float delay) {
    engine::Node* figure = headFigure(head);
    if (figure == nullptr) return;
    const engine::Vec2 target = namedPoint(QuorvelLib::string_format("save_%s", point.c_str()));
    // The "save" animation starts when the delay ends, and the 0.3 s dive begins right after it.
    figure->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this, figure] { cardaction(figure, "save", false); }),
        engine::EaseBounceOut::create(engine::MoveTo::create(0.3f, target))));
}

// Undoes what a round did to the figures and the ball: position, animation, effects, selection and
// visibility. It has to run before prepareRound, as the first command line would otherwise lose
// what it had set up.
void ScnAmazingBattle::fightreset() {
    for (const auto& entry : figuresById) {
        if (entry.first == kBallKey) continue;
        engine::Node* figure = entry.second;
        auto home = homePositions.find(entry.first);
        // A figure without a recorded home goes to the origin of its parent.
        figure->setPosition(home != homePositions.end() ? home->second : engine::Vec2());
        cardaction(figure, "idle", false);
        if (engine::Node* legend = matchNode(figure, "legendNode", true)) legend->removeAllChildren();
        if (engine::Node* select = matchNode(figure, "select", true)) {
            select->setVisible(false);
            select->setScale(1.0f);
        }
        if (engine::Node* shadow = matchNode(figure, "shadow", true)) shadow->setVisible(true);
        figure->setVisible(true);
    }
    if (ballNode != nullptr) {
        ballaction("idle", false);
        // Takes back the height that a shot left on ballRoot; moving ballNode alone would keep the
        // ball in the air.
        if (engine::Node* root = matchNode(ballNode, "ballRoot")) root->setPosition(engine::Vec2());
        ballNode->setPosition(realLandPoint(sceneNode(NODE_LAND_CENTER)));
    }
    // With no holder, updateBall leaves the ball at the centre until a new holder is set.
    ballHolder = nullptr;
}

void ScnAmazingBattle::fadeOutAll() {
    for (const auto& entry : figuresById) {
        engine::Node* figure = entry.second;
        // Figures tagged as beaten do not get the "hide" animation.
        if (figure->getTag() == kTagBeaten) continue;
        engine::Node* photo = matchNode(figure, "photo", true);
        // Read before the animation starts and put back after it, so that starting "hide" does not
        // make the photo jump to another opacity. The 255 is a mere placeholder: nothing is
        // restored when there is no photo.
        const uint8_t opacity = photo != nullptr ? photo->getOpacity() : 255;
        if (entry.first == kBallKey) {
            ballaction("hide", false);
        } else {
            cardaction(figure, "hide", false);
        }
        if (photo != nullptr) {
            photo->setOpacity(opacity);
            if (engine::Node* shadow = matchNode(figure, "shadow", true)) shadow->setOpacity(opacity);
        }
    }
}

void ScnAmazingBattle::fadeInAll() {
    for (const auto& entry : figuresById) {
        // The ball is left out here, as GAME_PLAYER_FADE_OUT starts its "move" animation itself.
        if (entry.first == kBallKey) continue;
        engine::Node* figure = entry.second;
        engine::Node* photo = matchNode(figure, "photo", true);
        // Kept across the start of "show" in the same way as in fadeOutAll, and given to the
        // shadow as well, so that both fade from the same value.
        const uint8_t opacity = photo != nullptr ? photo->getOpacity() : 255;
        cardaction(figure, "show", false);
        if (photo != nullptr) {
            photo->setOpacity(opacity);
            if (engine::Node* shadow = matchNode(figure, "shadow", true)) shadow->setOpacity(opacity);
        }
    }
}

}  // namespace tq
