/*
 * Keeps one texture per full path and holds a reference on each, so a reference count of 1 means
 * that nothing else holds it. A request tries the names already resolved, then the map of full
 * paths, and only then reads the file. Adding a picture counts its bytes and drops the least
 * recently used idle textures while the total is over budget. Background loads wait in a queue
 * that a main-thread task works through by scheduler tick, using the same addImage().
 */
#include "platform/engine/TextureCache.h"

#include <utility>
#include <vector>

#include "platform/engine/Data.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ImageHeader.h"
#include "platform/engine/Log.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Texture2D.h"

namespace engine {
namespace {

uint64_t currentTick() {
    return Director::shared().getScheduler().ticks();
}

}  // namespace

TextureCache& TextureCache::shared() {
    // Never destroyed: textures released during static destruction still find it.
    static TextureCache* cache = [] {
        auto* c = new TextureCache();
        Runtime::onReset([c] { c->reset(); });
        return c;
    }();
    return *cache;
}

// Adding and erasing both call this, so bytes_ stays balanced only while a cached texture keeps
// its size and format. A 1024 by 512 texture in RGB565 comes to 1,048,576 bytes; null counts as 0.
size_t TextureCache::bytesOf(const Texture2D* texture) {
    if (!texture) return 0;
    size_t perPixel = 4;
    switch (texture->getPixelFormat()) {
        case PixelFormat::RGBA8888:
            perPixel = 4;
            break;
        case PixelFormat::RGB888:
            perPixel = 3;
            break;
        case PixelFormat::RGB565:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1:
        case PixelFormat::AI88:
            perPixel = 2;
            break;
        case PixelFormat::A8:
        case PixelFormat::I8:
            perPixel = 1;
            break;
    }
    return size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh()) * perPixel;
}

void TextureCache::touch(Texture2D* texture) const {
    if (texture) lastUse_[texture] = currentTick();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// Only successful lookups are remembered, so null means not known yet rather than missing. The
// whole map is dropped once the change count moves, as a path may then resolve to another file.
Texture2D* TextureCache::named(const std::string& path) const {
    const uint64_t changes = FileUtils::getInstance()->getChangeCount();
    if (namedChangeCount_ != changes) {
        named_.clear();
        namedChangeCount_ = changes;
    }
    auto known = named_.find(path);
    return known == named_.end() ? nullptr : known->second;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* texture = named(path)) {
        touch(texture);
        return texture;
    }
    const std::string key = keyFor(path);
    if (key.empty()) {
        log("TextureCache: picture \"%s\" not found", path.c_str());
        return nullptr;
    }
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        named_[path] = found->second;
        touch(found->second);
        return found->second;
    }
    const Data data = FileUtils::getInstance()->getDataFromFile(key);
    const ImageHeader header = ImageHeader::read(data.getBytes(), data.getSize());
    if (!header.isValid()) {
        log("TextureCache: \"%s\" is not a picture", key.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(key, header.getWidth(), header.getHeight());
    if (!texture) return nullptr;
    // The cache's own reference, given back in erase() or removeAllTextures().
    texture->retain();
    textures_[key] = texture;
    bytes_ += bytesOf(texture);
    touch(texture);
    evictOverBudget();
    // Stored after the eviction, which may call forgetNames().
    named_[path] = texture;
    return texture;
}

// Removes one texture per pass, the one unused for longest, and may end over budget when none can
// go. With idle textures last used at ticks 4, 7 and 10 and the current tick 10, the one from tick
// 4 goes first, then 7 if still needed. The one from tick 10 stays because the comparison is
// strict: its caller may not have retained it yet.
void TextureCache::evictOverBudget() {
    const uint64_t now = currentTick();
    while (bytes_ > budget_) {
        auto oldest = textures_.end();
        uint64_t oldestUse = now;
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            if (it->second->getReferenceCount() != 1) continue;
            auto use = lastUse_.find(it->second);
            const uint64_t tick = use == lastUse_.end() ? 0 : use->second;
            if (tick < oldestUse) {
                oldestUse = tick;
                oldest = it;
            }
        }
        if (oldest == textures_.end()) return;
        forgetNames();
        ++evictions_;
        erase(oldest);
    }
}

