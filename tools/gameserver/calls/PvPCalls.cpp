// PvP: the weekly credit, the opponent search and the PvP match. The stand-in's one rival is the
// club of answers/searchOpponent.json, made a user of the server (with the starter squad) at the
// first search, so the match plays against a line-up the server keeps. Every PvP match goes into
// the club's PvP log; from its first one on, the world's clubs attack the club at the times of
// calendar.json (its shield keeps them off), each attack a defence log it can take revenge for.
#include <algorithm>
#include <set>

#include "calcMatch_types.h"
#include "getPvPCredit_types.h"
#include "goods_types.h"
#include "matchMode_types.h"
#include "searchOpponent_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/RewardKeys.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
namespace so = clubsim::transport::searchOpponent;
namespace cm = clubsim::transport::calcMatch;

// PvP credit a match brings: a win, a draw, a loss.
constexpr int32_t kCreditWin = 10;
constexpr int32_t kCreditDraw = 3;
// Points (Jifen, the points shop's money) a PvP win brings.
constexpr int32_t kPointsWin = 20;
// The club's PvP logs kept, and how far back a club away for a while is still attacked.
constexpr size_t kLogsKept = 30;
constexpr int64_t kAttacksBack = 2 * calendar::kDay;
// What an attack the club loses costs it: fans, and coins by the attacker's level.
constexpr int32_t kDefeatFans = -5;
constexpr int32_t kDefeatCoinsPerLevel = 50;
constexpr int32_t kDefenceFans = 3;
// The club's own log ids start above the world's.
constexpr int32_t kFirstOwnLog = 1000;
// Instance ids of an attacker's cards, clear of the squads' own.
constexpr int32_t kAttackerCardBase = 920000;

template <class Record>
std::string encoded(const Record& record) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return bytes ? std::string(bytes.get(), size_t(length)) : std::string();
}

// The marks kept for the club's own logs (seen, told in the attack notices, avenged) of logs it no
// longer has: the oldest go past kLogsKept and can never be listed again, so their marks go too
// (the world's old logs, below kFirstOwnLog, are always listed and keep theirs).
void pruneLogMarks(UserState& user) {
    std::set<int32_t> kept;
    for (const auto& log : user.pvpLog.PvPMatchLogList) kept.insert(log.Id);
    for (const int32_t range : {rewardkeys::kLogSeen, rewardkeys::kLogNoticed, rewardkeys::kRevenge}) {
        // A range's keys are range − id, so the own logs' (id from kFirstOwnLog up) lie at or
        // below range − kFirstOwnLog and above the next range down (a million apart).
        auto first = user.taskRewards.lower_bound(range - 999999);
        auto last = user.taskRewards.upper_bound(range - kFirstOwnLog);
        for (auto it = first; it != last;) {
            if (kept.count(range - *it) == 0)
                it = user.taskRewards.erase(it);
            else
                ++it;
        }
    }
}

// A log at the head of the club's PvP log, the oldest dropped past kLogsKept with their marks.
void addLog(UserState& user, clubsim::transport::getPvPMatchLog::structPvPMatchLog log) {
    user.nextLogId = std::max(user.nextLogId, kFirstOwnLog - 1) + 1;
    log.__set_Id(user.nextLogId);
    auto& logs = user.pvpLog.PvPMatchLogList;
    logs.insert(logs.begin(), log);
    if (logs.size() > kLogsKept) logs.resize(kLogsKept);
    pruneLogMarks(user);
}

void startWeek(CallContext& context, UserState& user) {
    const int64_t week = creditWeekOf(context.now);
    if (user.creditWeek == week) return;
    // The week just over is kept for its credit reward (BoardCalls.cpp).
    user.lastCreditWeek = user.creditWeek;
    user.lastWeekCredit = user.weeklyPvPCredit;
    user.creditWeek = week;
    user.weeklyPvPCredit = 0;
    context.changed = true;
}

// 37: the credit of this week; a new week starts again from 0.
void answerPvPCredit(CallContext& context, const ts::getPvPCredit::Request&,
                     ts::getPvPCredit::Response& answer) {
    startWeek(context, *context.user);
    answer.__set_weeklyPvPCredit(context.user->weeklyPvPCredit);
}

// The world's rival as the search shows it; its Id is 0 when the world has none.
clubsim::structs::UserBriefInfo worldRival(CallContext& context) {
    so::Response stored;
    if (const rapidjson::Value* json = context.world.answerFor("searchOpponent")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&stored, *json, &ignored);
    }
    return stored.opponentBriefInfo;
}

