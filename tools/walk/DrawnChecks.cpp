#include "tools/walk/DrawnChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "platform/engine/CjkText.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawKinds.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/ScrollView.h"

namespace clubsim::walk {

namespace {

using engine::DrawEntry;
using engine::Node;
using engine::Rect;
using engine::Vec2;
// What each kind of drawing paints, as the screen tests' reader reads it too.
using namespace engine::drawkinds;

// A drawing that can hide what lies under it.
bool canCover(const DrawEntry& e) {
    return paintsSomething(e) && (isPicture(e.kind) || e.kind == "layerColor" || e.kind == "renderTexture");
}

Rect unclippedBox(const DrawEntry& e) {
    return e.transform.transformBox(Rect(0, 0, e.contentSize.width, e.contentSize.height));
}

Rect intersection(const Rect& a, const Rect& b);

// The drawing's box cut to its clip.
Rect clippedBox(const DrawEntry& e) {
    const Rect box = unclippedBox(e);
    return e.hasClip ? intersection(box, e.clipRect) : box;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool meets(const Rect& a, const Rect& b, float least = 1.0f) {
    const Rect both = intersection(a, b);
    return both.size.width > least && both.size.height > least;
}

// Whether the box runs past the frame by more than the tolerance on some side.
bool runsPast(const Rect& box, const Rect& frame, float tolerance = 1.0f) {
    return box.getMinX() < frame.getMinX() - tolerance || box.getMaxX() > frame.getMaxX() + tolerance ||
           box.getMinY() < frame.getMinY() - tolerance || box.getMaxY() > frame.getMaxY() + tolerance;
}

Rect unite(const Rect& a, const Rect& b) {
    if (!hasArea(a.size)) return b;
    if (!hasArea(b.size)) return a;
    const float x0 = std::min(a.getMinX(), b.getMinX());
    const float y0 = std::min(a.getMinY(), b.getMinY());
    return Rect(x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0);
}

std::string rectText(const Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f %.0fx%.0f)", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return buffer;
}

std::string pointText(const Vec2& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", p.x, p.y);
    return buffer;
}



std::string describe(const DrawEntry& e, const Rect& box) {
    std::string out = e.kind;
    if (!e.name.empty()) out += " \"" + e.name + "\"";
    if (isText(e.kind)) out += " showing \"" + e.text + "\"";
    else if (!e.texture.empty()) out += " of " + e.texture.substr(e.texture.find_last_of('/') + 1);
    return out + " " + rectText(box);
}

std::string finding(const std::string& check, const std::vector<std::string>& nodes, const std::string& what) {
    std::string line = check + " [";
    for (size_t i = 0; i < nodes.size(); ++i) line += (i ? ", " : "") + nodes[i];
    return line + "]: " + what;
}

// The nodes of the running screen, with their parents: only these are read (a drawing's node
// may be gone by the time the log is read).
class Tree {
public:
    explicit Tree(const Node* root) {
        if (root) add(root, nullptr);
    }
    bool alive(const Node* node) const { return parents_.count(node) > 0; }
    // The nearest name of the node and its ancestors, "" when none has one.
    std::string namedAncestor(const Node* node) const {
        for (auto it = parents_.find(node); it != parents_.end() && it->second; it = parents_.find(it->second)) {
            if (!it->second->getName().empty()) return it->second->getName();
        }
        return "";
    }
    // Whether the ancestor is the node or one of its ancestors.
    bool within(const Node* node, const Node* ancestor) const {
        if (!ancestor) return false;
        for (auto it = parents_.find(node); it != parents_.end(); it = parents_.find(it->second)) {
            if (it->first == ancestor) return true;
            if (!it->second) break;
        }
        return false;
    }

private:
    void add(const Node* node, const Node* parent) {
        parents_[node] = parent;
        for (const Node* child : node->getChildren()) add(child, node);
    }
    std::map<const Node*, const Node*> parents_;
};

// A drawn text: its letters' ink boxes in world space, each cut to the drawing's clip.
struct DrawnText {
    size_t index = 0;
    std::vector<Rect> letters;  // unclipped
    Rect ink;                   // unclipped, all letters
    float glyph = 0;            // the glyph height drawn
};

DrawnText textOf(const DrawEntry& e, size_t index) {
    DrawnText text;
    text.index = index;
    engine::TextLayout::Options options;
    options.fontSize = e.fontSize > 0 ? e.fontSize : std::max(1.0f, e.contentSize.height);
    options.areaWidth = e.textArea.width;
    options.areaHeight = e.textArea.height;
    options.hAlignment = e.hAlignment;
    options.vAlignment = e.vAlignment;
    const engine::TextLayout layout = engine::TextLayout::layOut(e.text, options);
    // A label without an area is as large as its text; one sized otherwise lays its text out
    // from the top of its box.
    const float lift = e.contentSize.height - layout.size().height;
    const float h = layout.lineHeight();
    for (const engine::TextLayout::Letter& letter : layout.letters()) {
        if (letter.isSpace) continue;
        const Rect local(letter.x - letter.advance * 0.45f, letter.y + lift - h * 0.4f, letter.advance * 0.9f,
                         h * 0.8f);
        const Rect box = e.transform.transformBox(local);
        text.letters.push_back(box);
        text.ink = unite(text.ink, box);
    }
    const Vec2 up = e.transform.transformVector(Vec2(0, 1));
    text.glyph = options.fontSize * std::sqrt(up.x * up.x + up.y * up.y);
    return text;
}

Vec2 centreOf(const Rect& r) {
    return Vec2(r.getMidX(), r.getMidY());
}

// A letter the player could see: inside the design area and its clip.
bool letterShown(const DrawEntry& e, const Rect& letter, const Rect& design) {
    const Vec2 c = centreOf(letter);
    if (!design.containsPoint(c)) return false;
    return !e.hasClip || e.clipRect.containsPoint(c);
}

struct Frame {
    const DrawnFrame& drawn;
    const SeeingRules& rules;
    Tree tree;
    // The screen's drawings (no markers, none into a render texture), painted ones only.
    std::vector<const DrawEntry*> entries;
    std::vector<DrawnText> texts;

