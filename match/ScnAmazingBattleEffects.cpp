// The effects that dress a duel: a player's legend bonus, the critical marker and the skill
// animation with its name and level on a dimmed pitch; the duel's outcome with the winner's end
// animation; and named animations on a figure or on the ball.
//
// Layouts: "res/ingames/ccbRaisingString.csb", "res/ingames/CardLegendPlayer.csb",
// "res/ingames/ccbCritical.csb", "res/animations/anmAmsShoot000.csb" (the skill frame),
// "res/animations/anmAmsEndBreak000.csb" (the end burst), and the skill and end animations
// "res/animations/anm<name>.csb".
#include "framework/NodeEffects.h"
#include "framework/NodeGeometry.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/ImageView.h"

namespace tq {

namespace {

constexpr const char* kRaisingLayout = "res/ingames/ccbRaisingString.csb";
constexpr const char* kLegendPlayerLayout = "res/ingames/CardLegendPlayer.csb";
constexpr const char* kCriticalLayout = "res/ingames/ccbCritical.csb";
constexpr const char* kHeadCardLayout = "res/ingames/ccbPLayerHeader.csb";
constexpr const char* kSkillFrameLayout = "res/animations/anmAmsShoot000.csb";
constexpr const char* kEndBurstLayout = "res/animations/anmAmsEndBreak000.csb";
constexpr const char* kSoloTactic = "2_YTL";

// "Head000" becomes "res/animations/anmHead000.csb". The same name serves to load the layout and
// to run its timeline, so both must be built here.
std::string animationFile(const std::string& name) {
    return QuorvelLib::string_format("res/animations/anm%s.csb", name.c_str());
}

// The skill's animation of that name; none for a skill without one (an empty name), which
// plays its duel with the frame alone.
engine::Node* loadAnimation(const std::string& name) {
    return name.empty() ? nullptr : loadMatchLayout(animationFile(name));
}

// Makes the node remove itself from its parent when the timeline's "action" ends.
void removeAtEnd(engine::Timeline* timeline, engine::Node* node) {
    // The callback is set on a timeline that has already been started. Where no timeline was
    // obtained the node simply stays with its parent.
    if (timeline != nullptr)
        timeline->setAnimationEndCallFunc("action", [node] { node->removeFromParent(); });
}

// In the next frame, a fresh timeline of the file runs on the node and plays "action" once; the
// node removes itself when it ends unless told otherwise.
void playNextFrame(engine::Node* node, const std::string& file, bool removeSelf) {
    // A delay of zero still waits for the action to be stepped, which gives the caller time to add
    // the node to its parent and set its scale after this call. The file name is captured by value
    // because the caller's string may be gone by then.
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.0f), engine::CallFunc::create([node, file, removeSelf] {
            engine::Timeline* timeline = runLayoutTimeline(node, file, "action", false);
            if (removeSelf) removeAtEnd(timeline, node);
        })));
}

// The table's keys are of type short, hence the narrowing. An unknown id gives a
// default-constructed record instead of an error, and the result is a copy, so callers may keep
// it.
clubsim::structs::ActiveSkillInfo activeSkill(int skillId) {
    auto& skills = GlobalData::sharedGlobalData()->getSkillSystem().ActiveSkills;
    auto found = skills.find(short(skillId));
    return found != skills.end() ? found->second : clubsim::structs::ActiveSkillInfo();
}

}  // namespace

