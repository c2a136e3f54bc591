#include "tools/walk/RemoteWalker.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <iterator>
#include <random>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "framework/Director.h"
#include "framework/KeyMgr.h"
#include "framework/Scene.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Node.h"
#include "platform/engine/TargetHandle.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/focus/keyControl_gezi.h"

namespace clubsim::walk {

namespace {

constexpr WalkKey kArrows[] = {WalkKey::Left, WalkKey::Right, WalkKey::Up, WalkKey::Down};
// At most this many faults of one kind are kept per screen.
constexpr size_t kFaultLimit = 12;

QuorvelLib::Scene* runningScreen() {
    return dynamic_cast<QuorvelLib::Scene*>(engine::Director::shared().getRunningScene());
}

const std::deque<QuorvelLib::Scene*>& stack() {
    return QuorvelLib::Director::s_sceneStack;
}

bool onStack(const QuorvelLib::Scene* scene) {
    return std::find(stack().begin(), stack().end(), scene) != stack().end();
}

// A screen the walk remembers across presses. A key may destroy it (a login replaces every
// screen) and a screen made afterwards may be given its address, so the walk asks whether it is
// still the one it saw, never only whether the address matches; which address the allocator hands
// out depends on the frames the answers took, and with it what the walk would report.
class SeenScreen {
public:
    explicit SeenScreen(QuorvelLib::Scene* scene) : scene_(scene) {
        if (scene) life_ = scene->lifeLink();
    }
    bool alive() const { return scene_ && life_.alive(); }
    // Whether the screen given is this one, still alive.
    bool is(const QuorvelLib::Scene* other) const { return other && other == scene_ && alive(); }
    bool onStack() const { return alive() && ::clubsim::walk::onStack(scene_); }

private:
    QuorvelLib::Scene* scene_ = nullptr;
    engine::TargetHandle::Link life_;
};

// The screen below the given one on the framework's stack, or null.
QuorvelLib::Scene* beneath(const QuorvelLib::Scene* scene) {
    auto it = std::find(stack().begin(), stack().end(), scene);
    if (it == stack().end() || it == stack().begin()) return nullptr;
    return *std::prev(it);
}

bool isQuestion(const QuorvelLib::Scene* scene) {
    return dynamic_cast<const tq::ConfirmDialog*>(scene) || dynamic_cast<const tq::MessageBoxEx_Tq*>(scene);
}

bool inTreeOf(const engine::Node* node, const engine::Node* root) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool near(const engine::Vec2& a, const engine::Vec2& b, float by) {
    return std::fabs(a.x - b.x) <= by && std::fabs(a.y - b.y) <= by;
}

bool withinPointerBounds(const engine::Vec2& p) {
    return p.x >= KeyMgr::kVisibleMinX && p.x <= KeyMgr::kVisibleMaxX && p.y >= KeyMgr::kVisibleMinY &&
           p.y <= KeyMgr::kVisibleMaxY;
}

bool parked(const engine::Vec2& p) {
    return near(p, KeyMgr::kParkedPointer, 1.0f) || near(p, keyControl_gezi::kParkedPointer, 1.0f);
}

void addFault(std::vector<std::string>& faults, const std::string& fault) {
    if (faults.size() >= kFaultLimit) return;
    if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
}

// What the focus checks found: each finding once per screen, with the first focus that showed
// it, at most kFindingLimit of them.
constexpr size_t kFindingLimit = 60;
void addFinding(ScreenWalk& walk, const std::string& finding, const std::string& where) {
    if (walk.findings.size() >= kFindingLimit) return;
    for (const std::string& known : walk.findings) {
        if (known.compare(0, finding.size(), finding) == 0 && known.compare(finding.size(), 2, " (") == 0) return;
    }
    walk.findings.push_back(finding + " (" + where + ")");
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
            plain = name.substr(i, length);
            i += length;
        } else {
            ++i;
        }
    }
    return plain.empty() ? name : plain;
}

const ScreenWalk* WalkReport::find(const std::string& name) const {
    for (const ScreenWalk& walk : screens) {
        if (walk.screen == name) return &walk;
    }
    return nullptr;
}

// --- Entries: who holds them, which one has the focus -----------------------------------------