    Frame(const DrawnFrame& frame, const SeeingRules& seeing) : drawn(frame), rules(seeing), tree(frame.root) {
        for (const DrawEntry& e : frame.log) {
            if (e.target || !paintsSomething(e)) continue;
            if (pointerPart(e)) continue;
            entries.push_back(&e);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!isText(entries[i]->kind)) continue;
            DrawnText text = textOf(*entries[i], i);
            bool shown = false;
            for (const Rect& letter : text.letters) shown = shown || letterShown(*entries[i], letter, rules.design);
            if (shown) texts.push_back(std::move(text));
        }
    }

    // A drawing by its node's name; an unnamed one by its kind within its nearest named ancestor
    // ("txtRow/label").
    std::string nameOf(const DrawEntry& e) const {
        if (!e.name.empty()) return e.name;
        const std::string ancestor = tree.alive(e.node) ? tree.namedAncestor(e.node) : "";
        return ancestor.empty() ? e.kind : ancestor + "/" + e.kind;
    }

    bool pointerPart(const DrawEntry& e) const {
        return drawn.pointer && tree.alive(e.node) && tree.within(e.node, drawn.pointer);
    }
    // Whether b's node is a's node or lies within it (only nodes alive are read).
    bool inside(const DrawEntry& b, const DrawEntry& a) const {
        if (b.node == a.node) return true;
        return tree.alive(b.node) && tree.alive(a.node) && tree.within(b.node, a.node);
    }
    bool opaque(const DrawEntry& e, const Vec2& world) const {
        if (e.hasClip && !e.clipRect.containsPoint(world)) return false;
        const Vec2 local = e.transform.inverse().transformPoint(world);
        if (!(local.x >= 0 && local.y >= 0 && local.x <= e.contentSize.width && local.y <= e.contentSize.height))
            return false;
        return rules.opaqueAt ? rules.opaqueAt(e, local) : engine::drawkinds::opaqueOverItsBox(e);
    }
};

void addOnce(std::vector<std::string>& out, const std::string& line) {
    if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
}

}  // namespace

