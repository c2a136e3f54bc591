/*
 * Explores a game screen as a remote control user would and reports what the keys can and cannot
 * do. walk opens the screen and walkLevel maps its entries breadth first with the arrows;
 * probeEnter then presses the centre key on each reached entry and recurses into newly opened
 * screens, and checkBack ends the level. Levels remember how to get back to their screen, so
 * restore and rebuild can return to a known focus after a key has changed things. An optional
 * random walk follows. Findings are gathered in report_.
 */
#include "tests/support/RemoteWalker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <iterator>
#include <random>
#include <sstream>
#include <typeinfo>

#include "framework/Director.h"
#include "framework/KeyMgr.h"
#include "framework/Scene.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/focus/keyControl_gezi.h"

namespace testsupport {

namespace {

constexpr WalkKey kArrows[] = {WalkKey::Left, WalkKey::Right, WalkKey::Up, WalkKey::Down};
// At most this many faults of one kind are kept per screen.
constexpr size_t kFaultLimit = 12;

QuorvelLib::Scene* runningScreen() {
    // Null when nothing runs or when the running scene is not a framework screen, for example an
    // engine transition; settleFrames relies on this.
    return dynamic_cast<QuorvelLib::Scene*>(engine::Director::shared().getRunningScene());
}

const std::deque<QuorvelLib::Scene*>& stack() {
    return QuorvelLib::Director::s_sceneStack;
}

bool onStack(const QuorvelLib::Scene* scene) {
    // Compares addresses without dereferencing the given screen, so it can be asked about one that
    // has already been closed.
    return std::find(stack().begin(), stack().end(), scene) != stack().end();
}

// The screen below the given one on the framework's stack, or null.
QuorvelLib::Scene* beneath(const QuorvelLib::Scene* scene) {
    auto it = std::find(stack().begin(), stack().end(), scene);
    // The bottom screen has nothing beneath it and gives null, as does a screen that is not on the
    // stack.
    if (it == stack().end() || it == stack().begin()) return nullptr;
    return *std::prev(it);
}

bool isQuestion(const QuorvelLib::Scene* scene) {
    return dynamic_cast<const tq::ConfirmDialog*>(scene) || dynamic_cast<const tq::MessageBoxEx_Tq*>(scene);
}

bool inTreeOf(const engine::Node* node, const engine::Node* root) {
    // The node itself counts as part of its own tree. A null node gives false, which checkFocus
    // reports as a focus outside the screen.
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

bool inside(const engine::Node* node, const engine::Node* ancestor) {
    return inTreeOf(node, ancestor);
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool near(const engine::Vec2& a, const engine::Vec2& b, float by) {
    // The distance is tested per axis, so the accepted area is a square of side 2 * by around b,
    // not a circle.
    return std::fabs(a.x - b.x) <= by && std::fabs(a.y - b.y) <= by;
}

bool withinPointerBounds(const engine::Vec2& p) {
    return p.x >= KeyMgr::kVisibleMinX && p.x <= KeyMgr::kVisibleMaxX && p.y >= KeyMgr::kVisibleMinY &&
           p.y <= KeyMgr::kVisibleMaxY;
}

bool parked(const engine::Vec2& p) {
    // The key manager and the focus state each have their own parking place, and a pointer within
    // 1 point of either is taken as put away.
    return near(p, KeyMgr::kParkedPointer, 1.0f) || near(p, keyControl_gezi::kParkedPointer, 1.0f);
}

void addFault(std::vector<std::string>& faults, const std::string& fault) {
    // The limit applies to the whole list, so the first 12 different faults stay and later ones
    // are dropped. A repeated text is stored once.
    if (faults.size() >= kFaultLimit) return;
    if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
}

std::string keysText(const std::vector<WalkKey>& keys) {
    std::string text;
    for (WalkKey key : keys) {
        if (!text.empty()) text += " ";
        text += walkKeyName(key);
    }
    return text;
}

}  // namespace

const char* walkKeyName(WalkKey key) {
    switch (key) {
        case WalkKey::Left:
            return "Left";
        case WalkKey::Right:
            return "Right";
        case WalkKey::Up:
            return "Up";
        case WalkKey::Down:
            return "Down";
        case WalkKey::Enter:
            return "Enter";
        case WalkKey::Back:
            return "Back";
        case WalkKey::Menu:
            return "Menu";
    }
    return "?";
}

const char* backResultName(BackResult result) {
    switch (result) {
        case BackResult::Leaves:
            return "leaves";
        case BackResult::Question:
            return "question";
        case BackResult::Nothing:
            return "nothing";
        case BackResult::Other:
            return "other";
    }
    return "?";
}

std::string screenName(const QuorvelLib::Scene* scene) {
    if (!scene) return "(none)";
    // A name set on the node wins over the class name. The result is also the walker's identity
    // for a screen: rebuild compares it, and walkedScreens_ uses it to walk each screen once.
    if (!scene->getName().empty()) return scene->getName();
    std::string name = typeid(*scene).name();
    // The mangled class name without its namespace digits ("N2tq8MenuHelpE" -> "MenuHelp").
    std::string plain;
    size_t i = 0;
    while (i < name.size()) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            size_t length = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
                length = length * 10 + size_t(name[i++] - '0');
            // Each part replaces the one before: in "N2tq8MenuHelpE" the 2 takes "tq", the 8 takes
            // "MenuHelp", and the closing E is skipped, so the last part remains.
            plain = name.substr(i, length);
            i += length;
        } else {
            ++i;
        }
    }
    return plain.empty() ? name : plain;
}

const ScreenWalk* WalkReport::find(const std::string& name) const {
    // The result points into the report's own list, so it must not be kept after the report
    // changes or goes away.
    for (const ScreenWalk& walk : screens) {
        if (walk.screen == name) return &walk;
    }
    return nullptr;
}

// --- Entries: who holds them, which one has the focus -----------------------------------------

namespace {

// An entry of a screen as the walker names it across re-openings: its holder (the key manager
// "k", or a focus state by its place inside the screen object) and its place in registration
// order.
struct Entry {
    // Has the form holder:ordinal, such as "k:3". Unlike info, it still makes sense after the
    // screen has been opened again, so paths and focus starts are stored by it.
    std::string id;
    std::string label;
    // Points into the button map of the live screen; it must not be used once that screen closes
    // or its buttons change.
    const buttonInfo* info = nullptr;
};

std::string holderOf(const QuorvelLib::Scene* scene, const KeyMgrState* state) {
    if (!state) return "k";
    // The address of a state differs at each opening, but its distance from the start of the
    // screen object does not: a screen at 1000 with its state at 1200 gives "s200" each time.
    const auto offset = reinterpret_cast<const char*>(state) - reinterpret_cast<const char*>(scene);
    return "s" + std::to_string(offset);
}

std::string labelOf(const buttonInfo& info, size_t ordinal) {
    // The entry's own name is preferred, then its node's name, and last its place, such as "#3".
    if (!info.name.empty()) return info.name;
    if (info.node && !info.node->getName().empty()) return info.node->getName();
    return "#" + std::to_string(ordinal);
}

// Every entry of the key manager and of its installed focus state, state first.
std::vector<Entry> entriesOf(QuorvelLib::Scene* scene) {
    std::vector<Entry> entries;
    auto addAll = [&](const std::map<int, buttonInfo>& buttons, const std::string& holder) {
        // Counts in the key order of the map. focusOn steps through the same map with the same
        // count, so the two must stay in line.
        size_t ordinal = 0;
        for (const auto& [key, info] : buttons) {
            entries.push_back({holder + ":" + std::to_string(ordinal), labelOf(info, ordinal), &info});
            ++ordinal;
        }
    };
    if (auto* state = dynamic_cast<CBaseKeyState*>(scene->getState()))
        addAll(state->getButtons(), holderOf(scene, state));
    addAll(scene->getButtons(), "k");
    // A label given twice is told apart by its place.
    std::map<std::string, int> uses;
    // All uses are counted before any label changes, so the first of two equal labels gets a
    // suffix as well: "ok" at k:0 and k:3 becomes "ok@0" and "ok@3".
    for (const Entry& entry : entries) ++uses[entry.label];
    for (Entry& entry : entries) {
        if (uses[entry.label] > 1) entry.label += "@" + entry.id.substr(entry.id.find(':') + 1);
    }
    return entries;
}

// The focused entry: the installed state's when it has one, else the key manager's.
Entry focusOf(QuorvelLib::Scene* scene) {
    const buttonInfo* focused = nullptr;
    if (auto* state = dynamic_cast<keyControl_gezi*>(scene->getState())) focused = state->getCurButton();
    if (!focused) {
        // The current key may name no button in the map, so it is looked up, not indexed, which
        // would add an empty entry.
        auto it = scene->getButtons().find(scene->getCurKey());
        if (it != scene->getButtons().end()) focused = &it->second;
    }
    if (!focused) return {};
    for (const Entry& entry : entriesOf(scene)) {
        // Matching by address finds the very button, even if another has the same name. Without a
        // match the result is an empty Entry, which callers recognise by its null info or empty
        // id.
        if (entry.info == focused) return entry;
    }
    return {};
}

// Puts the focus on the entry of that id: a state's entry directly, the key manager's by its
// name. False when the id names no entry of what the screen holds now.
bool focusOn(QuorvelLib::Scene* scene, const std::string& id) {
    const size_t colon = id.find(':');
    if (colon == std::string::npos) return false;
    const std::string holder = id.substr(0, colon);
    // std::stoul throws on text that is not a number, so ids have to come from entriesOf.
    const size_t ordinal = std::stoul(id.substr(colon + 1));
    if (holder != "k") {
        auto* state = dynamic_cast<keyControl_gezi*>(scene->getState());
        // The state installed now may be another one than when the id was made, so its place and
        // its number of buttons are checked before stepping to the entry.
        if (!state || holderOf(scene, state) != holder || ordinal >= state->getButtons().size()) return false;
        state->setcurbtn(std::next(state->getButtons().begin(), long(ordinal)));
        return true;
    }
    if (ordinal >= scene->getButtons().size()) return false;
    // The key manager takes a name, not a place, so restore reads the focus back and compares ids
    // afterwards.
    scene->setkeybyname(std::next(scene->getButtons().begin(), long(ordinal))->second.name);
    return true;
}

// The controls a finger could use: shown, enabled widgets that take touches and have a touch
// listener, and text fields; lists themselves are not controls (their rows are).
void collectControls(engine::Node* node, const engine::Node* pointer, std::vector<engine::Node*>& out) {
    // A hidden node ends the descent, because its children are not shown either. The pointer is
    // left out with all that hangs below it.
    if (!node || !node->isVisible() || node == pointer) return;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        // A list is skipped as a control, but the loop below still enters it to find its rows.
        const bool list = dynamic_cast<engine::ui::ScrollView*>(widget) != nullptr;
        const bool field = dynamic_cast<engine::ui::TextField*>(widget) != nullptr;
        if (!list && widget->isEnabled() && widget->isTouchEnabled() &&
            (widget->hasTouchEventListener() || field))
            out.push_back(widget);
    }
    for (engine::Node* child : node->getChildren()) collectControls(child, pointer, out);
}

std::string controlLabel(const engine::Node* node) {
    return node->getName().empty() ? std::string("(unnamed)") : node->getName();
}

}  // namespace

