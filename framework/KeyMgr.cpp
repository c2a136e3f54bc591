/*
 * Gives a screen key and remote control input: registered controls sit in a map under rising
 * integer keys, curKey_ names the focused one, and a pointer node is drawn over it. Each frame
 * updata() places the pointer on the focus and then shifts its drawing to stay on the screen. A
 * released key goes through onKeyReleased(), which moves the focus or presses the focused control.
 * An installed KeyMgrState is asked before most of these steps, and its answer 0 ends the step
 * there. Entries hold a reference to their node, so they have to be erased through the helpers
 * here, which also keep index_ in step with the map.
 */
#include "framework/KeyMgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/KeyMgrState.h"
#include "framework/OverlayServices.h"
#include "framework/Scene.h"
#include "platform/engine/Director.h"
#include "platform/engine/InstalledService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextField.h"

// Far enough out that keepFingerOnScreen() sees the pointer as wholly off the screen and does not
// pull it back.
const engine::Vec2 KeyMgr::kParkedPointer(10000.0f, 10000.0f);
// Shared by the managers, so one manager's keys need not start low or be consecutive; initex()
// takes the lowest key present for that reason.
int KeyMgr::s_keyCounter = 0;

namespace {

bool inVisibleBounds(const engine::Vec2& p) {
    return p.x >= KeyMgr::kVisibleMinX && p.x <= KeyMgr::kVisibleMaxX && p.y >= KeyMgr::kVisibleMinY &&
           p.y <= KeyMgr::kVisibleMaxY;
}

// Registration retains a button once, and node and button are then the same object, so a single
// release through node balances it.
void releaseEntry(buttonInfo& entry) {
    engine::safeRelease(entry.node);
}

}  // namespace

// --- KeyMgrState: the link ----------------------------------------------------------------

KeyMgrState::~KeyMgrState() {
    // The manager may have taken another state since; that one must stay installed.
    if (keyMgr && keyMgr->state_ == this) keyMgr->setState(nullptr);
    keyMgr = nullptr;
}

// Keeps both directions of the link in agreement: this state leaves its former manager, and the
// state it displaces loses its link. A null manager just detaches it.
void KeyMgrState::installIn(KeyMgr* manager) {
    if (keyMgr && keyMgr != manager && keyMgr->state_ == this) keyMgr->setState(nullptr);
    keyMgr = manager;
    if (!manager) return;
    KeyMgrState* previous = manager->state_;
    // ~KeyMgr() clears the link of its current state alone, so a displaced state that kept its
    // pointer would later reach into a destroyed manager.
    if (previous && previous != this) previous->keyMgr = nullptr;
    manager->setState(this);
}

void KeyMgrState::uninstall() {
    if (!keyMgr) return;
    KeyMgr* manager = keyMgr;
    // The manager is told while this state is still installed. The test after it leaves alone
    // another state that was installed during the call.
    manager->onEnterKeyMgr();
    if (manager->state_ == this) manager->setState(nullptr);
    keyMgr = nullptr;
}

// --- KeyMgr -------------------------------------------------------------------------------

KeyMgr::~KeyMgr() {
    // The state may outlive the manager, and its destructor follows keyMgr, so the link is cut
    // before anything else is torn down.
    if (state_) state_->keyMgr = nullptr;
    state_ = nullptr;
    shutdown();
    engine::safeRelease(pointer_);
}

void KeyMgr::initex(engine::Scene* scene) {
    scene_ = scene;
    setInputNode(scene);
    if (!buttons_.empty()) curKey_ = buttons_.begin()->first;
}

bool KeyMgr::isKeySceneRunning() const {
    return scene_ && engine::Director::shared().getRunningScene() == scene_;
}

int registerButtonIn(std::map<int, buttonInfo>& buttons, ButtonIndex& index, int& counter, const char* name,
                     engine::ui::Button* button, const engine::Vec2& offset) {
    if (!button) return 0;
    const int key = counter++;
    // The key is taken before this test, so a repeated registration uses one up: with the counter
    // at 5, a known button gets 0 and the next new one gets 6. A null button uses none.
    if (index.count(button)) return 0;
    buttonInfo entry;
    entry.name = name ? name : "";
    entry.node = button;
    entry.offset = offset;
    entry.button = button;
    button->retain();
    // Keys only rise, so the new entry goes at the end.
    buttons.emplace_hint(buttons.end(), key, std::move(entry));
    index.emplace(button, key);
    return key;
}

