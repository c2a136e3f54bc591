#pragma once
// A scene that carries the change from the outgoing scene to an incoming one over a duration
// of scaled time, and is the running scene meanwhile (isRunningTransitionScene()).
//
// When the director switches to it, the outgoing scene (the one that was running) gets
// exit-transition-start and the incoming scene enters. When the time is up the transition
// asks the director to finish: at the next switch the transition exits, which exits the
// outgoing scene, cleans it up when the change was a replace, and releases it; the incoming
// scene then becomes running without entering again and gets enter-transition-finish.
// Subclasses give the look: kind(), onProgress() and drawScenes().
#include "platform/engine/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    // A plain cut after the duration: the incoming scene is drawn over the outgoing one.
    static TransitionScene* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }
    // Short name of the look, recorded by the director ("plain", "fade", ...).
    virtual const char* kind() const { return "plain"; }

    // Set by the director at the switch that starts the transition.
    void setOutgoing(Scene* outgoing, bool cleanupOutgoing);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // Called after every step with the new progress.
    virtual void onProgress(float progress) {}
    virtual void drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags);

private:
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    bool cleanupOutgoing_ = false;
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour over the first half, then the incoming scene in from
// it over the second half.
class TransitionFade : public TransitionScene {
public:
    static constexpr float kDefaultDuration = 0.8f;

    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::black());
    bool initWithDuration(float duration, Scene* incoming, const Color3B& color);

    const char* kind() const override { return "fade"; }
    const Color3B& getFadeColor() const { return color_; }
    // The opacity of the colour over the scenes now.
    uint8_t getCoverOpacity() const;

protected:
    TransitionFade() = default;
    ~TransitionFade() override;

    void onProgress(float progress) override;
    void drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    Color3B color_;
    LayerColor* cover_ = nullptr;
};

}  // namespace engine