struct RemoteWalker::Level {
    // Points to the live screen of the latest opening; rebuild replaces it, and while dirty is set
    // it may point to a closed one.
    QuorvelLib::Scene* scene = nullptr;
    std::string name;
    // The keys from a fresh opening of the walked screen to this screen with its first focus.
    std::vector<WalkKey> route;
    // The entry that had the focus when the screen first settled; empty when none had it, and then
    // no arrow walk takes place.
    std::string startId;
    int depth = 0;
    // An index, not a pointer, because report_.screens grows while the level is in use.
    size_t walkIndex = 0;
    // Set when a key may have changed or closed the screen; restore then rebuilds before it uses
    // scene.
    bool dirty = false;
};

RemoteWalker::RemoteWalker(WalkDriver& driver, WalkOptions options)
    : driver_(driver), options_(std::move(options)) {}

void RemoteWalker::settleFrames() {
    driver_.settle();
    engine::Director& director = engine::Director::shared();
    int calm = 0;
    // Three calm frames in a row are needed, and one unsettled frame starts the count again: calm,
    // calm, busy, calm, calm, calm ends after six. If that never happens, the wait ends after
    // settleFrames frames without an error.
    for (int i = 0; i < options_.settleFrames && calm < 3; ++i) {
        driver_.frame();
        driver_.settle();
        // Calm means that no transition runs and that the engine and the framework agree on the
        // screen shown.
        const bool still = !director.isRunningTransitionScene() && runningScreen() != nullptr &&
                           runningScreen() == QuorvelLib::Director::getCurrentScene();
        calm = still ? calm + 1 : 0;
    }
}

