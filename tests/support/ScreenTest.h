#pragma once
// The screen-test harness: the fixture every screen test uses (docs/screen-tests.md).
//
// Each test starts on a fresh temporary writable root and a fixture root searched before the
// packaged resource tree that the build makes (resources/, its text table and data tables), the
// client state store with a logged-in user, the URL table pointing at the in-process
// ScreenServer on loopback, the script engine with the game's natives, the finger pointer, the
// table of screen creators and the app-wide overlay tq::NotificationScene registered and
// entered, and a bare base screen running. At the end of every test the request count of every
// screen and the overlay's loading panel must be back at 0.
//
//   class MyMenuTest : public testsupport::ScreenTest {};
//   TEST_F(MyMenuTest, ...) {
//       server().answer(45, answerRecord);
//       auto* menu = open<tq::MenuX>([](tq::MenuX* m) { m->setSomething(1); });
//       press(Key::Down);
//       press(Key::Enter);
//       settle();
//       EXPECT_EQ(textOf("title"), "...");
//   }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "game/GlobalData.h"
#include "platform/engine/Event.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/ScreenServer.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuCommon.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenTypes.h"

namespace engine {
class Node;
}  // namespace engine

namespace testsupport {

// The remote's keys by name.
enum class Key { Left, Right, Up, Down, Enter, Center, Back, Backspace, Menu };
engine::KeyCode keyCodeOf(Key key);

// The bare screen the harness runs first, below every screen a test opens.
class HarnessBase : public tq::MenuCommon {};

class ScreenTest : public ResourceTest {
protected:
    // The logged-in user of every test.
    static constexpr int kUserId = 1001;
    static constexpr const char* kGameToken = "token-of-the-test-user";

    void SetUp() override;
    void TearDown() override;

    // Opens a screen by the creation idiom: new, setInitParams, the setup, initChecked; a ready
    // screen is autoreleased and pushed, and the frames run until it is the running scene.
    // Null (the test fails) when an initialisation step failed.
    template <class T>
    T* open(const std::function<void(T*)>& setup = {}) {
        T* screen = new T();
        if (!screen->setInitParams()) {
            delete static_cast<engine::Ref*>(screen);
            ADD_FAILURE() << "setInitParams failed";
            return nullptr;
        }
        if (setup) setup(screen);
        if (!screen->initChecked()) {
            delete static_cast<engine::Ref*>(screen);
            ADD_FAILURE() << "onInit failed, or a layout of the screen did not load";
            return nullptr;
        }
        screen->autorelease();
        QuorvelLib::Director::pushScene(screen);
        untilRunning(screen);
        return screen;
    }
    // Steps frames until the scene is the engine's running scene (at most 10).
    void untilRunning(engine::Node* scene);

    // A remote key released, then one frame.
    void press(Key key);
    void press(std::initializer_list<Key> keys);
    // A tap at the centre of the widget of that name (running scene, then the overlay); false
    // (and the test fails) when it cannot be tapped.
    bool tap(const std::string& name);
    bool tap(engine::Node* node);
    // One frame of dt.
    void frame(float dt = kFrame) { step(dt); }
    // Frames of dt until the seconds have passed.
    void wait(double seconds, float dt = kFrame) { advance(seconds, dt); }
    // Frames until the condition holds (at most frameLimit), answers delivered as they come.
    bool stepUntil(const std::function<bool()>& condition, int frameLimit = 300, float dt = kFrame);
    // How long settle and untilHeld wait in real time before they give up. Only a hang
    // reaches it: a loaded machine (every core busy with sanitizer builds) can take seconds
    // for one loopback exchange, and a test must not fail for that.
    static constexpr int kWaitLimitSeconds = 60;
    // Lets every request in flight be answered and handled, with frames of no time, until
    // none is in flight (at most kWaitLimitSeconds of real time); false when requests were
    // still out.
    bool settle();
    // Frames of no time until the server holds that many answers (at most kWaitLimitSeconds).
    bool untilHeld(size_t count);
    // Frames of no time, a short pause of real time between them, until the condition holds: for
    // what another thread hands over (the chat client's connection), at most kWaitLimitSeconds;
    // false at the limit.
    bool pumpUntil(const std::function<bool()>& condition);

    // The device clock every test starts on (seconds since the epoch), and moving it.
    static constexpr int64_t kStartTime = 1800000000;
    void setNow(int64_t seconds) { clockMs_ = seconds * 1000; }
    int64_t nowSeconds() const { return clockMs_ / 1000; }