namespace {

// An entry of a screen as the walker names it across re-openings: its holder (the key manager
// "k", or a focus state by its class and the place of its first entry) and its place in
// registration order.
struct Entry {
    std::string id;
    std::string label;
    const buttonInfo* info = nullptr;
};

std::string placeOf(const engine::Node* node, const engine::Node* screen);

// A state is named by what the screen shows, never by where it sits in memory: the heap gives
// a re-opened screen and its states other addresses, and two lists of one class are told apart
// by the place of their first entry.
std::string holderOf(const QuorvelLib::Scene* scene, const KeyMgrState* state) {
    if (!state) return "k";
    std::string holder = std::string("s") + typeid(*state).name();
    const auto* base = dynamic_cast<const CBaseKeyState*>(state);
    if (base && !base->getButtons().empty())
        holder += placeOf(base->getButtons().begin()->second.node, scene);
    return holder;
}

std::string labelOf(const buttonInfo& info, size_t ordinal) {
    if (!info.name.empty()) return info.name;
    if (info.node && !info.node->getName().empty()) return info.node->getName();
    return "#" + std::to_string(ordinal);
}

// Every entry of the key manager and of its installed focus state, state first.
std::vector<Entry> entriesOf(QuorvelLib::Scene* scene) {
    std::vector<Entry> entries;
    auto addAll = [&](const std::map<int, buttonInfo>& buttons, const std::string& holder) {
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
        auto it = scene->getButtons().find(scene->getCurKey());
        if (it != scene->getButtons().end()) focused = &it->second;
    }
    if (!focused) return {};
    for (const Entry& entry : entriesOf(scene)) {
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
    const size_t ordinal = std::stoul(id.substr(colon + 1));
    if (holder != "k") {
        auto* state = dynamic_cast<keyControl_gezi*>(scene->getState());
        if (!state || holderOf(scene, state) != holder || ordinal >= state->getButtons().size()) return false;
        state->setcurbtn(std::next(state->getButtons().begin(), long(ordinal)));
        return true;
    }
    if (ordinal >= scene->getButtons().size()) return false;
    scene->setkeybyname(std::next(scene->getButtons().begin(), long(ordinal))->second.name);
    return true;
}

// Where the focus stands on a screen: the installed state, the key manager's own entry and the
// focused entry, so that a probe can put all three back.
struct FocusSnapshot {
    std::string state;
    long keyOrdinal = -1;
    std::string focus;
};

FocusSnapshot snapshotOf(QuorvelLib::Scene* scene) {
    FocusSnapshot snapshot;
    if (auto* state = dynamic_cast<CBaseKeyState*>(scene->getState()))
        snapshot.state = holderOf(scene, state);
    const auto& buttons = scene->getButtons();
    auto it = buttons.find(scene->getCurKey());
    if (it != buttons.end()) snapshot.keyOrdinal = long(std::distance(buttons.begin(), it));
    snapshot.focus = focusOf(scene).id;
    return snapshot;
}

// Puts the focus back as it stood; false when the screen holds other entries or another state now.
bool putBack(QuorvelLib::Scene* scene, const FocusSnapshot& snapshot) {
    auto* state = dynamic_cast<CBaseKeyState*>(scene->getState());
    if ((state ? holderOf(scene, state) : std::string()) != snapshot.state) return false;
    const auto& buttons = scene->getButtons();
    if (snapshot.keyOrdinal >= 0) {
        if (size_t(snapshot.keyOrdinal) >= buttons.size()) return false;
        scene->setkeybyname(std::next(buttons.begin(), snapshot.keyOrdinal)->second.name);
        if (snapshotOf(scene).keyOrdinal != snapshot.keyOrdinal) return false;
    }
    if (state && !snapshot.focus.empty() && snapshot.focus.compare(0, 2, "k:") != 0 &&
        !focusOn(scene, snapshot.focus))
        return false;
    return true;
}

// The controls a finger could use: shown, enabled widgets that take touches and have a touch
// listener, and text fields; lists themselves are not controls (their rows are).
void collectControls(engine::Node* node, const engine::Node* pointer, std::vector<engine::Node*>& out) {
    if (!node || !node->isVisible() || node == pointer) return;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        const bool list = dynamic_cast<engine::ui::ScrollView*>(widget) != nullptr;
        const bool field = dynamic_cast<engine::ui::TextField*>(widget) != nullptr;
        if (!list && widget->isEnabled() && widget->isTouchEnabled() &&
            (widget->hasTouchEventListener() || field))
            out.push_back(widget);
    }
    for (engine::Node* child : node->getChildren()) collectControls(child, pointer, out);
}

// A node's place in its screen, the same on every opening of the screen: the child index at
// each level from the screen down.
std::string placeOf(const engine::Node* node, const engine::Node* screen) {
    std::string place;
    for (const engine::Node* n = node; n && n != screen; n = n->getParent()) {
        const engine::Node* parent = n->getParent();
        if (!parent) return "";
        const auto& children = parent->getChildren();
        const auto found = std::find(children.begin(), children.end(), n);
        // A scroll view lists its inner container's children as its own, so the container is
        // under no index of it: it gets a mark of its own, the same however many rows it holds.
        const std::string index =
            found == children.end() ? std::string("inner") : std::to_string(found - children.begin());
        place = "/" + index + place;
    }
    return place;
}

// Whether the control is the entry's node or lies inside it, by their places.
bool coveredBy(const std::string& control, const std::string& entry) {
    return !entry.empty() && control.compare(0, entry.size(), entry) == 0 &&
           (control.size() == entry.size() || control[entry.size()] == '/');
}

std::string controlLabel(const engine::Node* node) {
    return node->getName().empty() ? std::string("(unnamed)") : node->getName();
}

}  // namespace

