/*
 * Connects the game to the Java SDK object for initialisation, payment, the play-time check and
 * exit. init fetches that object, and the later calls into Java need it. Results that Java reports
 * through the two exported functions are parsed on the calling thread and queued under mutex_;
 * loop takes them out once a frame and runs the callbacks, the check or the exit. Message boxes
 * have a queue of their own, show one at a time and wait for the first loop. Closing a box with OK
 * ends the game.
 */
#include "net/Iapmgr.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "framework/TextManager.h"
#include "net/PlatformDialogs.h"
#include "platform/android/JNIEnv.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace {

// The class path, field descriptor and method signatures must match the Java class exactly, as JNI
// looks members up by name and signature together.
const char kSdkClass[] = "com/direvozo/stormfen/qvrproject";
const char kInstanceField[] = "instance";
const char kInstanceSignature[] = "Lcom/direvozo/stormfen/qvrproject;";
const char kInitSignature[] = "(Ljava/lang/String;)Ljava/lang/String;";
const char kPaySignature[] = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
const char kCheckSignature[] = "()Ljava/lang/String;";
const char kExitSignature[] = "()V";

// The play-time check's answer while the player may go on.
const int kPlayAllowed = 2;

// False for a text that is not a JSON object; the member readers then find nothing in doc.
bool parseObject(const std::string& text, rapidjson::Document& doc) {
    return engine::parseJson(&doc, text) && doc.IsObject();
}

// value is written only on success, so the caller chooses the fallback; init clears the field.
// Passing the length keeps text after an embedded zero character.
bool stringMember(const rapidjson::Document& doc, const char* name, std::string& value) {
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsString()) return false;
    value.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// A number in quotes or with a fraction is refused and value keeps what the caller put there,
// which gives queueRenZhengResult its default of 0.
bool intMember(const rapidjson::Document& doc, const char* name, int& value) {
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsInt()) return false;
    value = it->value.GetInt();
    return true;
}

// {"cpId":"...","gameId":"...","key":"..."}, written without whitespace.
std::string initArgument(const tq::SdkSettings& settings) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("cpId");
    writer.String(settings.cpId.c_str(), static_cast<rapidjson::SizeType>(settings.cpId.size()));
    writer.Key("gameId");
    writer.String(settings.gameId.c_str(), static_cast<rapidjson::SizeType>(settings.gameId.size()));
    writer.Key("key");
    writer.String(settings.key.c_str(), static_cast<rapidjson::SizeType>(settings.key.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Looks an SDK method up with the calling thread's environment. Only the method id is kept:
// it is valid on every thread, while the class reference is a local one and is freed here.
android::jmethodID findSdkMethod(const char* name, const char* signature, android::JNIEnv*& env) {
    android::JavaMethodInfo info;
    if (!android::JavaBridge::getMethodInfo(info, kSdkClass, name, signature)) return nullptr;
    info.env->deleteLocalRef(info.classId);
    env = info.env;
    return info.methodId;
}

// The text of a string answer; the local reference is freed.
std::string takeString(android::JNIEnv* env, android::jobject answer) {
    std::string text = env->getStringUtf(answer);
    env->deleteLocalRef(answer);
    return text;
}

}  // namespace

// The instance is created once and never deleted, so the pointer held by the reset hook stays
// valid. The first call also registers the two functions that Java calls.
Iapmgr* Iapmgr::getme() {
    static Iapmgr* instance = [] {
        auto* created = new Iapmgr();
        engine::Runtime::onReset([created] { created->resetState(); });
        android::SdkPort::shared().registerNatives(&Java_com_direvozo_stormfen_qvrproject_SetPayResult,
                                                   &Java_com_direvozo_stormfen_qvrproject_SetRenZhengResult);
        return created;
    }();
    return instance;
}

Iapmgr::Iapmgr() : settings_(tq::SdkSettings::builtIn()) {}

Iapmgr::~Iapmgr() = default;

void Iapmgr::resetState() {
    userId.clear();
    bossId.clear();
    BeiAnHao.clear();
    ChannelName.clear();
    loginServer.clear();
    settings_ = tq::SdkSettings::builtIn();
    dialogs_ = nullptr;
    endDirector_ = nullptr;
    orphanReceipts_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        payTarget_ = PayTarget();
        queued_.clear();
    }
    // The VM's reset drops every reference, so the one held here is only forgotten.
    javaInstance = nullptr;
    checkMethod = nullptr;
    checkEnabled = false;
    checkElapsed = 0.0f;
    windowReady_ = false;
    dialogQueue_.clear();
    dialogShown_ = false;
    shownDialog_ = Dialog();
    ++dialogSerial_;  // a box still open from before the reset closes without effect
}

