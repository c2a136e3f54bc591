#pragma once
// The process-wide cache of picture textures, keyed by the full path of the file. Pictures are
// found through the file utilities' search paths; only files that exist there and whose header
// is a PNG or JPEG picture load. The cache holds one reference to every texture it keeps.
// Main thread only; Runtime::resetAll() empties it.
//
// A name asked for before is looked up by the name first: the texture it gave is remembered by
// the name until the file utilities forget their lookups (a search-path change, a write, a
// download that lands) or a texture leaves the cache, so a picture in use costs no file check
// and no path lookup; after such a change the name resolves again in the search paths' order.
//
// The cache keeps the pictures of the screens visited within a byte budget (kBudgetBytes, the
// bytes the pictures take on the device: pixels times bytes per pixel): when a new picture takes
// it over, the pictures nobody else holds go, least recently asked for first. A picture held by
// a node, or asked for in this frame (its caller may not have taken it yet), never goes; when
// those alone are over the budget, the cache is over it until they are let go.
//
// Background loads: addImageAsync queues the load, and its completion runs on the main thread,
// among the main-thread tasks of a later scheduler tick: by default the first tick after the
// request (a request made during a tick completes in the next one, never in the same one).
// setAsyncDelayTicks chooses a later tick. The file is read when the load completes, so a file
// that arrives between the request and the completion (a finished download) is found. Loads
// complete in request order; every callback receives the texture, or null when the file did not
// load. A callback bound to a target through its TargetHandle is dropped once the target is
// destroyed, and unbindImageAsync drops the callbacks still waiting for a path; the texture
// itself is loaded and cached either way.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/TargetHandle.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    using Callback = std::function<void(Texture2D* texture)>;

    // The bytes of the pictures kept together: a screen's pictures and the hub's several times
    // over.
    static constexpr size_t kBudgetBytes = 48u * 1024 * 1024;
    // The bytes a picture takes on the device: its pixels times its format's bytes per pixel.
    static size_t bytesOf(const Texture2D* texture);

    static TextureCache& shared();

    // The cached texture of the file, loading it first when needed; null and a log line when the
    // path does not resolve or the file is not a picture. The cache owns the texture: retain it
    // to keep it beyond a purge.
    Texture2D* addImage(const std::string& path);
    // The cached texture of the path (resolved as addImage does, or taken as the key itself when
    // it no longer resolves), without loading; null when none.
    Texture2D* getTextureForKey(const std::string& path) const;

    void addImageAsync(const std::string& path, Callback callback);
    // The same, with the callback dropped once the target is gone.
    void addImageAsync(const std::string& path, Callback callback, TargetHandle::Link target);
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    size_t pendingAsyncCount() const { return pending_.size(); }
    // Test hook: completions come this many ticks after the request (at least 1).
    void setAsyncDelayTicks(unsigned ticks) { asyncDelayTicks_ = ticks < 1 ? 1 : ticks; }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops every texture nobody else holds; returns how many went. Each call counts as one
    // purge.
    size_t removeUnusedTextures();
    size_t getPurgeCount() const { return purgeCount_; }
    size_t getTextureCount() const { return textures_.size(); }
    // The bytes of the pictures cached now (bytesOf each).
    size_t getCachedBytes() const { return bytes_; }
    // Pictures that left the cache for the budget since the last reset.
    size_t getEvictionCount() const { return evictions_; }
    // Test hook: another budget (kBudgetBytes again after a reset).
    void setBudgetBytes(size_t bytes) { budget_ = bytes; }

    // Back to an empty cache with no loads pending (registered with Runtime::onReset).
    void reset();

private:
    struct AsyncLoad {
        std::string path;
        Callback callback;
        bool bound = false;
        TargetHandle::Link target;
        bool unbound = false;
        uint64_t dueTick = 0;
    };

    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    // The texture remembered for the name, or null.
    Texture2D* named(const std::string& path) const;
    void forgetNames() const { named_.clear(); }
    // Notes the texture as asked for now.
    void touch(Texture2D* texture) const;
    // Lets unheld pictures go, least recently asked for first, until the cache is within the
    // budget or only pictures in use are left.
    void evictOverBudget();
    void erase(std::map<std::string, Texture2D*>::iterator it);
    void queueAsync(AsyncLoad load);
    void postPump();
    void pump(uint64_t generation);

    std::map<std::string, Texture2D*> textures_;
    // Texture -> the scheduler tick it was last asked for in.
    mutable std::unordered_map<const Texture2D*, uint64_t> lastUse_;
    size_t bytes_ = 0;
    size_t budget_ = kBudgetBytes;
    size_t evictions_ = 0;
    // Name asked for -> its texture, valid while the file utilities' change count is
    // namedChangeCount_ and no texture has left the cache.
    mutable std::unordered_map<std::string, Texture2D*> named_;
    mutable uint64_t namedChangeCount_ = 0;
    std::deque<AsyncLoad> pending_;
    unsigned asyncDelayTicks_ = 1;
    bool pumpPosted_ = false;
    // Tells a pump posted before a reset that its queue is gone.
    uint64_t generation_ = 0;
    size_t purgeCount_ = 0;
};

}  // namespace engine