DrawnFrame lastDrawnFrame() {
    engine::Director& director = engine::Director::shared();
    DrawnFrame frame;
    frame.log = director.getRenderer().frameLog();
    frame.root = director.getRunningScene();
    return frame;
}

std::vector<std::string> overlapFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    const Frame frame(drawn, rules);
    std::vector<std::string> out;
    // Two texts whose letters meet. A text drawn twice at nearly one place (a shadow) is one.
    for (size_t a = 0; a < frame.texts.size(); ++a) {
        const DrawEntry& ea = *frame.entries[frame.texts[a].index];
        for (size_t b = a + 1; b < frame.texts.size(); ++b) {
            const DrawEntry& eb = *frame.entries[frame.texts[b].index];
            if (!meets(frame.texts[a].ink, frame.texts[b].ink)) continue;
            const Vec2 ca = centreOf(frame.texts[a].ink), cb = centreOf(frame.texts[b].ink);
            if (ea.text == eb.text && std::fabs(ca.x - cb.x) < 4 && std::fabs(ca.y - cb.y) < 4) continue;
            bool touch = false;
            for (const Rect& la : frame.texts[a].letters) {
                if (!letterShown(ea, la, rules.design)) continue;
                for (const Rect& lb : frame.texts[b].letters) {
                    if (letterShown(eb, lb, rules.design) && meets(la, lb)) touch = true;
                }
            }
            if (touch)
                addOnce(out, finding("overlap", {frame.nameOf(ea), frame.nameOf(eb)},
                                     describe(ea, frame.texts[a].ink) + " overlaps " +
                                         describe(eb, frame.texts[b].ink)));
        }
    }
    // A text under part of a later opaque drawing, or over part of a picture that is not its
    // background.
    for (const DrawnText& text : frame.texts) {
        const DrawEntry& et = *frame.entries[text.index];
        const float inkArea = text.ink.size.width * text.ink.size.height;
        for (size_t j = 0; j < frame.entries.size(); ++j) {
            if (j == text.index) continue;
            const DrawEntry& other = *frame.entries[j];
            if (!canCover(other) || (other.kind == "layerColor" && j < text.index)) continue;
            const Rect box = clippedBox(other);
            if (!meets(box, text.ink)) continue;
            size_t shown = 0, under = 0;
            for (const Rect& letter : text.letters) {
                if (!letterShown(et, letter, rules.design)) continue;
                ++shown;
                under += frame.opaque(other, centreOf(letter));
            }
            if (under == 0) continue;
            if (j > text.index) {
                if (frame.inside(other, et)) continue;
                // A panel laid over the whole text hides it as it is meant to.
                if (under == shown && box.size.width * box.size.height > 4 * inkArea) continue;
                addOnce(out, finding("overlap", {frame.nameOf(et), frame.nameOf(other)},
                                     describe(et, text.ink) + " is covered by " + describe(other, box) +
                                         ", drawn later"));
            } else {
                // The text's background: an ancestor's drawing, or a picture under all of it.
                if (under == shown || frame.inside(et, other)) continue;
                addOnce(out, finding("overlap", {frame.nameOf(et), frame.nameOf(other)},
                                     describe(et, text.ink) + " lies over the edge of " + describe(other, box)));
            }
        }
    }
    return out;
}

