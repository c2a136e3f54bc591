#include "framework/QvrlStringLantern.h"

#include "platform/engine/Label.h"

namespace QuorvelLib {
namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

engine::Label* makeLabel(const std::string& fontName, float fontSize) {
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf")) {
        return engine::Label::createWithTTF("", fontName, fontSize);
    }
    return engine::Label::createWithSystemFont("", fontName, fontSize);
}

}  // namespace

QvrlStringLantern* QvrlStringLantern::create() {
    auto* lantern = new QvrlStringLantern();
    return engine::finishCreate(lantern, lantern->init());
}

QvrlStringLantern::~QvrlStringLantern() {
    engine::safeRelease(lanternString_);
}

void QvrlStringLantern::setLanternString(engine::Label* label) {
    if (label) label->retain();
    engine::safeRelease(lanternString_);
    lanternString_ = label;
}

void QvrlStringLantern::setStrings(const std::vector<std::string>& strings) {
    if (strings == strings_) return;
    strings_ = strings;
    scrolling_ = false;
    crtItemIndex_ = 0;
}

bool QvrlStringLantern::isFinished() const {
    return !random_ && crtItemIndex_ >= static_cast<int>(strings_.size());
}

void QvrlStringLantern::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void QvrlStringLantern::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void QvrlStringLantern::update(float) {
    updateLantern();
}

void QvrlStringLantern::updateLantern() {
    if (strings_.empty()) return;
    if (!lanternString_) {
        setLanternString(makeLabel(fontName_, fontSize_));
        addChild(lanternString_);
    }
    if (forceUpdate_) {
        forceUpdate_ = false;
        scrolling_ = false;
    } else if (scrolling_) {
        lanternString_->setPositionX(lanternString_->getPositionX() - kStepPerFrame);
        if (lanternString_->getPositionX() <= -lanternString_->getContentSize().width) scrolling_ = false;
        return;
    }
    showNextString();
}

void QvrlStringLantern::showNextString() {
    const int count = static_cast<int>(strings_.size());
    if (crtItemIndex_ < 0) crtItemIndex_ = 0;
    if (random_) {
        crtItemIndex_ %= count;
    } else if (crtItemIndex_ >= count) {
        return;
    }
    lanternString_->setString(strings_[crtItemIndex_]);
    ++crtItemIndex_;
    lanternString_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    const engine::Size& box = getContentSize();
    lanternString_->setPosition(box.width, box.height * 0.5f);
    scrolling_ = true;
}

}  // namespace QuorvelLib
