// The line-up screen's rules of who plays (MenuFormation.h): the automatic line-up, the captain
// it ends with, and the check that runs when the user leaves.
#include <algorithm>

#include "framework/QvrlDraggable.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Node.h"
#include "screens/squad/MenuFormation.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using clubsim::structs::Player;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The weights are single-precision values widened to double, as the server computes them.
const double kFifth = double(0.2f);
// Widened from float, so the value lies slightly above 0.8; a plain 0.8 here could reorder
// candidates whose values nearly tie.
const double kMost = double(0.8f);
const double kTenth = double(0.1f);

double keeperValue(const Player& p) {
    return p.GKAbility;
}
// Defence dominates: Control 60 and Defence 80 give about 12 + 64 = 76.
double defenderValue(const Player& p) {
    return p.Control * kFifth + p.Defence * kMost;
}
// Control dominates: Attack 50, Defence 60 and Control 80 give about 5 + 6 + 64 = 75.
double midfielderValue(const Player& p) {
    return p.Attack * kTenth + p.Defence * kTenth + p.Control * kMost;
}
double forwardValue(const Player& p) {
    return p.Control * kFifth + p.Attack * kMost;
}

// The member pointer and the value function let one loop serve all the lists. The names must match
// what positionListOf returns, since both are used as keys of the same map.
struct PositionList {
    const char* list;
    int8_t Player::*flag;
    double (*value)(const Player&);
};

// The ten position lists with the flag that admits a player and the value that orders them.
const PositionList kPositionLists[] = {
    {"GK", &Player::GK, keeperValue},     {"DL", &Player::DL, defenderValue},
    {"DC", &Player::DC, defenderValue},   {"DR", &Player::DR, defenderValue},
    {"ML", &Player::ML, midfielderValue}, {"MC", &Player::MC, midfielderValue},
    {"MR", &Player::MR, midfielderValue}, {"LFR", &Player::LFR, forwardValue},
    {"ST", &Player::ST, forwardValue},    {"RFR", &Player::RFR, forwardValue},
};

// Has no flag, unlike PositionList: the whole squad enters each spare list, and only the value
// orders it.
struct SpareList {
    const char* list;
    double (*value)(const Player&);
};
const SpareList kSpareLists[] = {{"GK_SPARE", keeperValue},
                                 {"BACK_SPARE", defenderValue},
                                 {"MIDDLE_SPARE", midfielderValue},
                                 {"FRONT_SPARE", forwardValue}};

// The candidate list and the spare list of a position code; null for a code of no line.
const char* positionListOf(int code) {
    switch (code) {
        case 10:
            return "GK";
        case 20:
            return "DL";
        case 30:
        case 31:
        case 32:
            return "DC";
        case 40:
            return "DR";
        // Codes from different rows share one list, so 50, 80 and 110 draw on the same candidates.
        case 50:
        case 80:
        case 110:
            return "ML";
        case 60:
        case 61:
        case 62:
        case 90:
        case 91:
        case 92:
        case 120:
        case 121:
        case 122:
            return "MC";
        case 70:
        case 100:
        case 130:
            return "MR";
        case 140:
            return "LFR";
        case 150:
        case 151:
        case 152:
            return "ST";
        case 160:
            return "RFR";
        default:
            return nullptr;
    }
}

const char* spareListOf(int code) {
    const char* list = positionListOf(code);
    // Unknown codes leave here, so the ranges below only sort known ones: 20 to 40 is the back, 50
    // to 130 the middle and 140 upwards the front.
    if (!list) return nullptr;
    if (code == 10) return "GK_SPARE";
    if (code < 50) return "BACK_SPARE";
    if (code < 140) return "MIDDLE_SPARE";
    return "FRONT_SPARE";
}

// A weighted sum, not a strict ranking: Rank 4, BT 9, Level 60 gives 400 + 90 + 60 = 550, the same
// as Rank 5, BT 3, Level 20.
int captainScore(const Player& p) {
    return int(p.Rank) * 100 + int(p.BT) * 10 + int(p.Level);
}

}  // namespace

void insertPlayer(FormationCandidates& list, FormationCandidate& candidate) {
    // The comparison is strict, so a new 80 going into 90, 80, 70 lands behind the old 80 and
    // before the 70.
    auto place = std::find_if(list.begin(), list.end(), [&candidate](const FormationCandidate& entry) {
        return entry.second < candidate.second;
    });
    list.insert(place, candidate);
}

bool posSortMothed(std::pair<int, int> a, std::pair<int, int> b) {
    return a.second < b.second;
}

