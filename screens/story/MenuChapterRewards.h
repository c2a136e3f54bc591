#pragma once
// The chapter rewards popup: the user picks one card of the reward the user record announces
// (Userbase ChapterReward: 1 the tutorial players, chapter number x 10 a normal chapter's reward
// players, + 1 a hard chapter's reward goods) and claims it (receiveChapterReward, 96). A claim
// that worked animates the chosen card to the middle and closes the popup; any failure is told
// in a message box whose OK closes the popup, and the offer stays pending. An announcement that
// names no chapter of the lists makes onInit fail, so nothing opens.
//
// Layout "res/uis/ccbChapterReward.csb" (animation "begin"): particles "effect", text
// "chapterName", nodes "nodeTitle", "nodeCard1".."nodeCard3", "nodeReward1".."nodeReward3",
// "nodeShine" holding "shine"; buttons "btnGetReward1".."btnGetReward3" (tags 0 to 2).
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"

namespace tq {

class MenuChapterRewards : public MenuCommon, public ScreenOf<ScreenType::MenuChapterRewards> {
public:
    static constexpr const char* kLayout = "res/uis/ccbChapterReward.csb";
    static constexpr int kClaimCode = 96;
    static constexpr int kSlots = 3;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onGetReward(engine::Ref* sender, engine::ui::TouchEventType type);
    void onEffect();
    void onEnd();

    int getCode() const { return code; }
    int getChosen() const { return chosen; }

private:
    // The failure box: OK closes it, then this popup.
    void showFailure(const std::string& message);
    void playClaim();

    int code = 0;
    int chosen = 0;
};

}  // namespace tq