// The rival's server user, made at its first search with the starter squad.
UserState& rivalUser(CallContext& context, const clubsim::structs::UserBriefInfo& rival) {
    if (UserState* known = context.state.user(rival.UserBriefBase.Id)) return *known;
    const int16_t serverId = context.user->serverId;
    UserState& made = createUser(context, rival.UserBriefBase.Id, "", serverId, rival.UserBriefBase.Name);
    made.base.__set_Level(rival.UserBriefBase.Level);
    made.base.__set_SoftMoney(rival.UserBriefBase.SoftMoney);
    made.base.__set_Fans(rival.UserBriefBase.Fans);
    made.base.__set_Profile(rival.UserBriefBase.Profile);
    context.changed = true;
    return made;
}

// What a win earns and a loss costs against a club of that level.
int32_t winFans(int level) {
    return 10 + level;
}
int32_t winCoins(int level) {
    return 100 * level;
}
int32_t lossFans(int) {
    return -5;
}

// 34: coins for the search (the configuration's price per club level); the rival with its line-up
// as the server keeps it.
void answerSearch(CallContext& context, const so::Request&, so::Response& answer) {
    UserState& user = *context.user;
    const int32_t cost = context.world.config.SearchOpSoftCost * user.base.Level;
    if (user.base.SoftMoney < cost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough coins for a search.");
        return;
    }
    clubsim::structs::UserBriefInfo rival = worldRival(context);
    if (rival.UserBriefBase.Id <= 0 || rival.UserBriefBase.Id == user.id) {
        // No opponent today: told with a positive result, nothing charged.
        answer.__set_Result(1);
        answer.__set_Message("No opponent was found. Try again later.");
        return;
    }
    UserState& other = rivalUser(context, rival);
    rival.UserPlayersBrief.clear();
    auto formation = other.team.Formations.find(other.team.CurrentFormationId);
    if (formation != other.team.Formations.end()) {
        rival.__set_TeamFormationId(int16_t(formation->second.FormationId));
        for (const auto& [slot, playerId] : formation->second.TeamPositions.position2players) {
            auto card = other.team.Players.find(int32_t(playerId));
            if (card == other.team.Players.end()) continue;
            clubsim::structs::structPlayerBrief brief;
            brief.__set_UniqueID(card->second.UniqueID);
            brief.__set_PlayerId(card->second.PlayerId);
            brief.__set_Name(card->second.Name);
            brief.__set_RankMax(clubsim::structs::RankDef::type(card->second.RankMax));
            brief.__set_Rank(card->second.Rank);
            brief.__set_Profile(card->second.Profile);
            rival.UserPlayersBrief[int16_t(slot)] = brief;
        }
    }
    user.base.__set_SoftMoney(user.base.SoftMoney - cost);
    user.pvpOpponent = rival.UserBriefBase.Id;
    const int level = rival.UserBriefBase.Level;
    answer.__set_opponentBriefInfo(rival);
    answer.myWinLoseInfo[so::WinLose::WIN][so::FansMoney::FANS] = winFans(level);
    answer.myWinLoseInfo[so::WinLose::WIN][so::FansMoney::MONEY] = winCoins(level);
    answer.myWinLoseInfo[so::WinLose::LOSE][so::FansMoney::FANS] = lossFans(level);
    context.changed = true;
}

}  // namespace