namespace {

// The ways the list around a drawing scrolls: a row of a list cut at the edges the list scrolls
// past is a row scrolled partly into view, not a fault.
struct Scrolls {
    bool across = false;  // left and right
    bool along = false;   // up and down
};

Scrolls scrollsOf(const Frame& frame, const DrawEntry& e) {
    Scrolls scrolls;
    if (!frame.tree.alive(e.node)) return scrolls;
    for (const Node* node = e.node; node; node = node->getParent()) {
        const auto* list = dynamic_cast<const engine::ui::ScrollView*>(node);
        if (!list) continue;
        const engine::Size view = list->getContentSize();
        const engine::Size inner = list->getInnerContainerSize();
        scrolls.across = scrolls.across || inner.width > view.width + 0.5f;
        scrolls.along = scrolls.along || inner.height > view.height + 0.5f;
    }
    return scrolls;
}

// Whether the clip cuts the box on a side the list does not scroll past (the box partly inside).
bool cutAcross(const Rect& box, const Rect& clip, const Scrolls& scrolls) {
    if (!meets(box, clip, 0.0f)) return false;
    const bool sideways = box.getMinX() < clip.getMinX() - 1 || box.getMaxX() > clip.getMaxX() + 1;
    const bool upDown = box.getMinY() < clip.getMinY() - 1 || box.getMaxY() > clip.getMaxY() + 1;
    return (sideways && !scrolls.across) || (upDown && !scrolls.along);
}

// Whether the part of the box its clip lets through runs past the screen's edge: what a clip
// inside the screen hides is the clip's cut (a list's row scrolled partly into view), not the
// screen's.
bool pastTheScreen(const DrawEntry& e, const Rect& box, const Rect& design) {
    if (!e.hasClip) return runsPast(box, design);
    if (!meets(box, e.clipRect, 0.0f)) return false;
    return runsPast(intersection(box, e.clipRect), design);
}

}  // namespace

std::vector<std::string> cutFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    const Frame frame(drawn, rules);
    std::vector<std::string> out;
    // The nearest drawn picture of the node's ancestors at least twice the box's size: its panel.
    auto panelOf = [&](const DrawEntry& e, const Rect& box, size_t before, Rect* panelBox) -> const DrawEntry* {
        if (!frame.tree.alive(e.node)) return nullptr;
        const DrawEntry* best = nullptr;
        for (size_t j = 0; j < before; ++j) {
            const DrawEntry& p = *frame.entries[j];
            if (!isPicture(p.kind) || p.node == e.node || !frame.tree.alive(p.node) ||
                !frame.tree.within(e.node, p.node))
                continue;
            const Rect pb = unclippedBox(p);
            if (pb.size.width * pb.size.height < 2 * box.size.width * box.size.height) continue;
            if (!pb.containsPoint(centreOf(box))) continue;
            // The later ancestor drawing is the nearer one.
            best = &p;
            *panelBox = pb;
        }
        return best;
    };
    for (const DrawnText& text : frame.texts) {
        const DrawEntry& e = *frame.entries[text.index];
        const Scrolls scrolls = scrollsOf(frame, e);
        bool clipCut = false, edgeCut = false;
        Rect shownInk;
        if (e.hasClip && cutAcross(text.ink, e.clipRect, scrolls)) clipCut = true;
        for (const Rect& letter : text.letters) {
            if (pastTheScreen(e, letter, rules.design)) edgeCut = true;
            if (letterShown(e, letter, rules.design)) shownInk = unite(shownInk, letter);
        }
        if (clipCut)
            addOnce(out, finding("cut", {frame.nameOf(e)},
                                 describe(e, text.ink) + " is cut by its clip " + rectText(e.clipRect)));
        if (edgeCut)
            addOnce(out, finding("cut", {frame.nameOf(e)}, describe(e, text.ink) + " runs past the screen's edge"));
        Rect panelBox;
        if (const DrawEntry* panel = panelOf(e, text.ink, text.index, &panelBox)) {
            if (runsPast(shownInk, panelBox, 2.0f))
                addOnce(out, finding("cut", {frame.nameOf(e), frame.nameOf(*panel)},
                                     describe(e, text.ink) + " runs past its panel " + describe(*panel, panelBox)));
        }
    }
    for (size_t i = 0; i < frame.entries.size(); ++i) {
        const DrawEntry& e = *frame.entries[i];
        if (e.kind != "button") continue;
        const Rect box = unclippedBox(e);
        if (!meets(box, rules.design) || (e.hasClip && !meets(box, e.clipRect))) continue;
        if (e.hasClip && cutAcross(box, e.clipRect, scrollsOf(frame, e)))
            addOnce(out, finding("cut", {frame.nameOf(e)}, describe(e, box) + " is cut by its clip " + rectText(e.clipRect)));
        if (pastTheScreen(e, box, rules.design))
            addOnce(out, finding("cut", {frame.nameOf(e)}, describe(e, box) + " runs past the screen's edge"));
        Rect panelBox;
        if (const DrawEntry* panel = panelOf(e, box, i, &panelBox)) {
            if (runsPast(box, panelBox, 2.0f))
                addOnce(out, finding("cut", {frame.nameOf(e), frame.nameOf(*panel)},
                                     describe(e, box) + " runs past its panel " + describe(*panel, panelBox)));
        }
    }
    return out;
}

