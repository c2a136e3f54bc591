// Layout: "res/uis/ccbMatchAnalysis.csb" (text "overall", buttons "btnGacha", "onBuy", scroll
// view "lstDetail", node "noweakpoint"). Rows: "res/uis/ctrls/CtrlMatchAnalysisItem.csb"
// ("player", text "analysis", loading bar "pb", button "btnUpdate") with the card
// "res/uis/card/CardPlayerWN.csb".
#include "match/MenuMatchAnalysis.h"

#include <algorithm>
#include <set>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "userteam_types.h"

namespace tq {

// Indexed by the goal difference held to -5..5 plus 5, so a draw reads the middle entry, 252.
// appraise holds two runs of six: entries 0 to 5 for the user's goals and 6 to 11 for the
// opponent's. Verdict relies on both lengths.
const int resultname[11] = {327, 328, 329, 330, 331, 252, 332, 333, 334, 335, 336};
// The opponent's five goals have an id of their own (2106): 326 is another screen's text.
const int appraise[12] = {315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 2106};

namespace {

constexpr int kKeeperPosition = 10;
constexpr int kKeeperDefenceText = 337;
constexpr int kDefenceText = 338;
constexpr int kAttackText = 339;

// Low must not exceed high. A value outside the range becomes the nearer end: held(-7, -5, 5) is
// -5.
int held(int value, int low, int high) {
    return std::max(low, std::min(high, value));
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// One attacker against one defender, copied from the numbered fields of a round so that the three
// duels can be walked in a loop. A player id of 0 or less marks a place that the tally skips.
struct Duel {
    int attacker;
    double attack;
    int defender;
    double defence;
};

// The tally's duel rule, the same for all three duels: the defender wins only with the
// greater power, equal powers go to the attacker. (The pitch shows the last duel by the goal;
// the analysis weighs the powers alone.)
bool attackerWins(const Duel& duel) {
    return !(duel.defence > duel.attack);
}

// The user's keeper: position 10 of club 0's current formation; 0 when there is none.
int keeperOf(AClub* club) {
    if (!club) return 0;
    clubsim::structs::Userteam& team = club->getTeamData();
    // Looked up with find, because getTeamData gives a reference and indexing the map would add an
    // empty formation to the club's own data.
    const auto formation = team.Formations.find(team.CurrentFormationId);
    if (formation == team.Formations.end()) return 0;
    const auto& positions = formation->second.TeamPositions.position2players;
    const auto keeper = positions.find(kKeeperPosition);
    return keeper == positions.end() ? 0 : keeper->second;
}

}  // namespace

// The first call binds the list through initex with the origin; later calls only install it again
// and ignore the origin. The rows' buttons are registered by addRow, before the player can get
// here.
void MatchAnalysisListFocus::take(KeyMgr* manager, const engine::Vec2& origin) {
    if (!bound) {
        bound = true;
        initex(manager, origin);
        return;
    }
    installIn(manager);
}

// Both scores and their difference are held to the tables' ranges, so a high score cannot read
// past the end. A 3:1 win has difference 2 and reads resultname[7], 333, then appraise[3], 318,
// and appraise[7], 322. A 7:0 win reads the same texts as 5:0.
std::string MenuMatchAnalysis::verdict(int score0, int score1) {
    return fillTexts(QuorvelLib::fixedText("%s,%s。%s"),
                     {text(resultname[held(score0 - score1, -5, 5) + 5]), text(appraise[held(score0, 0, 5)]),
                      text(appraise[6 + held(score1, 0, 5)])});
}

// Walks the duels of each round in order and books only the user's losses. A round can add up to
// three lost defences but at most one lost attack. Count, shortfall and power are summed per
// player under the same id, so each player in a count map also has an entry in the two sums beside
// it.
DuelTally MenuMatchAnalysis::tallyDuels(const clubsim::structs::GameResult& result) {
    DuelTally tally;
    for (const clubsim::structs::RoundRecord& round : result.RoundRecords) {
        const Duel duels[3] = {
            {round.AttackPlayer0, round.AttackPower0, round.DefendPlayer0, round.DefendPower0},
            {round.AttackPlayer1, round.AttackPower1, round.DefendPlayer1, round.DefendPower1},
            {round.AttackPlayer2, round.AttackPower2, round.DefendPlayer2, round.DefendPower2}};
        for (int k = 0; k < 3; ++k) {
            const Duel& duel = duels[k];
            const bool won = attackerWins(duel);
            if (round.AttackClub != 0) {
                // The user's players defend: every defender beaten before the first who holds.
                if (duel.defender <= 0) continue;
                // The first defender who holds ends the round. With attack against defence of
                // 50:40, 60:60 and 30:45, the first is booked with a shortfall of 10, the second
                // with 0 because equal powers go to the attacker, and the third stops the walk.
                if (!won) break;
                tally.lostDefences[duel.defender] += 1;
                tally.defenceShortfall[duel.defender] += static_cast<float>(duel.attack - duel.defence);
                tally.defencePower[duel.defender] += static_cast<float>(duel.defence);
            } else {
                // The user's players attack: the attacker of the first lost duel.
                if (duel.attacker <= 0) continue;
                // A won duel passes the attack on to the next one, and the first lost duel is
                // booked and ends the round. Three won duels book nothing.
                if (won) continue;
                tally.lostAttacks[duel.attacker] += 1;
                tally.attackShortfall[duel.attacker] += static_cast<float>(duel.defence - duel.attack);
                tally.attackPower[duel.attacker] += static_cast<float>(duel.attack);
                break;
            }
        }
    }
    return tally;
}

// Works on a player's sums, so duels with more power weigh more: shortfalls of 10 and 20 against
// powers of 40 and 60 give 30 percent. The test for power comes before the division, and a
// shortfall above the power stays at 100.
float MenuMatchAnalysis::shortfallPercent(float shortfall, float power) {
    if (shortfall <= 0) return 0;
    if (power <= 0) return 100;
    return std::min(100.0f, shortfall * 100.0f / power);
}

// The verdict and the list read the same stored game result, which must be in GlobalData before
// this screen is set up.
bool MenuMatchAnalysis::onInit() {
    loadCSB(kLayout);
    const clubsim::structs::GameResult& result = GlobalData::sharedGlobalData()->getGameResult();
    initbutton();
    if (auto* overall = seek<engine::ui::Text>(getRootNode(), "overall")) {
        overall->setString(verdict(result.Score0, result.Score1));
    }
    refreshAnalysisList();
    return true;
}

// Either button may be absent from the layout. These two are registered with the screen itself,
// while the rows' buttons belong to listFocus, which up and down switch to and from.
void MenuMatchAnalysis::initbutton() {
    engine::Node* root = getRootNode();
    if (auto* gacha = seek<engine::ui::Button>(root, "btnGacha")) {
        gacha->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onGacha(sender, type); });
        registersimplebutton("", gacha, engine::Vec2(100, 0));
    }
    if (auto* buy = seek<engine::ui::Button>(root, "onBuy")) {
        buy->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBuy(sender, type); });
        registersimplebutton("", buy, engine::Vec2(100, 0));
    }
    initex(this);
}

