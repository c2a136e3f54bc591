/*
 * Runs frames and moves scenes between three owners: the stack, the pending slot next_ and the
 * running slot running_. The stack operations edit the stack at once, record the change in the
 * history and go through setNext; applyPendingSwitch, called by mainLoop after the scheduler tick,
 * then turns the pending reference into the running one and makes the exit, cleanup and enter
 * calls. Drawing reads these same slots and the overlay nodes, tagging each part with a renderer
 * phase. Window settings are stored and logged as text, and reset tears everything down in an
 * order that lets leaving nodes still reach the scheduler and action manager.
 */
#include "platform/engine/Director.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/FreedMemory.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TransitionScene.h"

namespace engine {
namespace {

// %g keeps six significant digits and drops trailing zeros: 1.0 logs as "1" and 1.0 / 60.0 as
// "0.0166667".
std::string formatSetting(const char* name, double value) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %g", name, value);
    return line;
}

}  // namespace

Director& Director::shared() {
    // Never destroyed: nodes that outlive static destruction still reach it.
    static Director* director = [] {
        auto* d = new Director();
        // Registered inside the static initializer, so it happens once, on the first call to
        // shared().
        Runtime::onReset([d] { d->reset(); });
        return d;
    }();
    return *director;
}

Director::Director() {
    scheduler_.setActionManager(&actionManager_);
    Node::addObserver(this);
    createVeil();
}

void Director::createVeil() {
    safeRelease(veil_);
    veil_ = LayerColor::create(Color4B(0, 40, 59, 190), 4096.0f, 4096.0f);
    // The director's own reference, given back by the safeRelease above when reset builds a new
    // veil.
    veil_->retain();
}

void Director::onNodeDestroyed(Node* node) {
    // The background node is held without a reference, so this is what keeps drawFrame from
    // visiting a destroyed node.
    if (node == background_) background_ = nullptr;
}

// --- Frame loop ---------------------------------------------------------------------------

bool Director::mainLoop(float dt) {
    if (ended_) return false;
    deliverInput();
    scheduler_.update(dt);
    const bool switched = applyPendingSwitch();
    drawFrame();
    AutoreleasePool::shared().drain();
    // Tested before it is set again, which gives the one-frame delay: a switch in frame 10 sets
    // the flag at the end of frame 10, and the memory is released at the end of frame 11.
    if (releaseDue_) releaseFreedMemory();
    releaseDue_ = switched;
    Runtime::advanceFrame();
    return true;
}

void Director::postInput(std::function<void()> delivery) {
    // Empty functions are dropped here because calling one in deliverInput would throw
    // std::bad_function_call.
    if (delivery) input_.push_back(std::move(delivery));
}

void Director::deliverInput() {
    std::vector<std::function<void()>> batch;
    // Swapping the queue out keeps the loop's iterators valid when a delivery posts more input;
    // that input lands in the now empty input_.
    batch.swap(input_);
    for (auto& delivery : batch) delivery();
}

void Director::drawFrame() {
    renderer_.beginFrame();
    // Without a window there is no screen to leave things out of.
    const Size screen = getWinSize();
    if (screen.width > 0 && screen.height > 0) {
        renderer_.setScreen(Rect(Vec2(), screen));
    } else {
        renderer_.clearScreen();
    }
    const Mat4 identity;
    if (background_ && stack_.size() >= 2) {
        // The guards in this function hold a reference during the visit, so a node that is dropped
        // by its own drawing code stays alive until the call returns.
        RefGuard keep(background_);
        renderer_.setPhase(DrawPhase::Background);
        background_->visit(renderer_, identity, 0);
        renderer_.setPhase(DrawPhase::Veil);
        veil_->visit(renderer_, identity, 0);
    }
    if (running_) {
        RefGuard keep(running_);
        const Size win = getWinSize();
        const Mat4 projection = Mat4::orthographic(0, win.width, 0, win.height, -1024, 1024);
        renderer_.setPhase(DrawPhase::Scene);
        running_->render(renderer_, identity, &projection);
    }
    if (notification_) {
        RefGuard keep(notification_);
        renderer_.setPhase(DrawPhase::Notification);
        notification_->visit(renderer_, identity, 0);
    }
    if (platformOverlay_) {
        RefGuard keep(platformOverlay_);
        renderer_.setPhase(DrawPhase::Platform);
        platformOverlay_->visit(renderer_, identity, 0);
    }
    renderer_.setPhase(DrawPhase::Scene);
}

void Director::end() {
    ended_ = true;
    ++endCount_;
    log("Director: end");
}

// --- Scene stack --------------------------------------------------------------------------

void Director::setNext(Scene* scene, bool cleanupOld) {
    // Retained before the old pending scene is released, since both may be the same scene. This
    // reference belongs to next_ and later passes to running_ without another retain.
    scene->retain();
    safeRelease(next_);
    next_ = scene;
    sendCleanup_ = cleanupOld;
}