void RemoteWalker::pressAndSettle(WalkKey key) {
    driver_.press(key);
    settleFrames();
}

bool RemoteWalker::rebuild(size_t levelIndex) {
    Level& level = *levels_[levelIndex];
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) {
        std::fprintf(stderr, "walker: rebuild: reopen failed\n");
        return false;
    }
    settleFrames();
    // Reopening the walked screen invalidates the screens the other levels point to, so each of
    // them must be rebuilt before its next use. Only the root level, and below the target level,
    // get a current pointer.
    for (Level* other : levels_) other->dirty = true;
    levels_[0]->scene = runningScreen();
    levels_[0]->dirty = false;
    // Each key is followed by settling because a route contains centre keys, and the next key has
    // to arrive on the opened screen.
    for (WalkKey key : level.route) pressAndSettle(key);
    QuorvelLib::Scene* shown = runningScreen();
    if (!shown || screenName(shown) != level.name) {
        std::fprintf(stderr, "walker: rebuild: %s instead of %s\n", screenName(shown).c_str(),
                     level.name.c_str());
        return false;
    }
    std::fprintf(stderr, "walker: rebuild: focus %s, start %s\n", focusOf(shown).id.c_str(),
                 level.startId.c_str());
    level.scene = shown;
    level.dirty = false;
    // Besides the right screen, the first focus has to match, since all stored paths start from
    // it. A level without a first focus has nothing to compare.
    return level.startId.empty() || focusOf(shown).id == level.startId;
}

