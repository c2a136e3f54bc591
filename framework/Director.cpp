/*
 * Changes the framework's deque of screens and the engine's scene stack in the same call, the
 * framework's first, so the two agree again once the engine has made its switch. The guarded
 * changes here test for a null scene and then ask changeAllowed() before either stack is touched,
 * so a refusal leaves both as they were. Code that adds a screen, sets the overlay or stores the
 * size figures first calls registerReset(), which ties this static state to the runtime's reset.
 * Start-up is a separate step that fixes the design resolution and builds the search path list.
 */
#include "framework/Director.h"

#include <string>
#include <vector>

#include "framework/CCFileManager.h"
#include "framework/ClientVersion.h"
#include "framework/StringUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

std::deque<Scene*> Director::s_sceneStack;
bool Director::s_forceTransition = false;
Scene* Director::m_pNotificationNode = nullptr;
float Director::s_designWidth = 0.0f;
float Director::s_designHeight = 0.0f;
float Director::s_deviceWidth = 0.0f;
float Director::s_deviceHeight = 0.0f;

namespace {

engine::Director& engineDirector() {
    return engine::Director::shared();
}

// The stack and the overlay belong to the process; a reset of the runtime empties them.
void registerReset() {
    // The static local runs the lambda on the first call and not again, so repeated calls do not
    // stack up reset handlers.
    static const bool registered = [] {
        engine::Runtime::onReset([] {
            // Clearing without a release is right here, because the deque holds no references; the
            // overlay below was retained and has to be released.
            Director::s_sceneStack.clear();
            Director::s_forceTransition = false;
            engine::safeRelease(Director::m_pNotificationNode);
            Director::s_designWidth = 0.0f;
            Director::s_designHeight = 0.0f;
            Director::s_deviceWidth = 0.0f;
            Director::s_deviceHeight = 0.0f;
        });
        return true;
    }();
    (void)registered;
}

bool refusedNull(const Scene* scene, const char* operation) {
    if (scene) return false;
    engine::log("QuorvelLib::Director::%s: null scene ignored", operation);
    return true;
}

}  // namespace

// With A running, replaceScene(B) makes B the framework top at once while the engine still runs A;
// a guarded change in that frame compares B with A and is refused. On an empty stack with no
// running scene both sides are null, so the change may go ahead.
bool Director::changeAllowed() {
    if (s_forceTransition) return true;
    if (getCurrentScene() == engineDirector().getRunningScene()) return true;
    s_forceTransition = false;
    return false;
}

Scene* Director::getCurrentScene() {
    return s_sceneStack.empty() ? nullptr : s_sceneStack.back();
}

bool Director::isRunningTransitionScene() {
    return engineDirector().isRunningTransitionScene();
}

// --- The framework stack alone ------------------------------------------------------------

void Director::_pushSceneInStack(Scene* scene) {
    registerReset();
    // The parent is read before the push, while back() is still the screen below. The first screen
    // keeps whatever parent it had. The scene must not be null, which the callers check.
    if (!s_sceneStack.empty()) scene->setParentScene(s_sceneStack.back());
    s_sceneStack.push_back(scene);
}

void Director::_popSceneInStack() {
    if (!s_sceneStack.empty()) s_sceneStack.pop_back();
}

void Director::_replaceSceneInStack(Scene* scene) {
    registerReset();
    // The old top goes first, so that back() is then the screen below it: replacing B by C in [A,
    // B] gives [A, C] with A as C's parent.
    if (!s_sceneStack.empty()) s_sceneStack.pop_back();
    if (!s_sceneStack.empty()) scene->setParentScene(s_sceneStack.back());
    s_sceneStack.push_back(scene);
}

// Has no size test of its own: popScene() keeps the last screen by its check, and popToFirst() by
// stopping at the screen it looks for.
void Director::popBoth() {
    _popSceneInStack();
    engineDirector().popScene();
}

void Director::pushBoth(Scene* scene) {
    if (refusedNull(scene, "pushScene")) return;
    _pushSceneInStack(scene);
    engineDirector().pushScene(scene);
}

// --- Both stacks --------------------------------------------------------------------------

void Director::pushScene(Scene* scene) {
    pushBoth(scene);
}