void MenuMatchAnalysis::refreshAnalysisList() {
    engine::Node* root = getRootNode();
    // Set before any row is made, since addRow places its rows in this list and registers their
    // buttons with listFocus.
    list = seek<engine::ui::ScrollView>(root, "lstDetail");
    listFocus.scrollView = list;
    GlobalData* store = GlobalData::sharedGlobalData();
    tally = tallyDuels(store->getGameResult());
    AClub* club = store->CurrentClub0.get();

    // Rows only for players the user's club holds.
    std::vector<int> defenders;
    std::vector<int> attackers;
    for (const auto& entry : tally.lostDefences) {
        // This check is what lets addRow use the club and the player without testing them. Without
        // a club, every tallied player is logged and no row is made.
        if (club && club->getPlayer(entry.first)) {
            defenders.push_back(entry.first);
        } else {
            engine::log("match: the analysis names player %d, whom the club does not hold", entry.first);
        }
    }
    for (const auto& entry : tally.lostAttacks) {
        if (club && club->getPlayer(entry.first)) {
            attackers.push_back(entry.first);
        } else {
            engine::log("match: the analysis names player %d, whom the club does not hold", entry.first);
        }
    }
    // A keeper of 0 matches no row, because the tally books only ids above 0.
    const int keeper = keeperOf(club);
    const int rows = int(defenders.size() + attackers.size());
    int index = 0;
    // Defenders come first and attackers after them, with one index running through both loops. A
    // player who lost in both roles gets two rows.
    for (int id : defenders) {
        addRow(id, tally.lostDefences[id], id == keeper ? kKeeperDefenceText : kDefenceText,
               tally.defenceShortfall[id], tally.defencePower[id], index++, rows);
    }
    for (int id : attackers) {
        addRow(id, tally.lostAttacks[id], kAttackText, tally.attackShortfall[id], tally.attackPower[id],
               index++, rows);
    }
    // The height has one row more than the list, which matches the positions in addRow: six
    // scrolling rows make it seven row heights, with the first row at six and the last at one.
    if (list && rows > visibleRows)
        list->setInnerContainerSize(engine::Size(listWidth, kRowHeight * float(rows + 1)));
    if (auto* note = seek<engine::Node>(root, "noweakpoint")) note->setVisible(rows == 0);
}

