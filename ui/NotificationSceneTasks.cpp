// The overlay's server tasks: the requests that belong to no single screen, and the dispatch
// of their answers (NotificationScene.h).
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/Variant.h"
#include "game/AchievementManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getAchievementParams_types.h"
#include "getBroadcasting_types.h"
#include "getHelp_types.h"
#include "getUserBase_types.h"
#include "iapCheck_types.h"
#include "net/RequestUserData.h"
#include "net/Server.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/Log.h"
#include "ui/MenuHelp.h"
#include "ui/NotificationScene.h"
#include "ui/TextFormat.h"
#include "verifyAchievements_types.h"

namespace tq {

namespace {

// These codes go out with the requests below and come back through requestCode(), so a new one
// needs a case in onHttpRequestCompleted, and for a binary answer one in onBinaryAnswer too.
constexpr int kUserBase = 0;
constexpr int kVerifyAchievements = 83;
constexpr int kAchievementParams = 84;
constexpr int kHeartBeat = 106;
constexpr int kIapCheck = 129;
constexpr int kBroadcasting = 158;
constexpr int kOrderStatus = 178;
constexpr int kHelp = 185;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

int activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

// A whole decimal integer with nothing but blanks and line breaks around it.
bool parseWholeNumber(const std::string& body, long long& value) {
    const std::string text = QuorvelLib::Trim(body);
    if (text.empty()) return false;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i >= text.size()) return false;
    // The digits are checked by hand because strtoll stops quietly at the first other character:
    // "12ab" would pass as 12. A lone sign has already failed above.
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
    }
    // strtoll reports an overflow through errno but never clears it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0;
}

// A decimal number (the server clock), blanks and line breaks around it allowed.
bool parseNumber(const std::string& body, double& value) {
    const std::string text = QuorvelLib::Trim(body);
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: for "12.5s" strtod stops at the "s", end does not reach the
    // terminator, and the body is refused.
    return errno == 0 && end && *end == '\0';
}

