// The notice centre's calls: the world's mail (answers/getMails.json), championship rewards
// (answers/getChampionshipRewardList.json), betting rewards (answers/getGamblingRewardList.json)
// and old PvP logs (answers/getPvPMatchLog.json), the same for every club, and the club's own PvP
// logs (its matches and the attacks on it, PvPCalls.cpp); what a club claimed is kept in its
// state with its task rewards, under keys of their own, so it outlives a restart. So are the read
// marks: a mail is unread until the mail tab's read mark (92), a PvP log until its tab's read mark
// (88), a betting reward until the betting tab lists it (141); the user values (127) and the
// notice counts (87) count what is still unread.
#include <algorithm>
#include <optional>

#include "calcMatch_types.h"
#include "codec/Thriftserialize.h"
#include "getChampionshipRewardList_types.h"
#include "getGamblingRewardList_types.h"
#include "getMails_types.h"
#include "getNoticeCount_types.h"
#include "getPvPMatchDetail_types.h"
#include "getPvPMatchLog_types.h"
#include "getUserBriefBase_types.h"
#include "receiveChampionshipReward_types.h"
#include "readMail_types.h"
#include "readPvPMatchLog_types.h"
#include "receiveMailReward_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/RewardKeys.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// Keys of the claims and read marks among a club's task rewards.
constexpr int32_t kMailKeys = rewardkeys::kMail;
constexpr int32_t kChampionshipKeys = rewardkeys::kChampionship;
constexpr int32_t kRevengeKeys = rewardkeys::kRevenge;
constexpr int32_t kMailReadKeys = rewardkeys::kMailRead;
constexpr int32_t kLogSeenKeys = rewardkeys::kLogSeen;
constexpr int32_t kLogNoticedKeys = rewardkeys::kLogNoticed;
constexpr int32_t kBetSeenKeys = rewardkeys::kBetSeen;

int32_t revengeKey(int32_t logId) {
    return kRevengeKeys - logId;
}

int32_t mailKey(int32_t id) {
    return kMailKeys - id;
}

int32_t championshipKey(int32_t id) {
    return kChampionshipKeys - id;
}

int32_t mailReadKey(int32_t id) {
    return kMailReadKeys - id;
}

int32_t logSeenKey(int32_t logId) {
    return kLogSeenKeys - logId;
}

int32_t logNoticedKey(int32_t logId) {
    return kLogNoticedKeys - logId;
}

int32_t betSeenKey(int32_t matchId) {
    return kBetSeenKeys - matchId;
}

template <class T>
T worldAnswer(CallContext& context, const char* call) {
    T answer;
    if (const rapidjson::Value* json = context.world.answerFor(call)) {
        std::string ignored;
        tools::records::fillRecordFromJson(&answer, *json, &ignored);
    }
    return answer;
}

bool claimed(const UserState& user, int32_t key) {
    return user.taskRewards.count(key) != 0;
}

using PvPLog = ts::getPvPMatchLog::structPvPMatchLog;

// The club's PvP logs, the latest first: its own (the attacks on it settled first), each with the
// age of its match, then the world's old ones.
std::vector<PvPLog> logsOf(CallContext& context) {
    UserState& user = *context.user;
    settleAttacks(context, user);
    std::vector<PvPLog> logs;
    for (PvPLog log : user.pvpLog.PvPMatchLogList) {
        log.__set_matchTime(int32_t(std::max<int64_t>(0, context.now - log.matchTime)));
        logs.push_back(log);
    }
    for (const PvPLog& log :
         worldAnswer<ts::getPvPMatchLog::Response>(context, "getPvPMatchLog").PvPMatchLogList)
        logs.push_back(log);
    return logs;
}

bool isOwnLog(const UserState& user, int32_t logId) {
    for (const PvPLog& log : user.pvpLog.PvPMatchLogList)
        if (log.Id == logId) return true;
    return false;
}

// The world's betting matches the club bet on, with their rewards.
ts::getGamblingRewardList::Response betsOf(CallContext& context) {
    return worldAnswer<ts::getGamblingRewardList::Response>(context, "getGamblingRewardList");
}

