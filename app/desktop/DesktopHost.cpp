#include "app/desktop/DesktopHost.h"

#include <cxxabi.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/desktop/KeyScript.h"
#include "platform/engine/Action.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TransitionScene.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/FramePainter.h"
#include "platform/render/HeadlessCanvas.h"
#include "platform/render/InputMethodTextInput.h"
#include "platform/render/TextInput.h"

namespace desktop {
namespace {

constexpr float kFrameStep = 1.0f / 30.0f;
// A screen's picture waits for its opening to end, this long of scaled time at most (the 45
// frames the remote walk gives a screen to open), not counting the time an answer is awaited.
constexpr double kPictureDelaySeconds = 1.5;

// The resource tree the build makes (resources/CMakeLists.txt), so a built host runs from anywhere.
#ifdef CLUBSIM_RESOURCE_DIR
constexpr const char* kDefaultResourceRoot = CLUBSIM_RESOURCE_DIR;
#else
constexpr const char* kDefaultResourceRoot = "resources";
#endif

volatile std::sig_atomic_t g_stopRequested = 0;

void onStopSignal(int) {
    g_stopRequested = 1;
}

// The frame being run now (Runtime counts the frames already finished).
unsigned long long currentFrame() {
    return static_cast<unsigned long long>(engine::Runtime::frame()) + 1;
}

// Until the game's start-up hook is plugged in, the host runs the engine alone: a stage that
// shows it is running and logs every key and touch it gets, so that a window or a script can
// be checked against it.
class EngineAloneApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director& director = engine::Director::shared();
        if (!director.getOpenGLView()) {
            director.setOpenGLView(
                engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768), 1.0f));
        }
        director.setAnimationInterval(kFrameStep);
        director.runWithScene(makeStage(director.getWinSize()));
        engine::log("desktop host: engine running");
        return true;
    }

private:
    static engine::Scene* makeStage(const engine::Size& win) {
        engine::Scene* stage = engine::Scene::create();
        stage->setName("EngineStage");
        stage->addChild(engine::LayerColor::create(engine::Color4B(18, 30, 48, 255), win.width, win.height));
        engine::Label* title = engine::Label::createWithSystemFont("Engine running", "", 48);
        title->setPosition(win.width / 2, win.height / 2 + 30);
        stage->addChild(title);
        engine::Label* hint =
            engine::Label::createWithSystemFont("No game is plugged into the host yet", "", 24);
        hint->setTextColor(engine::Color4B(170, 190, 210, 255));
        hint->setPosition(win.width / 2, win.height / 2 - 30);
        stage->addChild(hint);

        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [](engine::KeyCode code, engine::Event*) {
            engine::log("desktop host: key %d pressed in frame %llu", static_cast<int>(code), currentFrame());
        };
        keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
            engine::log("desktop host: key %d released in frame %llu", static_cast<int>(code),
                        currentFrame());
        };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, stage);

        auto* touches = engine::EventListenerTouchOneByOne::create();
        auto report = [](const char* phase, engine::Touch* touch) {
            const engine::Vec2 at = touch->getLocation();
            engine::log("desktop host: touch %s at %.0f,%.0f in frame %llu", phase, at.x, at.y,
                        currentFrame());
        };
        touches->onTouchBegan = [report](engine::Touch* touch, engine::Event*) {
            report("began", touch);
            return true;
        };
        touches->onTouchMoved = [report](engine::Touch* touch, engine::Event*) { report("moved", touch); };
        touches->onTouchEnded = [report](engine::Touch* touch, engine::Event*) { report("ended", touch); };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touches, stage);
        return stage;
    }
};

bool readFile(const std::string& path, std::string& contents) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// The scene's name, or its class name without namespaces.
std::string sceneNameOf(const engine::Scene* scene) {
    if (!scene->getName().empty()) return scene->getName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*scene).name();
    std::free(demangled);
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Whether the running scene is called so, or holds a node of that name that shows: it and every
// node above it visible.
bool visibleNodeNamed(const engine::Node* node, const std::string& name) {
    if (!node->isVisible()) return false;
    if (node->getName() == name) return true;
    for (const engine::Node* child : node->getChildren())
        if (visibleNodeNamed(child, name)) return true;
    return false;
}

