#pragma once
// The real-money purchase road that the diamond shop and both month cards share: a new order id,
// the platform payment, the platform's result handled in the frame after it arrived, the receipt
// kept in "save1" before the purchase check (iapCheck, 129) leaves, the overlay's order polling
// paused while the check is out, and the receipt removed only by an answer that accepts the
// order. A refused or lost check leaves the receipt to the overlay's polling.
//
// One order is tracked at a time: a second purchase started replaces it. Each check keeps its
// order id as a text of its own (RequestUserData::keepSubject), so an answer deletes only its own
// receipt, also with a second check in flight.
#include <string>

#include "framework/TextManager.h"
#include "iapCheck_types.h"
#include "net/Iapmgr.h"
#include "platform/engine/TargetHandle.h"

namespace engine {
class HttpResponse;
}
namespace QuorvelLib {
class Scene;
}

namespace tq {
namespace shops {

class PaidOrder {
public:
    static constexpr int kIapCheckCode = 129;
    static constexpr const char* kPaid = "true";
    static constexpr QuorvelLib::FixedText kPayFailed{"购买失败!"};

    // The screen's name goes into the log line of a payment the platform did not make.
    explicit PaidOrder(std::string screenName) : screenName_(std::move(screenName)) {}

    // Starts the payment of the product under a new order id. The platform's result reaches the
    // screen's callback (which hands it to keep) only while this order tracker lives.
    template <typename T>
    void start(T* screen, void (T::*callback)(engine::Node*, void*), const std::string& product) {
        begin(product);
        Iapmgr::getme()->startpay(productKey_, orderGUID_, screen, callback, payTarget_);
    }
    // The platform's result text (null: none); only kept, handled by update.
    void keep(void* result);
    // Per frame: a kept result is handled once. "true": the receipt {product, "ok"} is saved
    // under the active user and the order, the check is sent by the screen, the overlay's polling
    // is locked and reset; true then. Any other text: the log line
    // "failed,<screen>,reason,<text>" and the box "购买失败!"; nothing saved or sent.
    bool update(QuorvelLib::Scene& screen);

    // What an answer to the purchase check says.
    struct Check {
        bool answered = false;  // false: the transport failed, no answer
        int result = 0;         // the Result, bit 0x40 taken off after the achievement check
        clubsim::transport::iapCheck::Response answer;
        std::string order;  // the order the check was about; empty when the answer names none
    };
    // Reads an answer to 129 on the screen that sent it: the order it was about (its kept text
    // erased), the record decoded (a body that does not decode is -81), a positive result with
    // bit 0x40 asks the overlay's achievement check and loses the bit.
    static Check read(QuorvelLib::Scene& screen, engine::HttpResponse* response);
    // Ends a check: an answer of 0 or more deletes its order's receipt ("save1" rewritten); the
    // overlay's polling goes on in every case. A refusal or a lost answer keeps the receipt.
    static void finish(const Check& check);

    const std::string& order() const { return orderGUID_; }
    const std::string& product() const { return productKey_; }

private:
    void begin(const std::string& product);

    std::string screenName_;
    std::string orderGUID_;
    std::string payResultText_;
    std::string productKey_;
    engine::TargetHandle payTarget_;
};

}  // namespace shops
}  // namespace tq