// The star achievement of the id anywhere in the tree, or null.
clubsim::structs::StarAchievement* findStar(short id) {
    // Stops at the first match. The pointer aims into the manager's own tree, so setting
    // IsUnlocked through it in onBinaryAnswer is what calcAchievementResults sees on its next
    // pass.
    auto& groups = AchievementManager::sharedAchievementManager()->getAchievementSystem().AchievementGroups;
    for (auto& group : groups) {
        for (auto& achievement : group.second.Achievements) {
            for (auto& star : achievement.second.StarAchievements) {
                if (star.second.ID == id) return &star.second;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::vector<short> NotificationScene::getPendingAchievementIds() const {
    std::vector<short> ids;
    for (const auto& entry : pendingAchievements) ids.push_back(entry.first);
    return ids;
}

std::map<std::string, clubsim::structs::Receipt>* NotificationScene::activeReceipts() {
    auto& receipts = data()->getSavedIAPReceipts().Receipts;
    // find rather than operator[], so that asking for a user without receipts adds no empty entry
    // to the saved data; callers must handle null.
    auto found = receipts.find(activeUserId());
    return found == receipts.end() ? nullptr : &found->second;
}

const std::string* NotificationScene::orderOf(engine::HttpResponse* response) {
    // Reads back the order id that keepSubject attached on sending; the answer to an order poll is
    // a bare number and cannot name its order.
    engine::HttpRequest* request = response ? response->getHttpRequest() : nullptr;
    return request ? RequestUserData::text(*this, request->getUserData()) : nullptr;
}

// --- Energy -------------------------------------------------------------------------------

bool NotificationScene::getIsUserBaseNeedUpdate() {
    // Reads like a query but changes the user base: when the next point is due, it grants one
    // energy locally and returns true. A call grants at most one, and a full user returns before
    // anything changes.
    clubsim::structs::Userbase& user = data()->getUserbase();
    if (user.Energy >= user.EnergyMax) return false;
    const int step = data()->getGlobalVals().EnergyIncreaseStep;
    // Example: CurServerTime 1000 and EnergyUpdateTime 50 put the next point at 1052. With a step
    // of 300, granting it moves EnergyUpdateTime to 350, so the following point is due at 1352.
    // The additions are done in 64 bits.
    int remaining =
        secondsUntil(int64_t(user.CurServerTime) + user.EnergyUpdateTime + 2, data()->getCurServerTime());
    if (remaining > step) remaining = step;
    if (remaining >= 1) return false;
    user.Energy += 1;
    user.EnergyUpdateTime = saturatingAdd(user.EnergyUpdateTime, step);
    return true;
}

void NotificationScene::sendUserBase() {
    clubsim::transport::getUserBase::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kUserBase, &request, nullptr);
}

// --- Heartbeat ----------------------------------------------------------------------------

void NotificationScene::heartBeat() {
    heartBeatTimer = 0;
    std::map<std::string, std::string> params{
        {"ServerId", QuorvelLib::i2string(Server::sharedServer()->getserverId())},
        {"UserId", QuorvelLib::i2string(data()->getUserbase().Id)}};
    sendPostRequest(kHeartBeat, &params, nullptr);
}

// --- Purchase orders ----------------------------------------------------------------------

void NotificationScene::checkIAPHeartBeat(float dt) {
    // IAPCheckLocked is non-zero while a poll or the verification that follows it is under way, so
    // no second poll starts meanwhile. These early returns also leave orderPollTimer where it
    // stands.
    if (!HasLogin || IAPCheckLocked != 0) return;
    auto* receipts = activeReceipts();
    if (!receipts || receipts->empty()) return;
    orderPollTimer += dt;
    // resetIAPHeartBeatParam leaves the interval at 0; this lifts it to the shortest wait before
    // the comparison.
    if (orderPollInterval <= kOrderPollFirstInterval) orderPollInterval = kOrderPollFirstInterval;
    if (orderPollTimer < orderPollInterval) return;
    orderPollTimer = 0;

    // Orders are polled in turn, one per interval. The modulo brings the index back in range after
    // receipts were deleted: index 3 with 2 receipts left becomes 1, the second order. The empty
    // check above keeps the divisor from being 0.
    orderPollIndex %= static_cast<int>(receipts->size());
    auto polled = receipts->begin();
    std::advance(polled, orderPollIndex);
    ++orderPollIndex;

    const std::string& orderId = polled->first;
    std::map<std::string, std::string> params{
        {"userId", QuorvelLib::i2string(data()->getUserbase().Id)},
        {"gameToken", data()->getAccountSystem().ActiveLoginInfo.GameToken},
        {"orderGUID", orderId},
        {"channel", data()->getPackageSpecial().ChannelName}};
    sendPostRequest(kOrderStatus, &params, RequestUserData::keepSubject(*this, kOrderStatus, orderId));

    IAPCheckLocked = 1.0f;
    // Backs off: at the tenth poll before is 9, so the count restarts and the interval doubles, up
    // to kOrderPollLongestInterval. Ten more polls pass before the next doubling.
    const int before = orderPollCount;
    ++orderPollCount;
    if (before >= 9) {
        orderPollCount = 0;
        orderPollInterval = std::min(orderPollInterval * 2, kOrderPollLongestInterval);
    }
}

void NotificationScene::resetIAPHeartBeatParam() {
    orderPollTimer = 0;
    orderPollInterval = 0;
    orderPollCount = 0;
}

void NotificationScene::sendVerification(const std::string& orderId,
                                         const clubsim::structs::Receipt& receipt) {
    clubsim::transport::iapCheck::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    clubsim::transport::iapServerCheck::AppleRequest proof;
    proof.__set_UserId(activeUserId());
    // The saved content is encoded here, while forceIAPCheck sends its receipt argument just as
    // given, so its caller must pass it ready for sending.
    proof.__set_Receipt(QuorvelLib::base64Encode(receipt.ReceiptContent));
    proof.__set_OrderGUID(orderId.empty() ? receipt.ReceiptContent : orderId);
    request.__set_AppleRequest(proof);
    request.__set_ProductId(receipt.ProductId);
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kIapCheck, &request, RequestUserData::keepSubject(*this, kIapCheck, orderId));
}

void NotificationScene::forceIAPCheck(const std::string& orderId, const std::string& receipt) {
    clubsim::transport::iapCheck::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    clubsim::transport::iapServerCheck::AppleRequest proof;
    proof.__set_UserId(activeUserId());
    proof.__set_Receipt(receipt);
    proof.__set_OrderGUID(orderId);
    request.__set_AppleRequest(proof);
    request.__set_ProductId("");
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kIapCheck, &request, RequestUserData::keepSubject(*this, kIapCheck, orderId));
}

void NotificationScene::onOrderStatus(const std::string& body, const std::string* orderId) {
    // Unlocked first, so that the early returns below leave the order to be polled again later.
    IAPCheckLocked = 0;
    if (QuorvelLib::Trim(body).empty()) return;
    long long status = 0;
    if (!parseWholeNumber(body, status)) {
        engine::log("order status not a whole number; the order is polled again");
        return;
    }
    if (!orderId) return;
    // A status of 1 or more sends the saved receipt for verification and locks polling again, 0
    // drops the receipt, and a negative one changes nothing, so the order comes round again.
    if (status >= 1) {
        auto* receipts = activeReceipts();
        if (!receipts) return;
        auto found = receipts->find(*orderId);
        if (found == receipts->end()) return;
        const clubsim::structs::Receipt receipt = found->second;
        sendVerification(*orderId, receipt);
        IAPCheckLocked = 1.0f;
    } else if (status == 0) {
        data()->deleteIAPReceipt(*orderId);
    }
}

void NotificationScene::onVerification(engine::HttpResponse* response) {
    IAPCheckLocked = 0;
    clubsim::transport::iapCheck::Response answer;
    Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    int result = static_cast<int8_t>(answer.Result);
    // Bit 0x40 is a flag on top of the result: 64 starts an achievement check and then counts as
    // 0, 65 as 1. The test for a positive number matters because a negative byte such as -1 has
    // that bit set too.
    if (result > 0 && (result & 0x40)) {
        checkAchievement();
        result -= 0x40;
    }
    // A negative result keeps the receipt, so the order is polled again. Results above 0 skip the
    // user base and the message but still reach the deletion below.
    if (result < 0) return;
    if (result == 0) {
        data()->setUserbase(answer.UserBase);
        auto& status = data()->getPaymentRewardStatus().StatusPerProduct;
        auto found = status.find(answer.ProductId);
        if (found != status.end()) found->second = false;
        if (answer.ProductId == monthCardProductId) {
            showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(1451),
                                 RiseUpMsgType_Text);
        } else {
            showAutoReleseMsgBox(textWith(28, saturatingAdd(answer.HardMoneyBought, answer.HardMoneyReward)),
                                 RiseUpMsgType_Text);
        }
    }
    // Done after the user base was taken over, since the saved receipt is what keeps an order
    // being polled. The reset then returns the remaining orders to the short interval.
    if (const std::string* orderId = orderOf(response)) data()->deleteIAPReceipt(*orderId);
    resetIAPHeartBeatParam();
}

