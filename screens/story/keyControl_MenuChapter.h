#pragma once
// The focus state of one tab's row of chapter cards on the chapter map: the horizontal list
// state, whose up and down are never used inside the row, so they fall through to the chapter
// map, which moves the focus between the tab buttons and the cards by turning this state off
// (stop) and on again (start).
#include "screens/story/StoryFocus.h"
#include "ui/focus/keyControl_ScrollView.h"

class keyControl_MenuChapter : public StoryFocus<keyControl_ScrollView> {
public:
    ~keyControl_MenuChapter() override = default;

    int up() override { return 1; }
    int down() override { return 1; }
};
