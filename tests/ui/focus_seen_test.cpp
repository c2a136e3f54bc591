// The focus as the player sees it on the popups of the menu frame: the focused control is drawn
// where nothing hides it, the finger pointing at it leaves its caption in view, and no character
// shows as a box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenTest.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"

namespace {

class FocusSeenTest : public testsupport::ScreenTest {
protected:
    // The captions (labels and texts that show something) of the node and its descendants.
    static void captionsOf(engine::Node* node, std::vector<engine::Node*>& out) {
        if (!node->isVisible()) return;
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            if (!label->getString().empty()) out.push_back(node);
        } else if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
            if (!text->getString().empty()) out.push_back(node);
        }
        for (engine::Node* child : node->getChildren()) captionsOf(child, out);
    }

    void expectFocusInView(const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::string name = focusName();
        ASSERT_FALSE(name.empty()) << "no control has the focus";
        engine::Node* focused = focusedNode();
        ASSERT_NE(focused, nullptr) << name;
        EXPECT_TRUE(seen(focused));
        std::vector<engine::Node*> captions;
        captionsOf(focused, captions);
        EXPECT_FALSE(captions.empty()) << name << " shows no caption";
        for (engine::Node* caption : captions) EXPECT_TRUE(seen(caption));
        // Every character of the popup in some font (the buttons' font holds the Chinese ones).
        EXPECT_EQ(missingGlyphs(), 0) << ::testing::PrintToString(textsWithMissingGlyphs());
        if (HasFailure()) savePicture(roots().base() + "/" + screen + ".png");
    }
};

TEST_F(FocusSeenTest, ThePopupsFocusedButtonAndItsCaptionAreInView) {
    const std::vector<std::pair<std::string, std::function<void()>>> popups = {
        {"confirm dialog", [&] { tq::ConfirmDialog::confirm(text(147), text(148), 70, 80, nullptr, 1, 0); }},
        // Its close button reads "关闭", in the dialog's button font.
        {"close dialog", [&] { tq::ConfirmDialog::confirm("Club", "The club is busy", 0, nullptr, 1, 0); }},
        {"message box",
         [&] {
             tq::MessageBoxEx_Tq::showYesNo("Sell", "Sell this card for 60 coins?", base(),
                                            engine::CallFunc::create([] {}));
         }},
        {"reward popup",
         [&] {
             clubsim::structs::structRewards rewards;
             rewards.__set_SoftMoney(1200);
             tq::MenuFragResult::setRewards(rewards);
             open<tq::MenuFragResult>([](tq::MenuFragResult* p) { p->setBaoji(1); });
         }},
    };
    for (const auto& [screen, show] : popups) {
        show();
        // Past the opening animations, the pointer in place.
        wait(1.5);
        expectFocusInView(screen);
        QuorvelLib::Director::popScene();
        wait(0.5);
    }
}

}  // namespace
