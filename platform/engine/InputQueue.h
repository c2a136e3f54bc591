#pragma once
// Where the window's input enters the engine: touches in view coordinates (window pixels,
// y down), key codes and typed text, as the host or a test reports them. Each report is queued for
// step 1 of the next frame (Director::postInput) and delivered then, in reporting order,
// through the event dispatcher. The queue follows each touch id from its began to its end or
// cancel: a move updates the touch's previous and current location.
//
// Reports that do not fit the touch's state are dropped with a log line: a began for an id
// that is already down, and a move, end or cancel for an id that is not down.
#include <cstddef>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"

namespace engine {

class Touch;

class InputQueue {
public:
    static void touchBegan(int id, const Vec2& viewPoint);
    static void touchMoved(int id, const Vec2& viewPoint);
    static void touchEnded(int id, const Vec2& viewPoint);
    static void touchCancelled(int id, const Vec2& viewPoint);

    static void keyPressed(KeyCode code);
    static void keyReleased(KeyCode code);

    // The keyboard's text (UTF-8) and its delete key, for the text input attached to the input
    // method (InputMethod.h) when they are delivered; with none attached they are dropped
    // silently. A host sends Backspace here instead of as key code 7 while
    // InputMethod::shared().isOpen().
    static void textInput(const std::string& utf8);
    static void deleteBackward();

    // Touches down now (delivered began, no end or cancel yet).
    static size_t touchesDown();
    // The touch with the id while it is down, else null.
    static Touch* activeTouch(int id);
};

}  // namespace engine