struct RemoteWalker::Level {
    QuorvelLib::Scene* scene = nullptr;
    // Whether scene is still the screen this level walks (see SeenScreen).
    engine::TargetHandle::Link life;
    void show(QuorvelLib::Scene* shown) {
        scene = shown;
        life = shown ? shown->lifeLink() : engine::TargetHandle::Link();
    }
    bool shows(const QuorvelLib::Scene* other) const { return other && other == scene && life.alive(); }
    std::string name;
    // The keys from a fresh opening of the walked screen to this screen with its first focus.
    std::vector<WalkKey> route;
    std::string startId;
    FocusSnapshot start;
    int depth = 0;
    size_t walkIndex = 0;
    bool dirty = false;
    // The screen as one of its tabs shows it: the tab is picked on every opening.
    bool tab = false;
    // The route picks a tab of the walked screen on the way, so the walked screen no longer shows
    // as it opens once the route is replayed.
    bool throughTab = false;
};

RemoteWalker::RemoteWalker(WalkDriver& driver, WalkOptions options)
    : driver_(driver), options_(std::move(options)) {}

void RemoteWalker::settleFrames() {
    driver_.settle();
    engine::Director& director = engine::Director::shared();
    int calm = 0;
    for (int i = 0; i < options_.settleFrames && calm < 3; ++i) {
        driver_.frame();
        // A screen that sends a request every frame (a chain of calls) is not done yet.
        const bool sending = engine::HttpClient::getInstance()->pendingCount() > 0;
        driver_.settle();
        const bool still = !sending && !director.isRunningTransitionScene() && runningScreen() != nullptr &&
                           runningScreen() == QuorvelLib::Director::getCurrentScene();
        calm = still ? calm + 1 : 0;
    }
}

void RemoteWalker::letOpen() {
    for (int i = 0; i < options_.openingFrames; ++i) {
        driver_.frame();
        driver_.settle();
    }
    // A screen whose opening plays longer (a reveal of a row a second) gets its own frames.
    const auto longer = options_.longerOpenings.find(screenName(QuorvelLib::Director::getCurrentScene()));
    if (longer != options_.longerOpenings.end()) {
        for (int i = options_.openingFrames; i < longer->second; ++i) {
            driver_.frame();
            driver_.settle();
        }
    }
    settleFrames();
}

void RemoteWalker::pressAndSettle(WalkKey key) {
    driver_.press(key);
    settleFrames();
}

bool RemoteWalker::rebuild(size_t levelIndex) {
    Level& level = *levels_[levelIndex];
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) return false;
    letOpen();
    for (Level* other : levels_) other->dirty = true;
    levels_[0]->show(runningScreen());
    levels_[0]->dirty = level.throughTab;
    for (WalkKey key : level.route) {
        driver_.press(key);
        if (key == WalkKey::Enter) {
            letOpen();
        } else {
            settleFrames();
        }
    }
    QuorvelLib::Scene* shown = runningScreen();
    if (!shown || screenName(shown) != level.name) return false;
    level.show(shown);
    level.dirty = false;
    level.start = snapshotOf(shown);
    return level.startId.empty() || focusOf(shown).id == level.startId;
}

