#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "net/Iapmgr.h"
#include "net/PlatformDialogs.h"
#include "platform/android/JNIEnv.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaVm.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TargetHandle.h"

namespace {

using android::SdkMethod;
using android::SdkPort;

// Expected texts of the play-time limit dialog, compared byte for byte with what the bridge shows.
const char kLimitTitle[] = "防沉迷检测";
const char kLimitMessage[] = "今日游戏时间已用完,明天再来玩吧!";

// Stands in for the menu layer's message boxes: records each box and lets the test press OK
// or back on it.
class RecordingDialogs : public tq::PlatformDialogs {
public:
    // One box as it was shown. It stays in the list after it is closed, so the number of boxes
    // counts how many were ever shown, and open tells which still wait for an answer.
    struct Box {
        std::string title;
        std::string message;
        Closed closed;
        bool open = true;
    };

    void showOk(const std::string& title, const std::string& message, Closed closed) override {
        boxes.push_back({title, message, std::move(closed)});
    }
    size_t openCount() const {
        size_t n = 0;
        for (const Box& b : boxes) n += b.open ? 1 : 0;
        return n;
    }
    // Answers a box once; ok is true for the OK button and false for back. Pressing a closed box
    // fails the test, and an index that does not exist throws.
    void press(size_t index, bool ok) {
        Box& box = boxes.at(index);
        ASSERT_TRUE(box.open);
        box.open = false;
        // Copied out before the call, because the callback may show another box. That would grow
        // the vector and could leave the reference to this box dangling.
        Closed closed = box.closed;
        closed(ok);
    }

    std::vector<Box> boxes;
};

// A shop screen as far as payments go: a reference-counted object with a target handle and
// the member callback the bridge is given. Every call is written to a log the test keeps, so
// a call on a destroyed shop would show (and fail under the sanitizers).
class ShopStandIn : public engine::Ref {
public:
    // Keeps a reference to the caller's log, which therefore has to outlive the shop.
    ShopStandIn(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}

    void payresult(engine::Node* node, void* text) {
        // A node would add a suffix to the entry. The expected texts have none, so each comparison
        // also checks that the callback is given a null node.
        calls_.push_back(name_ + ":" + static_cast<const char*>(text) + (node ? ":node" : ""));
        // Remembered so that a test can show the callback ran on the main thread.
        thread = std::this_thread::get_id();
    }

    // Handed over together with the raw pointer when a payment starts. It lives and dies with the
    // shop, which lets the bridge find out that the shop is gone without touching the pointer.
    engine::TargetHandle handle;
    std::thread::id thread;

private:
    std::string name_;
    std::vector<std::string>& calls_;
};

class IapmgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before getme(), so the test begins with fresh shared state and the pointer
        // belongs to it. Tests that reset again in the middle must fetch the bridge again too.
        engine::Runtime::resetAll();
        engine::Log::startCapture();
        bridge = Iapmgr::getme();
        bridge->setDialogs(&dialogs);
        // Ending the game is replaced by a counter, so a test can see that it was asked for, and
        // how often.
        bridge->setDirectorEnd([this] { ++directorEnds; });
    }
    void TearDown() override {
        // Runs after each test here: no JNI call may have been misused, and no local reference may
        // be left behind. A leak on a path that otherwise works is reported through this.
        EXPECT_TRUE(android::JavaVm::shared().misuses().empty());
        EXPECT_EQ(android::JavaBridge::getEnv()->localRefCount(), 0u);
        engine::Log::stopCapture();
        // Done while the fixture's members still exist, because the bridge holds a pointer to
        // dialogs and a callback that captures the fixture.
        engine::Runtime::resetAll();
    }

    // The default step is a thirtieth of a second, too short to bring on a play-time check by
    // itself. Tests that want one pass a longer time.
    void frame(float dt = 1.0f / 30) { bridge->loop(dt); }

    void startPayment(ShopStandIn& shop, const std::string& product = "diamonds_60") {
        bridge->startpay(product, "order-1", &shop, &ShopStandIn::payresult, shop.handle);
    }

    Iapmgr* bridge = nullptr;
    RecordingDialogs dialogs;
    int directorEnds = 0;
};

