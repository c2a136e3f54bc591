#pragma once
// The desktop window: the frame at the design size, scaled down to fit the screen, with the
// keyboard as the remote and the mouse as the finger. Input goes to the engine through its
// input queue, so it arrives in step 1 of the next frame like a device's.
//
// Keys (the remote's codes; every other key is not sent):
//   arrows                  D-pad left, right, up, down (159-162)
//   Enter, keypad Enter     D-pad centre (163)
//   Escape, Backspace       back (6)
//   F1, the Menu key        menu (18)
// While a text field is attached (TextInput), typed characters go into it and Backspace
// deletes in it instead of going back. The left mouse button is touch 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {
namespace render {

class FramePainter;
class TextInput;

// The remote key a keyboard key stands for; false for keys that are not sent.
bool remoteKeyFor(int sdlKeycode, KeyCode& code);

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window; false (with a log line) when there is no display to open it on.
    bool open(const std::string& title, const Size& designSize);
    bool isOpen() const { return window_ != nullptr; }
    // The window's drawable size in pixels.
    Size pixelSize() const;

    // Handles the window's pending events; false once the window has been closed.
    bool pumpEvents();
    // Shows a frame's draw log.
    void present(DrawEntries log);

    // Not owned; null types into nothing.
    void setTextInput(TextInput* input) { textInput_ = input; }

private:
    void handle(const SDL_Event& event);
    void updateTextInputState();
    Vec2 viewPointOf(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FramePainter> painter_;
    Size design_;
    TextInput* textInput_ = nullptr;
    bool videoStarted_ = false;
    bool closed_ = false;
    bool mouseDown_ = false;
    bool typing_ = false;
    bool backspaceEdits_ = false;
};

}  // namespace render
}  // namespace engine
