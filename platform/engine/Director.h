#pragma once
// The director: owns the frame loop, the scene stack, the scheduler, the action manager, the
// renderer and the window settings. One per process (shared()); Runtime::resetAll() returns
// it to its initial state.
//
// One frame, mainLoop(dt):
//   1. deliver queued input (postInput), in posting order;
//   2. scheduler tick on dt × time scale: actions, per-frame callbacks, timers, main-thread
//      tasks (see Scheduler.h);
//   3. apply the pending scene switch: the old scene exits, is cleaned up when it has left
//      the stack (popped or replaced) and is released, and only then does the new scene enter;
//   4. draw: when a background node is set and the stack holds at least 2 scenes, the
//      background node (identity parent transform) and the veil; the running scene through
//      its render hook; the notification node; the platform overlay;
//   5. drain the autorelease pool;
//   6. in the frame after a scene switch, hand the memory freed since back to the system
//      (FreedMemory.h): by then the old scene and what its frames let go are gone, and the
//      first frame of the new scene is not slowed by it;
// then Runtime::advanceFrame().
//
// Scene changes (run, push, pop, replace, popAllAndRunWith) change the stack at once and set
// the next scene; the running scene changes only at step 3 of the next frame. So between a
// change and its switch the running scene differs from the top of the stack. The stack holds
// one reference per entry and the running scene one more: a popped or replaced scene lives
// until the switch.
//
// The platform overlay stands for what the device platform puts over the app (its payment dialog):
// retained, entered and drawn after the notification node like it, but never the app's. Input
// reaches it through fixed-priority listeners of its owner, not through the scene graph.
//
// The notification node (the app-wide overlay) is retained, updated and drawn after the
// running scene every frame. Setting it enters it only when it is not running yet, so a node
// that was entered by its owner before being set is not entered twice (and a second enter
// would be harmless anyway). The background node is not retained; it is forgotten when it is
// destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Mat4.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class GLView;
class LayerColor;
class Scene;
class TransitionScene;

enum class Projection { TwoD, ThreeD };

class Director : private NodeObserver {
public:
    enum class StackOp { RunWithScene, Push, Pop, Replace, PopAllAndRunWith, TransitionFinished };
    struct StackEvent {
        StackOp op;
        // Identity only; the scene may be gone.
        const Scene* scene;
    };
    struct TransitionRecord {
        std::string kind;
        float duration;
        // True when the transition was skipped (setSkipTransitions).
        bool skipped;
    };

    static Director& shared();

    // --- Frame loop -----------------------------------------------------------------------
    // Runs one frame; false (and nothing runs) once end() was called.
    bool mainLoop(float dt);
    // Queues an input delivery (touch, key, text) for step 1 of the next frame. Input queued
    // while input is being delivered waits for the following frame.
    void postInput(std::function<void()> delivery);
    size_t pendingInputCount() const { return input_.size(); }

    // Stops the loop (mainLoop does nothing from now on) without ending the process.
    void end();
    bool isEnded() const { return ended_; }
    int getEndCount() const { return endCount_; }

    // --- Scene stack ----------------------------------------------------------------------
    // The first scene; refused (log line) when a scene is already running or pending.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Refused (log line) on a stack of one scene.
    void popScene();
    // Replaces the top of the stack; the same as runWithScene when nothing runs yet.
    void replaceScene(Scene* scene);
    // Exits and cleans up every scene below the top (bottom up), releases the whole stack and
    // makes the scene the only entry and the next scene; the switch exits and cleans up the
    // old running scene.
    void popAllAndRunWith(Scene* scene);

    Scene* getRunningScene() const { return running_; }
    // The scene that becomes running at the next switch, or null.
    Scene* getNextScene() const { return next_; }
    // Bottom first; iterate from the back for the top.
    const std::vector<Scene*>& getSceneStack() const { return stack_; }
    size_t getSceneCount() const { return stack_.size(); }
    bool isRunningTransitionScene() const;
    // Whether the scene left at the next switch is cleaned up (pop, replace, popAll).
    bool isSendCleanupToScene() const { return sendCleanup_; }
    const std::vector<StackEvent>& getStackHistory() const { return history_; }