bool Iapmgr::init() {
    android::JNIEnv* env = nullptr;
    android::jmethodID initMethod = findSdkMethod("initstr", kInitSignature, env);
    if (!initMethod) {
        // Start-up runs before the window exists; the box waits for the first frame.
        requestDialog("", "not find game initstr!");
        return false;
    }
    getJavaInstance(env);
    if (!javaInstance) {
        engine::log("env get failed");
        return false;
    }

    android::jstring argument = env->newStringUtf(initArgument(settings_));
    std::string answer = takeString(env, env->callObjectMethod(javaInstance, initMethod, argument));
    env->deleteLocalRef(argument);

    rapidjson::Document doc;
    if (!parseObject(answer, doc))
        engine::log("Iapmgr: the SDK's initialisation answer is not a JSON object");
    // Fields and names are paired by index and the loop counts to five, so a new entry must go
    // into both arrays and the bound.
    std::string* const fields[] = {&userId, &bossId, &loginServer, &ChannelName, &BeiAnHao};
    const char* const names[] = {"userId", "bossId", "loginServer", "ChannelName", "BeiAnHao"};
    for (size_t i = 0; i < 5; ++i) {
        // A missing or non-text member empties its field, so nothing from an earlier init
        // survives. An answer that is not an object empties all five, and init still returns true.
        if (!stringMember(doc, names[i], *fields[i])) fields[i]->clear();
    }
    return true;
}

void Iapmgr::getJavaInstance(android::JNIEnv* env) {
    if (!env) env = android::JavaBridge::getEnv();
    android::jclass cls = env->findClass(kSdkClass);
    if (!cls) return;
    android::jfieldID field = env->getStaticFieldId(cls, kInstanceField, kInstanceSignature);
    if (!field) {
        env->deleteLocalRef(cls);
        engine::log("cant find field instance");
        return;
    }
    android::jobject object = env->getStaticObjectField(cls, field);
    if (javaInstance) env->deleteGlobalRef(javaInstance);
    // A local reference does not outlive the native call that obtained it, so a global one keeps
    // the object usable between calls. The previous global reference is freed first, so repeated
    // calls do not pile references up.
    javaInstance = object ? env->newGlobalRef(object) : nullptr;
    env->deleteLocalRef(object);
    env->deleteLocalRef(cls);
}

void Iapmgr::startpay(const std::string& product, const std::string& order, PayCallback callback,
                      const engine::TargetHandle& targetHandle) {
    android::JNIEnv* env = nullptr;
    android::jmethodID payMethod = findSdkMethod("pay", kPaySignature, env);
    if (!payMethod) {
        engine::log("cant find method pay");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before Java is called, so a result delivered from inside pay finds its target.
        // There is one slot: a new payment replaces the target of the one before.
        payTarget_ = PayTarget{std::move(callback), targetHandle.link(), order, product};
    }
    if (!javaInstance) {
        engine::log("Iapmgr: no SDK object, the payment is not started");
        return;
    }
    // No lock is held here: the SDK may deliver the result from inside pay.
    android::jstring productText = env->newStringUtf(product);
    android::jstring orderText = env->newStringUtf(order);
    // The text returned by pay is not read; the outcome comes through SetPayResult.
    env->deleteLocalRef(env->callObjectMethod(javaInstance, payMethod, productText, orderText));
    env->deleteLocalRef(productText);
    env->deleteLocalRef(orderText);
}

void Iapmgr::queuePayResult(const std::string& json) {
    rapidjson::Document doc;
    std::string text;
    if (!parseObject(json, doc) || !stringMember(doc, "payResult", text)) {
        engine::log("SetPayResult: no payResult text in the message");
        return;
    }
    // Parsing is done before the lock is taken. The lock covers both the test for a waiting
    // payment and the push, so the target cannot change between them.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!payTarget_.callback) {
        engine::log("SetPayResult: no payment is waiting for a result");
        return;
    }
    // The target is the one stored now; a payment started before the next frame does not
    // take over a result that arrived for the earlier one.
    queued_.push_back({QueuedResult::Kind::Pay, payTarget_, std::move(text)});
}

// The return value goes back to Java. Result 1 queues nothing and gives true, 0 queues the start
// of the play-time check and gives true, and another value such as 3 queues the exit and gives
// false.
bool Iapmgr::queueRenZhengResult(const std::string& json) {
    rapidjson::Document doc;
    int result = 0;  // a message without an integer "Result" counts as 0
    parseObject(json, doc);
    intMember(doc, "Result", result);
    if (result == 1) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (result == 0) {
        queued_.push_back({QueuedResult::Kind::CheckOn, {}, {}});
        return true;
    }
    engine::log("SetRenZhengResult failed");
    queued_.push_back({QueuedResult::Kind::Exit, {}, {}});
    return false;
}

void Iapmgr::applyQueuedResults() {
    std::deque<QueuedResult> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the queue under a short lock and lets the callbacks run without it. A
        // callback may therefore call startpay, which locks the same mutex; a result queued
        // meanwhile waits for the next frame.
        batch.swap(queued_);
    }
    for (QueuedResult& result : batch) {
        switch (result.kind) {
            case QueuedResult::Kind::Pay:
                // The callback runs only while its target is alive. Otherwise a result of exactly
                // "true" goes to orphanReceipts_ with its order and product; another text, or a
                // missing handler, leaves just a log line.
                if (result.target.alive.alive()) {
                    result.target.callback(nullptr, result.text.data());
                } else if (result.text == "true" && orphanReceipts_) {
                    engine::log("Iapmgr: a paid order arrived after its screen closed; its receipt is kept");
                    orphanReceipts_(result.target.order, result.target.product);
                } else {
                    engine::log("Iapmgr: a payment result arrived after its screen closed: %s",
                                result.text.c_str());
                }
                break;
            case QueuedResult::Kind::CheckOn:
                setjishi();
                break;
            case QueuedResult::Kind::Exit:
                exitgame();
                break;
        }
    }
}

