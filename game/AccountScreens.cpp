#include "game/AccountScreens.h"

#include "platform/engine/Runtime.h"

namespace tq {
namespace {

AccountScreens*& installed() {
    static AccountScreens* screens = [] {
        engine::Runtime::onReset([] { installed() = nullptr; });
        return static_cast<AccountScreens*>(nullptr);
    }();
    return screens;
}

}  // namespace

AccountScreens* AccountScreens::current() {
    return installed();
}

void AccountScreens::install(AccountScreens* screens) {
    installed() = screens;
}

}  // namespace tq
