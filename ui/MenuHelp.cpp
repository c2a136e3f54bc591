/*
 * Lays out a help text in a scroll panel and scrolls it by key. setHelpString has to come before
 * onInit, which measures the text once and sizes the panel from it.
 */
#include "ui/MenuHelp.h"

#include "framework/StringUtils.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

bool MenuHelp::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    helpString = QuorvelLib::replace(helpString, "|", "\n");
    scrollView = seek<engine::ui::ScrollView>(getRootNode(), "ScrollView_1");
    auto* text = seek<engine::ui::Text>(getRootNode(), "lblHelp");
    if (!text) return true;
    text->setTextAreaSize(engine::Size(kTextWidth, 0));
    text->setString(helpString);
    // Read only after the width and the string are set, so that it measures the wrapped text.
    const engine::Size size = text->getContentSize();
    if (!scrollView) return true;
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (size.height > kPanelTextHeight) {
        scrollView->setInnerContainerSize(size);
        const engine::Size inner = scrollView->getInnerContainerSize();
        text->setPosition(engine::Vec2(inner.width / 2, inner.height / 2));
    } else {
        // A short text hangs from the top: with an inner height of 430 and a text of 100, its
        // centre sits at 380 and its upper edge at 430.
        const engine::Size inner = scrollView->getInnerContainerSize();
        text->setPosition(engine::Vec2(inner.width / 2, inner.height - size.height / 2));
    }
    return true;
}

void MenuHelp::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// A 430 panel over an inner height of 860 gives a step of 25 percent.
float MenuHelp::halfPanel() const {
    if (!scrollView) return 0;
    const float inner = scrollView->getInnerContainerSize().height;
    if (inner <= 0) return 0;
    return 0.5f * scrollView->getContentSize().height / inner * 100.0f;
}

void MenuHelp::up() {
    if (!scrollView || scrollPercent <= 0) return;
    scrollPercent -= halfPanel();
    scrollView->jumpToPercentVertical(scrollPercent);
}

void MenuHelp::down() {
    if (!scrollView || scrollPercent > 100) return;
    scrollPercent += halfPanel();
    scrollView->jumpToPercentVertical(scrollPercent);
}

}  // namespace tq
