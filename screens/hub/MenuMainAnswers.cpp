// The main menu's answers, by call code: the refreshes it sends on entry and the requests of
// its buttons.
#include <cstdint>

#include "codec/Thriftserialize.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getFriends_types.h"
#include "getGradeLeagues_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "queryBigMonthStatus_types.h"
#include "refreshShop_types.h"
#include "screens/hub/MenuMain.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "userGradeLeague_types.h"
#include "userQuest_types.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The 0x40 step of an answer whose negative results are not failures to show: only a
// positive result asks for the achievement check and drops the bit.
template <class R>
void positiveAchievementStep(R& answer) {
    // The cast to a signed byte keeps failures negative. In two's complement -1 also has bit 0x40
    // set, so the test for a result above zero has to come with the bit test, or a failure would
    // ask for an achievement check.
    const int result = static_cast<int8_t>(answer.Result);
    if (result > 0 && (result & 0x40)) {
        if (NotificationScene* overlay = NotificationScene::shared()) overlay->checkAchievement();
        // The reduced value goes back into the answer because callers test Result afterwards: 64
        // becomes 0 and counts as plain success, 65 becomes 1.
        answer.Result = static_cast<int8_t>(result - 0x40);
    }
}

}  // namespace

// The base class sees each response first, then the call code picks the handler. Codes without a
// case get nothing beyond the base class's handling.
void MenuMain::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (!response->isSucceed()) {
        // A failed request has to drop the pending mark as well, otherwise the next entry would
        // take the request as still running and skip its own.
        if (code == kUserValsCode) userValsPending = false;
        return;
    }
    switch (code) {
        case kChatAddressCode:
            onChatAddress(response);
            break;
        case kBigMonthCode:
            onBigMonthStatus(response);
            break;
        case kRefreshShopCode:
            onRefreshShopAnswer(response);
            break;
        case kFriendsCode:
            onFriendsAnswer(response);
            break;
        case kGiftsCode:
            onGiftsAnswer(response);
            break;
        case kUserValsCode:
            onUserVals(response);
            break;
        case kQuestCode:
            onQuests(response);
            break;
        case kGradeLeaguesCode:
            onGradeLeagues(response);
            break;
        case kUserGradeLeagueCode:
            onUserGradeLeague(response);
            break;
        default:
            break;
    }
}

// The request goes out from onEnterExt on each entry without a loading hint, so there is no hint
// to hide here and a negative result ends silently.
void MenuMain::onBigMonthStatus(engine::HttpResponse* response) {
    clubsim::transport::queryBigMonthStatus::Response answer;
    Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    if (static_cast<int8_t>(answer.Result) < 0) return;
    positiveAchievementStep(answer);
    // Tested after the achievement step, so a result of 64 has already become 0 and still updates
    // the red dot.
    if (answer.Result != 0) return;
    setCountRedPointNew("bigyuekacount", answer.IsEnable);
}

void MenuMain::onRefreshShopAnswer(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::refreshShop::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    // The callback borrows the local answer by reference, so it has to run before push returns. It
    // hands the new screen its type, items, currency, price and refresh time before the player can
    // act on them.
    ScreenCreators::shared().push(ScreenType::MenuShopRefresh, [&answer](QuorvelLib::Scene* scene) {
        auto* shop = dynamic_cast<RefreshShopEntry*>(scene);
        if (!shop) return;
        shop->setShopType(answer.ShopType);
        shop->setItemMap(answer.Items);
        shop->setRefreshCurrencyType(answer.Currency);
        shop->setRefreshPrice(answer.RefreshPrice);
        shop->setAutoRefreshTime(answer.RefreshTime);
    });
}

