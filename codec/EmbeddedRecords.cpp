/*
 * Decodes records stored as bytes inside fields of other records. Both match overloads only pick
 * their fields, in club order, and share decodeMatch; the goods list and the yield are decoded
 * singly into fresh records.
 */
#include "codec/EmbeddedRecords.h"

#include <climits>
#include <string>

#include "codec/Thriftserialize.h"

namespace Thriftserialize {
namespace {

template <class T>
bool decodeField(T* record, const std::string& field) {
    // deserialize takes an int length, so a size beyond INT_MAX is kept away from the narrowing
    // cast below.
    if (field.size() > size_t(INT_MAX)) return deserialize(record, nullptr, -1);
    return deserialize(record, field.data(), int(field.size()));
}

bool decodeMatch(const std::string& playback, const std::string& club0, const std::string& club1,
                 MatchRecords* match) {
    if (!match) return false;
    // Decodes into a local record and stops at the first failure, so the caller's record is
    // replaced in one step, by three decoded parts or three fresh ones.
    MatchRecords decoded;
    const bool ok = decodeField(&decoded.playback, playback) && decodeField(&decoded.club0, club0) &&
                    decodeField(&decoded.club1, club1);
    *match = ok ? std::move(decoded) : MatchRecords();
    return ok;
}

}  // namespace

bool decodeMatchRecords(const clubsim::transport::getChampionshipMatchLog::structChampionshipMatchLog& log,
                        MatchRecords* match) {
    return decodeMatch(log.Playback, log.UserTeam0, log.UserTeam1, match);
}

bool decodeMatchRecords(const clubsim::transport::getPvPMatchDetail::structPvPMatchDetail& detail,
                        MatchRecords* match) {
    return decodeMatch(detail.playback, detail.myTeam, detail.opTeam, match);
}

clubsim::structs::structGoodsList decodePieces(
    const clubsim::transport::getPvPMatchLog::structPvPMatchLog& entry) {
    clubsim::structs::structGoodsList goods;
    // An empty field means no goods, not a decode error, so it is not decoded.
    if (!entry.piecesList.empty()) decodeField(&goods, entry.piecesList);
    return goods;
}

clubsim::structs::structRewards decodeDisassemblyYield(const clubsim::structs::Player& player) {
    clubsim::structs::structRewards yield;
    if (!player.preDisGot.empty()) decodeField(&yield, player.preDisGot);
    return yield;
}

}  // namespace Thriftserialize
