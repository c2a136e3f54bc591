/*
 * Brings up the whole client in one process for a test, lets the test act on it as a player would,
 * and reads back what came of it. SetUp works in dependency order: search paths before the data
 * load, the local server before the URLs, the overlay before the base screen. Waits for answers
 * spend real time in frames of zero dt, so game time stands still while the network catches up.
 * Text and focus readers look at the live scene tree, but pictures and the seen checks read the
 * log of the last drawn frame, so a change shows up there only after another frame. TearDown
 * checks for leftovers before it takes anything down.
 */
#include "tests/support/ScreenTest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/CCFileManager.h"
#include "framework/KeyMgrState.h"
#include "framework/ScriptEngine.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/OxScriptEngineInitor.h"
#include "net/Server.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"
#include "platform/render/FramePainter.h"
#include "platform/render/HeadlessCanvas.h"
#include "screens/ScreenTable.h"
#include "tests/support/Input.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/ScreenPictureProbe.h"
#include "tests/support/Tap.h"
#include "tests/support/TempRoots.h"
#include "ui/ScreenCreators.h"
#include "ui/focus/keyControl_gezi.h"
#include "ui/focus/tv_res.h"

namespace testsupport {

// The switch has no default, so a compiler that checks enum switches can point out a Key added
// without a mapping. Enter and Center keep separate codes, so a test can try either confirm key.
engine::KeyCode keyCodeOf(Key key) {
    switch (key) {
        case Key::Left:
            return engine::KeyCode::LeftArrow;
        case Key::Right:
            return engine::KeyCode::RightArrow;
        case Key::Up:
            return engine::KeyCode::UpArrow;
        case Key::Down:
            return engine::KeyCode::DownArrow;
        case Key::Enter:
            return engine::KeyCode::Enter;
        case Key::Center:
            return engine::KeyCode::DpadCenter;
        case Key::Back:
            return engine::KeyCode::Back;
        case Key::Backspace:
            return engine::KeyCode::Backspace;
        case Key::Menu:
            return engine::KeyCode::Menu;
    }
    return engine::KeyCode::None;
}

void ScreenTest::SetUp() {
    ResourceTest::SetUp();
    // The test's own fixture files first, then the packaged tree the build made (its two
    // search paths: "datas" for "res/...", "datas/res" for bare "images/..." and "fonts/...").
    const std::string packaged = packagedResourceRoot();
    // A failed ASSERT leaves SetUp here. GoogleTest then skips the test body but still runs
    // TearDown, which therefore has to work while server_, overlay_ and base_ are still null.
    ASSERT_FALSE(packaged.empty()) << "the packaged resource tree is not known to this build";
    engine::FileUtils::getInstance()->setSearchPaths(
        {roots().resourceRoot(), packaged + "/datas", packaged + "/datas/res"});
    ::srand48(1);
    // Screens ask for five-second time-outs; a held answer or a loaded machine must not reach them.
    engine::HttpClient::setTimeoutFloorMs(kWaitLimitSeconds * 1000L);
    // kStartTime is in seconds and the member in milliseconds, so 1800000000 becomes
    // 1800000000000. The clock source captures this and reads the member on each call: setNow
    // takes effect at the next reading, and running frames does not move it.
    clockMs_ = kStartTime * 1000;
    QuorvelLib::setClockSource([this] { return clockMs_; });

    QuorvelLib::Director::s_designWidth = 1364.0f;
    QuorvelLib::Director::s_designHeight = 768.0f;

    server_ = std::make_unique<ScreenServer>();
    tq::GlobalData* data = tq::GlobalData::sharedGlobalData();
    // The start-up load: data tables, sprite index, settings; no save files exist yet.
    data->loadConfig();
    // This is a copy, so the edits reach the store only through setPackageSpecial below. The login
    // record further down is bound by reference and is changed in place.
    clubsim::structs::PackageSpecial package = data->getPackageSpecial();
    package.__set_Language("EN");
    package.__set_ChannelName("harness");
    data->setPackageSpecial(package);
    auto& login = data->getAccountSystem().ActiveLoginInfo;
    login.__set_UserId(kUserId);
    login.__set_GameToken(kGameToken);
    login.__set_AccountId("account-of-the-test-user");
    clubsim::structs::Userbase userbase;
    userbase.__set_Id(kUserId);
    userbase.__set_Name("Harness FC");
    userbase.__set_Level(10);
    userbase.__set_BagSize(100);
    userbase.__set_Energy(50);
    userbase.__set_EnergyMax(50);
    // The server time starts equal to the device clock. The cast keeps the value because
    // 1800000000 is below the int32_t limit of 2147483647; a larger kStartTime has to stay under
    // that limit too.
    userbase.__set_CurServerTime(static_cast<int32_t>(kStartTime));
    data->setUserbase(userbase);
    data->setLoginServer(server_->base());
    data->setLoginServerIp(server_->base());
    // Host and server id go in before refreshUrls, and only the refreshed list is handed to
    // routeCalls, so the routes the server knows match the URLs the screens will ask for.
    tq::Server* urls = tq::Server::sharedServer();
    urls->setHostIp(server_->base());
    urls->setserverId(1);
    urls->refreshUrls();
    server_->routeCalls(urls->getUrls());

    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    tq::tv_res::getMe();
    tq::installScreenTable();

    // autorelease gives up the reference that new made, so overlay_ and, below, base_ are borrowed
    // pointers that this fixture must not delete. Both scenes are handed to the Director before
    // the first frame runs.
    overlay_ = new tq::NotificationScene();
    overlay_->setInitParams();
    overlay_->onInit();
    overlay_->autorelease();
    QuorvelLib::Director::setNotificationScene(overlay_);

    base_ = new HarnessBase();
    base_->setName("harnessBase");
    base_->setInitParams();
    base_->onInit();
    base_->autorelease();
    QuorvelLib::Director::runWithScene(base_);
    untilRunning(base_);
}

void ScreenTest::TearDown() {
    // Settling comes first because an answer still on its way can hold a request count or the
    // loading panel up. The checks are EXPECT, not ASSERT, so a failure does not skip the clean-up
    // after them.
    EXPECT_TRUE(settle()) << "requests were still in flight at the end of the test";
    for (QuorvelLib::Scene* scene : QuorvelLib::Director::s_sceneStack) {
        EXPECT_EQ(scene->getWebLockCount(), 0) << "request count of " << scene->getName() << " not back at 0";
    }
    EXPECT_FALSE(loadingShown()) << "the loading panel is still up at the end of the test";
    // The borrowed pointers are dropped before the base fixture tears down, so no reader can
    // follow them into scenes that are gone. The server is released only after that step, so it is
    // still there for anything the step sets off.
    overlay_ = nullptr;
    base_ = nullptr;
    ResourceTest::TearDown();
    server_.reset();
    // The floor is a static setting shared by the whole process, so it is put back for tests that
    // do not use this fixture.
    engine::HttpClient::setTimeoutFloorMs(0);
}

void ScreenTest::untilRunning(engine::Node* scene) {
    // The loop stops as soon as the scene is running, and the step after it runs in either case,
    // which gives a new scene one more frame. The cost is between 1 and 11 frames. Reaching the
    // limit reports nothing here.
    for (int i = 0; i < 10 && engine::Director::shared().getRunningScene() != scene; ++i) step();
    step();
}

void ScreenTest::press(Key key) {
    keyReleased(keyCodeOf(key));
}

void ScreenTest::press(std::initializer_list<Key> keys) {
    for (Key key : keys) press(key);
}

bool ScreenTest::tap(const std::string& name) {
    // The qualification is needed: inside the class the member name hides the free functions, and
    // a plain tap(name) would call itself without end.
    return testsupport::tap(name);
}

bool ScreenTest::tap(engine::Node* node) {
    return testsupport::tap(node);
}

// A condition that already holds costs no frame. Otherwise each round first lets pending answers
// arrive in frames of no time and then spends one frame of dt, so frameLimit counts only the
// frames in which game time passes. The result of settle is not looked at; only the condition
// decides what is returned.
bool ScreenTest::stepUntil(const std::function<bool()>& condition, int frameLimit, float dt) {
    if (condition()) return true;
    for (int i = 0; i < frameLimit; ++i) {
        settle();
        step(dt);
        if (condition()) return true;
    }
    return false;
}

// The limit is measured on steady_clock, so moving the test's own clock has no effect on it. The
// short sleep gives the exchange time to finish, and the frame after it lets the answer be
// handled. The count is read anew each round, so a request sent by a handler is waited for as
// well. With nothing pending it returns true without running a frame.
bool ScreenTest::settle() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    engine::HttpClient* client = engine::HttpClient::getInstance();
    while (client->pendingCount() > 0) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(0.0f);
    }
    return true;
}