bool RemoteWalker::restore(size_t levelIndex, const std::vector<WalkKey>& path) {
    Level& level = *levels_[levelIndex];
    bool fresh = false;
    // Tries the cheap way first: if this screen is untouched and on top, moving the focus back to
    // the start is enough. Otherwise the whole route is replayed.
    if (level.dirty || runningScreen() != level.scene ||
        QuorvelLib::Director::getCurrentScene() != level.scene) {
        if (!rebuild(levelIndex)) return false;
        fresh = true;
    }
    if (!fresh && !level.startId.empty()) {
        if (!focusOn(level.scene, level.startId)) {
            if (!rebuild(levelIndex)) return false;
        } else {
            driver_.frame();
            // The focus may not have landed on the requested entry, so it is read back after a
            // frame, and a mismatch leads to a rebuild.
            if (focusOf(level.scene).id != level.startId && !rebuild(levelIndex)) return false;
        }
    }
    // These are arrow keys within one screen, so they are pressed without the settling a route
    // needs.
    for (WalkKey key : path) driver_.press(key);
    // True means that the screen is still shown, not that the path ended on a certain entry;
    // callers that care compare focusOf with the id they expect.
    return runningScreen() == level.scene;
}

WalkReport RemoteWalker::walk() {
    report_ = WalkReport();
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) {
        report_.root = "(did not open)";
        return report_;
    }
    settleFrames();
    // The screen is read again after settling; the pointer from reopen serves only to tell whether
    // opening worked.
    root = runningScreen();
    auto* level = new Level();
    level->scene = root;
    level->name = screenName(root);
    level->startId = focusOf(root).id;
    report_.root = level->name;
    report_.screens.emplace_back();
    report_.screens.back().screen = level->name;
    levels_.push_back(level);
    // Noted before the walk, so an entry that leads to this same screen gets a Back test and not a
    // second walk.
    walkedScreens_.insert(level->name);
    walkLevel(0);
    // Comes after the levels are walked, because random keys leave the game in no state that a
    // level could count on.
    if (options_.randomKeys > 0) randomWalk(report_.random);
    // The list owns its levels, including those added by probeEnter. They are kept until here
    // because deeper walks mark all levels dirty.
    for (Level* each : levels_) delete each;
    levels_.clear();
    return report_;
}

