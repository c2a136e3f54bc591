#pragma once
// The framework's scene director: static members only. It keeps its own stack of screens
// beside the engine's and changes both together, so that every screen knows the screen below
// it (its parent, drawn into the layered background) and so that a change is refused while
// the engine has not caught up with the previous one. It also holds the app-wide overlay and
// the design-size figures, and sets the design resolution and search paths at start-up.
//
// The change guard (operations marked "guarded"): unless s_forceTransition is set, the
// operation compares the framework top (null when empty) with the engine's running scene and
// does nothing at all when they differ (s_forceTransition is then stored false). So a second
// change in the same frame as a first one, and any change during a transition, is refused,
// silently. Callers that must not lose a change use the unguarded one-argument pushScene or
// popScene.
//
// The stack holds plain pointers: the engine's scene stack holds the references that keep
// the screens alive. A screen leaves the framework stack when it is popped, replaced or
// cleared; the engine releases it at its next scene switch.
#include <deque>

#include "framework/Scene.h"
#include "platform/engine/Director.h"

namespace QuorvelLib {

class Director {
public:
    Director() = delete;

    // Pushes the scene (unguarded); its parent becomes the current top.
    static void pushScene(Scene* scene);
    // Guarded; the engine pushes the second scene, a transition that wraps the first.
    static void pushScene(Scene* scene, engine::Scene* engineScene);
    // Unguarded; nothing on a stack of fewer than 2 screens.
    static void popScene();
    // Guarded; the top is replaced and the new screen's parent is the screen below (a single
    // screen replaced keeps the new one's parent as it was).
    static void replaceScene(Scene* scene);
    static void replaceScene(Scene* scene, engine::Scene* engineScene);
    // The first screen of the process (unguarded). Refused with a log line while the engine
    // already runs a scene, so both stacks keep the same screens.
    static void runWithScene(Scene* scene);
    // Guarded: every screen goes, the scene is the only one and has no parent, the engine's
    // background is cleared.
    static void popAllAndRunWithScene(Scene* scene);

    // The framework stack alone; the engine is not touched.
    static void _pushSceneInStack(Scene* scene);
    static void _popSceneInStack();
    static void _replaceSceneInStack(Scene* scene);

    // Guarded. When the engine's stack holds a T (searched from the top), pops both stacks
    // one screen at a time until the framework top is a T. Nothing when there is no T, when
    // the framework stack holds fewer than 2 screens, or when its top already is a T.
    template <class T>
    static void popSceneToFirst();
    // Guarded. The same search and pops (nothing, and no push, when there is no T or the top
    // already is a T), then pushes the scene over that T.
    template <class T>
    static void popSceneToFirstAndPush(Scene* scene);

    // The framework top, or null.
    static Scene* getCurrentScene();
    static bool isRunningTransitionScene();
    static bool isInTransition() { return isRunningTransitionScene(); }

    // The app-wide overlay: retained here and made the engine's notification node, which the
    // engine updates and draws after the running scene. Null removes it.
    static void setNotificationScene(Scene* scene);
    static Scene* getNotificationScene() { return m_pNotificationNode; }

    // Marks the overlay and the top as having left the running state, so each calls
    // onReturnRunning() in its next frame.
    static void pause();
    static void showSceneStack() {}
    static void loadShader(const char* name, const char* vertex, const char* fragment, bool a, bool b,
                           bool c) {}

    // Start-up: content scale 1.0; the design resolution (1364 by 768 in landscape, 768 by
    // 1364 otherwise) on the engine's view with exact fit; the design and device figures; and
    // the search paths, in this order: Library/Cache/datas/, Library/<version>/datas/, then
    // the update package's datas and datas/res when Library/package/ holds the game library
    // (kGameLibraryFileName), else the packaged "datas" and "datas/res". Width, height and
    // the text are not used.
    static void initResourcePaths(int width, int height, bool landscape, const char* unused);

    // The file whose presence in the update package folder marks a usable package.
    static constexpr const char* kGameLibraryFileName = "libclubsim.so";

    static std::deque<Scene*> s_sceneStack;
    // While true the change guard is skipped; nothing in the game sets it.
    static bool s_forceTransition;
    static Scene* m_pNotificationNode;
    static float s_designWidth;
    static float s_designHeight;
    static float s_deviceWidth;
    static float s_deviceHeight;

private:
    static bool changeAllowed();
    template <class T>
    static bool engineStackHolds();
    template <class T>
    static bool popToFirst();
    static void popBoth();
    static void pushBoth(Scene* scene);
};

template <class T>
bool Director::engineStackHolds() {
    const auto& stack = engine::Director::shared().getSceneStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (dynamic_cast<T*>(*it)) return true;
    }
    return false;
}

// Pops until the top is a T; false when nothing is to be done.
template <class T>
bool Director::popToFirst() {
    if (!engineStackHolds<T>()) return false;
    if (s_sceneStack.empty() || dynamic_cast<T*>(s_sceneStack.back())) return false;
    while (!s_sceneStack.empty() && !dynamic_cast<T*>(s_sceneStack.back())) popBoth();
    return true;
}

template <class T>
void Director::popSceneToFirst() {
    if (!changeAllowed()) return;
    if (s_sceneStack.size() < 2) return;
    popToFirst<T>();
}

template <class T>
void Director::popSceneToFirstAndPush(Scene* scene) {
    if (!changeAllowed()) return;
    if (popToFirst<T>()) pushBoth(scene);
}

}  // namespace QuorvelLib