// 38 in the PvP mode: against the opponent of the last search, within the day's PvP allowance of
// the VIP row. A win takes the locked pieces (each for its rank's diamond price; the match is
// refused when the diamonds fall short) and the first unlocked one, its coins and fans; a loss
// costs fans. Every match counts for the day and brings weekly credit.
void answerPvPMatch(CallContext& context, const cm::Request& request, cm::Response& answer) {
    UserState& user = *context.user;
    startWeek(context, user);
    if (user.pvpOpponent == 0 || request.TeamId1 != user.pvpOpponent) {
        answer.__set_Result(-1);
        answer.__set_Message("Search for an opponent first.");
        return;
    }
    UserState* other = context.state.user(request.TeamId1);
    const clubsim::structs::UserBriefInfo rival = worldRival(context);
    if (other == nullptr) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such club.");
        return;
    }
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    if (vip == nullptr || int8_t(user.base.pvpCount) >= int8_t(vip->pvpCount)) {
        answer.__set_Result(-3);
        answer.__set_Message("No PvP matches left today.");
        return;
    }
    // The locked pieces, once each, that the rival holds; their price by rank.
    std::vector<int32_t> locked;
    int32_t lockCost = 0;
    const auto& prices = context.world.config.LockPiecesCost;
    for (int32_t key : request.PiecesIDsLocked) {
        auto piece = rival.UserGoodsBrief.find(key);
        if (piece == rival.UserGoodsBrief.end() || std::count(locked.begin(), locked.end(), key) > 0)
            continue;
        if (int(locked.size()) >= int(context.world.config.LockPiecesCount)) break;
        locked.push_back(key);
        auto price = prices.find(piece->second.Rank);
        if (price != prices.end()) lockCost += price->second;
    }

    // Charged only for a win, but the diamonds must be there before the match.
    if (user.base.HardMoney < lockCost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds for the locked pieces.");
        return;
    }
    const clubsim::structs::Userbase before = answeredBase(context, user);
    std::optional<ForcedScore> forced = context.faults ? context.faults->takeNextMatch() : std::nullopt;
    if (context.faults) {
        if (std::optional<uint64_t> seed = context.faults->takeSeed()) context.match.seed(*seed);
    }
    const clubsim::structs::GameResult result = context.match.play(user.team, other->team, forced);
    const bool won = result.Score0 > result.Score1;
    const bool drawn = result.Score0 == result.Score1;
    answer.__set_MatchResult(result);
    answer.__set_opTeam(other->team);
    answer.__set_oldUserBase(before);
    user.base.__set_pvpCount(int8_t(user.base.pvpCount + 1));
    user.pvpOpponent = 0;

    std::map<cm::FansMoney::type, int32_t> mine, theirs;
    const int level = other->base.Level;
    clubsim::transport::getPvPMatchLog::structPvPMatchLog log;
    if (won) {
        std::vector<int32_t> robbed = locked;
        for (const auto& entry : rival.UserGoodsBrief) {
            if (std::count(robbed.begin(), robbed.end(), entry.first) == 0) {
                robbed.push_back(entry.first);
                break;
            }
        }
        std::vector<clubsim::structs::Goods> got;
        const auto& catalogue = context.world.config.GoodsDic;
        for (int32_t key : robbed) {
            const clubsim::structs::structGoodsBrief& brief = rival.UserGoodsBrief.at(key);
            auto known = catalogue.find(brief.Id);
            clubsim::structs::Goods goods;
            if (known != catalogue.end()) goods = known->second;
            goods.__set_Id(brief.Id);
            goods.__set_Name(brief.Name);
            goods.__set_Category(brief.Category);
            goods.__set_Rank(brief.Rank);
            goods.__set_Quantity(std::max<int32_t>(1, brief.Quantity));
            goods.__set_UniqueID(context.state.nextGoodsId());
            goods.__set_GetTime(int32_t(context.now));
            user.bag[goods.UniqueID] = goods;
            got.push_back(goods);
        }
        answer.__set_RobPieces(got);
        clubsim::structs::structGoodsList pieces;
        pieces.__set_GoodsList(got);
        log.__set_piecesList(encoded(pieces));
        user.base.__set_HardMoney(user.base.HardMoney - lockCost);
        user.base.__set_SoftMoney(user.base.SoftMoney + winCoins(level));
        user.base.__set_Fans(user.base.Fans + winFans(level));
        user.base.__set_Jifen(user.base.Jifen + kPointsWin);
        mine[cm::FansMoney::FANS] = winFans(level);
        mine[cm::FansMoney::MONEY] = winCoins(level);
        theirs[cm::FansMoney::FANS] = lossFans(level);
    } else if (!drawn) {
        user.base.__set_Fans(std::max<int32_t>(0, user.base.Fans + lossFans(level)));
        mine[cm::FansMoney::FANS] = lossFans(level);
        theirs[cm::FansMoney::FANS] = winFans(user.base.Level);
    }
    const int32_t credit = won ? kCreditWin : drawn ? kCreditDraw : 0;
    user.weeklyPvPCredit += credit;
    answer.__set_CreditGot(credit);
    // The match in the club's log; from now on the world's clubs attack it too.
    log.__set_opId(other->id);
    log.__set_opName(other->base.Name);
    log.__set_opLevel(other->base.Level);
    log.__set_opFans(other->base.Fans);
    log.__set_opSoftMoney(other->base.SoftMoney);
    log.__set_opProfile(other->base.Profile);
    log.__set_matchTime(int32_t(context.now));
    log.__set_myScore(int8_t(result.Score0));
    log.__set_opScore(int8_t(result.Score1));
    log.__set_myFansGot(mine[cm::FansMoney::FANS]);
    log.__set_myMoneyGot(mine[cm::FansMoney::MONEY]);
    log.__set_beAttack(false);
    addLog(user, log);
    if (user.pvpSince == 0) {
        user.pvpSince = context.now;
        user.attacksUntil = context.now;
    }
    answer.bothGotFansMoney[cm::MeOp::ME] = mine;
    answer.bothGotFansMoney[cm::MeOp::OP] = theirs;
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