bool RemoteWalker::restore(size_t levelIndex, const std::vector<WalkKey>& path) {
    Level& level = *levels_[levelIndex];
    bool fresh = false;
    if (level.dirty || !level.shows(runningScreen()) ||
        !level.shows(QuorvelLib::Director::getCurrentScene()) || level.tab ||
        options_.reopenBeforeProbe.count(level.name)) {
        if (!rebuild(levelIndex)) return false;
        fresh = true;
    }
    if (!fresh) {
        if (!putBack(level.scene, level.start)) {
            if (!rebuild(levelIndex)) return false;
        } else {
            driver_.frame();
            if (focusOf(level.scene).id != level.startId && !rebuild(levelIndex)) return false;
        }
    }
    for (WalkKey key : path) driver_.press(key);
    return level.shows(runningScreen());
}

WalkReport RemoteWalker::walk() {
    report_ = WalkReport();
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) {
        report_.root = "(did not open)";
        return report_;
    }
    const std::string rootName = screenName(root);
    letOpen();
    if (!onStack(root) || QuorvelLib::Director::getCurrentScene() != root) {
        // A screen that hands over to the next one by itself, in its place or over it: its
        // successor is walked on its own; the random walk plays on from wherever it led.
        report_.root = rootName;
        report_.screens.emplace_back();
        report_.screens.back().screen = report_.root;
        report_.screens.back().givesWayTo = screenName(QuorvelLib::Director::getCurrentScene());
        seeOpening();
        if (options_.randomKeys > 0) randomWalk(report_.random);
        return report_;
    }
    root = runningScreen();
    auto* level = new Level();
    level->show(root);
    level->name = screenName(root);
    level->startId = focusOf(root).id;
    level->start = snapshotOf(root);
    report_.root = level->name;
    report_.screens.emplace_back();
    report_.screens.back().screen = level->name;
    levels_.push_back(level);
    walkedScreens_.insert(level->name);
    walkLevel(0);
    if (options_.randomKeys > 0) randomWalk(report_.random);
    for (Level* each : levels_) delete each;
    levels_.clear();
    return report_;
}

namespace {

// Whether the pointer's finger is drawn wholly inside the screen.
bool fingerWhollyOnScreen(const engine::Node* pointer) {
    const engine::Size window = engine::Director::shared().getWinSize();
    const engine::Rect finger = KeyMgr::fingerRect(pointer);
    const float slack = 0.5f;
    return finger.getMinX() >= -slack && finger.getMinY() >= -slack &&
           finger.getMaxX() <= window.width + slack && finger.getMaxY() <= window.height + slack;
}

// The checks after every press on a screen being walked.
void checkFocus(QuorvelLib::Scene* scene, const WalkOptions& options, const std::string& name,
                std::vector<std::string>& faults, std::vector<std::string>& notes) {
    const std::vector<Entry> entries = entriesOf(scene);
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
        // The focus rules hide a control by its own flag or its parent's; one inside a hidden
        // node further up still takes the focus and the pointer (a note, not a fault).
        if (pointerShown && !parked(at)) {
            std::string hidden;
            for (const engine::Node* n = node; n; n = n->getParent())
                if (!n->isVisible())
                    hidden += " " + (n->getName().empty() ? std::string("(unnamed)") : n->getName());
            const std::string line =
                "the pointer shows while " + focus.label + " is hidden (by" + hidden + ")";
            addFault(KeyMgr::isShownWithParent(node) ? notes : faults, line);
        }
        return;
    }
    auto mark = options.focusMarks.find(name);
    if (mark != options.focusMarks.end() && mark->second(*focus.info)) return;
    const engine::Vec2 expected = KeyMgr::pointerPlace(*focus.info);
    if (!pointerShown) {
        addFault(faults, "the player does not see the focus on " + focus.label);
    } else if (!withinPointerBounds(at)) {
        addFault(faults, "the pointer is out of bounds on " + focus.label);
    } else if (!near(at, expected, 2.0f)) {
        addFault(faults, "the pointer is not on " + focus.label);
    } else if (!fingerWhollyOnScreen(pointer)) {
        addFault(faults, "the pointer's finger reaches past the edge of the screen on " + focus.label);
    }
}

