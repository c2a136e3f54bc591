/*
 * Takes a purchase from a new order id to the end of its check. begin names the order, keep stores
 * the platform's text, and update consumes that text, saves the receipt, sends the check and locks
 * the overlay's polling. read and finish are static and work from the answer's own order id, so a
 * purchase started meanwhile does not change which receipt they touch. Pass the result of read to
 * finish for failed transports too, because finish releases the lock.
 */
#include "screens/shops/PaidOrder.h"

#include "codec/Thriftserialize.h"
#include "framework/Scene.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "net/RequestUserData.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "screens/shops/ShopRules.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/NotificationScene.h"

namespace tq {
namespace shops {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

int activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

void lockOrderPolling(bool locked) {
    if (NotificationScene* overlay = NotificationScene::shared()) {
        overlay->setIAPCheckLocked(locked ? 1.0f : 0.0f);
        if (locked) overlay->resetIAPHeartBeatParam();
    }
}

}  // namespace

void PaidOrder::begin(const std::string& product) {
    orderGUID_ = newOrderId();
    productKey_ = product;
    // Drops a result still waiting from the replaced order, which update would otherwise book
    // under the new id.
    payResultText_.clear();
}

void PaidOrder::keep(void* result) {
    // The result must point to a null-terminated text, which is copied here. Null becomes the
    // empty text, which update takes as nothing waiting, so no failure box appears.
    payResultText_ = result ? static_cast<const char*>(result) : "";
}

bool PaidOrder::update(QuorvelLib::Scene& screen) {
    if (payResultText_.empty()) return false;
    const std::string text = payResultText_;
    payResultText_.clear();
    if (text != kPaid) {
        engine::log("failed,%s,reason,%s", screenName_.c_str(), text.c_str());
        MessageBoxEx_Tq::showOk("", kPayFailed, nullptr, nullptr);
        return false;
    }
    std::string content = "ok";
    data()->saveNewIAPReceipts(orderGUID_, productKey_, content);
    clubsim::transport::iapCheck::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.AppleRequest.__set_UserId(activeUserId());
    request.AppleRequest.__set_OrderGUID(orderGUID_);
    // AppleRequest was filled field by field without its own setter, so its flag is raised by
    // hand; Thrift leaves out an optional field whose flag is down.
    request.__isset.AppleRequest = true;
    request.__set_ProductId(productKey_);
    request.__set_UserId(activeUserId());
    screen.sendBinaryRequestone(kIapCheckCode, &request,
                                RequestUserData::keepSubject(screen, kIapCheckCode, orderGUID_));
    lockOrderPolling(true);
    return true;
}

PaidOrder::Check PaidOrder::read(QuorvelLib::Scene& screen, engine::HttpResponse* response) {
    Check check;
    engine::HttpRequest* request = response->getHttpRequest();
    const std::string* kept = RequestUserData::text(screen, request ? request->getUserData() : nullptr);
    if (kept) {
        // The order is copied before the erase because the entry removed is the kept text itself,
        // stored under "129:" plus the order id.
        check.order = *kept;
        screen.getStringTable().erase(QuorvelLib::i2string(kIapCheckCode) + ":" + check.order);
    }
    if (!response->isSucceed()) return check;
    check.answered = true;
    Thriftserialize::deserializeResponse(&check.answer, response->getResponseBody());
    check.result = int8_t(check.answer.Result);
    // The sign test comes first because negative numbers such as -1 also have bit 0x40 set. A
    // Result of 65 becomes 1 and 64 becomes 0, which finish still accepts.
    if (check.result > 0 && (check.result & 0x40)) {
        if (NotificationScene* overlay = NotificationScene::shared()) overlay->checkAchievement();
        check.result -= 0x40;
    }
    return check;
}

void PaidOrder::finish(const Check& check) {
    // A Check without an answer also has result 0, so the result alone would pass a lost check as
    // accepted.
    if (check.answered && check.result >= 0) {
        if (check.order.empty()) {
            engine::log("purchase check: an answer without its order, no receipt deleted");
        } else {
            data()->deleteIAPReceipt(check.order);
        }
    }
    lockOrderPolling(false);
}

}  // namespace shops
}  // namespace tq
