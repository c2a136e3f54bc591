/*
 * Fills the game's shared state store by calling the game service directly and copying its answers
 * in. Most calls go through step, which turns a failed call or a negative Result into false and a
 * reason, and most requests come from forUser, which reads the user id back from the store. A
 * login therefore has to set that id before the other loads run. logInAsTheLoginChain strings the
 * loads together, and logInNewClub puts the server list and a new club before it. A failure part
 * way leaves the answers stored so far in place, as nothing is rolled back.
 */
#include "tools/walk/ClubLogin.h"

#include "autoLogin_types.h"
#include "framework/StringUtils.h"
#include "game/AchievementManager.h"
#include "game/GlobalData.h"
#include "getAchievementParams_types.h"
#include "getBroadcasting_types.h"
#include "getCampInfos_types.h"
#include "getChapters_types.h"
#include "getGamblingMatchInfo_types.h"
#include "getGamblingMatchs_types.h"
#include "getGuildDetail_types.h"
#include "getPaymentRewardStatus_types.h"
#include "getPvPMatchLog_types.h"
#include "getRenamedPlayers_types.h"
#include "getServerList_types.h"
#include "getSystemNotice_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "net/Iapmgr.h"
#include "queryPaymentPlanStatus_types.h"
#include "quickStart_types.h"
#include "receiveTaskRewards_types.h"
#include "tools/walk/ServiceCalls.h"

