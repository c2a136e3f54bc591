#include "app/desktop/DesktopHost.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace desktop {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void onStopSignal(int) { g_stopRequested = 1; }

void printUsage() {
    std::fprintf(stderr,
                 "usage: clubsim_desktop [--frames N] [--fast] [--resources DIR] [--writable DIR]\n"
                 "  --frames N       run N frames, then exit\n"
                 "  --fast           do not pace frames on the clock\n"
                 "  --resources DIR  packaged resources (default: ./resources)\n"
                 "  --writable DIR   writable directory (default: $HOME/.clubsim)\n");
}

// Until the game's start-up hook is plugged in, the host runs the engine with an empty scene.
class HostApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director& director = engine::Director::shared();
        if (!director.getOpenGLView()) {
            director.setOpenGLView(engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768), 1.0f));
        }
        director.setAnimationInterval(1.0f / 30.0f);
        director.runWithScene(engine::Scene::create());
        engine::log("desktop host: engine running");
        return true;
    }
};

}  // namespace

bool parseHostOptions(int argc, char** argv, HostOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--frames") {
            std::string n;
            if (!value(n)) return printUsage(), false;
            char* end = nullptr;
            long frames = std::strtol(n.c_str(), &end, 10);
            if (end == n.c_str() || *end != '\0' || frames < 0) return printUsage(), false;
            options.frames = frames;
        } else if (arg == "--fast") {
            options.realClock = false;
        } else if (arg == "--resources") {
            if (!value(options.resourceRoot)) return printUsage(), false;
        } else if (arg == "--writable") {
            if (!value(options.writablePath)) return printUsage(), false;
        } else {
            printUsage();
            return false;
        }
    }
    if (options.resourceRoot.empty()) options.resourceRoot = "resources";
    if (options.writablePath.empty()) {
        const char* home = std::getenv("HOME");
        options.writablePath = std::string(home && *home ? home : ".") + "/.clubsim";
    }
    return true;
}

int runHost(const HostOptions& options) {
    engine::Log::useStandardOutput();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(options.writablePath);
    files->setWritablePath(options.writablePath);
    files->setResourceRoot(options.resourceRoot);

    HostApplication app;
    engine::Application::RunOptions run;
    run.frames = options.frames;
    run.realClock = options.realClock;
    run.shouldStop = [] { return g_stopRequested != 0; };
    int status = app.run(run);
    engine::log("desktop host: stopped after %llu frames", static_cast<unsigned long long>(engine::Runtime::frame()));
    return status;
}

}  // namespace desktop