namespace {

// The world's clubs that attack: the PvP rival and the world's friends, in that order.
struct Attacker {
    int32_t id = 0;
    std::string name;
    int16_t level = 1;
    int32_t fans = 0;
    std::string profile;
};

std::vector<Attacker> attackersOf(CallContext& context) {
    std::vector<Attacker> attackers;
    const clubsim::structs::UserBriefInfo rival = worldRival(context);
    if (rival.UserBriefBase.Id > 0)
        attackers.push_back({rival.UserBriefBase.Id, rival.UserBriefBase.Name, rival.UserBriefBase.Level,
                             rival.UserBriefBase.Fans, rival.UserBriefBase.Profile});
    for (const auto& known : context.world.friends.Friends)
        attackers.push_back({known.Id, known.Name, known.Level, known.Fans, known.Profile});
    return attackers;
}

uint64_t attackSeed(int32_t userId, int64_t at) {
    uint64_t h = uint64_t(userId) * 0x9e3779b97f4a7c15ULL ^ uint64_t(at) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 31;
    return h;
}

// One attack at `at`: a match of the club's squad against the attacker's, played on an engine of
// its own (so the server's match sequence stays as it was), and its defence log. A lost defence
// costs fans, coins and the first player fragment of the bag.
void attack(CallContext& context, UserState& user, const Attacker& attacker, int64_t at) {
    const clubsim::structs::Userteam theirs = attackerTeam(context, user, attacker.id, attacker.name);
    MatchEngine engine = context.match;
    engine.seed(attackSeed(user.id, at));
    const clubsim::structs::GameResult result = engine.play(user.team, theirs, std::nullopt);
    clubsim::transport::getPvPMatchLog::structPvPMatchLog log;
    log.__set_opId(attacker.id);
    log.__set_opName(attacker.name);
    log.__set_opLevel(attacker.level);
    log.__set_opFans(attacker.fans);
    log.__set_opProfile(attacker.profile);
    log.__set_matchTime(int32_t(at));
    log.__set_myScore(int8_t(result.Score0));
    log.__set_opScore(int8_t(result.Score1));
    log.__set_beAttack(true);
    if (result.Score0 >= result.Score1) {
        log.__set_myFansGot(kDefenceFans);
        user.base.__set_Fans(user.base.Fans + kDefenceFans);
    } else {
        const int32_t coins = std::min<int32_t>(user.base.SoftMoney, kDefeatCoinsPerLevel * attacker.level);
        const int32_t fans = std::max<int32_t>(kDefeatFans, -user.base.Fans);
        user.base.__set_SoftMoney(user.base.SoftMoney - coins);
        user.base.__set_Fans(user.base.Fans + fans);
        log.__set_myMoneyGot(-coins);
        log.__set_myFansGot(fans);
        clubsim::structs::structGoodsList pieces;
        for (auto it = user.bag.begin(); it != user.bag.end(); ++it) {
            if (it->second.Category != clubsim::structs::CategoryType::Piece || it->second.Quantity < 1)
                continue;
            clubsim::structs::Goods lost = it->second;
            lost.__set_Quantity(1);
            pieces.GoodsList.push_back(lost);
            if (it->second.Quantity > 1)
                it->second.__set_Quantity(it->second.Quantity - 1);
            else
                user.bag.erase(it);
            break;
        }
        log.__set_piecesList(encoded(pieces));
    }
    addLog(user, log);
}

}  // namespace

void settleAttacks(CallContext& context, UserState& user) {
    const std::vector<int32_t>& times = context.world.calendar.attacks;
    if (user.pvpSince == 0 || times.empty() || user.attacksUntil >= context.now) return;
    const std::vector<Attacker> attackers = attackersOf(context);
    if (attackers.empty()) return;
    const int64_t from = std::max({user.attacksUntil, user.pvpSince, context.now - kAttacksBack});
    // Only an attack made changes the state: the times between are scanned again next time (a
    // skipped one stays skipped, as a shield only ever ends later).
    for (int64_t day = calendar::dayOf(from); day <= calendar::dayOf(context.now); ++day) {
        for (int32_t second : times) {
            const int64_t at = day * calendar::kDay + second;
            if (at <= from || at > context.now) continue;
            if (user.base.ShieldTime > at) continue;  // the shield keeps the attack off
            attack(context, user, attackers[size_t(attackSeed(user.id, at) % attackers.size())], at);
            user.attacksUntil = at;
            context.changed = true;
        }
    }
}

clubsim::structs::Userteam attackerTeam(CallContext& context, const UserState& user, int32_t id,
                                        const std::string& name) {
    if (UserState* other = context.state.user(id)) return other->team;
    auto lineUp = context.world.lineUps.find(id);
    if (lineUp != context.world.lineUps.end())
        return context.world.makeTeam(lineUp->second, id, name, kAttackerCardBase, false);
    // A club of the world without a line-up of its own plays the user's squad under its name.
    clubsim::structs::Userteam team = user.team;
    team.__set_Name(name);
    return team;
}

void registerPvPCalls(CallTable& table) {
    table.on<34>(answerSearch);
    table.on<37>(answerPvPCredit);
}

}  // namespace clubsim::gameserver
