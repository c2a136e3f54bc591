#pragma once
// What a player sees in one drawn frame, checked on its draw log (the screen's drawings, in the
// order they were painted): the checks the walk runs at every focus it reaches
// (docs/remote-walk.md, "What is drawn at each focus"), and which the screen tests can run on any
// frame.
//
//  - overlap: two drawn texts whose letters overlap; a text that a later opaque picture, button
//    or colour layer covers in part (or wholly, when the cover is not a panel over it: at most
//    four times the text's size), a picture that is not the text's background (a drawing of an
//    ancestor, or a picture holding the whole text) under part of it;
//  - cut: a text whose letters a clipping rectangle or the screen's edge cuts, or that runs past
//    the frame of its panel (the nearest drawn picture of its ancestors at least twice its size);
//    a button cut the same way;
//  - unreadable: a text whose glyphs are drawn lower than the readable height (14 points of the
//    1364 x 768 design area: read on a TV at three metres);
//  - finger: the drawn pointer's tip (the centre of its frame, `KeyMgr::fingerRect`) off the
//    focused control's drawn rectangle, or on another control;
//  - nothing to see: a focused control that draws nothing the player sees, or a framed button
//    (nine-slice) with no caption; a focused button that looks live (enabled, not greyed) beside
//    a panel that shows nothing (a picture of a tenth of the screen or more with nothing drawn on
//    it: Previous and Next with no page); a list that scrolls and shows, past its rows, half its
//    view or more with no row (places past the last row);
//  - language: a drawn text holding CJK characters that are not the world's data;
//  - behind: over the snapshot of the screens beneath (a pushed screen's background), a panel
//    meant to cover them (an opaque drawing over four fifths of the screen or more) lets a text
//    of theirs show through.
// A letter's box is the engine's text layout (platform/engine/TextLayout.h): its advance wide,
// the font size high, shrunk to the ink (the glyph's middle four fifths of its height and nine
// tenths of its width) so letters of adjacent lines do not count as touching.
//
// Each finding is one line "<check> [<node>, <node>]: <what, with the drawn rectangles>", so a
// table of known exceptions can match it by check and node name (WalkRules.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace engine {
class Node;
}  // namespace engine

namespace clubsim::walk {

struct SeeingRules {
    // The design area (from the lower-left corner).
    engine::Rect design = engine::Rect(0, 0, 1364, 768);
    // The lowest glyph height a player reads at three metres, in design points.
    float readableGlyph = 14.0f;
    // Whether the drawing paints an opaque pixel at the point of its content box; by default a
    // picture, button or colour layer at full opacity over its whole box.
    std::function<bool(const engine::DrawEntry& entry, const engine::Vec2& local)> opaqueAt;
    // Whether a text holding CJK characters is the world's data (a club's or player's name).
    std::function<bool(const std::string& text)> worldText;
};

// The frame to check: its drawings and, at a focus, the control with the focus, the other
// controls of the focus (their nodes), the pointer and the running screen, whose tree holds every
// node the checks read.
struct DrawnFrame {
    std::vector<engine::DrawEntry> log;
    const engine::Node* root = nullptr;
    const engine::Node* focused = nullptr;
    std::vector<const engine::Node*> controls;
    const engine::Node* pointer = nullptr;
};

// The director's last frame, with the running screen's tree.
DrawnFrame lastDrawnFrame();

std::vector<std::string> overlapFindings(const DrawnFrame& frame, const SeeingRules& rules);
std::vector<std::string> cutFindings(const DrawnFrame& frame, const SeeingRules& rules);
std::vector<std::string> unreadableFindings(const DrawnFrame& frame, const SeeingRules& rules);
std::vector<std::string> fingerFindings(const DrawnFrame& frame, const SeeingRules& rules);
std::vector<std::string> nothingToSeeFindings(const DrawnFrame& frame, const SeeingRules& rules);
std::vector<std::string> languageFindings(const DrawnFrame& frame, const SeeingRules& rules);
std::vector<std::string> behindFindings(const DrawnFrame& frame, const SeeingRules& rules);
// Every check above, in that order.
std::vector<std::string> drawnFindings(const DrawnFrame& frame, const SeeingRules& rules);

// A finding's check and node names, read back from its line.
struct FindingKey {
    std::string check;
    std::vector<std::string> nodes;
};
FindingKey findingKey(const std::string& finding);

}  // namespace clubsim::walk
