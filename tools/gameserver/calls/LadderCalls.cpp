// The reputation ladder: its rivals (answers/getReputationOpList.json, made users of the server
// with the starter squad when a club first asks for its ladder), ranks from 1 at the top, the
// challenge match, the periodic collection and the exchange of reputation for the
// configuration's offers (RCItemList).
//
// A club joins the ladder at its first opponent list, one place below the lowest ranked club of
// its server. Its opponents are the five clubs ranked just above it, the nearest first. A won
// challenge against a club ranked above swaps the two ranks; every challenge counts against the
// VIP row's ReputationCount a day and goes into both clubs' match logs. A collection gives
// ReputationGot at the club's rank (the table's last entry past its end) once the VIP row's
// ReceiveReputationDuration (eight hours when 0) has passed since the last one.
#include <algorithm>

#include "calcMatch_types.h"
#include "changeReputation_types.h"
#include "getRCHistory_types.h"
#include "getReputationHistory_types.h"
#include "getReputationOpList_types.h"
#include "receiveReputation_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
namespace cm = clubsim::transport::calcMatch;

constexpr size_t kOpponents = 5;
constexpr size_t kLogLength = 20;
constexpr int32_t kDefaultCollectSeconds = 8 * 3600;

ts::getReputationOpList::Response worldLadder(CallContext& context) {
    ts::getReputationOpList::Response stored;
    if (const rapidjson::Value* json = context.world.answerFor("getReputationOpList")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&stored, *json, &ignored);
    }
    return stored;
}

bool onLadder(const UserState& user) {
    return user.base.ReputationRank > 0;
}

// The world's rivals as users of the caller's server, each at its rank the first time.
void seedRivals(CallContext& context) {
    const int16_t serverId = context.user->serverId;
    for (const auto& rival : worldLadder(context).ReputationOpList) {
        if (rival.Id <= 0 || context.state.user(rival.Id) != nullptr) continue;
        UserState& made = createUser(context, rival.Id, "", serverId, rival.Name);
        made.base.__set_Level(rival.Level);
        made.base.__set_Profile(rival.Profile);
        made.base.__set_ReputationRank(rival.ReputationRank);
        context.changed = true;
    }
}

// A club not on the ladder yet joins one place below the lowest ranked club of its server.
void joinLadder(CallContext& context, UserState& user) {
    seedRivals(context);
    if (onLadder(user)) return;
    int32_t lowest = 0;
    for (const auto& entry : context.state.users)
        if (entry.second.serverId == user.serverId && onLadder(entry.second))
            lowest = std::max(lowest, entry.second.base.ReputationRank);
    user.base.__set_ReputationRank(lowest + 1);
    user.reputationCollectAt = context.now;
    context.changed = true;
}

int32_t collectSeconds(CallContext& context, const UserState& user) {
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    return vip && vip->ReceiveReputationDuration > 0 ? vip->ReceiveReputationDuration
                                                     : kDefaultCollectSeconds;
}

int32_t reputationAt(CallContext& context, int32_t rank) {
    const auto& table = context.world.config.ReputationGot;
    if (rank < 0 || table.empty()) return 0;
    return size_t(rank) >= table.size() ? table.back() : table[size_t(rank)];
}

// The user's record as answered, with the seconds left until the next collection.
clubsim::structs::Userbase ladderBase(CallContext& context, UserState& user) {
    user.base.__set_NextReputationTime(int32_t(std::max<int64_t>(0, user.reputationCollectAt - context.now)));
    return answeredBase(context, user);
}

clubsim::structs::structUserBriefBase briefOf(const UserState& user) {
    clubsim::structs::structUserBriefBase brief;
    brief.__set_Id(user.id);
    brief.__set_Name(user.base.Name);
    brief.__set_Level(user.base.Level);
    brief.__set_Profile(user.base.Profile);
    brief.__set_ReputationRank(user.base.ReputationRank);
    return brief;
}

