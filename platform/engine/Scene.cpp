/*
 * Creates a scene sized from the director's window once, at init, and renders by visiting itself
 * with the eye transform; the base ignores the projection.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    return finishCreate(scene, scene->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Scene::render(Renderer& renderer, const Mat4& eyeTransform, const Mat4* eyeProjection) {
    visit(renderer, eyeTransform, 0);
}

}  // namespace engine
