#include "platform/engine/SpriteFrameCache.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <cstdlib>
#include <exception>
#include <sstream>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {
namespace {

using Tree = boost::property_tree::ptree;

// The entries of a property-list dictionary in file order: each <key> with the element after it.
std::vector<std::pair<std::string, const Tree::value_type*>> entriesOf(const Tree& dict) {
    std::vector<std::pair<std::string, const Tree::value_type*>> entries;
    std::string key;
    bool haveKey = false;
    for (const auto& child : dict) {
        if (child.first == "<xmlattr>" || child.first == "<xmlcomment>") continue;
        if (child.first == "key") {
            key = child.second.data();
            haveKey = true;
        } else if (haveKey) {
            entries.emplace_back(key, &child);
            haveKey = false;
        }
    }
    return entries;
}

const Tree::value_type* entry(const std::vector<std::pair<std::string, const Tree::value_type*>>& entries,
                              std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (const auto& e : entries) {
            if (e.first == name) return e.second;
        }
    }
    return nullptr;
}

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order; false unless exactly `count` are there.
bool numbersIn(const std::string& text, float* out, size_t count) {
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            if (end == p) return false;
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
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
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
    frame->retain();
    SpriteFrame*& slot = frames_[name];
    safeRelease(slot);
    slot = frame;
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
    if (text.empty()) {
        log("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return filed;
    }
    Tree tree;
    try {
        std::istringstream in(text);
        boost::property_tree::read_xml(in, tree, boost::property_tree::xml_parser::trim_whitespace);
    } catch (const std::exception& e) {
        log("SpriteFrameCache: sheet \"%s\" is not a property list: %s", plist.c_str(), e.what());
        return filed;
    }
    const auto top = tree.get_child_optional("plist.dict");
    if (!top) {
        log("SpriteFrameCache: sheet \"%s\" has no dictionary", plist.c_str());
        return filed;
    }
    const auto sections = entriesOf(*top);
    const Tree::value_type* frames = entry(sections, {"frames"});
    if (!frames || frames->first != "dict") {
        log("SpriteFrameCache: sheet \"%s\" has no frames", plist.c_str());
        return filed;
    }
    std::string pictureName = picture;
    if (pictureName.empty()) {
        const Tree::value_type* metadata = entry(sections, {"metadata"});
        const Tree::value_type* name =
            metadata ? entry(entriesOf(metadata->second), {"textureFileName", "realTextureFileName"})
                     : nullptr;
        pictureName = name && !name->second.data().empty() ? directoryOf(plist) + name->second.data()
                                                           : withPngExtension(plist);
    }
    Texture2D* texture = TextureCache::shared().addImage(pictureName);
    if (!texture) {
        log("SpriteFrameCache: picture \"%s\" of sheet \"%s\" does not load", pictureName.c_str(),
            plist.c_str());
        return filed;
    }
    // The sheet's numbers are in pixels; frames are in points.
    const float scale = Director::shared().getContentScaleFactor();
    for (const auto& frame : entriesOf(frames->second)) {
        const auto fields = entriesOf(frame.second->second);
        const Tree::value_type* rectText = entry(fields, {"frame", "textureRect"});
        float rect[4];
        if (frame.first.empty() || !rectText || !numbersIn(rectText->second.data(), rect, 4)) {
            log("SpriteFrameCache: frame \"%s\" of sheet \"%s\" has no rectangle", frame.first.c_str(),
                plist.c_str());
            continue;
        }
        const Tree::value_type* rotatedValue = entry(fields, {"rotated", "textureRotated"});
        const bool rotated = rotatedValue && rotatedValue->first == "true";
        float offset[2] = {0, 0};
        const Tree::value_type* offsetText = entry(fields, {"offset", "spriteOffset"});
        if (offsetText && !numbersIn(offsetText->second.data(), offset, 2)) offset[0] = offset[1] = 0;
        float source[2] = {rect[2], rect[3]};
        const Tree::value_type* sourceText = entry(fields, {"sourceSize", "spriteSourceSize"});
        if (sourceText && !numbersIn(sourceText->second.data(), source, 2)) {
            source[0] = rect[2];
            source[1] = rect[3];
        }
        SpriteFrame* made = SpriteFrame::createWithTexture(
            texture, Rect(rect[0] / scale, rect[1] / scale, rect[2] / scale, rect[3] / scale), rotated,
            Vec2(offset[0] / scale, offset[1] / scale), Size(source[0] / scale, source[1] / scale));
        if (!made) continue;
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
        if (it->second->getReferenceCount() == held) {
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
    auto frames = std::move(frames_);
    frames_.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace engine
