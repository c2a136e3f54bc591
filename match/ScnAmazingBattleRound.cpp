// One round: its preparation (the round record, the roles and their figures and header cards,
// the idle defenders, the tactic's command lines and the first line), the commands that steer
// the step loop, and the goal that adds to the score.
#include "framework/QvrlLEDNumber.h"
#include "framework/StringUtils.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"

namespace tq {

namespace {

// The command lines of a tactic without an entry.
const std::vector<std::string>& noLines() {
    // Static, because prepareRound keeps the address in commandLines long after this function has
    // returned.
    static const std::vector<std::string> empty;
    return empty;
}

}  // namespace

// Depends on leftAttacks, which prepareRound sets for each round; club0 plays on the left. The
// club stays owned by its member, and callers must expect null.
AClub* ScnAmazingBattle::attackingClub() const {
    return leftAttacks ? club0.get() : club1.get();
}

AClub* ScnAmazingBattle::defendingClub() const {
    return leftAttacks ? club1.get() : club0.get();
}

// Sets up the round that roundIndex names; the caller moves the index first. An index outside the
// records leaves currentRound and the previous setup in place.
void ScnAmazingBattle::prepareRound() {
    pausedFigures.clear();
    if (roundIndex < 0 || size_t(roundIndex) >= gameResult.RoundRecords.size()) return;
    previousRound = currentRound;
    // Points into gameResult.RoundRecords, as previousRound does, so the vector must not grow or
    // be replaced while a round plays. The role clean-up below writes into the record itself.
    currentRound = &gameResult.RoundRecords[size_t(roundIndex)];
    clubsim::structs::RoundRecord& round = *currentRound;

    // A player named in consecutive attacker roles keeps only the higher role.
    const int attacker1 = round.AttackPlayer1;
    // Example: with player 7 as A2, A1 and A0, A0 becomes -1, then A1 becomes -1, and A2 keeps
    // him. With 7, 5 and 7 nothing changes, as A2 and A0 are not compared.
    if (round.AttackPlayer1 == round.AttackPlayer0) round.AttackPlayer0 = -1;
    if (round.AttackPlayer2 == attacker1) round.AttackPlayer1 = -1;

    moveToTime(round.Time, 1.0f);
    // Has to be set before the next two lines, because attackingClub and defendingClub both read
    // it.
    leftAttacks = round.AttackClub == 0;
    AClub* attacker = attackingClub();
    AClub* defender = defendingClub();

    GlobalData* store = GlobalData::sharedGlobalData();
    auto& tactics = store->TacticsSystem.Tacticses;
    auto tactic = tactics.find(round.TacticsID);
    tacticDisplayName = tactic != tactics.end() ? tactic->second.Name : std::string();

    engine::Node* headPanel = sceneNode(NODE_HEAD_PANEL);
    if (headPanel != nullptr) headPanel->removeAllChildren();
    // These maps still point at last round's cards and figures, so they are emptied together with
    // the panel. Despite its name, headCards holds the pitch figures by role; the header cards are
    // in slotHeadCards.
    slotHeadCards.clear();
    roundFigures.clear();
    headCards.clear();
    headCardNames.clear();

    struct Role {
        const char* name;
        int id;
        bool attack;
        int digit;
    };
    const Role roles[] = {
        {"A2", round.AttackPlayer2, true, 2},  {"A1", round.AttackPlayer1, true, 1},
        {"A0", round.AttackPlayer0, true, 0},  {"D2", round.DefendPlayer2, false, 2},
        {"D1", round.DefendPlayer1, false, 1}, {"D0", round.DefendPlayer0, false, 0},
    };
    for (const Role& role : roles) {
        // Skips roles left empty in the record as well as those set to -1 above.
        if (role.id < 1) continue;
        auto figure = figuresById.find(role.id);
        AClub* club = role.attack ? attacker : defender;
        APlayer* player = club != nullptr ? club->getPlayer(role.id) : nullptr;
        if (figure == figuresById.end() || figure->second == nullptr || player == nullptr) {
            // Nobody on the pitch for the role: it stays absent for the whole round.
            engine::log("match: round %d names player %d as %s, who has no figure in the club", roundIndex,
                        role.id, role.name);
            continue;
        }
        headCards[role.name] = figure->second;
        roundFigures[role.id] = figure->second;
        // The slot follows the side, not the role: when the right club attacks, its A2 goes to
        // "r2" and the defender D1 to "l1".
        const bool leftSlot = role.attack == leftAttacks;
        const std::string slot = QuorvelLib::string_format("%s%d", leftSlot ? "l" : "r", role.digit);
        engine::Node* anchor = matchNode(getRootNode(), slot);
        if (engine::Node* card = createHeadCard(headPanel, anchor, player->getPlayerData()))
            slotHeadCards[slot] = card;
        headCardNames[role.name] = store->GetPlayerName(player->getPlayerData());
    }

    for (const char* side : {"l", "r"}) {
        // Cards slide in from 200 outside their place, each 0.2 s after the one before. Digit 2
        // starts at 0.4 s and is home at 0.9 s. Empty slots are passed over.
        for (int digit = 0; digit < 3; ++digit) {
            auto card = slotHeadCards.find(QuorvelLib::string_format("%s%d", side, digit));
            if (card == slotHeadCards.end()) continue;
            engine::Node* node = card->second;
            const engine::Vec2 home = node->getPosition();
            node->setPosition(home + engine::Vec2(side[0] == 'l' ? -200.0f : 200.0f, 0.0f));
            node->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f * float(digit)),
                                         engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home))));
        }
    }

    // Collects the defending side's figures that have no role this round. The tag is reset for the
    // whole side, so marks from an earlier round do not carry over.
    extraFigures.clear();
    for (const auto& entry : leftAttacks ? rightFigures : leftFigures) {
        entry.second->setTag(-1);
        if (entry.first != kBallKey && roundFigures.find(entry.first) == roundFigures.end()) {
            extraFigures.push_back(entry.second);
        }
    }

    auto& seqs = store->getCommandSeqSystem().Seqs;
    auto lines = seqs.find(round.TacticsID);
    // Points into the store's table, or at the shared empty list, so it is not null once a round
    // is prepared.
    commandLines = lines != seqs.end() ? &lines->second : &noLines();
    if (!commandLines->empty()) {
        // The first line runs during preparation, from a copy, before the camera moves to the ball
        // and before the step loop starts.
        const std::string first = commandLines->front();
        runLine(first);
    }
    // The loop goes on with the second line. Being set after runLine, this also overrides any
    // change the first line made to stepIndex.
    stepIndex = 1;
}