// Looks up the round's data for "A0".."A2" (attack) or "D0".."D2" (defence) and writes it to the
// reference parameters. With no current round or an unknown name nothing is written, so the caller
// must give all of them starting values, as doAnim does.
void ScnAmazingBattle::getdata(const std::string& name, int& skillId, int& legendPlayerId,
                               std::string& legendType, bool& leftSide, bool& critical,
                               clubsim::structs::Player& player) {
    if (currentRound == nullptr) return;
    const clubsim::structs::RoundRecord& r = *currentRound;
    struct Row {
        const char* name;
        int skill;
        int legend;
        const std::string* type;
        bool critical;
        int player;
        bool attack;
    };
    // The rows turn the record's separately named fields into something that can be searched. The
    // type is held as a pointer into the record, which is fine as the table does not outlive this
    // call.
    const Row rows[] = {
        {"A0", r.AttackSkill0, r.Atk0LegendPlayer, &r.Atk0LegendType, r.AttackCritical0, r.AttackPlayer0,
         true},
        {"A1", r.AttackSkill1, r.Atk1LegendPlayer, &r.Atk1LegendType, r.AttackCritical1, r.AttackPlayer1,
         true},
        {"A2", r.AttackSkill2, r.Atk2LegendPlayer, &r.Atk2LegendType, r.AttackCritical2, r.AttackPlayer2,
         true},
        {"D0", r.DefendSkill0, r.Def0LegendPlayer, &r.Def0LegendType, r.DefendCritical0, r.DefendPlayer0,
         false},
        {"D1", r.DefendSkill1, r.Def1LegendPlayer, &r.Def1LegendType, r.DefendCritical1, r.DefendPlayer1,
         false},
        {"D2", r.DefendSkill2, r.Def2LegendPlayer, &r.Def2LegendType, r.DefendCritical2, r.DefendPlayer2,
         false},
    };
    for (const Row& row : rows) {
        if (name != row.name) continue;
        skillId = row.skill;
        legendPlayerId = row.legend;
        legendType = *row.type;
        critical = row.critical;
        // The name tells attack from defence, not left from right: "D1" is on the left exactly
        // when the right side attacks.
        leftSide = row.attack ? leftAttacks : !leftAttacks;
        int playerId = row.player;
        // In this tactic the third attacker stands in for the first two, so "A0" and "A1" report
        // his player data but keep their own skill, legend and critical values.
        if (r.TacticsID == kSoloTactic && (name == "A0" || name == "A1")) playerId = r.AttackPlayer2;
        AClub* club = row.attack ? attackingClub() : defendingClub();
        APlayer* found = club != nullptr ? club->getPlayer(playerId) : nullptr;
        // Copies the player's data out. When the club or the player is not found, the caller's
        // value remains.
        if (found != nullptr) player = found->getPlayerData();
        return;
    }
}

// Replaces a type letter by its text with the value filled in. The result is written into the
// argument as well as returned, so pass a copy if the letter is needed later. A letter not in the
// table comes back unchanged.
std::string ScnAmazingBattle::getnamebytype(std::string& type, const std::string& value) {
    static const std::pair<const char*, int> texts[] = {{"a", 34}, {"c", 35}, {"d", 36}, {"k", 37}};
    for (const auto& text : texts) {
        if (type != text.first) continue;
        // The value fills the text's placeholder; the text itself is never a format.
        type = fillMatchText(QuorvelLib::TextManager::sharedTextManager()->getText(text.second), value);
        // The type now holds the finished text, so it must not be compared with the remaining
        // letters.
        break;
    }
    return type;
}

// Maps the variants of a move to one shared animation: a name containing "Shoot0", such as
// "Shoot012", gives "Shoot000", and "Deliver0" shares the animation of "Break0". The first
// matching pattern wins, and a name that matches none is returned as it is.
std::string ScnAmazingBattle::prepareanim(const std::string& name) {
    static const std::pair<const char*, const char*> patterns[] = {
        {"Deliver0", "Break000"},     {"Break0", "Break000"},   {"Head0", "Head000"},
        {"HeadAnti0", "HeadAnti000"}, {"Save0", "Save000"},     {"Shoot0", "Shoot000"},
        {"Slide0", "Slide000"},       {"Tackle0", "Tackle000"}, {"Foulball0", "Foulball000"},
    };
    for (const auto& pattern : patterns) {
        if (name.find(pattern.first) != std::string::npos) return pattern.second;
    }
    return name;
}

void ScnAmazingBattle::liftToFront(engine::Node* node) {
    engine::Node* front = landNode != nullptr ? matchNode(landNode, "frontnode") : nullptr;
    // A node that is already in front is left alone, so calling this again does not move it among
    // its siblings.
    if (node == nullptr || front == nullptr || node->getParent() == front) return;
    QuorvelLib::changeParentNode(node, front);
}

// Lifts the opponent of the named figure, not the figure itself: "A1" brings "D1" to the front.
// Names other than A or D with a digit from 0 to 2 are ignored.
void ScnAmazingBattle::frontnode(const std::string& name) {
    if (name.size() != 2 || (name[0] != 'A' && name[0] != 'D') || name[1] < '0' || name[1] > '2') return;
    const std::string opponent = std::string(1, name[0] == 'A' ? 'D' : 'A') + name[1];
    liftToFront(headFigure(opponent));
}

