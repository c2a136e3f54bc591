/*
 * Answers questions about a recorded list of draw entries, down to whether a player could see a
 * given node, name or text. The reader holds its own copy of the entries, and simple queries
 * filter it by target, kind or marker, a null target standing for the screen. The seen checks pick
 * candidate entries and hand them to entrySeen, which tests the centre point against the design
 * area, the clip and the later entries. A check succeeds at the first candidate that passes;
 * otherwise it reports the first candidate's reason. Log order matters, since later entries paint
 * over earlier ones.
 */
#include "tests/support/DrawLogReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/engine/DrawKinds.h"
#include "platform/engine/Node.h"

namespace testsupport {
namespace {

using engine::drawkinds::paintsSomething;

// The point a drawing is looked at by: the centre of its content box (a stand-in with no size:
// the node's position).
engine::Vec2 centreOf(const engine::DrawEntry& e) {
    return e.transform.transformPoint(engine::Vec2(e.contentSize.width / 2, e.contentSize.height / 2));
}

std::string describe(const engine::DrawEntry& e) {
    std::string out = e.kind;
    if (!e.name.empty()) out += " \"" + e.name + "\"";
    if (!e.texture.empty()) out += " of " + e.texture;
    if (!e.text.empty()) out += " showing \"" + e.text + "\"";
    return out;
}

std::string pointText(const engine::Vec2& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", p.x, p.y);
    return buffer;
}

// Lists the node before its descendants, depth first. It reads the live node tree, so the callers
// check for null first and the node must still exist.
void collect(const engine::Node* node, std::vector<const engine::Node*>& out) {
    out.push_back(node);
    for (const engine::Node* child : node->getChildren()) collect(child, out);
}

bool contains(const std::vector<const engine::Node*>& nodes, const engine::Node* node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

DrawLogReader::DrawLogReader() : entries_(engine::Director::shared().getRenderer().frameLog()) {}

DrawLogReader::DrawLogReader(std::vector<engine::DrawEntry> entries) : entries_(std::move(entries)) {}

std::vector<engine::DrawEntry> DrawLogReader::onScreen() const {
    return into(nullptr);
}

std::vector<engine::DrawEntry> DrawLogReader::into(const engine::RenderTexture* target) const {
    std::vector<engine::DrawEntry> out;
    for (const auto& e : entries_) {
        if (!e.marker && e.target == target) out.push_back(e);
    }
    return out;
}

// Drawings into a render texture count here as well as those on the screen, so drawn(node) can
// hold for a node that seen(node) rejects.
int DrawLogReader::indexOf(const engine::Node* node) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].marker && entries_[i].node == node) return static_cast<int>(i);
    }
    return -1;
}

const engine::DrawEntry* DrawLogReader::find(const engine::Node* node) const {
    const int i = indexOf(node);
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)];
}

std::vector<const engine::DrawEntry*> DrawLogReader::ofKind(const std::string& kind) const {
    std::vector<const engine::DrawEntry*> out;
    for (const auto& e : entries_) {
        if (!e.marker && e.kind == kind) out.push_back(&e);
    }
    return out;
}

// Compares the kind alone, so markers are counted along with drawings, whereas ofKind leaves
// markers out.
int DrawLogReader::count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries_) n += e.kind == kind ? 1 : 0;
    return n;
}

std::vector<const engine::DrawEntry*> DrawLogReader::markers(const std::string& kind) const {
    std::vector<const engine::DrawEntry*> out;
    for (const auto& e : entries_) {
        if (e.marker && e.kind == kind) out.push_back(&e);
    }
    return out;
}

// Compares with the last phase kept, not with all of them, so a phase that returns later is listed
// again: A, A, B, A gives A, B, A.
std::vector<engine::DrawPhase> DrawLogReader::phases() const {
    std::vector<engine::DrawPhase> out;
    for (const auto& e : entries_) {
        if (out.empty() || out.back() != e.phase) out.push_back(e.phase);
    }
    return out;
}

std::vector<std::string> DrawLogReader::screenNames() const {
    std::vector<std::string> out;
    for (const auto& e : onScreen()) out.push_back(e.name.empty() ? e.kind : e.name);
    return out;
}

