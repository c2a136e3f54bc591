#pragma once
// Liveness of an object that receives answers later (a screen waiting for an HTTP answer, the
// owner of a download). The object keeps a TargetHandle as a member; whoever delivers an answer
// keeps a Link taken from it and checks alive() first. The handle's destructor, run when its
// owner is destroyed, turns every link dead, so an answer for a destroyed object is dropped and
// never reaches freed memory.
//
// Links may be checked from any thread, but delivery and destruction both happen on the main
// thread, so a link that is alive stays alive for the whole of a delivery.
#include <memory>

namespace engine {

class TargetHandle {
public:
    class Link {
    public:
        Link() = default;
        bool alive() const { return !token_.expired(); }

    private:
        friend class TargetHandle;
        explicit Link(const std::shared_ptr<const int>& token) : token_(token) {}
        std::weak_ptr<const int> token_;
    };

    TargetHandle() : token_(std::make_shared<const int>(0)) {}
    // A copied object is a target of its own: its handle is new, and links to the original do
    // not follow the copy.
    TargetHandle(const TargetHandle&) : TargetHandle() {}
    TargetHandle& operator=(const TargetHandle&) { return *this; }
    ~TargetHandle() = default;

    Link link() const { return Link(token_); }
    // Drops every answer still on its way, for an owner that stops listening before it dies.
    // Links taken afterwards are alive again.
    void invalidate() { token_ = std::make_shared<const int>(0); }

private:
    std::shared_ptr<const int> token_;
};

}  // namespace engine
