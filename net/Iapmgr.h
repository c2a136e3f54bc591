#pragma once
// The game's bridge to the TV platform's Java SDK: initialisation at start-up (keeping five
// texts of the SDK's answer), real-money payments and their results, the real-name result,
// the play-time check after every second of frame time, and ending the game.
//
// Threads: the SDK calls the two natives declared at the bottom on a thread of its choosing.
// They only read their JSON and queue what it means under a lock. The main thread applies the
// queue at the start of its next loop(), the overlay's per-frame update, so a shop's payment
// callback, switching the play-time check on and ending the game always run on the main
// thread, in the frame after the result arrived. Everything else is main thread only.
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "net/SdkSettings.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TargetHandle.h"

namespace android {
class JNIEnv;
}
namespace engine {
class Node;
}
namespace tq {
class PlatformDialogs;
}

class Iapmgr : public engine::Ref {
public:
    // A shop's payment result handler: a null node and the NUL-terminated result text, which
    // lives for the duration of the call ("true" when paid, else the reason it was not).
    using PayCallback = std::function<void(engine::Node* node, void* result)>;

    // The one bridge, built on first use and kept for the life of the process (the platform may
    // call the natives from its own threads until the very end).
    static Iapmgr* getme();

    // Start-up: finds the SDK object, hands it the settings and keeps its answer. False when the
    // SDK could not be reached; a missing SDK class or initstr method is shown to the player,
    // in a box whose OK ends the game, once the first screen runs.
    bool init();
    // Finds the SDK class with the given environment and keeps a global reference to its
    // static `instance`.
    void getJavaInstance(android::JNIEnv* env);

    // Starts a payment of the product under the order id. The result goes to the callback of
    // the last payment started before it arrived, in the next frame, and only while the
    // target's handle lives: a shop that has gone is never called. A later result goes to the
    // same callback again. When the SDK has no pay method nothing starts and the earlier
    // callback stays.
    template <typename T>
    void startpay(const std::string& product, const std::string& order, T* target,
                  void (T::*callback)(engine::Node*, void*), const engine::TargetHandle& targetHandle) {
        startpay(
            product, order,
            [target, callback](engine::Node* node, void* result) { (target->*callback)(node, result); },
            targetHandle);
    }
    void startpay(const std::string& product, const std::string& order, PayCallback callback,
                  const engine::TargetHandle& targetHandle);

    // The per-frame tick with the frame's time step in seconds: applies the results queued by
    // the natives, shows a waiting dialog, then runs the play-time check at the first frame
    // after more than one second of frame time. The check pauses while a dialog of the bridge
    // is shown and starts counting afresh when it is dismissed.
    void loop(float dt);
    // One play-time check; an answer other than {"Result":2} shows the limit dialog.
    void chenmixintiao();
    // Switches the play-time check on.
    void setjishi();
    // Ends the director, then asks the SDK to exit.
    void exitgame();
    // Shows the verification-failure dialog, whose OK ends the game.
    void showexitgame();

    // Who keeps the receipt of a payment reported paid ("true") after the screen that started it
    // has gone: called on the main thread with the payment's order id and product, so a paid
    // order is never lost (the game keeps its receipt for the overlay's order polling). Other
    // texts for a gone screen are only logged. Not owned; stays until replaced or a runtime reset.
    using OrphanReceiptHandler = std::function<void(const std::string& order, const std::string& product)>;
    void setOrphanReceiptHandler(OrphanReceiptHandler handler) { orphanReceipts_ = std::move(handler); }

    // Wiring by the layers above (main thread). Neither is owned; both stay until replaced or
    // a runtime reset.
    void setDialogs(tq::PlatformDialogs* dialogs) { dialogs_ = dialogs; }
    void setDirectorEnd(std::function<void()> endDirector) { endDirector_ = std::move(endDirector); }
    // The settings init() hands to the SDK; SdkSettings::builtIn() until replaced.
    void setSdkSettings(tq::SdkSettings settings) { settings_ = std::move(settings); }
    const tq::SdkSettings& getSdkSettings() const { return settings_; }

    bool isCheckEnabled() const { return checkEnabled; }
    float getCheckElapsed() const { return checkElapsed; }

    // What the natives do, from any thread: read the JSON and queue its effect.
    void queuePayResult(const std::string& json);
    // The native's answer: false when verification failed (the game then ends next frame).
    bool queueRenZhengResult(const std::string& json);

    // From the SDK's initialisation answer; empty until init() has run or when it had none.
    std::string userId;       // the platform user id
    std::string bossId;       // partner code; "101" selects the partner layouts
    std::string BeiAnHao;     // registration-number text for the title screen
    std::string ChannelName;  // the distribution channel
    std::string loginServer;  // base URL of the login server

private:
    Iapmgr();
    ~Iapmgr() override;
    void resetState();

    struct PayTarget {
        PayCallback callback;
        engine::TargetHandle::Link alive;
        std::string order;
        std::string product;
    };
    struct QueuedResult {
        enum class Kind { Pay, CheckOn, Exit };
        Kind kind;
        PayTarget target;
        std::string text;
    };
    struct Dialog {
        std::string title;
        std::string message;
        bool operator==(const Dialog& other) const {
            return title == other.title && message == other.message;
        }
    };

    void applyQueuedResults();
    // Queues a dialog (one of each kind at most) and shows it at once when the window exists
    // and no other dialog of the bridge is shown.
    void requestDialog(const std::string& title, const std::string& message);
    void showNextDialog();
    void onDialogClosed(unsigned serial, bool ok);

    tq::SdkSettings settings_;
    tq::PlatformDialogs* dialogs_ = nullptr;
    std::function<void()> endDirector_;
    OrphanReceiptHandler orphanReceipts_;

    // Shared with the natives' threads.
    std::mutex mutex_;
    PayTarget payTarget_;
    std::deque<QueuedResult> queued_;

    android::jobject javaInstance = nullptr;   // global reference to the SDK object
    android::jmethodID checkMethod = nullptr;  // chenmicheck, once the check is switched on
    bool checkEnabled = false;
    float checkElapsed = 0.0f;

    bool windowReady_ = false;  // a frame has run, so dialogs can be shown
    std::deque<Dialog> dialogQueue_;
    bool dialogShown_ = false;
    Dialog shownDialog_;
    unsigned dialogSerial_ = 0;
};

// The natives the SDK calls with one JSON text: {"payResult":"..."} and {"Result":n}.
extern "C" {
void Java_com_direvozo_stormfen_qvrproject_SetPayResult(android::JNIEnv* env, android::jobject caller,
                                                        android::jstring json);
android::jboolean Java_com_direvozo_stormfen_qvrproject_SetRenZhengResult(android::JNIEnv* env,
                                                                          android::jobject caller,
                                                                          android::jstring json);
}
