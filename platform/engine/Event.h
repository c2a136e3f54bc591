#pragma once
// Input events as the event dispatcher hands them to listeners: the touch event (one phase
// of one or more touches) and the keyboard event (a key code pressed or released). A plain
// Event is the blank event: no touches, no key, nothing to deliver, used by code that asks a
// handler a question with an event object in hand. Any listener may stop the propagation of
// the event it receives; the dispatcher then offers it to nobody else.
#include <utility>
#include <vector>

namespace engine {

class Node;
class Touch;

// The key codes the game reacts to. Other codes are delivered as they come (any int value
// converts to a KeyCode): the engine passes every code on, and the game's key handling ignores
// every code that isGameKey() refuses.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Backspace = 7,
    Menu = 18,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    DpadLeft = 159,
    DpadRight = 160,
    DpadUp = 161,
    DpadDown = 162,
    DpadCenter = 163,
    Enter = 164,
};

// True for the codes above except None: back 6, backspace 7, menu 18, the arrows 26-29, the
// D-pad arrows 159-162, its centre 163 and enter 164.
constexpr bool isGameKey(KeyCode code) {
    switch (code) {
        case KeyCode::Back:
        case KeyCode::Backspace:
        case KeyCode::Menu:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::DpadLeft:
        case KeyCode::DpadRight:
        case KeyCode::DpadUp:
        case KeyCode::DpadDown:
        case KeyCode::DpadCenter:
        case KeyCode::Enter:
            return true;
        default:
            return false;
    }
}

class Event {
public:
    enum class Type { Blank, Touch, Keyboard };

    // The blank event.
    Event() : Event(Type::Blank) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }

    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    // The node of the listener that is being called (null for fixed-priority listeners and
    // outside a delivery).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}

    EventCode getEventCode() const { return code_; }
    // Not retained: the touches live while the event is delivered.
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}

    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace engine
