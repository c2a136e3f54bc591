// The platform's payment dialog stand-in: a pay call shows the product and its price over the
// app and answers nothing yet; the remote's centre (or Enter, or a touch on its pay button) pays,
// Back (or its cancel button) gives up, each answer delivered once from a platform thread; while
// it shows the app hears no key.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/JNIEnv.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/PaymentDialog.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using android::PaymentDialog;
using android::SdkMethod;
using android::SdkPort;

std::mutex resultsMutex;
std::vector<std::pair<std::string, std::thread::id>> results;

void payResult(android::JNIEnv* env, android::jobject, android::jstring json) {
    std::lock_guard<std::mutex> lock(resultsMutex);
    results.emplace_back(env->getStringUtf(json), std::this_thread::get_id());
}

android::jboolean renZhengResult(android::JNIEnv*, android::jobject, android::jstring) {
    return false;
}

class PaymentDialogTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SdkPort::shared().registerNatives(payResult, renZhengResult);
        PaymentDialog::install([](const std::string& key) -> std::optional<PaymentDialog::Product> {
            if (key == "pack-1280") return PaymentDialog::Product{"1280 diamonds", "128 USD"};
            return std::nullopt;
        });
        engine::Scene* stage = startStage();
        // The app's own keys.
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) { appKeys.push_back(code); };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, stage);
    }
    void TearDown() override {
        EngineTest::TearDown();
        SdkPort::shared().reset();
        std::lock_guard<std::mutex> lock(resultsMutex);
        results.clear();
    }

    // pay(product, order) through the engine's JNI helper, as the game's bridge calls it.
    std::optional<std::string> pay(const std::string& product, const std::string& order) {
        android::JavaMethodInfo info;
        if (!android::JavaBridge::getMethodInfo(info, SdkPort::kClassName, "pay",
                                                SdkPort::methodSignature(SdkMethod::pay)))
            return std::nullopt;
        android::JNIEnv* env = info.env;
        android::jclass cls = env->findClass(SdkPort::kClassName);
        android::jfieldID field =
            env->getStaticFieldId(cls, SdkPort::kInstanceField, SdkPort::kInstanceSignature);
        android::jobject self = env->getStaticObjectField(cls, field);
        android::jstring a = env->newStringUtf(product);
        android::jstring b = env->newStringUtf(order);
        auto* answer = static_cast<android::jstring>(env->callObjectMethod(self, info.methodId, a, b));
        std::optional<std::string> text;
        if (answer) text = android::JavaBridge::jstringToUtf8(answer);
        for (android::jobject local : {static_cast<android::jobject>(answer), static_cast<android::jobject>(a),
                                       static_cast<android::jobject>(b), self, static_cast<android::jobject>(cls),
                                       static_cast<android::jobject>(info.classId)})
            if (local) env->deleteLocalRef(local);
        return text;
    }

    static void key(engine::KeyCode code) {
        engine::EventKeyboard down(code, true);
        engine::EventDispatcher::shared().dispatchKeyboardEvent(down);
        engine::EventKeyboard up(code, false);
        engine::EventDispatcher::shared().dispatchKeyboardEvent(up);
    }

    static void tap(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // View pixels, y down, on the 1364 × 768 window at exact fit.
        engine::Touch* touch = engine::Touch::create(0, engine::Vec2(world.x, 768 - world.y));
        engine::EventTouch began(engine::EventTouch::EventCode::Began, {touch});
        engine::EventDispatcher::shared().dispatchTouchEvent(began);
        engine::EventTouch ended(engine::EventTouch::EventCode::Ended, {touch});
        engine::EventDispatcher::shared().dispatchTouchEvent(ended);
    }

    static std::vector<std::string> delivered() {
        std::lock_guard<std::mutex> lock(resultsMutex);
        std::vector<std::string> out;
        for (const auto& r : results) out.push_back(r.first);
        return out;
    }

    static bool drawnText(const std::string& text) {
        testsupport::DrawLogReader drawn;
        for (const auto& entry : drawn.onScreen())
            if (entry.phase == engine::DrawPhase::Platform && entry.text == text) return true;
        return false;
    }

    std::vector<engine::KeyCode> appKeys;
};

TEST_F(PaymentDialogTest, APaymentWaitsInTheDialogUntilTheRemoteConfirmsOrGivesUp) {
    struct Case {
        const char* why;
        engine::KeyCode answer;
        const char* result;
    } cases[] = {
        {"the centre pays", engine::KeyCode::DpadCenter, PaymentDialog::kPaid},
        {"Enter pays", engine::KeyCode::Enter, PaymentDialog::kPaid},
        {"Back gives up", engine::KeyCode::Back, PaymentDialog::kCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        appKeys.clear();
        EXPECT_EQ(pay("pack-1280", "order-7"), std::optional<std::string>(""));
        ASSERT_TRUE(PaymentDialog::isShown());
        EXPECT_EQ(PaymentDialog::shownOrder(), "order-7");
        testsupport::step();
        EXPECT_TRUE(drawnText("1280 diamonds"));
        EXPECT_TRUE(drawnText("128 USD"));
        EXPECT_TRUE(delivered().empty()) << "nothing is paid by the call itself";

        // Arrows go nowhere: the dialog keeps them, the app hears none.
        key(engine::KeyCode::DpadLeft);
        key(engine::KeyCode::DpadDown);
        EXPECT_TRUE(PaymentDialog::isShown());
        key(c.answer);
        EXPECT_FALSE(PaymentDialog::isShown());
        EXPECT_TRUE(appKeys.empty()) << "the app heard a key of the dialog";
        EXPECT_EQ(delivered(), std::vector<std::string>{c.result});
        {
            std::lock_guard<std::mutex> lock(resultsMutex);
            EXPECT_NE(results.front().second, std::this_thread::get_id()) << "from a platform thread";
        }
        testsupport::step();
        EXPECT_FALSE(drawnText("1280 diamonds")) << "the dialog is gone";
        key(engine::KeyCode::DpadCenter);
        EXPECT_EQ(delivered().size(), 1u) << "answered once";
        EXPECT_EQ(appKeys.size(), 1u) << "the app has its keys back";
        std::lock_guard<std::mutex> lock(resultsMutex);
        results.clear();
    }
}

TEST_F(PaymentDialogTest, ItsButtonsAnswerATouchAndAnUnlistedProductShowsItsKey) {
    pay("pack-1280", "order-1");
    ASSERT_TRUE(PaymentDialog::isShown());
    tap(PaymentDialog::node()->getChildByName("platformPaymentPanel")->getChildByName("platformPaymentPay"));
    EXPECT_EQ(delivered(), std::vector<std::string>{PaymentDialog::kPaid});

    pay("unlisted", "order-2");
    testsupport::step();
    EXPECT_TRUE(drawnText("unlisted"));
    tap(PaymentDialog::node()->getChildByName("platformPaymentPanel")->getChildByName("platformPaymentCancel"));
    EXPECT_EQ(delivered(), (std::vector<std::string>{PaymentDialog::kPaid, PaymentDialog::kCancelled}));

    // A second payment while one waits gives the first up.
    pay("pack-1280", "order-3");
    pay("pack-1280", "order-4");
    EXPECT_EQ(PaymentDialog::shownOrder(), "order-4");
    EXPECT_EQ(delivered().back(), PaymentDialog::kCancelled);
}

}  // namespace