// The size is read before the release, which may destroy the texture. The lastUse_ entry goes too,
// or a later texture at the same address could inherit its tick.
void TextureCache::erase(std::map<std::string, Texture2D*>::iterator it) {
    Texture2D* texture = it->second;
    bytes_ -= bytesOf(texture);
    lastUse_.erase(texture);
    textures_.erase(it);
    texture->release();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    Texture2D* texture = named(path);
    if (!texture) {
        const std::string key = keyFor(path);
        // A path that does not resolve is tried as it stands, so a texture can still be found by
        // its full path once its file is gone.
        auto found = textures_.find(key.empty() ? path : key);
        if (found != textures_.end()) texture = found->second;
    }
    touch(texture);
    return texture;
}

// --- Background loads -------------------------------------------------------------------------

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    AsyncLoad load;
    load.path = path;
    load.callback = std::move(callback);
    queueAsync(std::move(load));
}

void TextureCache::addImageAsync(const std::string& path, Callback callback, TargetHandle::Link target) {
    AsyncLoad load;
    load.path = path;
    load.callback = std::move(callback);
    load.bound = true;
    load.target = target;
    queueAsync(std::move(load));
}

void TextureCache::queueAsync(AsyncLoad load) {
    // With a delay of 1, a load queued at tick 5 is due at tick 6.
    load.dueTick = currentTick() + asyncDelayTicks_;
    pending_.push_back(std::move(load));
    postPump();
}

// Keeps at most one pump posted per generation. The pump carries the generation it was posted in,
// so one left over from before a reset() returns without touching the new queue or its flag.
void TextureCache::postPump() {
    if (pumpPosted_) return;
    pumpPosted_ = true;
    const uint64_t generation = generation_;
    Runtime::postToMainThread([this, generation] { pump(generation); });
}

void TextureCache::pump(uint64_t generation) {
    if (generation != generation_) return;
    pumpPosted_ = false;
    const uint64_t tick = currentTick();
    // Due loads leave pending_ before any callback runs, because a callback may queue further
    // loads and change the container during the walk.
    std::vector<AsyncLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueTick <= tick) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (AsyncLoad& load : due) {
        Texture2D* texture = addImage(load.path);
        // A callback may empty the cache; the texture stays valid for the callbacks after it.
        RefGuard keep(texture);
        // Judged just before the call, since an earlier callback may have destroyed this target.
        // The picture is loaded either way, and the callback gets null when that failed.
        const bool wanted = !load.unbound && (!load.bound || load.target.alive());
        if (wanted && load.callback) load.callback(texture);
        // A callback that reset the cache ends the batch.
        if (generation != generation_) return;
    }
    // Posted from inside the main-thread queue, so it runs in the next tick's drain.
    if (!pending_.empty()) postPump();
}

void TextureCache::unbindImageAsync(const std::string& path) {
    const std::string key = keyFor(path);
    for (AsyncLoad& load : pending_) {
        // Matches the same spelling or the same resolved file; the empty-key test keeps two
        // unresolved paths from counting as one file. The load still runs, only its callback is
        // dropped.
        if (load.path == path || (!key.empty() && keyFor(load.path) == key)) load.unbound = true;
    }
}

void TextureCache::unbindAllImageAsync() {
    for (AsyncLoad& load : pending_) load.unbound = true;
}

// --- Removal ----------------------------------------------------------------------------------

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            forgetNames();
            erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    removeTexture(getTextureForKey(path));
}

void TextureCache::removeAllTextures() {
    forgetNames();
    // Taken out first, so code run by a release finds the cache already empty and its totals at 0.
    auto textures = std::move(textures_);
    textures_.clear();
    lastUse_.clear();
    bytes_ = 0;
    for (auto& entry : textures) entry.second->release();
}

size_t TextureCache::removeUnusedTextures() {
    ++purgeCount_;
    size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            forgetNames();
            // The iterator steps on before the erase invalidates its old position.
            erase(it++);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::reset() {
    ++generation_;
    pending_.clear();
    pumpPosted_ = false;
    asyncDelayTicks_ = 1;
    purgeCount_ = 0;
    evictions_ = 0;
    budget_ = kBudgetBytes;
    removeAllTextures();
}

}  // namespace engine