void MenuMain::onFriendsAnswer(engine::HttpResponse* response) {
    hideWebHint();
    // The mark of the last request sent; the loading panel keeps a second one from being
    // sent while the first is out.
    const int mark = getIntTable()[kFriendsMark];
    clubsim::transport::getFriends::Response answer;
    // Mark 1 means the chat asked for the list: the friends go straight to the chat screen, and
    // the list in GlobalData stays as it was. With another mark the answer is stored and no screen
    // opens.
    if (mark == 1) {
        if (!takeAnswer(response, answer)) return;
        const std::vector<clubsim::structs::structUserBriefBase> friends = answer.Friends;
        ScreenCreators::shared().push(ScreenType::MenuChat, [&friends](QuorvelLib::Scene* scene) {
            if (auto* chat = dynamic_cast<ChatEntry*>(scene)) chat->setFriendList(friends);
        });
        return;
    }
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    GlobalData::Friends_t merged = answer.Friends;
    // Guild friends are appended unless their Id is already among the direct friends. Friends 1
    // and 2 with guild friends 2 and 3 give 1, 2, 3, and for Id 2 the direct friend's entry is the
    // one kept.
    for (const auto& guildFriend : answer.GuildFriends) {
        bool known = false;
        for (const auto& listed : answer.Friends) known = known || listed.Id == guildFriend.Id;
        if (!known) merged.push_back(guildFriend);
    }
    data()->setFriends(merged);
}

void MenuMain::onGiftsAnswer(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::getTasks::Response answer;
    const bool decoded = Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    // No dialog either way; a failed or undecodable list leaves the stored gifts as they are,
    // and the rewards hub opens on them.
    if (decoded && static_cast<int8_t>(answer.Result) >= 0) {
        positiveAchievementStep(answer);
        data()->setGifts(answer.Tasks);
    } else {
        engine::log("gift list not read (result %d), the stored gifts are kept",
                    static_cast<int>(answer.Result));
    }
    ScreenCreators::shared().push(ScreenType::MenuRewards);
}

void MenuMain::onUserVals(engine::HttpResponse* response) {
    // Cleared before the answer is examined, so that a rejected answer also lets the next entry
    // send a new request.
    userValsPending = false;
    clubsim::transport::getUserVals::Response answer;
    if (!takeAnswer(response, answer)) return;
    applyUserValues(answer);
}

// Spreads one answer over the whole screen: first the members that the label methods read, then
// the dots and the carousel, and last the shared copies in GlobalData that the frame update and
// the one-second tick work from.
void MenuMain::applyUserValues(const clubsim::transport::getUserVals::Response& answer) {
    const clubsim::transport::getUserVals::structUserVals& values = answer.UserVals;
    // These three members have to be set before updateHelpTime, which picks its text from them and
    // takes no arguments.
    helpRemainTime = static_cast<float>(values.HelpRemainTime);
    friendsCount = values.FriendsCount;
    boostersFull = values.BoostCountIHave >= values.BoostSlotCountIhave;
    updateHelpTime();
    updateTrainingRoomState(values.TrainRoomStatus);

    friendRequestCount = values.FriendRequestCount;
    friendRequest();
    friendsCallingHelp = values.HasFriendsCallingHelp ? 1 : 0;
    showfriendsCall();

    // One dot sums six counters. Widening the first operand makes the whole left-to-right sum
    // 64-bit, so it cannot overflow before saturate32 receives it.
    setCountRedPointNew("amcount",
                        saturate32(int64_t(values.PvPAttackCount) + values.PvPBeAttackCount +
                                   values.AnnouncementsRewardCount + values.ChampionshipRewardCount +
                                   values.GamblingRewardCount + values.MailCount));

    if (leaderboardButton) leaderboardButton->setVisible(true);
    initLeaderborder(values.LeadBoardTop1List);

    // A negative time means no online reward, and the button is hidden. From zero up the button
    // shows: with 90 seconds left the timer is visible and the dot is 0, with none left the timer
    // is hidden and the dot is 1.
    const int due = values.OnlineRewardCanRecieveTime;
    const int left = secondsUntil(due, data()->getCurServerTime());
    onlineRewardDue = due >= 0 && left < 1;
    engine::Node* root = getRootNode();
    if (auto* button = seek<engine::Node>(root, "btnOnlineReward")) button->setVisible(due >= 0);
    if (auto* timer = seek<engine::ui::Text>(root, "onlineRewardTimer")) {
        timer->setVisible(due >= 0 && left > 0);
        if (due >= 0 && left > 0) timer->setString(QuorvelLib::timeStamp2RemineTime(left));
    }
    setCountRedPointNew("onlineRewardCount", onlineRewardDue ? 1 : 0);

    setTaskRemind(values.NewQuestCount, values.DoneQuestCount);
    setCountRedPointNew("amRewardCount", values.CreditRewardCount);

    // Storing the record is enough to refresh money, level and energy: onUpdate compares it with
    // the shown values on each frame and redraws what differs.
    data()->setUserbase(answer.UserBase);
    // The one-second tick reads the online reward time from this copy, and getCanRecevieGiftNum
    // reads the energy gift windows from it.
    data()->setUserValues(values);

    if (NotificationScene* overlay = NotificationScene::shared()) {
        // Each order the server still lists as unreceived is passed on for a purchase check. A
        // missing key is passed as an empty string, so an incomplete order is not dropped here.
        for (const auto& order : values.OrdersNeedReceive) {
            const auto id = order.find("OrderGUID");
            const auto receipt = order.find("Receipt");
            overlay->forceIAPCheck(id == order.end() ? std::string() : id->second,
                                   receipt == order.end() ? std::string() : receipt->second);
        }
    }
}