std::vector<std::string> unreadableFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    const Frame frame(drawn, rules);
    std::vector<std::string> out;
    for (const DrawnText& text : frame.texts) {
        if (text.glyph >= rules.readableGlyph - 0.05f) continue;
        const DrawEntry& e = *frame.entries[text.index];
        char size[64];
        std::snprintf(size, sizeof size, "%.1f", text.glyph);
        addOnce(out, finding("unreadable", {frame.nameOf(e)},
                             describe(e, text.ink) + " is drawn " + size + " points high, under " +
                                 std::to_string(int(rules.readableGlyph))));
    }
    return out;
}

namespace {

// The rectangle the player sees of a node: its drawings and its descendants', each cut to its
// clip and the design area; empty when none shows.
Rect seenRectOf(const Frame& frame, const Node* node) {
    Rect seen;
    if (!node || !frame.tree.alive(node)) return seen;
    for (const DrawEntry* e : frame.entries) {
        if (e->node != node && !(frame.tree.alive(e->node) && frame.tree.within(e->node, node))) continue;
        const Rect box = intersection(clippedBox(*e), frame.rules.design);
        if (hasArea(box.size)) seen = unite(seen, box);
    }
    return seen;
}

// The node's own box in world space.
Rect nodeBox(const Node* node) {
    const engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().transformBox(Rect(0, 0, size.width, size.height));
}

// What the player sees of a control: its own drawings, or, for a control that draws nothing
// itself (a touch area laid over a card), its box where other drawings show under it.
Rect controlRectOf(const Frame& frame, const Node* node) {
    const Rect own = seenRectOf(frame, node);
    if (hasArea(own.size) || !node || !frame.tree.alive(node)) return own;
    const Rect box = intersection(nodeBox(node), frame.rules.design);
    if (!hasArea(box.size)) return Rect();
    // A drawing of about the control's size (not the screen's background or a panel) under half
    // of it at least.
    const float area = box.size.width * box.size.height;
    for (const DrawEntry* e : frame.entries) {
        const Rect drawnBox = clippedBox(*e);
        const Rect both = intersection(drawnBox, box);
        if (both.size.width * both.size.height >= 0.5f * area &&
            drawnBox.size.width * drawnBox.size.height <= 4 * area)
            return box;
    }
    return Rect();
}

std::string nodeName(const Node* node) {
    return node->getName().empty() ? std::string("(unnamed)") : node->getName();
}

}  // namespace