// Whether a timeline plays in the scene's tree (the screen's opening, or one that loops).
bool timelinePlaying(const engine::Node* node) {
    for (engine::Action* action : engine::Director::shared().getActionManager().getActionsForTarget(node)) {
        if (auto* timeline = dynamic_cast<engine::Timeline*>(action)) {
            if (timeline->isPlaying()) return true;
        }
    }
    for (const engine::Node* child : node->getChildren())
        if (timelinePlaying(child)) return true;
    return false;
}

// Whether something of the scene's tree still moves on its way to where it stays: an action
// with an end (a panel sliding in, a card turning, a picture fading in) that has not ended. An
// action that repeats for ever never settles and does not count.
bool stillMoving(const engine::Node* node) {
    for (engine::Action* action : engine::Director::shared().getActionManager().getActionsForTarget(node)) {
        if (dynamic_cast<engine::FiniteTimeAction*>(action) && !action->isDone()) return true;
    }
    for (const engine::Node* child : node->getChildren())
        if (stillMoving(child)) return true;
    return false;
}

bool isShown(const std::string& name) {
    const engine::Scene* running = engine::Director::shared().getRunningScene();
    if (!running) return false;
    return sceneNameOf(running) == name || visibleNodeNamed(running, name);
}

// A key of the script, in frame step 1 as the engine's input queue delivers keys.
void dispatchKey(engine::KeyCode code, bool pressed) {
    engine::EventKeyboard event(code, pressed);
    engine::EventDispatcher::shared().dispatchKeyboardEvent(event);
}

// Hands one scripted input to the engine's input queue. Typed text, and Backspace while a text
// field is attached, go to the text input instead: whether a field is attached is asked when
// step 1 of the frame delivers them, after the inputs before them in the script (a tap on a
// field attaches it for the text that follows in the same frame). A Backspace press that edited
// keeps its release from being sent too, as on the window's keyboard.
void deliver(const ScriptedInput& input, engine::render::TextInput* textInput,
             const std::shared_ptr<bool>& backspaceEdits) {
    engine::Director& director = engine::Director::shared();
    const engine::Vec2 view = director.convertWorldToView(input.point);
    const bool keyInput = input.kind == ScriptedInput::Kind::Key ||
                          input.kind == ScriptedInput::Kind::Press ||
                          input.kind == ScriptedInput::Kind::Release;
    if (keyInput && input.key == engine::KeyCode::Backspace) {
        const bool press = input.kind != ScriptedInput::Kind::Release;
        const bool release = input.kind != ScriptedInput::Kind::Press;
        director.postInput([textInput, backspaceEdits, press, release] {
            if (press) {
                *backspaceEdits = textInput && textInput->isAttached();
                if (*backspaceEdits) {
                    textInput->deleteBackward();
                } else {
                    dispatchKey(engine::KeyCode::Backspace, true);
                }
            }
            if (release) {
                if (!*backspaceEdits) dispatchKey(engine::KeyCode::Backspace, false);
                *backspaceEdits = false;
            }
        });
        return;
    }
    switch (input.kind) {
        case ScriptedInput::Kind::Key:
            engine::InputQueue::keyPressed(input.key);
            engine::InputQueue::keyReleased(input.key);
            break;
        case ScriptedInput::Kind::Press:
            engine::InputQueue::keyPressed(input.key);
            break;
        case ScriptedInput::Kind::Release:
            engine::InputQueue::keyReleased(input.key);
            break;
        case ScriptedInput::Kind::Tap:
            engine::InputQueue::touchBegan(0, view);
            engine::InputQueue::touchEnded(0, view);
            break;
        case ScriptedInput::Kind::Down:
            engine::InputQueue::touchBegan(0, view);
            break;
        case ScriptedInput::Kind::Move:
            engine::InputQueue::touchMoved(0, view);
            break;
        case ScriptedInput::Kind::Up:
            engine::InputQueue::touchEnded(0, view);
            break;
        case ScriptedInput::Kind::Text: {
            const std::string text = input.text;
            const int line = input.line;
            director.postInput([textInput, text, line] {
                if (textInput && textInput->isAttached()) {
                    textInput->insertText(text);
                } else {
                    engine::log("desktop host: script line %d: no text field is attached; \"%s\" is dropped",
                                line, text.c_str());
                }
            });
            break;
        }
        case ScriptedInput::Kind::Quit:
            break;
    }
}

}  // namespace

