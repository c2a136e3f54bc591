#include "tests/support/NodeState.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgramState.h"

namespace testsupport {

std::string className(const engine::Node* node) {
    if (!node) return "null";
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool isEffectivelyVisible(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return node != nullptr;
}

engine::Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::vector<ActionInfo> runningActions(const engine::Node* node) {
    std::vector<ActionInfo> out;
    for (engine::Action* a : engine::Director::shared().getActionManager().getActionsForTarget(node)) {
        auto* timed = dynamic_cast<engine::FiniteTimeAction*>(a);
        out.push_back({a->typeName(), a->getTag(), timed ? timed->getDuration() : -1.0f});
    }
    return out;
}

NodeState describe(const engine::Node* node) {
    NodeState s;
    s.kind = className(node);
    s.name = node->getName();
    s.tag = node->getTag();
    s.visible = node->isVisible();
    s.effectiveVisible = isEffectivelyVisible(node);
    s.running = node->isRunning();
    s.position = node->getPosition();
    s.worldPosition = worldPosition(node);
    s.anchor = node->getAnchorPoint();
    s.contentSize = node->getContentSize();
    s.scaleX = node->getScaleX();
    s.scaleY = node->getScaleY();
    s.rotation = node->getRotation();
    s.localZOrder = node->getLocalZOrder();
    if (const engine::Node* parent = node->getParent()) {
        const auto& siblings = parent->getChildren();
        auto it = std::find(siblings.begin(), siblings.end(), node);
        if (it != siblings.end()) s.childIndex = static_cast<int>(it - siblings.begin());
    }
    s.color = node->getColor();
    s.displayedColor = node->getDisplayedColor();
    s.opacity = node->getOpacity();
    s.displayedOpacity = node->getDisplayedOpacity();
    s.cascadeColor = node->isCascadeColorEnabled();
    s.cascadeOpacity = node->isCascadeOpacityEnabled();
    if (engine::ProgramState* p = node->getProgramState()) s.program = p->getProgramName();
    s.actions = runningActions(node);
    return s;
}

}  // namespace testsupport
