/*
 * Runs the overlay's start-up, its loading panel, toasts, broadcasts and match speed, and the
 * per-frame tick that drives them. onInit prepares the text table before loading the overlay's own
 * layout, then installs a touch listener that blocks input only while the loading panel is
 * visible. Other code mostly leaves state behind, such as a queued toast or a set flag, and
 * onUpdate picks it up on a later frame. The engine's time scale, set by setAnimationSpeed, also
 * stretches the dt that onUpdate receives, so the server clock divides it out again.
 */
#include "ui/NotificationScene.h"

#include "codec/TextTableFile.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/QvrlStringLantern.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "net/TcpClientManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/tv_res.h"

namespace tq {

namespace {

// Names the schedule for both onEnterExt and onExitExt; unscheduling works only with the same key.
constexpr const char* kPollKey = "checkIAPHeartBeat";

// The two name substitutions of the "appstore" channel, applied in this order.
constexpr const char* kAppStoreNames[][2] = {{"Aldo Ferrant", "A. Ferrant"},
                                             {"Bruno Castelli", "B. Castelli"}};

}  // namespace

NotificationScene* NotificationScene::shared() {
    // Also null when the registered scene is of another class.
    return dynamic_cast<NotificationScene*>(QuorvelLib::Director::getNotificationScene());
}

NotificationScene::NotificationScene() = default;

NotificationScene::~NotificationScene() {
    if (touchListener) {
        // The callback captures this, so it is cleared before the listener is let go; a listener
        // still referenced elsewhere could otherwise call into a destroyed overlay. The release
        // matches the retain in onInit.
        touchListener->clearCallbacks();
        engine::EventDispatcher::shared().removeEventListener(touchListener);
        touchListener->release();
    }
}

bool NotificationScene::onInit() {
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    QuorvelLib::loadTextTable(texts, "res/texts/text.dat");
    GlobalData* data = GlobalData::sharedGlobalData();
    const std::string language = data->getPackageSpecial().Language;
    if (texts->isLangExist(language.c_str())) {
        texts->setLanguage(language);
    } else {
        // A build setting that names a language the table lacks would show markers only.
        engine::log("language %s not in the text table, %s kept", language.c_str(),
                    texts->getLanguage().c_str());
    }
    QuorvelLib::initTimeString();
    // The focus pointer of every screen is the animated finger from here on.
    tv_res::getMe();
    if (data->getPackageSpecial().ChannelName == "appstore") {
        // Edits the loaded table in place, so later lookups get the substituted names. Index 0 of
        // each entry is left untouched, and an entry with no strings is passed over.
        for (auto& entry : texts->getTexts().m_id2String) {
            auto& strings = entry.second.m_langString;
            for (size_t i = 1; i < strings.size(); ++i) {
                for (const auto& names : kAppStoreNames)
                    strings[i] = QuorvelLib::replace(strings[i], names[0], names[1]);
            }
        }
    }
    loadCSB(kLayout);
    // May stay null; showWebLoading then does nothing and isLoadingShown answers false, which lets
    // touches through.
    loadingPanel = seek<engine::Node>(getRootNode(), "loading");
    seek<engine::Node>(getRootNode(), "loadingRotationNode");
    // The hint wraps in its area; its lines stand centred under the spinner, short or long.
    if (auto* hint = seek<engine::ui::Text>(getRootNode(), "loadingHint", Seek::Optional))
        hint->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    seek<engine::Node>(getRootNode(), "info");

    touchListener = engine::EventListenerTouchOneByOne::create();
    // Keeps the listener alive for the destructor, which uses the pointer again.
    touchListener->retain();
    // Swallowing applies only to touches that TouchEvent claims by returning true. The negative
    // priority lets the overlay decide before the screens below get the touch.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return TouchEvent(touch, event);
    };
    engine::EventDispatcher::shared().addEventListenerWithFixedPriority(touchListener, -1);
    return true;
}

void NotificationScene::onEnterExt() {
    schedule([this](float dt) { checkIAPHeartBeat(dt); }, kOrderPollSchedule, kPollKey);
}