void MenuFormation::onAutoSetFormation(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx("res/sounds/Menu_click.mp3");
    const auto& places = editedFormation.TeamPositions.position2players;
    // Full means exactly 11 places, each holding a player the squad still has; an id that is no
    // longer in the squad makes the line-up count as unfinished.
    bool full = places.size() == 11;
    for (const auto& place : places) full = full && squadPlayer(place.second) != nullptr;
    // Rebuilding a full line-up discards the user's choices, so it waits for a confirmation. An
    // unfinished one only has its gaps filled and needs no question.
    if (full) {
        MessageBoxEx_Tq::showYesNo(text(193), text(194), this, engine::CallFunc::create([this] {
                                       autoSetFormation(data()->getUserTeam(), editedFormation, true);
                                   }));
    } else {
        autoSetFormation(data()->getUserTeam(), editedFormation, false);
    }
    activate(cardFocus);
}

// Works in two passes: first each open position takes the best player whose flag admits him, then
// positions still open take from the spare lists regardless of flags. The captain is chosen
// afterwards, because he must come from the final line-up, and the cards are redrawn last.
void MenuFormation::autoSetFormation(clubsim::structs::Userteam& team,
                                     clubsim::structs::TeamFormation& formation, bool replaceAll) {
    std::map<std::string, FormationCandidates> lists;
    for (auto& entry : team.Players) {
        const Player& player = entry.second;
        for (const PositionList& position : kPositionLists) {
            // A player with several flags enters several lists; choosePlayer sees to it that he is
            // used only once.
            if (player.*position.flag != 1) continue;
            FormationCandidate candidate(entry.first, position.value(player));
            insertPlayer(lists[position.list], candidate);
        }
        for (const SpareList& spare : kSpareLists) {
            FormationCandidate candidate(entry.first, spare.value(player));
            insertPlayer(lists[spare.list], candidate);
        }
    }

    auto& places = formation.TeamPositions.position2players;
    // Squad players already placed, by player id, with their position code. It grows during the
    // run and is what bars a second use of the same player.
    std::map<int, int> kept;
    std::vector<std::pair<int, int>> counts;
    auto& table = data()->getFormationSystem().Id2DefaultFormations;
    auto shape = table.find(int16_t(formation.FormationId));
    // For a formation id without an entry, no positions are counted, so both filling passes are
    // skipped and only the captain and the cards are updated.
    if (shape != table.end()) {
        for (int16_t code : shape->second.FormPoses) {
            if (replaceAll) {
                // Clearing without adding to kept makes the previous players available again as
                // candidates.
                places[code] = 0;
            } else {
                // emplace leaves an existing entry alone, so a player already placed stays and
                // only a missing position starts at 0.
                auto place = places.emplace(code, 0).first;
                if (team.Players.count(static_cast<int32_t>(place->second)))
                    kept[static_cast<int32_t>(place->second)] = code;
            }
            const char* list = positionListOf(code);
            // The count check comes first because lists[list] would create an empty list. With 2
            // candidates for GK and 8 for MC, GK is filled first, before scarce players are taken
            // elsewhere.
            counts.emplace_back(code, list && lists.count(list) ? int(lists[list].size()) : 0);
        }
    }
    // Positions with fewer candidates are filled first; equal counts keep the formation's order.
    std::stable_sort(counts.begin(), counts.end(), posSortMothed);

    bool complete = true;
    for (const auto& count : counts) {
        auto place = places.find(int16_t(count.first));
        if (place == places.end() || team.Players.count(static_cast<int32_t>(place->second))) continue;
        const char* list = positionListOf(count.first);
        // A code of no line has no spare list either, so it stays open through both passes.
        if (!list) {
            complete = false;
            continue;
        }
        // The list is passed by reference and shrinks, so positions 30, 31 and 32 take successive
        // players from DC.
        if (!choosePlayer(count.first, formation, lists[list], kept)) complete = false;
    }

    if (!complete) {
        // Runs from the highest position code down, so forwards choose before defenders and the
        // goalkeeper comes last. The first pass did not shorten the spare lists; players it placed
        // are skipped through kept.
        for (auto place = places.rbegin(); place != places.rend(); ++place) {
            if (team.Players.count(static_cast<int32_t>(place->second))) continue;
            const char* spare = spareListOf(place->first);
            if (!spare) continue;
            choosePlayer(place->first, formation, lists[spare], kept);
        }
    }

    autoSetCaption(team, formation);
    // The cards show the new captain and the info mode at once; positions left without a player
    // lose their old card.
    for (const auto& place : places) {
        QuorvelLib::QvrlDraggable* card = cardAt(place.first);
        if (!card) continue;
        Player* player = squadPlayer(place.second);
        if (!player || place.second <= 0) {
            removeCard(card);
            continue;
        }
        engine::Node* layout = card->getChildByTag(0);
        if (engine::Node* mine = layout ? layout->getChildByName("mine") : nullptr)
            mine->setVisible(player->PlayerId == formation.Captain);
        switchShowInfo(layout, *player);
    }
    updateTeamStrength();
}

