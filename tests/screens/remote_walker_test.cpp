// The remote walker over screens of its own: what it reports must not hang on where the
// allocator puts a screen. A centre key that replaces every screen (a login) destroys the walked
// screen, and a screen made a few frames later may be given its address; the walker must still
// see that the walked screen left and report what came up as taking its place.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <string>

#include "framework/Director.h"
#include "framework/Scene.h"
#include "framework/ScreenOpen.h"
#include "platform/engine/ui/Button.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/ScreenTestWalk.h"
#include "tools/walk/RemoteWalker.h"
#include "tools/walk/WalkRules.h"

namespace {

namespace walk = clubsim::walk;

// The walked screen and the hub that comes after it live in one slot of memory, so the hub is
// made at the address of the walked screen once that one is gone; every other screen lives on
// the heap.
struct Slot {
    alignas(std::max_align_t) unsigned char bytes[1 << 16];
    bool used = false;
};
Slot& slot() {
    static Slot s;
    return s;
}

class SlotScreen : public QuorvelLib::Scene {
public:
    static void* operator new(std::size_t size) {
        if (!slot().used && size <= sizeof slot().bytes) {
            slot().used = true;
            return slot().bytes;
        }
        return ::operator new(size);
    }
    static void operator delete(void* p) {
        if (p == slot().bytes) {
            slot().used = false;
            return;
        }
        ::operator delete(p);
    }

protected:
    // One button, focused, whose centre key runs the action.
    void addButton(const std::string& name, std::function<void()> action) {
        auto* button = engine::ui::Button::create();
        button->setName(name);
        button->setContentSize(engine::Size(120, 40));
        button->setPosition(engine::Vec2(400, 300));
        button->addTouchEventListener([action](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) action();
        });
        addChild(button);
        registersimplebutton(name.c_str(), button, engine::Vec2());
        initex(this);
    }
};

// A plain screen with one button that does nothing: the base beneath the walk, and the notice.
class PlainScreen : public QuorvelLib::Scene {
public:
    explicit PlainScreen(std::string name) : name_(std::move(name)) {}
    bool onInit() override {
        setName(name_);
        auto* button = engine::ui::Button::create();
        button->setName("ok");
        button->setContentSize(engine::Size(120, 40));
        button->setPosition(engine::Vec2(400, 300));
        addChild(button);
        registersimplebutton("ok", button, engine::Vec2());
        initex(this);
        return true;
    }

private:
    std::string name_;
};

struct NoticeScreen : PlainScreen {
    NoticeScreen() : PlainScreen("Notice") {}
};
struct BaseScreen : PlainScreen {
    BaseScreen() : PlainScreen("Base") {}
};

// The hub: on its first frame it puts a notice over itself, as the game's hub offers its news.
class HubScreen : public SlotScreen {
public:
    static HubScreen* made;
    bool onInit() override {
        made = this;
        addButton("play", [] {});
        setName("Hub");
        return true;
    }
    void onUpdate(float dt) override {
        SlotScreen::onUpdate(dt);
        if (noticed) return;
        noticed = true;
        QuorvelLib::pushScreen<NoticeScreen>();
    }

private:
    bool noticed = false;
};
HubScreen* HubScreen::made = nullptr;

// The login's flow: once the screen it replaced is destroyed, the hub takes its place.
class FlowScreen : public QuorvelLib::Scene {
public:
    bool onInit() override {
        setName("Flow");
        return true;
    }
    void onUpdate(float dt) override {
        QuorvelLib::Scene::onUpdate(dt);
        if (handedOver || slot().used) return;
        handedOver = true;
        if (auto* hub = QuorvelLib::makeScreen<HubScreen>()) QuorvelLib::Director::replaceScene(hub);
    }

private:
    bool handedOver = false;
};

// The walked screen: its one button logs in, which replaces every screen.
class PickerScreen : public SlotScreen {
public:
    bool onInit() override {
        addButton("account", [] {
            if (auto* flow = QuorvelLib::makeScreen<FlowScreen>())
                QuorvelLib::Director::popAllAndRunWithScene(flow);
        });
        setName("Picker");
        return true;
    }
};

class RemoteWalkerTest : public testsupport::ScreenTest {
protected:
    friend class testsupport::ScreenTestWalkDriver<RemoteWalkerTest>;

    // The walker's hands: this fixture's keys and frames, and the picker opened again over a
    // fresh base.
    testsupport::ScreenTestWalkDriver<RemoteWalkerTest> driver() {
        return {*this, [this]() -> QuorvelLib::Scene* {
                    auto* base = QuorvelLib::makeScreen<BaseScreen>();
                    if (!base) return nullptr;
                    QuorvelLib::Director::popAllAndRunWithScene(base);
                    untilRunning(base);
                    return open<PickerScreen>();
                }};
    }
};

TEST_F(RemoteWalkerTest, AScreenMadeAtTheAddressOfTheOneTheCentreKeyReplacedIsNotTakenForIt) {
    auto driver = this->driver();
    walk::WalkOptions options;
    options.depth = 1;
    options.randomKeys = 0;
    // The notice is only pressed Back on, as the table's screens are.
    options.skip = [](const QuorvelLib::Scene* scene) { return walk::screenName(scene) == "Notice"; };
    walk::RemoteWalker walker(driver, options);
    const walk::WalkReport report = walker.walk();
    ASSERT_FALSE(report.screens.empty());
    // The case holds only when the hub took the walked screen's place in memory.
    ASSERT_NE(HubScreen::made, nullptr) << "the centre key did not lead to the hub";
    EXPECT_EQ(static_cast<void*>(HubScreen::made), static_cast<void*>(slot().bytes))
        << "the hub was not made at the walked screen's address";

    const walk::ScreenWalk& picker = report.screens.front();
    EXPECT_EQ(picker.screen, "Picker");
    ASSERT_EQ(picker.opened.size(), 1u) << "the centre key on the account, and nothing else";
    const walk::ScreenWalk::Opened& opened = picker.opened.front();
    EXPECT_EQ(opened.entry, "account");
    EXPECT_EQ(opened.screen, "Notice");
    EXPECT_TRUE(opened.replaced)
        << "the picker left with the login; the notice stands over the hub, not over it";
    // The row counts no screen opened over the picker.
    const std::string row = walk::tableRowsWithoutRandomWalk(report);
    EXPECT_EQ(row.find("other screens its centre key opens"), std::string::npos) << row;
}

}  // namespace