bool agrees(WalkKey key, const engine::Vec2& from, const engine::Vec2& to, float tolerance) {
    switch (key) {
        case WalkKey::Left:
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
    auto walk = [this, walkIndex]() -> ScreenWalk& { return report_.screens[walkIndex]; };
    walk().depth = level.depth;

    // Breadth first over the arrows from the start.
    std::map<std::string, std::vector<WalkKey>> paths;
    std::map<std::string, std::string> labels;
    // The places of the entries the arrows reached (a list's rows belong to a state that is only
    // installed once the arrows enter the list).
    std::set<std::string> reachedPlaces;
    // The moves seen: from an entry to the entries its arrows lead to.
    std::map<std::string, std::set<std::string>> moves;
    std::vector<std::string> order;
    for (const Entry& entry : entriesOf(level.scene)) labels[entry.id] = entry.label;
    if (!level.startId.empty()) {
        if (const buttonInfo* info = focusOf(level.scene).info)
            reachedPlaces.insert(placeOf(info->node, level.scene));
        paths[level.startId] = {};
        order.push_back(level.startId);
        walk().startEntry = labels[level.startId];
        seeFocus(levelIndex, labels[level.startId], 0);
    } else {
        seeFocus(levelIndex, "", 0);
    }
    // Back first on the walked screen, as it opened: what the centre key does later may change
    // what the game shows next time (an agreement given, a reward taken). A screen the centre key
    // opened gets Back once its arrows are walked: the way to it may not open it twice (a reward
    // claimed, the day's sweeps used), and it stays up while only the arrows are pressed.
    if (level.depth == 0) checkBack(levelIndex);
    std::deque<std::string> queue(order.begin(), order.end());
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        for (WalkKey key : kArrows) {
            if (!restore(levelIndex, paths[at]) || focusOf(level.scene).id != at) {
                addFault(walk().faults,
                         "the way to " + labels[at] + " (" + keysText(paths[at]) + ") does not lead back");
                break;
            }
            QuorvelLib::Scene* scene = level.scene;
            std::map<std::string, engine::Vec2> centres;
            for (const Entry& entry : entriesOf(scene)) {
                centres[entry.id] = centreOf(entry.info->node);
                labels.emplace(entry.id, entry.label);
            }
            driver_.press(key);
            if (!level.shows(runningScreen())) {
                addFault(walk().faults,
                         std::string(walkKeyName(key)) + " on " + labels[at] + " left the screen");
                level.dirty = true;
                continue;
            }
            // A list that follows the focus moves in the frame of the key; the pointer is on the
            // control again from the next one.
            driver_.frame();
            checkFocus(scene, options_, level.name, walk().faults, walk().notes);
            const Entry reached = focusOf(scene);
            const bool stayed = reached.id.empty() || reached.id == at;
            walk().arrows.push_back({labels[at], key, stayed ? std::string() : reached.label});
            if (stayed) continue;
            moves[at].insert(reached.id);
            labels.emplace(reached.id, reached.label);
            reachedPlaces.insert(placeOf(reached.info->node, scene));
            if (centres.count(at) && centres.count(reached.id) &&
                !agrees(key, centres[at], centres[reached.id], options_.tolerance)) {
                walk().contrary.push_back({labels[at], key, labels[reached.id]});
            }
            if (paths.count(reached.id)) continue;
            std::vector<WalkKey> path = paths[at];
            path.push_back(key);
            paths[reached.id] = path;
            order.push_back(reached.id);
            queue.push_back(reached.id);
            seeFocus(levelIndex, reached.label, int(path.size()));
        }
    }
    // A trap: an entry the arrows reach but from which they never lead back to the start.
    std::set<std::string> backToStart{level.startId};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [from, targets] : moves) {
            if (backToStart.count(from)) continue;
            for (const std::string& to : targets) {
                if (backToStart.count(to)) {
                    backToStart.insert(from);
                    grew = true;
                    break;
                }
            }
        }
    }
    for (const std::string& id : order) {
        if (!backToStart.count(id)) walk().traps.push_back(labels[id]);
    }
    for (const std::string& id : order) {
        const int presses = int(paths[id].size());
        walk().presses[labels[id]] = presses;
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
        for (const Entry& entry : entries) {
            walk().entries.push_back(entry.label);
            const bool shown = KeyMgr::isShownInTree(entry.info->node);
            if (shown && std::find(controls.begin(), controls.end(), entry.info->node) == controls.end())
                controls.push_back(entry.info->node);
        }
        for (engine::Node* control : controls) {
            walk().controls.push_back(controlLabel(control));
            const std::string place = placeOf(control, level.scene);
            const bool covered =
                std::any_of(reachedPlaces.begin(), reachedPlaces.end(),
                            [&place](const std::string& entry) { return coveredBy(place, entry); });
            if (!covered) walk().unreachedControls.push_back(controlLabel(control));
        }
    } else {
        addFault(walk().faults, "the screen did not open again with its first focus");
    }
    if (level.depth > 0) checkBack(levelIndex);

    // The centre key on every reached entry, and what it opens; the entries that change what the
    // screen shows next time last.
    if (level.depth < options_.depth) {
        const auto last = options_.pressLast.find(level.name);
        auto pressedLast = [&](const std::string& id) {
            return last != options_.pressLast.end() && last->second.count(labels[id]) > 0;
        };
        for (const std::string& id : order) {
            if (!pressedLast(id)) probeEnter(levelIndex, id, paths[id]);
        }
        for (const std::string& id : order) {
            if (pressedLast(id)) probeEnter(levelIndex, id, paths[id]);
        }
    }

    // Then the screen once more from each of its tabs (not from a tab's own walk).
    const auto tabs = options_.tabs.find(level.name);
    if (!level.tab && tabs != options_.tabs.end()) {
        for (const std::string& id : order) {
            if (tabs->second.count(labels[id])) walkTab(levelIndex, id, paths[id]);
        }
    }
}

