#pragma once
// What the screens that ask the server for a computed match (the PvP, ladder, friendly, revenge
// and grade-league challenges) keep of its answer before the match plays, in one place so the
// match preview and result screens find the same store whichever screen asked.
#include <vector>

#include "calcMatch_types.h"
#include "goods_types.h"

namespace tq {

class GlobalData;

// Both clubs (the user's team and the answer's opponent) with the server's starting condition,
// the stars, the match result and the players' new form.
void storeComputedMatch(GlobalData* store, clubsim::transport::calcMatch::Response& answer);

// The goods a match (of result 0) took or lost: kept for the result screen with the fans and
// money both clubs got, and put into the bag on a win or taken out of it otherwise.
void storeMatchGoods(GlobalData* store, clubsim::transport::calcMatch::Response& answer,
                     std::vector<clubsim::structs::Goods>& goods);

// The user records of the answer (before and after) and a live match: no replay, no guild replay.
void storeLiveMatchUsers(GlobalData* store, clubsim::transport::calcMatch::Response& answer);

}  // namespace tq
