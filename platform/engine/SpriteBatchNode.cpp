/*
 * Holds one retained texture and admits as children only sprites that use it. Both factories end
 * in initWithTexture, which refuses null, so draw can use the texture without checking it.
 */
#include "platform/engine/SpriteBatchNode.h"

#include "platform/engine/Log.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, size_t capacity) {
    auto* batch = new SpriteBatchNode();
    return finishCreate(batch, batch->initWithFile(filename, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* batch = new SpriteBatchNode();
    return finishCreate(batch, batch->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithFile(const std::string& filename, size_t capacity) {
    // A file that fails to load arrives as null and is refused, with a log line, by
    // initWithTexture.
    return initWithTexture(TextureCache::shared().addImage(filename), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture) {
        log("SpriteBatchNode: no texture");
        return false;
    }
    if (!Node::init()) return false;
    // Retaining before releasing lets init run again with the same texture without its count
    // reaching zero in between.
    texture->retain();
    safeRelease(texture_);
    texture_ = texture;
    capacity_ = capacity == 0 ? kDefaultCapacity : capacity;
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    safeRelease(texture_);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // A null child is not refused here but passed on to Node::addChild.
    if (child && (!sprite || sprite->getTexture() != texture_)) {
        log("SpriteBatchNode: \"%s\" refused: only sprites of the batch's texture", child->getName().c_str());
        return;
    }
    // Capacity is compared after the child is in. From 29, a thirtieth child raises it to 29 + 9 +
    // 1 = 39; the added 1 makes capacities below 3 grow too.
    Node::addChild(child, localZOrder);
    while (getChildrenCount() > capacity_) capacity_ += capacity_ / 3 + 1;
}

void SpriteBatchNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kSpriteBatch("spriteBatch");
    DrawEntry& e = newDrawEntry(renderer, kSpriteBatch, transform);
    e.texture = texture_->sharedPath();
    e.filter = drawnFilterName(texture_->getFilter());
    renderer.keepEntry();
}

}  // namespace engine
