#pragma once
// The root of a screen: the director runs one scene at a time and keeps a stack of them.
// Scenes are placed by their lower-left corner like layers (see Layer.h) and fill the window.
#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // Content size = the window size; anchor (0.5, 0.5); placed by the lower-left corner.
    bool init() override;

    // The render hook: called by the director once per frame for the running scene, with the
    // eye transform (the identity: there is no camera) and the eye projection. The base visits
    // the scene with the eye transform.
    virtual void render(Renderer& renderer, const Mat4& eyeTransform, const Mat4* eyeProjection);

protected:
    Scene() = default;
};

}  // namespace engine
