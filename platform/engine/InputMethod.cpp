/*
 * Keeps a single client pointer and a log of attaches and detaches. A handover and a detach both
 * clear the pointer and write the log entry before they call the client back, so a client asking
 * isOpen() from that callback finds the keyboard already let go. Typed text and deletions go
 * straight to whichever client the pointer names.
 */
#include "platform/engine/InputMethod.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/Runtime.h"

namespace engine {

InputMethod& InputMethod::shared() {
    static InputMethod* ime = [] {
        auto* m = new InputMethod();
        Runtime::onReset([m] { m->reset(); });
        return m;
    }();
    return *ime;
}

void InputMethod::record(Record::What what, InputMethodClient* client) {
    const Node* node = client->imeNode();
    // The name is copied, but the node is a bare pointer that the log does not keep alive. Compare
    // it; do not dereference it once the node may be gone.
    log_.push_back({what, node ? node->getName() : std::string(), node});
}

bool InputMethod::attach(InputMethodClient* client) {
    if (!client) return false;
    // A repeated attach adds no log entry and raises no callback.
    if (attached_ == client) return true;
    if (InputMethodClient* previous = attached_) {
        attached_ = nullptr;
        record(Record::What::Detach, previous);
        previous->didDetachWithIME();
    }
    attached_ = client;
    record(Record::What::Attach, client);
    return true;
}

void InputMethod::detach(InputMethodClient* client) {
    if (!client || attached_ != client) return;
    attached_ = nullptr;
    record(Record::What::Detach, client);
    client->didDetachWithIME();
}

void InputMethod::forget(InputMethodClient* client) {
    if (!client || attached_ != client) return;
    attached_ = nullptr;
    record(Record::What::Detach, client);
}

void InputMethod::insertText(const std::string& utf8) {
    if (attached_) attached_->insertText(utf8);
}

void InputMethod::deleteBackward() {
    if (attached_) attached_->deleteBackward();
}

size_t InputMethod::attachCount() const {
    return static_cast<size_t>(std::count_if(log_.begin(), log_.end(),
                                             [](const Record& r) { return r.what == Record::What::Attach; }));
}

size_t InputMethod::detachCount() const {
    return static_cast<size_t>(std::count_if(log_.begin(), log_.end(),
                                             [](const Record& r) { return r.what == Record::What::Detach; }));
}

void InputMethod::reset() {
    attached_ = nullptr;
    log_.clear();
}

}  // namespace engine