// The index line is looked up by node, so this must come before the release. Comparing the key
// keeps a line that belongs to a different entry. The iterator is invalid afterwards.
void eraseButtonIn(std::map<int, buttonInfo>& buttons, ButtonIndex& index, std::map<int, buttonInfo>::iterator it) {
    auto line = index.find(it->second.node);
    if (line != index.end() && line->second == it->first) index.erase(line);
    releaseEntry(it->second);
    buttons.erase(it);
}

int KeyMgr::registersimplebutton(const char* name, engine::ui::Button* button, const engine::Vec2& offset) {
    return registerButtonIn(buttons_, index_, s_keyCounter, name, button, offset);
}

void KeyMgr::unregisterTapButton(engine::Node* node) {
    auto line = index_.find(node);
    if (line == index_.end()) return;
    auto it = buttons_.find(line->second);
    // An entry without a button, such as a text field's, is left registered even when its node
    // matches.
    if (it != buttons_.end() && it->second.button && it->second.button == node) eraseButtonIn(buttons_, index_, it);
}

// Names are not unique: the entry with the lowest key goes and the others stay. The loop has to
// end after the erase, which invalidates its iterator.
void KeyMgr::deleteRegisterBtnByName(const std::string& name) {
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it) {
        if (it->second.name == name) {
            eraseButtonIn(buttons_, index_, it);
            return;
        }
    }
}

// Leaves curKey_ and the pointer as they are, so the manager can be filled again; initex() then
// puts the focus on the lowest key.
void KeyMgr::shutdown() {
    for (auto& [key, entry] : buttons_) releaseEntry(entry);
    buttons_.clear();
    index_.clear();
}

// The result points into the map entry, so it is good until that entry is erased; null when no
// entry has the focused key.
const std::string* KeyMgr::getCurButtonInfo() const {
    auto it = buttons_.find(curKey_);
    return it == buttons_.end() ? nullptr : &it->second.name;
}

