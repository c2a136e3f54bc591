#pragma once
// The creation idiom of every screen in one place, for every opener: new, setInitParams, the
// opener's setup, onInit, autorelease, and the screen shown. A screen that does not set up is
// deleted and nothing is shown. When it failed because a layout it needs did not load, the
// app-wide overlay tells the player which game file is damaged and offers a restart and an exit
// (OverlayServices::showDamagedFile): the screen cannot be had until the file is whole again,
// and a screen without its controls would leave the player with nothing to press.
//
//     QuorvelLib::pushScreen<MenuUnionIconSet>();
//     QuorvelLib::pushScreen<MenuCollectionInfo>([&](MenuCollectionInfo* info) { info->setMyPlayer(card); });
//     if (auto* hub = QuorvelLib::makeScreen<MenuMain>())   // made; the opener shows it its own way
//         QuorvelLib::Director::replaceScene(hub, engine::TransitionFade::create(0.8f, hub));
//
// The setup runs between setInitParams and onInit (what the screen needs to build itself);
// setters that only change a built screen may follow makeScreen. A screen of another subsystem
// is opened through the table of screen creators (ui/ScreenCreators.h), which ends in the same
// step.
#include <functional>
#include <utility>

#include "framework/Director.h"
#include "framework/Scene.h"

namespace QuorvelLib {

using ScreenSetup = std::function<void(Scene*)>;

// The idiom after new: setInitParams, the setup, onInit (initChecked). True with the screen
// autoreleased; false with it deleted, after the overlay's damaged-file dialog when a layout did
// not load. A null screen is false.
bool finishScreen(Scene* screen, const ScreenSetup& setup = ScreenSetup());

template <class T, class Setup>
T* makeScreen(Setup&& setup) {
    T* screen = new T();
    if (!finishScreen(screen, [&](Scene*) { setup(screen); })) return nullptr;
    return screen;
}

template <class T>
T* makeScreen() {
    T* screen = new T();
    return finishScreen(screen) ? screen : nullptr;
}

// makeScreen, then Director::pushScene; null when the screen did not set up.
template <class T, class Setup>
T* pushScreen(Setup&& setup) {
    T* screen = makeScreen<T>(std::forward<Setup>(setup));
    if (screen) Director::pushScene(screen);
    return screen;
}

template <class T>
T* pushScreen() {
    T* screen = makeScreen<T>();
    if (screen) Director::pushScene(screen);
    return screen;
}

}  // namespace QuorvelLib
