#include "match/MatchEndScreens.h"

#include "platform/engine/Runtime.h"

namespace tq {
namespace {

MatchEndScreens*& slot() {
    static MatchEndScreens* screens = nullptr;
    static const bool registered = [] {
        engine::Runtime::onReset([] { slot() = nullptr; });
        return true;
    }();
    (void)registered;
    return screens;
}

}  // namespace

void MatchEndScreens::install(MatchEndScreens* screens) {
    slot() = screens;
}

MatchEndScreens* MatchEndScreens::installed() {
    return slot();
}

}  // namespace tq
