#pragma once
// Fixture layouts for tests, in the engine's layout format (docs/layout-format.md): builders
// for node trees and timelines that write the JSON, a helper that puts a layout file into
// the test's resource root under the name the screen loads ("res/uis/MenuX.csb"), a registry
// of layouts shared by many tests (rows, cards), and readers of what the loader recorded.
//
//   using testsupport::LayoutNode;
//   LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
//       LayoutNode::button("fanhui").tag(1).position(60, 700).size(80, 60),
//       LayoutNode::text("title", "Club").position(682, 700)}));
//   file.animation("fadein", 0, 30).track("title", "opacity", {{0, "0"}, {30, "255"}});
//   writeLayout(roots, "res/uis/MenuX.csb", file);
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace testsupport {

class TempRoots;

// JSON string literal of the text (quoted and escaped).
std::string jsonString(const std::string& text);

class LayoutNode {
public:
    explicit LayoutNode(const std::string& type, const std::string& name = "");

    static LayoutNode node(const std::string& name) { return LayoutNode("node", name); }
    static LayoutNode panel(const std::string& name) { return LayoutNode("panel", name); }
    static LayoutNode button(const std::string& name) { return LayoutNode("button", name); }
    static LayoutNode text(const std::string& name, const std::string& text);
    static LayoutNode imageView(const std::string& name, const std::string& image);
    static LayoutNode loadingBar(const std::string& name, float percent);
    static LayoutNode scrollView(const std::string& name) { return LayoutNode("scrollView", name); }
    static LayoutNode listView(const std::string& name) { return LayoutNode("listView", name); }

    LayoutNode& tag(int tag);
    LayoutNode& position(float x, float y);
    LayoutNode& anchor(float x, float y);
    LayoutNode& size(float width, float height);
    LayoutNode& scale(float scale);
    LayoutNode& scale(float scaleX, float scaleY);
    LayoutNode& rotation(float degrees);
    LayoutNode& visible(bool visible);
    LayoutNode& z(int z);
    LayoutNode& color(int r, int g, int b);
    LayoutNode& opacity(int opacity);
    // Any field, as a JSON value ("true", "[1, 2]", "\"text\"").
    LayoutNode& set(const std::string& key, const std::string& jsonValue);
    // A string field.
    LayoutNode& setText(const std::string& key, const std::string& value);

    LayoutNode& child(LayoutNode child);
    LayoutNode& children(std::initializer_list<LayoutNode> children);

    std::string json() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
    std::vector<LayoutNode> children_;
};

class LayoutFile {
public:
    explicit LayoutFile(LayoutNode root);

    LayoutFile& animation(const std::string& name, int startFrame, int endFrame);
    // Keyframes as (frame, JSON value) pairs: "[10, 20]" for position and scale, a number for
    // opacity and rotation, "true"/"false" for visibility. Other fields of the keyframe may
    // follow the value: "0, \"ease\": \"constant\"".
    LayoutFile& track(const std::string& node, const std::string& property,
                      const std::vector<std::pair<int, std::string>>& keyframes);
    LayoutFile& duration(int frames);

    std::string json() const;

private:
    LayoutNode root_;
    std::vector<std::string> animations_;
    std::vector<std::string> tracks_;
    int duration_ = -1;
};

// Writes the layout into the resource root at the path; returns the file's full path.
std::string writeLayout(const TempRoots& roots, const std::string& path, const LayoutFile& file);
std::string writeLayoutText(const TempRoots& roots, const std::string& path, const std::string& text);

// Layouts that several tests share, by path. A test writes the ones it needs into its root.
class LayoutRegistry {
public:
    static LayoutRegistry& shared();

    // Replaces a layout registered under the same path.
    void add(const std::string& path, LayoutFile file);
    bool has(const std::string& path) const { return files_.count(path) != 0; }
    void write(const TempRoots& roots, const std::string& path) const;
    void writeAll(const TempRoots& roots) const;
    void clear() { files_.clear(); }

private:
    std::map<std::string, LayoutFile> files_;
};

// Every name looked up through the widget search and not found, in order.
std::vector<std::string> missingLayoutNames();
// Fails the test for each missing name that is not declared.
void expectNoMissingNames(const std::vector<std::string>& declared = {});

// The last timeline started on a node.
struct TimelineState {
    bool present = false;
    std::string source;
    std::string animation;
    bool loop = false;
    bool playing = false;
    int frame = 0;
};
TimelineState timelineOf(const engine::Node* node);

}  // namespace testsupport