void KeyMgr::createshouzhi() {
    if (pointer_) {
        // A screen that cleared its children took the pointer with it; it comes back.
        if (!pointer_->getParent() && scene_) scene_->addChild(pointer_, kPointerZOrder);
        return;
    }
    KeyMgrPointerMaker* maker = getPointerMaker();
    engine::Node* made = maker ? maker->createShouzhi() : nullptr;
    // An empty sprite stands in when there is no maker or it makes nothing, so the code after this
    // can use pointer_ without a test.
    if (!made) made = engine::Sprite::create();
    pointer_ = made;
    // This reference is separate from the scene's, so the pointer survives being removed from its
    // parent; the destructor releases it.
    pointer_->retain();
    if (scene_) scene_->addChild(pointer_, kPointerZOrder);
    pointer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

bool KeyMgr::checkshouzhipos() const {
    if (!pointer_) return true;
    // The origin of the frame as the focus placed it, centred on its position: a finger drawn
    // off centre to stay on the screen does not move it.
    const engine::Size size = pointer_->getContentSize();
    const engine::Vec2 anchor = pointer_->getAnchorPoint();
    // With the anchor at 0.5 this is the frame's own origin. At anchor 0.3 and width 100 it is
    // -20: the frame is drawn 20 to the right of its centred place, and this takes that back.
    const engine::Vec2 placed((anchor.x - 0.5f) * size.width, (anchor.y - 0.5f) * size.height);
    return inVisibleBounds(pointer_->convertToWorldSpace(placed));
}

// Tests the node's origin corner, not its whole area; a null node counts as inside.
bool KeyMgr::checkNodePos(const engine::Node* node) {
    return !node || inVisibleBounds(node->convertToWorldSpace(engine::Vec2()));
}

// Keeps the pointer on the control: on one of 120 by 40, an offset of (150, 20) becomes (120, 20).
// A control without a size gives nothing to clamp to, so its offset is used as it is.
engine::Vec2 KeyMgr::offsetOnControl(const engine::Vec2& offset, const engine::Size& size) {
    if (!(size.width > 0) || !(size.height > 0)) return offset;
    return engine::Vec2(std::clamp(offset.x, 0.0f, size.width), std::clamp(offset.y, 0.0f, size.height));
}

engine::Vec2 KeyMgr::pointerPlace(const buttonInfo& entry) {
    return entry.node->convertToWorldSpace(offsetOnControl(entry.offset, entry.node->getContentSize()));
}

void KeyMgr::placePointer(const buttonInfo& entry) {
    pointer_->setPosition(pointerPlace(entry));
    pointer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

// The finger is taken as the lower right quarter of the frame: a 100 by 80 frame centred on (200,
// 300) gives origin (200, 260) and size 50 by 40. The absolute scale keeps the size positive for a
// mirrored pointer, and the anchor term finds the centre even when the drawing is shifted.
engine::Rect KeyMgr::fingerRect(const engine::Node* pointer) {
    if (!pointer) return engine::Rect();
    const engine::Size size(pointer->getContentSize().width * std::fabs(pointer->getScaleX()),
                            pointer->getContentSize().height * std::fabs(pointer->getScaleY()));
    const engine::Node* parent = pointer->getParent();
    const engine::Vec2 at = parent ? parent->convertToWorldSpace(pointer->getPosition()) : pointer->getPosition();
    const engine::Vec2 anchor = pointer->getAnchorPoint();
    const engine::Vec2 centre(at.x + (0.5f - anchor.x) * size.width, at.y + (0.5f - anchor.y) * size.height);
    return engine::Rect(centre.x, centre.y - size.height / 2, size.width / 2, size.height / 2);
}

void KeyMgr::keepFingerOnScreen() {
    if (!pointer_) return;
    // Last frame's shift is undone first, or the finger would be measured where it was moved to
    // and not where the focus put it.
    pointer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size window = engine::Director::shared().getWinSize();
    const engine::Rect finger = fingerRect(pointer_);
    if (window.width <= 0 || window.height <= 0 || finger.size.width <= 0 || finger.size.height <= 0) return;
    // Wholly off the screen: parked, or on a control scrolled out of view.
    if (finger.getMaxX() <= 0 || finger.getMinX() >= window.width || finger.getMaxY() <= 0 ||
        finger.getMinY() >= window.height) {
        return;
    }
    // Gives the distance to move: a finger from 930 with length 50 in an extent of 960 may start
    // at 910 at most, so the result is -20. One longer than the extent is lined up with 0. For
    // that -20 the anchor below becomes 0.5 + 20 / 100 = 0.7, which draws the frame 20 further
    // left.
    auto shift = [](float low, float length, float extent) {
        if (length >= extent) return -low;
        return std::clamp(low, 0.0f, extent - length) - low;
    };
    const float dx = shift(finger.getMinX(), finger.size.width, window.width);
    const float dy = shift(finger.getMinY(), finger.size.height, window.height);
    if (dx == 0 && dy == 0) return;
    // Twice the finger's size is the frame's: the anchor moves the drawing, not the position.
    pointer_->setAnchorPoint(
        engine::Vec2(0.5f - dx / (2 * finger.size.width), 0.5f - dy / (2 * finger.size.height)));
}

void KeyMgr::updata(float dt, bool flag) {
    // A screen that hid the pointer sees it again on the next frame.
    if (pointer_) pointer_->setVisible(true);
    if (!isKeySceneRunning()) return;
    updataFocus(dt);
    // Runs even when the state ended the focus step with 0, so a pointer placed by the state is
    // kept on the screen as well.
    keepFingerOnScreen();
}

void KeyMgr::updataFocus(float dt) {
    if (state_ && state_->updata(dt) == 0) return;
    auto it = focused();
    if (it == buttons_.end()) {
        // With no focused entry the pointer stays where it was, and setkeybyname() or initex() can
        // choose a new focus.
        curKey_ = 0;
        return;
    }
    if (!pointer_) createshouzhi();
    if (isShownWithParent(it->second.node)) {
        placePointer(it->second);
    } else {
        // A hidden focus moves on by one key per frame while the next entry is visible.
        pointer_->setPosition(kParkedPointer);
        nextButton(1);
    }
}

// The state can stop an enter key at three points: here, in enter() and in DoEnterCurButton(). The
// overlay is asked between the last two.
void KeyMgr::keyEnterClicked() {
    if (state_ && state_->keyEnterClicked() == 0) return;
    enter();
}

void KeyMgr::keyBackClicked() {
    // Unlike the enter key, back asks the overlay before the state, so an overlay that takes the
    // input hides the key from the state altogether.
    if (overlaySwallowsInput()) return;
    if (state_ && state_->keyBackClicked() == 0) return;
    back();
}

void KeyMgr::keyFunctionClicked() {
    if (state_) state_->keyFunctionClicked();
}

// The controls form one line, not a grid: from key 7, left and up both try 6, while right and down
// both try 8.
void KeyMgr::left() {
    lastButton(1, 1);
}

void KeyMgr::right() {
    nextButton(1);
}

void KeyMgr::up() {
    lastButton(1, 1);
}

void KeyMgr::down() {
    nextButton(1);
}

void KeyMgr::enter() {
    if (state_ && state_->enter() == 0) return;
    DoEnterCurButton();
}

void KeyMgr::back() {
    if (state_) state_->back();
}

void KeyMgr::DoEnterCurButton() {
    if (overlaySwallowsInput()) return;
    if (state_ && state_->DoEnterCurButton() == 0) return;
    auto it = focused();
    if (it == buttons_.end()) return;
    pressEntry(it->second);
}

// The first shown entry in key order wins, so a hidden control does not block a later one of the
// same name. Without a match the focus stays.
void KeyMgr::setkeybyname(const std::string& name) {
    for (const auto& [key, entry] : buttons_) {
        if (entry.name == name && isShownWithParent(entry.node)) {
            curKey_ = key;
            return;
        }
    }
}

void KeyMgr::nextButton(int step) {
    focusIfShown(curKey_ + 1);
}

void KeyMgr::lastButton(int step, int limit) {
    if (limit > 10) return;
    focusIfShown(curKey_ - 1);
}

// Tries exactly this key: with 3, 4 and 6 registered, a step right from 4 looks for 5 and the
// focus stays on 4. Just the node's own flag is tested, so an entry under a hidden parent can take
// the focus; updataFocus() then parks the pointer and moves on.
void KeyMgr::focusIfShown(int key) {
    auto it = buttons_.find(key);
    if (it != buttons_.end() && it->second.node->isVisible()) curKey_ = key;
}

void KeyMgr::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!isKeySceneRunning()) return;
    using engine::KeyCode;
    switch (code) {
        case KeyCode::Back:
        case KeyCode::Backspace:
            keyBackClicked();
            break;
        case KeyCode::Menu:
            keyFunctionClicked();
            break;
        case KeyCode::LeftArrow:
        case KeyCode::DpadLeft:
            // The state is asked about arrows here and not inside left(), so a direct call of
            // left() moves the focus without consulting it. The same holds for the other three
            // directions.
            if (!state_ || state_->left() != 0) left();
            break;
        case KeyCode::RightArrow:
        case KeyCode::DpadRight:
            if (!state_ || state_->right() != 0) right();
            break;
        case KeyCode::UpArrow:
        case KeyCode::DpadUp:
            if (!state_ || state_->up() != 0) up();
            break;
        case KeyCode::DownArrow:
        case KeyCode::DpadDown:
            if (!state_ || state_->down() != 0) down();
            break;
        case KeyCode::DpadCenter:
        case KeyCode::Enter:
            keyEnterClicked();
            break;
        default:
            break;
    }
}