Scene* Director::takeTransition(Scene* scene) {
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    if (!transition) return scene;
    // Recorded whether skipped or not. When skipped, the caller stacks the incoming scene and the
    // director takes no reference to the transition itself.
    transitions_.push_back({transition->kind(), transition->getDuration(), skipTransitions_});
    return skipTransitions_ ? transition->getInScene() : scene;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (running_ || next_ || !stack_.empty()) {
        log("Director::runWithScene: a scene is already running");
        return;
    }
    pushOnStack(scene, StackOp::RunWithScene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    pushOnStack(scene, StackOp::Push);
}

void Director::pushOnStack(Scene* scene, StackOp op) {
    scene = takeTransition(scene);
    // This reference is for the stack entry; setNext takes a second one for the pending slot.
    // Cleanup is not asked for, because the covered scene stays on the stack.
    scene->retain();
    stack_.push_back(scene);
    setNext(scene, false);
    history_.push_back({op, scene});
}

void Director::popScene() {
    if (stack_.size() < 2) {
        log("Director::popScene: the last scene cannot be popped");
        return;
    }
    Scene* popped = stack_.back();
    stack_.pop_back();
    history_.push_back({StackOp::Pop, popped});
    // The scene underneath becomes pending before the popped one loses its stack reference. If the
    // popped scene was itself still pending, setNext drops that reference too.
    setNext(stack_.back(), true);
    // Destroyed now unless it is running (or pending in the pool).
    popped->release();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    scene = takeTransition(scene);
    // Retained before the replaced entry is released, so replacing the top with itself cannot
    // destroy it.
    scene->retain();
    Scene* replaced = stack_.back();
    stack_.back() = scene;
    setNext(scene, true);
    history_.push_back({StackOp::Replace, scene});
    replaced->release();
}

void Director::popAllAndRunWith(Scene* scene) {
    if (!scene) {
        log("Director::popAllAndRunWith: null scene ignored");
        return;
    }
    // Taken before the old entries are released, because the scene may be one of them and held by
    // nothing else.
    scene->retain();
    std::vector<Scene*> old;
    old.swap(stack_);
    // Writing i + 1 < size avoids the unsigned wrap of size - 1 on an empty stack. With entries A,
    // B, C the loop handles A and B and leaves C to the switch.
    for (size_t i = 0; i + 1 < old.size(); ++i) {
        Scene* below = old[i];
        if (below->isRunning()) {
            below->onExitTransitionDidStart();
            below->onExit();
        }
        below->cleanup();
    }
    for (Scene* s : old) s->release();
    stack_.push_back(scene);
    setNext(scene, true);
    history_.push_back({StackOp::PopAllAndRunWith, scene});
}

void Director::finishTransition(TransitionScene* transition) {
    // Only the running transition may finish; one already replaced on screen is ignored, and so is
    // one whose stack entry is gone, checked below.
    if (!transition || transition != running_) return;
    Scene* incoming = transition->getInScene();
    auto it = std::find(stack_.begin(), stack_.end(), transition);
    if (it == stack_.end()) return;
    // The stack's reference to the incoming scene, taken while the transition is still alive.
    incoming->retain();
    *it = incoming;
    setNext(incoming, true);
    history_.push_back({StackOp::TransitionFinished, incoming});
    // Drops only the stack's reference. running_ still holds the transition, so it survives this
    // call even when it is the caller.
    transition->release();
}

bool Director::isRunningTransitionScene() const {
    return running_ && dynamic_cast<TransitionScene*>(running_) != nullptr;
}

bool Director::applyPendingSwitch() {
    if (!next_) return false;
    Scene* incoming = next_;
    // Cleared before any scene callback runs, so a scene change made in one becomes a new pending
    // switch for the next frame.
    next_ = nullptr;
    Scene* old = running_;
    // Changes within one frame can cancel out: with A running, pushing B and popping it again
    // leaves A pending. Only the extra reference is dropped, A neither exits nor enters, and no
    // memory release is scheduled.
    if (incoming == old) {
        incoming->release();
        return false;
    }
    auto* transition = dynamic_cast<TransitionScene*>(incoming);
    const bool oldIsTransition = dynamic_cast<TransitionScene*>(old) != nullptr;
    // Only a scene that has left the stack is cleaned up: one that is merely covered keeps its
    // actions and callbacks for when it runs again, even if a pop or replace in the same
    // frame asked for cleanup.
    const bool cleanupOld =
        old && sendCleanup_ && std::find(stack_.begin(), stack_.end(), old) == stack_.end();
    // A transition takes the outgoing scene over and lets it go when its time is up.
    const bool handOver = transition && old && !oldIsTransition;
    if (handOver) {
        transition->setOutgoing(old, cleanupOld);
    } else if (old) {
        // popAllAndRunWith may already have exited this scene when it lay below a pending top, so
        // the exit calls are not repeated.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (cleanupOld) old->cleanup();
    }
    // The new scene holds the reference taken by setNext.
    running_ = incoming;
    // Reset before the new scene enters, so a pop or replace made in its onEnter keeps the cleanup
    // flag it sets.
    sendCleanup_ = false;
    // Gives back the running slot's reference, after a handover as well.
    if (old) old->release();
    if (incoming->isRunning()) {
        // Entered by the transition that brought it in.
        incoming->onEnterTransitionDidFinish();
    } else {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    return true;
}

// --- Overlay ------------------------------------------------------------------------------

void Director::setNotificationNode(Node* node) {
    swapOverlay(notification_, node);
}

void Director::setPlatformOverlay(Node* node) {
    swapOverlay(platformOverlay_, node);
}

void Director::swapOverlay(Node*& slot, Node* node) {
    if (node == slot) return;
    Node* old = slot;
    // The slot changes before any callback, so code run by onEnter or onExit already sees the new
    // node. The new node enters before the old one leaves; a null node just empties the slot.
    slot = node;
    if (node) {
        node->retain();
        if (!node->isRunning()) {
            node->onEnter();
            node->onEnterTransitionDidFinish();
        }
    }
    if (old) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
}

// --- Window and settings -----------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    // The new view is retained before the old one is released. Setting the current view again
    // returns above and adds no log line.
    if (view) view->retain();
    safeRelease(view_);
    view_ = view;
    recordSetting(view ? "setOpenGLView " + view->getViewName() : "setOpenGLView none");
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Vec2 Director::convertViewToWorld(const Vec2& view) const {
    return view_ ? view_->viewToWorld(view) : view;
}

Vec2 Director::convertWorldToView(const Vec2& world) const {
    return view_ ? view_->worldToView(world) : world;
}

void Director::setContentScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0)) {
        log("Director: content scale factor %g ignored", static_cast<double>(factor));
        return;
    }
    contentScale_ = factor;
    recordSetting(formatSetting("setContentScaleFactor", factor));
}