// Succeeds once at least count answers are held, so more than that also passes. settle is no
// substitute here: a held answer keeps its request pending, and settle would wait out its whole
// limit.
bool ScreenTest::untilHeld(size_t count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    while (server_->http().heldCount() < count) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(0.0f);
    }
    return true;
}

bool ScreenTest::pumpUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    // The condition is asked before the time is checked, so one that comes true during the last
    // pause still counts as success.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

engine::Scene* ScreenTest::running() const {
    return engine::Director::shared().getRunningScene();
}

bool ScreenTest::topIs(tq::ScreenType type) const {
    return tq::ScreenCreators::shared().isScreen(top(), type);
}

std::vector<tq::ScreenType> ScreenTest::opened() const {
    return tq::ScreenCreators::shared().opened();
}

// Focus can live in two places. A keyControl_gezi state on the scene takes precedence; with no
// state, or one of another type, the scene's own current button is used. A running scene that is
// not a framework scene has no focus to name.
std::string ScreenTest::focusName() const {
    auto* scene = dynamic_cast<QuorvelLib::Scene*>(running());
    if (!scene) return "";
    if (auto* state = dynamic_cast<keyControl_gezi*>(scene->getState())) return state->getCurName();
    const std::string* name = scene->getCurButtonInfo();
    return name ? *name : std::string();
}

