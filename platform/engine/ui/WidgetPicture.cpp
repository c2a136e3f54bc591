/*
 * Resolves a picture name to a texture, rectangle and size, and holds the texture for a widget.
 * load first drops what was shown, then goes through the texture cache or the sprite-frame cache,
 * and show is where a texture is retained or released. Two process-wide stores, emptied on a
 * runtime reset, support it: the failures already reported and a small ring of shared name texts.
 * fill hands the result to a draw entry.
 */
#include "platform/engine/ui/WidgetPicture.h"

#include <map>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {
namespace ui {
namespace {

// Missing lets a later request look for the file again; NotAPicture stops further attempts until a
// reset.
enum class Failure { Missing, NotAPicture };

// Names that failed to load, reported once each.
std::map<std::string, Failure>& failures() {
    static std::map<std::string, Failure>* list = [] {
        auto* l = new std::map<std::string, Failure>();
        Runtime::onReset([l] { l->clear(); });
        return l;
    }();
    return *list;
}

// The picture names asked for last, shared by the widgets that show them: a layout names the
// same few pictures for many of its widgets, and a shared name is no new string. Bounded, and
// emptied by a reset.
class RecentNames {
public:
    static RecentNames& shared() {
        static RecentNames* names = [] {
            auto* n = new RecentNames();
            Runtime::onReset([n] { n->clear(); });
            return n;
        }();
        return *names;
    }

    // Returns a reference into the ring, which a later call may overwrite, so the caller must copy
    // it, as load does by assignment.
    const SharedText& share(const std::string& name) {
        for (const SharedText& known : names_) {
            if (known.size() == name.size() && known.str() == name) return known;
        }
        // A miss replaces the slot filled longest ago: with 8 slots, the ninth different name
        // overwrites slot 0. A hit does not move the position, so a name in frequent use can be
        // evicted too.
        SharedText& slot = names_[next_];
        next_ = (next_ + 1) % kKept;
        slot = SharedText(name);
        return slot;
    }

    void clear() {
        for (SharedText& name : names_) name.clear();
        next_ = 0;
    }

private:
    static constexpr size_t kKept = 8;
    SharedText names_[kKept];
    size_t next_ = 0;
};

void report(const std::string& key, Failure failure, const std::string& what, const std::string& owner) {
    // emplace leaves an existing entry alone and says so, which is how ten widgets asking for one
    // absent picture produce a single line.
    if (!failures().emplace(key, failure).second) return;
    log("%s: %s not found; it keeps its size", owner.c_str(), what.c_str());
}

Texture2D* loadFile(const std::string& name, const std::string& owner) {
    TextureCache& cache = TextureCache::shared();
    if (Texture2D* cached = cache.getTextureForKey(name)) return cached;
    // The prefix keeps a file and a sprite frame of the same name apart in the failure list.
    const std::string key = "file:" + name;
    auto known = failures().find(key);
    if (FileUtils::getInstance()->fullPathForFilename(name).empty()) {
        report(key, Failure::Missing, "picture \"" + name + "\"", owner);
        return nullptr;
    }
    // Reached only when the file exists now. An entry that still says Missing does not stop it, so
    // a file that has since appeared is loaded.
    if (known != failures().end() && known->second == Failure::NotAPicture) return nullptr;
    Texture2D* texture = cache.addImage(name);
    // The cache has said why.
    if (!texture) failures()[key] = Failure::NotAPicture;
    return texture;
}

}  // namespace

std::string pictureOwner(const char* kind, const std::string& nodeName) {
    return nodeName.empty() ? std::string(kind) : std::string(kind) + " \"" + nodeName + "\"";
}

WidgetPicture::~WidgetPicture() {
    safeRelease(texture_);
}

bool WidgetPicture::load(const std::string& name, TextureResType type, const std::string& owner) {
    if (name.empty()) {
        name_.clear();
    } else if (name_ != name) {
        name_ = RecentNames::shared().share(name);
    }
    type_ = type;
    frameName_.clear();
    // Clearing first means that each failing return below leaves no texture, never the previous
    // picture.
    show(nullptr, Rect(), Size());
    if (name.empty()) return false;
    if (type == TextureResType::Local) {
        Texture2D* texture = loadFile(name, owner);
        if (texture) show(texture, Rect(Vec2(), texture->getContentSize()), texture->getContentSize());
        return texture != nullptr;
    }
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame || !frame->getTexture()) {
        report("frame:" + name, Failure::Missing, "sprite frame \"" + name + "\"", owner);
        return false;
    }
    show(frame->getTexture(), frame->getRect(), frame->getOriginalSize());
    // Set only once the frame is found, so a failed frame keeps its name but reports an empty
    // frame name.
    frameName_ = name_;
    return true;
}

void WidgetPicture::copyFrom(const WidgetPicture& other) {
    name_ = other.name_;
    type_ = other.type_;
    frameName_ = other.frameName_;
    show(other.texture_, other.rect_, other.size_);
}

void WidgetPicture::clear() {
    name_.clear();
    frameName_.clear();
    type_ = TextureResType::Local;
    show(nullptr, Rect(), Size());
}

void WidgetPicture::show(Texture2D* texture, const Rect& rect, const Size& size) {
    // Showing the same texture again leaves its reference count alone. For a different one, the
    // new texture is retained before the old is released.
    if (texture != texture_) {
        if (texture) texture->retain();
        safeRelease(texture_);
        texture_ = texture;
    }
    rect_ = rect;
    size_ = size;
}

std::string WidgetPicture::drawnPath() const {
    return texture_ ? texture_->getPath() : name_.str();
}

void WidgetPicture::fill(DrawEntry& entry) const {
    entry.texture = texture_ ? texture_->sharedPath() : name_;
    entry.textureRect = rect_;
    if (texture_) {
        entry.filter = drawnFilterName(texture_->getFilter());
    } else {
        // Cleared explicitly so that an entry filled before does not keep an old filter name.
        entry.filter.clear();
    }
    entry.frame = frameName_;
}

}  // namespace ui
}  // namespace engine