// The player must be held by CurrentClub0, and rows must be the final total, as it decides the
// layout of every row. A row whose layout does not load leaves its place empty, because the index
// has already moved on.
void MenuMatchAnalysis::addRow(int playerId, int count, int textId, float shortfall, float power, int index,
                               int rows) {
    engine::Node* row = loadMatchLayout(kRowLayout);
    if (!row) return;
    GlobalData* store = GlobalData::sharedGlobalData();
    clubsim::structs::Player& record = store->CurrentClub0->getPlayer(playerId)->getPlayerData();
    if (auto* holder = seek<engine::Node>(row, "player")) {
        if (engine::Node* card = loadMatchLayout(kCardLayout)) {
            store->setPlayerCardDataNew(record, card);
            holder->addChild(card);
        }
    }
    if (auto* analysis = seek<engine::ui::Text>(row, "analysis")) {
        analysis->setString(
            fillTexts(text(textId), {store->GetPlayerName(record), QuorvelLib::i2string(count)}));
    }
    if (auto* bar = seek<engine::ui::LoadingBar>(row, "pb"))
        bar->setPercent(shortfallPercent(shortfall, power));
    if (auto* button = seek<engine::ui::Button>(row, "btnUpdate")) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onUpdate(sender, type); });
        // Touches also go on to what lies beneath, so that a drag starting on the button can still
        // scroll the list.
        button->setSwallowTouches(false);
        listFocus.registersimplebutton("", button, engine::Vec2(100, 0));
    }
    // The tag carries the player to onUpdate, which reads it from the button's parent; btnUpdate
    // must therefore stay a direct child of the row.
    row->setTag(playerId);
    // In both cases the first row lies one row height below the top and the next ones follow
    // downwards. A scrolling list measures from its inner height of rows + 1, a short one from the
    // height of the view.
    const float y =
        rows > visibleRows ? kRowHeight * float(rows - index) : viewHeight - kRowHeight * float(index + 1);
    row->setPosition(engine::Vec2(0, y));
    if (list) list->addChild(row);
}

void MenuMatchAnalysis::onGacha(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    ScreenCreators::shared().push(ScreenType::MenuGachaNew);
}

void MenuMatchAnalysis::onBuy(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    ScreenCreators::shared().push(ScreenType::MenuShopPlayerPack);
}

void MenuMatchAnalysis::onUpdate(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = button ? button->getParent() : nullptr;
    AClub* club = GlobalData::sharedGlobalData()->CurrentClub0.get();
    // The player is looked up again at the touch, not kept from the time the row was built, so a
    // player who has since left the club opens nothing.
    APlayer* player = row && club ? club->getPlayer(row->getTag()) : nullptr;
    if (!player) return;
    EnterPlayerUpdateMenu(this, player->getPlayerData().PlayerId);
}

// Moves the key focus into the rows, unless it is there already or no row registered a button.
void MenuMatchAnalysis::up() {
    if (getState() == &listFocus || listFocus.getButtons().empty()) return;
    listFocus.take(this, engine::Vec2(100, 0));
}

// Acts only while the rows hold the focus, so a further press changes nothing.
void MenuMatchAnalysis::down() {
    if (getState() == &listFocus) listFocus.release();
}

}  // namespace tq
