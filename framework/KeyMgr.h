#pragma once
// The remote-key navigator of a screen: the second base of every framework screen, bound to
// it by initex. It keeps the screen's focusable controls in registration order, shows a finger
// pointer on the focused one, moves the focus with the arrow keys, presses the focused control
// with the centre key and turns the back key into back(), which the screen base overrides. A
// focus state (KeyMgrState, implemented by the ui layer's CBaseKeyState family) may be
// installed; it sees every key and every frame first. docs/focus.md describes the model for
// the screens that register their controls.
//
// Keys are handled on release and only while the bound screen is the engine's running scene
// (not covered, no transition running); a key released at any other time is dropped.
//
// Registration keys come from one process-wide counter shared by every key manager: every
// registration call with a non-null button takes the next value, also when it is then refused
// as a duplicate. The default moves (nextButton, lastButton) step by one key, so a refused
// duplicate or another screen registering in between leaves a gap that the focus does not
// cross.
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/InputDelegate.h"

namespace engine {
class Node;
class Scene;
namespace ui {
class Button;
class TextField;
class Widget;
}  // namespace ui
}  // namespace engine

class KeyMgrState;

// One focusable control. Key managers and focus states store the same record. The node (and
// with it the button or text field) is retained while it is registered, so a control removed
// from its screen without being unregistered is never reached freed.
struct buttonInfo {
    // The registration name: used by setkeybyname and by neighbour files.
    std::string name;
    // The control as a node: the visibility, parent and position tests use it.
    engine::Node* node = nullptr;
    // Where the pointer goes, in the control's local coordinates; (100, 0) on most buttons. An
    // offset past the control is brought back onto it (KeyMgr::offsetOnControl).
    engine::Vec2 offset;
    engine::ui::Button* button = nullptr;
    engine::ui::TextField* textField = nullptr;
};

// The key of each registered control by its node, beside the entries in key order, so that
// registering (the duplicate test) and unregistering by node take constant time however many
// rows a list registers.
using ButtonIndex = std::unordered_map<const engine::Node*, int>;

// Registers a button among a key manager's or focus state's controls under the counter's next
// key (the counter moves on even when nothing is registered): the key, or 0 for no button or
// one already registered. The button is retained.
int registerButtonIn(std::map<int, buttonInfo>& buttons, ButtonIndex& index, int& counter, const char* name,
                     engine::ui::Button* button, const engine::Vec2& offset);
// Releases and removes the entry (and its index line).
void eraseButtonIn(std::map<int, buttonInfo>& buttons, ButtonIndex& index, std::map<int, buttonInfo>::iterator it);

// Makes the finger pointer's sprite. The ui layer's tq::tv_res installs itself as the maker
// when it is first used; without a maker the pointer is a plain empty sprite, so focus and
// pointer placement work all the same.
class KeyMgrPointerMaker {
public:
    virtual ~KeyMgrPointerMaker() = default;
    // A new, autoreleased node.
    virtual engine::Node* createShouzhi() = 0;
};

class KeyMgr : public engine::InputDelegate {
public:
    using ButtonMap = std::map<int, buttonInfo>;

    // The pointer's z order, and where it parks while the focused control is hidden.
    static constexpr int kPointerZOrder = 100000;
    static const engine::Vec2 kParkedPointer;
    // The bounds of the position tests, ends included (the design screen is 1364 by 768).
    static constexpr float kVisibleMinX = -100.0f;
    static constexpr float kVisibleMaxX = 1300.0f;
    static constexpr float kVisibleMinY = -60.0f;
    static constexpr float kVisibleMaxY = 850.0f;

    KeyMgr() = default;
    ~KeyMgr() override;

    // Binds the navigator to its screen (the screen's node owns the key listener); when
    // controls are registered, focuses the one with the smallest key.
    void initex(engine::Scene* scene);
    engine::Scene* getKeyScene() const { return scene_; }
    // True while the bound screen is the engine's running scene (not covered, no transition).
    bool isKeySceneRunning() const;

    // Registers a button with the pointer offset in its local coordinates; returns its key, or
    // 0 when refused: a null button (the counter is not used) or a button already registered
    // here (the counter is used).
    int registersimplebutton(const char* name, engine::ui::Button* button, const engine::Vec2& offset);
    // Removes the first entry, in key order, whose button is the node.
    void unregisterTapButton(engine::Node* node);
    // Removes the first entry, in key order, with the name.
    void deleteRegisterBtnByName(const std::string& name);
    // Removes every entry.
    void shutdown();

    // The name of the focused entry, or null when the focus names no entry.
    const std::string* getCurButtonInfo() const;
    int getCurKey() const { return curKey_; }
    const ButtonMap& getButtons() const { return buttons_; }

