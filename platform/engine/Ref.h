#pragma once
// Intrusive reference counting for engine objects. An object starts with one reference held by
// its creator; release() at zero deletes it. autorelease() hands that reference to the pool,
// which the director drains once per frame after drawing.
#include <cstddef>
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref();

private:
    unsigned int referenceCount_ = 1;
};

// Holds autoreleased references until drain(). Objects handed over while the pool drains
// (for example by a destructor) are released in the same drain.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void addObject(Ref* object);
    void drain();
    size_t size() const;
    bool contains(const Ref* object) const;
};

// Retains in the constructor and releases in the destructor: keeps an object alive across a
// call that may drop the last other reference (a node removing itself inside its own action).
class RefGuard {
public:
    explicit RefGuard(Ref* r) : ref_(r) {
        if (ref_) ref_->retain();
    }
    ~RefGuard() {
        if (ref_) ref_->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* ref_;
};

// Ends the creation idiom (new, init, autorelease): an initialised object goes to the pool and
// is returned; one whose init failed is deleted and null is returned.
template <typename T>
inline T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        // Through the base: subclasses may keep their destructors protected.
        delete static_cast<Ref*>(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Release and null a pointer if it is set.
template <typename T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

}  // namespace engine
