/*
 * Opens an SDL window scaled to the screen, turns its keyboard, mouse and text events into engine
 * input, and shows each frame's draw log in it. A successful open() creates the window, then the
 * renderer, then the painter, and the other methods do nothing useful before that. Each
 * pumpEvents() call first brings SDL's text input in line with the attached field, then drains the
 * event queue through handle(), which sends keys and touches to InputQueue and text edits to
 * Director::postInput. The flags for the held mouse button, typing and a held Backspace carry over
 * between events, so that presses and releases pair up.
 */
#include "platform/render/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Log.h"
#include "platform/render/FramePainter.h"
#include "platform/render/TextInput.h"

namespace engine {
namespace render {
namespace {

// The window takes at most this share of the screen's usable area.
constexpr float kScreenShare = 0.9f;

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

// Leaves `code` untouched when it returns false, so callers must test the result before using it.
bool remoteKeyFor(int sdlKeycode, KeyCode& code) {
    switch (sdlKeycode) {
        case SDLK_LEFT:
            code = KeyCode::DpadLeft;
            return true;
        case SDLK_RIGHT:
            code = KeyCode::DpadRight;
            return true;
        case SDLK_UP:
            code = KeyCode::DpadUp;
            return true;
        case SDLK_DOWN:
            code = KeyCode::DpadDown;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            code = KeyCode::DpadCenter;
            return true;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            code = KeyCode::Back;
            return true;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION:
            code = KeyCode::Menu;
            return true;
        default:
            return false;
    }
}

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() {
    // Teardown runs against the order of creation: the painter was built on the renderer, and the
    // renderer on the window. Each step is guarded because open() may have stopped part way.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::open(const std::string& title, const Size& designSize) {
    if (window_) return true;
    if (designSize.width <= 0 || designSize.height <= 0) {
        log("DesktopWindow: no design size to show");
        return false;
    }
    // With no display SDL would fall back to drawing off screen, which shows nobody anything:
    // a window needs a display, or a video driver chosen on purpose (SDL_VIDEODRIVER).
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    if (!driverChosen && !hasDisplay()) {
        log("DesktopWindow: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("DesktopWindow: no display to open a window on: %s", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start successfully on a driver that shows nothing. That is accepted only when
    // SDL_VIDEODRIVER asked for it.
    if (!driverChosen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        log("DesktopWindow: no display to open a window on (only the %s driver started)", driver);
        return false;
    }
    design_ = designSize;

    // Stays 1 when the usable bounds can't be read, and the cap of 1 below keeps a large screen
    // from enlarging the window. For a 1920x1080 design on a usable area of 1366x768, the height
    // decides: 0.9 * 768 / 1080 = 0.64, which gives a 1229x691 window.
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min(
            {1.0f, kScreenShare * usable.w / designSize.width, kScreenShare * usable.h / designSize.height});
    }
    const int width = std::max(1, static_cast<int>(std::lround(designSize.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(designSize.height * scale)));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("DesktopWindow: the window does not open: %s", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    // The first attempt takes any driver that can render to textures; the software renderer is the
    // fallback.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        log("DesktopWindow: no renderer for the window: %s", SDL_GetError());
        SDL_DestroyWindow(window_);
        // isOpen() and the early return at the top of open() both test this pointer, so it must
        // not outlive the window.
        window_ = nullptr;
        return false;
    }
    // On a high-DPI screen the output has more pixels than the window's width and height say, so
    // the painter is given the renderer's own size.
    const Size pixels = pixelSize();
    painter_ = std::make_unique<FramePainter>(renderer_, designSize, static_cast<int>(pixels.width),
                                              static_cast<int>(pixels.height));
    // Typed text is taken only while a text field is attached.
    SDL_StopTextInput();
    typing_ = false;
    log("DesktopWindow: %dx%d window for the %gx%g design size", width, height, designSize.width,
        designSize.height);
    return true;
}

// Gives 0 by 0 while there is no renderer.
Size DesktopWindow::pixelSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

bool DesktopWindow::pumpEvents() {
    if (!window_) return false;
    // Done once, before the events, so all events of one pump see the same `typing_`; a field
    // attached later takes effect at the next pump.
    updateTextInputState();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    return !closed_;
}

// SDL is called only when the attached state changes; `typing_` remembers the state last applied.
void DesktopWindow::updateTextInputState() {
    const bool attached = textInput_ && textInput_->isAttached();
    if (attached && !typing_) SDL_StartTextInput();
    if (!attached && typing_) SDL_StopTextInput();
    typing_ = attached;
}

// Maps window coordinates, the unit of SDL's mouse events, to the view's frame, or to the design
// size when there is no view. With a 960x540 window and a 1920x1080 frame, x = 480 becomes 960.
Vec2 DesktopWindow::viewPointOf(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Size frame = design_;
    if (GLView* view = Director::shared().getOpenGLView()) frame = view->getFrameSize();
    // A window without area would divide by zero, so the point passes through unscaled.
    if (w <= 0 || h <= 0) return Vec2(static_cast<float>(x), static_cast<float>(y));
    return Vec2(x * frame.width / w, y * frame.height / h);
}

void DesktopWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && painter_) {
                const Size pixels = pixelSize();
                painter_->setOutputSize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // The button's release may go to another window, so the touch is ended here; with
                // `mouseDown_` cleared, a late release is ignored.
                InputQueue::touchCancelled(0, viewPointOf(x, y));
                mouseDown_ = false;
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed_ = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key is one press and a held Backspace deletes
            // once.
            if (event.key.repeat) break;
            const SDL_Keycode key = event.key.keysym.sym;
            // `backspaceEdits_` covers a field that detaches between press and release: the
            // release is still swallowed here.
            if (key == SDLK_BACKSPACE && (typing_ || backspaceEdits_)) {
                // Backspace edits the attached field: its release must not go back either.
                if (event.type == SDL_KEYDOWN) {
                    backspaceEdits_ = true;
                    if (TextInput* input = textInput_)
                        Director::shared().postInput([input] { input->deleteBackward(); });
                } else {
                    backspaceEdits_ = false;
                }
                break;
            }
            KeyCode code = KeyCode::None;
            if (!remoteKeyFor(key, code)) break;
            if (event.type == SDL_KEYDOWN) {
                InputQueue::keyPressed(code);
            } else {
                InputQueue::keyReleased(code);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (typing_ && textInput_) {
                TextInput* input = textInput_;
                // Copied, because the posted function must not depend on the event's buffer, which
                // the next poll overwrites.
                const std::string text = event.text.text;
                Director::shared().postInput([input, text] { input->insertText(text); });
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                InputQueue::touchBegan(0, viewPointOf(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering without the button held sends nothing.
            if (mouseDown_) InputQueue::touchMoved(0, viewPointOf(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                InputQueue::touchEnded(0, viewPointOf(event.button.x, event.button.y));
            }
            break;
        default:
            break;
    }
}

// Does nothing until open() has succeeded, as the painter is created last.
void DesktopWindow::present(DrawEntries log) {
    if (!painter_) return;
    painter_->paint(log);
    SDL_RenderPresent(renderer_);
}

}  // namespace render
}  // namespace engine