TEST_F(IapmgrTest, InitHandsTheSettingsAsCompactJson) {
    bridge->setSdkSettings({"7001", "42", "1234567890123456789"});
    bridge->init();
    auto calls = SdkPort::shared().calls(SdkMethod::initstr);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].args.at(0));
    // An exact comparison, so the order of the members, the absence of spaces and the quoting of
    // numeric values as strings are all fixed.
    EXPECT_EQ(*calls[0].args[0], R"({"cpId":"7001","gameId":"42","key":"1234567890123456789"})");
    // The key goes to Java but must not appear in any captured log line.
    for (const std::string& line : engine::Log::captured()) {
        EXPECT_EQ(line.find("1234567890123456789"), std::string::npos) << line;
    }

    // The built-in settings give the same shape: three string members in order, 19-digit key.
    engine::Runtime::resetAll();
    bridge = Iapmgr::getme();
    bridge->init();
    calls = SdkPort::shared().calls(SdkMethod::initstr);
    ASSERT_EQ(calls.size(), 1u);
    rapidjson::Document doc;
    // A null argument becomes empty text, which does not parse to an object and so fails the
    // assertion below instead of being dereferenced.
    const std::string argument = calls[0].args.at(0).value_or("");
    doc.Parse(argument.c_str());
    ASSERT_TRUE(doc.IsObject());
    const char* expectedOrder[] = {"cpId", "gameId", "key"};
    size_t i = 0;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it, ++i) {
        // Stops at a fourth member before the array of names is read past its end. The count after
        // the loop catches the opposite case, too few members.
        ASSERT_LT(i, 3u);
        EXPECT_STREQ(it->name.GetString(), expectedOrder[i]);
        EXPECT_TRUE(it->value.IsString());
    }
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(argument.find_first_of(" \t\n\r"), std::string::npos);
    EXPECT_EQ(std::string(doc["key"].GetString()).size(), 19u);
}

