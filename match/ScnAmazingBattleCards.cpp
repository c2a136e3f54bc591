// The commands on the round's players: the header cards and ability panels of a duel, the
// figures' moves, marks, names and beatings, and the card timeline that plays every figure
// animation with its sounds.
//
// Layouts: "res/ingames/cardBattle.csb" (the figure's timeline), "res/ingames/ccbNameEffect.csb".
#include "framework/NodeGeometry.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/AClub.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/LoadingBar.h"

namespace tq {

namespace {

// Carries out the commands that act on a round's players, who are addressed by role: "A" or "D"
// for attacker or defender, then the number of the duel. headFigure turns a role into its node,
// and cardaction plays the animations on it. moveHead opens a duel by bringing in its header cards
// and ability panels and marking its figures; kill closes it by beating one figure and sending the
// pair and the ball back to the pitch. Tags carry state between the commands: a figure tagged as
// beaten keeps its marks when the next duel opens.
constexpr const char* kCardLayout = "res/ingames/cardBattle.csb";
constexpr const char* kNameEffectLayout = "res/ingames/ccbNameEffect.csb";
// In this tactic every attacker present counts as active in each duel, and a side without a card
// for the duel uses its third one.
constexpr const char* kSoloTactic = "2_YTL";

// startSound may be null for an animation that starts silently. frameSound may not: cardaction
// builds a string from it for every matching row.
struct CardSound {
    const char* animation;
    const char* startSound;
    int frame;
    const char* frameSound;
};

// The figure animations that carry sounds: one when they start, one at the end of a frame.
const CardSound kCardSounds[] = {
    {"breakthrough", nullptr, 9, "res/sounds/attack.mp3"},
    {"kill", "res/sounds/fightfail.mp3", 11, "res/sounds/kill.mp3"},
    {"passball", nullptr, 14, "res/sounds/kick.mp3"},
    {"shoot", "res/sounds/prepareshot.mp3", 12, "res/sounds/shoot.mp3"},
    {"headmiss", nullptr, 14, "res/sounds/miss.mp3"},
};

void setVisibleChild(engine::Node* figure, const char* name, bool visible) {
    if (engine::Node* child = matchNode(figure, name, true)) child->setVisible(visible);
}

}  // namespace

// Returns null for a role that is not in this round and, unlike namedPoint, adds no entry to the
// map. The commands here rely on that null to do nothing.
engine::Node* ScnAmazingBattle::headFigure(const std::string& head) const {
    auto found = headCards.find(head);
    return found != headCards.end() ? found->second : nullptr;
}

engine::Node* ScnAmazingBattle::battleNode(const std::string& name) const {
    return matchNode(getRootNode(), name);
}

engine::Timeline* ScnAmazingBattle::cardaction(engine::Node* figure, const std::string& animation,
                                               bool loop) {
    if (figure == nullptr) return nullptr;
    engine::Timeline* timeline = timelineCache.find(figure);
    if (timeline != nullptr) {
        // The cached timeline may still be running on the figure. It is taken off before it is run
        // again, so the same action is never added twice, and one that was stopped earlier starts
        // anew.
        figure->stopAction(timeline);
        timeline->play(animation, loop);
        figure->runAction(timeline);
    } else {
        timeline = engine::LayoutLoader::createTimeline(kCardLayout);
        if (timeline == nullptr) return nullptr;
        figure->runAction(timeline);
        timeline->play(animation, loop);
        timelineCache.insert(figure, timeline);
    }
    for (const CardSound& sound : kCardSounds) {
        if (animation != sound.animation) continue;
        if (sound.startSound != nullptr) QuorvelLib::SoundUtils::playSfx(sound.startSound);
        // The callback fires long after this loop has ended, so it holds its own copy of the path.
        const std::string path = sound.frameSound;
        timeline->addFrameEndCallFunc(sound.frame, animation,
                                      [path] { QuorvelLib::SoundUtils::playSfx(path.c_str()); });
    }
    return timeline;
}

// step is the duel, 0 to 2, and indexes the arrays below, hence the early return. Step 1 hides
// cards "l0" and "r0", slides "l1" and "r1" to the front, shows the second pair of powers and
// marks A1 and D1.
void ScnAmazingBattle::moveHead(int step) {
    if (step < 0 || step > 2) return;
    const bool solo = currentRound != nullptr && currentRound->TacticsID == kSoloTactic;
    if (step > 0) {
        for (const char* side : {"l", "r"}) {
            auto card = slotHeadCards.find(QuorvelLib::string_format("%s%d", side, step - 1));
            if (card != slotHeadCards.end()) card->second->setVisible(false);
        }
    }
    engine::Node* headPanel = sceneNode(NODE_HEAD_PANEL);
    const char* fronts[] = {"lf", "rf"};
    const char* sides[] = {"l", "r"};
    for (int i = 0; i < 2; ++i) {
        auto card = slotHeadCards.find(QuorvelLib::string_format("%s%d", sides[i], step));
        // The third card stands in only when the duel has none of its own.
        if (card == slotHeadCards.end() && solo)
            card = slotHeadCards.find(QuorvelLib::string_format("%s2", sides[i]));
        if (card == slotHeadCards.end() || headPanel == nullptr) continue;
        engine::Node* front = battleNode(fronts[i]);
        if (front == nullptr) continue;
        // The marker may hang under another parent, so its place goes through world coordinates
        // into the space of the head panel, where the card moves.
        const engine::Vec2 target = headPanel->convertToNodeSpace(QuorvelLib::worldPositionOf(front));
        card->second->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, target)));
    }

    // The panels belong to the sides of the screen, not to the roles, so who attacks decides which
    // one shows the attacker's icon and power.
    engine::Node* attackPanel = sceneNode(leftAttacks ? NODE_ABILITY_L : NODE_ABILITY_R);
    engine::Node* defendPanel = sceneNode(leftAttacks ? NODE_ABILITY_R : NODE_ABILITY_L);
    const char* attackIcon =
        step == 2 ? "res/images/resui/icon/30055.png" : "res/images/resui/icon/30053.png";
    const char* defendIcon =
        step == 2 ? "res/images/resui/icon/30052.png" : "res/images/resui/icon/30054.png";
    if (auto* icon = matchNode<engine::Sprite>(attackPanel, "ability"))
        QuorvelLib::changeSpriteFile(icon, attackIcon);
    if (auto* icon = matchNode<engine::Sprite>(defendPanel, "ability"))
        QuorvelLib::changeSpriteFile(icon, defendIcon);

    // A panel shows from the moment it starts to grow: until then (and for a duel without a
    // defender, all along) it stays hidden rather than drawn at no size.
    if (attackPanel != nullptr && attackPanel->getParent() != nullptr) {
        engine::Node* parent = attackPanel->getParent();
        parent->setScale(0.0f);
        parent->setVisible(false);
        // The parent is what grows, up to 0.75 of its size. The attacker's panel is complete after
        // 0.8 s and the defender's, which waits 0.6 s, after 1.0 s.
        parent->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.4f), engine::Show::create(),
            engine::EaseBounceOut::create(engine::ScaleTo::create(0.4f, 0.75f))));
    }
    double attackPower = 0.0;
    double defendPower = 0.0;
    int defenderId = 0;
    if (currentRound != nullptr) {
        const clubsim::structs::RoundRecord& round = *currentRound;
        // The record has one field per duel; the arrays let step select among them. Without a
        // round the powers and the id stay zero.
        const double attacks[] = {round.AttackPower0, round.AttackPower1, round.AttackPower2};
        const double defends[] = {round.DefendPower0, round.DefendPower1, round.DefendPower2};
        const int defenders[] = {round.DefendPlayer0, round.DefendPlayer1, round.DefendPlayer2};
        attackPower = attacks[step];
        defendPower = defends[step];
        defenderId = defenders[step];
    }
    if (defendPanel != nullptr && defendPanel->getParent() != nullptr) {
        engine::Node* parent = defendPanel->getParent();
        parent->setScale(0.0f);
        parent->setVisible(false);
        AClub* defender = defendingClub();
        // The panel has been hidden above and comes back only if the defending club knows the
        // player of this duel.
        if (defender != nullptr && defender->getPlayer(defenderId) != nullptr) {
            parent->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.6f), engine::Show::create(),
                engine::EaseBounceOut::create(engine::ScaleTo::create(0.4f, 0.75f))));
        }
    }
    for (engine::Node* panel : {attackPanel, defendPanel}) {
        if (auto* bar = matchNode<engine::ui::LoadingBar>(panel, "pb")) bar->setPercent(100.0f);
    }
    // The cast cuts the fraction off: 1234.9 shows as 1234.
    setMatchLabel(attackPanel, "power", QuorvelLib::i2string(int(attackPower)));
    setMatchLabel(defendPanel, "power", QuorvelLib::i2string(int(defendPower)));

    for (const char* role : {"A0", "D0", "A1", "D1", "A2", "D2"}) {
        engine::Node* figure = headFigure(role);
        if (figure == nullptr) continue;
        // The digit of the role is compared with the duel, so at step 1 A1 and D1 are active; the
        // solo tactic adds every other attacker.
        const bool active = role[1] - '0' == step || (solo && role[0] == 'A');
        if (active) {
            showPlayerName(role);
            setVisibleChild(figure, "select", true);
            setVisibleChild(figure, "shadow", false);
        } else {
            if (engine::Node* legend = matchNode(figure, "legendNode", true)) legend->removeAllChildren();
            // A beaten figure keeps the marks it had. After D0 is killed in duel 0, step 1 neither
            // gives it back its shadow nor takes its selection away.
            if (figure->getTag() != kTagBeaten) {
                setVisibleChild(figure, "select", false);
                setVisibleChild(figure, "shadow", true);
            }
        }
    }
}

