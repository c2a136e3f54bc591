#include "match/MatchEndScreens.h"

#include <string>

#include "framework/Scene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace tq {
namespace {

MatchEndScreens*& slot() {
    static MatchEndScreens* screens = nullptr;
    static const bool registered = [] {
        // Registered once, on first access; a runtime reset empties the slot, so a factory has to
        // be installed again afterwards.
        engine::Runtime::onReset([] { slot() = nullptr; });
        return true;
    }();
    (void)registered;
    return screens;
}

class LoggedEndScreen : public QuorvelLib::Scene {
public:
    explicit LoggedEndScreen(const char* name) { setName(name); }
    bool onInit() override {
        engine::log("match: end screen %s shown", getName().c_str());
        return true;
    }
};

}  // namespace

QuorvelLib::Scene* LoggedEndScreens::createGameEnd() {
    ++made;
    return new LoggedEndScreen("ScnGameEnd");
}

QuorvelLib::Scene* LoggedEndScreens::createGameEndReplay() {
    ++made;
    return new LoggedEndScreen("ScnGameEndReplay");
}

void MatchEndScreens::install(MatchEndScreens* screens) {
    slot() = screens;
}

MatchEndScreens* MatchEndScreens::installed() {
    return slot();
}

}  // namespace tq
