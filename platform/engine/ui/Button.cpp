/*
 * Adds state pictures, a lazily made title label and a moved-distance check to Widget's touch
 * handling. The touch methods share movedDistance_: a claimed touch starts it at 0, moves add to
 * it, and the end compares it with cancelDistance() before letting Widget handle the release.
 * Title setters create the label, while the getters answer with defaults as long as there is none.
 * draw() records the current picture and title text in a single entry.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/Label.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace ui {
namespace {

// Tests put the scale back with every other process-wide setting.
const bool kResetRegistered = [] {
    Runtime::onReset([] { Button::s_buttonCancelDeltaScale = Button::kDefaultCancelDeltaScale; });
    return true;
}();

// The getters return references, so the empty answer has to be an object that outlives the call.
const std::string kNoText;

}  // namespace

float Button::s_buttonCancelDeltaScale = Button::kDefaultCancelDeltaScale;

Button* Button::create() {
    auto* b = new Button();
    return finishCreate(b, b->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& path, TextureResType type) {
    // Only a successful load resizes the button, and the resize also centres the title again
    // through setContentSize().
    if (normal_.load(path, type, pictureOwner("Button", getName()))) setContentSize(normal_.size());
}

void Button::loadTexturePressed(const std::string& path, TextureResType type) {
    pressed_.load(path, type, pictureOwner("Button", getName()));
}

void Button::loadTextureDisabled(const std::string& path, TextureResType type) {
    disabled_.load(path, type, pictureOwner("Button", getName()));
}

const WidgetPicture& Button::getCurrentPicture() const {
    // A disabled button never shows the pressed picture: without a disabled one it goes straight
    // to the normal one, highlighted or not.
    if (!isEnabled() && !disabled_.name().empty()) return disabled_;
    if (isEnabled() && isHighlighted() && !pressed_.name().empty()) return pressed_;
    return normal_;
}

Label* Button::getTitleLabel() {
    if (!title_) {
        title_ = Label::create();
        // Owned as a child; drawn above the button's picture.
        Node::addChild(title_);
        placeTitle();
    }
    return title_;
}

void Button::placeTitle() {
    // Resizing can happen before a title exists, for instance when the normal picture loads.
    if (!title_) return;
    const Size& size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    placeTitle();
}

void Button::setTitleText(const std::string& text) {
    getTitleLabel()->setString(text);
}

const std::string& Button::getTitleText() const {
    return title_ ? title_->getString() : kNoText;
}

void Button::setTitleFontName(const std::string& font) {
    getTitleLabel()->setFontName(font);
    // Remembers that a font was chosen, so getTitleFontName() can stay empty while the label uses
    // its own default.
    titleFontSet_ = true;
}

const std::string& Button::getTitleFontName() const {
    return title_ && titleFontSet_ ? title_->getFontName() : kNoText;
}

void Button::setTitleFontSize(float size) {
    getTitleLabel()->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return title_ ? title_->getFontSize() : Label::kDefaultFontSize;
}

void Button::setTitleColor(const Color3B& color) {
    Label* label = getTitleLabel();
    // The colour given has no alpha, so the label's present alpha is kept.
    label->setTextColor(Color4B(color, label->getTextColor().a));
}

Color3B Button::getTitleColor() const {
    return title_ ? title_->getTextColor().rgb() : Color3B::white();
}

bool Button::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Widget::onTouchBegan(touch, event);
    if (claimed) movedDistance_ = 0.0f;
    return claimed;
}

void Button::onTouchMoved(Touch* touch, Event* event) {
    // Holds a reference until the method returns, so movedDistance_ can still be written even if
    // the handling below lets go of the button.
    RefGuard keep(this);
    Widget::onTouchMoved(touch, event);
    // This sums the path, not the displacement: 3 pixels right and 3 back count as 6. At the
    // default scale the limit is 20 × 10 / 320 = 0.625 pixels.
    movedDistance_ += touch->getLocationInView().distance(touch->getPreviousLocationInView());
}

void Button::onTouchEnded(Touch* touch, Event* event) {
    RefGuard keep(this);
    // Decided before the reset below, which in turn comes before the release handling, so code run
    // by a click already sees a distance of 0.
    const bool handled = movedDistance_ < cancelDistance();
    movedDistance_ = 0.0f;
    if (handled) {
        Widget::onTouchEnded(touch, event);
    } else {
        setHighlighted(false);
    }
}

void Button::onTouchCancelled(Touch* touch, Event* event) {
    movedDistance_ = 0.0f;
    Widget::onTouchCancelled(touch, event);
}

namespace {
// The kind of the entries drawn here, made once at start-up (no guard checked each draw).
const SharedText kButtonDrawn("button");
}  // namespace

void Button::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry& e = newDrawEntry(renderer, kButtonDrawn, transform);
    getCurrentPicture().fill(e);
    if (title_) {
        // Both branches set the text, so the entry doesn't depend on what it held before.
        e.text = title_->sharedString();
    } else {
        e.text.clear();
    }
    e.flippedX = isFlippedX();
    e.flippedY = isFlippedY();
    e.scale9 = scale9_;
    renderer.keepEntry();
}

bool Button::isInternalChild(const Node* child) const {
    // Marks the title as the button's own part rather than a child added from outside.
    return child == title_;
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copyProperties(const Widget* source) {
    // A source of another widget type skips this block and passes on only what Widget copies.
    if (const auto* b = dynamic_cast<const Button*>(source)) {
        normal_.copyFrom(b->normal_);
        pressed_.copyFrom(b->pressed_);
        disabled_.copyFrom(b->disabled_);
        scale9_ = b->scale9_;
        if (const Label* title = b->title_) {
            // Reached only when the source has a title, so copying a button without one creates no
            // label.
            Label* mine = getTitleLabel();
            mine->setFontName(title->getFontName());
            mine->setFontSize(title->getFontSize());
            mine->setString(title->getString());
            mine->setTextColor(title->getTextColor());
            if (title->isOutlineEnabled())
                mine->enableOutline(title->getOutlineColor(), title->getOutlineSize());
            mine->setFlippedX(title->isFlippedX());
            mine->setFlippedY(title->isFlippedY());
            mine->setVisible(title->isVisible());
            // The label's font was set directly above, which leaves this flag alone. Copying it
            // keeps a default font reported as empty in the copy too.
            titleFontSet_ = b->titleFontSet_;
        }
    }
    Widget::copyProperties(source);
}

}  // namespace ui
}  // namespace engine
