#pragma once
// The remote walker: plays a screen with the remote's keys only and reports what a player with
// a remote can and cannot do on it (docs/remote-walk.md).
//
// For one open screen it
//   - lists the controls a finger could use (visible, enabled widgets with a touch listener, and
//     text fields) and the focusable entries of the key manager and of its installed focus state;
//   - explores the focus graph breadth first with the four arrows from the starting focus, so it
//     knows the fewest presses that reach each entry; before each probe it puts the focus back on
//     the start and replays the way there (or opens the screen again when that does not lead
//     back), so every probe starts from the screen as the player finds it;
//   - checks after every press that the focus is on an entry whose node is in the running
//     screen's tree, that the pointer is within the key manager's bounds on a shown focus (or
//     parked on a hidden one), and that the player sees the focus: the pointer shown at the
//     entry, or the screen's own focus mark where it shows no pointer;
//   - records every arrow move whose target lies against its arrow (Right to a control whose
//     centre lies to the left, beyond a tolerance), measured on the screen before the press, and
//     every entry the arrows reach but never lead back from to the start (a trap);
//   - presses the centre key on every reached entry, walks the screens it pushes (or that take the
//     screen's place) the same way (down to a depth), and presses Back on the screen and on each
//     of them: the screen leaves and the one beneath runs again, a question opens, nothing
//     happens, or something else;
//   - walks the screen again from each of its tabs the options name, as the centre key on the
//     tab shows it;
//   - plays a seeded random walk of keys (arrows, centre, back, menu) over the screen and what it
//     opens, opening the screen again whenever the walk leaves it, and checks that no frame
//     throws, the frame loop still runs and no request stays in flight.
//
// At every focus position reached for the first time (and on a screen that opens with no focus
// at all) the walker lets the frame settle as the player sees it (the driver's showFocus: the
// pictures loaded and faded in), runs the options' focus checks over that frame, whose findings
// the walk reports for the screen, and hands the frame to the driver (a picture of it).
//
// The walker needs nothing of the test framework: the remote walk test and the desktop host drive
// it through the shared driver of tools/walk/WalkDriver.h.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace QuorvelLib {
class Scene;
}  // namespace QuorvelLib

struct buttonInfo;

