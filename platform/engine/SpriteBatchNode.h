#pragma once
// A node that draws many sprites of one texture together (the dots of a dot-matrix display).
// Its children must be sprites made from its texture; anything else is refused with a log line.
// It keeps a capacity for its children that grows by a third whenever more are added.
// Headless: it draws one "spriteBatch" entry naming the texture, then its sprites draw their own
// entries as children do.
#include <cstddef>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/TextureHolder.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node, public TextureHolder {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null (the texture cache logs why) when the file does not load.
    static SpriteBatchNode* create(const std::string& filename, size_t capacity = kDefaultCapacity);
    // Null for a null texture.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);
    virtual bool initWithFile(const std::string& filename, size_t capacity);
    virtual bool initWithTexture(Texture2D* texture, size_t capacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const override { return texture_; }
    size_t getCapacity() const { return capacity_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    SpriteBatchNode() = default;

private:
    Texture2D* texture_ = nullptr;
    size_t capacity_ = 0;
};

}  // namespace engine