void Director::setDefaultPixelFormat(PixelFormat format) {
    pixelFormat_ = format;
    recordSetting(std::string("setDefaultPixelFormat ") + pixelFormatName(format));
}

void Director::setProjection(Projection projection) {
    projection_ = projection;
    recordSetting(projection == Projection::TwoD ? "setProjection 2D" : "setProjection 3D");
}

void Director::setDepthTest(bool on) {
    depthTest_ = on;
    recordSetting(on ? "setDepthTest on" : "setDepthTest off");
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: animation interval %g ignored", seconds);
        return;
    }
    // Only stored and logged here; the time step of a frame is the dt that the caller passes to
    // mainLoop.
    animationInterval_ = seconds;
    recordSetting(formatSetting("setAnimationInterval", seconds));
}

// --- Caches -------------------------------------------------------------------------------

void Director::purgeCachedData() {
    // Frames first: a frame nobody holds still holds its texture.
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    ++purgeCount_;
}

// --- Reset --------------------------------------------------------------------------------

void Director::reset() {
    // The running scene exits and is cleaned up first, while the scheduler and action manager
    // still hold its entries. Cleanup here does not depend on sendCleanup_ or on the scene having
    // left the stack.
    if (running_ && running_->isRunning()) {
        running_->onExitTransitionDidStart();
        running_->onExit();
    }
    if (running_) running_->cleanup();
    safeRelease(running_);
    safeRelease(next_);
    std::vector<Scene*> stack;
    // Swapped out first, so code run by a scene's destruction finds an empty stack and not one
    // with released entries.
    stack.swap(stack_);
    for (Scene* s : stack) s->release();
    // Passing null takes each overlay node through the usual exit, cleanup and release in
    // swapOverlay.
    setNotificationNode(nullptr);
    setPlatformOverlay(nullptr);
    background_ = nullptr;
    input_.clear();
    actionManager_.reset();
    scheduler_.reset();
    renderer_.reset();
    safeRelease(view_);
    sendCleanup_ = false;
    history_.clear();
    skipTransitions_ = false;
    transitions_.clear();
    contentScale_ = 1.0f;
    pixelFormat_ = PixelFormat::RGBA8888;
    projection_ = Projection::ThreeD;
    depthTest_ = false;
    animationInterval_ = 1.0 / 60.0;
    settingsLog_.clear();
    ended_ = false;
    endCount_ = 0;
    purgeCount_ = 0;
    releaseDue_ = false;
    // getBackgroundVeil hands out a layer that callers can change, so a fresh one restores the
    // initial color and size.
    createVeil();
    AutoreleasePool::shared().drain();
    // Whatever the drained objects stopped or scheduled on their way out.
    actionManager_.reset();
    scheduler_.reset();
}

}  // namespace engine