// 100: the clubs ranked just above the caller, nearest first.
void answerOpList(CallContext& context, const ts::getReputationOpList::Request&,
                  ts::getReputationOpList::Response& answer) {
    UserState& user = *context.user;
    joinLadder(context, user);
    std::vector<const UserState*> above;
    for (const auto& entry : context.state.users) {
        const UserState& other = entry.second;
        if (other.id != user.id && other.serverId == user.serverId && onLadder(other) &&
            other.base.ReputationRank < user.base.ReputationRank)
            above.push_back(&other);
    }
    std::sort(above.begin(), above.end(), [](const UserState* a, const UserState* b) {
        return a->base.ReputationRank > b->base.ReputationRank;
    });
    if (above.size() > kOpponents) above.resize(kOpponents);
    for (const UserState* other : above) answer.ReputationOpList.push_back(briefOf(*other));
    answer.__set_UserBase(ladderBase(context, user));
}

// 101: the reputation of the caller's rank, once the collection is due.
void answerCollect(CallContext& context, const ts::receiveReputation::Request&,
                   ts::receiveReputation::Response& answer) {
    UserState& user = *context.user;
    joinLadder(context, user);
    const int32_t got = reputationAt(context, user.base.ReputationRank);
    if (got < 1) {
        answer.__set_Result(1);
        answer.__set_Message("Your ladder rank earns no reputation.");
        return;
    }
    if (context.now < user.reputationCollectAt) {
        answer.__set_Result(2);
        answer.__set_Message("The next collection is not due yet.");
        return;
    }
    user.base.__set_Reputation(user.base.Reputation + got);
    user.reputationCollectAt = context.now + collectSeconds(context, user);
    answer.__set_ReputationGot(int16_t(got));
    context.changed = true;
}

// 104: the caller's ladder matches, the latest first.
void answerHistory(CallContext& context, const ts::getReputationHistory::Request&,
                   ts::getReputationHistory::Response& answer) {
    answer.__set_MatchLogList(context.user->ladderLog.MatchLogList);
}

void logMatch(UserState& user, const UserState& other, int32_t matchId, int64_t now, bool attacked,
              const std::string& message) {
    ts::getReputationHistory::MatchLog log;
    log.__set_MatchId(matchId);
    log.__set_MatchTime(int32_t(now));
    log.__set_IsMyAttack(attacked);
    log.__set_opName(other.base.Name);
    log.__set_opProfile(other.base.Profile);
    log.__set_MatchMessage(message);
    auto& logs = user.ladderLog.MatchLogList;
    logs.insert(logs.begin(), log);
    if (logs.size() > kLogLength) logs.resize(kLogLength);
}

std::string scoreOf(const clubsim::structs::GameResult& result, bool mine) {
    const int a = mine ? result.Score0 : result.Score1;
    const int b = mine ? result.Score1 : result.Score0;
    return std::to_string(a) + ":" + std::to_string(b);
}

// 105: how often the caller took each offer, in all and today.
void answerExchangeCounts(CallContext& context, const ts::getRCHistory::Request&,
                          ts::getRCHistory::Response& answer) {
    answer.__set_RCHistory(context.user->exchanges.RCHistory);
}