namespace {

// The checks after every press on a screen being walked.
void checkFocus(QuorvelLib::Scene* scene, const WalkOptions& options, const std::string& name,
                std::vector<std::string>& faults) {
    const std::vector<Entry> entries = entriesOf(scene);
    // A screen without entries has no focus to lose, so it yields no fault.
    if (entries.empty()) return;
    const Entry focus = focusOf(scene);
    if (!focus.info) {
        addFault(faults, "no entry has the focus");
        return;
    }
    const engine::Node* node = focus.info->node;
    if (!inTreeOf(node, scene)) {
        addFault(faults, "the focus is on " + focus.label + ", which is not in the screen");
        return;
    }
    const engine::Node* pointer = scene->getPointer();
    const bool pointerShown = pointer && KeyMgr::isShownInTree(pointer);
    // Where the pointer is placed (its anchor), in world coordinates.
    const engine::Vec2 at = pointer && pointer->getParent()
                                ? pointer->getParent()->convertToWorldSpace(pointer->getPosition())
                                : engine::Vec2();
    if (!KeyMgr::isShownInTree(node)) {
        // For a hidden entry the pointer must be hidden too or parked; anywhere else it would
        // point at something the player cannot use.
        if (pointerShown && !parked(at))
            addFault(faults, "the pointer shows while " + focus.label + " is hidden");
        return;
    }
    auto mark = options.focusMarks.find(name);
    // A screen may show its focus by other means than the pointer. If its registered test accepts
    // the entry, the pointer is not examined.
    if (mark != options.focusMarks.end() && mark->second(*focus.info)) return;
    // The offset is in the node's own coordinates, so scaling and rotation of the node move the
    // expected place too.
    const engine::Vec2 expected = node->convertToWorldSpace(focus.info->offset);
    if (!pointerShown) {
        addFault(faults, "the player does not see the focus on " + focus.label);
    } else if (!withinPointerBounds(at)) {
        // One fault is reported per check, the most basic first: pointer not shown, then out of
        // bounds, then more than 2 points off the entry.
        addFault(faults, "the pointer is out of bounds on " + focus.label);
    } else if (!near(at, expected, 2.0f)) {
        addFault(faults, "the pointer is not on " + focus.label);
    }
}

bool agrees(WalkKey key, const engine::Vec2& from, const engine::Vec2& to, float tolerance) {
    switch (key) {
        case WalkKey::Left:
            // A small step against the key is tolerated: Left from x = 100 with a tolerance of 10
            // may end at 108 but not at 112. World y grows upwards, so Up expects a larger y.
            return to.x <= from.x + tolerance;
        case WalkKey::Right:
            return to.x >= from.x - tolerance;
        case WalkKey::Up:
            return to.y >= from.y - tolerance;
        case WalkKey::Down:
            return to.y <= from.y + tolerance;
        default:
            return true;
    }
}

}  // namespace

