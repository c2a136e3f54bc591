#pragma once
// The agreement page: the user agreement ("res/texts/yonghu.txt") or the privacy policy
// ("res/texts/yinsi.txt") in a scroll view that the remote's up and down keys move by half a
// view; its one button closes it.
#include "platform/engine/ui/Widget.h"
#include "ui/MenuCommon.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class Menuyonghuxieyi : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbyonghuxieyi.csb";
    static constexpr const char* kAgreementText = "res/texts/yonghu.txt";
    static constexpr const char* kPrivacyText = "res/texts/yinsi.txt";
    static constexpr float kTextWidth = 560.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void up() override;
    void down() override;

    // Shows the user agreement (true) or the privacy policy (false).
    void setyonghuxieyi(bool agreement);
    void ontongyi(engine::Ref* sender, engine::ui::TouchEventType type);

    float getScrollPercent() const { return scrollPercent; }

private:
    // Half the view's height in percent of the inner height; 0 without a view or an inner height.
    float step() const;

    engine::ui::ScrollView* scrollView = nullptr;
    float scrollPercent = 0;
};

}  // namespace tq
