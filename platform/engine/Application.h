#pragma once
// The application base class that the game derives from. The platform calls the launch hook
// once when the window exists, and the background and foreground hooks whenever the app
// leaves or returns to the screen; run() does this on Linux and then drives the director's
// frame loop. Only one application exists at a time (getInstance()).
#include <functional>
#include <string>

namespace engine {

enum class TargetPlatform { Linux, Android };

class Application {
public:
    struct RunOptions {
        // Frames to run; a negative value runs until the director ends.
        long frames = -1;
        // The step handed to every frame.
        float dt = 1.0f / 30.0f;
        // Pace frames on the steady clock at dt intervals (the desktop host); off for tests.
        bool realClock = false;
        // Asked before every frame; true stops the loop (the host's interrupt signal).
        std::function<bool()> shouldStop;
        // Called before every frame (before shouldStop is asked) and after every frame that ran,
        // with the frame's number (the first is 1): where a host feeds its window's or a
        // script's input and takes pictures.
        std::function<void(long frame)> beforeFrame;
        std::function<void(long frame)> afterFrame;
    };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application alive now, or null.
    static Application* getInstance();

    // The launch hook: set the game up and run its first scene; false aborts the start.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}

    // Further hooks with their default behaviour.
    virtual void initGLContextAttrs() {}
    virtual std::string getCurrentLanguageCode() const { return "en"; }
    virtual TargetPlatform getTargetPlatform() const { return TargetPlatform::Linux; }
    virtual std::string getVersion() const { return std::string(); }
    // Nothing opens here: the URL is logged and false returned.
    virtual bool openURL(const std::string& url);
    virtual void onScreenSizeChanged(int width, int height) {}
    // Forwards to the director.
    virtual void setAnimationInterval(float interval);

    // Calls the launch hook, then runs frames as the options say. Returns 0, or 1 when the
    // launch hook refused.
    int run(const RunOptions& options);
    // What the platform does when the app is hidden or shown again.
    void enterBackground() { onEnterBackground(); }
    void enterForeground() { onEnterForeground(); }
};

}  // namespace engine
