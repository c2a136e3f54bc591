/*
 * Writes a server-computed match answer into the shared store in three parts: the clubs with the
 * result, the goods, and the user records. The match is not computed here; the scores are only
 * compared to settle the goods.
 */
#include "game/ComputedMatch.h"

#include <boost/make_shared.hpp>

#include "game/AClub.h"
#include "game/GlobalData.h"

namespace tq {

void storeComputedMatch(GlobalData* store, clubsim::transport::calcMatch::Response& answer) {
    auto mine = boost::make_shared<AClub>(store->getUserTeam());
    auto theirs = boost::make_shared<AClub>(answer.opTeam);
    // Both clubs receive the same InitialHps, the user's as well as the opponent's.
    mine->initHpsFromServer(answer.MatchResult.InitialHps);
    theirs->initHpsFromServer(answer.MatchResult.InitialHps);
    store->setCurrentClub0(mine);
    store->setCurrentClub1(theirs);
    store->setCurStageStars(answer.Stars);
    store->setGameResult(answer.MatchResult);
    store->updateTeamPlayerState(answer.Id2PlayerFormInfoDic);
}

void storeMatchGoods(GlobalData* store, clubsim::transport::calcMatch::Response& answer,
                     std::vector<clubsim::structs::Goods>& goods) {
    store->setMatchGoods(goods);
    store->setWinLoseInfo(answer.bothGotFansMoney);
    // A draw counts as not won: 2-1 adds the goods to the bag, while 1-1 removes them.
    if (answer.MatchResult.Score0 > answer.MatchResult.Score1)
        store->insertGoodsToBag(goods);
    else
        store->removeGoodsFromBag(goods);
}

void storeLiveMatchUsers(GlobalData* store, clubsim::transport::calcMatch::Response& answer) {
    store->setOldUserbase(answer.oldUserBase);
    store->setUserbase(answer.UserBase);
    store->setReplayMode(false);
    store->setReplayGuild(false);
}

}  // namespace tq
