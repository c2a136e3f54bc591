#pragma once
// One picture of a widget (a button state, an image view, a bar, a slider part), loaded
// through the texture cache from a file or taken from a sprite frame of the sprite-frame cache,
// and held (retained) while the widget shows it, so a purge of unused textures keeps it.
//
// An empty name is accepted silently and leaves no texture. A name that does not load leaves
// no texture either; the name is kept, so the draw log shows it (the renderer draws a
// placeholder box of the widget's size for it). Such a name is logged once per process (per
// test after a reset), however many widgets ask for it: the first asker is named in the line.
// A file that could not be found is tried again when it is asked for again (it may have been
// downloaded meanwhile); a file that was found but is not a picture is not.
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace engine {

class Texture2D;

namespace ui {

// Where a picture name points: a file (through the search paths) or a sprite frame.
enum class TextureResType { Local = 0, Plist = 1 };

class WidgetPicture {
public:
    WidgetPicture() = default;
    ~WidgetPicture();
    WidgetPicture(const WidgetPicture&) = delete;
    WidgetPicture& operator=(const WidgetPicture&) = delete;

    // Returns whether a texture is shown now. `owner` names the widget in the log line
    // ("Button \"btnOk\"").
    bool load(const std::string& name, TextureResType type, const std::string& owner);
    // The same picture as another (the texture is shared, not loaded again).
    void copyFrom(const WidgetPicture& other);
    void clear();

    const std::string& name() const { return name_.str(); }
    TextureResType type() const { return type_; }
    Texture2D* texture() const { return texture_; }
    bool isLoaded() const { return texture_ != nullptr; }
    // The rectangle of the texture shown: a frame's rectangle or the whole texture.
    const Rect& rect() const { return rect_; }
    // The picture's size in points (a frame's untrimmed size); zero without a texture.
    const Size& size() const { return size_; }
    // The sprite-frame name for a frame picture, else empty.
    const std::string& frameName() const { return frameName_.str(); }
    // What the draw log names: the texture's full path, or the name as asked when it did not
    // load (empty for no picture).
    std::string drawnPath() const;
    // Fills an entry's texture fields: texture (drawnPath), rectangle, filter and frame.
    void fill(DrawEntry& entry) const;

private:
    void show(Texture2D* texture, const Rect& rect, const Size& size);

    // Shared with the draw log's entries of the picture.
    SharedText name_;
    TextureResType type_ = TextureResType::Local;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    Size size_;
    SharedText frameName_;
};

// Builds the owner text of the log lines: kind and node name.
std::string pictureOwner(const char* kind, const std::string& nodeName);

}  // namespace ui
}  // namespace engine