void RemoteWalker::walkLevel(size_t levelIndex) {
    Level& level = *levels_[levelIndex];
    const size_t walkIndex = level.walkIndex;
    // Looks the record up at each use, because probeEnter appends screens to the report and a kept
    // reference could then dangle.
    auto walk = [this, walkIndex]() -> ScreenWalk& { return report_.screens[walkIndex]; };
    walk().depth = level.depth;

    // Breadth first over the arrows from the start.
    std::map<std::string, std::vector<WalkKey>> paths;
    std::map<std::string, std::string> labels;
    std::vector<std::string> order;
    for (const Entry& entry : entriesOf(level.scene)) labels[entry.id] = entry.label;
    if (!level.startId.empty()) {
        paths[level.startId] = {};
        order.push_back(level.startId);
        walk().startEntry = labels[level.startId];
        driver_.reachedFocus(level.name, labels[level.startId], 0);
    }
    std::deque<std::string> queue(order.begin(), order.end());
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        for (WalkKey key : kArrows) {
            // Each arrow is tried from the same entry, so the way there is replayed before every
            // press. If it no longer leads there, the remaining arrows of this entry are given up.
            if (!restore(levelIndex, paths[at]) || focusOf(level.scene).id != at) {
                addFault(walk().faults,
                         "the way to " + labels[at] + " (" + keysText(paths[at]) + ") does not lead back");
                break;
            }
            QuorvelLib::Scene* scene = level.scene;
            // Centres are taken before the press, so both ends of the move are measured in the
            // same layout even if the press scrolls a list.
            std::map<std::string, engine::Vec2> centres;
            for (const Entry& entry : entriesOf(scene)) {
                centres[entry.id] = centreOf(entry.info->node);
                labels.emplace(entry.id, entry.label);
            }
            driver_.press(key);
            if (runningScreen() != scene) {
                addFault(walk().faults,
                         std::string(walkKeyName(key)) + " on " + labels[at] + " left the screen");
                // Makes the next restore rebuild the screen, so the remaining arrows can still be
                // tried.
                level.dirty = true;
                continue;
            }
            checkFocus(scene, options_, level.name, walk().faults);
            const Entry reached = focusOf(scene);
            // An arrow that does not move the focus is normal at an edge; a lost focus has already
            // been reported by checkFocus.
            if (reached.id.empty() || reached.id == at) continue;
            labels.emplace(reached.id, reached.label);
            // An entry that first appeared with this press has no earlier centre, so its direction
            // is not judged.
            if (centres.count(at) && centres.count(reached.id) &&
                !agrees(key, centres[at], centres[reached.id], options_.tolerance)) {
                walk().contrary.push_back({labels[at], key, labels[reached.id]});
            }
            if (paths.count(reached.id)) continue;
            std::vector<WalkKey> path = paths[at];
            path.push_back(key);
            // If Right leads from the start to B and Down from B to C, then C gets the path Right
            // Down, which is 2 presses.
            paths[reached.id] = path;
            order.push_back(reached.id);
            queue.push_back(reached.id);
            driver_.reachedFocus(level.name, reached.label, int(path.size()));
        }
    }
    for (const std::string& id : order) {
        const int presses = int(paths[id].size());
        walk().presses[labels[id]] = presses;
        // The empty test lets the start entry in with its 0 presses; after that only a longer way
        // replaces it, so the first of equals stays.
        if (presses > walk().farthestPresses || walk().farthest.empty()) {
            walk().farthestPresses = presses;
            walk().farthest = labels[id];
        }
    }

    // The controls and entries, on the screen as it opens, against what the arrows reached.
    if (restore(levelIndex, {})) {
        std::vector<engine::Node*> controls;
        collectControls(level.scene, level.scene->getPointer(), controls);
        const std::vector<Entry> entries = entriesOf(level.scene);
        std::vector<const engine::Node*> reachedNodes;
        for (const Entry& entry : entries) {
            walk().entries.push_back(entry.label);
            // Reached nodes are collected in a pass of their own, because the coverage test below
            // needs the full list.
            if (paths.count(entry.id)) reachedNodes.push_back(entry.info->node);
        }
        for (const Entry& entry : entries) {
            const bool shown = KeyMgr::isShownInTree(entry.info->node);
            // A shown entry counts as a control even if its node takes no touches itself; the
            // search keeps nodes already collected from being listed twice.
            if (shown && std::find(controls.begin(), controls.end(), entry.info->node) == controls.end())
                controls.push_back(entry.info->node);
            if (shown && !paths.count(entry.id)) walk().unreachedEntries.push_back(entry.label);
        }
        for (engine::Node* control : controls) {
            walk().controls.push_back(controlLabel(control));
            // A control is covered if it is the node of a reached entry or lies inside one, such
            // as a button within a focused row.
            const bool covered = std::any_of(reachedNodes.begin(), reachedNodes.end(),
                                             [control](const engine::Node* n) { return inside(control, n); });
            if (!covered) walk().unreachedControls.push_back(controlLabel(control));
        }
    } else {
        addFault(walk().faults, "the screen did not open again with its first focus");
    }

    // The centre key on every reached entry, and what it opens.
    if (level.depth < options_.depth) {
        for (const std::string& id : order) probeEnter(levelIndex, id, paths[id]);
    }
    // Done last, because Back is expected to close the screen.
    checkBack(levelIndex);
}