void Iapmgr::loop(float dt) {
    applyQueuedResults();
    windowReady_ = true;
    showNextDialog();
    // No time is counted while a box is open.
    if (!checkEnabled || dialogShown_) return;
    checkElapsed += dt;
    // With a dt of 0.25 the fourth frame reaches exactly 1.0 and waits; the fifth asks the SDK,
    // and counting restarts from zero.
    if (checkElapsed > 1.0f) {
        checkElapsed = 0.0f;
        chenmixintiao();
    }
}

void Iapmgr::setjishi() {
    checkEnabled = true;
    android::JNIEnv* env = nullptr;
    // If the method is missing, the check stays enabled but chenmixintiao returns at once.
    checkMethod = findSdkMethod("chenmicheck", kCheckSignature, env);
    if (!checkMethod) engine::log("not find chenmicheck");
}

void Iapmgr::chenmixintiao() {
    if (!javaInstance || !checkMethod) return;
    // A JNI environment belongs to one thread, so it is fetched for each check, while the method
    // id is reused.
    android::JNIEnv* env = android::JavaBridge::getEnv();
    rapidjson::Document doc;
    parseObject(takeString(env, env->callObjectMethod(javaInstance, checkMethod)), doc);
    int result = 0;
    // Only the integer 2 lets play go on; an unreadable answer or a missing Result asks for the
    // box too.
    if (intMember(doc, "Result", result) && result == kPlayAllowed) return;
    requestDialog(QuorvelLib::fixedText("防沉迷检测"),
                  QuorvelLib::fixedText("今日游戏时间已用完,明天再来玩吧!"));
}

void Iapmgr::exitgame() {
    engine::log("exit game");
    // Runs before the Java exit, and also when the Java method or object turns out to be missing.
    if (endDirector_) endDirector_();
    android::JNIEnv* env = nullptr;
    android::jmethodID exitMethod = findSdkMethod("exitgame", kExitSignature, env);
    if (!exitMethod) {
        engine::log("cant find method exitname");
        return;
    }
    if (javaInstance) env->callVoidMethod(javaInstance, exitMethod);
}

void Iapmgr::showexitgame() {
    requestDialog(QuorvelLib::fixedText("验证失败"), QuorvelLib::fixedText("请退出重试!"));
}

void Iapmgr::requestDialog(const std::string& title, const std::string& message) {
    Dialog dialog{title, message};
    // A box with the same title and message as the shown one or a waiting one is dropped, so
    // repeated requests do not pile up.
    if (dialogShown_ && shownDialog_ == dialog) return;
    for (const Dialog& waiting : dialogQueue_) {
        if (waiting == dialog) return;
    }
    dialogQueue_.push_back(dialog);
    if (windowReady_) showNextDialog();
}

void Iapmgr::showNextDialog() {
    // The loop repeats only without a dialog service, logging and dropping each waiting box.
    // Showing a box sets dialogShown_, which ends it.
    while (!dialogShown_ && !dialogQueue_.empty()) {
        Dialog dialog = dialogQueue_.front();
        dialogQueue_.pop_front();
        if (!dialogs_) {
            engine::log("Iapmgr: no dialog service, not shown: %s", dialog.message.c_str());
            continue;
        }
        // The shown state and serial are set before showOk, so a close reported from inside that
        // call is still accepted.
        dialogShown_ = true;
        shownDialog_ = dialog;
        unsigned serial = ++dialogSerial_;
        dialogs_->showOk(dialog.title, dialog.message,
                         [this, serial](bool ok) { onDialogClosed(serial, ok); });
    }
}

void Iapmgr::onDialogClosed(unsigned serial, bool ok) {
    // Only the current box counts: once a reset raises the serial from 4 to 5, closing box 4 does
    // nothing. A second close of the same box is ignored as well.
    if (!dialogShown_ || serial != dialogSerial_) return;
    dialogShown_ = false;
    // The count restarts, so the next check comes more than a second after the box closes.
    checkElapsed = 0.0f;
    if (ok) {
        exitgame();
        return;
    }
    showNextDialog();
}

extern "C" {

void Java_com_direvozo_stormfen_qvrproject_SetPayResult(android::JNIEnv* env, android::jobject caller,
                                                        android::jstring json) {
    Iapmgr::getme()->queuePayResult(env ? env->getStringUtf(json) : std::string());
}

android::jboolean Java_com_direvozo_stormfen_qvrproject_SetRenZhengResult(android::JNIEnv* env,
                                                                          android::jobject caller,
                                                                          android::jstring json) {
    // Without an environment the empty text holds no Result, so it counts as 0 and turns the check
    // on.
    return Iapmgr::getme()->queueRenZhengResult(env ? env->getStringUtf(json) : std::string());
}

}  // extern "C"