// The world's mail the club has not claimed yet.
std::vector<clubsim::structs::AMail> mailsOf(CallContext& context) {
    std::vector<clubsim::structs::AMail> left;
    for (const auto& mail : worldAnswer<ts::getMails::Response>(context, "getMails").MailList)
        if (!claimed(*context.user, mailKey(mail.id))) left.push_back(mail);
    return left;
}

// The world's championship rewards, Received once the club claimed them.
std::vector<ts::getChampionshipRewardList::ChampionshipReward> championshipRewardsOf(CallContext& context) {
    auto list = worldAnswer<ts::getChampionshipRewardList::Response>(context, "getChampionshipRewardList")
                    .RewardsList;
    for (auto& reward : list)
        if (claimed(*context.user, championshipKey(reward.ctId))) reward.__set_Received(true);
    return list;
}

// 159: the mail not claimed yet; a claimed one is left out.
void answerMails(CallContext& context, const ts::getMails::Request&, ts::getMails::Response& answer) {
    answer.__set_MailList(mailsOf(context));
    answer.__set_Result(0);
}

// 160: a mail's reward, once.
void answerMailClaim(CallContext& context, const ts::receiveMailReward::Request& request,
                     ts::receiveMailReward::Response& answer) {
    for (const auto& mail : worldAnswer<ts::getMails::Response>(context, "getMails").MailList) {
        if (mail.id != request.MailId) continue;
        if (claimed(*context.user, mailKey(mail.id))) {
            answer.__set_Result(-3);
            answer.__set_Message("This mail's reward has been received.");
            return;
        }
        context.user->taskRewards.insert(mailKey(mail.id));
        context.changed = true;
        const clubsim::structs::structRewards given = rewardsOf(mail.RewardBrief);
        addRewards(context, *context.user, given);
        answer.__set_Reward(given);
        answer.__set_Result(0);
        return;
    }
    answer.__set_Result(-1);
    answer.__set_Message("There is no such mail.");
}

// 91: the championship rewards, received ones kept in place.
void answerChampionshipRewards(CallContext& context, const ts::getChampionshipRewardList::Request&,
                               ts::getChampionshipRewardList::Response& answer) {
    answer.__set_RewardsList(championshipRewardsOf(context));
    answer.__set_Result(0);
}

// 69: a championship reward's diamonds, once.
void answerChampionshipClaim(CallContext& context, const ts::receiveChampionshipReward::Request& request,
                             ts::receiveChampionshipReward::Response& answer) {
    for (const auto& reward : championshipRewardsOf(context)) {
        if (reward.ctId != request.ctId) continue;
        if (reward.Received) {
            answer.__set_Result(-3);
            answer.__set_Message("This reward has been received.");
            return;
        }
        context.user->taskRewards.insert(championshipKey(reward.ctId));
        context.changed = true;
        context.user->base.__set_HardMoney(context.user->base.HardMoney + reward.HardMoney);
        answer.__set_Result(0);
        return;
    }
    answer.__set_Result(-1);
    answer.__set_Message("There is no such reward.");
}

// What the notice centre's red dots count: the attack and defence logs not seen, the
// championship rewards not claimed and the mail neither read nor claimed.
struct NoticeCounts {
    int32_t attacks = 0;
    int32_t defences = 0;
    int32_t championshipRewards = 0;
    int32_t mails = 0;
};

NoticeCounts noticeCountsOf(CallContext& context) {
    NoticeCounts counts;
    for (const auto& log : logsOf(context)) {
        if (claimed(*context.user, logSeenKey(log.Id))) continue;
        ++(log.beAttack ? counts.defences : counts.attacks);
    }
    for (const auto& reward : championshipRewardsOf(context))
        if (!reward.Received) ++counts.championshipRewards;
    for (const auto& mail : mailsOf(context))
        if (!claimed(*context.user, mailReadKey(mail.id))) ++counts.mails;
    return counts;
}

int16_t clamped16(int32_t count) {
    return int16_t(std::min<int32_t>(count, 0x7fff));
}

