// The outcome of a duel on screen: the two power bars drain by the difference of the powers,
// the header cards play their win and lose animations, and in the shot on goal the defending
// goal's HP bar drops and knocks out a ball icon when the attack scores. Also the impact sounds
// of the duel's end animations and the side colours and mirrored texts of effect animations.
//
// Layout: "res/ingames/ccbPLayerHeader.csb" (the header cards' "win" and "lose").
#include <cmath>

#include "framework/CCFileManager.h"
#include "framework/CCLengthTo.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Text.h"

namespace tq {

namespace {

constexpr const char* kHeadCardLayout = "res/ingames/ccbPLayerHeader.csb";
// A keeper's loss of 50000 corresponds to 385 units of bar, so a loss of 10000 takes 77 units,
// which is exactly one of the bar's five segments.
constexpr float kGoalHpPoints = 385.0f;
constexpr float kGoalHpFull = 50000.0f;
constexpr int kSegmentPoints = 77;

// After the delay, a fresh header-card timeline plays the animation on the card.
void playHeadCardLater(engine::Node* card, float delay, const std::string& animation) {
    // The sequence runs on the card itself, which ties the raw pointer in the callback to the node
    // that carries it.
    card->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([card, animation] {
                                                 runLayoutTimeline(card, kHeadCardLayout, animation, false);
                                             })));
}

}  // namespace

// Shows the result of duel 0, 1 or 2 of the current round; any other number, or no round, does
// nothing. The slots are keys of slotHeadCards such as "l0" or "r2", and the bars, cards and sound
// all wait for the same delay.
void ScnAmazingBattle::killHead(int duel, const std::string& winnerSlot, const std::string& loserSlot,
                                float delay) {
    if (currentRound == nullptr || duel < 0 || duel > 2) return;
    const clubsim::structs::RoundRecord& round = *currentRound;
    const double attacks[] = {round.AttackPower0, round.AttackPower1, round.AttackPower2};
    const double defends[] = {round.DefendPower0, round.DefendPower1, round.DefendPower2};
    // The powers lose their fractions here, and the percentages further down are worked out in
    // whole numbers.
    const int a = int(attacks[duel]);
    const int d = int(defends[duel]);

    // The ability bars belong to the sides of the pitch, not to attack and defence, so leftAttacks
    // decides which one is the attacker's.
    auto* attackBar = matchNode<engine::ui::LoadingBar>(
        sceneNode(leftAttacks ? NODE_ABILITY_L : NODE_ABILITY_R), "pb", true);
    auto* defendBar = matchNode<engine::ui::LoadingBar>(
        sceneNode(leftAttacks ? NODE_ABILITY_R : NODE_ABILITY_L), "pb", true);
    // The sound needs a node to carry its delay. Hanging it on one bar alone plays it once per
    // duel, and without that bar there is no sound.
    if (defendBar != nullptr) {
        defendBar->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([] { QuorvelLib::SoundUtils::playSfx("res/sounds/fight.mp3"); })));
    }

    if (duel == 2) {
        engine::Node* goal = battleNode(leftAttacks ? "rightGoalHp" : "leftGoalHp");
        auto* bar = matchNode<engine::ui::LoadingBar>(goal, "pb", true);
        if (bar != nullptr) {
            // Percent is converted to bar units, reduced by the loss and converted back. With a
            // width of 385, a full bar and a DefendGkHp of 10000, the loss is 77 and the bar
            // drains to 80 percent.
            const float width = bar->getContentSize().width;
            const float filled = width * bar->getPercent() / 100.0f;
            float loss = float(round.DefendGkHp) * kGoalHpPoints / kGoalHpFull;
            float percent = width > 0.0f ? (filled - loss) / width * 100.0f : 0.0f;
            // When the loss exceeds what is left, the bar stops at empty. The loss is cut to the
            // distance the bar really moves, because the timing of the ball icon below divides by
            // it.
            if (percent < 0.0f) {
                percent = 0.0f;
                loss = filled;
            }
            bar->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                    QuorvelLib::CCLengthTo::create(0.3f, percent)));
            if (round.IsAttackWin) {
                // The icon's number is the attacker's score as it stands now plus one, so at a
                // score of 0 the icon looked up is "ball1". A caller that raised the score before
                // this point would pick the next icon.
                const int knocked = (leftAttacks ? score0 : score1) + 1;
                engine::Node* icon = matchNode(goal, QuorvelLib::string_format("ball%d", knocked), true);
                // With no hit points lost the bar does not move: the icon goes at the delay.
                const float crossing = loss > 0.0f ? float(int(filled) % kSegmentPoints) * 0.3f / loss : 0.0f;
                // The remainder is the distance down to the next segment edge, and the icon goes
                // when the drain, taken as even over 0.3 seconds, gets there. With 300 units
                // filled and a loss of 100, 300 % 77 is 69, so the icon disappears 0.207 seconds
                // after the delay.
                const float t = delay + crossing;
                if (icon != nullptr) {
                    icon->runAction(
                        engine::Sequence::create(engine::DelayTime::create(t), engine::Hide::create()));
                    if (engine::Node* effect = matchNode(goal, "effectGoal", true)) {
                        // The effect takes the icon's place: it is put on the same position, kept
                        // hidden, and shown at the moment the icon hides. The position is copied
                        // unconverted, so both nodes have to share one coordinate space.
                        effect->setPosition(icon->getPosition());
                        effect->setVisible(false);
                        effect->runAction(
                            engine::Sequence::create(engine::DelayTime::create(t), engine::Show::create()));
                    }
                }
            }
        }
    }

    // Subtracting the smaller power from both empties the weaker side's bar and leaves the
    // stronger one its lead as a share of its own power. With 800 against 600 the bars end at 25
    // and 0; equal powers empty both. Multiplying by 100 before dividing matters, since 200 / 800
    // alone is 0 in whole numbers.
    const int lo = a < d ? a : d;
    const int hi = a < d ? d : a;
    // Both powers 0: nothing to weigh, both bars empty.
    const float attackTarget = hi != 0 ? float((a - lo) * 100 / hi) : 0.0f;
    const float defendTarget = hi != 0 ? float((d - lo) * 100 / hi) : 0.0f;
    if (attackBar != nullptr) {
        // Both bars jump to full at once, before the delay, so that the drain starts from 100
        // whatever the previous duel left.
        attackBar->setPercent(100.0f);
        attackBar->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                      QuorvelLib::CCLengthTo::create(0.3f, attackTarget)));
    }
    if (defendBar != nullptr) {
        defendBar->setPercent(100.0f);
        defendBar->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                      QuorvelLib::CCLengthTo::create(0.3f, defendTarget)));
    }

    auto winner = slotHeadCards.find(winnerSlot);
    if (winner != slotHeadCards.end()) playHeadCardLater(winner->second, delay, "win");
    auto loser = slotHeadCards.find(loserSlot);
    // In the "2_YTL" tactic the losing slot may have no card of its own; the card in slot 2 of the
    // attacking side then plays the defeat instead. In other tactics a missing card is passed
    // over.
    if (loser != slotHeadCards.end()) {
        playHeadCardLater(loser->second, delay, "lose");
    } else if (round.TacticsID == "2_YTL") {
        auto substitute = slotHeadCards.find(leftAttacks ? "l2" : "r2");
        if (substitute != slotHeadCards.end()) playHeadCardLater(substitute->second, delay, "lose");
    }
}

