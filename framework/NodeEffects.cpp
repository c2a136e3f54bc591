/*
 * Builds endless action loops for a node and applies texture or program changes to a whole
 * subtree. Each loop goes through runForever, which wraps one cycle and tags it; the tagged
 * effects first stop what runs under their tag, because runForever itself stops nothing. The
 * subtree functions share one recursive walk and differ in the visitor they hand it. No state is
 * kept here.
 */
#include "framework/NodeEffects.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureHolder.h"

namespace QuorvelLib {
namespace {

// The node, then its children depth first in child order.
void forEachInTree(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    // Null ends the walk, so the subtree functions below pass their node on untested. The child
    // list is walked directly, so a visitor must not add, remove or reorder children.
    if (!node) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) forEachInTree(child, visit);
}

void forEachTexture(engine::Node* node, void (engine::Texture2D::*apply)()) {
    forEachInTree(node, [apply](engine::Node* n) {
        auto* holder = dynamic_cast<engine::TextureHolder*>(n);
        // Filtering is set on the texture, not on the node, so a node outside the subtree that
        // shows the same texture changes with it.
        if (holder && holder->getTexture()) (holder->getTexture()->*apply)();
    });
}

void useProgram(engine::Node* node, const char* program) {
    forEachInTree(node,
                  [program](engine::Node* n) { n->setProgramState(engine::ProgramState::create(program)); });
}

void runForever(engine::Node* node, engine::ActionInterval* cycle, int tag) {
    engine::Action* forever = engine::RepeatForever::create(cycle);
    if (tag != engine::Action::kInvalidTag) forever->setTag(tag);
    node->runAction(forever);
}

}  // namespace

void flowNode(engine::Node* node, float distance, float speed) {
    if (!node) return;
    node->stopActionByTag(kFlowActionTag);
    // The length of a quarter cycle: speed 2 gives 0.25 s, so 1 s for all four. The moves are
    // relative and add up to zero (up, down, down, up), so a full cycle ends where it began.
    const float d = 0.5f / speed;
    const engine::Vec2 up(0, distance);
    runForever(node,
               engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(d, up)),
                                        engine::EaseSineIn::create(engine::MoveBy::create(d, -up)),
                                        engine::EaseSineOut::create(engine::MoveBy::create(d, -up)),
                                        engine::EaseSineIn::create(engine::MoveBy::create(d, up))),
               kFlowActionTag);
    node->setVisible(true);
}

void rotateNode(engine::Node* node, float secondsPerTurn) {
    if (!node) return;
    node->stopActionByTag(kSpinActionTag);
    // The size gives the duration and the sign the direction: -2 turns by -360 degrees in 2 s.
    runForever(node,
               engine::RotateBy::create(std::fabs(secondsPerTurn), secondsPerTurn > 0 ? 360.0f : -360.0f),
               kSpinActionTag);
}

void heartBeat(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(kSpinActionTag);
    // The scales are absolute, so a node at another scale is brought to 1 by the first beat. One
    // cycle lasts 1.3 s.
    runForever(
        node,
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.05f, 0.95f)),
                                 engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 0.95f, 1.05f)),
                                 engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f, 1.0f)),
                                 engine::DelayTime::create(1.0f)),
        kSpinActionTag);
}

void scaleBounceNode(engine::Node* node, float scaleA, float scaleB, float seconds) {
    if (!node) return;
    // The first cycle starts from the node's current scale, later ones from scaleB.
    runForever(node,
               engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(seconds, scaleA)),
                                        engine::EaseSineIn::create(engine::ScaleTo::create(seconds, scaleB))),
               engine::Action::kInvalidTag);
    node->setVisible(true);
}

void setAntiAlias(engine::Node* node) {
    forEachTexture(node, &engine::Texture2D::setAntiAliasTexParameters);
}

void setAlias(engine::Node* node) {
    forEachTexture(node, &engine::Texture2D::setAliasTexParameters);
}

void shaderGray(engine::Node* node) {
    useProgram(node, engine::ProgramState::kGreyScale);
}

void resetShaderGray(engine::Node* node) {
    // This is a fixed program, not the one each node had before shaderGray, so a node that used
    // another program does not get it back.
    useProgram(node, engine::ProgramState::kTexturedColoured);
}

void shaderFSB(engine::Node* node) {
    forEachInTree(node, [](engine::Node*) {});
}

void resetShaderFSB(engine::Node* node) {
    forEachInTree(node, [](engine::Node*) {});
}

void shaderBorder(engine::Node* node) {
    forEachInTree(node, [](engine::Node*) {});
}

void resetShaderBorder(engine::Node* node) {
    forEachInTree(node, [](engine::Node*) {});
}

}  // namespace QuorvelLib