namespace clubsim::walk {

enum class WalkKey { Left, Right, Up, Down, Enter, Back, Menu };
const char* walkKeyName(WalkKey key);

// A focus position reached for the first time, in the frame the player sees there.
struct FocusSeen {
    QuorvelLib::Scene* scene = nullptr;
    // The walk's name of the screen and how the walk came to it ("" for the walked screen, else
    // "<screen> / <entry>").
    std::string screen;
    std::string openedFrom;
    // The entry's name ("" on a screen that shows no focus at all), its control and the fewest
    // presses that reach it.
    std::string entry;
    const buttonInfo* info = nullptr;
    int presses = 0;
};

// What the walker asks of whatever runs the game.
class WalkDriver {
public:
    virtual ~WalkDriver() = default;
    // The key released, then one frame.
    virtual void press(WalkKey key) = 0;
    // One frame of the standard length.
    virtual void frame() = 0;
    // Lets every request in flight be answered and handled; false when some were still out.
    virtual bool settle() = 0;
    // Takes every screen above the base away and opens the walked screen again the way its
    // opener opens it: the screen just opened (the walker gives it its opening frames), or null
    // when it did not open.
    virtual QuorvelLib::Scene* reopen() = 0;
    // How often the game asked to exit so far.
    virtual int exits() const { return 0; }
    // The focus rests on a newly reached entry: the frames the player's view needs to settle
    // (pictures still loading or fading in) before it is looked at.
    virtual void showFocus() {}
    // The focus as the player sees it, after the focus checks: the host takes a picture.
    virtual void reachedFocus(const FocusSeen& seen) {}
};

// A check of what the player sees at a focus position: it looks at the last frame drawn (its
// draw log) and adds what it finds, one line each, to the findings.
using FocusCheck = std::function<void(const FocusSeen& seen, std::vector<std::string>& findings)>;

// How the walker plays one screen.
struct WalkOptions {
    // How deep it follows the screens the centre key pushes (0: the walked screen only).
    int depth = 2;
    // The random walk: its length and seed (0 keys: none).
    int randomKeys = 2000;
    uint32_t seed = 1;
    // The screens whose focus the player sees by their own mark, not the pointer: whether the
    // mark shows for the focused entry. By the screen's name.
    std::map<std::string, std::function<bool(const buttonInfo&)>> focusMarks;
    // Screens the walker presses nothing on (by name): the stand-ins of screens not built yet,
    // and the screens walked on their own.
    std::function<bool(const QuorvelLib::Scene*)> skip;
    // A move counts as against its arrow when the target's centre lies more than this far the
    // other way.
    float tolerance = 10.0f;
    // Frames a press of the centre or back key is given to show its result, at most.
    int settleFrames = 60;
    // Frames a screen is given after it opened before the walk starts: its opening animation
    // plays and what it builds at its end is there.
    int openingFrames = 45;
    // Screens (by name) whose opening plays longer, with their frames.
    std::map<std::string, int> longerOpenings;
    // Screens (by name) that keep a focus state's place while the state is not installed (a
    // list whose focused row is kept while the keys are elsewhere): putting the key manager's
    // focus back does not put that place back, so such a screen is opened again before every
    // probe.
    std::set<std::string> reopenBeforeProbe;
    // Screens (by name) with tabs: the entries (by name) on which the centre key shows another
    // set of controls on the same screen. The walker walks the screen again from each such tab
    // as the centre key leaves it (a walk of its own, "opened from" the screen and the tab, at
    // the screen's depth), opening the screen again and picking the tab before every probe.
    std::map<std::string, std::set<std::string>> tabs;
    // Screens (by name) with entries (by name) whose centre key changes what the screen shows
    // the next time it opens (joining a guild): pressed after every other entry.
    std::map<std::string, std::set<std::string>> pressLast;
    // The checks run at every focus position reached for the first time (FocusSeen).
    std::vector<FocusCheck> focusChecks;
};

// What Back did on a screen.
enum class BackResult { Leaves, Question, Nothing, Other };
const char* backResultName(BackResult result);

// One arrow move that went against its arrow.
struct ContraryMove {
    std::string from;
    WalkKey key = WalkKey::Left;
    std::string to;
};

// The walk of one screen (the walked screen, or one the centre key pushed).
struct ScreenWalk {
    std::string screen;
    // How the walk came here: "" for the walked screen, else "<screen> / <entry>".
    std::string openedFrom;
    int depth = 0;
    // The controls a finger could use and the focusable entries, by their names.
    std::vector<std::string> controls;
    std::vector<std::string> entries;
    // Controls the arrows never put the focus on, nor on a control around them (by name).
    std::vector<std::string> unreachedControls;
    // Per reached entry, the fewest presses from the start.
    std::map<std::string, int> presses;
    std::string startEntry;
    std::string farthest;
    int farthestPresses = 0;
    std::vector<ContraryMove> contrary;
    // Entries the arrows reach but never lead back from to the start.
    std::vector<std::string> traps;
    BackResult back = BackResult::Other;
    // What was on top after Back (its name), and for a question, whether Back closes it.
    std::string backShows;
    bool questionClosesOnBack = false;
    // A screen that gives way to another by itself as soon as it runs (its successor's name).
    std::string givesWayTo;
    // What the centre key opened: per entry, the screen pushed over this one (walked here, or
    // only pressed Back on when it is skipped or was walked already), or the one that took this
    // screen's place.
    struct Opened {
        std::string entry;
        std::string screen;
        bool replaced = false;
        bool walked = false;
        // The screen it handed over to by itself as soon as it ran, when it did.
        std::string givesWayTo;
        BackResult back = BackResult::Other;
        std::string backShows;
    };
    std::vector<Opened> opened;
    // Broken rules seen while walking (focus off the tree, pointer out of bounds, ...), and what
    // the focus rules allow but the player may not see.
    std::vector<std::string> faults;
    std::vector<std::string> notes;
    // What the focus checks found (at most a few of each kind).
    std::vector<std::string> findings;
};

struct RandomWalk {
    int keys = 0;
    int reopened = 0;
    int exits = 0;
    std::vector<std::string> faults;
    std::vector<std::string> notes;
};

struct WalkReport {
    std::string root;
    std::vector<ScreenWalk> screens;
    RandomWalk random;
    // The walk of the screen by name, or null.
    const ScreenWalk* find(const std::string& name) const;
};

// The name the walker gives a screen: its node name (the table names screens after their
// type), else its class.
std::string screenName(const QuorvelLib::Scene* scene);

class RemoteWalker {
public:
    RemoteWalker(WalkDriver& driver, WalkOptions options);

    // Walks the screen the driver opens (reopen()).
    WalkReport walk();

private:
    struct Level;
    struct EntryRef;

    void walkLevel(size_t levelIndex);
    // Puts the level's screen on top with the focus on its start, then replays the path; false
    // when it could not.
    bool restore(size_t levelIndex, const std::vector<WalkKey>& path);
    bool rebuild(size_t levelIndex);
    void pressAndSettle(WalkKey key);
    void settleFrames();
    // The frames after a screen opened (openingFrames), then settleFrames.
    void letOpen();
    void checkBack(size_t levelIndex);
    // Presses Back on the screen on top: what it did, and the name of what is on top then.
    BackResult backOn(QuorvelLib::Scene* scene, std::string& shows, bool* questionCloses = nullptr);
    void probeEnter(size_t levelIndex, const std::string& id, const std::vector<WalkKey>& path);
    // The centre key on a tab of the level's screen, and the walk of the screen as it then shows.
    void walkTab(size_t levelIndex, const std::string& id, const std::vector<WalkKey>& path);
    void randomWalk(RandomWalk& random);
    // A newly reached focus (or none, on a screen without one): the frame settled, the checks and
    // the driver's look at it.
    void seeFocus(size_t levelIndex, const std::string& entry, int presses);
    // The walked screen when it hands over by itself: opened again and seen in its first frame.
    void seeOpening();

    WalkDriver& driver_;
    WalkOptions options_;
    std::vector<Level*> levels_;
    std::set<std::string> walkedScreens_;
    std::set<std::string> walkedTabs_;
    WalkReport report_;
};

}  // namespace clubsim::walk