std::vector<std::string> fingerFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    std::vector<std::string> out;
    const Node* pointer = drawn.pointer;
    if (!pointer || !drawn.focused) return out;
    const Frame frame(drawn, rules);
    if (!frame.tree.alive(pointer) || !frame.tree.alive(drawn.focused)) return out;
    // Only a pointer that was drawn is looked at.
    bool pointerDrawn = false;
    for (const DrawEntry& e : drawn.log)
        pointerDrawn = pointerDrawn || (!e.target && paintsSomething(e) && frame.pointerPart(e));
    if (!pointerDrawn) return out;
    // The pointer's finger points up and left at the centre of its frame.
    const engine::Size size(pointer->getContentSize().width * std::fabs(pointer->getScaleX()),
                            pointer->getContentSize().height * std::fabs(pointer->getScaleY()));
    const Node* parent = pointer->getParent();
    const Vec2 at = parent ? parent->convertToWorldSpace(pointer->getPosition()) : pointer->getPosition();
    const Vec2 anchor = pointer->getAnchorPoint();
    const Vec2 tip(at.x + (0.5f - anchor.x) * size.width, at.y + (0.5f - anchor.y) * size.height);
    const Rect own = controlRectOf(frame, drawn.focused);
    const Rect onOwn(own.getMinX() - 2, own.getMinY() - 2, own.size.width + 4, own.size.height + 4);
    // Only a control the player sees can be pointed at by mistake: one hidden by its own flag or
    // an ancestor's draws nothing, though another drawing may lie where its box is (a button
    // shown in its place).
    auto shown = [&](const Node* control) {
        for (const Node* n = control; n; n = n == drawn.root ? nullptr : n->getParent())
            if (!n->isVisible()) return false;
        return true;
    };
    std::string on;
    Rect onBox;
    for (const Node* control : drawn.controls) {
        if (control == drawn.focused || !frame.tree.alive(control) || !shown(control)) continue;
        if (frame.tree.within(control, drawn.focused) || frame.tree.within(drawn.focused, control)) continue;
        const Rect box = controlRectOf(frame, control);
        if (hasArea(box.size) && box.containsPoint(tip)) {
            on = nodeName(control);
            onBox = box;
            break;
        }
    }
    const std::string focused = nodeName(drawn.focused);
    if (!hasArea(own.size) || !onOwn.containsPoint(tip)) {
        addOnce(out, finding("finger", on.empty() ? std::vector<std::string>{focused}
                                                  : std::vector<std::string>{focused, on},
                             "the finger's tip " + pointText(tip) + " is off the focused " + focused + " " +
                                 rectText(own) + (on.empty() ? "" : ", on " + on + " " + rectText(onBox))));
    } else if (!on.empty()) {
        addOnce(out, finding("finger", {focused, on},
                             "the finger's tip " + pointText(tip) + " on the focused " + focused + " " +
                                 rectText(own) + " lies on " + on + " " + rectText(onBox) + " too"));
    }
    return out;
}

namespace {

// A focused button that looks live (enabled, not greyed) beside a panel with nothing on it: the
// notice viewer's Previous and Next with no notice to page. A panel is a picture of a tenth of the
// screen or more; beside it, the button's middle lies within the panel's width (or height) and its
// nearest edge no further from the panel than twice the button's height (or width); empty, no
// later drawing has its middle on the panel.
void emptyPanelFindings(const Frame& frame, const DrawEntry& own, const Rect& button, std::vector<std::string>& out) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(frame.drawn.focused);
    if (!widget || !widget->isEnabled() || own.program == engine::ProgramState::kGreyScale) return;
    const Rect& design = frame.rules.design;
    const float least = 0.1f * design.size.width * design.size.height;
    for (size_t i = 0; i < frame.entries.size(); ++i) {
        const DrawEntry& panel = *frame.entries[i];
        if (!isPicture(panel.kind) || &panel == &own) continue;
        const Rect box = intersection(clippedBox(panel), design);
        if (box.size.width * box.size.height < least || meets(box, button, 0.0f)) continue;
        const bool below = button.getMidX() >= box.getMinX() && button.getMidX() <= box.getMaxX() &&
                           std::min(std::fabs(box.getMinY() - button.getMaxY()),
                                    std::fabs(button.getMinY() - box.getMaxY())) <= 2 * button.size.height;
        const bool aside = button.getMidY() >= box.getMinY() && button.getMidY() <= box.getMaxY() &&
                           std::min(std::fabs(box.getMinX() - button.getMaxX()),
                                    std::fabs(button.getMinX() - box.getMaxX())) <= 2 * button.size.width;
        if (!below && !aside) continue;
        bool empty = true;
        for (size_t j = i + 1; j < frame.entries.size() && empty; ++j)
            empty = !box.containsPoint(centreOf(clippedBox(*frame.entries[j])));
        if (!empty) continue;
        const std::string focused = nodeName(frame.drawn.focused);
        addOnce(out, finding("nothing to see", {focused, frame.nameOf(panel)},
                             "the focused button " + focused + " " + rectText(button) + " is live beside " +
                                 describe(panel, box) + ", which shows nothing"));
    }
}

void scrollViewsOf(const Node* node, std::vector<const engine::ui::ScrollView*>& out) {
    if (!node->isVisible()) return;
    if (const auto* list = dynamic_cast<const engine::ui::ScrollView*>(node)) out.push_back(list);
    for (const Node* child : node->getChildren()) scrollViewsOf(child, out);
}