void RemoteWalker::probeEnter(size_t levelIndex, const std::string& id, const std::vector<WalkKey>& path) {
    if (!restore(levelIndex, path)) return;
    Level& level = *levels_[levelIndex];
    QuorvelLib::Scene* scene = level.scene;
    // Copied before the press: its id and label stay usable, while its info pointer may not
    // outlive the key and is not used after it.
    const Entry entry = focusOf(scene);
    if (entry.id != id) return;
    const size_t walkIndex = level.walkIndex;
    pressAndSettle(WalkKey::Enter);
    // Whatever the press changed, the next probe starts from the screen as it opens.
    level.dirty = true;
    QuorvelLib::Scene* top = QuorvelLib::Director::getCurrentScene();
    if (top == scene && runningScreen() == scene) return;
    // The walked screen itself is gone, so there is no way back by key; the change is noted and
    // all levels have to be rebuilt.
    if (!onStack(scene)) {
        report_.screens[walkIndex].opens.push_back(entry.label + ": replaced by " + screenName(top));
        for (Level* each : levels_) each->dirty = true;
        return;
    }
    if (!top || top == scene) {
        level.dirty = true;
        return;
    }
    const std::string name = screenName(top);
    report_.screens[walkIndex].opens.push_back(entry.label + ": " + name);
    level.dirty = true;
    const bool skipped = options_.skip && options_.skip(top);
    // Without the name check, two screens that open each other would be walked without end.
    if (skipped || walkedScreens_.count(name)) {
        // Only Back: the screen must let the player return.
        QuorvelLib::Scene* under = beneath(top);
        pressAndSettle(WalkKey::Back);
        if (QuorvelLib::Director::getCurrentScene() != under && !isQuestion(top)) {
            addFault(report_.screens[walkIndex].faults,
                     "Back on " + name + " (opened by " + entry.label + ") does not return");
        }
        return;
    }
    // Inserted before the recursion, so the new screen cannot start a walk of itself from one of
    // its own entries.
    walkedScreens_.insert(name);
    auto* popup = new Level();
    popup->scene = top;
    popup->name = name;
    // The route is the parent's route, the arrows to the entry and the centre key. From the root,
    // whose route is empty, an entry one Right away gives Right Enter.
    popup->route = level.route;
    popup->route.insert(popup->route.end(), path.begin(), path.end());
    popup->route.push_back(WalkKey::Enter);
    popup->startId = focusOf(top).id;
    popup->depth = level.depth + 1;
    // Taken before the record is appended, so the old size is the index of the new record.
    popup->walkIndex = report_.screens.size();
    report_.screens.emplace_back();
    report_.screens.back().screen = name;
    report_.screens.back().openedFrom = level.name + " / " + entry.label;
    levels_.push_back(popup);
    walkLevel(levels_.size() - 1);
}