// --- Achievements -------------------------------------------------------------------------

void NotificationScene::checkAchievement() {
    // Starts a chain: the answer runs calcAchievementResults, which asks the server to verify the
    // stars it found met, and that second answer unlocks them and queues their toasts.
    clubsim::transport::getAchievementParams::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kAchievementParams, &request, nullptr);
}

void NotificationScene::calcAchievementResults() {
    pendingAchievements.clear();
    auto& groups = AchievementManager::sharedAchievementManager()->getAchievementSystem().AchievementGroups;
    QuorvelLib::ScriptEngine* scripts = QuorvelLib::ScriptEngine::sharedScriptEngine();
    for (auto& group : groups) {
        for (auto& achievement : group.second.Achievements) {
            for (auto& star : achievement.second.StarAchievements) {
                if (star.second.IsUnlocked) continue;
                // A fresh map for each star, preset to 0: a script that sets no result counts as
                // not met, and one star's result cannot carry over to the next.
                QuorvelLib::VariantMap results{{"result", QuorvelLib::Variant::create(0)}};
                scripts->excute(star.second.ContitionScript, nullptr, &results);
                if (results["result"]->getBoolValue()) pendingAchievements[star.second.ID] = true;
            }
        }
    }
    if (pendingAchievements.empty()) return;
    clubsim::transport::verifyAchievements::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_AchievementIDList(getPendingAchievementIds());
    sendBinaryRequestone(kVerifyAchievements, &request, nullptr);
}

// --- Broadcasts, help, host ---------------------------------------------------------------

void NotificationScene::getBroadcastings() {
    clubsim::transport::getBroadcasting::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_IsGlobal(false);
    sendBinaryRequestone(kBroadcasting, &request, nullptr);
}

void NotificationScene::getHelp(int pageId) {
    clubsim::transport::getHelp::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_PageId(pageId);
    request.__set_PageName("");
    sendBinaryRequestone(kHelp, &request, nullptr);
    // Taken down by hideWebHint in onBinaryAnswer, which does so before it checks the answer, so a
    // refused one does not leave the hint up.
    showWebHint();
}

void NotificationScene::checkHost() {
    Server* server = Server::sharedServer();
    server->setLoginHostIp(data()->getLoginServerIp());
    server->refreshUrls();
    CheckHostDone = true;
}

