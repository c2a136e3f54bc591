#include "screens/login/Menuyonghuxieyi.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

bool Menuyonghuxieyi::onInit() {
    loadCSB(kLayout);
    scrollPercent = 0;
    return true;
}

void Menuyonghuxieyi::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void Menuyonghuxieyi::setyonghuxieyi(bool agreement) {
    auto* text = seek<engine::ui::Text>(getRootNode(), "Text_1");
    scrollView = seek<engine::ui::ScrollView>(getRootNode(), "ScrollView_1");
    if (auto* title = seek<engine::ui::Button>(getRootNode(), "btnyongyu")) {
        title->setTitleText(agreement ? QuorvelLib::fixedText("用户协议")
                                      : QuorvelLib::fixedText("隐私政策"));
    }
    if (text) {
        text->setTextAreaSize(engine::Size(kTextWidth, 0));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(agreement ? kAgreementText : kPrivacyText);
        text->setString(QuorvelLib::Trim(path.empty() ? std::string() : files->getStringFromFile(path)));
        if (scrollView) {
            const engine::Size size = text->getContentSize();
            scrollView->setInnerContainerSize(engine::Size(size.width, size.height + 20));
            const engine::Size inner = scrollView->getInnerContainerSize();
            text->setPosition(engine::Vec2(inner.width / 2, inner.height / 2));
        }
    }
    if (auto* close = seek<engine::ui::Button>(getRootNode(), "btnTongyi")) {
        close->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { ontongyi(sender, type); });
        registersimplebutton("btnTongyi", close, engine::Vec2(100, 0));
    }
    initex(this);
}

void Menuyonghuxieyi::ontongyi(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    QuorvelLib::Director::popScene();
}

float Menuyonghuxieyi::step() const {
    if (!scrollView) return 0;
    const float inner = scrollView->getInnerContainerSize().height;
    if (inner <= 0) return 0;
    return scrollView->getContentSize().height * 0.5f / inner * 100.0f;
}

void Menuyonghuxieyi::up() {
    if (!scrollView || scrollPercent <= 0) return;
    scrollPercent -= step();
    scrollView->jumpToPercentVertical(scrollPercent);
}

void Menuyonghuxieyi::down() {
    if (!scrollView || scrollPercent > 100) return;
    scrollPercent += step();
    scrollView->jumpToPercentVertical(scrollPercent);
}

}  // namespace tq
