// The post-login data chain of the login flow: the answer handler that stores each answer,
// raises the progress and sends the next request, one at a time.
//
//   124 autoLogin -> 4 configuration -> (state LF_GETGAMEDATA) 1 game data -> 183 renamed
//   players -> 64 PvP log -> 139 betting matches -> 140 betting info -> 5 chapters -> 93 gifts
//   -> 94 gift rewards -> 164 month cards -> 130 payment rewards -> 166 camps -> 84 achievement
//   parameters -> 86 notices -> 158 broadcasts -> 70 guild -> finished.
//
// Every failing answer ends the chain in a dialog whose button leads to the account picker (or
// club creation), except the three tolerant steps 164, 130 and 166, which store only a Result
// of 0 and always go on.
#include <cstdint>
#include <string>

#include "autoLogin_types.h"
#include "codec/CCFileManagerRecords.h"
#include "codec/SaveFileIo.h"
#include "framework/DigestZip.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AchievementManager.h"
#include "getAchievementParams_types.h"
#include "getBroadcasting_types.h"
#include "getCampInfos_types.h"
#include "getChapters_types.h"
#include "getGamblingMatchInfo_types.h"
#include "getGamblingMatchs_types.h"
#include "getGlobalVals_types.h"
#include "getGuildDetail_types.h"
#include "getPaymentRewardStatus_types.h"
#include "getPvPMatchLog_types.h"
#include "getRenamedPlayers_types.h"
#include "getSystemNotice_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserGameData_types.h"
#include "net/Server.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "queryPaymentPlanStatus_types.h"
#include "screens/login/MenuLoginBlock.h"
#include "screens/login/MenuLoginFlow.h"
#include "ui/NotificationScene.h"