    // Called by a transition when its time is up: its stack entry becomes its incoming
    // scene, which takes over at the next switch without entering again.
    void finishTransition(TransitionScene* transition);
    // Test option: transitions handed to push or replace are recorded and their incoming
    // scene is used directly.
    void setSkipTransitions(bool skip) { skipTransitions_ = skip; }
    bool isSkipTransitions() const { return skipTransitions_; }
    const std::vector<TransitionRecord>& getTransitionLog() const { return transitions_; }

    // --- Overlay, background and veil ----------------------------------------------------
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notification_; }
    void setPlatformOverlay(Node* node);
    Node* getPlatformOverlay() const { return platformOverlay_; }
    void setBackgroundNode(Node* node) { background_ = node; }
    Node* getBackgroundNode() const { return background_; }
    // 4096 × 4096 of (0, 40, 59) at opacity 190, drawn over the background node.
    LayerColor* getBackgroundVeil() const { return veil_; }

    // --- Window and settings -------------------------------------------------------------
    // Retains the view; null removes it.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The window in design points: the design size, else the frame size, else 0 × 0.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // View pixels (y down) to world points (y up) through the view's exact fit, and back.
    Vec2 convertViewToWorld(const Vec2& view) const;
    Vec2 convertWorldToView(const Vec2& world) const;

    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScale_; }
    // The pixel format new textures take.
    void setDefaultPixelFormat(PixelFormat format);
    PixelFormat getDefaultPixelFormat() const { return pixelFormat_; }
    void setProjection(Projection projection);
    Projection getProjection() const { return projection_; }
    void setDepthTest(bool on);
    bool isDepthTest() const { return depthTest_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // Every settings call in order, as "name value" lines.
    const std::vector<std::string>& getSettingsLog() const { return settingsLog_; }

    // Drops the sprite frames and then the textures that nothing else holds; each call counts
    // as one purge.
    void purgeCachedData();
    int getPurgeCount() const { return purgeCount_; }

    void setTimeScale(float scale) { scheduler_.setTimeScale(scale); }
    float getTimeScale() const { return scheduler_.getTimeScale(); }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    Renderer& getRenderer() { return renderer_; }

    // Back to the state of a new process (registered with Runtime::onReset).
    void reset();

private:
    Director();
    ~Director() override = default;

    void setNext(Scene* scene, bool cleanupOld);
    // Retains and enters the new node of an overlay slot, takes the old one out and releases it.
    void swapOverlay(Node*& slot, Node* node);
    void pushOnStack(Scene* scene, StackOp op);
    // True when another scene runs now.
    bool applyPendingSwitch();
    void drawFrame();
    void deliverInput();
    Scene* takeTransition(Scene* scene);
    void recordSetting(const std::string& line) { settingsLog_.push_back(line); }
    void createVeil();
    void onNodeDestroyed(Node* node) override;

    Scheduler scheduler_;
    ActionManager actionManager_;
    Renderer renderer_;

    std::vector<Scene*> stack_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool sendCleanup_ = false;
    std::vector<StackEvent> history_;
    bool skipTransitions_ = false;
    std::vector<TransitionRecord> transitions_;

    Node* notification_ = nullptr;
    Node* platformOverlay_ = nullptr;
    Node* background_ = nullptr;
    LayerColor* veil_ = nullptr;

    std::vector<std::function<void()>> input_;

    GLView* view_ = nullptr;
    float contentScale_ = 1.0f;
    PixelFormat pixelFormat_ = PixelFormat::RGBA8888;
    Projection projection_ = Projection::ThreeD;
    bool depthTest_ = false;
    double animationInterval_ = 1.0 / 60.0;
    std::vector<std::string> settingsLog_;

    bool ended_ = false;
    int endCount_ = 0;
    int purgeCount_ = 0;
    // A scene switch ran in the last frame: this frame ends by releasing the freed memory.
    bool releaseDue_ = false;
};

}  // namespace engine