// The answer is read leniently. Each text is taken by itself, and a member that is absent or not a
// string leaves its text empty without spoiling the others.
TEST_F(IapmgrTest, InitKeepsTheTextsOfTheAnswer) {
    struct AnswerCase {
        const char* name;
        // Without a value, Java returned null, which is not the same as returning an empty text.
        std::optional<std::string> answer;
        std::vector<std::string> texts;  // userId, bossId, BeiAnHao, ChannelName, loginServer
        bool notAnObjectLogged;
    };
    const std::vector<AnswerCase> cases = {
        {"full",
         std::string(
             R"({"userId":"u-17","bossId":"101","BeiAnHao":"No. 5","loginServer":"http://login.test",)"
             R"("ChannelName":"tv","extra":1})"),
         {"u-17", "101", "No. 5", "tv", "http://login.test"},
         false},
        {"empty object", std::string("{}"), {"", "", "", "", ""}, false},
        {"wrong member types",
         std::string(R"({"userId":5,"bossId":"101","loginServer":null})"),
         {"", "101", "", "", ""},
         false},
        {"not json", std::string("oops"), {"", "", "", "", ""}, true},
        {"an array", std::string(R"(["userId"])"), {"", "", "", "", ""}, true},
        {"java null", std::nullopt, {"", "", "", "", ""}, true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::resetAll();
        engine::Log::startCapture();
        bridge = Iapmgr::getme();
        // Has to be set after the reset and before init(), which is the call that reads the
        // answer.
        SdkPort::shared().setAnswer(SdkMethod::initstr, c.answer);
        // True in each case, even for null or broken text: only the lookup of the Java side can
        // make init() fail, not what it answers.
        EXPECT_TRUE(bridge->init());
        EXPECT_EQ((std::vector<std::string>{bridge->userId, bridge->bossId, bridge->BeiAnHao,
                                            bridge->ChannelName, bridge->loginServer}),
                  c.texts);
        // An empty object is accepted without a message. An array is valid JSON but still not an
        // object, so it is logged.
        EXPECT_EQ(engine::Log::contains("initialisation answer is not a JSON object"), c.notAnObjectLogged);
    }
}

// Each Java member that can be missing, and what the player or the log then sees.
TEST_F(IapmgrTest, EachMissingJavaMemberGivesItsLogOrDialog) {
    struct MissingCase {
        const char* name;
        std::function<void()> remove;
        std::function<void(Iapmgr*, ShopStandIn&)> act;
        std::vector<std::string> logs;
        std::string dialog;  // message of the box shown after one frame, if any
    };
    // Shared by the cases whose failure already shows in init(). The others call init()
    // successfully first and then use the one member that is missing.
    auto init = [](Iapmgr* b, ShopStandIn&) { b->init(); };
    const std::vector<MissingCase> cases = {
        {"class", [] { SdkPort::shared().setClassMissing(); }, init, {}, "not find game initstr!"},
        {"initstr",
         [] { SdkPort::shared().setMethodMissing(SdkMethod::initstr); },
         init,
         {},
         "not find game initstr!"},
        {"instance field",
         [] { SdkPort::shared().setInstance(SdkPort::Instance::FieldMissing); },
         init,
         {"cant find field instance", "env get failed"},
         ""},
        {"instance value",
         [] { SdkPort::shared().setInstance(SdkPort::Instance::Null); },
         init,
         {"env get failed"},
         ""},
        {"pay",
         [] { SdkPort::shared().setMethodMissing(SdkMethod::pay); },
         [](Iapmgr* b, ShopStandIn& shop) {
             b->init();
             b->startpay("p", "o", &shop, &ShopStandIn::payresult, shop.handle);
         },
         {"cant find method pay"},
         ""},
        {"chenmicheck",
         [] { SdkPort::shared().setMethodMissing(SdkMethod::chenmicheck); },
         [](Iapmgr* b, ShopStandIn&) {
             b->init();
             // Only turns the check on. The lookup that fails happens in the long frame further
             // down, once the check is due.
             b->setjishi();
         },
         {"not find chenmicheck"},
         ""},
        {"exitgame",
         [] { SdkPort::shared().setMethodMissing(SdkMethod::exitgame); },
         [](Iapmgr* b, ShopStandIn&) {
             b->init();
             b->exitgame();
         },
         {"exit game", "cant find method exitname"},
         ""},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::resetAll();
        engine::Log::startCapture();
        bridge = Iapmgr::getme();
        RecordingDialogs boxes;
        bridge->setDialogs(&boxes);
        std::vector<std::string> payCalls;
        ShopStandIn shop("shop", payCalls);
        // The member is removed after the reset, so the case keeps its damage, and before the
        // action that looks it up.
        c.remove();
        c.act(bridge, shop);
        EXPECT_TRUE(boxes.boxes.empty()) << "no box before the first frame";
        // One and a half seconds, because the play-time check needs more than one second to fall
        // due. The same frame also brings up a dialog that was waiting.
        bridge->loop(1.5f);
        for (const std::string& line : c.logs) EXPECT_TRUE(engine::Log::contains(line)) << line;
        if (c.dialog.empty()) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].title, "");
            EXPECT_EQ(boxes.boxes[0].message, c.dialog);
        }
        // Nothing reached Java that could not be looked up, and no result was asked for.
        EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::pay), 0u);
        EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 0u);
        // The boxes of this case are about to be destroyed while the bridge lives on, so it must
        // let go of them first.
        bridge->setDialogs(nullptr);
    }
}

// The failure happens before a frame has run, when no box can be shown yet, so the dialog is held
// back. The second frame shows that it is delivered once and not repeated.
TEST_F(IapmgrTest, InitFailureIsShownOnceTheFirstFrameRunsAndOkEndsTheGame) {
    SdkPort::shared().setMethodMissing(SdkMethod::initstr);
    EXPECT_FALSE(bridge->init());
    EXPECT_TRUE(dialogs.boxes.empty());
    frame();
    frame();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "not find game initstr!");
    dialogs.press(0, true);
    // The game still ends through the director, although the SDK could not be reached.
    EXPECT_EQ(directorEnds, 1);
    EXPECT_TRUE(engine::Log::contains("exit game"));
    // Without an SDK object nothing is asked of Java, not even to exit.
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::exitgame), 0u);
}

// Steps of a payment story, and the callback calls it must end with (shop:text).
enum class Step { StartA, StartB, ResultTrue, ResultCancelled, PayMissing, Frame, DestroyA, Garbled };