// Takes candidates from the front, the best value first, until one may play, then records him in
// kept and in the formation and updates the board. Returns 1 when the position was filled, 0 when
// the list ran out. Rejected candidates are dropped for good, which is harmless because kept never
// shrinks during a run.
int MenuFormation::choosePlayer(int code, clubsim::structs::TeamFormation& formation,
                                FormationCandidates& candidates, std::map<int, int>& kept) {
    auto& players = data()->getUserTeam().Players;
    while (!candidates.empty()) {
        // Copied, not referenced, because the erase below would invalidate a reference to the
        // front.
        const FormationCandidate candidate = candidates.front();
        candidates.erase(candidates.begin());
        auto player = players.find(candidate.first);
        if (player == players.end() || kept.count(candidate.first)) continue;
        // Two squad entries with different ids can share a UniqueID; only one of them may be on
        // the pitch.
        bool sameFigure = false;
        for (const auto& keeper : kept) {
            auto other = players.find(keeper.first);
            sameFigure =
                sameFigure || (other != players.end() && other->second.UniqueID == player->second.UniqueID);
        }
        if (sameFigure) continue;

        kept[candidate.first] = code;
        formation.TeamPositions.position2players[int16_t(code)] = candidate.first;
        auto slot = slotMap.find(int16_t(code));
        if (slot != slotMap.end()) {
            if (QuorvelLib::QvrlDraggable* card = cardAt(code)) {
                refreshCard(card, player->second, code);
            } else {
                creatDraggable(candidate.first, code, slot->second);
            }
        }
        return 1;
    }
    return 0;
}

void MenuFormation::autoSetCaption(clubsim::structs::Userteam& team,
                                   clubsim::structs::TeamFormation& formation) {
    const auto& places = formation.TeamPositions.position2players;
    // A captain counts only while he plays: one who left the pitch is no captain to keep.
    bool playing = false;
    for (const auto& place : places)
        playing = playing || static_cast<int32_t>(place.second) == formation.Captain;
    // Starting from end() lets the first squad player found take over, whatever his score.
    auto captain = playing ? team.Players.find(formation.Captain) : team.Players.end();
    for (const auto& place : places) {
        auto player = team.Players.find(static_cast<int32_t>(place.second));
        if (player == team.Players.end()) continue;
        // Strictly greater, so on equal scores the present captain keeps his place. If no place
        // holds a squad player, Captain is left as it was.
        if (captain == team.Players.end() || captainScore(player->second) > captainScore(captain->second)) {
            captain = player;
            formation.__set_Captain(player->first);
        }
    }
}

// Judges by the docked cards, not by the edited line-up's entries; slots hidden on the board do
// not count.
bool MenuFormation::hasEmptyVisibleSlot() const {
    for (const auto& slot : slotMap) {
        if (slot.second->isVisible() && !cardAt(slot.first)) return true;
    }
    return false;
}

void MenuFormation::checkUnfinishedFormation() {
    // Set before any question is shown, because the answer's callback reads it later to choose
    // between uploading and going on.
    lineUpChanged = isCurFormationChanged();
    auto ask = [this](int message) {
        // With an unfinished line-up, a different formation id alone does not lead to an upload;
        // only lineUpChanged decides.
        formationChanged = false;
        auto name = formationNames.find(editedFormationId);
        MessageBoxEx_Tq::showBackIgnore(name != formationNames.end() ? name->second : std::string(),
                                        text(message), this, engine::CallFunc::create([this] {
                                            if (lineUpChanged) {
                                                uploadingFormationToServer();
                                            } else {
                                                runPending();
                                            }
                                        }));
    };
    // Empty slots are reported before a missing captain, and only one of the two questions is
    // asked per check.
    if (hasEmptyVisibleSlot()) {
        ask(196);
        return;
    }
    if (editedFormation.Captain <= 0) {
        ask(197);
        return;
    }
    formationChanged = editedFormationId != storedCurrentFormationId;
    // Either change is enough to upload; with neither, the pending step runs at once.
    if (formationChanged || lineUpChanged) {
        uploadingFormationToServer();
    } else {
        runPending();
    }
}

}  // namespace tq
