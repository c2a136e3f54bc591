#pragma once
// The help popup: a help text from the server in a scrolling panel; "|" in the text is a line
// break, and the remote's up and down keys scroll by half a panel.
//
// Layout "res/uis/ccbHelp.csb": scroll view "ScrollView_1" holding the text "lblHelp".
#include <string>

#include "ui/MenuCommon.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuHelp : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbHelp.csb";
    static constexpr float kTextWidth = 550.0f;
    static constexpr float kPanelTextHeight = 430.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    virtual const std::string& getHelpString() const { return helpString; }
    virtual void setHelpString(const std::string& text) { helpString = text; }
    void up() override;
    void down() override;

    float getScrollPercent() const { return scrollPercent; }

private:
    // Half the panel in percent of the inner height; 0 when the inner height is 0.
    float halfPanel() const;

    std::string helpString;
    engine::ui::ScrollView* scrollView = nullptr;
    float scrollPercent = 0;
};

}  // namespace tq