// Each case is a list of steps played in order. A result is tied to the shop that is waiting when
// it arrives, but its callback runs in a later frame, and only if that shop still exists.
TEST_F(IapmgrTest, PaymentResultsReachTheWaitingShopInTheNextFrame) {
    struct PayCase {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> calls;
    };
    // In the case of a later payment, A's result arrives before B starts and no frame runs in
    // between. A still gets true and B gets cancelled, so the target is chosen on arrival, not at
    // delivery. Where the pay method is missing, B's attempt fails and does not take A's place.
    const std::vector<PayCase> cases = {
        {"result before any payment", {Step::ResultTrue, Step::Frame, Step::StartA, Step::Frame}, {}},
        {"result waits for the frame", {Step::StartA, Step::ResultTrue}, {}},
        {"paid", {Step::StartA, Step::ResultTrue, Step::Frame}, {"A:true"}},
        {"two results, in order",
         {Step::StartA, Step::ResultTrue, Step::ResultCancelled, Step::Frame},
         {"A:true", "A:cancelled"}},
        {"the shop stays the target",
         {Step::StartA, Step::ResultTrue, Step::Frame, Step::ResultCancelled, Step::Frame},
         {"A:true", "A:cancelled"}},
        {"a later payment takes later results",
         {Step::StartA, Step::ResultTrue, Step::StartB, Step::ResultCancelled, Step::Frame},
         {"A:true", "B:cancelled"}},
        {"no pay method keeps the earlier shop",
         {Step::StartA, Step::PayMissing, Step::StartB, Step::ResultTrue, Step::Frame},
         {"A:true"}},
        {"shop gone before the result", {Step::StartA, Step::DestroyA, Step::ResultTrue, Step::Frame}, {}},
        {"shop gone before the frame", {Step::StartA, Step::ResultTrue, Step::DestroyA, Step::Frame}, {}},
        {"garbled result", {Step::StartA, Step::Garbled, Step::Frame}, {}},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::resetAll();
        bridge = Iapmgr::getme();
        bridge->init();
        // Declared before both shops, which write to it by reference.
        std::vector<std::string> calls;
        // Held by pointer so that a step can destroy it in the middle of a story. No case starts a
        // payment for A after that, which would dereference null.
        auto shopA = std::make_unique<ShopStandIn>("A", calls);
        ShopStandIn shopB("B", calls);
        for (Step step : c.steps) {
            switch (step) {
                case Step::StartA:
                    startPayment(*shopA);
                    break;
                case Step::StartB:
                    startPayment(shopB);
                    break;
                case Step::ResultTrue:
                    EXPECT_TRUE(SdkPort::shared().deliverPayResult(R"({"payResult":"true"})"));
                    break;
                case Step::ResultCancelled:
                    EXPECT_TRUE(SdkPort::shared().deliverPayResult(R"({"payResult":"cancelled"})"));
                    break;
                case Step::PayMissing:
                    SdkPort::shared().setMethodMissing(SdkMethod::pay);
                    break;
                case Step::Frame:
                    frame();
                    break;
                case Step::DestroyA:
                    shopA.reset();
                    break;
                case Step::Garbled:
                    // The first text is valid JSON, but payResult is a boolean and not a string;
                    // the second does not parse. Neither may reach the shop.
                    SdkPort::shared().deliverPayResult(R"({"payResult":true})");
                    SdkPort::shared().deliverPayResult("not json");
                    break;
            }
        }
        EXPECT_EQ(calls, c.calls);
    }
}

// Java is given the product and the order, in that order. The shop and its callback stay on the
// native side.
TEST_F(IapmgrTest, PayCallsJavaWithProductAndOrder) {
    bridge->init();
    std::vector<std::string> calls;
    ShopStandIn shop("A", calls);
    bridge->startpay("month_card", "0f6e-order", &shop, &ShopStandIn::payresult, shop.handle);
    auto pays = SdkPort::shared().calls(SdkMethod::pay);
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].args, (std::vector<std::optional<std::string>>{"month_card", "0f6e-order"}));
}