void ScnAmazingBattle::showPlayerName(const std::string& head) {
    engine::Node* figure = headFigure(head);
    if (figure == nullptr) return;
    auto name = headCardNames.find(head);
    engine::Node* effect = loadMatchLayout(kNameEffectLayout);
    if (effect == nullptr) return;
    setMatchLabel(effect, "name", name != headCardNames.end() ? name->second : std::string());
    if (engine::Timeline* timeline = runLayoutTimeline(effect, kNameEffectLayout, "action", false)) {
        // The effect removes itself at the end of its animation, so names do not pile up under the
        // figure.
        timeline->setAnimationEndCallFunc("action", [effect] { effect->removeFromParent(); });
    }
    engine::Node* nameNode = matchNode(figure, "namenode");
    if (nameNode == nullptr) return;
    nameNode->addChild(effect);
    engine::Node* root = matchNode(figure, "root", true);
    // The scale is set to -1, not multiplied, so showing the name again does not turn it back.
    if (root != nullptr && root->getScaleX() == -1.0f) nameNode->setScaleX(-1.0f);
}

void ScnAmazingBattle::fadeOutPlayerNotInTactics() {
    for (const auto& entry : figuresById) {
        // figuresById also holds the ball under kBallKey. It is skipped here because it has no
        // player id to find in roundFigures and must stay visible.
        if (entry.first == kBallKey || roundFigures.count(entry.first) != 0) continue;
        if (entry.second->getTag() == kTagKeepShown) continue;
        entry.second->setVisible(false);
    }
    for (const auto& entry : headCards) {
        // The actor tag replaces any earlier one, the beaten mark included, and puts the figure in
        // the front group of cmpOrder. The ball gets the same tag below so that it is sorted among
        // the actors, not behind them.
        entry.second->setTag(kTagActor);
        // Role A0 starts at point "A0P"; if that name was not registered, it starts at the origin.
        entry.second->setPosition(namedPoint(entry.first + "P"));
    }
    if (ballNode != nullptr) {
        ballNode->setTag(kTagActor);
        ballaction("move", false);
    }
}