// 87: the unread counts, as the user values give them.
void answerNoticeCount(CallContext& context, const ts::getNoticeCount::Request&,
                       ts::getNoticeCount::Response& answer) {
    const NoticeCounts counts = noticeCountsOf(context);
    answer.NoticeCount.__set_PvPAttackCount(clamped16(counts.attacks));
    answer.NoticeCount.__set_PvPBeAttackCount(clamped16(counts.defences));
    answer.NoticeCount.__set_ChampionshipRewardCount(clamped16(counts.championshipRewards));
    answer.NoticeCount.__set_MailCount(clamped16(counts.mails));
    answer.__set_Result(0);
}

// 88: the logs of one tab seen: the attack log (AttackNotice true) or the defence log.
void markLogsSeen(CallContext& context, const ts::readPvPMatchLog::Request& request) {
    for (const auto& log : logsOf(context)) {
        if (log.beAttack == request.AttackNotice) continue;
        if (context.user->taskRewards.insert(logSeenKey(log.Id)).second) context.changed = true;
    }
}

// 92: every mail there is now read.
void markMailsRead(CallContext& context, const ts::readMail::Request&) {
    for (const auto& mail : mailsOf(context))
        if (context.user->taskRewards.insert(mailReadKey(mail.id)).second) context.changed = true;
}

// 141: the world's betting matches and the club's bets on them; the rewards listed are seen.
void answerGamblingRewards(CallContext& context, const ts::getGamblingRewardList::Request&,
                           ts::getGamblingRewardList::Response& answer) {
    answer = betsOf(context);
    for (const auto& match : answer.GamblingMatchList)
        if (context.user->taskRewards.insert(betSeenKey(match.Id)).second) context.changed = true;
    answer.__set_Result(0);
}

// 64: the club's PvP logs, a log Revenged once its revenge was played. The login's attack notices
// (AttackNotice true) are the attacks on the club it was not told of yet, each told once; the
// world's logs are old news and never among them, so a club that never played PvP hears of none.
void answerPvPLogs(CallContext& context, const ts::getPvPMatchLog::Request& request,
                   ts::getPvPMatchLog::Response& answer) {
    UserState& user = *context.user;
    for (PvPLog log : logsOf(context)) {
        if (claimed(user, revengeKey(log.Id))) log.__set_Revenged(true);
        if (request.AttackNotice) {
            if (!log.beAttack || !isOwnLog(user, log.Id)) continue;
            if (!user.taskRewards.insert(logNoticedKey(log.Id)).second) continue;
            context.changed = true;
        }
        answer.PvPMatchLogList.push_back(log);
    }
    answer.__set_Result(0);
}

template <class Record>
std::string encoded(const Record& record) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return bytes ? std::string(bytes.get(), size_t(length)) : std::string();
}

// The opponent's team: a club of this server, a world club's line-up, else the user's own squad
// under the opponent's name.
clubsim::structs::Userteam opponentTeam(CallContext& context, int32_t opId, const std::string& name) {
    return attackerTeam(context, *context.user, opId, name);
}

// 65: a logged match played again to its logged score: both teams and the playback, each an
// encoded record.
void answerPvPDetail(CallContext& context, const ts::getPvPMatchDetail::Request& request,
                     ts::getPvPMatchDetail::Response& answer) {
    for (const auto& log : logsOf(context)) {
        if (log.Id != request.PvPMatchId) continue;
        const clubsim::structs::Userteam theirs = opponentTeam(context, log.opId, log.opName);
        ForcedScore score;
        score.score0 = int8_t(log.myScore);
        score.score1 = int8_t(log.opScore);
        const clubsim::structs::GameResult result = context.match.play(context.user->team, theirs, score);
        answer.PvPMatchDetail.__set_Id(log.Id);
        answer.PvPMatchDetail.__set_myTeam(encoded(context.user->team));
        answer.PvPMatchDetail.__set_opTeam(encoded(theirs));
        answer.PvPMatchDetail.__set_playback(encoded(result));
        answer.__set_Result(0);
        return;
    }
    answer.__set_Result(-1);
    answer.__set_Message("There is no such match.");
}

