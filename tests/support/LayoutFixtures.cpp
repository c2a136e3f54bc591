/*
 * Builds layout files as JSON text for tests, writes them into a test's resource root, and reports
 * what the engine made of them. LayoutNode gathers fields and children through chained calls, and
 * LayoutFile adds animations, tracks and a duration to a root node; their json methods turn this
 * into text when a file is written. LayoutRegistry keeps files by path for the whole process, so
 * layouts must be added before write or writeAll can put them on disk. The last functions read the
 * engine's record of missing names and a node's timeline.
 */
#include "tests/support/LayoutFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Timeline.h"
#include "tests/support/TempRoots.h"

namespace testsupport {
namespace {

std::string number(float value) {
    // Default stream formatting keeps six significant digits and drops trailing zeros, so 50.0f is
    // written as 50 and 0.1f as 0.1.
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string pairOf(float a, float b) {
    return "[" + number(a) + ", " + number(b) + "]";
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

LayoutNode::LayoutNode(const std::string& type, const std::string& name) {
    // The type goes in first and unconditionally, so fields_ is not empty and json() can put a
    // comma before the children without checking.
    setText("type", type);
    if (!name.empty()) setText("name", name);
}

LayoutNode LayoutNode::text(const std::string& name, const std::string& text) {
    LayoutNode n("text", name);
    n.setText("text", text);
    return n;
}

LayoutNode LayoutNode::imageView(const std::string& name, const std::string& image) {
    LayoutNode n("imageView", name);
    n.setText("image", image);
    return n;
}

LayoutNode LayoutNode::loadingBar(const std::string& name, float percent) {
    LayoutNode n("loadingBar", name);
    n.set("percent", number(percent));
    return n;
}

// The value is inserted as raw JSON, so a string has to come through setText to be quoted. Setting
// a key again replaces its value in place, which keeps keys unique and in the order first set.
LayoutNode& LayoutNode::set(const std::string& key, const std::string& jsonValue) {
    for (auto& field : fields_) {
        if (field.first == key) {
            field.second = jsonValue;
            return *this;
        }
    }
    fields_.emplace_back(key, jsonValue);
    return *this;
}

LayoutNode& LayoutNode::setText(const std::string& key, const std::string& value) {
    return set(key, jsonString(value));
}

LayoutNode& LayoutNode::tag(int tag) {
    return set("tag", std::to_string(tag));
}
LayoutNode& LayoutNode::position(float x, float y) {
    return set("position", pairOf(x, y));
}
LayoutNode& LayoutNode::anchor(float x, float y) {
    return set("anchor", pairOf(x, y));
}
LayoutNode& LayoutNode::size(float width, float height) {
    return set("size", pairOf(width, height));
}
LayoutNode& LayoutNode::scale(float scale) {
    return set("scale", number(scale));
}
LayoutNode& LayoutNode::scale(float scaleX, float scaleY) {
    return set("scale", pairOf(scaleX, scaleY));
}
LayoutNode& LayoutNode::rotation(float degrees) {
    return set("rotation", number(degrees));
}
LayoutNode& LayoutNode::visible(bool visible) {
    return set("visible", visible ? "true" : "false");
}
LayoutNode& LayoutNode::z(int z) {
    return set("z", std::to_string(z));
}
LayoutNode& LayoutNode::color(int r, int g, int b) {
    return set("color", "[" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + "]");
}
LayoutNode& LayoutNode::opacity(int opacity) {
    return set("opacity", std::to_string(opacity));
}

// The child is taken by value, so changing the original afterwards does not alter this tree.
LayoutNode& LayoutNode::child(LayoutNode child) {
    children_.push_back(std::move(child));
    return *this;
}

LayoutNode& LayoutNode::children(std::initializer_list<LayoutNode> children) {
    for (const LayoutNode& c : children) children_.push_back(c);
    return *this;
}

// Recurses through the children. LayoutNode::text("a", "hi") gives {"type": "text", "name": "a",
// "text": "hi"}.
std::string LayoutNode::json() const {
    std::string out = "{";
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += ", ";
        out += jsonString(fields_[i].first) + ": " + fields_[i].second;
    }
    if (!children_.empty()) {
        out += ", \"children\": [";
        for (size_t i = 0; i < children_.size(); ++i) {
            if (i) out += ", ";
            out += children_[i].json();
        }
        out += "]";
    }
    return out + "}";
}

LayoutFile::LayoutFile(LayoutNode root) : root_(std::move(root)) {}

LayoutFile& LayoutFile::animation(const std::string& name, int startFrame, int endFrame) {
    animations_.push_back("{\"name\": " + jsonString(name) + ", \"start\": " + std::to_string(startFrame) +
                          ", \"end\": " + std::to_string(endFrame) + "}");
    return *this;
}

// Keyframe values are raw JSON and stay in the order given, without sorting: {0, "1"} and {10,
// "0.5"} give {"frame": 0, "value": 1}, {"frame": 10, "value": 0.5}.
LayoutFile& LayoutFile::track(const std::string& node, const std::string& property,
                              const std::vector<std::pair<int, std::string>>& keyframes) {
    std::string frames;
    for (size_t i = 0; i < keyframes.size(); ++i) {
        if (i) frames += ", ";
        frames +=
            "{\"frame\": " + std::to_string(keyframes[i].first) + ", \"value\": " + keyframes[i].second + "}";
    }
    tracks_.push_back("{\"node\": " + jsonString(node) + ", \"property\": " + jsonString(property) +
                      ", \"frames\": [" + frames + "]}");
    return *this;
}

LayoutFile& LayoutFile::duration(int frames) {
    duration_ = frames;
    return *this;
}

std::string LayoutFile::json() const {
    std::string out = "{\"root\": " + root_.json();
    // Without animations, tracks or a duration of at least 0, the timeline key is left out. Once
    // one of them is present, both arrays are written, even when empty.
    if (!animations_.empty() || !tracks_.empty() || duration_ >= 0) {
        auto join = [](const std::vector<std::string>& items) {
            std::string s;
            for (size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
            return s;
        };
        out += ", \"timeline\": {";
        if (duration_ >= 0) out += "\"duration\": " + std::to_string(duration_) + ", ";
        out += "\"animations\": [" + join(animations_) + "], \"tracks\": [" + join(tracks_) + "]}";
    }
    return out + "}\n";
}

std::string writeLayoutText(const TempRoots& roots, const std::string& path, const std::string& text) {
    return roots.putResource(path, text);
}

std::string writeLayout(const TempRoots& roots, const std::string& path, const LayoutFile& file) {
    return writeLayoutText(roots, path, file.json());
}

// Created at the first call and kept until the process ends, so layouts added by one test remain
// for later tests in the same run.
LayoutRegistry& LayoutRegistry::shared() {
    static LayoutRegistry registry;
    return registry;
}

void LayoutRegistry::add(const std::string& path, LayoutFile file) {
    // emplace would leave an existing entry as it is, so the old layout is erased first and the
    // last one added wins.
    files_.erase(path);
    files_.emplace(path, std::move(file));
}

void LayoutRegistry::write(const TempRoots& roots, const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) {
        // ADD_FAILURE marks the test as failed but lets it go on, so the caller continues with no
        // file written.
        ADD_FAILURE() << "no fixture layout registered for " << path;
        return;
    }
    writeLayout(roots, path, it->second);
}

void LayoutRegistry::writeAll(const TempRoots& roots) const {
    for (const auto& entry : files_) writeLayout(roots, entry.first, entry.second);
}

std::vector<std::string> missingLayoutNames() {
    std::vector<std::string> names;
    for (const auto& miss : engine::LayoutRecord::missingNames()) names.push_back(miss.name);
    return names;
}

void expectNoMissingNames(const std::vector<std::string>& declared) {
    for (const auto& miss : engine::LayoutRecord::missingNames()) {
        // A declared name excuses the miss in whatever layout it occurred, since the layout is not
        // compared.
        if (std::find(declared.begin(), declared.end(), miss.name) != declared.end()) continue;
        ADD_FAILURE() << "name looked up but missing: \"" << miss.name << "\""
                      << (miss.layout.empty() ? std::string() : " in " + miss.layout);
    }
}

TimelineState timelineOf(const engine::Node* node) {
    TimelineState state;
    engine::Timeline* timeline = node ? engine::Timeline::findOn(node) : nullptr;
    // A null node and a node without a timeline both return the default state; present is set to
    // true just below, when a timeline was found. The result is a snapshot and does not follow the
    // timeline afterwards.
    if (!timeline) return state;
    state.present = true;
    state.source = timeline->getSource();
    state.animation = timeline->getAnimationName();
    state.loop = timeline->isLooping();
    state.playing = timeline->isPlaying();
    state.frame = timeline->getCurrentFrame();
    return state;
}

}  // namespace testsupport
