#include "app/desktop/ScreenWalk.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/desktop/DesktopHost.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Log.h"
#include "platform/render/HeadlessCanvas.h"
#include "tools/walk/GameFrames.h"
#include "tools/walk/RemoteWalker.h"
#include "tools/walk/ScreenOpeners.h"
#include "tools/walk/WalkDriver.h"
#include "tools/walk/WalkRules.h"
#include "tools/walk/WalkWorld.h"

namespace desktop {

namespace walk = clubsim::walk;

std::string walkPictureName(int order, const std::string& screen, const std::string& entry, int presses) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", order);
    std::string name =
        std::string(number) + "-" + screen + "-" + entry + "-" + std::to_string(presses) + ".png";
    // Runs over the finished name, so a '/' in a screen or entry cannot split the path: "list/2"
    // becomes "list_2". Names that turn equal this way still differ by their order number.
    for (char& c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.';
        if (!kept) c = '_';
    }
    return name;
}

// Only a reference is kept, so the options must outlive the setup.
WalkSetup::WalkSetup(const HostOptions& options) : options_(options) {}

// world_ is set only if start succeeded. The game settles while the world still runs, and only
// then is the world stopped. openers_ is declared after world_, so it is destroyed before the
// world whose service it was given.
WalkSetup::~WalkSetup() {
    if (world_) {
        walk::settle();
        world_->stop();
    }
}

bool WalkSetup::start() {
    engine::Log::useStandardOutput();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(options_.writablePath);
    walk::prepareGame(options_.resourceRoot, options_.writablePath);
    // Screens ask for five-second time-outs; a loaded machine must not reach them mid-walk.
    engine::HttpClient::setTimeoutFloorMs(walk::kSettleLimitSeconds * 1000L);
    // The stand-in world on loopback, its state in memory only.
    walk::WalkWorldOptions world;
    world.resourcesDir = options_.resourceRoot;
    if (options_.seedGiven) world.seed = uint64_t(options_.seed);
    world_ = std::make_unique<walk::WalkWorld>(world);
    std::string error;
    if (!world_->start(&error)) {
        engine::log("desktop host: the stand-in world did not start: %s", error.c_str());
        // Dropped so that the destructor does not settle and stop a world that never started.
        world_.reset();
        return false;
    }
    world_->wireGame();
    openers_ = std::make_unique<walk::ScreenOpeners>(world_->service());
    return true;
}

bool WalkSetup::logIn(const walk::WalkTarget& target) {
    std::string error;
    if (walk::logInForWalk(world_->service(), world_->base(), target, &error)) return true;
    engine::log("desktop host: a club could not log in to the stand-in world: %s", error.c_str());
    return false;
}

// The pictures of a walk: the frame of each focus position as the player sees it.
class WalkPictures {
public:
    explicit WalkPictures(std::string dir) : dir_(std::move(dir)) {}

    void take(const walk::FocusSeen& seen) {
        // Made at the first picture rather than in the constructor, so the window size is read
        // once a screen is up; later pictures reuse the canvas.
        if (!canvas_)
            canvas_ =
                std::make_unique<engine::render::HeadlessCanvas>(engine::Director::shared().getWinSize());
        canvas_->paint(engine::Director::shared().getRenderer().frameLog());
        // The number rises even when the save fails, so it gives the place in the walk: if the
        // second of three pictures fails, taken_ holds 001 and 003. "nofocus" marks a screen with
        // nothing focused.
        const std::string name =
            walkPictureName(++count_, seen.screen, seen.entry.empty() ? "nofocus" : seen.entry, seen.presses);
        const std::string path = dir_ + "/" + name;
        if (canvas_->savePng(path)) {
            engine::log("desktop host: walk picture %s", path.c_str());
            taken_.push_back({seen.screen, seen.openedFrom, seen.entry, seen.presses, name});
        } else {
            // One failed picture marks the whole walk, but the walk goes on and later pictures are
            // still written.
            failed_ = true;
        }
    }

    bool failed() const { return failed_; }
    int count() const { return count_; }
    const std::vector<WalkPicture>& taken() const { return taken_; }

private:
    std::string dir_;
    std::unique_ptr<engine::render::HeadlessCanvas> canvas_;
    int count_ = 0;
    bool failed_ = false;
    std::vector<WalkPicture> taken_;
};

