#pragma once
// The app-wide overlay: one scene that lives for the whole run above every screen (the
// framework Director's notification scene, never on the scene stack). It carries the loading
// panel that every screen shows while a request is outstanding (swallowing touches and the
// remote's back and enter keys while it is up), the queue of notice toasts, the broadcast texts
// of the main menu's marquee, the match speed and the skip/speed permissions, the flags the
// start-up and login flow share, and the game's per-frame service tick with the requests that
// outlive screens: energy refresh, heartbeat, purchase-order polling and verification,
// achievement checks, broadcasts, help pages and the host check.
//
// Service tick, in this order: the menu frame's key update, the platform SDK loop, the chat
// queue, the server clock (real time whatever the match speed), the energy refresh, the next
// toast, the cache purge every 240 s and the heartbeat every 420 s after login (both in scaled
// time). Order polling runs on its own 5 s schedule.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "IapReceipts_types.h"
#include "broadcasting_types.h"
#include "framework/OverlayServices.h"
#include "game/MatchSwitches.h"
#include "ui/MenuCommon.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

namespace tq {

class NotificationScene : public MenuCommon, public QuorvelLib::OverlayServices, public MatchSwitches {
public:
    static constexpr const char* kLayout = "res/uis/ccbNotificationScene.csb";
    static constexpr float kPurgeInterval = 240.0f;
    static constexpr float kHeartBeatInterval = 420.0f;
    static constexpr float kOrderPollSchedule = 5.0f;
    static constexpr float kOrderPollFirstInterval = 5.0f;
    static constexpr float kOrderPollLongestInterval = 120.0f;
    static constexpr float kToastSlide = 0.3f;
    static constexpr float kToastStill = 2.0f;
    // The store product id of the month card in this build.
    static constexpr const char* kDefaultMonthCardProductId = "com.clubsim.tv.m1";

    // The registered overlay, or null.
    static NotificationScene* shared();

    NotificationScene();
    ~NotificationScene() override;

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onReturnRunning() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // OverlayServices.
    void showWebLoading() override;
    void hideWebLoading() override;
    void getHelp(int pageId) override;
    // The damaged-file dialog (ConfirmDialog::damagedFile).
    void showDamagedFile(const std::string& file) override;
    bool TouchEvent(engine::Touch* touch, engine::Event* event) override;
    bool isLoadingShown() const;

    // Toasts.
    void showNext();
    void queueToast(const std::string& text) { toastQueue.push_back(text); }
    const std::list<std::string>& getToastQueue() const { return toastQueue; }
    bool isToastShowing() const { return toastShowing; }

    // Broadcasts: stored, and handed to the topmost main menu's marquee.
    void setLanternStrings(const std::vector<clubsim::structs::ABroadcasting>& broadcasts, bool random);
    const std::vector<std::string>& getBroadcastStrings() const { return broadcastStrings; }

    // Match speed.
    void setAnimationSpeed();
    void resetAnimSpeed();

    // Server tasks.
    bool getIsUserBaseNeedUpdate();
    void heartBeat();
    void checkIAPHeartBeat(float dt);
    void checkAchievement();
    void calcAchievementResults();
    void resetIAPHeartBeatParam();
    void getBroadcastings();
    void forceIAPCheck(const std::string& orderId, const std::string& receipt);
    void checkHost();

    // The month card's product id (a build setting).
    void setMonthCardProductId(const std::string& id) { monthCardProductId = id; }
    const std::string& getMonthCardProductId() const { return monthCardProductId; }

    // The ids waiting for the server's verification, ascending.
    std::vector<short> getPendingAchievementIds() const;
    bool isUserBaseRequestPending() const { return userBaseRequestPending; }
    float getHeartBeatTimer() const { return heartBeatTimer; }
    float getOrderPollInterval() const { return orderPollInterval; }
    int getOrderPollCount() const { return orderPollCount; }
    int getOrderPollIndex() const { return orderPollIndex; }

    // MatchSwitches and the properties of the overlay.
    virtual bool getAchievementModified() const { return AchievementModified; }
    virtual void setAchievementModified(bool value) { AchievementModified = value; }
    virtual int getAnimSpeed() const { return AnimSpeed; }
    virtual void setAnimSpeed(int value) { AnimSpeed = value; }
    virtual bool getEnableSkip() const { return EnableSkip; }
    void setEnableSkip(bool value) override { EnableSkip = value; }
    virtual bool getEnableSpeed() const { return EnableSpeed; }
    void setEnableSpeed(bool value) override { EnableSpeed = value; }
    virtual bool getHasLogin() const { return HasLogin; }
    virtual void setHasLogin(bool value) { HasLogin = value; }
    virtual bool getForceOuted() const { return ForceOuted; }
    virtual void setForceOuted(bool value) { ForceOuted = value; }
    virtual double getServerTime() const { return ServerTime; }
    virtual void setServerTime(double value) {
        ServerTime = value;
        serverClockGiven = true;
    }
    virtual int getCurrrentBroadcastingIndex() const { return CurrrentBroadcastingIndex; }
    virtual void setCurrrentBroadcastingIndex(int value) { CurrrentBroadcastingIndex = value; }
    virtual float getIAPCheckLocked() const { return IAPCheckLocked; }
    virtual void setIAPCheckLocked(float value) { IAPCheckLocked = value; }
    virtual bool getCheckHostDone() const { return CheckHostDone; }
    virtual void setCheckHostDone(bool value) { CheckHostDone = value; }
    virtual bool getUserCancelLogin() const { return UserCancelLogin; }
    virtual void setUserCancelLogin(bool value) { UserCancelLogin = value; }

private:
    struct HeaderSource;
    void sendUserBase();
    void sendVerification(const std::string& orderId, const clubsim::structs::Receipt& receipt);
    std::map<std::string, clubsim::structs::Receipt>* activeReceipts();
    const std::string* orderOf(engine::HttpResponse* response);
    void onOrderStatus(const std::string& body, const std::string* orderId);
    void onVerification(engine::HttpResponse* response);
    void onBinaryAnswer(int code, engine::HttpResponse* response);

    bool AchievementModified = false;
    int AnimSpeed = 0;
    bool EnableSkip = true;
    bool EnableSpeed = true;
    bool HasLogin = false;
    bool ForceOuted = false;
    double ServerTime = 0;
    // Whether a heartbeat answer or a screen has given the clock. Until then it reads the
    // store's server clock (the device clock corrected by the user record's server time), so
    // the countdowns are right before the first heartbeat, 420 seconds in.
    bool serverClockGiven = false;
    int CurrrentBroadcastingIndex = -1;
    float IAPCheckLocked = 0;
    bool CheckHostDone = false;
    bool UserCancelLogin = false;

    engine::Node* loadingPanel = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    std::list<std::string> toastQueue;
    bool toastShowing = false;
    // Star achievements waiting for the server, by id. Ids, not pointers: the tree may be
    // rebuilt by a configuration reload while the verification is out.
    std::map<short, bool> pendingAchievements;
    std::vector<std::string> broadcastStrings;
    bool userBaseRequestPending = false;
    float heartBeatTimer = 0;
    float cachePurgeTimer = 0;
    float orderPollTimer = 0;
    float orderPollInterval = 0;
    int orderPollCount = 0;
    int orderPollIndex = 0;
    std::string monthCardProductId = kDefaultMonthCardProductId;
};

}  // namespace tq