// Follows the same precedence as focusName, so the two describe the same control. The lookup uses
// find, so a current key without an entry gives null and adds nothing to the map.
engine::Node* ScreenTest::focusedNode() const {
    auto* scene = dynamic_cast<QuorvelLib::Scene*>(running());
    if (!scene) return nullptr;
    if (auto* state = dynamic_cast<keyControl_gezi*>(scene->getState())) {
        const buttonInfo* current = state->getCurButton();
        return current ? current->node : nullptr;
    }
    const auto& buttons = scene->getButtons();
    auto found = buttons.find(scene->getCurKey());
    return found == buttons.end() ? nullptr : found->second.node;
}

// Looks at the framework's top and not at running(). The two can differ between a push and the
// frames that complete it.
tq::ConfirmDialog* ScreenTest::dialog() const {
    return dynamic_cast<tq::ConfirmDialog*>(top());
}

tq::MessageBoxEx_Tq* ScreenTest::messageBox() const {
    return dynamic_cast<tq::MessageBoxEx_Tq*>(top());
}

// Works on whatever screen is on top, not just a confirm dialog. The result is empty only when
// there is no top screen or the text itself is empty; a top screen without such a node gives
// "<missing title>".
std::string ScreenTest::dialogTitle() const {
    return top() ? textOf("title", top()) : std::string();
}

std::string ScreenTest::dialogMessage() const {
    return top() ? textOf("msg", top()) : std::string();
}