void printUsage(bool toStandardOutput) {
    std::fprintf(toStandardOutput ? stdout : stderr,
                 "usage: clubsim_desktop [options]\n"
                 "  --frames N       run N frames, then exit\n"
                 "  --fast           do not pace frames on the clock\n"
                 "  --resources DIR  packaged resources (default: the build's resources)\n"
                 "  --writable DIR   writable directory (default: $HOME/.clubsim)\n"
                 "  --window         show the frames in a window: arrows, Enter (centre), Escape or\n"
                 "                   Backspace (back), F1 (menu); the mouse touches\n"
                 "  --shot FILE      write a PNG picture of the last frame (no display needed)\n"
                 "  --shots DIR      write a PNG picture of every screen once it has settled\n"
                 "                   (1.5 s at most, no transitions), named by frame and screen\n"
                 "  --match CLUB0 CLUB1 RESULT\n"
                 "                   play back a stored match: two squads and a result, one\n"
                 "                   Thrift record each (docs/match.md)\n"
                 "  --seed N         seed of the random source (default 1)\n"
                 "  --stage          run the engine alone on its stage, not the game\n"
                 "  --keys FILE      play a scripted session of keys and touches\n"
                 "                   (docs/desktop-host.md)\n"
                 "  --walk SCREEN DIR\n"
                 "                   open one screen of the screen table over the stand-in world,\n"
                 "                   walk it with the arrows and write a picture per focus position\n"
                 "  --walk-depth N   with --walk: press the centre key on each control reached and\n"
                 "                   walk what it opens too, N levels deep (default 0: no press)\n"
                 "  --walk-rows FILE with --walk: write the walk's rows of the remote walk's table\n"
                 "  --gallery DIR    walk every screen and panel one level deep over the stand-in\n"
                 "                   world and write their pictures with an index.html\n"
                 "  --help           print this and exit\n");
}

std::string shotFileName(long frame, const std::string& sceneName) {
    std::string safe;
    for (char c : sceneName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        safe += plain ? c : '_';
    }
    if (safe.empty() || safe[0] == '.') safe = "scene" + safe;
    char number[32];
    std::snprintf(number, sizeof number, "%06ld-", frame);
    return number + safe + ".png";
}

ParseResult parseHostOptions(int argc, char** argv, HostOptions& options) {
    auto bad = [] {
        printUsage(false);
        return ParseResult::Error;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            printUsage(true);
            return ParseResult::Help;
        } else if (arg == "--frames") {
            std::string n;
            if (!value(n)) return bad();
            char* end = nullptr;
            long frames = std::strtol(n.c_str(), &end, 10);
            if (end == n.c_str() || *end != '\0' || frames < 0) return bad();
            options.frames = frames;
        } else if (arg == "--fast") {
            options.realClock = false;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--resources") {
            if (!value(options.resourceRoot)) return bad();
        } else if (arg == "--writable") {
            if (!value(options.writablePath)) return bad();
        } else if (arg == "--shot") {
            if (!value(options.shotFile)) return bad();
        } else if (arg == "--shots") {
            if (!value(options.shotsDir)) return bad();
        } else if (arg == "--match") {
            options.matchFiles.clear();
            for (int k = 0; k < 3; ++k) {
                std::string file;
                if (!value(file)) return bad();
                options.matchFiles.push_back(file);
            }
        } else if (arg == "--seed") {
            std::string number;
            if (!value(number)) return bad();
            char* end = nullptr;
            options.seed = std::strtol(number.c_str(), &end, 10);
            if (end == number.c_str() || *end != '\0') return bad();
            options.seedGiven = true;
        } else if (arg == "--stage") {
            options.stage = true;
        } else if (arg == "--keys") {
            if (!value(options.keysFile)) return bad();
        } else if (arg == "--walk") {
            if (!value(options.walkScreen) || !value(options.walkDir)) return bad();
        } else if (arg == "--walk-depth") {
            std::string number;
            if (!value(number)) return bad();
            char* end = nullptr;
            const long depth = std::strtol(number.c_str(), &end, 10);
            if (end == number.c_str() || *end != '\0' || depth < 0 || depth > 3) return bad();
            options.walkDepth = int(depth);
        } else if (arg == "--walk-rows") {
            if (!value(options.walkRows)) return bad();
        } else if (arg == "--gallery") {
            if (!value(options.galleryDir)) return bad();
        } else {
            return bad();
        }
    }
    if (options.resourceRoot.empty()) options.resourceRoot = kDefaultResourceRoot;
    if (options.writablePath.empty()) {
        const char* home = std::getenv("HOME");
        options.writablePath = std::string(home && *home ? home : ".") + "/.clubsim";
    }
    return ParseResult::Run;
}