// Presents one side of a duel in three stages: legend bonus, critical marker, skill animation. The
// first two appear whenever the data calls for them, while the last depends on getShouldShowAnim.
void ScnAmazingBattle::doAnim(const std::string& name) {
    const bool solo = currentRound != nullptr && currentRound->TacticsID == kSoloTactic;
    // In the solo tactic a name may lack a head card of its own, so this check would wrongly end
    // the call there.
    if (!solo && headCards.count(name) == 0) return;
    int skillId = 0;
    int legendId = 0;
    std::string legendType;
    bool leftSide = true;
    bool critical = false;
    clubsim::structs::Player player;
    getdata(name, skillId, legendId, legendType, leftSide, critical, player);
    // All attack names share the "A2" figure in the solo tactic, in line with getdata; defenders
    // keep their own figure.
    engine::Node* card = headFigure(solo && !name.empty() && name[0] == 'A' ? "A2" : name);
    if (card == nullptr) return;
    GlobalData* store = GlobalData::sharedGlobalData();
    engine::Node* battle = getRootNode();

    if (legendId >= 1) {
        // The legend is searched for in both clubs, since the id does not say which one he plays
        // for.
        APlayer* legend = club0 ? club0->getPlayer(legendId) : nullptr;
        if (legend == nullptr && club1) legend = club1->getPlayer(legendId);
        if (legend == nullptr) {
            engine::log("match: legend player %d is in neither club", legendId);
        } else {
            clubsim::structs::Player& record = legend->getPlayerData();
            engine::Node* legendNode = matchNode(card, "legendNode");
            if (legendNode != nullptr) {
                legendNode->removeAllChildren();
                if (engine::Node* legendCard = createLegendCard(legendNode, nullptr, record)) {
                    legendCard->setAnchorPoint(engine::Vec2());
                    engine::Node* root = matchNode(card, "root", true);
                    // A root with an x scale of -1 mirrors everything inside it. Mirroring FT0
                    // once more makes its text readable again.
                    if (root != nullptr && root->getScaleX() == -1.0f) {
                        if (engine::Node* ft0 = matchNode(legendCard, "FT0", true)) ft0->setScaleX(-1.0f);
                    }
                    // The type has the form letter, colon, value: "a:15" gives the letter "a" and
                    // the value "15". Without a colon the value is empty.
                    const std::vector<std::string> parts = QuorvelLib::split(legendType.c_str(), ':');
                    std::string letter = parts[0];
                    const std::string value = parts.size() > 1 ? parts[1] : std::string();
                    setMatchLabel(legendCard, "effect", getnamebytype(letter, value));
                }
            }
            // The value is worked out again because the raising text needs it even when the card
            // has no "legendNode" and the block above was skipped.
            const std::string value = [&] {
                const std::vector<std::string> parts = QuorvelLib::split(legendType.c_str(), ':');
                return parts.size() > 1 ? parts[1] : std::string();
            }();
            if (engine::Node* raising = loadMatchLayout(kRaisingLayout)) {
                removeAtEnd(runLayoutTimeline(raising, kRaisingLayout, "action", false), raising);
                setMatchLabel(raising, "string", "+" + value + "%");
                engine::Node* ability = sceneNode(leftSide ? NODE_ABILITY_L : NODE_ABILITY_R);
                if (ability != nullptr && ability->getParent() != nullptr)
                    ability->getParent()->addChild(raising);
            }
            if (engine::Node* holder = matchNode(battle, leftSide ? "llegend" : "rlegend")) {
                // The head card put here stays until the next legend on this side clears the
                // holder, unlike the stage card below, which removes itself when its animation
                // ends.
                holder->removeAllChildren();
                if (engine::Node* head = createHeadCard(holder, nullptr, record)) {
                    runLayoutTimeline(head, kHeadCardLayout, "legend", false);
                }
            }
            if (engine::Node* holder = matchNode(battle, leftSide ? "lstagelegend" : "rstagelegend")) {
                holder->removeAllChildren();
                if (engine::Node* stage = loadMatchLayout(kLegendPlayerLayout)) {
                    removeAtEnd(runLayoutTimeline(stage, kLegendPlayerLayout, "action", false), stage);
                    if (engine::Node* shine = matchNode(stage, "shine")) QuorvelLib::rotateNode(shine, 3.0f);
                    holder->addChild(stage);
                    if (engine::Node* slot = matchNode(stage, "player")) {
                        store->setPlayerCard(record, slot, false, false, false, false);
                    }
                }
            }
        }
    }

    if (critical) {
        if (engine::Node* marker = loadMatchLayout(kCriticalLayout)) {
            // The marker is not in the tree yet; the one-frame wait lets the lines below mirror it
            // and add it to its holder before its timeline starts.
            playNextFrame(marker, kCriticalLayout, true);
            if (!leftSide) marker->setScaleX(-1.0f);
            if (engine::Node* holder = matchNode(card, "criticalNode")) {
                holder->removeAllChildrenWithCleanup(true);
                holder->addChild(marker);
            }
        }
    }

    // From here on it is only the skill animation. With animations switched off the step's waiting
    // time is not raised either.
    if (!store->getShouldShowAnim()) return;
    if (skillId <= 99) QuorvelLib::SoundUtils::playSfx("res/sounds/skilleffect.mp3");
    // Raises the wait to at least 1.5 seconds so the animation has time to play; a longer wait
    // already set is kept.
    if (stepWaitingTime < 1.5f) stepWaitingTime = 1.5f;

    engine::Node* frame = loadMatchLayout(kSkillFrameLayout);
    engine::Node* skillAnchor = matchNode(card, "skillNode");
    // The spot is taken in world coordinates before liftToFront gives the card another parent, and
    // converted to the skill layer's space later. Cards without a "skillNode" use their own
    // position.
    const engine::Vec2 world =
        skillAnchor != nullptr ? QuorvelLib::worldPositionOf(skillAnchor) : QuorvelLib::worldPositionOf(card);
    if (engine::Node* sky = sceneNode(NODE_SKY)) {
        // Stops a fade that may still be running, which would otherwise compete with this one over
        // the opacity. The target of 180 out of 255 is about 70 percent.
        sky->stopAllActions();
        sky->setVisible(true);
        sky->runAction(engine::FadeTo::create(0.4f, 180));
    }
    liftToFront(card);
    frontnode(name);
    liftToFront(ballNode);
    // Without the frame layout the dimming and lifting above still take place, but there is no
    // skill animation or name.
    if (frame == nullptr) return;
    playNextFrame(frame, kSkillFrameLayout, true);
    if (engine::Node* skillLayer = sceneNode(NODE_SKILL)) {
        skillLayer->addChild(frame);
        frame->setPosition(skillLayer->convertToNodeSpace(world));
    }
    const float scale = card->getScale();
    // setScale sets both axes, so the mirrored x has to come after it: on the right a card scale
    // of 0.8 ends as -0.8 by 0.8.
    frame->setScale(scale);
    if (!leftSide) frame->setScaleX(-scale);

    const clubsim::structs::ActiveSkillInfo skill = activeSkill(skillId);
    const std::string skillName = prepareanim(skill.Anim);
    const std::string skillFile = animationFile(skillName);
    if (engine::Node* animation = loadAnimation(skillName)) {
        if (auto* picture = matchNode<engine::ui::ImageView>(animation, "skill", true)) {
            // The test uses the skill's original name, not the shared one. A name with "000" is
            // itself a shared animation and needs no picture; one such as "Shoot012" plays
            // "Shoot000" with its own picture loaded into it.
            if (skill.Anim.find("000") != std::string::npos) {
                picture->setVisible(false);
            } else {
                picture->setContentSize(engine::Size());
                picture->loadTexture(store->getfilepath(skill.Anim));
            }
        }
        if (engine::Node* holder = matchNode(frame, "holder")) holder->addChild(animation);
        frame->runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                                  engine::CallFunc::create([frame, skillFile] {
                                                      runLayoutTimeline(frame, skillFile, "action", false);
                                                  })));
        setAnimActorPlayerColor(animation, !leftSide);
    }

    std::string suffix;
    // In a match of fewer than ten round records the right side shows a fixed level instead of
    // looking one up.
    if (!leftSide && gameResult.RoundRecords.size() < 10) {
        suffix = " Lv.5";
    } else {
        // Stored levels count from 0, so a Level of 4 reads " Lv.5". If the player does not own
        // the skill, its name stands without a level.
        for (const auto& owned : player.MaxActiveSkills) {
            if (owned.Id != skillId) continue;
            suffix = QuorvelLib::string_format(" Lv.%d", int(owned.Level) + 1);
            break;
        }
    }
    setMatchLabel(frame, "skillname", skill.Name + suffix);
    // The frame is mirrored for the right side, so the label is mirrored back to stay readable.
    if (engine::Node* label = matchNode(frame, "skillname", true)) label->setScaleX(leftSide ? 1.0f : -1.0f);
}

