/*
 * Makes layers and, in init, fixes their placing rule, pivot and size, the window size being read
 * just once there.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return finishCreate(layer, layer->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace engine