// The point is ignored because the default judges the box as a whole; the parameter is there to
// fit the OpaqueProbe signature.
bool DrawLogReader::opaqueOverItsBox(const engine::DrawEntry& entry, const engine::Vec2&) {
    return engine::drawkinds::opaqueOverItsBox(entry);
}

engine::Rect DrawLogReader::boxOf(const engine::DrawEntry& e) {
    const float w = e.contentSize.width;
    const float h = e.contentSize.height;
    // All four corners are needed because rotation can put the extremes at any of them: a 100 x 50
    // box turned by 90 degrees gets bounds 50 wide and 100 high.
    const engine::Vec2 corners[4] = {
        e.transform.transformPoint(engine::Vec2(0, 0)), e.transform.transformPoint(engine::Vec2(w, 0)),
        e.transform.transformPoint(engine::Vec2(w, h)), e.transform.transformPoint(engine::Vec2(0, h))};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    if (e.hasClip) {
        x0 = std::max(x0, e.clipRect.getMinX());
        x1 = std::min(x1, e.clipRect.getMaxX());
        y0 = std::max(y0, e.clipRect.getMinY());
        y1 = std::min(y1, e.clipRect.getMaxY());
        // Box and clip do not meet, as with x from 0 to 10 and a clip from 20 to 30, where x0
        // becomes 20 and x1 stays 10. An empty rectangle replaces what would be a width of -10.
        if (x1 < x0 || y1 < y0) return engine::Rect(x0, y0, 0, 0);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

::testing::AssertionResult DrawLogReader::entrySeen(size_t index,
                                                    const std::vector<const engine::Node*>& own) const {
    // The index must be valid. The whole verdict rests on one point: a drawing whose centre is
    // free counts as seen even when the rest of it is covered.
    const engine::DrawEntry& e = entries_[index];
    const engine::Vec2 centre = centreOf(e);
    if (!design_.containsPoint(centre)) {
        return ::testing::AssertionFailure()
               << describe(e) << " has its centre " << pointText(centre) << " outside the design area";
    }
    if (e.hasClip && !e.clipRect.containsPoint(centre)) {
        return ::testing::AssertionFailure()
               << describe(e) << " is clipped: its centre " << pointText(centre) << " lies outside the clip";
    }
    for (size_t j = index + 1; j < entries_.size(); ++j) {
        const engine::DrawEntry& later = entries_[j];
        // Drawings into a render texture do not land on the screen here, and the nodes in own may
        // paint over the entry without hiding it.
        if (later.target || !paintsSomething(later) || contains(own, later.node)) continue;
        if (later.hasClip && !later.clipRect.containsPoint(centre)) continue;
        // The inverse transform tests the later drawing in its own unrotated box, so a rotated one
        // is not judged by its larger bounding rectangle. A 200 x 200 box shifted by (100, 100)
        // sees the centre (150, 120) as (50, 20), which is inside.
        const engine::Vec2 local = later.transform.inverse().transformPoint(centre);
        if (!(local.x >= 0 && local.y >= 0 && local.x <= later.contentSize.width &&
              local.y <= later.contentSize.height)) {
            continue;
        }
        // With an empty probe nothing counts as covering, so the design area and clip checks alone
        // decide.
        if (probe_ && probe_(later, local)) {
            // Where the covering drawing lies: drawings of one name (the same layout in every row
            // of a list) are told apart so. Its node may be gone: only the entry is read.
            const engine::Rect box = boxOf(later);
            return ::testing::AssertionFailure()
                   << describe(e) << " is covered at " << pointText(centre) << " by " << describe(later)
                   << " over " << pointText(box.origin) << " to "
                   << pointText(engine::Vec2(box.getMaxX(), box.getMaxY())) << ", drawn later";
        }
    }
    // GoogleTest prints this text when a test expected the drawing not to be seen.
    return ::testing::AssertionSuccess() << describe(e) << " is seen";
}

::testing::AssertionResult DrawLogReader::seen(const engine::Node* node) const {
    if (!node) return ::testing::AssertionFailure() << "no node";
    // The whole subtree is collected so that a child drawn over its parent, such as a label on a
    // button, does not count as covering it.
    std::vector<const engine::Node*> own;
    collect(node, own);
    std::vector<size_t> candidates;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const engine::DrawEntry& e = entries_[i];
        if (!e.target && e.node == node && paintsSomething(e)) candidates.push_back(i);
    }
    // Descendants are a fallback: once the node has a painting entry of its own, a visible child
    // cannot make up for that entry being covered.
    if (candidates.empty()) {
        // A node that draws nothing itself (a container) is seen by what its descendants draw.
        for (size_t i = 0; i < entries_.size(); ++i) {
            const engine::DrawEntry& e = entries_[i];
            if (!e.target && paintsSomething(e) && contains(own, e.node)) candidates.push_back(i);
        }
    }
    const std::string name = node->getName().empty() ? "the node" : "\"" + node->getName() + "\"";
    if (candidates.empty()) {
        return ::testing::AssertionFailure() << name << " drew nothing on the screen in the last frame";
    }
    ::testing::AssertionResult first = ::testing::AssertionFailure();
    for (size_t k = 0; k < candidates.size(); ++k) {
        ::testing::AssertionResult result = entrySeen(candidates[k], own);
        if (result) return result;
        if (k == 0) first = result;
    }
    return first;
}

::testing::AssertionResult DrawLogReader::seen(const std::string& name) const {
    ::testing::AssertionResult first = ::testing::AssertionFailure();
    bool any = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const engine::DrawEntry& e = entries_[i];
        // The recorded name is compared and the node pointer is not followed, so nodes already
        // destroyed can be asked for. With that pointer alone as own, a child drawn over the
        // centre can cover the entry, unlike in seen(node).
        if (e.target || e.name != name || !paintsSomething(e)) continue;
        ::testing::AssertionResult result = entrySeen(i, {e.node});
        if (result) return result;
        if (!any) first = result;
        any = true;
    }
    if (!any) {
        return ::testing::AssertionFailure()
               << "nothing called \"" << name << "\" drew on the screen in the last frame";
    }
    return first;
}