void ScreenTest::pressDialogButton(int code) {
    tq::ConfirmDialog* shownDialog = dialog();
    if (!shownDialog) {
        ADD_FAILURE() << "no confirm dialog on top";
        return;
    }
    for (const auto& entry : shownDialog->getButtons()) {
        // The code is matched against the button's tag, and entries without a button are passed
        // over. The return after the step matters: a press may close the dialog, and the loop must
        // not go on over its buttons.
        if (entry.second.button && entry.second.button->getTag() == code) {
            KeyMgr::pressEntry(entry.second);
            step();
            return;
        }
    }
    ADD_FAILURE() << "the dialog has no button " << code;
}

std::string ScreenTest::toastShown() const {
    // The label is read only while a toast is up, so wording left in it is not taken for a toast.
    if (!overlay_ || !overlay_->isToastShowing()) return "";
    return textOf("lblInfo", overlay_);
}

std::vector<std::string> ScreenTest::toastsQueued() const {
    if (!overlay_) return {};
    return std::vector<std::string>(overlay_->getToastQueue().begin(), overlay_->getToastQueue().end());
}

engine::Node* ScreenTest::find(const std::string& name, engine::Node* root) const {
    if (root) return findByName(root, name);
    return findByName(name);
}

// Walks from the node up to its root, because one invisible ancestor hides everything beneath it.
// A missing node skips the loop and gives false. Only the visibility flags count: a node that is
// covered or outside the screen still passes, which is where seen differs.
bool ScreenTest::shown(const std::string& name, engine::Node* root) const {
    engine::Node* node = find(name, root);
    for (engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return node != nullptr;
}

// The casts try each kind of text-bearing node in turn. A null node fails them all, and so does a
// node of another kind, so both end in the "<missing ...>" text, which shows the name in a failed
// comparison.
std::string ScreenTest::textOf(const std::string& name, engine::Node* root) const {
    engine::Node* node = find(name, root);
    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) return text->getString();
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) return button->getTitleText();
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node)) return font->getString();
    if (auto* field = dynamic_cast<engine::ui::TextField*>(node)) return field->getString();
    return "<missing " + name + ">";
}

int ScreenTest::webLockCount() const {
    auto* scene = dynamic_cast<QuorvelLib::Scene*>(running());
    return scene ? scene->getWebLockCount() : 0;
}

bool ScreenTest::loadingShown() const {
    return overlay_ && overlay_->isLoadingShown();
}

std::vector<std::string> ScreenTest::sounds() const {
    std::vector<std::string> paths;
    for (const auto& call : engine::AudioEngine::getInstance()->calls()) {
        if (call.name == "playEffect") paths.push_back(call.path);
    }
    return paths;
}

std::vector<std::string> ScreenTest::logLines() const {
    return engine::Log::captured();
}

bool ScreenTest::logged(const std::string& line) const {
    return engine::Log::contains(line);
}

std::string ScreenTest::savedFile(const std::string& name) const {
    // The name is appended as it stands, with no separator added. A missing file and an empty one
    // both read as an empty string.
    const std::string path = tq::GlobalData::getSavePath() + name;
    return TempRoots::exists(path) ? TempRoots::readFile(path) : std::string();
}

// Replays the recorded log of the last frame onto a canvas of its own. It runs no frame, so
// changes made since then are not in the picture.
bool ScreenTest::savePicture(const std::string& path) const {
    engine::Director& director = engine::Director::shared();
    engine::render::HeadlessCanvas canvas(director.getWinSize());
    if (!canvas.isReady()) return false;
    canvas.paint(director.getRenderer().frameLog());
    return canvas.savePng(path);
}

std::string ScreenTest::pictureFolder() {
    const char* folder = std::getenv("CLUBSIM_PICTURES");
    const std::string dir = folder ? folder : roots().base();
    // An existing folder is accepted, so repeated calls do no harm. This overload throws when the
    // folder cannot be made.
    std::filesystem::create_directories(dir);
    return dir;
}

void ScreenTest::picture(const std::string& name) {
    // Drawing a frame first brings the log up to date for savePicture. It also moves game time on
    // by kFrame.
    frame();
    EXPECT_TRUE(savePicture(pictureFolder() + "/" + name + ".png")) << name;
}