void RemoteWalker::seeOpening() {
    // Opened again, as the player sees it in its first frame, before it hands over.
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) return;
    for (int i = 0; i < 10 && runningScreen() != root && onStack(root); ++i) driver_.frame();
    if (runningScreen() != root) return;
    ScreenWalk& walk = report_.screens.back();
    FocusSeen seen;
    seen.scene = root;
    seen.screen = walk.screen;
    std::vector<std::string> findings;
    for (const FocusCheck& check : options_.focusChecks) check(seen, findings);
    for (const std::string& finding : findings) addFinding(walk, finding, "as it opens");
    driver_.reachedFocus(seen);
}

void RemoteWalker::seeFocus(size_t levelIndex, const std::string& entry, int presses) {
    Level& level = *levels_[levelIndex];
    ScreenWalk& walk = report_.screens[level.walkIndex];
    driver_.showFocus();
    FocusSeen seen;
    seen.scene = runningScreen();
    seen.screen = level.name;
    seen.openedFrom = walk.openedFrom;
    seen.entry = entry;
    seen.info = seen.scene ? focusOf(seen.scene).info : nullptr;
    seen.presses = presses;
    std::vector<std::string> findings;
    for (const FocusCheck& check : options_.focusChecks) check(seen, findings);
    for (const std::string& finding : findings)
        addFinding(walk, finding, entry.empty() ? std::string("with no focus") : "on " + entry);
    driver_.reachedFocus(seen);
}

