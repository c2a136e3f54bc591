/*
 * Drives a screen that keeps one count, curNumber, in step with a slider and a text. Button and
 * key moves go through step, which changes the count first and then the slider; a drag goes
 * through select, which reads the slider first and derives the count. Both end in updatenumber. On
 * OK the count travels back through the parent scene, which must therefore be set by then, to
 * whichever role interface that scene implements.
 */
#include "ui/MenuNumberSelector.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

MenuNumberSelector* MenuNumberSelector::show(int minimum, int maximum, int current, bool flag) {
    // The four values have to be in place before onInit runs, because it positions the slider from
    // curNumber and maxNumber.
    return QuorvelLib::pushScreen<MenuNumberSelector>([&](MenuNumberSelector* picker) {
        picker->minNumber = minimum;
        picker->maxNumber = maximum;
        picker->curNumber = current;
        picker->extraFlag = flag;
    });
}

// Count 5 of 10 gives 4 / 9 × 100 = 44.4, shown as 44. The lowest count, 1, lands on 0 and the
// maximum on 100.
int MenuNumberSelector::percentOf(int count, int maximum) {
    // With a maximum of 1 or less there is no range to map onto.
    if (maximum <= 1) return 0;
    return static_cast<int>(static_cast<double>(count - 1) / static_cast<double>(maximum - 1) * 100.0);
}

// Percent 50 with a maximum of 200 gives 100. Percent 0 gives 0, which is raised to the minimum.
int MenuNumberSelector::countOf(int percent, int minimum, int maximum) {
    const int count = static_cast<int>(static_cast<double>(percent) / 100.0 * static_cast<double>(maximum));
    return count < minimum ? minimum : count;
}

bool MenuNumberSelector::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    auto wire = [this](const char* name,
                       void (MenuNumberSelector::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
        auto* button = seek<engine::ui::Button>(getRootNode(), name);
        // Returns the null button rather than nullptr, since both returns of the lambda must
        // deduce the same type.
        if (!button) return button;
        button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
            (this->*handler)(sender, type);
        });
        keyState.registersimplebutton("", button, engine::Vec2(100, 0));
        return button;
    };
    wire("onDec", &MenuNumberSelector::onDec);
    wire("onInc", &MenuNumberSelector::onInc);
    if (auto* ok = wire("btnok", &MenuNumberSelector::onOk)) MenuCommon::enableoutline(ok);
    keyState.initex(this, engine::Vec2(100, 0));

    slider = seek<engine::ui::Slider>(getRootNode(), "Slider");
    if (slider) {
        slider->addEventListener(
            [this](engine::Ref* sender, engine::ui::SliderEventType type) { select(sender, type); });
        slider->setPercent(percentOf(curNumber, maxNumber));
    }
    return true;
}

void MenuNumberSelector::onUpdate(float dt) {
    QuorvelLib::Scene::onUpdate(dt);
}

// A step past either end is refused whole, leaving count, slider and text as they were. Counting
// from curNumber instead of the slider's percent keeps single steps exact: with a maximum of 200,
// one percent covers about two counts.
void MenuNumberSelector::step(int delta) {
    const int next = curNumber + delta;
    if (next < minNumber || next > maxNumber) return;
    curNumber = next;
    if (slider) slider->setPercent(percentOf(curNumber, maxNumber));
    updatenumber();
}

void MenuNumberSelector::onDec(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Only the end of a touch counts, so one press makes one step.
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    step(-1);
}

void MenuNumberSelector::onInc(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    step(+1);
}

// The key manager calls these only when the focus state found no button further that way.
void MenuNumberSelector::left() {
    // The handlers never read the sender, so null will do; Ended is the one type they act on.
    onDec(nullptr, engine::ui::TouchEventType::Ended);
}
void MenuNumberSelector::right() {
    onInc(nullptr, engine::ui::TouchEventType::Ended);
}

void MenuNumberSelector::select(engine::Ref* sender, engine::ui::SliderEventType type) {
    if (!slider) return;
    // Runs for each slider event whatever its type, so the text follows the slider.
    curNumber = countOf(slider->getPercent(), minNumber, maxNumber);
    updatenumber();
}

void MenuNumberSelector::updatenumber() {
    if (auto* number = seek<engine::ui::Text>(getRootNode(), "number"))
        number->setString(QuorvelLib::i2string(curNumber));
}

void MenuNumberSelector::onOk(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // Parent and count are copied to locals before the pop; after it no member may be touched.
    QuorvelLib::Scene* parent = getParentScene();
    const int count = curNumber;
    // The parent stays alive below the picker; the picker itself may go with the pop.
    QuorvelLib::Director::popScene();
    ScreenCreators& creators = ScreenCreators::shared();
    // The screen type picks the role, and the cast then reaches its interface. With a parent of
    // another type the count is dropped.
    if (creators.isScreen(parent, ScreenType::MenuShopCommodity)) {
        if (auto* buyer = dynamic_cast<CommodityBuyer*>(parent)) buyer->onBuyConfirm(count);
    } else if (creators.isScreen(parent, ScreenType::MenuStorage)) {
        if (auto* user = dynamic_cast<CommodityUser*>(parent)) user->onSetUseCommodityNumber(count);
    }
}

}  // namespace tq