// --- Shared helpers -----------------------------------------------------------------------

bool KeyMgr::overlaySwallowsInput() {
    QuorvelLib::OverlayServices* overlay = QuorvelLib::Scene::overlayServices();
    if (!overlay) return false;
    engine::Event blank;
    return overlay->TouchEvent(nullptr, &blank);
}

// For a button, true means the entry was shown, not that a listener ran: simulatePress() ignores a
// disabled one. For a text field it is the result of opening the input.
bool KeyMgr::pressEntry(const buttonInfo& entry) {
    if (!isShownInTree(entry.node)) return false;
    if (entry.button) {
        simulatePress(entry.button);
        return true;
    }
    if (entry.textField) return entry.textField->attachWithIME();
    return false;
}

void KeyMgr::simulatePress(engine::ui::Widget* widget) {
    if (!widget || !widget->isEnabled()) return;
    // The listeners may unregister or remove the widget; it stays alive until the press ends.
    engine::RefGuard keep(widget);
    widget->setHighlighted(true);
    // The press consists of the highlight and this end of a touch; no start is sent, and listeners
    // get a null event.
    widget->onTouchEnded(engine::Touch::createBlank(), nullptr);
}

// Walks up to the root, whereas isShownWithParent() looks one level up. A control below a hidden
// grandparent can therefore hold the focus and the pointer, yet pressEntry() refuses it.
bool KeyMgr::isShownInTree(const engine::Node* node) {
    if (!node) return false;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool KeyMgr::isShownWithParent(const engine::Node* node) {
    if (!node || !node->isVisible()) return false;
    const engine::Node* parent = node->getParent();
    return !parent || parent->isVisible();
}

// One maker serves all managers. It has to be set before a manager first needs its pointer, since
// createshouzhi() keeps the node it made and does not ask again.
void KeyMgr::setPointerMaker(KeyMgrPointerMaker* maker) {
    engine::InstalledService<KeyMgrPointerMaker>::set(maker);
}

KeyMgrPointerMaker* KeyMgr::getPointerMaker() {
    return engine::InstalledService<KeyMgrPointerMaker>::get();
}