// An attacker missing from the round is replaced by A2, while a missing defender ends the call.
// The duel number still comes from the role as given: "A0" without such a figure beats A2 but
// sends D0 back.
void ScnAmazingBattle::kill(const std::string& head) {
    std::string target = head;
    if (head.size() >= 2 && head[0] == 'A' &&
        headCards.count(QuorvelLib::string_format("A%c", head[1])) == 0) {
        target = "A2";
    }
    engine::Node* figure = headFigure(target);
    if (figure == nullptr) return;
    if (engine::Node* nameNode = matchNode(figure, "namenode", true)) nameNode->removeAllChildren();
    // The number serves twice: as an action tag it is the figure's move, as a node tag, set below,
    // it means beaten. The move has to stop first or the figure would go on sliding while it
    // falls.
    figure->stopActionByTag(kTagBeaten);
    figure->stopActionByTag(kTagActor);
    cardaction(figure, "kill", false);
    figure->setTag(kTagBeaten);

    // A role without a number has no duel to close, so only the figure itself is beaten.
    if (head.size() < 2 || head[1] < '0') return;
    const int k = head[1] - '0';
    if (engine::Node* sky = sceneNode(NODE_SKY)) {
        sky->runAction(engine::Sequence::create(engine::FadeTo::create(0.4f, 0), engine::Hide::create()));
    }
    engine::Node* attacker = headFigure(QuorvelLib::string_format("A%d", k));
    if (attacker == nullptr) attacker = headFigure("A2");
    sendToBack(attacker);
    sendToBack(headFigure(QuorvelLib::string_format("D%d", k)));
    sendToBack(ballNode);
    if (engine::Node* skill = sceneNode(NODE_SKILL)) skill->removeAllChildren();
}