// --- Answers ------------------------------------------------------------------------------

void NotificationScene::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response) return;
    const int code = requestCode(response);
    // Only the help request raised the overlay's count; a failed background request must not
    // lower it (that would hide a loading panel another screen shows).
    if (response->isSucceed() || code == kHelp) {
        QuorvelLib::Scene::onHttpRequestCompleted(client, response);
    } else {
        // The framework's fixed log formats, with their space flag.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
        engine::log("receiveurl % s", response->getHttpRequest()->getUrl().c_str());
        engine::log("%s,response code: %ld,error buffer : % s", response->getHttpRequest()->getUrl().c_str(),
                    response->getResponseCode(), response->getErrorBuffer().c_str());
#pragma GCC diagnostic pop
    }
    if (!response->isSucceed()) {
        // A failed request has to release these too: with IAPCheckLocked left set,
        // checkIAPHeartBeat would keep returning at its first line and poll no order.
        if (code == kUserBase) userBaseRequestPending = false;
        if (code == kIapCheck || code == kOrderStatus) IAPCheckLocked = 0;
        return;
    }
    switch (code) {
        case kHeartBeat: {
            double serverTime = 0;
            if (parseNumber(response->getResponseDataString(), serverTime)) {
                ServerTime = serverTime;
                serverClockGiven = true;
            } else {
                engine::log("heartbeat answer not a number; the server clock is kept");
            }
            return;
        }
        case kOrderStatus:
            onOrderStatus(response->getResponseDataString(), orderOf(response));
            return;
        case kIapCheck:
            onVerification(response);
            return;
        case kUserBase:
        case kVerifyAchievements:
        case kAchievementParams:
        case kBroadcasting:
        case kHelp:
            onBinaryAnswer(code, response);
            return;
        default:
            return;
    }
}

void NotificationScene::onBinaryAnswer(int code, engine::HttpResponse* response) {
    switch (code) {
        case kUserBase: {
            // Lowered before the answer is checked, so a refused one does not leave the flag up.
            userBaseRequestPending = false;
            clubsim::transport::getUserBase::Response answer;
            if (!takeAnswer(response, answer)) return;
            data()->setUserbase(answer.UserBase);
            return;
        }
        case kAchievementParams: {
            clubsim::transport::getAchievementParams::Response answer;
            if (!takeAnswer(response, answer)) return;
            AchievementManager::sharedAchievementManager()->setAchievementParams(answer.AchievementParams);
            calcAchievementResults();
            return;
        }
        case kVerifyAchievements: {
            clubsim::transport::verifyAchievements::Response answer;
            if (!takeAnswer(response, answer)) return;
            for (const auto& verdict : answer.AchievementVerifyResult) {
                // A verdict counts if it is positive and its star is in the set from the last
                // calcAchievementResults pass, so ids outside that set unlock nothing.
                if (!verdict.second || !pendingAchievements.count(verdict.first)) continue;
                clubsim::structs::StarAchievement* star = findStar(verdict.first);
                if (!star) {
                    engine::log("achievement %d no longer in the tree", verdict.first);
                    continue;
                }
                star->IsUnlocked = true;
                toastQueue.push_back(textWith(25, star->Description));
            }
            return;
        }
        case kBroadcasting: {
            clubsim::transport::getBroadcasting::Response answer;
            if (!takeAnswer(response, answer)) return;
            // An empty answer falls back to the broadcasts held in GlobalData; the second argument
            // tells the two cases apart.
            if (answer.BroadcastingList.empty()) {
                setLanternStrings(data()->getBroadcastings(), true);
            } else {
                setLanternStrings(answer.BroadcastingList, false);
            }
            return;
        }
        case kHelp: {
            hideWebHint();
            clubsim::transport::getHelp::Response answer;
            if (!takeAnswer(response, answer)) return;
            auto* help = new MenuHelp();
            // The order matters: the help text goes in before initChecked, so it is there when the
            // screen is initialised. Until autorelease below, this code owns the object and must
            // delete it on failure.
            if (!help->setInitParams()) {
                delete static_cast<engine::Ref*>(help);
                return;
            }
            help->setHelpString(answer.HelpString);
            if (!help->initChecked()) {
                delete static_cast<engine::Ref*>(help);
                return;
            }
            // From here the pool releases the reference made by new, so no later path may delete
            // the object.
            help->autorelease();
            QuorvelLib::Director::pushScene(help);
            return;
        }
        default:
            return;
    }
}

}  // namespace tq