void NotificationScene::onExitExt() {
    unschedule(kPollKey);
}

void NotificationScene::onReturnRunning() {
    engine::log("NotificationScene::onReturnRunning");
    // With a login screen anywhere on the stack, the stack is kept and only HasLogin is cleared,
    // which also stops the heartbeat in onUpdate. Otherwise the whole stack is replaced by a new
    // intro screen.
    for (engine::Scene* scene : engine::Director::shared().getSceneStack()) {
        if (ScreenCreators::shared().isScreen(dynamic_cast<QuorvelLib::Scene*>(scene),
                                              ScreenType::MenuLoginFlow)) {
            HasLogin = false;
            return;
        }
    }
    ScreenCreators::Setup notFirst = [](QuorvelLib::Scene* scene) {
        if (auto* intro = dynamic_cast<IntroEntry*>(scene)) intro->setFirstLunch(false);
    };
    // When no intro can be made, the current stack stays as it is.
    if (QuorvelLib::Scene* intro = ScreenCreators::shared().make(ScreenType::MenuIntro, notFirst)) {
        QuorvelLib::Director::popAllAndRunWithScene(intro);
    }
}

// --- Loading panel ------------------------------------------------------------------------

void NotificationScene::showWebLoading() {
    if (!loadingPanel) return;
    loadingPanel->setVisible(true);
    if (auto* spinner = seek<engine::Node>(getRootNode(), "loadingRotationNode", Seek::Optional)) {
        QuorvelLib::rotateNode(spinner, 1.0f);
    }
    const auto& tips = GlobalData::sharedGlobalData()->getGlobalVals().TipsList;
    if (!tips.empty()) {
        if (auto* hint = seek<engine::ui::Text>(getRootNode(), "loadingHint", Seek::Optional)) {
            // The index is used unchecked, so it relies on getRandom staying below the size passed
            // in; the empty test above rules out a size of 0.
            const int index = QuorvelLib::getRandom(static_cast<int>(tips.size()));
            hint->setString(tips[static_cast<size_t>(index)]);
        }
    }
}

void NotificationScene::hideWebLoading() {
    if (loadingPanel) loadingPanel->setVisible(false);
    // Zeroing the count makes one call end the loading, however many locks had been counted.
    m_webLockCount = 0;
}

void NotificationScene::showDamagedFile(const std::string& file) {
    ConfirmDialog::damagedFile(file);
}

bool NotificationScene::isLoadingShown() const {
    return loadingPanel && loadingPanel->isVisible();
}

bool NotificationScene::TouchEvent(engine::Touch* touch, engine::Event* event) {
    // False leaves the touch to the screens below; true claims it for the overlay.
    if (!isLoadingShown()) return false;
    if (event) event->stopPropagation();
    return true;
}

// --- Toasts -------------------------------------------------------------------------------

void NotificationScene::showNext() {
    // One toast at a time: the flag stays set from here until the slide-out ends, so calls in
    // between return at once and the queue keeps its order.
    if (toastShowing || toastQueue.empty()) return;
    toastShowing = true;
    if (auto* label = seek<engine::ui::Text>(getRootNode(), "lblInfo")) label->setString(toastQueue.front());
    if (auto* panel = seek<engine::Node>(getRootNode(), "info")) {
        panel->stopAllActions();
        // Both slides are relative moves by the panel's own height, so the panel returns to its
        // start only if the sequence runs to its end. A toast takes 0.3 + 2.0 + 0.3 = 2.6 s of
        // engine time.
        const float h = panel->getContentSize().height;
        panel->runAction(engine::Sequence::create(
            engine::MoveBy::create(kToastSlide, engine::Vec2(0, -h)), engine::DelayTime::create(kToastStill),
            engine::MoveBy::create(kToastSlide, engine::Vec2(0, h)), engine::CallFunc::create([this] {
                // Cleared before the call, or showNext would stop at its own guard and the chain
                // would end.
                toastShowing = false;
                showNext();
            })));
    } else {
        // Without a panel the toast is dropped, and the cleared flag lets the queue go on
        // draining.
        toastShowing = false;
    }
    // Removed only after its text has been handed to the label. The callback above runs later, so
    // it finds the next toast at the front.
    toastQueue.pop_front();
}