void ScnAmazingBattle::sendToBack(engine::Node* node) {
    engine::Node* realLand = sceneNode(NODE_REAL_LAND);
    // Accepts null, so callers can pass a lookup straight in, and leaves a node alone that is
    // already on the pitch.
    if (node == nullptr || realLand == nullptr || node->getParent() == realLand) return;
    QuorvelLib::changeParentNode(node, realLand);
}

void ScnAmazingBattle::movePlayer(const std::string& head, const std::string& point, float seconds) {
    engine::Node* figure = headFigure(head);
    if (figure == nullptr) return;
    engine::Action* move = engine::MoveTo::create(seconds, namedPoint(point));
    // The tag lets gotoBall and kill stop this move before it ends.
    move->setTag(kTagBeaten);
    figure->runAction(move);
    cardaction(figure, "move", false);
}

void ScnAmazingBattle::gotoBall(const std::string& head, float seconds, float xOffset) {
    engine::Node* figure = headFigure(head);
    if (figure == nullptr) return;
    // The ball's place is read once; the figure does not follow a ball that moves on afterwards.
    // Without a ball it runs to xOffset on the origin.
    engine::Vec2 target = ballNode != nullptr ? ballNode->getPosition() : engine::Vec2();
    target.x += xOffset;
    figure->stopActionByTag(kTagBeaten);
    engine::Action* move = engine::MoveTo::create(seconds, target);
    move->setTag(kTagBeaten);
    figure->runAction(move);
    cardaction(figure, "move", false);
}

void ScnAmazingBattle::catchBall(const std::string& head) {
    engine::Node* figure = headFigure(head);
    if (figure == nullptr) return;
    // The next pass or throw plays its animation on this figure. An unknown role returns above and
    // leaves the former holder in place.
    ballHolder = figure;
    ballaction("idle", true);
}

void ScnAmazingBattle::randomPlayer(int figureIndex, const std::string& point, float xOffset, float yOffset) {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (figureIndex < 0 || size_t(figureIndex) >= extraFigures.size()) return;
    engine::Node* figure = extraFigures[size_t(figureIndex)];
    figure->setPosition(namedPoint(point) + engine::Vec2(xOffset, yOffset));
    cardaction(figure, "idle", false);
    figure->setOpacity(255);
}

void ScnAmazingBattle::pausePlayer(const std::string& head) {
    if (engine::Node* figure = headFigure(head)) pausedFigures[figure] = true;
}

// The entry stays in the map with the value false, so readers must test the value and not whether
// the figure is present.
void ScnAmazingBattle::resumePlayer(const std::string& head) {
    if (engine::Node* figure = headFigure(head)) pausedFigures[figure] = false;
}

}  // namespace tq