// Adds a goal each time it is called in a won round, so it must run once per goal. In a lost round
// it merely refreshes the displays, which may be absent.
void ScnAmazingBattle::onChangeScore() {
    if (currentRound != nullptr && currentRound->IsAttackWin) {
        if (leftAttacks) {
            ++score0;
        } else {
            ++score1;
        }
    }
    if (scoreLed0 != nullptr) scoreLed0->setNumber(score0, false);
    if (scoreLed1 != nullptr) scoreLed1->setNumber(score1, false);
    setMatchLabel(sceneNode(NODE_TOP_BAR), "score0", QuorvelLib::i2string(score0));
    setMatchLabel(sceneNode(NODE_TOP_BAR), "score1", QuorvelLib::i2string(score1));
}

void ScnAmazingBattle::checkPlayer(const std::string& head, int count) {
    stepWaitingTime = 0.0f;
    if (!isPlayerExist(head)) stepIndex += count;
}

// Takes effect because the step state has already moved to its waiting state before it runs a
// line.
void ScnAmazingBattle::attackEnd() {
    switchState(GAME_ATTACKEND, true);
}

void ScnAmazingBattle::nextRound() {
    switchState(GAME_ROUND_CLOSE, true);
}

// A goal gets its animation, and the score is raised there; any other outcome, or no round at all,
// closes the round at once.
void ScnAmazingBattle::showGoalEffect() {
    switchState(currentRound != nullptr && currentRound->IsAttackWin ? GAME_GOAL : GAME_ROUND_CLOSE, true);
}

// The argument is ignored; the answer comes from the round record.
bool ScnAmazingBattle::goal(int) {
    return currentRound != nullptr && currentRound->IsAttackWin;
}

// Duels 0 and 1 compare the recorded powers, and a tie goes to the defender: 50 against 50 is
// false. Duel 2 takes the recorded result of the attack instead of comparing powers. Other numbers
// give false.
bool ScnAmazingBattle::isCrtAttackWin(int duel) {
    if (currentRound == nullptr) return false;
    switch (duel) {
        case 0:
            return currentRound->AttackPower0 > currentRound->DefendPower0;
        case 1:
            return currentRound->AttackPower1 > currentRound->DefendPower1;
        case 2:
            return currentRound->IsAttackWin;
        default:
            return false;
    }
}

}  // namespace tq