    // The pointer: created on demand as a child of the screen at z order 100000, anchor
    // (0.5, 0.5). Null until then.
    void createshouzhi();
    engine::Node* getPointer() const { return pointer_; }
    // True without a pointer, or while the pointer's origin lies within the visible bounds.
    bool checkshouzhipos() const;
    // Where the finger of a pointer is drawn, in world coordinates: the lower-right quarter of
    // its frame (the picture's finger points up and left at the frame's centre).
    static engine::Rect fingerRect(const engine::Node* pointer);
    // True for a null node, or while the world position of its origin lies within the bounds.
    static bool checkNodePos(const engine::Node* node);
    // Where the finger's tip goes on a control, in the control's own space: the offset the
    // screen asked for where it lies on the control (edges included), otherwise the nearest
    // place on it, so the finger never points beside its control or at a neighbour. A control
    // without an area keeps the offset as asked.
    static engine::Vec2 offsetOnControl(const engine::Vec2& offset, const engine::Size& size);
    // Where the pointer is placed on an entry, in world coordinates: its offset brought onto
    // its node (offsetOnControl) and carried to the world. Every focus state places it so.
    static engine::Vec2 pointerPlace(const buttonInfo& entry);

    // The active focus state (not owned), or null.
    KeyMgrState* getState() const { return state_; }

    // --- Hooks, in the order screens override them ------------------------------------------
    // Run when a focus state shuts down and hands the keys back; nothing here.
    virtual void onEnterKeyMgr() {}
    // Per-frame focus work: the state's update, or the pointer on the focused control. The
    // flag has no effect.
    virtual void updata(float dt, bool flag);
    // Enter chain: the state's keyEnterClicked, then enter().
    virtual void keyEnterClicked();
    // Back chain: the overlay's swallow test, the state's keyBackClicked, then back().
    virtual void keyBackClicked();
    // The remote's menu key: the state's keyFunctionClicked; the menu base overrides it.
    virtual void keyFunctionClicked();
    virtual void left();
    virtual void right();
    virtual void up();
    virtual void down();
    // The state's enter, then DoEnterCurButton().
    virtual void enter();
    // The state's back; screens replace it (the screen base goes back).
    virtual void back();
    // Presses the focused control (see pressEntry), unless the overlay swallows input or the
    // state handles it.
    virtual void DoEnterCurButton();
    // Focuses the first entry, in key order, with the name whose node and parent are visible.
    virtual void setkeybyname(const std::string& name);
    // Focuses the entry with the next key when it exists and its node is visible; the argument
    // is not used.
    virtual void nextButton(int step);
    // With a second argument of at most 10, focuses the entry with the previous key when it
    // exists and its node is visible; above 10 nothing.
    virtual void lastButton(int step, int limit);

    // The key dispatcher: the key-code table of docs/focus.md.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    // --- Shared by the focus states -----------------------------------------------------------
    // True while the app-wide overlay swallows input (its loading panel is up); false with no
    // overlay registered or one that offers no services.
    static bool overlaySwallowsInput();
    // The press of the centre key: nothing when the entry's node or any ancestor is hidden;
    // otherwise a simulated press of its button, or its text field attached to the input
    // method. True when something was pressed or attached.
    static bool pressEntry(const buttonInfo& entry);
    // A finger lifted over the widget: highlighted, then one touch-ended with a blank touch and
    // no event (no began, no moved); the widget's touch listener sees Ended and its click
    // listener runs. Nothing on a disabled widget.
    static void simulatePress(engine::ui::Widget* widget);
    // The widget and every ancestor are visible.
    static bool isShownInTree(const engine::Node* node);
    // The node and its parent (when it has one) are visible: the focus tests use this.
    static bool isShownWithParent(const engine::Node* node);

    // The maker of the finger sprite (not owned); null puts back the plain sprite.
    static void setPointerMaker(KeyMgrPointerMaker* maker);
    static KeyMgrPointerMaker* getPointerMaker();

private:
    friend class KeyMgrState;

    void setState(KeyMgrState* state) { state_ = state; }
    ButtonMap::iterator focused() { return buttons_.find(curKey_); }
    // Focuses the entry of the key when it exists and its node is visible.
    void focusIfShown(int key);
    void placePointer(const buttonInfo& entry);
    // The state's update, or the pointer on the focused control.
    void updataFocus(float dt);
    // A finger that would reach past an edge of the screen is drawn moved back inside by the
    // least movement: its anchor moves, its position (which the focus and the lists that
    // follow it read) stays. A pointer wholly off the screen (parked) is left as it is.
    void keepFingerOnScreen();

    // The process-wide registration counter of every key manager: 0 at start, never reset.
    static int s_keyCounter;

    ButtonMap buttons_;
    ButtonIndex index_;
    int curKey_ = 0;
    engine::Node* pointer_ = nullptr;
    KeyMgrState* state_ = nullptr;
    engine::Scene* scene_ = nullptr;
};
