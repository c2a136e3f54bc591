#pragma once
// The interface of nodes that draw a texture, so that a walk over a tree can reach the texture
// of every node that has one (to change its filtering, for example) without knowing node kinds.

namespace engine {

class Texture2D;

class TextureHolder {
public:
    virtual ~TextureHolder() = default;
    // Null when the node shows no texture.
    virtual Texture2D* getTexture() const = 0;
};

}  // namespace engine
