/*
 * Copies the nodes that a widget subtree holds. cloneNode sends widgets to their own clone(),
 * which comes back here for their children, and builds other nodes through copyOwnKind.
 * Kind-specific state is set first and the common properties second, so the source's content size
 * replaces one that a texture or text gave the copy. Children follow last, by recursion.
 */
#include "platform/engine/ui/WidgetClone.h"

#include <typeinfo>

#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {
namespace {

Label* copyLabel(const Label* from) {
    Label* to = Label::create();
    to->setFontName(from->getFontName());
    to->setFontSize(from->getFontSize());
    to->setDimensions(from->getDimensions().width, from->getDimensions().height);
    to->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
    to->setTextColor(from->getTextColor());
    // The outline is touched only when the source has one, because enabling it is what turns it
    // on.
    if (from->isOutlineEnabled()) to->enableOutline(from->getOutlineColor(), from->getOutlineSize());
    to->setFlippedX(from->isFlippedX());
    to->setFlippedY(from->isFlippedY());
    to->setString(from->getString());
    return to;
}

void copySpriteLook(Sprite* to, const Sprite* from) {
    // A sprite showing a named frame is copied by that name. Otherwise the texture needs its
    // rectangle, rotation flag and size passed along, or a sprite showing part of a texture would
    // lose its cut-out.
    if (!from->getSpriteFrameName().empty()) {
        to->setSpriteFrame(from->getSpriteFrameName());
    } else {
        to->setTexture(from->getTexture());
        to->setTextureRect(from->getTextureRect(), from->isTextureRectRotated(), from->getContentSize());
    }
    to->setFlippedX(from->isFlippedX());
    to->setFlippedY(from->isFlippedY());
    to->setBlendFunc(from->getBlendFunc());
}

Node* copyOwnKind(const Node* source) {
    // typeid gives the exact runtime class, so a subclass of Sprite matches none of the branches
    // and becomes a plain node. The exact match also makes the static_casts below valid. The
    // source must not be null; cloneNode checks that first.
    const std::type_info& type = typeid(*source);
    if (type == typeid(Label)) return copyLabel(static_cast<const Label*>(source));
    if (type == typeid(Scale9Sprite)) {
        const auto* from = static_cast<const Scale9Sprite*>(source);
        Scale9Sprite* to = Scale9Sprite::create(from->getPicture().name(), from->getPicture().type());
        to->setCapInsets(from->getCapInsets());
        to->setFlippedX(from->isFlippedX());
        to->setFlippedY(from->isFlippedY());
        return to;
    }
    if (type == typeid(Sprite)) {
        Sprite* to = Sprite::create();
        copySpriteLook(to, static_cast<const Sprite*>(source));
        return to;
    }
    // A true plain Node is copied in full by the caller, so only other classes are logged.
    if (type != typeid(Node)) {
        log("Widget clone: \"%s\" is of a kind that is copied as a plain node", source->getName().c_str());
    }
    return Node::create();
}

}  // namespace

void copyNodeProperties(Node* to, const Node* from) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScale(from->getScaleX(), from->getScaleY());
    to->setRotation(from->getRotation());
    to->setVisible(from->isVisible());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setColor(from->getColor());
    to->setOpacity(from->getOpacity());
    to->setOpacityModifyRGB(from->isOpacityModifyRGB());
    to->setProgramState(from->getProgramState());
}

Node* cloneNode(const Node* source) {
    if (!source) return nullptr;
    // Tested before copyOwnKind, which knows no widget class and would flatten a widget to a plain
    // node.
    if (const auto* widget = dynamic_cast<const Widget*>(source)) return widget->clone();
    Node* copy = copyOwnKind(source);
    copyNodeProperties(copy, source);
    for (Node* child : source->getChildren()) {
        // copyNodeProperties has already set the child's z order, and it is read back here so that
        // adding the child keeps it. Children are added in the order of the source's list.
        if (Node* childCopy = cloneNode(child)) copy->addChild(childCopy, childCopy->getLocalZOrder());
    }
    return copy;
}

}  // namespace ui
}  // namespace engine
