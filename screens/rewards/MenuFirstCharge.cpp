// The first top-up panel (MenuFirstCharge.h). Layout "res/uis/ccbFirstCharge.csb".
#include "screens/rewards/MenuFirstCharge.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/rewards/RewardListPanel.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kFocusOrigin(100, 0);
constexpr int kFirstDepositTask = 1;

}  // namespace

// Returning false on a failed layout comes before any lookup. The buttons are wired before the
// strip is filled, and a missing strip or reward list still leaves a working panel.
bool MenuFirstCharge::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    initRewardList();
    return true;
}

void MenuFirstCharge::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuFirstCharge::initbutton() {
    if (auto* charge = seek<engine::ui::Button>(getRootNode(), "chongzhilingqu")) {
        enableoutline(charge);
        charge->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onCharge(sender, type); });
        focus.registersimplebutton("", charge, kFocusOrigin);
    }
    // This button gets no touch listener here; it is registered under its own control name as the
    // place where the focus can rest for the strip.
    if (auto* anchor = seek<engine::ui::Button>(getRootNode(), "btnGetBonus"))
        focus.registersimplebutton(keyControl_MenuVIP::kBonusControl, anchor, kFocusOrigin);
    // Comes after the registrations, so the focus starts with its buttons known.
    focus.initex(this, kFocusOrigin);
}

void MenuFirstCharge::initRewardList() {
    // The reward list may hold several entries; this panel shows the first. With none, the strip
    // stays as the layout made it.
    std::vector<clubsim::structs::structRewardBrief>* briefs = giftRewardsOf(kFirstDepositTask);
    if (!briefs || briefs->empty()) return;
    auto* strip = seek<engine::ui::ScrollView>(getRootNode(), "cardList");
    if (!strip) return;
    focus.pagePercents[strip] = 0.0f;
    GlobalData::sharedGlobalData()->setRewardList(strip, briefs->front(), 0);
    // Must follow setRewardList, since the width is counted from the cards just added: 5 cards
    // make 700 by 162.
    strip->setInnerContainerSize(engine::Size(float(strip->getChildren().size()) * 140.0f, 162.0f));
}

void MenuFirstCharge::onCharge(engine::Ref*, TouchEventType type) {
    // Acts once per tap, on release; the other phases of the touch are ignored.
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    ScreenCreators::shared().replace(ScreenType::MenuShopDiamond);
}

}  // namespace tq