void RemoteWalker::checkBack(size_t levelIndex) {
    const size_t walkIndex = levels_[levelIndex]->walkIndex;
    if (!restore(levelIndex, {})) {
        addFault(report_.screens[walkIndex].faults, "the screen did not open again for Back");
        return;
    }
    Level& level = *levels_[levelIndex];
    QuorvelLib::Scene* scene = level.scene;
    // Has to be known before Back, which may take the screen off the stack.
    QuorvelLib::Scene* under = beneath(scene);
    pressAndSettle(WalkKey::Back);
    // Back may have closed this screen or changed others, so no level may use its pointer without
    // a rebuild.
    for (Level* each : levels_) each->dirty = true;
    ScreenWalk& result = report_.screens[walkIndex];
    QuorvelLib::Scene* top = QuorvelLib::Director::getCurrentScene();
    result.backShows = screenName(top);
    if (!onStack(scene)) {
        // Leaving counts only if the screen beneath is both the running one and the framework's
        // current one; any other screen showing up is reported as Other.
        result.back = runningScreen() == under && top == under ? BackResult::Leaves : BackResult::Other;
    } else if (top == scene) {
        result.back = BackResult::Nothing;
    } else if (isQuestion(top)) {
        result.back = BackResult::Question;
        // A question should itself answer to Back: the second press is recorded as closing it only
        // if the asking screen is again current and running.
        pressAndSettle(WalkKey::Back);
        result.questionClosesOnBack =
            QuorvelLib::Director::getCurrentScene() == scene && runningScreen() == scene;
    } else {
        result.back = BackResult::Other;
    }
}

void RemoteWalker::randomWalk(RandomWalk& random) {
    // The same seed gives the same keys, because the output of mt19937 is fixed by the standard
    // and the plain remainder avoids library-specific distributions. A fault can thus be repeated.
    std::mt19937 source(options_.seed);
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) {
        addFault(random.faults, "the screen did not open for the random walk");
        return;
    }
    const WalkKey keys[] = {WalkKey::Left,  WalkKey::Right, WalkKey::Up,  WalkKey::Down,
                            WalkKey::Enter, WalkKey::Back,  WalkKey::Menu};
    for (int k = 0; k < options_.randomKeys; ++k) {
        // Back or another key may have closed the screen. It is then opened again and counted, and
        // the walk goes on with the next key of the sequence.
        if (!onStack(root)) {
            driver_.settle();
            root = driver_.reopen();
            ++random.reopened;
            if (!root) {
                addFault(random.faults, "the screen did not open again after key " + std::to_string(k));
                break;
            }
        }
        const WalkKey key = keys[source() % std::size(keys)];
        QuorvelLib::Scene* before = runningScreen();
        // An exception becomes a fault and the walk continues, so one failing key does not hide
        // what later keys do. The key is counted either way.
        try {
            driver_.press(key);
        } catch (const std::exception& e) {
            addFault(random.faults, std::string("key ") + walkKeyName(key) + " threw: " + e.what());
        } catch (...) {
            addFault(random.faults, std::string("key ") + walkKeyName(key) + " threw");
        }
        ++random.keys;
        // Settles after every 20th key (k = 19, 39 and so on), so most keys arrive while earlier
        // work may still be under way.
        if (k % 20 == 19) driver_.settle();
        if (engine::Director::shared().isEnded()) {
            addFault(random.faults, "the frame loop stopped after key " + std::to_string(k));
            break;
        }
        // A screen that came up with this key places its focus from its next frame on.
        QuorvelLib::Scene* shown = runningScreen();
        if (shown && shown == before && !(options_.skip && options_.skip(shown)) &&
            shown == QuorvelLib::Director::getCurrentScene()) {
            // A list of its own lets each fault get the screen's name in front before it joins the
            // faults of the whole walk, where repeats are dropped.
            std::vector<std::string> faults;
            checkFocus(shown, options_, screenName(shown), faults);
            for (const std::string& fault : faults) addFault(random.faults, screenName(shown) + ": " + fault);
        }
    }
    // At the end the outstanding work must come to rest; a false result from the driver is a fault
    // of the walk.
    if (!driver_.settle()) addFault(random.faults, "requests were still in flight after the walk");
    // One more frame runs before the final look at the stage, so a scene change still pending can
    // take effect.
    driver_.frame();
    if (!engine::Director::shared().getRunningScene()) addFault(random.faults, "nothing runs after the walk");
    random.exits = driver_.exits();
}

}  // namespace testsupport
