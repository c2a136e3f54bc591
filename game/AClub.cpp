/*
 * Builds the match-side club from a copied team record and answers questions about its current
 * formation. The record is copied first, then the match players are made from that copy and
 * pointed back at the club. The other methods walk those players or the formation, and the two
 * store setters at the end keep a club and stamp an owner id on its players' cards.
 */
#include "game/AClub.h"

#include "game/GlobalData.h"

namespace tq {

AClub::AClub(clubsim::structs::Userteam& team) : TeamData(team) {
    initAPlayers();
}

AClub::~AClub() = default;

void AClub::initAPlayers() {
    for (auto& entry : TeamData.Players) {
        clubsim::structs::Player card = entry.second;
        boost::shared_ptr<APlayer> player(new APlayer(card));
        APlayers[entry.first] = player;
        player->setInstantId(entry.first);
        player->setCurrentClub(this);
    }
    refreshPlayers();
}

clubsim::structs::TeamFormation* AClub::getCurrentFormation() {
    auto found = TeamData.Formations.find(TeamData.CurrentFormationId);
    return found != TeamData.Formations.end() ? &found->second : nullptr;
}

APlayer* AClub::getPlayer(int id) {
    auto found = APlayers.find(id);
    return found != APlayers.end() ? found->second.get() : nullptr;
}

// On a club that is not const, a call of getCaptain() picks this overload and not the one
// returning the stored Captain pointer.
APlayer* AClub::getCaptain() {
    clubsim::structs::TeamFormation* formation = getCurrentFormation();
    return formation != nullptr ? getPlayer(formation->Captain) : nullptr;
}

int AClub::countFilledPositions(PositionBand band) {
    clubsim::structs::TeamFormation* formation = getCurrentFormation();
    if (formation == nullptr) return 0;
    int count = 0;
    for (const auto& place : formation->TeamPositions.position2players) {
        // A negative id marks an unfilled position. With 20 -> 7, 30 -> -1 and 145 -> 9 the
        // defence count is 1.
        if (place.second >= 0 && positionBand(place.first) == band) ++count;
    }
    return count;
}

int AClub::getFCount() {
    return countFilledPositions(PositionBand::Forward);
}

int AClub::getMCount() {
    return countFilledPositions(PositionBand::Midfield);
}

int AClub::getDCount() {
    return countFilledPositions(PositionBand::Defence);
}

void AClub::initHpsFromServer(std::map<int, double>& hps) {
    for (auto& entry : APlayers) entry.second->setInitHp(float(hps[entry.first]));
}

// A player with a position gets new HP and InitHp here, which overwrites HP entered from the
// server before; initHpsFromServer has to run afterwards where its values are to hold.
void AClub::preCalcutePowers() {
    for (auto& entry : APlayers) entry.second->preCalculatePower();
}

void AClub::refreshPlayers() {
    for (auto& entry : APlayers) entry.second->refresh();
}

// --- Handing a club to the store -------------------------------------------------------------

namespace {

// Marks whose cards the club's players are, so display names follow the owner.
void markOwner(const boost::shared_ptr<AClub>& club, int32_t userId) {
    if (!club) return;
    // Changes the match players' own copies of the cards; the cards in TeamData keep their UserId.
    for (auto& entry : club->APlayers) entry.second->getPlayerData().UserId = userId;
}

}  // namespace

void GlobalData::setCurrentClub0(const boost::shared_ptr<AClub>& club) {
    CurrentClub0 = club;
    markOwner(CurrentClub0, Userbase.Id);
}

void GlobalData::setCurrentClub1(const boost::shared_ptr<AClub>& club) {
    CurrentClub1 = club;
    markOwner(CurrentClub1, -100);
}

}  // namespace tq