::testing::AssertionResult DrawLogReader::textSeen(const std::function<bool(const std::string&)>& match,
                                                   const std::string& what) const {
    ::testing::AssertionResult first = ::testing::AssertionFailure();
    bool any = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const engine::DrawEntry& e = entries_[i];
        if (e.target || !engine::drawkinds::isText(e.kind) || !paintsSomething(e) || !match(e.text)) continue;
        ::testing::AssertionResult result = entrySeen(i, {e.node});
        if (result) return result;
        if (!any) first = result;
        any = true;
    }
    // A matching text that was drawn but hidden returns its own reason; the list of drawn texts
    // below is for the case where nothing matched.
    if (any) return first;
    ::testing::AssertionResult none = ::testing::AssertionFailure();
    none << "no text " << what << " was drawn on the screen; the texts drawn:";
    for (const std::string& text : screenTexts()) none << " \"" << text << "\"";
    return none;
}

::testing::AssertionResult DrawLogReader::seenText(const std::string& text) const {
    return textSeen([&text](const std::string& shown) { return shown == text; }, "\"" + text + "\"");
}

::testing::AssertionResult DrawLogReader::seenTextContaining(const std::string& part) const {
    return textSeen([&part](const std::string& shown) { return shown.find(part) != std::string::npos; },
                    "holding \"" + part + "\"");
}

std::vector<std::string> DrawLogReader::screenTexts() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (!e.target && engine::drawkinds::isText(e.kind) && paintsSomething(e)) out.push_back(e.text);
    }
    return out;
}

engine::Rect DrawLogReader::drawnRect(const engine::Node* node) const {
    if (!node) return engine::Rect();
    std::vector<const engine::Node*> own;
    collect(node, own);
    // The first box has to be the start, since growing from the zeros would pull the point (0, 0)
    // into the result. Boxes spanning x 10 to 30 and 50 to 60 give 10 to 60, a width of 50.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& e : entries_) {
        if (e.target || !paintsSomething(e) || !contains(own, e.node)) continue;
        const engine::Rect box = boxOf(e);
        if (!any) {
            x0 = box.getMinX();
            y0 = box.getMinY();
            x1 = box.getMaxX();
            y1 = box.getMaxY();
            any = true;
        } else {
            x0 = std::min(x0, box.getMinX());
            y0 = std::min(y0, box.getMinY());
            x1 = std::max(x1, box.getMaxX());
            y1 = std::max(y1, box.getMaxY());
        }
    }
    return any ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
}

}  // namespace testsupport