void RemoteWalker::probeEnter(size_t levelIndex, const std::string& id, const std::vector<WalkKey>& path) {
    if (!restore(levelIndex, path)) return;
    Level& level = *levels_[levelIndex];
    QuorvelLib::Scene* scene = level.scene;
    const Entry entry = focusOf(scene);
    if (entry.id != id) return;
    const size_t walkIndex = level.walkIndex;
    const SeenScreen pressed(scene);
    std::vector<SeenScreen> before;
    for (QuorvelLib::Scene* each : stack()) before.emplace_back(each);
    const bool question = isQuestion(scene);
    pressAndSettle(WalkKey::Enter);
    // Whatever the press changed, the next probe starts from the screen as it opens.
    level.dirty = true;
    QuorvelLib::Scene* top = QuorvelLib::Director::getCurrentScene();
    if (pressed.is(top) && pressed.is(runningScreen())) return;
    if (!top) return;
    const std::string name = screenName(top);
    ScreenWalk::Opened opened;
    opened.entry = entry.label;
    opened.screen = name;
    if (!pressed.onStack()) {
        for (Level* each : levels_) each->dirty = true;
        opened.replaced = true;
        // The screen left (back to one beneath), a question's answer led on, or a screen of the
        // table (walked on its own) or one walked already took its place: nothing to press Back on.
        const bool fresh = std::none_of(before.begin(), before.end(),
                                        [top](const SeenScreen& seen) { return seen.is(top); });
        const bool skipped = options_.skip && options_.skip(top);
        if (!fresh || question || skipped || walkedScreens_.count(name)) {
            report_.screens[walkIndex].opened.push_back(opened);
            return;
        }
        // A new screen in this one's place (the quiz's question over the quiz): walked as a row of
        // its own, its way there the same keys from a fresh opening.
    }
    if (pressed.is(top)) return;
    const bool skipped = options_.skip && options_.skip(top);
    if (skipped || walkedScreens_.count(name)) {
        // Only Back: what it does there is the screen's own rule.
        opened.back = backOn(top, opened.backShows);
        if (opened.back == BackResult::Nothing && QuorvelLib::Director::getCurrentScene() == top) {
            // A screen that holds Back while it comes up (a reward popup dealing its cards) gets
            // the frames a walked screen opens with, then Back once more, if it still stands (a
            // screen that hands over by itself keeps its answer).
            letOpen();
            if (QuorvelLib::Director::getCurrentScene() == top && runningScreen() == top)
                opened.back = backOn(top, opened.backShows);
        }
        report_.screens[walkIndex].opened.push_back(opened);
        return;
    }
    letOpen();
    top = QuorvelLib::Director::getCurrentScene();
    if (screenName(top) != name) {
        // A screen that hands over to the next by itself (a show that plays once): the next one
        // is walked as what the key opens, if the walk goes there.
        opened.givesWayTo = screenName(top);
        report_.screens[walkIndex].opened.push_back(opened);
        return;
    }
    opened.walked = true;
    report_.screens[walkIndex].opened.push_back(opened);
    walkedScreens_.insert(name);
    auto* popup = new Level();
    popup->show(top);
    popup->name = name;
    popup->route = level.route;
    popup->route.insert(popup->route.end(), path.begin(), path.end());
    popup->route.push_back(WalkKey::Enter);
    popup->throughTab = level.throughTab;
    popup->startId = focusOf(top).id;
    popup->start = snapshotOf(top);
    popup->depth = level.depth + 1;
    popup->walkIndex = report_.screens.size();
    report_.screens.emplace_back();
    report_.screens.back().screen = name;
    report_.screens.back().openedFrom = level.name + " / " + entry.label;
    levels_.push_back(popup);
    walkLevel(levels_.size() - 1);
}

void RemoteWalker::walkTab(size_t levelIndex, const std::string& id, const std::vector<WalkKey>& path) {
    if (!restore(levelIndex, path)) return;
    Level& level = *levels_[levelIndex];
    QuorvelLib::Scene* scene = level.scene;
    const Entry entry = focusOf(scene);
    if (entry.id != id) return;
    const std::string view = level.name + " / " + entry.label;
    if (!walkedTabs_.insert(view).second) return;
    const SeenScreen pressed(scene);
    pressAndSettle(WalkKey::Enter);
    for (Level* each : levels_) each->dirty = true;
    if (!pressed.is(QuorvelLib::Director::getCurrentScene()) || !pressed.is(runningScreen())) {
        addFault(report_.screens[level.walkIndex].faults,
                 "the centre key on the tab " + entry.label + " did not keep the screen");
        return;
    }
    auto* tab = new Level();
    tab->show(scene);
    tab->name = level.name;
    tab->route = level.route;
    tab->route.insert(tab->route.end(), path.begin(), path.end());
    tab->route.push_back(WalkKey::Enter);
    tab->tab = true;
    tab->throughTab = true;
    tab->startId = focusOf(scene).id;
    tab->start = snapshotOf(scene);
    tab->depth = level.depth;
    tab->walkIndex = report_.screens.size();
    report_.screens.emplace_back();
    report_.screens.back().screen = level.name;
    report_.screens.back().openedFrom = view;
    levels_.push_back(tab);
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
    ScreenWalk& result = report_.screens[walkIndex];
    result.back = backOn(scene, result.backShows, &result.questionClosesOnBack);
    for (Level* each : levels_) each->dirty = true;
}