// --- Broadcasts ---------------------------------------------------------------------------

void NotificationScene::setLanternStrings(const std::vector<clubsim::structs::ABroadcasting>& broadcasts,
                                          bool random) {
    // The texts are replaced even when no main menu is open, so they can still be read through
    // getBroadcastStrings.
    broadcastStrings.clear();
    for (const auto& broadcast : broadcasts) broadcastStrings.push_back(broadcast.content);
    CurrrentBroadcastingIndex = 0;
    const auto& stack = engine::Director::shared().getSceneStack();
    // Walks from the top of the stack down and stops at the first main menu, whether or not it has
    // a marquee.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto* scene = dynamic_cast<QuorvelLib::Scene*>(*it);
        if (!ScreenCreators::shared().isScreen(scene, ScreenType::MenuMain)) continue;
        if (auto* owner = dynamic_cast<MarqueeOwner*>(scene)) {
            if (QuorvelLib::QvrlStringLantern* lantern = owner->getLantern()) {
                lantern->setStrings(broadcastStrings);
                lantern->setRandom(random);
            }
        }
        return;
    }
}

// --- Match speed --------------------------------------------------------------------------

void NotificationScene::setAnimationSpeed() {
    // Indexed by AnimSpeed: 0 to 2 play at scale 1, 2 and 3 with animations, while 3 plays at
    // scale 2 with them hidden. The bound in the test below must match the number of rows.
    static const struct {
        int scale;
        bool shown;
    } kSpeeds[] = {{1, true}, {2, true}, {3, true}, {2, false}};
    GlobalData* data = GlobalData::sharedGlobalData();
    if (AnimSpeed >= 0 && AnimSpeed < 4) {
        data->setTimeScale(kSpeeds[AnimSpeed].scale);
        data->setShouldShowAnim(kSpeeds[AnimSpeed].shown);
    }
    // Runs for an AnimSpeed outside the table too; the engine then gets the scale already stored
    // in GlobalData.
    engine::Director::shared().setTimeScale(static_cast<float>(data->getTimeScale()));
}

void NotificationScene::resetAnimSpeed() {
    AnimSpeed = 0;
    setAnimationSpeed();
}

// --- Service tick -------------------------------------------------------------------------

void NotificationScene::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    Iapmgr::getme()->loop(dt);
    TcpClientManager::getme()->update(dt);

    const float scale = engine::Director::shared().getTimeScale();
    if (serverClockGiven) {
        // dt comes in scaled, so dividing gives real seconds: 0.05 at scale 2 adds 0.025. A scale
        // of 0 or less cannot be divided by, and dt is taken as it is.
        ServerTime += scale > 0 ? dt / scale : dt;
    } else {
        ServerTime = double(GlobalData::sharedGlobalData()->getCurServerTime());
    }

    // The pending flag holds the refresh to one outstanding request; without it a new one would go
    // out on each frame while the update is still needed.
    if (getIsUserBaseNeedUpdate() && !userBaseRequestPending) {
        sendUserBase();
        userBaseRequestPending = true;
    }

    // Starts the chain for toasts added while idle, since queueToast only appends.
    if (!toastShowing && !toastQueue.empty()) showNext();

    cachePurgeTimer += dt;
    heartBeatTimer += dt;
    // Scaled seconds: at match speed 3 the 240 s pass in 80 real seconds.
    if (cachePurgeTimer > kPurgeInterval) {
        engine::Director::shared().purgeCachedData();
        cachePurgeTimer = 0;
    }
    // The timer counts before login as well; the beat itself waits for the login flag and a user
    // record whose Id is not 0.
    if (HasLogin && heartBeatTimer > kHeartBeatInterval &&
        GlobalData::sharedGlobalData()->getUserbase().Id != 0) {
        heartBeat();
    }
}

}  // namespace tq
