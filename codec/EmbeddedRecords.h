#pragma once
// Records that travel already encoded inside a field of another record: the playback and the two
// squads of a bracket match log or a PvP match, the goods won in a PvP log entry and what
// disassembling a player yields. They are decoded only after the outer answer has been accepted;
// one that does not decode never leaves a half-filled record behind: the match is reported as
// not decodable, the goods list and the yield come back empty.
#include "GameResult_types.h"
#include "Player_types.h"
#include "getChampionshipMatchLog_types.h"
#include "getPvPMatchDetail_types.h"
#include "getPvPMatchLog_types.h"
#include "goods_types.h"
#include "reward_types.h"
#include "userteam_types.h"

namespace Thriftserialize {

// What a replay needs: the computed match and the squads of club 0 and club 1.
struct MatchRecords {
    clubsim::structs::GameResult playback;
    clubsim::structs::Userteam club0;
    clubsim::structs::Userteam club1;
};

// A bracket match: Playback, then UserTeam0 as club 0 and UserTeam1 as club 1. False when any of
// the three does not decode; *match then holds three fresh records, and the screen treats the
// answer as a failed one.
bool decodeMatchRecords(const clubsim::transport::getChampionshipMatchLog::structChampionshipMatchLog& log,
                        MatchRecords* match);
// A PvP match: playback, then myTeam as club 0 and opTeam as club 1; false as above.
bool decodeMatchRecords(const clubsim::transport::getPvPMatchDetail::structPvPMatchDetail& detail,
                        MatchRecords* match);

// The goods of a PvP log entry; an empty list when its field is empty or does not decode.
clubsim::structs::structGoodsList decodePieces(
    const clubsim::transport::getPvPMatchLog::structPvPMatchLog& entry);

// What disassembling the player yields; all zero when its field is empty or does not decode.
clubsim::structs::structRewards decodeDisassemblyYield(const clubsim::structs::Player& player);

}  // namespace Thriftserialize
