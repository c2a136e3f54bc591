/*
 * Finds labels by name and writes them, fills the placeholder of a text, and loads layouts and
 * their timelines. A label write goes through matchNode, which already logs a missing name, so
 * only a node of the wrong kind is logged here. None of the functions keeps state between calls.
 */
#include "match/MatchNodes.h"

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"

namespace tq {

void setMatchLabel(engine::Node* root, const std::string& name, const std::string& text) {
    engine::Node* node = matchNode(root, name);
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(text);
    } else if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        font->setString(text);
    } else if (node != nullptr) {
        engine::log("match: %s is not a label", name.c_str());
    }
}

// One pass from left to right, in which a recognised pair skips its second character. Only the
// first placeholder takes the value: "%d%% of %s" with "5" gives "5% of %s". A single "%" at the
// end is copied.
std::string fillMatchText(const std::string& text, const std::string& value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if ((next == 's' || next == 'd') && !filled) {
                out += value;
                filled = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

engine::Node* loadMatchLayout(const std::string& path) {
    return engine::LayoutLoader::createNode(path);
}

engine::Timeline* runLayoutTimeline(engine::Node* node, const std::string& path, const std::string& animation,
                                    bool loop) {
    if (node == nullptr) return nullptr;
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(path);
    if (timeline == nullptr) return nullptr;
    node->runAction(timeline);
    timeline->play(animation, loop);
    return timeline;
}

}  // namespace tq