// Shows the outcome of a duel: killHead handles bars and cards, then the winner's end animation
// may follow. Only duels 0 to 2 of a current round are accepted.
void ScnAmazingBattle::doResultAnim(int duel) {
    if (currentRound == nullptr || duel < 0 || duel > 2) return;
    const clubsim::structs::RoundRecord& r = *currentRound;
    const bool attackerWins = isCrtAttackWin(duel);
    const int attackSkills[] = {r.AttackSkill0, r.AttackSkill1, r.AttackSkill2};
    const int defendSkills[] = {r.DefendSkill0, r.DefendSkill1, r.DefendSkill2};
    const clubsim::structs::ActiveSkillInfo skill =
        activeSkill(attackerWins ? attackSkills[duel] : defendSkills[duel]);
    // The winner is on the left when the left side attacks and wins, or when the right side
    // attacks and loses; comparing the two flags covers both cases. If the left side attacks and
    // loses duel 1, the slots are "r1" for the winner and "l1" for the loser.
    const bool winnerLeft = attackerWins == leftAttacks;
    const std::string winnerSlot = QuorvelLib::string_format("%s%d", winnerLeft ? "l" : "r", duel);
    const std::string loserSlot = QuorvelLib::string_format("%s%d", winnerLeft ? "r" : "l", duel);
    const float delay = duel == 2 ? 1.5f : 1.0f;
    // This comes before the early returns below, so bars and cards show the result even when no
    // end animation is played.
    killHead(duel, winnerSlot, loserSlot, delay);

    if (!GlobalData::sharedGlobalData()->getShouldShowAnim()) return;
    // In the first two duels a draw below 30 leaves the end animation out. The third duel is not
    // subject to the draw.
    if (duel < 2 && QuorvelLib::getRandom(100) < 30) return;

    engine::Node* burst = loadMatchLayout(kEndBurstLayout);
    if (burst == nullptr) return;
    burst->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([burst] {
            removeAtEnd(runLayoutTimeline(burst, kEndBurstLayout, "action", false), burst);
        })));
    if (engine::Node* holder = battleNode(winnerLeft ? "resultL" : "resultR")) holder->addChild(burst);

    const std::string endFile = animationFile(skill.EndAnim);
    engine::Node* end = loadAnimation(skill.EndAnim);
    if (end == nullptr) return;
    end->setPosition(engine::Vec2(170.0f, 0.0f));
    // As a child of the burst, the end animation leaves the scene together with it and needs no
    // removal of its own.
    if (engine::Node* holder = matchNode(burst, "conNode")) holder->addChild(end);
    const std::string endName = skill.EndAnim;
    // Both animations wait for the same delay as killHead, so they begin when the bars start to
    // drain. The sound is hooked up inside the callback, as the timeline exists only once it has
    // been started there.
    end->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this, end, endFile, endName] {
            engine::Timeline* timeline = runLayoutTimeline(end, endFile, "action", false);
            loadendyinxiao(endName, timeline);
        })));
    if (!winnerLeft) flipAllText(end);
    setAnimActorPlayerColor(end, !winnerLeft);
}

void ScnAmazingBattle::playerAnim(const std::string& head, const std::string& animation) {
    if (engine::Node* figure = headFigure(head)) cardaction(figure, animation, true);
}

// Unlike playerAnim, this first stops whatever the figure is doing. A loopMode of -1 passes the
// same flag to cardaction as playerAnim does, and any other value passes false.
void ScnAmazingBattle::playerAnim2(const std::string& head, const std::string& animation, int loopMode) {
    engine::Node* figure = headFigure(head);
    if (figure == nullptr) return;
    figure->stopAllActions();
    cardaction(figure, animation, loopMode == -1);
}

void ScnAmazingBattle::ballAnim(const std::string& animation) {
    if (ballNode != nullptr) ballaction(animation, true);
}

}  // namespace tq
