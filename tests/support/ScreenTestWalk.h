#pragma once
// The remote walker's hands on a screen test (tools/walk/RemoteWalker.h): the fixture's remote
// keys, its frames and its answers awaited, and the walked screen opened again by the test's own
// step. For fixtures that walk screens of their own or a screen on a stack of their own; the
// table's screens are walked by tools/walk/WalkDriver.h.
#include <functional>
#include <utility>

#include "tests/support/ScreenTest.h"
#include "tools/walk/RemoteWalker.h"

namespace testsupport {

// The remote key the walker's key stands for.
inline Key screenKey(clubsim::walk::WalkKey key) {
    using clubsim::walk::WalkKey;
    switch (key) {
        case WalkKey::Left:
            return Key::Left;
        case WalkKey::Right:
            return Key::Right;
        case WalkKey::Up:
            return Key::Up;
        case WalkKey::Down:
            return Key::Down;
        case WalkKey::Enter:
            return Key::Enter;
        case WalkKey::Back:
            return Key::Back;
        case WalkKey::Menu:
            return Key::Menu;
    }
    return Key::Back;
}

// Test is the fixture (a ScreenTest), which names this driver its friend so that the driver
// reaches the fixture's keys and frames.
template <class Test>
class ScreenTestWalkDriver : public clubsim::walk::WalkDriver {
public:
    // reopen takes every screen above the test's base away and opens the walked screen again.
    ScreenTestWalkDriver(Test& test, std::function<QuorvelLib::Scene*()> reopen)
        : test_(test), reopen_(std::move(reopen)) {}

    void press(clubsim::walk::WalkKey key) override { test_.press(screenKey(key)); }
    void frame() override { test_.frame(); }
    bool settle() override { return test_.settle(); }
    QuorvelLib::Scene* reopen() override { return reopen_(); }

private:
    Test& test_;
    std::function<QuorvelLib::Scene*()> reopen_;
};

}  // namespace testsupport