    // The server the screens talk to.
    ScreenServer& server() { return *server_; }
    // The state store and its user record.
    tq::GlobalData& store() { return *tq::GlobalData::sharedGlobalData(); }
    clubsim::structs::Userbase& user() { return store().getUserbase(); }
    tq::NotificationScene* overlay() const { return overlay_; }
    HarnessBase* base() const { return base_; }

    // --- Readers ------------------------------------------------------------------------
    // The engine's running scene, and the framework's top.
    engine::Scene* running() const;
    QuorvelLib::Scene* top() const { return QuorvelLib::Director::getCurrentScene(); }
    // Whether the top screen is of the type (a registered screen or its stand-in).
    bool topIs(tq::ScreenType type) const;
    // The screen types opened through the table of creators, in order.
    std::vector<tq::ScreenType> opened() const;
    // The registration name of the focused control of the running scene ("" without one).
    std::string focusName() const;
    // The focused control itself (its state's when one is installed), or null.
    engine::Node* focusedNode() const;
    // The confirm dialog / message box on top, or null.
    tq::ConfirmDialog* dialog() const;
    tq::MessageBoxEx_Tq* messageBox() const;
    // A dialog's title and message.
    std::string dialogTitle() const;
    std::string dialogMessage() const;
    // Presses the button of the code on the top confirm dialog (by the remote: focus, Enter).
    void pressDialogButton(int code);
    // The toast shown now ("" when none) and the ones waiting.
    std::string toastShown() const;
    std::vector<std::string> toastsQueued() const;
    // The text of the label, text widget or button title of that name (running scene, then
    // the overlay; a root may be given); "<missing name>" when there is none.
    std::string textOf(const std::string& name, engine::Node* root = nullptr) const;
    engine::Node* find(const std::string& name, engine::Node* root = nullptr) const;
    bool shown(const std::string& name, engine::Node* root = nullptr) const;
    // The request count of the running scene and whether the loading panel shows.
    int webLockCount() const;
    bool loadingShown() const;
    // The effects played since the test began (paths), the captured log and a saved file.
    std::vector<std::string> sounds() const;
    std::vector<std::string> logLines() const;
    bool logged(const std::string& text) const;
    std::string savedFile(const std::string& name) const;
    // Paints the last frame drawn into a PNG file (headless); false when it was not written.
    bool savePicture(const std::string& path) const;
    // Where the pictures tests paint go: the folder CLUBSIM_PICTURES names (made when missing),
    // or the test's temporary root, so that every picture is painted even when none is kept.
    std::string pictureFolder();
    // One frame, then its picture as "<name>.png" in the picture folder; the test fails when it
    // could not be painted.
    void picture(const std::string& name);

    // --- What the player sees (the last frame drawn; docs/screen-tests.md) --------------------
    // The last frame's draw log, read with the pictures' own pixels for what covers what.
    DrawLogReader drawLog() const;
    // The node of that name (running scene, then the overlay), or any drawing of that name, is
    // drawn inside the design area and its clips, and nothing opaque drawn later covers its centre.
    ::testing::AssertionResult seen(const std::string& name) const;
    ::testing::AssertionResult seen(const engine::Node* node) const;
    // Some drawn text shows exactly that text / holds that part, and is seen.
    ::testing::AssertionResult seenText(const std::string& text) const;
    ::testing::AssertionResult seenTextContaining(const std::string& part) const;
    // The running screen's focus pointer is seen and its finger lies wholly inside the design
    // area: the quarter of the pointer's frame right of and below its centre, from where the
    // finger points up at the control (a finger cut by the screen's edge is one the player hunts).
    ::testing::AssertionResult pointerWhollySeen() const;
    // The world rectangle painted for the node and its descendants (empty when nothing).
    engine::Rect drawnRect(const engine::Node* node) const;
    engine::Rect drawnRect(const std::string& name) const;
    // The characters of the last frame's texts that no font could draw (each shows as a box),
    // and the texts that hold them.
    int missingGlyphs() const;
    std::vector<std::string> textsWithMissingGlyphs() const;
    // The wording of a text id.
    static std::string text(int id);

private:
    std::unique_ptr<ScreenServer> server_;
    int64_t clockMs_ = kStartTime * 1000;
    tq::NotificationScene* overlay_ = nullptr;
    HarnessBase* base_ = nullptr;
};

}  // namespace testsupport
