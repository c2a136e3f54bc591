// The grade league's matches: 38 in the grade-league mode against a club of the caller's group
// (the world's friends, the league's clubs, or another user of the server), kept in the caller's
// league table (LeagueCalls.cpp), the reward cards of a won match (177) and the draws on them
// (176). A win hands out a new card batch; only the caller's latest batch has cards and can be
// drawn on, each draw number once, each draw dealing one of the batch's cards not dealt yet.
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "calcMatch_types.h"
#include "drawRewardCard_types.h"
#include "getRewardCard_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace cm = clubsim::transport::calcMatch;
namespace rc = clubsim::transport::getRewardCard;
namespace dc = clubsim::transport::drawRewardCard;

// Instance ids of a world club's cards in a grade-league match, clear of the squads' own.
constexpr int32_t kRivalCardBase = 900000;

// The team of a club of the caller's group; false when the id names none.
bool groupTeam(CallContext& context, int32_t id, clubsim::structs::Userteam* team) {
    if (UserState* other = context.state.user(id)) {
        if (other->id == context.user->id) return false;
        *team = other->team;
        return true;
    }
    for (const auto& friendBase : context.world.friends.Friends) {
        if (friendBase.Id != id) continue;
        auto lineUp = context.world.lineUps.find(id);
        if (lineUp == context.world.lineUps.end()) return false;
        *team = context.world.makeTeam(lineUp->second, id, friendBase.Name, kRivalCardBase, false);
        return true;
    }
    return gradeGroupTeam(context, *context.user, id, team);
}

// The world's six cards and the prices of the six draws.
rc::Response worldCards(CallContext& context) {
    rc::Response cards;
    if (const rapidjson::Value* json = context.world.answerFor("getRewardCard")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&cards, *json, &ignored);
    }
    return cards;
}

bool isLatestBatch(const UserState& user, int32_t batch) {
    return batch != 0 && batch == user.gradeCardBatch;
}

// 177: the world's cards and prices for the caller's latest won match.
void answerRewardCards(CallContext& context, const rc::Request& request, rc::Response& answer) {
    if (!isLatestBatch(*context.user, request.CardBatch)) {
        answer.__set_Result(-1);
        answer.__set_Message("There are no reward cards for that match.");
        return;
    }
    answer = worldCards(context);
    answer.__set_Result(0);
}

// The card a draw yields: one of the batch's cards not drawn yet, picked by a source seeded by
// the club, the batch and the draw number, so the deal is a shuffle the player cannot read off the
// draw number and a draw replays the same (over a restart too). -1 when none is left.
int dealtCard(const UserState& user, int32_t draw, size_t cards) {
    std::vector<int> left;
    for (size_t i = 0; i < cards; ++i)
        if (user.gradeDrawnCards.count(int32_t(i)) == 0) left.push_back(int(i));
    if (left.empty()) return -1;
    std::mt19937 source(uint32_t(user.id) * 2654435761u ^ uint32_t(user.gradeCardBatch) * 40503u ^
                        uint32_t(draw) * 977u);
    return left[std::uniform_int_distribution<size_t>(0, left.size() - 1)(source)];
}

// 176: draw number k of the caller's latest batch, once, for the price the world gives draw k.
// The request names the draw, not the face-down card the player picked (the game turns that card
// to show what the draw yields), so each draw deals one of the batch's cards not yet dealt:
// the six draws yield the six cards the batch showed, each once, credited to the club.
void answerDrawRewardCard(CallContext& context, const dc::Request& request, dc::Response& answer) {
    UserState& user = *context.user;
    if (!isLatestBatch(user, request.CardBatch)) {
        answer.__set_Result(-1);
        answer.__set_Message("There are no reward cards for that match.");
        return;
    }
    const rc::Response cards = worldCards(context);
    const int32_t draw = request.DrawIndex;
    auto price = std::find_if(cards.DrawCardCosts.begin(), cards.DrawCardCosts.end(),
                              [draw](const rc::DrawCardCost& cost) { return cost.DrawIndex == draw; });
    if (draw < 1 || size_t(draw) > cards.RewardCards.size() || price == cards.DrawCardCosts.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such draw.");
        return;
    }
    if (user.gradeDraws.count(draw) > 0) {
        answer.__set_Result(-3);
        answer.__set_Message("That draw was made already.");
        return;
    }
    if (user.base.HardMoney < price->HardCost || user.base.SoftMoney < price->SoftCost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough money for the draw.");
        return;
    }
    const int card = dealtCard(user, draw, cards.RewardCards.size());
    if (card < 0) {
        answer.__set_Result(-1);
        answer.__set_Message("Every card of the batch was drawn.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - price->HardCost);
    user.base.__set_SoftMoney(user.base.SoftMoney - price->SoftCost);
    user.gradeDraws.insert(draw);
    user.gradeDrawnCards.insert(card);
    answer.__set_Rewards(grantOffer(context, user, cards.RewardCards[size_t(card)].Rewards));
    answer.__set_DrawIndex(int8_t(draw));
    answer.__set_Result(0);
    context.changed = true;
}

}  // namespace

void answerGradeLeagueMatch(CallContext& context, const cm::Request& request, cm::Response& answer) {
    UserState& user = *context.user;
    clubsim::structs::Userteam opponent;
    if (!groupTeam(context, request.TeamId1, &opponent)) {
        answer.__set_Result(-1);
        answer.__set_Message("That club is not in your group.");
        return;
    }
    if (challengedAlready(context, user, request.TeamId1)) {
        answer.__set_Result(-3);
        answer.__set_Message("You have played this club in this phase already.");
        return;
    }
    const clubsim::structs::Userbase before = answeredBase(context, user);
    std::optional<ForcedScore> forced = context.faults ? context.faults->takeNextMatch() : std::nullopt;
    if (context.faults) {
        if (std::optional<uint64_t> seed = context.faults->takeSeed()) context.match.seed(*seed);
    }
    const clubsim::structs::GameResult result = context.match.play(user.team, opponent, forced);
    const bool won = result.Score0 > result.Score1;
    recordGradeMatch(context, user, request.TeamId1, result.Score0, result.Score1, request.Rouse);
    answer.__set_MatchResult(result);
    answer.__set_opTeam(opponent);
    answer.__set_oldUserBase(before);
    if (won) {
        ++user.gradeCardBatch;
        user.gradeDraws.clear();
        user.gradeDrawnCards.clear();
        answer.__set_CardBatch(user.gradeCardBatch);
        context.changed = true;
    }
    // 1: a match not won, which offers no reward cards.
    answer.__set_Result(won ? 0 : 1);
    answer.__set_UserBase(answeredBase(context, user));
}

void registerGradeMatchCalls(CallTable& table) {
    table.on<177>(answerRewardCards);
    table.on<176>(answerDrawRewardCard);
}

}  // namespace clubsim::gameserver