BackResult RemoteWalker::backOn(QuorvelLib::Scene* scene, std::string& shows, bool* questionCloses) {
    const SeenScreen pressed(scene);
    QuorvelLib::Scene* beneathIt = beneath(scene);
    const SeenScreen under(beneathIt);
    pressAndSettle(WalkKey::Back);
    QuorvelLib::Scene* top = QuorvelLib::Director::getCurrentScene();
    shows = screenName(top);
    if (!pressed.onStack()) {
        // Nothing beneath: it leaves when nothing is left either.
        const bool toUnder = beneathIt ? under.is(runningScreen()) && under.is(top) : !runningScreen() && !top;
        return toUnder ? BackResult::Leaves : BackResult::Other;
    }
    if (pressed.is(top)) return BackResult::Nothing;
    if (!isQuestion(top)) return BackResult::Other;
    if (questionCloses) {
        pressAndSettle(WalkKey::Back);
        *questionCloses = pressed.is(QuorvelLib::Director::getCurrentScene()) && pressed.is(runningScreen());
    }
    return BackResult::Question;
}

void RemoteWalker::randomWalk(RandomWalk& random) {
    std::mt19937 source(options_.seed);
    QuorvelLib::Scene* root = driver_.reopen();
    if (!root) {
        addFault(random.faults, "the screen did not open for the random walk");
        return;
    }
    settleFrames();
    // A screen that handed over by itself: the walk plays on its successor.
    if (!onStack(root)) root = QuorvelLib::Director::getCurrentScene();
    SeenScreen walked(root);
    const WalkKey keys[] = {WalkKey::Left,  WalkKey::Right, WalkKey::Up,  WalkKey::Down,
                            WalkKey::Enter, WalkKey::Back,  WalkKey::Menu};
    std::vector<WalkKey> recent;
    for (int k = 0; k < options_.randomKeys; ++k) {
        if (!walked.onStack()) {
            driver_.settle();
            root = driver_.reopen();
            ++random.reopened;
            if (!root) {
                addFault(random.faults, "the screen did not open again after key " + std::to_string(k));
                break;
            }
            settleFrames();
            if (!onStack(root)) root = QuorvelLib::Director::getCurrentScene();
            walked = SeenScreen(root);
        }
        const WalkKey key = keys[source() % std::size(keys)];
        QuorvelLib::Scene* before = runningScreen();
        // Held until the checks below: a screen the key closes must not be freed and a new one
        // (a second box) built at its address, which would pass for the same screen.
        engine::RefGuard keepBefore(before);
        try {
            driver_.press(key);
        } catch (const std::exception& e) {
            addFault(random.faults, std::string("key ") + walkKeyName(key) + " threw: " + e.what());
        } catch (...) {
            addFault(random.faults, std::string("key ") + walkKeyName(key) + " threw");
        }
        ++random.keys;
        recent.push_back(key);
        // Every answer is in before the next key, so the same keys meet the same screens.
        driver_.settle();
        if (engine::Director::shared().isEnded()) {
            addFault(random.faults, "the frame loop stopped after key " + std::to_string(k));
            break;
        }
        const bool arrow =
            key == WalkKey::Left || key == WalkKey::Right || key == WalkKey::Up || key == WalkKey::Down;
        if (arrow) driver_.frame();
        // A screen that came up with this key places its focus from its next frame on.
        QuorvelLib::Scene* shown = runningScreen();
        if (shown && shown == before && !(options_.skip && options_.skip(shown)) &&
            shown == QuorvelLib::Director::getCurrentScene()) {
            std::vector<std::string> faults;
            std::vector<std::string> notes;
            checkFocus(shown, options_, screenName(shown), faults, notes);
            for (const std::string& note : notes) addFault(random.notes, screenName(shown) + ": " + note);
            for (const std::string& fault : faults) {
                // The fault's first key, and the keys just before it, to play it again.
                std::string before;
                for (size_t i = recent.size() > 8 ? recent.size() - 8 : 0; i < recent.size(); ++i)
                    before += std::string(before.empty() ? "" : " ") + walkKeyName(recent[i]);
                const std::string line = screenName(shown) + ": " + fault;
                bool known = false;
                for (const std::string& kept : random.faults)
                    known = known || kept.compare(0, line.size(), line) == 0;
                if (!known)
                    addFault(random.faults, line + " (key " + std::to_string(k) + ", after " + before + ")");
            }
        }
    }
    if (!driver_.settle()) addFault(random.faults, "requests were still in flight after the walk");
    driver_.frame();
    if (!engine::Director::shared().getRunningScene()) addFault(random.faults, "nothing runs after the walk");
    random.exits = driver_.exits();
}

}  // namespace clubsim::walk
