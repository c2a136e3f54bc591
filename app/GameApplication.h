#pragma once
// The game's application object: the engine calls its launch hook once the drawing surface
// exists, and its background and foreground hooks when the activity pauses and resumes. The
// launch sets up the window, the frame rate, the design size and search paths, the state store,
// the URL table, the overlay and the first screen (the logo splash); the other two only pause
// and resume the background music.
#include "platform/engine/Application.h"

class GameApplication : public engine::Application {
public:
    // The window and design size of the game (landscape).
    static constexpr int kDesignWidth = 1364;
    static constexpr int kDesignHeight = 768;
    // Total memory (in the Java helper's kilobytes) below which textures use 16-bit RGBA.
    static constexpr int kLowMemory = 409600;
    // The content scale of the channels that ship the low-definition pictures.
    static constexpr float kLowDefinitionScale = 0.625f;

    // Always true: a screen that fails to initialise is logged and deleted.
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