// Runs as a chain: the first quest with status 1 causes a request for its type, whose answer comes
// back here, until no such quest is left or a type repeats. Then the task screen opens on the list
// stored last.
void MenuMain::onQuests(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::userQuest::Response answer;
    if (!takeAnswer(response, answer)) return;
    data()->setTasks(answer.Quests);
    const clubsim::transport::userQuest::structQuest* due = nullptr;
    for (const auto& quest : answer.Quests) {
        if (quest.Status == 1) {
            due = &quest;
            break;
        }
    }
    // A type below 1 cannot be asked for by a follow-up, so the list opens at once, as it does
    // when no quest has status 1.
    if (!due || due->Type < 1) {
        ScreenCreators::shared().push(ScreenType::MenuTasks);
        return;
    }
    // A server that keeps answering with the same quest due would make the chain endless: each
    // type is viewed once per press, then the list opens as it stands.
    if (!questTypesViewed.insert(due->Type).second) {
        engine::log("quest type %d already viewed, the quest list opens", static_cast<int>(due->Type));
        ScreenCreators::shared().push(ScreenType::MenuTasks);
        return;
    }
    sendQuest(due->Type);
}

// First half of opening the league screen: the league table is stored, then the user's own
// standing is requested, and onUserGradeLeague finishes the job.
void MenuMain::onGradeLeagues(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::getGradeLeagues::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.GradeLeagues.empty()) {
        MessageBoxEx_Tq::showOk(text(1708), text(1709), nullptr, nullptr);
        return;
    }
    // Has to be stored before the second request is answered, because onUserGradeLeague looks the
    // user's grade up in this table.
    data()->setGradLeagues(answer);
    clubsim::transport::userGradeLeague::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ClearGradeChangeFlag(true);
    request.__set_FetchLeaderboard(true);
    request.__set_FetchMatchLog(true);
    request.__set_FetchGradeChangeLog(true);
    sendBinaryRequestone(kUserGradeLeagueCode, &request, nullptr);
    // The hint was hidden at the top for the first answer and is shown again while the second
    // request is out.
    showWebHint();
}

void MenuMain::onUserGradeLeague(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::userGradeLeague::Response answer;
    if (!takeAnswer(response, answer)) return;
    // A grade that the stored table lacks ends with a message, before the user's league data is
    // replaced.
    if (data()->getGradLeagues().GradeLeagues.count(answer.GradeId) == 0) {
        MessageBoxEx_Tq::showOk(text(1708), text(1710), nullptr, nullptr);
        return;
    }
    // Stored ahead of the result test, so the data is also updated when only the server's message
    // is shown.
    data()->setMyGradLeague(answer);
    if (answer.Result == kGradeLeagueMessageResult) {
        MessageBoxEx_Tq::showOk("", answer.Message, nullptr, nullptr);
        return;
    }
    ScreenCreators::shared().push(ScreenType::MenuGradeLeague);
}

}  // namespace tq