TEST_F(IapmgrTest, ResultsFromAnotherThreadTakeEffectOnTheNextFrameOnTheMainThread) {
    bridge->init();
    std::vector<std::string> calls;
    ShopStandIn shop("A", calls);
    // The platform answers the purchase later, from a thread of its own.
    SdkPort::shared().setHandler(SdkMethod::pay, [](const std::vector<std::optional<std::string>>&) {
        // Posted instead of delivered inside the handler, so the result comes after startpay() has
        // returned. get() waits for the other thread, which makes the moment of delivery certain
        // when the posted task ends.
        engine::Runtime::postToMainThread(
            [] { SdkPort::shared().deliverPayResultOnNewThread(R"({"payResult":"true"})").get(); });
        return std::optional<std::string>("");
    });
    startPayment(shop);
    engine::Runtime::runMainThreadTasks();  // the platform thread has delivered and returned
    // The result has arrived by now, but the shop hears of it only in the frame.
    EXPECT_TRUE(calls.empty());
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:true"}));
    EXPECT_EQ(shop.thread, std::this_thread::get_id());

    // The verdict goes back to Java immediately, while its effect on the bridge waits for a frame:
    // the check is still off on the next line.
    EXPECT_EQ(SdkPort::shared().deliverRenZhengResultOnNewThread(R"({"Result":0})").get(), true);
    EXPECT_FALSE(bridge->isCheckEnabled());
    frame();
    EXPECT_TRUE(bridge->isCheckEnabled());
    frame(1.5f);
    auto checks = SdkPort::shared().calls(SdkMethod::chenmicheck);
    ASSERT_EQ(checks.size(), 1u);
    // The check was switched on by a result from another thread, yet its own call into Java is
    // made from the main thread.
    EXPECT_EQ(checks[0].thread, std::this_thread::get_id());

    // A refusing result answers false straight away, but the game is not ended from the foreign
    // thread. The next frame ends it, once through the director and once through Java.
    EXPECT_EQ(SdkPort::shared().deliverRenZhengResultOnNewThread(R"({"Result":4})").get(), false);
    EXPECT_EQ(directorEnds, 0);
    frame();
    EXPECT_EQ(directorEnds, 1);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::exitgame), 1u);
}

// Three outcomes: 1 lets the player in without play-time checks, 0 lets them in with checks, and
// the other numbers tried here end the game.
TEST_F(IapmgrTest, RealNameResults) {
    struct RealNameCase {
        std::string json;
        bool answer;
        bool checkOn;
        bool gameEnds;
    };
    // Text that does not parse, a missing Result and a Result that is not a number all behave like
    // 0. So the string "1" switches the check on, where the number 1 leaves it off.
    const std::vector<RealNameCase> cases = {
        {R"({"Result":1})", true, false, false},
        {R"({"Result":0})", true, true, false},
        {"{}", true, true, false},
        {R"({"Result":"1"})", true, true, false},
        {"not json", true, true, false},
        {R"({"Result":3})", false, false, true},
        {R"({"Result":-1})", false, false, true},
    };
    for (const RealNameCase& c : cases) {
        SCOPED_TRACE(c.json);
        engine::Runtime::resetAll();
        engine::Log::startCapture();
        bridge = Iapmgr::getme();
        // The reset dropped what SetUp had installed, so the counter is connected again and set
        // back to zero for this case.
        bridge->setDirectorEnd([this] { ++directorEnds; });
        directorEnds = 0;
        bridge->init();
        // Compared as an optional, so a delivery that gives no answer at all fails instead of
        // passing for false.
        EXPECT_EQ(SdkPort::shared().deliverRenZhengResult(c.json), std::optional<bool>(c.answer));
        EXPECT_FALSE(bridge->isCheckEnabled());
        EXPECT_EQ(directorEnds, 0);
        frame();
        EXPECT_EQ(bridge->isCheckEnabled(), c.checkOn);
        EXPECT_EQ(directorEnds, c.gameEnds ? 1 : 0);
        EXPECT_EQ(engine::Log::contains("SetRenZhengResult failed"), c.gameEnds);
        EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::exitgame), c.gameEnds ? 1u : 0u);
    }
}