WalkedScreen WalkSetup::walk(const walk::WalkTarget& target, const std::string& dir, int depth) {
    WalkedScreen walked;
    walked.target = target.name;
    // Declared before the driver because onFocus holds a reference to it, so it is still alive
    // when the driver is destroyed.
    WalkPictures pictures(dir);
    walk::ScreenWalkDriver driver(*openers_, target);
    driver.onFocus = [&pictures](const walk::FocusSeen& seen) { pictures.take(seen); };
    walk::RemoteWalker walker(driver, walk::walkOptions(target, depth, 0));
    walked.report = walker.walk();
    walked.opened = !walked.report.screens.empty();
    if (!walked.opened) walked.error = driver.lastError();
    walked.picturesFailed = pictures.failed();
    walked.pictures = pictures.taken();
    // Only logged: pictures still loading do not set picturesFailed and so leave the exit status
    // alone.
    if (driver.picturesLate()) engine::log("desktop host: pictures of %s still loading", target.name.c_str());
    return walked;
}

int runScreenWalk(const HostOptions& options) {
    walk::WalkTarget target;
    // Looked up before any set-up, so a mistyped name returns 2 without preparing the game or
    // starting a world.
    if (!walk::targetNamed(options.walkScreen, &target)) {
        engine::log("desktop host: --walk: no screen type is called \"%s\"", options.walkScreen.c_str());
        return 2;
    }
    WalkSetup setup(options);
    if (!setup.start()) return 1;
    if (!engine::FileUtils::getInstance()->createDirectory(options.walkDir)) {
        engine::log("desktop host: cannot make the picture directory \"%s\"", options.walkDir.c_str());
        return 1;
    }
    if (!setup.logIn(target)) return 1;
    const WalkedScreen walked = setup.walk(target, options.walkDir, options.walkDepth);
    // A failed picture sets the status but does not cut the report short. Controls not reached and
    // broken rules are logged below without changing it.
    int status = walked.picturesFailed ? 1 : 0;
    if (!walked.opened) {
        engine::log("desktop host: --walk: %s did not open: %s", options.walkScreen.c_str(),
                    walked.error.c_str());
        return 1;
    }
    // The list has at least one entry here, as opened is false for an empty one and that case has
    // returned.
    const walk::ScreenWalk& root = walked.report.screens.front();
    engine::log(
        "desktop host: walked %s: %zu controls, %zu not reached, farthest %s in %d presses, %zu pictures",
        root.screen.c_str(), root.controls.size(), root.unreachedControls.size(), root.farthest.c_str(),
        root.farthestPresses, walked.pictures.size());
    for (const std::string& control : root.unreachedControls)
        engine::log("desktop host: not reached with the arrows: %s", control.c_str());
    // The screen as each of its tabs shows it, and what its centre key opened with --walk-depth
    // (their pictures are counted above).
    for (size_t i = 1; i < walked.report.screens.size(); ++i) {
        const walk::ScreenWalk& opened = walked.report.screens[i];
        engine::log(
            "desktop host: walked %s (from %s): %zu controls, %zu not reached, farthest %s in %d presses",
            opened.screen.c_str(), opened.openedFrom.c_str(), opened.controls.size(),
            opened.unreachedControls.size(), opened.farthest.c_str(), opened.farthestPresses);
        for (const std::string& control : opened.unreachedControls)
            engine::log("desktop host: not reached with the arrows on %s (from %s): %s",
                        opened.screen.c_str(), opened.openedFrom.c_str(), control.c_str());
    }
    for (const std::string& broken : walk::ruleBreaks(walked.report))
        engine::log("desktop host: against the walk's rules: %s", broken.c_str());
    if (!options.walkRows.empty()) {
        std::ofstream rows(options.walkRows);
        rows << walk::tableRowsWithoutRandomWalk(walked.report);
        // If the file did not open, the stream is already in a failed state and the output above
        // does nothing, so this one test covers that too.
        if (!rows) {
            engine::log("desktop host: cannot write the walk's rows to \"%s\"", options.walkRows.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace desktop