// A list that scrolls and shows, past its rows, an empty stretch of its view: places with no row,
// half the view or more (a list sized for twenty rows whatever their number).
void emptyPlaceFindings(const Frame& frame, std::vector<std::string>& out) {
    std::vector<const engine::ui::ScrollView*> lists;
    if (frame.drawn.root) scrollViewsOf(frame.drawn.root, lists);
    for (const engine::ui::ScrollView* list : lists) {
        const engine::Size view = list->getContentSize();
        const engine::Size inner = list->getInnerContainerSize();
        using Direction = engine::ui::ScrollView::Direction;
        const Direction direction = list->getDirection();
        const bool along = inner.height > view.height + 0.5f && (direction == Direction::Vertical || direction == Direction::Both);
        const bool across = inner.width > view.width + 0.5f && (direction == Direction::Horizontal || direction == Direction::Both);
        if (!along && !across) continue;
        // What the player sees of the view: cut by the clipping panels above it too (a strip in a
        // row of a list shows only where the list shows the row).
        Rect shown = intersection(nodeBox(list), frame.rules.design);
        for (const Node* above = list->getParent(); above && hasArea(shown.size); above = above->getParent()) {
            const auto* panel = dynamic_cast<const engine::ui::Widget*>(above);
            if (panel && panel->isClippingEnabled()) shown = intersection(shown, nodeBox(above));
        }
        if (!hasArea(shown.size)) continue;
        std::vector<const DrawEntry*> inside;
        for (const DrawEntry* e : frame.entries) {
            // The rows: drawings within the list other than the view's and the container's own.
            if (e->node == list || e->node == list->getInnerContainer() || !frame.tree.alive(e->node)) continue;
            if (frame.tree.within(e->node, list)) inside.push_back(e);
        }
        Rect rows;
        for (const DrawEntry* e : inside) {
            const Rect box = intersection(clippedBox(*e), shown);
            if (hasArea(box.size)) rows = unite(rows, box);
        }
        float gap = 0;
        if (!hasArea(rows.size)) {
            // No row in view: scrolled wholly past its rows, when it has any.
            bool anyRow = false;
            for (const Node* row : list->getInnerContainer()->getChildren()) anyRow = anyRow || row->isVisible();
            if (!anyRow) continue;
            gap = along ? shown.size.height : shown.size.width;
        } else {
            if (along) gap = std::max({gap, rows.getMinY() - shown.getMinY(), shown.getMaxY() - rows.getMaxY()});
            if (across) gap = std::max({gap, rows.getMinX() - shown.getMinX(), shown.getMaxX() - rows.getMaxX()});
        }
        // Half the view or more: a list that keeps one row's room past its last (room for the
        // focus to scroll into) is not this.
        const float least = std::max(40.0f, (along ? shown.size.height : shown.size.width) / 2);
        if (gap < least) continue;
        const std::string name = nodeName(list);
        char stretch[48];
        std::snprintf(stretch, sizeof stretch, "%.0f", gap);
        addOnce(out, finding("nothing to see", {name},
                             "the list " + name + " " + rectText(shown) + " scrolls on past its rows " + rectText(rows) +
                                 ": " + stretch + " points of its view hold no row"));
    }
}

}  // namespace

std::vector<std::string> nothingToSeeFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    std::vector<std::string> out;
    const Frame frame(drawn, rules);
    emptyPlaceFindings(frame, out);
    if (!drawn.focused || !frame.tree.alive(drawn.focused)) return out;
    const std::string focused = nodeName(drawn.focused);
    const Rect seen = controlRectOf(frame, drawn.focused);
    if (!hasArea(seen.size)) {
        addOnce(out, finding("nothing to see", {focused}, "the focused " + focused + " draws nothing the player sees"));
        return out;
    }
    // A framed button (its picture nine-sliced) says what it does by its caption.
    const DrawEntry* own = nullptr;
    bool caption = false;
    for (const DrawEntry* e : frame.entries) {
        const bool part = e->node == drawn.focused || (frame.tree.alive(e->node) && frame.tree.within(e->node, drawn.focused));
        if (!part) continue;
        if (e->node == drawn.focused && !own) own = e;
        if (isText(e->kind)) caption = true;
        else if (e->node != drawn.focused && isPicture(e->kind)) caption = true;  // an icon
    }
    if (own && own->kind == "button" && own->scale9 && !caption)
        addOnce(out, finding("nothing to see", {focused},
                             "the focused button " + focused + " " + rectText(clippedBox(*own)) + " has no caption"));
    if (own) emptyPanelFindings(frame, *own, seen, out);
    return out;
}