// 103: one offer for its reputation, within its limits (below 1: none).
void answerExchange(CallContext& context, const ts::changeReputation::Request& request,
                    ts::changeReputation::Response& answer) {
    UserState& user = *context.user;
    const clubsim::structs::structRCItem* offer = nullptr;
    for (const auto& item : context.world.config.RCItemList)
        if (item.Id == request.ChangeId) offer = &item;
    if (offer == nullptr || offer->Id < -128 || offer->Id > 127) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such offer.");
        return;
    }
    ts::getRCHistory::RCHistoryItem& counts = user.exchanges.RCHistory[int8_t(offer->Id)];
    counts.__set_Id(int8_t(offer->Id));
    if (user.base.Reputation < offer->Cost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough reputation.");
        return;
    }
    if (offer->LimitAll >= 1 && counts.TotalCount >= offer->LimitAll) {
        answer.__set_Result(-3);
        answer.__set_Message("This offer is sold out.");
        return;
    }
    if (offer->LimitDaily >= 1 && counts.DailyCount >= offer->LimitDaily) {
        answer.__set_Result(-4);
        answer.__set_Message("This offer is sold out for today.");
        return;
    }
    user.base.__set_Reputation(user.base.Reputation - offer->Cost);
    counts.__set_TotalCount(counts.TotalCount + 1);
    counts.__set_DailyCount(counts.DailyCount + 1);
    const clubsim::structs::structRewards rewards = rewardsOf(offer->Contents);
    addRewards(context, user, rewards);
    answer.__set_Rewards(rewards);
    context.changed = true;
}

}  // namespace

// 38 in the ladder mode: against a club ranked above the caller, within the day's challenges.
void answerLadderMatch(CallContext& context, const cm::Request& request, cm::Response& answer) {
    UserState& user = *context.user;
    joinLadder(context, user);
    UserState* other = context.state.user(request.TeamId1);
    if (other == nullptr || other->id == user.id || other->serverId != user.serverId || !onLadder(*other) ||
        other->base.ReputationRank >= user.base.ReputationRank) {
        answer.__set_Result(-1);
        answer.__set_Message("That club is not above you on the ladder.");
        return;
    }
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    if (vip == nullptr || int8_t(user.base.ReputationCount) >= int8_t(vip->ReputationCount)) {
        answer.__set_Result(-3);
        answer.__set_Message("No ladder challenges left today.");
        return;
    }
    const clubsim::structs::Userbase before = ladderBase(context, user);
    std::optional<ForcedScore> forced = context.faults ? context.faults->takeNextMatch() : std::nullopt;
    if (context.faults) {
        if (std::optional<uint64_t> seed = context.faults->takeSeed()) context.match.seed(*seed);
    }
    const clubsim::structs::GameResult result = context.match.play(user.team, other->team, forced);
    answer.__set_MatchResult(result);
    answer.__set_opTeam(other->team);
    answer.__set_oldUserBase(before);
    user.base.__set_ReputationCount(int8_t(user.base.ReputationCount + 1));
    const bool won = result.Score0 > result.Score1;
    const int32_t mine = user.base.ReputationRank;
    const int32_t theirs = other->base.ReputationRank;
    if (won) {
        user.base.__set_ReputationRank(theirs);
        other->base.__set_ReputationRank(mine);
    }
    const int32_t matchId = context.state.nextGoodsId();
    const std::string score = scoreOf(result, true);
    const std::string myLine = won ? "Won " + score + ": up to rank " + std::to_string(theirs)
                                   : (result.Score0 == result.Score1 ? "Drew " : "Lost ") + score +
                                         ": rank " + std::to_string(mine) + " kept";
    const std::string theirLine =
        won ? "Lost " + scoreOf(result, false) + ": down to rank " + std::to_string(mine)
            : "Defended " + scoreOf(result, false) + ": rank " + std::to_string(theirs) + " kept";
    logMatch(user, *other, matchId, context.now, true, myLine);
    logMatch(*other, user, matchId, context.now, false, theirLine);
    std::map<cm::FansMoney::type, int32_t> none;
    answer.bothGotFansMoney[cm::MeOp::ME] = none;
    answer.bothGotFansMoney[cm::MeOp::OP] = none;
    answer.__set_UserBase(ladderBase(context, user));
    context.changed = true;
}

void registerLadderCalls(CallTable& table) {
    table.on<100>(answerOpList);
    table.on<101>(answerCollect);
    table.on<103>(answerExchange);
    table.on<104>(answerHistory);
    table.on<105>(answerExchangeCounts);
}

}  // namespace clubsim::gameserver
