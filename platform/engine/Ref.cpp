/*
 * Counts references and keeps the autorelease pool as one static list, with one entry for each
 * reference handed over. A new object starts at 1; if an owner retains it (2), the drain brings it
 * back to 1, and without that retain the drain deletes it.
 */
#include "platform/engine/Ref.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace {

std::vector<Ref*>& pooled() {
    static std::vector<Ref*> objects;
    return objects;
}

const bool registered = (Runtime::onReset([] { AutoreleasePool::shared().drain(); }), true);

}  // namespace

Ref::Ref() { (void)registered; }

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a released object");
    // The object may be gone after this line, so nothing here may touch a member afterwards.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) pooled().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may run destructors that autorelease more objects: keep draining until empty.
    while (!pooled().empty()) {
        std::vector<Ref*> batch;
        // The list is swapped out first because a release may append to it, which would invalidate
        // the loop's iterators. Objects in the batch no longer count in size() or contains().
        batch.swap(pooled());
        for (Ref* r : batch) r->release();
    }
}

size_t AutoreleasePool::size() const { return pooled().size(); }

bool AutoreleasePool::contains(const Ref* object) const {
    const auto& v = pooled();
    return std::find(v.begin(), v.end(), object) != v.end();
}

}  // namespace engine
