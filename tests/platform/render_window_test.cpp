// The desktop window as the remote: keyboard keys become the engine's key codes, the mouse
// becomes touch 0 at the matching design point, and typing goes into an attached text field.
// SDL's dummy video driver stands in for a display, so the real event path runs in CI.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/TextField.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/InputMethodTextInput.h"
#include "platform/render/TextInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using engine::KeyCode;

// Stands in for the attached text field of the widgets, behind the window's interface.
class FieldStandIn : public engine::render::TextInput {
public:
    bool isAttached() const override { return attached; }
    void insertText(const std::string& utf8) override { text += utf8; }
    void deleteBackward() override {
        if (!text.empty()) text.pop_back();
        ++deletes;
    }

    bool attached = false;
    std::string text;
    int deletes = 0;
};

class RenderWindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineTest::SetUp();
        stage = startStage();
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, engine::Event*) {
            pressed.push_back(static_cast<int>(code));
        };
        keys->onKeyReleased = [this](KeyCode code, engine::Event*) {
            released.push_back(static_cast<int>(code));
        };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, stage);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touchLog.push_back("began " + where(t));
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            touchLog.push_back("moved " + where(t));
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            touchLog.push_back("ended " + where(t));
        };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touches, stage);
        ASSERT_TRUE(window.open("test", engine::Director::shared().getWinSize()));
        window.setTextInput(&field);
    }

    static std::string where(engine::Touch* t) {
        const engine::Vec2 at = t->getLocation();
        return std::to_string(static_cast<int>(at.x + 0.5f)) + "," +
               std::to_string(static_cast<int>(at.y + 0.5f));
    }

    static void pushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void tapKey(SDL_Keycode key) {
        pushKey(key, true);
        pushKey(key, false);
    }
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // The window's events of this frame, delivered by the next frame.
    void frame() {
        ASSERT_TRUE(window.pumpEvents());
        testsupport::step();
    }

    engine::Scene* stage = nullptr;
    engine::render::DesktopWindow window;
    FieldStandIn field;
    std::vector<int> pressed;
    std::vector<int> released;
    std::vector<std::string> touchLog;
};

TEST_F(RenderWindowTest, KeyboardIsTheRemote) {
    struct Case {
        SDL_Keycode key;
        int code;  // 0: not sent
    };
    const Case cases[] = {
        {SDLK_LEFT, 159},   {SDLK_RIGHT, 160},    {SDLK_UP, 161},   {SDLK_DOWN, 162},
        {SDLK_RETURN, 163}, {SDLK_KP_ENTER, 163}, {SDLK_ESCAPE, 6}, {SDLK_BACKSPACE, 6},
        {SDLK_F1, 18},      {SDLK_a, 0},          {SDLK_SPACE, 0},  {SDLK_F2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        pressed.clear();
        released.clear();
        tapKey(c.key);
        frame();
        const std::vector<int> expected = c.code ? std::vector<int>{c.code} : std::vector<int>{};
        EXPECT_EQ(pressed, expected);
        EXPECT_EQ(released, expected);
    }
    // A held key's repeats send nothing more.
    released.clear();
    pressed.clear();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_DOWN;
    repeat.key.repeat = 1;
    SDL_PushEvent(&repeat);
    frame();
    EXPECT_TRUE(pressed.empty());
}

TEST_F(RenderWindowTest, AttachedTextFieldTakesTypingAndBackspace) {
    field.attached = true;
    field.text = "abc";
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "dé", sizeof typed.text.text);
    SDL_PushEvent(&typed);
    tapKey(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(field.deletes, 1);
    EXPECT_EQ(field.text, "abcd\xC3");  // "dé" typed, then one byte deleted by the stand-in
    EXPECT_TRUE(released.empty()) << "Backspace edits the field instead of going back";

    // Escape still goes back (the field detaches on back).
    tapKey(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(released, std::vector<int>{6});

    // Detached: typing goes nowhere and Backspace is back again.
    field.attached = false;
    released.clear();
    SDL_PushEvent(&typed);
    tapKey(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(field.deletes, 1);
    EXPECT_EQ(field.text, "abcd\xC3");
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST_F(RenderWindowTest, TypingGoesIntoTheRealFieldTheMouseAttached) {
    // A text field in the middle of the stage, typed into through the engine's input method.
    auto* name = engine::ui::TextField::create("Team name", "", 30);
    name->setContentSize(engine::Size(300, 40));
    name->setPosition(engine::Vec2(682, 384));
    stage->addChild(name);
    window.setTextInput(&engine::render::InputMethodTextInput::shared());
    const int w = static_cast<int>(window.pixelSize().width);
    const int h = static_cast<int>(window.pixelSize().height);
    pushMouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
    pushMouse(SDL_MOUSEBUTTONUP, w / 2, h / 2);
    frame();
    ASSERT_TRUE(name->isAttachedWithIME()) << "a click on the field attaches it";

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "Harbour", sizeof typed.text.text);
    SDL_PushEvent(&typed);
    tapKey(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(name->getString(), "Harbou");
    EXPECT_TRUE(pressed.empty()) << "Backspace edits the field instead of going back";
    EXPECT_TRUE(released.empty());

    // Once the field lets go of the keyboard, typing goes nowhere and Backspace goes back.
    name->detachWithIME();
    SDL_PushEvent(&typed);
    tapKey(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(name->getString(), "Harbou");
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST_F(RenderWindowTest, MouseTouchesAtTheDesignPoint) {
    // The window shows the 1364 × 768 design size at its own size: a point given as a share of
    // the window is the same share of the design size, y up.
    const int w = static_cast<int>(window.pixelSize().width);
    const int h = static_cast<int>(window.pixelSize().height);
    ASSERT_GT(w, 0);
    ASSERT_LT(w, 1364) << "the dummy display is smaller than the design size: the window is scaled down";
    pushMouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
    pushMouse(SDL_MOUSEMOTION, w / 4, h / 2);
    pushMouse(SDL_MOUSEBUTTONUP, w / 4, h);
    // Moves with no button down are no touches.
    pushMouse(SDL_MOUSEMOTION, 0, 0);
    frame();
    ASSERT_EQ(touchLog.size(), 3u);
    auto near = [](const std::string& entry, const std::string& phase, float x, float y) {
        const size_t space = entry.find(' ');
        const size_t comma = entry.find(',');
        if (entry.substr(0, space) != phase) return false;
        const float ex = std::stof(entry.substr(space + 1, comma - space - 1));
        const float ey = std::stof(entry.substr(comma + 1));
        return std::abs(ex - x) <= 2 && std::abs(ey - y) <= 2;
    };
    EXPECT_TRUE(near(touchLog[0], "began", 682, 384)) << touchLog[0];
    EXPECT_TRUE(near(touchLog[1], "moved", 341, 384)) << touchLog[1];
    EXPECT_TRUE(near(touchLog[2], "ended", 341, 0)) << touchLog[2];
}

TEST_F(RenderWindowTest, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.pumpEvents());
}

}  // namespace
