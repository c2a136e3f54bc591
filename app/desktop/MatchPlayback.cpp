/*
 * Runs one stored match as an application of its own. The constructor keeps the file paths and the
 * seed; onLaunch then sets up the view, resource paths, configuration and services, reads the
 * match, publishes it in GlobalData and starts the battle scene. Each step relies on those before
 * it, and a match that does not load or a scene that is not built ends the launch with false.
 */
#include "app/desktop/MatchPlayback.h"

#include "app/desktop/GameStart.h"

#include <cstdlib>
#include <filesystem>

#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "match/MatchStart.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "screens/ScreenTable.h"
#include "ui/NotificationScene.h"
#include "ui/focus/tv_res.h"

namespace desktop {

namespace {

class MatchPlaybackApplication : public engine::Application {
public:
    // Made absolute here, at construction, so the paths keep their meaning if the working
    // directory changes before onLaunch reads them.
    MatchPlaybackApplication(std::vector<std::string> files, long seed) : seed_(seed) {
        // Files named on the command line are the user's, relative to the working directory,
        // not to the resource root.
        for (const std::string& file : files) files_.push_back(std::filesystem::absolute(file).string());
    }

    bool onLaunch() override {
        engine::Director& director = engine::Director::shared();
        if (!director.getOpenGLView()) {
            director.setOpenGLView(
                engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768), 1.0f));
        }
        director.setAnimationInterval(1.0f / 30.0f);
        QuorvelLib::Director::initResourcePaths(1364, 768, true, "");
        QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
        tq::GlobalData::sharedGlobalData()->loadConfig();
        // Seeded before the match is read and its scene built, so numbers drawn from the drand48
        // family from here on repeat for the same seed.
        srand48(seed_);
        // The overlay loads the text table the match's labels and the result screens read.
        installGameServices();

        tq::StoredMatch match;
        // The count is tested first, so the three indices are valid whenever readStoredMatch is
        // called.
        if (files_.size() != 3 || !tq::readStoredMatch(files_[0], files_[1], files_[2], match)) {
            engine::log("desktop host: the stored match did not load");
            return false;
        }
        // Stored as a match starter stores it, so the result screens show this match.
        tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
        // The clubs and the result go into the shared store before the scene is created, so they
        // are already there for code that runs during its creation.
        store->setCurrentClub0(match.club0);
        store->setCurrentClub1(match.club1);
        store->setGameResult(match.result);
        store->setReplayMode(false);
        tq::ScnAmazingBattle* scene = tq::createAmazingBattle(match);
        if (scene == nullptr) {
            engine::log("desktop host: the match scene did not set up");
            return false;
        }
        scene->setName("ScnAmazingBattle");
        // The game's own scene stack gets the same scene the engine's director runs, so the two
        // agree on the bottom screen.
        QuorvelLib::Director::_pushSceneInStack(scene);
        director.runWithScene(scene);
        engine::log("desktop host: playing a match of %zu rounds, %d:%d", match.result.RoundRecords.size(),
                    int(match.result.Score0), int(match.result.Score1));
        return true;
    }

private:
    std::vector<std::string> files_;
    long seed_;
};

}  // namespace

std::unique_ptr<engine::Application> makeMatchPlayback(const std::vector<std::string>& files, long seed) {
    return std::make_unique<MatchPlaybackApplication>(files, seed);
}

}  // namespace desktop
