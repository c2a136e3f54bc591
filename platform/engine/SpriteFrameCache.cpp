/*
 * Maps names to sprite frames and owns one reference per name, so a frame filed twice is held
 * twice. Sheets are read in stages: the list is found and parsed, its picture is loaded, and each
 * readable entry becomes a frame passed to addSpriteFrame. Nothing is filed until the picture has
 * loaded, so a sheet that fails earlier leaves the table unchanged. Lookups hand out the pointer
 * without adding a reference.
 */
#include "platform/engine/SpriteFrameCache.h"

#include <cstdlib>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {
namespace {

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order; false unless exactly `count` are there.
bool numbersIn(const std::string& text, float* out, size_t count) {
    size_t found = 0;
    const char* p = text.c_str();
    // Braces, commas and spaces are skipped without checking how they nest, so "{{2,3},{40,50}}"
    // and "2,3,40,50" both give 2, 3, 40, 50. Other characters, tabs and line breaks included,
    // fail the whole text.
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            // A lone sign or dot starts no number and strtod does not advance; without this exit
            // the loop would never end.
            if (end == p) return false;
            // Checked before the write, so a surplus number cannot run past the end of out.
            // Numbers read before a failure stay in out, and callers must reset it.
            if (found == count) return false;
            out[found++] = static_cast<float>(value);
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended: "ui/sheet.plist" gives "ui/", and a
    // bare "sheet.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot counts only after the last slash: "ui/sheet.plist" becomes "ui/sheet.png", but
    // "v1.2/sheet" becomes "v1.2/sheet.png" and keeps its directory.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // The initialiser runs once, so the reset hook is registered once; the cache object itself is
    // never deleted, and a reset only empties it.
    static SpriteFrameCache* cache = [] {
        auto* c = new SpriteFrameCache();
        Runtime::onReset([c] { c->reset(); });
        return c;
    }();
    return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        log("SpriteFrameCache: frame \"%s\" refused", name.c_str());
        return;
    }
    // Retained before the slot's old frame is released, because both may be the same frame when it
    // is filed again under the same name.
    frame->retain();
    SpriteFrame*& slot = frames_[name];
    safeRelease(slot);
    slot = frame;
    // Only the first name sticks: a frame filed as "a" and then as "b" still reports "a".
    if (frame->getName().empty()) frame->setName(name);
}

std::vector<std::string> SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

std::vector<std::string> SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                                                   const std::string& picture) {
    std::vector<std::string> filed;
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plist);
    const std::string text = full.empty() ? std::string() : files->getStringFromFile(full);
    // An empty file is treated like a missing one.
    if (text.empty()) {
        log("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return filed;
    }
    PlistValue list;
    std::string error;
    if (!readPropertyList(text, list, error)) {
        log("SpriteFrameCache: sheet \"%s\" is not a property list: %s", plist.c_str(), error.c_str());
        return filed;
    }
    if (list.type != PlistValue::Type::Dict) {
        log("SpriteFrameCache: sheet \"%s\" has no dictionary", plist.c_str());
        return filed;
    }
    const PlistValue* frames = list.find("frames");
    if (!frames || frames->type != PlistValue::Type::Dict) {
        log("SpriteFrameCache: sheet \"%s\" has no frames", plist.c_str());
        return filed;
    }
    std::string pictureName = picture;
    if (pictureName.empty()) {
        const PlistValue* metadata = list.find("metadata");
        const PlistValue* name =
            metadata ? metadata->find({"textureFileName", "realTextureFileName"}) : nullptr;
        // The directory comes from the plist name as passed in, not from its full path. For
        // "ui/sheet.plist", a listed "dots.png" gives "ui/dots.png"; with no listed name the
        // picture is "ui/sheet.png".
        pictureName = name && !name->text.empty() ? directoryOf(plist) + name->text : withPngExtension(plist);
    }
    Texture2D* texture = TextureCache::shared().addImage(pictureName);
    if (!texture) {
        log("SpriteFrameCache: picture \"%s\" of sheet \"%s\" does not load", pictureName.c_str(),
            plist.c_str());
        return filed;
    }
    // The sheet's numbers are in pixels; frames are in points.
    const float scale = Director::shared().getContentScaleFactor();
    for (const auto& frame : frames->entries) {
        const PlistValue& fields = frame.second;
        const PlistValue* rectText = fields.find({"frame", "textureRect"});
        float rect[4];
        if (frame.first.empty() || !rectText || !numbersIn(rectText->text, rect, 4)) {
            log("SpriteFrameCache: frame \"%s\" of sheet \"%s\" has no rectangle", frame.first.c_str(),
                plist.c_str());
            continue;
        }
        const PlistValue* rotatedValue = fields.find({"rotated", "textureRotated"});
        const bool rotated = rotatedValue && rotatedValue->boolean;
        float offset[2] = {0, 0};
        const PlistValue* offsetText = fields.find({"offset", "spriteOffset"});
        // The reset matters: "{5}" stores 5 in the first slot before failing, and would otherwise
        // leave half an offset.
        if (offsetText && !numbersIn(offsetText->text, offset, 2)) offset[0] = offset[1] = 0;
        // Without a readable source size the frame counts as untrimmed, with the rectangle's own
        // size as its original size.
        float source[2] = {rect[2], rect[3]};
        const PlistValue* sourceText = fields.find({"sourceSize", "spriteSourceSize"});
        if (sourceText && !numbersIn(sourceText->text, source, 2)) {
            source[0] = rect[2];
            source[1] = rect[3];
        }
        // At a scale factor of 2, "{{100,50},{40,60}}" in pixels becomes the rectangle (50, 25,
        // 20, 30) in points.
        SpriteFrame* made = SpriteFrame::createWithTexture(
            texture, Rect(rect[0] / scale, rect[1] / scale, rect[2] / scale, rect[3] / scale), rotated,
            Vec2(offset[0] / scale, offset[1] / scale), Size(source[0] / scale, source[1] / scale));
        if (!made) continue;
        // The new frame is autoreleased, so the reference taken here is what keeps it beyond the
        // current pool.
        addSpriteFrame(made, frame.first);
        filed.push_back(frame.first);
    }
    return filed;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    SpriteFrame* frame = found->second;
    // The entry goes before the release, so the table never holds a pointer to a destroyed frame.
    frames_.erase(found);
    frame->release();
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame filed under several names holds one reference of the cache per name.
    std::map<const SpriteFrame*, unsigned> cacheReferences;
    for (const auto& entry : frames_) ++cacheReferences[entry.second];
    size_t removed = 0;
    for (auto it = frames_.begin(); it != frames_.end();) {
        unsigned& held = cacheReferences[it->second];
        // Equal counts mean that only the cache holds the frame. Filed under two names with a
        // count of 2, it loses the first name (2 == 2), then the second (1 == 1). With a sprite
        // holding it too, 3 differs from 2 and both names stay.
        if (it->second->getReferenceCount() == held) {
            // Lowered together with the real count, or the frame's next name would no longer
            // match.
            --held;
            it->second->release();
            it = frames_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void SpriteFrameCache::removeSpriteFrames() {
    // The table is emptied before any frame is released, so code run by a frame's destruction
    // would find no stale entries. The clear() makes the moved-from map certainly empty.
    auto frames = std::move(frames_);
    frames_.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace engine