TEST_F(IapmgrTest, PlayTimeCheckRunsAfterMoreThanOneSecondOfFrameTime) {
    bridge->init();
    // Forty-five seconds of frames with the check off: no call is made, and no time is saved up
    // for later either.
    for (int i = 0; i < 90; ++i) frame(0.5f);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 0u);
    EXPECT_EQ(bridge->getCheckElapsed(), 0.0f);

    bridge->setjishi();
    // Two halves add up to exactly 1.0 in floating point. The limit has to be exceeded, so nothing
    // runs yet; the next 0.1 brings the sum to 1.1 and starts the check.
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 0u);
    EXPECT_EQ(bridge->getCheckElapsed(), 1.0f);
    frame(0.1f);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 1u);
    EXPECT_EQ(bridge->getCheckElapsed(), 0.0f);
    // The time beyond the second is dropped: a long frame runs one check, not two.
    frame(2.5f);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 2u);
    // Starts from zero and reaches exactly one second, so there is no further call. Had the 1.5
    // seconds left over from the long frame been kept, this frame would have run a third check.
    frame(1.0f);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 2u);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Only the number 2 lets play go on. A missing, mistyped, unreadable or null answer counts as the
// limit being reached, so a broken reply stops the player instead of letting them continue.
TEST_F(IapmgrTest, PlayTimeAnswersOtherThanTwoShowTheLimitDialog) {
    struct CheckCase {
        std::optional<std::string> answer;
        bool limit;
    };
    const std::vector<CheckCase> cases = {
        {std::string(R"({"Result":2})"), false},
        {std::string(R"({"Result":0})"), true},
        {std::string("{}"), true},
        {std::string(R"({"Result":"2"})"), true},
        {std::string("garbage"), true},
        {std::nullopt, true},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(null)"));
        engine::Runtime::resetAll();
        bridge = Iapmgr::getme();
        RecordingDialogs boxes;
        bridge->setDialogs(&boxes);
        bridge->init();
        SdkPort::shared().setAnswer(SdkMethod::chenmicheck, c.answer);
        bridge->setjishi();
        // Just over one second, enough for exactly one check.
        frame(1.1f);
        ASSERT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 1u);
        ASSERT_EQ(boxes.boxes.size(), c.limit ? 1u : 0u);
        if (c.limit) {
            EXPECT_EQ(boxes.boxes[0].title, kLimitTitle);
            EXPECT_EQ(boxes.boxes[0].message, kLimitMessage);
        }
        bridge->setDialogs(nullptr);
    }
}

TEST_F(IapmgrTest, ALimitDialogPausesTheChecksUntilItIsDismissed) {
    bridge->init();
    SdkPort::shared().setAnswer(SdkMethod::chenmicheck, std::string(R"({"Result":0})"));
    bridge->setjishi();
    frame(1.1f);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // Eleven seconds in steps that would each bring on a check. Neither a second box nor another
    // call to Java may appear while the first box is open.
    for (int i = 0; i < 10; ++i) frame(1.1f);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 1u);

    // Back dismisses it; the count starts afresh, and the next failing check shows a new box.
    dialogs.press(0, false);
    EXPECT_EQ(directorEnds, 0);
    // The first 0.6 is below the limit and the second makes 1.2, so one more check runs and fails
    // again.
    frame(0.6f);
    frame(0.6f);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::chenmicheck), 2u);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    // Two boxes were shown in all, and the dismissed one stays closed.
    EXPECT_EQ(dialogs.openCount(), 1u);

    dialogs.press(1, true);
    // OK ends the game, where back only closed the first box and let play continue.
    EXPECT_EQ(directorEnds, 1);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::exitgame), 1u);
}

TEST_F(IapmgrTest, VerificationFailureDialogEndsTheGameOnOk) {
    bridge->init();
    // A frame has to run first, since dialogs are held back until then. After it, showexitgame()
    // shows its box at once.
    frame();
    bridge->showexitgame();
    bridge->showexitgame();  // the same box is not stacked or queued behind itself
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "验证失败");
    EXPECT_EQ(dialogs.boxes[0].message, "请退出重试!");
    dialogs.press(0, false);
    // If the second request had been queued, its box would come up now that the first is
    // dismissed.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(directorEnds, 0);

    // Once dismissed, the same box may be shown again. Only a repeat while it is open is dropped.
    bridge->showexitgame();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    dialogs.press(1, true);
    EXPECT_EQ(directorEnds, 1);
    EXPECT_EQ(SdkPort::shared().callCount(SdkMethod::exitgame), 1u);
    EXPECT_TRUE(engine::Log::contains("exit game"));
}

}  // namespace