namespace clubsim::walk {

namespace ts = clubsim::transport;
using clubsim::gameserver::GameService;

namespace {

tq::GlobalData& store() {
    return *tq::GlobalData::sharedGlobalData();
}

// Read from the store at the moment of the call, so a request built before logInClub has run
// carries the id of whoever was active earlier.
int32_t activeUser() {
    return store().getAccountSystem().ActiveLoginInfo.UserId;
}

// The call, and the reason when it failed or its answer refused it.
template <int Code>
bool step(GameService& service, tq::RequestFor<Code> request, Thriftserialize::ResponseFor<Code>& answer,
          const char* what, std::string* error) {
    // The request is moved into the call and is not to be used afterwards; the answer stays with
    // the caller.
    if (!callService<Code>(service, std::move(request), answer)) {
        if (error) *error = std::string(what) + ": the call failed";
        return false;
    }
    // Only a negative Result counts as a refusal. Zero and positive codes pass, and a caller that
    // gives them different meanings has to look itself, as the guild step does with 1.
    if (answer.Result < 0) {
        if (error)
            *error = std::string(what) + ": refused (" + std::to_string(int(answer.Result)) + " " +
                     answer.Message + ")";
        return false;
    }
    return true;
}

// The request of a step of the chain: the logged-in club's id.
template <class R>
R forUser() {
    // R can be a request type with a __set_UserId setter. Thrift sends an optional field only when
    // its __isset mark is up, which the generated setter sees to and a plain assignment would not.
    R request;
    request.__set_UserId(activeUser());
    return request;
}

}  // namespace

// The same club that demoClub gives for "demo-veteran"; the id and token here have to change
// together with that table.
ClubAccount veteranClub() {
    return ClubAccount{1, 1002, "demo-veteran-token"};
}

ClubAccount friendsClub() {
    return ClubAccount{1, 1005, "demo-friends-token"};
}

ClubAccount demoClub(const std::string& accountId) {
    struct Demo {
        const char* account;
        int32_t userId;
    };
    static const Demo kDemos[] = {{"demo-account", 1001},  {"demo-veteran", 1002},  {"demo-achiever", 1003},
                                  {"demo-gifts", 1004},    {"demo-friends", 1005},  {"demo-newcomer", 1006},
                                  {"demo-playing", 1007},  {"demo-rising", 1008}};
    for (const Demo& demo : kDemos) {
        // The token is derived from the account id by adding a suffix, so a new demo needs just a
        // row here, provided the world's token follows the same pattern. The server is 1 for each
        // of them.
        if (accountId == demo.account) return ClubAccount{1, demo.userId, accountId + "-token"};
    }
    // An unknown account gives the default club with user id 0, which deviceOf tests for.
    return ClubAccount{};
}

bool loadServerList(GameService& service, const std::string& base, int16_t* defaultServer,
                    std::string* error) {
    ts::getServerList::Response servers;
    if (!step<122>(service, {}, servers, "the server list", error)) return false;
    // The binding copies the entry, so the host and chat address are changed on the copy and the
    // answer keeps its own. Servers already in the store under ids the answer lacks are not
    // removed.
    for (auto [id, info] : servers.ServerList) {
        info.__set_Host(base);
        info.__set_ChatServer("");
        store().getId2ServerList()[id] = info;
    }
    store().setCrtSelectServer(servers.DefaultServerId);
    // A caller that does not need the id may pass null; the choice is stored either way.
    if (defaultServer) *defaultServer = servers.DefaultServerId;
    return true;
}

bool createClub(GameService& service, const std::string& uuid, int16_t serverId, ClubAccount* club,
                std::string* error) {
    ts::quickStart::Request start;
    start.__set_ServerId(serverId);
    start.__set_UUID(uuid);
    ts::quickStart::Response created;
    if (!step<123>(service, start, created, "a new club", error)) return false;
    // The server id is the one asked for, while the user id and token come from the answer. The
    // store is not touched: the club exists on the server but is not logged in until logInClub
    // runs.
    if (club) *club = ClubAccount{serverId, created.UserId, created.AccountToken};
    return true;
}

bool logInClub(GameService& service, const ClubAccount& club, std::string* error) {
    ts::autoLogin::Request login;
    login.__set_UserId(club.userId);
    login.__set_AccountToken(club.accountToken);
    ts::autoLogin::Response loggedIn;
    if (!step<124>(service, login, loggedIn, "the login", error)) return false;
    // Changed only once the login has succeeded, so a refused one leaves the previous user active.
    // The server and account ids of the active login are not set here; logInAsTheLoginChain does
    // that.
    auto& active = store().getAccountSystem().ActiveLoginInfo;
    active.__set_UserId(club.userId);
    active.__set_GameToken(loggedIn.NewGameToken);
    // The store keeps the record of one user: the one logged in before goes for the club's.
    store().getUserbase() = clubsim::structs::Userbase();
    return true;
}

bool loadConfiguration(GameService& service, ts::getGlobalVals::Response* answer, std::string* error) {
    ts::getGlobalVals::Response vals;
    if (!step<4>(service, forUser<ts::getGlobalVals::Request>(), vals, "the configuration", error))
        return false;
    store().setGlobalVals(vals.GlobalVals);
    // Emptied before the init, so that the tree is built from this answer alone and not on top of
    // one left by an earlier login.
    tq::AchievementManager::sharedAchievementManager()->setAchievementSystem({});
    tq::AchievementManager::sharedAchievementManager()->initAchievementSystem(vals.GlobalVals.Achievements);
    store().setPlayersDic(vals.GlobalVals.PlayersDic);
    store().setGoodsDic(vals.GlobalVals.GoodsDic);
    store().setAvatarSystem(vals.GlobalVals.AvatarSystemDef);
    store().setSymbolSystem(vals.GlobalVals.SymbolSystemDef);
    // The answer is moved out last, because the stores above still read from it. Null means that
    // the caller does not want it.
    if (answer) *answer = std::move(vals);
    return true;
}

bool loadUserGameData(GameService& service, ts::getUserGameData::Response* answer, std::string* error) {
    ts::getUserGameData::Response data;
    if (!step<1>(service, forUser<ts::getUserGameData::Request>(), data, "the game data", error))
        return false;
    store().setUserbase(data.UserBaseInfo);
    store().setUserTeam(data.UserTeam);
    if (answer) *answer = std::move(data);
    return true;
}

bool loadGameDataAsTheChain(GameService& service, std::string* error) {
    ts::getUserGameData::Response data;
    // Asks for the answer as well, so the bag, achievement marks and card states below come from
    // the same single call as the user record and squad.
    if (!loadUserGameData(service, &data, error)) return false;
    store().setBag(data.UserBag);
    tq::AchievementManager::sharedAchievementManager()->setLockFlags(data.UserUnlockedAchievements);
    store().setPlayerStates(data.PlayersState);
    return true;
}

bool loadChapters(GameService& service, std::string* error) {
    ts::getChapters::Response chapters;
    if (!step<5>(service, forUser<ts::getChapters::Request>(), chapters, "the chapters", error)) return false;
    store().setChaptersNormal(chapters.ChaptersNormal);
    store().setChaptersHard(chapters.ChaptersHard);
    store().setChaptersActivity(chapters.ChaptersActivity);
    return true;
}

bool loadUserValues(GameService& service, std::string* error) {
    ts::getUserVals::Response values;
    if (!step<127>(service, forUser<ts::getUserVals::Request>(), values, "the user values", error))
        return false;
    // Replaces the whole user record, including the one loadUserGameData stored, so the later of
    // the two calls wins.
    store().setUserbase(values.UserBase);
    store().setUserValues(values.UserVals);
    return true;
}

bool loadGifts(GameService& service, std::string* error) {
    ts::getTasks::Response tasks;
    if (!step<93>(service, forUser<ts::getTasks::Request>(), tasks, "the gifts", error)) return false;
    // Stored before the second call: if that one fails, the store holds the new gifts beside the
    // old gift lists.
    store().setGifts(tasks.Tasks);
    ts::getTaskRewards::Response rewards;
    if (!step<94>(service, forUser<ts::getTaskRewards::Request>(), rewards, "the gift lists", error))
        return false;
    // Built from a pair of iterators because the store's container type need not be the one in the
    // answer.
    store().setGiftRewards(tq::GlobalData::GiftRewards_t(rewards.AllTasksRewardsList.begin(),
                                                         rewards.AllTasksRewardsList.end()));
    return true;
}

bool logInAsTheLoginChain(GameService& service, const ClubAccount& club, std::string* error) {
    // Has to come first, since the requests below take their user id from the active login it
    // sets.
    if (!logInClub(service, club, error)) return false;
    // The club's server, its account token the one to log in with next time; no account of the
    // account service is named (a quick start's club).
    auto& accounts = store().getAccountSystem();
    accounts.ActiveLoginInfo.__set_ServerId(club.serverId);
    accounts.ActiveLoginInfo.__set_AccountId("");
    accounts.__set_DefaultAccountToken(club.accountToken);
    // The two run in this order and the first failure ends the chain, with the reason already in
    // error.
    if (!loadConfiguration(service, nullptr, error) || !loadGameDataAsTheChain(service, error)) return false;
    ts::getRenamedPlayers::Response renamed;
    if (!step<183>(service, forUser<ts::getRenamedPlayers::Request>(), renamed, "the renamed cards", error))
        return false;
    store().setChangeNameDic(renamed.PlayerList);
    auto attacksAsked = forUser<ts::getPvPMatchLog::Request>();
    attacksAsked.__set_AttackNotice(true);
    ts::getPvPMatchLog::Response attacks;
    if (!step<64>(service, attacksAsked, attacks, "the attacks", error)) return false;
    store().setPvPLog(attacks.PvPMatchLogList);
    auto bettingAsked = forUser<ts::getGamblingMatchs::Request>();
    bettingAsked.__set_SimpleResult(false);
    ts::getGamblingMatchs::Response betting;
    if (!step<139>(service, bettingAsked, betting, "the betting matches", error)) return false;
    store().setGambingMatchList(betting.GamblingMatchList);
    ts::getGamblingMatchInfo::Response bettingInfo;
    if (!step<140>(service, forUser<ts::getGamblingMatchInfo::Request>(), bettingInfo, "the betting", error))
        return false;
    store().setGambingMatchInfo(bettingInfo.GamblingMatchInfoDic);
    if (!loadChapters(service, error) || !loadGifts(service, error)) return false;
    // The chain's tolerant steps: stored only on a Result of 0.
    ts::queryPaymentPlanStatus::Response monthCards;
    // Called without step, so a failure here neither ends the login nor writes to error, and the
    // store keeps what it had. The test is also stricter than step's: a positive Result is not
    // stored either.
    if (callService<164>(service, forUser<ts::queryPaymentPlanStatus::Request>(), monthCards) &&
        monthCards.Result == 0)
        store().setMonthCardList(monthCards.StatusList);
    ts::getPaymentRewardStatus::Response payments;
    if (callService<130>(service, forUser<ts::getPaymentRewardStatus::Request>(), payments) &&
        payments.Result == 0)
        store().setPaymentRewardStatus(payments);
    ts::getCampInfos::Response camps;
    if (callService<166>(service, forUser<ts::getCampInfos::Request>(), camps) && camps.Result == 0)
        store().setCampInfo(camps);
    ts::getAchievementParams::Response params;
    // From here a failed call or a refusal ends the login again.
    if (!step<84>(service, forUser<ts::getAchievementParams::Request>(), params, "the achievement values",
                  error))
        return false;
    tq::AchievementManager::sharedAchievementManager()->setAchievementParams(params.AchievementParams);
    ts::getSystemNotice::Response notices;
    if (!step<86>(service, forUser<ts::getSystemNotice::Request>(), notices, "the notices", error))
        return false;
    for (auto& notice : notices.SystemNotices) {
        // The text is edited in place in the answer, which is stored after the loop: "Cup|Final"
        // becomes two lines. Storing first would leave the bars in the notices.
        notice.Title.Content = QuorvelLib::replace(notice.Title.Content, "|", "\n");
        notice.Contents.Content = QuorvelLib::replace(notice.Contents.Content, "|", "\n");
    }
    store().setAnnouncements(notices.SystemNotices);
    // No notice was seen on this device before: any notice is new.
    if (!notices.SystemNotices.empty()) store().setHasNewAnnouncement(true);
    auto broadcastsAsked = forUser<ts::getBroadcasting::Request>();
    broadcastsAsked.__set_IsGlobal(true);
    ts::getBroadcasting::Response broadcasts;
    if (!step<158>(service, broadcastsAsked, broadcasts, "the broadcasts", error)) return false;
    store().setBroadcastings(broadcasts.BroadcastingList);
    auto guildAsked = forUser<ts::getGuildDetail::Request>();
    guildAsked.__set_GuildId(-1);
    ts::getGuildDetail::Response guild;
    if (!step<70>(service, guildAsked, guild, "the guild", error)) return false;
    // A negative Result has already ended the chain in step. 1 means that the club is in no guild,
    // 0 that the answer carries one; another positive code, say 2, leaves the guild state in the
    // store as it was.
    if (guild.Result == 1) {
        store().setAlreadyFriendlyCount(0);
        store().setIsInGuild(false);
    } else if (guild.Result == 0) {
        store().setIsInGuild(true);
        store().setMyGuild(guild.GuildDetail);
        store().setAlreadyFriendlyCount(guild.AlreadyFriendlyCount);
    }
    return true;
}

bool settleTheDaysOffers(GameService& service, std::string* error) {
    auto signIn = forUser<ts::receiveTaskRewards::Request>();
    signIn.__set_TaskId(2);
    ts::receiveTaskRewards::Response taken;
    // Refused when it was taken already today: the offer is gone all the same.
    if (!callService<95>(service, signIn, taken)) {
        if (error) *error = "today's sign-in: the call failed";
        return false;
    }
    store().setHasNewAnnouncement(false);
    // Loaded again because taking the sign-in changes the gifts that an earlier load put in the
    // store.
    return loadGifts(service, error);
}

bool logInNewClub(GameService& service, const std::string& base, const std::string& uuid, ClubAccount* club,
                  std::string* error) {
    int16_t server = 0;
    // Has to precede createClub, which needs the default server's id from this answer.
    if (!loadServerList(service, base, &server, error)) return false;
    // The platform's user, as its start-up answer names it.
    Iapmgr::getme()->userId = uuid;
    ClubAccount created;
    if (!createClub(service, uuid, server, &created, error)) return false;
    if (!logInAsTheLoginChain(service, created, error)) return false;
    // Given out only after the whole chain has succeeded; on failure *club is unchanged, although
    // the server may already have created the club.
    if (club) *club = created;
    return true;
}

bool deviceOf(GameService& service, const std::string& base, const std::string& accountId, std::string* error) {
    const ClubAccount club = demoClub(accountId);
    // Tested before anything is written, so an unknown account leaves the store as it was.
    if (club.userId <= 0) {
        if (error) *error = "the world has no demo account " + accountId;
        return false;
    }
    int16_t server = 0;
    if (!loadServerList(service, base, &server, error)) return false;
    Iapmgr::getme()->userId = accountId + "-player";
    auto& accounts = store().getAccountSystem();
    // Assigned through the reference, this replaces the store's whole account system, so tokens
    // and accounts of an earlier login are gone. It has to come before the fields set below, which
    // it would wipe.
    accounts = tq::GlobalData::AccountSystem_t();
    tq::GlobalData::AccountRecord_t record;
    record.__set_GUID(accountId);
    record.__set_Token(club.accountToken);
    accounts.Accounts[accountId] = record;
    // The map was filled directly and not through its setter, so the mark that Thrift goes by for
    // a set field is raised by hand.
    accounts.__isset.Accounts = true;
    // No game token is set beside the id, because the automatic login that hands one out has not
    // run yet.
    accounts.ActiveLoginInfo.__set_UserId(club.userId);
    accounts.ActiveLoginInfo.__set_ServerId(club.serverId);
    accounts.ActiveLoginInfo.__set_AccountId(accountId);
    store().getUserbase() = clubsim::structs::Userbase();
    return true;
}

}  // namespace clubsim::walk