int runHost(const HostOptions& options, const HostHooks& hooks) {
    engine::Log::useStandardOutput();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    KeyScript script;
    if (!options.keysFile.empty()) {
        std::string text, error;
        if (!readFile(options.keysFile, text)) {
            engine::log("desktop host: cannot read the script \"%s\"", options.keysFile.c_str());
            return 2;
        }
        if (!script.parse(text, error)) {
            engine::log("desktop host: script \"%s\", %s", options.keysFile.c_str(), error.c_str());
            return 2;
        }
        script.schedule(kFrameStep);
        engine::log("desktop host: script of %zu inputs", script.inputs().size());
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(options.writablePath);
    files->setWritablePath(options.writablePath);
    files->setResourceRoot(options.resourceRoot);
    if (!options.shotsDir.empty() && !files->createDirectory(options.shotsDir)) {
        engine::log("desktop host: cannot make the picture directory \"%s\"", options.shotsDir.c_str());
        return 1;
    }

    // No test reads the audio record of a session: it is not kept, so that hours of play do not
    // grow with every sound.
    engine::AudioEngine::getInstance()->setRecording(false);
    std::unique_ptr<engine::Application> app =
        hooks.makeApplication ? hooks.makeApplication() : std::make_unique<EngineAloneApplication>();
    if (!app) {
        engine::log("desktop host: no application to run");
        return 1;
    }

    engine::render::TextInput* textInput =
        hooks.textInput ? hooks.textInput : &engine::render::InputMethodTextInput::shared();
    // Shared with the inputs posted for a frame, which may still wait when the host stops.
    auto backspaceEdits = std::make_shared<bool>(false);
    engine::Director& director = engine::Director::shared();
    engine::render::DesktopWindow window;
    window.setTextInput(textInput);
    std::unique_ptr<engine::render::HeadlessCanvas> canvas;
    auto canvasOf = [&]() -> engine::render::HeadlessCanvas& {
        if (!canvas) canvas = std::make_unique<engine::render::HeadlessCanvas>(director.getWinSize());
        return *canvas;
    };
    // Characters the pictures' texts showed as boxes (no font has them), over every picture.
    long missingGlyphs = 0;
    bool painted = false;
    auto countGlyphs = [&](engine::render::HeadlessCanvas& picture, long frame) {
        painted = true;
        const engine::render::FramePainter::Counts& counts = picture.painter()->lastCounts();
        missingGlyphs += counts.missingGlyphs;
        for (const std::string& text : counts.textsWithMissingGlyphs) {
            engine::log("desktop host: picture of frame %ld: no font draws every character of \"%s\"", frame,
                        text.c_str());
        }
    };
    // A script's wait is met once its screen shows and nothing is awaited: no request of the
    // engine in flight and the game's screen not busy. Keys then never land on a loading panel,
    // however fast the frames run and however long the answers take.
    auto busy = [&hooks] {
        return engine::HttpClient::getInstance()->pendingCount() > 0 || (hooks.busy && hooks.busy());
    };
    auto shownAndIdle = [&busy](const std::string& name) { return isShown(name) && !busy(); };
    bool launched = false;
    bool stop = false;
    bool quitAfterFrame = false;
    bool failed = false;
    long lastFrame = 0;
    const engine::Scene* shownScene = nullptr;
    // The screen whose picture waits for its opening timeline to end (docs/desktop-host.md), and
    // its last frame so far, pictured should it leave first.
    struct PendingPicture {
        const engine::Scene* scene = nullptr;
        std::string name;
        int frames = 0;
        double scaledSeconds = 0;
        std::vector<engine::DrawEntry> lastLog;
        long lastFrame = 0;
    };
    PendingPicture pending;
    auto takePicture = [&](engine::DrawEntries frameLog, long frame,
                           const std::string& name) {
        const std::string path = options.shotsDir + "/" + shotFileName(frame, name);
        engine::render::HeadlessCanvas& pictures = canvasOf();
        pictures.paint(frameLog);
        if (pictures.isReady()) countGlyphs(pictures, frame);
        if (pictures.savePng(path)) {
            engine::log("desktop host: picture of frame %ld written to %s", frame, path.c_str());
        } else {
            failed = true;
        }
    };

    engine::Application::RunOptions run;
    run.frames = options.frames;
    run.dt = kFrameStep;
    run.realClock = options.realClock;
    run.beforeFrame = [&](long frame) {
        if (!launched) {
            launched = true;
            if (hooks.launched) hooks.launched();
        }
        if (options.window && !window.isOpen()) {
            // The launch hook has set the design size by now.
            if (!window.open("clubsim", director.getWinSize())) {
                failed = stop = true;
                return;
            }
        }
        if (window.isOpen() && !window.pumpEvents()) stop = true;
        const std::vector<const ScriptedInput*> due = script.play(frame, shownAndIdle);
        if (const ScriptedInput* wait = script.expiredWait()) {
            const engine::Scene* running = director.getRunningScene();
            const bool shownBusy = isShown(wait->text);
            engine::log("desktop host: script line %d: \"%s\" %s within %g s (the screen is %s)", wait->line,
                        wait->text.c_str(),
                        shownBusy ? "showed but still waited for an answer" : "did not show",
                        wait->limitSeconds, running ? sceneNameOf(running).c_str() : "none");
            failed = stop = true;
            return;
        }
        for (const ScriptedInput* input : due) {
            if (input->kind == ScriptedInput::Kind::Quit) {
                // The frame still runs: the session ends after it.
                quitAfterFrame = true;
                continue;
            }
            deliver(*input, textInput, backspaceEdits);
        }
    };
    run.afterFrame = [&](long frame) {
        lastFrame = frame;
        const engine::DrawEntries log = director.getRenderer().frameLog();
        if (window.isOpen()) window.present(log);
        const engine::Scene* running = director.getRunningScene();
        if (running && running != shownScene) {
            engine::log("desktop host: screen %s in frame %ld", sceneNameOf(running).c_str(), frame);
        }
        if (!options.shotsDir.empty()) {
            if (pending.scene && running != pending.scene) {
                // Gone before its opening ended: the last frame it showed.
                takePicture(pending.lastLog, pending.lastFrame, pending.name);
                pending = PendingPicture();
            }
            // A transition is no screen: the screen it brings is pictured once it runs on its own.
            const bool transition = dynamic_cast<const engine::TransitionScene*>(running) != nullptr;
            const bool waiting = busy();
            if (running && running != shownScene && !transition) {
                pending.scene = running;
                pending.name = sceneNameOf(running);
            } else if (pending.scene && !waiting) {
                pending.scaledSeconds += kFrameStep * director.getTimeScale();
            }
            if (pending.scene) {
                // The frame a screen appears in runs none of its updates yet (its focus shows from
                // the next one on): never pictured unless it leaves right away. Then it waits for
                // its answers, its pictures and its opening: no timeline playing, nothing moving.
                ++pending.frames;
                const bool opened = pending.frames >= 2 && !waiting &&
                                    engine::TextureCache::shared().pendingAsyncCount() == 0 &&
                                    !timelinePlaying(running) && !stillMoving(running);
                if (opened || pending.scaledSeconds >= kPictureDelaySeconds - 1e-6) {
                    takePicture(log, frame, pending.name);
                    pending = PendingPicture();
                } else {
                    pending.lastLog = log;
                    pending.lastFrame = frame;
                }
            }
        }
        shownScene = running;
        if (quitAfterFrame) stop = true;
    };
    run.shouldStop = [&] { return stop || g_stopRequested != 0; };

    int status = app->run(run);
    // A screen still waiting when the host stopped: its last frame.
    if (pending.scene) takePicture(pending.lastLog, pending.lastFrame, pending.name);
    if (director.isEnded()) engine::log("desktop host: the game ended itself after frame %ld", lastFrame);
    if (status == 0 && failed) status = 1;
    if (status == 0 && !options.shotFile.empty()) {
        engine::render::HeadlessCanvas& picture = canvasOf();
        picture.paint(director.getRenderer().frameLog());
        if (picture.isReady()) countGlyphs(picture, lastFrame);
        if (picture.savePng(options.shotFile)) {
            engine::log("desktop host: picture of frame %ld (%dx%d) written to %s", lastFrame,
                        picture.width(), picture.height(), options.shotFile.c_str());
        } else {
            status = 1;
        }
    }
    if (painted) engine::log("desktop host: missing glyphs: %ld", missingGlyphs);
    if (size_t unplayed = script.countUnplayed()) {
        engine::log("desktop host: scripted inputs after frame %ld not played: %zu", lastFrame, unplayed);
    }
    engine::log("desktop host: stopped after %llu frames",
                static_cast<unsigned long long>(engine::Runtime::frame()));
    return status;
}

}  // namespace desktop