DrawLogReader ScreenTest::drawLog() const {
    DrawLogReader reader;
    const engine::Size win = engine::Director::shared().getWinSize();
    // Without a window size the area is left unset, since an empty rectangle could contain
    // nothing.
    if (win.width > 0 && win.height > 0) reader.setDesignArea(engine::Rect(0, 0, win.width, win.height));
    reader.setOpaqueProbe(&pictureOpaqueAt);
    return reader;
}

::testing::AssertionResult ScreenTest::seen(const std::string& name) const {
    // One reader serves both questions, so the node and the name are judged against the same log.
    // If both fail, the answer about the found node is returned, as it says why that node is not
    // seen.
    const DrawLogReader reader = drawLog();
    if (engine::Node* node = find(name)) {
        ::testing::AssertionResult result = reader.seen(node);
        if (result) return result;
        // Another node of that name (an overlay's, a screen's below) may be the one shown.
        if (reader.seen(name)) return ::testing::AssertionSuccess();
        return result;
    }
    return reader.seen(name);
}

::testing::AssertionResult ScreenTest::seen(const engine::Node* node) const {
    return drawLog().seen(node);
}

::testing::AssertionResult ScreenTest::seenText(const std::string& text) const {
    return drawLog().seenText(text);
}

::testing::AssertionResult ScreenTest::seenTextContaining(const std::string& part) const {
    return drawLog().seenTextContaining(part);
}

::testing::AssertionResult ScreenTest::pointerWhollySeen() const {
    QuorvelLib::Scene* screen = top();
    engine::Node* pointer = screen ? screen->getPointer() : nullptr;
    if (!pointer) return ::testing::AssertionFailure() << "the running screen has no focus pointer";
    // Comes before the measuring, so the rectangle below belongs to a pointer known to be drawn.
    if (::testing::AssertionResult shown = seen(pointer); !shown) return shown;
    const engine::Rect frame = drawnRect(pointer);
    // The y axis points up, so the lower right quarter starts at the middle x and the lowest y. A
    // frame at (1300, 200) of 80 by 60 gives a finger from x 1340 to 1380 and y 200 to 230, which
    // a window 1364 wide cuts off. The comparisons below are strict, so a finger that just touches
    // the edge passes.
    const engine::Rect finger(frame.getMidX(), frame.getMinY(), frame.size.width / 2, frame.size.height / 2);
    const engine::Size window = engine::Director::shared().getWinSize();
    if (finger.getMinX() < 0 || finger.getMinY() < 0 || finger.getMaxX() > window.width ||
        finger.getMaxY() > window.height) {
        return ::testing::AssertionFailure() << "the pointer's finger is drawn at " << finger.getMinX() << ","
                                             << finger.getMinY() << " to " << finger.getMaxX() << ","
                                             << finger.getMaxY() << ", past the edge of the screen";
    }
    return ::testing::AssertionSuccess();
}

engine::Rect ScreenTest::drawnRect(const engine::Node* node) const {
    return drawLog().drawnRect(node);
}

engine::Rect ScreenTest::drawnRect(const std::string& name) const {
    return drawnRect(find(name));
}

namespace {

// The counts come out of painting, so the last frame is painted in full and no file is written.
// Each call paints again, including one call for the number and another for the texts. A canvas
// that is not ready gives default counts.
engine::render::FramePainter::Counts paintedCounts() {
    engine::Director& director = engine::Director::shared();
    engine::render::HeadlessCanvas canvas(director.getWinSize());
    if (!canvas.isReady()) return {};
    canvas.paint(director.getRenderer().frameLog());
    return canvas.painter()->lastCounts();
}

}  // namespace

int ScreenTest::missingGlyphs() const {
    return paintedCounts().missingGlyphs;
}

std::vector<std::string> ScreenTest::textsWithMissingGlyphs() const {
    return paintedCounts().textsWithMissingGlyphs;
}

std::string ScreenTest::text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace testsupport
