#pragma once
// Records the nodes destroyed while it exists, in order, by name and by pointer, so that tests
// can check at which frame a popped scene or a removed node dies.
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace testsupport {

class DestructionLog : private engine::NodeObserver {
public:
    DestructionLog();
    ~DestructionLog() override;
    DestructionLog(const DestructionLog&) = delete;
    DestructionLog& operator=(const DestructionLog&) = delete;

    bool destroyed(const engine::Node* node) const;
    bool destroyed(const std::string& name) const;
    // Names (possibly empty) in destruction order.
    const std::vector<std::string>& names() const { return names_; }
    void clear();

private:
    void onNodeDestroyed(engine::Node* node) override;

    std::vector<const engine::Node*> nodes_;
    std::vector<std::string> names_;
};

}  // namespace testsupport