// 110: another user's brief: a club of this server, else the world's PvP opponent of that id.
void answerUserBrief(CallContext& context, const ts::getUserBriefBase::Request& request,
                     ts::getUserBriefBase::Response& answer) {
    clubsim::structs::structUserBriefBase brief;
    if (UserState* other = context.state.user(request.UserId)) {
        brief.__set_Id(other->base.Id);
        brief.__set_Name(other->base.Name);
        brief.__set_Level(other->base.Level);
        brief.__set_VIP(other->base.VIP);
        brief.__set_Fans(other->base.Fans);
        brief.__set_SoftMoney(other->base.SoftMoney);
        brief.__set_Profile(other->base.Profile);
        answer.__set_UserBriefBase(brief);
        answer.__set_Result(0);
        return;
    }
    for (const auto& log : logsOf(context)) {
        if (log.opId != request.UserId) continue;
        brief.__set_Id(log.opId);
        brief.__set_Name(log.opName);
        brief.__set_Level(log.opLevel);
        brief.__set_Fans(log.opFans);
        brief.__set_SoftMoney(log.opSoftMoney);
        brief.__set_Profile(log.opProfile);
        answer.__set_UserBriefBase(brief);
        answer.__set_Result(0);
        return;
    }
    answer.__set_Result(-1);
    answer.__set_Message("There is no such club.");
}

}  // namespace

void fillNoticeCounts(CallContext& context, clubsim::transport::getUserVals::structUserVals& values) {
    const NoticeCounts counts = noticeCountsOf(context);
    values.__set_PvPAttackCount(counts.attacks);
    values.__set_PvPBeAttackCount(counts.defences);
    values.__set_ChampionshipRewardCount(counts.championshipRewards);
    values.__set_MailCount(clamped16(counts.mails));
    // The betting tab shows while the world has betting rewards; the ones not listed to the club
    // yet are counted. The world's notices carry no rewards.
    const auto bets = betsOf(context);
    int32_t unseen = 0;
    for (const auto& match : bets.GamblingMatchList)
        if (!claimed(*context.user, betSeenKey(match.Id))) ++unseen;
    values.__set_isGamblingBonusActive(!bets.GamblingMatchList.empty());
    values.__set_GamblingRewardCount(unseen);
    values.__set_AnnouncementsRewardCount(0);
}

// 38 in the revenge mode: once per defence log of that opponent, a computed match against it;
// the log answers Revenged from then on. No pieces change hands.
void answerRevengeMatch(CallContext& context, const ts::calcMatch::Request& request,
                        ts::calcMatch::Response& answer) {
    UserState& user = *context.user;
    for (const auto& log : logsOf(context)) {
        if (!log.beAttack || log.opId != request.TeamId1 || claimed(user, revengeKey(log.Id))) continue;
        const clubsim::structs::Userbase before = answeredBase(context, user);
        const clubsim::structs::Userteam theirs = opponentTeam(context, log.opId, log.opName);
        std::optional<ForcedScore> forced = context.faults ? context.faults->takeNextMatch() : std::nullopt;
        const clubsim::structs::GameResult result = context.match.play(user.team, theirs, forced);
        user.taskRewards.insert(revengeKey(log.Id));
        context.changed = true;
        answer.__set_MatchResult(result);
        answer.__set_opTeam(theirs);
        answer.__set_oldUserBase(before);
        answer.__set_UserBase(answeredBase(context, user));
        answer.__set_Result(0);
        return;
    }
    answer.__set_Result(-1);
    answer.__set_Message("There is nothing to revenge on this club.");
}

void registerNoticeCalls(CallTable& table) {
    table.on<65>(answerPvPDetail);
    table.on<110>(answerUserBrief);
    table.on<64>(answerPvPLogs);
    table.on<69>(answerChampionshipClaim);
    table.on<87>(answerNoticeCount);
    table.onUnanswered<88>(markLogsSeen);
    table.on<91>(answerChampionshipRewards);
    table.on<141>(answerGamblingRewards);
    table.on<159>(answerMails);
    table.on<160>(answerMailClaim);
    table.onUnanswered<92>(markMailsRead);
}

}  // namespace clubsim::gameserver