std::vector<std::string> languageFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    const Frame frame(drawn, rules);
    std::vector<std::string> out;
    for (const DrawnText& text : frame.texts) {
        const DrawEntry& e = *frame.entries[text.index];
        if (!engine::holdsCjk(e.text) || (rules.worldText && rules.worldText(e.text))) continue;
        addOnce(out, finding("language", {frame.nameOf(e)}, describe(e, text.ink) + " holds Chinese in the English game"));
    }
    return out;
}

std::vector<std::string> behindFindings(const DrawnFrame& drawn, const SeeingRules& rules) {
    const Frame frame(drawn, rules);
    std::vector<std::string> out;
    // The screen behind: a render texture drawn to the screen that the log's other drawings went
    // into (the snapshot of the screens beneath a pushed one).
    for (size_t b = 0; b < frame.entries.size(); ++b) {
        const DrawEntry& background = *frame.entries[b];
        if (background.kind != "renderTexture") continue;
        const void* snapshot = background.node;
        std::vector<const DrawEntry*> behind;
        for (const DrawEntry& e : drawn.log) {
            if (!e.marker && static_cast<const void*>(e.target) == snapshot && isText(e.kind) && !e.text.empty())
                behind.push_back(&e);
        }
        if (behind.empty()) continue;
        // A panel meant to cover the screen behind: an opaque drawing over most of the screen.
        const DrawEntry* panel = nullptr;
        const float screenArea = rules.design.size.width * rules.design.size.height;
        for (size_t j = b + 1; j < frame.entries.size() && !panel; ++j) {
            const DrawEntry& e = *frame.entries[j];
            const Rect box = intersection(clippedBox(e), rules.design);
            if (canCover(e) && e.opacity == 255 && box.size.width * box.size.height >= 0.8f * screenArea) panel = &e;
        }
        if (!panel) continue;
        for (const DrawEntry* e : behind) {
            const DrawnText text = textOf(*e, 0);
            for (const Rect& letter : text.letters) {
                // The snapshot's point on the screen.
                const Vec2 at = background.transform.transformPoint(centreOf(letter));
                if (!rules.design.containsPoint(at) || !frame.opaque(background, at)) continue;
                bool covered = false;
                for (size_t j = b + 1; j < frame.entries.size() && !covered; ++j)
                    covered = canCover(*frame.entries[j]) && frame.opaque(*frame.entries[j], at);
                if (covered) continue;
                addOnce(out, finding("behind", {e->name.empty() ? e->kind : e->name, frame.nameOf(*panel)},
                                     "the screen behind shows through " + describe(*panel, clippedBox(*panel)) +
                                         ": " + e->kind + " \"" + e->text + "\" at " + pointText(at)));
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> drawnFindings(const DrawnFrame& frame, const SeeingRules& rules) {
    std::vector<std::string> out;
    for (auto* check : {&overlapFindings, &cutFindings, &unreadableFindings, &fingerFindings,
                        &nothingToSeeFindings, &languageFindings, &behindFindings}) {
        for (std::string& line : check(frame, rules)) out.push_back(std::move(line));
    }
    return out;
}

FindingKey findingKey(const std::string& line) {
    FindingKey key;
    const size_t open = line.find(" [");
    const size_t close = line.find("]: ", open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return key;
    key.check = line.substr(0, open);
    const std::string nodes = line.substr(open + 2, close - open - 2);
    for (size_t at = 0; at <= nodes.size();) {
        const size_t comma = nodes.find(", ", at);
        key.nodes.push_back(nodes.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 2;
    }
    return key;
}

}  // namespace clubsim::walk