void Director::pushScene(Scene* scene, engine::Scene* engineScene) {
    if (refusedNull(scene, "pushScene") || !changeAllowed()) return;
    _pushSceneInStack(scene);
    // The framework stack records the screen itself, while the engine gets the wrapper. The guard
    // therefore holds until the engine's running scene is the screen and no longer the wrapper.
    engineDirector().pushScene(engineScene ? engineScene : scene);
}

void Director::popScene() {
    if (s_sceneStack.size() < 2) return;
    popBoth();
}

void Director::replaceScene(Scene* scene) {
    replaceScene(scene, scene);
}

void Director::replaceScene(Scene* scene, engine::Scene* engineScene) {
    if (refusedNull(scene, "replaceScene") || !changeAllowed()) return;
    _replaceSceneInStack(scene);
    engineDirector().replaceScene(engineScene ? engineScene : scene);
}

void Director::runWithScene(Scene* scene) {
    if (refusedNull(scene, "runWithScene")) return;
    engine::Director& engine = engineDirector();
    // A scene that is queued but not yet running also counts, so a second call before the first
    // frame is refused too.
    if (engine.getRunningScene() || engine.getNextScene() || engine.getSceneCount() > 0) {
        engine::log(
            "QuorvelLib::Director::runWithScene: a scene already runs; use pushScene or replaceScene");
        return;
    }
    _pushSceneInStack(scene);
    engine.runWithScene(scene);
}

void Director::popAllAndRunWithScene(Scene* scene) {
    if (refusedNull(scene, "popAllAndRunWithScene") || !changeAllowed()) return;
    registerReset();
    s_sceneStack.clear();
    // The former screens leave both stacks, so a parent kept from earlier could point at a screen
    // that no longer exists.
    scene->setParentScene(nullptr);
    s_sceneStack.push_back(scene);
    engineDirector().popAllAndRunWith(scene);
    engineDirector().setBackgroundNode(nullptr);
}

// --- Overlay ------------------------------------------------------------------------------

void Director::setNotificationScene(Scene* scene) {
    registerReset();
    // The new overlay is retained before the old one is let go, so setting the one already
    // held never frees it.
    if (scene) scene->retain();
    Scene* old = m_pNotificationNode;
    m_pNotificationNode = scene;
    // The engine is given the new node before the old reference is dropped, so it is not left
    // pointing at an overlay freed here.
    engineDirector().setNotificationNode(scene);
    if (old) old->release();
}

void Director::pause() {
    if (m_pNotificationNode) m_pNotificationNode->setHasPausedRunning(true);
    if (Scene* top = getCurrentScene()) top->setHasPausedRunning(true);
}

// --- Start-up -----------------------------------------------------------------------------

void Director::initResourcePaths(int width, int height, bool landscape, const char* unused) {
    registerReset();
    engine::Director& engine = engineDirector();
    engine.setContentScaleFactor(1.0f);
    const float designWidth = landscape ? 1364.0f : 768.0f;
    const float designHeight = landscape ? 768.0f : 1364.0f;
    if (engine::GLView* view = engine.getOpenGLView()) {
        view->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::ExactFit);
    } else {
        engine::log("QuorvelLib::Director::initResourcePaths: no view for the design resolution");
    }
    s_designWidth = designWidth;
    s_designHeight = designHeight;
    // The device pair is the design pair swapped: landscape stores 1364 by 768 as design and 768
    // by 1364 as device.
    s_deviceWidth = designHeight;
    s_deviceHeight = designWidth;

    std::vector<std::string> paths;
    paths.push_back(CCFileManager::getPathInCache("datas"));
    const std::string version = ClientVersion::current().getVersion();
    paths.push_back(CCFileManager::getPathInLibrary(string_format("%s/datas", version.c_str()).c_str()));
    const std::string package = CCFileManager::getPathInLibrary("package");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The library file decides for the whole package: a package folder that has datas but lacks
    // this file is passed over for the packaged folders.
    if (files->isFileExist(package + "/" + kGameLibraryFileName)) {
        engine::log("exist extern package");
        paths.push_back(package + "/datas");
        paths.push_back(package + "/datas/res");
    } else {
        engine::log("not exist extern package!!!");
        paths.push_back("datas");
        paths.push_back("datas/res");
    }
    files->setSearchPaths(paths);
}

}  // namespace QuorvelLib