// Ties the impact sound to a frame of the timeline, so it keeps in step with the picture at any
// playing speed. It has to be called on the timeline that is actually running, which is why
// doResultAnim hands over the one it has just started. A name not in the table stays silent.
void ScnAmazingBattle::loadendyinxiao(const std::string& endAnimation, engine::Timeline* timeline) {
    if (timeline == nullptr) return;
    struct Impact {
        const char* name;
        int frame;
        const char* sound;
    };
    static const Impact impacts[] = {
        {"EndHead", 8, "res/sounds/kick.mp3"},        {"EndHeadAnti", 8, "res/sounds/kick.mp3"},
        {"EndSave000", 6, "res/sounds/goalsave.mp3"}, {"EndShoot000", 4, "res/sounds/goalnet.mp3"},
        {"EndSlide000", 12, "res/sounds/kick.mp3"},   {"EndTackle000", 12, "res/sounds/kick.mp3"},
    };
    for (const Impact& impact : impacts) {
        if (endAnimation != impact.name) continue;
        const std::string sound = impact.sound;
        timeline->addFrameEndCallFunc(impact.frame, "action",
                                      [sound] { QuorvelLib::SoundUtils::playSfx(sound.c_str()); });
        return;
    }
}

// Gives the figures of an animation their side's colours. With right set, the LEFT sprites get the
// red pictures and the RIGHT ones the plain; otherwise it is the other way round. Sprites the
// layout lacks are skipped.
void ScnAmazingBattle::setAnimActorPlayerColor(engine::Node* animation, bool right) {
    if (animation == nullptr) return;
    auto recolour = [](engine::Sprite* sprite, bool red) {
        // The new path is derived from the current texture's path, so a sprite without a texture
        // has nothing to start from.
        if (sprite->getTexture() == nullptr) return;
        const std::string current = sprite->getTexturePath();
        std::string name = QuorvelLib::CCFileManager::getFileNameWithoutExt(current.c_str());
        const std::string ext = QuorvelLib::CCFileManager::getFileExt(current.c_str());
        // The plain name of a picture that is already the red one, so a second call toggles back.
        const std::string suffix = "_red";
        // Stripping the suffix first makes the result depend on the red flag alone: "kick_red.png"
        // stays "kick_red.png" with red and becomes "kick.png" without, never "kick_red_red.png".
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name.resize(name.size() - suffix.size());
        }
        // Only the bare file name survives, so the replacement is looked up in res/animations
        // whatever folder the current picture came from.
        const std::string path = "res/animations/" + name + (red ? suffix : "") + ext;
        // If the picture cannot be loaded, the sprite keeps the one it has.
        if (engine::Texture2D* loaded = engine::TextureCache::shared().addImage(path))
            sprite->setTexture(loaded);
    };
    for (int n = 0; n <= 4; ++n) {
        if (auto* sprite =
                matchNode<engine::Sprite>(animation, QuorvelLib::string_format("LEFT%d", n), true)) {
            recolour(sprite, right);
        }
    }
    for (int n = 0; n <= 3; ++n) {
        if (auto* sprite =
                matchNode<engine::Sprite>(animation, QuorvelLib::string_format("RIGHT%d", n), true)) {
            recolour(sprite, !right);
        }
    }
}

// Flips the texts named FT0 to FT9, whether they are sprites or labels. The numbers may have gaps,
// because both casts give null for a node that was not found. The flip is set, not toggled, so a
// second call changes nothing.
void ScnAmazingBattle::flipAllText(engine::Node* animation) {
    for (int n = 0; n <= 9; ++n) {
        engine::Node* node = matchNode(animation, QuorvelLib::string_format("FT%d", n), true);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            sprite->setFlippedX(true);
        } else if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
            label->setFlippedX(true);
        }
    }
}

}  // namespace tq