namespace tq {

namespace {

// The Tutorial field of the last game-data answer: it chooses the screen after the flow.
bool s_tutorialAhead = false;

// The numbers go out with the requests, and the answer handler picks the record type to decode by
// the same number. A new step therefore needs its code here, a way to send it and a case in the
// handler.
enum Code : int {
    kGameData = 1,
    kConfig = 4,
    kChapters = 5,
    kPvPLog = 64,
    kGuild = 70,
    kAchievementParams = 84,
    kNotices = 86,
    kGifts = 93,
    kGiftRewards = 94,
    kPaymentRewards = 130,
    kBettingMatches = 139,
    kBettingInfo = 140,
    kBroadcasts = 158,
    kMonthCards = 164,
    kCamps = 166,
    kRenamedPlayers = 183,
    kAutoLogin = 124
};

constexpr int kRetryButton = 10;
constexpr int kExitButton = 70;

std::string textOf(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// Decodes the answer (a body that does not decode is -81 "ERROR-81") and gives its Result:
// bit 0x40 of a positive Result asks the overlay's achievement check and is taken off.
template <class R>
int readAnswer(engine::HttpResponse* response, R& record) {
    Thriftserialize::deserializeResponse(&record, response->getResponseBody());
    // The Result is read as a signed byte, so failures come out negative whatever the field's
    // declared type.
    int result = static_cast<int8_t>(record.Result);
    // The sign has to be tested first, because negative values carry the bit as well: -5 is 0xFB,
    // which contains 0x40. A Result of 0x41 (65) becomes 1 and 0x40 becomes 0, so the callers can
    // compare with plain 0 and 1.
    if (result > 0 && (result & 0x40)) {
        if (NotificationScene* overlay = NotificationScene::shared()) overlay->checkAchievement();
        result -= 0x40;
        // The cleaned value goes back into the record too, as some callers hand the whole record
        // to the store.
        record.Result = static_cast<decltype(record.Result)>(result);
    }
    return result;
}

// The texts mark their line breaks with a bar: "Cup|Starts today" becomes two lines.
void replaceBars(std::string& text) {
    text = QuorvelLib::replace(text, "|", "\n");
}

// Only the colour and text of the title and the contents count. A change in any other field of a
// notice does not make it new for the player.
bool sameNotice(const clubsim::transport::getSystemNotice::SystemNotice& a,
                const clubsim::transport::getSystemNotice::SystemNotice& b) {
    return a.Title.Color == b.Title.Color && a.Title.Content == b.Title.Content &&
           a.Contents.Color == b.Contents.Color && a.Contents.Content == b.Contents.Content;
}

// Covers the two fields that every request built here needs; the caller adds the fields of its own
// step. The record type must have both setters, or the template does not compile.
template <class R>
R requestWith(int32_t userId) {
    R request;
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    request.__set_UserId(userId);
    return request;
}

}  // namespace

// The value is file-wide rather than a member, so it outlives the screen and can be asked without
// one. It is false until a game data answer has been stored, and a later login overwrites it.
bool MenuLoginFlow::tutorialAhead() {
    return s_tutorialAhead;
}

void MenuLoginFlow::chainDialog(const std::string& message) {
    // The chain stops here: the loading panel goes, or it would swallow the dialog's keys.
    hideWebHint();
    // Dialog id 0 brings the button press to SolveConfirmDialogResult, which leaves this screen.
    // Nothing is sent again from here, so a caller must return after this call.
    ConfirmDialog::confirm(textOf(294), message, kRetryButton, this, 0, 0);
}

// The user id is read afresh for each step, from the active login that the whole chain works on.
// Login, configuration, game data and broadcasts have their own senders and are not known here.
void MenuLoginFlow::sendStep(int code) {
    const int32_t userId = GlobalData::sharedGlobalData()->getAccountSystem().ActiveLoginInfo.UserId;
    switch (code) {
        case kRenamedPlayers: {
            auto request = requestWith<clubsim::transport::getRenamedPlayers::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kPvPLog: {
            auto request = requestWith<clubsim::transport::getPvPMatchLog::Request>(userId);
            request.__set_AttackNotice(true);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kBettingMatches: {
            auto request = requestWith<clubsim::transport::getGamblingMatchs::Request>(userId);
            request.__set_SimpleResult(false);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kBettingInfo: {
            auto request = requestWith<clubsim::transport::getGamblingMatchInfo::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kChapters: {
            auto request = requestWith<clubsim::transport::getChapters::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kGifts: {
            auto request = requestWith<clubsim::transport::getTasks::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kGiftRewards: {
            auto request = requestWith<clubsim::transport::getTaskRewards::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kMonthCards: {
            auto request = requestWith<clubsim::transport::queryPaymentPlanStatus::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kPaymentRewards: {
            auto request = requestWith<clubsim::transport::getPaymentRewardStatus::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kCamps: {
            auto request = requestWith<clubsim::transport::getCampInfos::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kAchievementParams: {
            auto request = requestWith<clubsim::transport::getAchievementParams::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kNotices: {
            auto request = requestWith<clubsim::transport::getSystemNotice::Request>(userId);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        case kGuild: {
            auto request = requestWith<clubsim::transport::getGuildDetail::Request>(userId);
            request.__set_GuildId(-1);
            sendBinaryRequestone(code, &request, nullptr);
            break;
        }
        default:
            // An unlisted code sends nothing, so no answer would come to carry the chain on; the
            // log line is the only trace of it.
            engine::log("login flow: no chain step for %d", code);
            break;
    }
}

// A method of its own because it is public: others can ask for the broadcasts without going
// through sendStep. The answer takes the same path as in the chain and so leads on to the guild
// request.
void MenuLoginFlow::getBroadcastings() {
    auto request = requestWith<clubsim::transport::getBroadcasting::Request>(
        GlobalData::sharedGlobalData()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_IsGlobal(true);
    sendBinaryRequestone(kBroadcasts, &request, nullptr);
}

// The MD5 tells the server which configuration the client has cached. A positive Result then means
// that the cache is current, and an empty MD5 asks for the whole configuration.
void MenuLoginFlow::sendConfigRequest(const std::string& md5) {
    auto request = requestWith<clubsim::transport::getGlobalVals::Request>(
        GlobalData::sharedGlobalData()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ClientMD5(md5);
    sendBinaryRequestone(kConfig, &request, nullptr);
}

// Each answer is routed by its request code. The first switch takes the steps with rules of their
// own, each returning when done; the plain steps fall through to the second one, where a shared
// lambda handles them. Only one request is under way at a time, so the steps need no protection
// against answers that overtake each other.
void MenuLoginFlow::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (response) MenuCommon::onHttpRequestCompleted(client, response);
    // A transfer that failed has no body to decode, so it is sorted out before any record is read.
    // Its dialog carries id 1 and is handled like those of the chain.
    if (!response || !response->isSucceed()) {
        ConfirmDialog::confirm(textOf(149), textOf(340), kRetryButton, this, 1, 0);
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    AchievementManager* achievements = AchievementManager::sharedAchievementManager();
    const int code = requestCode(response);
    switch (code) {
        case kAutoLogin:
            onAutoLogin(response);
            return;
        case kConfig:
            onConfig(response);
            return;
        case kGameData:
            onGameData(response);
            return;
        case kNotices:
            onNotices(response);
            return;
        case kGuild:
            onGuild(response);
            return;
        case kMonthCards: {
            clubsim::transport::queryPaymentPlanStatus::Response answer;
            // Only a plain 0 is stored. The next request is sent outside this test, so a failure
            // here costs the month card list and the bar's move to 55, but not the login.
            if (readAnswer(response, answer) == 0) {
                data->setMonthCardList(answer.StatusList);
                progress = 55;
            }
            sendStep(kPaymentRewards);
            return;
        }
        case kPaymentRewards: {
            clubsim::transport::getPaymentRewardStatus::Response answer;
            // The whole record is stored here rather than one list out of it. This step does not
            // move the bar; the next rise comes with the camps.
            if (readAnswer(response, answer) == 0) data->setPaymentRewardStatus(answer);
            sendStep(kCamps);
            return;
        }
        case kCamps: {
            clubsim::transport::getCampInfos::Response answer;
            if (readAnswer(response, answer) == 0) {
                data->setCampInfo(answer);
                progress = 60;
            }
            sendStep(kAchievementParams);
            return;
        }
        default:
            break;
    }

    // The steps that store one field and go on; any failing Result ends the chain.
    auto step = [&](auto& answer, int nextProgress, int next, auto store) {
        if (readAnswer(response, answer) < 0) {
            chainDialog(answer.Message);
            return;
        }
        store(answer);
        if (nextProgress > 0) progress = nextProgress;
        if (next == kBroadcasts) {
            getBroadcastings();
        } else {
            sendStep(next);
        }
    };
    switch (code) {
        case kRenamedPlayers: {
            clubsim::transport::getRenamedPlayers::Response answer;
            step(answer, 0, kPvPLog, [&](auto& a) { data->setChangeNameDic(a.PlayerList); });
            break;
        }
        case kPvPLog: {
            clubsim::transport::getPvPMatchLog::Response answer;
            step(answer, 25, kBettingMatches, [&](auto& a) { data->setPvPLog(a.PvPMatchLogList); });
            break;
        }
        case kBettingMatches: {
            clubsim::transport::getGamblingMatchs::Response answer;
            step(answer, 30, kBettingInfo, [&](auto& a) { data->setGambingMatchList(a.GamblingMatchList); });
            break;
        }
        case kBettingInfo: {
            clubsim::transport::getGamblingMatchInfo::Response answer;
            step(answer, 35, kChapters, [&](auto& a) { data->setGambingMatchInfo(a.GamblingMatchInfoDic); });
            break;
        }
        case kChapters: {
            clubsim::transport::getChapters::Response answer;
            // One answer fills three stores: the normal, hard and activity chapters arrive
            // together.
            step(answer, 40, kGifts, [&](auto& a) {
                data->setChaptersNormal(a.ChaptersNormal);
                data->setChaptersHard(a.ChaptersHard);
                data->setChaptersActivity(a.ChaptersActivity);
            });
            break;
        }
        case kGifts: {
            clubsim::transport::getTasks::Response answer;
            step(answer, 45, kGiftRewards, [&](auto& a) { data->setGifts(a.Tasks); });
            break;
        }
        case kGiftRewards: {
            clubsim::transport::getTaskRewards::Response answer;
            step(answer, 50, kMonthCards, [&](auto& a) { data->setGiftRewards(a.AllTasksRewardsList); });
            break;
        }
        case kAchievementParams: {
            clubsim::transport::getAchievementParams::Response answer;
            // The parameters go to the achievement manager, not to the global data. By now it has
            // been given the definitions from the configuration and the lock flags from the game
            // data.
            step(answer, 70, kNotices,
                 [&](auto& a) { achievements->setAchievementParams(a.AchievementParams); });
            break;
        }
        case kBroadcasts: {
            clubsim::transport::getBroadcasting::Response answer;
            step(answer, 0, kGuild, [&](auto& a) { data->setBroadcastings(a.BroadcastingList); });
            break;
        }
        // An answer with a code that neither switch knows changes nothing and does not move the
        // chain.
        default:
            break;
    }
}

// A successful login does three things in a fixed order: it points the URL table at the club's
// server, stores the new game token, and only then asks for the configuration, which has to go to
// that server.
void MenuLoginFlow::onAutoLogin(engine::HttpResponse* response) {
    clubsim::transport::autoLogin::Response answer;
    const int result = readAnswer(response, answer);
    if (result < 0) {
        hideWebHint();
        // The Result chooses title and button: -40 gives title 292 with the exit button, -5 the
        // same title with the retry button, and any other failure, such as the -81 of an
        // undecodable body, title 293 with retry. All of them carry dialog id 0.
        if (result == -40) {
            ConfirmDialog::confirm(textOf(292), answer.Message, kExitButton, this, 0, 0);
        } else {
            ConfirmDialog::confirm(textOf(result == -5 ? 292 : 293), answer.Message, kRetryButton, this, 0,
                                   0);
        }
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    progress = 10;
    data->setCrtSelectServer(answer.ServerId);
    // The server list was loaded before this screen opened; the answer names only an id, and the
    // host comes from this list.
    const GlobalData::ServerList_t& servers = data->getId2ServerList();
    auto server = servers.find(answer.ServerId);
    if (server == servers.end()) {
        // No host to call: the chain stops here rather than sending to an empty address.
        engine::log("login flow: server %d is not in the server list", int(answer.ServerId));
        chainDialog(answer.Message.empty() ? textOf(340) : answer.Message);
        return;
    }
    Server* urls = Server::sharedServer();
    // A bare host gets "http://"; one that names its scheme keeps it.
    urls->setHostIp(server->second.Host);
    // The host must be set first, since the URLs are rebuilt from it. Without this call the
    // following steps would still use the URLs of the server asked before.
    urls->refreshUrls();

    GlobalData::AccountSystem_t& accounts = data->getAccountSystem();
    GlobalData::LoginInfo_t& active = accounts.ActiveLoginInfo;
    active.__set_ServerId(answer.ServerId);
    active.__set_GameToken(answer.NewGameToken);
    // The active login is copied into its account only after the server id and the token have been
    // set, so the stored copy carries the new ones. The index operators create the account or the
    // user entry when it is missing.
    if (!active.AccountId.empty()) {
        GlobalData::AccountRecord_t& account = accounts.Accounts[active.AccountId];
        account.Users[active.UserId] = active;
        // The maps are changed in place, past the generated setters, so their flags are raised by
        // hand; Thrift leaves an optional field out of the written record while its flag is down.
        account.__isset.Users = true;
        accounts.__isset.Accounts = true;
    }
    if (!data->saveAccountSystem()) engine::log("login flow: the account store was not saved");
    // Each login gets its own single attempt at asking for the whole configuration.
    askedFreshConfig = false;
    sendConfigRequest(QuorvelLib::getFileMd5(configPath().c_str()));
}

// A Result of 0 brings a fresh configuration, which is cached and used; a positive one says that
// the cached file is current, and the values are read from there. Both ways go on to the game
// data.
void MenuLoginFlow::onConfig(engine::HttpResponse* response) {
    clubsim::transport::getGlobalVals::Response answer;
    const int result = readAnswer(response, answer);
    if (result < 0) {
        chainDialog(answer.Message);
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    AchievementManager* achievements = AchievementManager::sharedAchievementManager();
    if (result == 0) {
        progress = 15;
        // The bytes are saved as they came, not written anew from the record, because the MD5 for
        // the next login is taken over this file. A failed write is only logged: the values in
        // memory are complete, and the login goes on.
        const std::vector<char>& body = *response->getResponseData();
        if (!Thriftserialize::SaveFileIo::writeAtomically(
                configPath(), reinterpret_cast<const unsigned char*>(body.data()), body.size())) {
            engine::log("login flow: the configuration was not cached");
        }
        data->setGlobalVals(answer.GlobalVals);
        // The definitions have to be in place before the game data step sets the lock flags and a
        // later step the parameters.
        achievements->initAchievementSystem(answer.GlobalVals.Achievements);
        data->setPlayersDic(answer.GlobalVals.PlayersDic);
        data->setGoodsDic(answer.GlobalVals.GoodsDic);
        data->setAvatarSystem(answer.GlobalVals.AvatarSystemDef);
        data->setSymbolSystem(answer.GlobalVals.SymbolSystemDef);
        // The game data is asked for through the state machine, not sent directly, so that the
        // return from the block screen can enter the same state again.
        switchState(LF_GETGAMEDATA, true);
        return;
    }
    // The cached configuration is current.
    clubsim::transport::getGlobalVals::Response cached;
    if (!QuorvelLib::CCFileManager::deserializeFromFile(&cached, configPath().c_str())) {
        // Missing, or moved aside as not decoding: ask once for the whole configuration.
        if (askedFreshConfig) {
            chainDialog(answer.Message.empty() ? textOf(340) : answer.Message);
            return;
        }
        engine::log("login flow: no usable cached configuration, asking for it whole");
        // The flag goes up before the request. If the second answer again points to a cache that
        // cannot be read, the test above ends the chain in a dialog instead of asking forever.
        askedFreshConfig = true;
        sendConfigRequest("");
        return;
    }
    data->setGlobalVals(cached.GlobalVals);
    achievements->initAchievementSystem(cached.GlobalVals.Achievements);
    data->setPlayersDic(cached.GlobalVals.PlayersDic);
    data->setGoodsDic(cached.GlobalVals.GoodsDic);
    switchState(LF_GETGAMEDATA, true);
}

// A negative Result ends the chain and 1 parks it under the block screen. Other values store the
// user's data and start the run of requests that sendStep sends.
void MenuLoginFlow::onGameData(engine::HttpResponse* response) {
    clubsim::transport::getUserGameData::Response answer;
    const int result = readAnswer(response, answer);
    if (result < 0) {
        chainDialog(answer.Message);
        return;
    }
    progress = 20;
    // This comes before anything is stored, because the same request is sent again after the wait
    // and its later answer supplies the data. With a BlockCountDown of 30, or -30, the block
    // screen counts from 30.
    if (result == 1) {
        // A PvP match of the user is still running: wait it out above this screen. The block's
        // countdown is the wait the player sees, so the chain's loading panel goes while it
        // stands (it would cover the countdown) and comes back when the chain goes on.
        auto* block = QuorvelLib::makeScreen<MenuLoginBlock>();
        if (!block) return;
        block->startTimer(static_cast<float>(answer.BlockCountDown));
        hideWebHint();
        QuorvelLib::Director::pushScene(block);
        // The state changes under the pushed screen; its solver raises the loading panel and asks
        // again once this screen is stepped after the block has closed.
        switchState(LF_WAIT_BLOCK, true);
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    // The store takes the record of the user logging in now.
    data->getUserbase().Id = 0;
    data->setUserbase(answer.UserBaseInfo);
    data->setUserTeam(answer.UserTeam);
    data->setBag(answer.UserBag);
    // Kept for finish, which chooses between the intro and the hub many answers later.
    s_tutorialAhead = answer.UserBaseInfo.Tutorial;
    AchievementManager::sharedAchievementManager()->setLockFlags(answer.UserUnlockedAchievements);
    data->setPlayerStates(answer.PlayersState);
    sendStep(kRenamedPlayers);
}

void MenuLoginFlow::onNotices(engine::HttpResponse* response) {
    clubsim::transport::getSystemNotice::Response answer;
    if (readAnswer(response, answer) < 0) {
        chainDialog(answer.Message);
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    progress = 75;
    data->setAnnouncements(answer.SystemNotices);
    clubsim::transport::getSystemNotice::Response saved;
    // Missing, or not decoding (then moved aside): an empty saved list.
    QuorvelLib::CCFileManager::deserializeFromFile(&saved, noticePath().c_str());
    // The bars are replaced before the comparison because the saved list was written after the
    // same replacement. Compared raw, "A|B" would differ from the saved two-line text at every
    // login and mark old notices as new.
    for (auto& notice : answer.SystemNotices) {
        replaceBars(notice.Title.Content);
        replaceBars(notice.Contents.Content);
    }
    // Sizes are compared first, which also keeps the index inside both lists. The comparison goes
    // by position, so the same notices in another order count as a change.
    bool differ = answer.SystemNotices.size() != saved.SystemNotices.size();
    for (size_t i = 0; !differ && i < answer.SystemNotices.size(); ++i) {
        differ = !sameNotice(answer.SystemNotices[i], saved.SystemNotices[i]);
    }
    if (differ) {
        if (!QuorvelLib::CCFileManager::serializeToFile(&answer, noticePath().c_str())) {
            engine::log("login flow: the notices were not saved");
        }
        // An emptied list replaces the saved one but raises no mark, as there is nothing to read.
        // When the save failed the mark is raised all the same, and the old file makes the lists
        // differ again at the next login.
        if (!answer.SystemNotices.empty()) data->setHasNewAnnouncement(true);
    }
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->setHasLogin(true);
    getBroadcastings();
    // The broadcasts step passes a progress of 0, so the bar stays at 80 until the guild answer.
    progress = 80;
}

// The last step of the chain. It only sets the flag and the final progress; the next update of the
// screen does the hand-over.
void MenuLoginFlow::onGuild(engine::HttpResponse* response) {
    clubsim::transport::getGuildDetail::Response answer;
    const int result = readAnswer(response, answer);
    if (result < 0) {
        chainDialog(answer.Message);
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    // A Result of 1 means that the user has no guild, so the friendly count is cleared with the
    // guild flag. Any other positive Result leaves the stored guild data as it was, and the login
    // still finishes.
    if (result == 1) {
        data->setAlreadyFriendlyCount(0);
        data->setIsInGuild(false);
    } else if (result == 0) {
        data->setIsInGuild(true);
        data->setMyGuild(answer.GuildDetail);
        data->setAlreadyFriendlyCount(answer.AlreadyFriendlyCount);
    }
    finished = true;
    progress = kFinishedProgress;
}

}  // namespace tq
