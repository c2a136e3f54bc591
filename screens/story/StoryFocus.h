#pragma once
// A focus state that a story screen turns off and on again as the remote moves between its
// groups of controls (tabs and cards, the stage map and its reward panel). Turned off, the
// state keeps its entries and its focus; turned on again it carries on where it was.
#include "framework/KeyMgr.h"
#include "platform/engine/Geometry.h"

template <class State>
class StoryFocus : public State {
public:
    // The first time: the state's own initex (the focus on its first entry, the origin);
    // later: the manager's active state again with the focus it had.
    void start(KeyMgr* manager, const engine::Vec2& origin) {
        if (started_) {
            this->installIn(manager);
            return;
        }
        this->initex(manager, origin);
        started_ = true;
    }
    // Hands the keys back to the manager; the entries stay registered.
    void stop() { this->uninstall(); }
    // Drops every entry (their controls are going away) and hands the keys back; the next
    // start is a first one again.
    void forget() {
        this->shutdown();
        started_ = false;
    }
    bool isStarted() const { return started_; }

private:
    bool started_ = false;
};
