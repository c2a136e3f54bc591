/*
 * Finds widgets by name below a root node and fills them, so a cup screen can write a text or
 * toggle a node without knowing its concrete type. showCupCard goes through setLabel for the title
 * and the rewards, but handles the rules itself because their wrapped height must be measured
 * before the scroll area can be sized. No state is kept between calls.
 */
#include "screens/cups/CupWidgets.h"

#include "framework/TextManager.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq::cups {

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

void setLabel(engine::Node* root, const std::string& name, const std::string& text) {
    engine::Node* node = seek<engine::Node>(root, name);
    // A null node fails all three casts, so a missing name ends here without a write.
    if (auto* label = dynamic_cast<engine::ui::Text*>(node))
        label->setString(text);
    else if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node))
        font->setString(text);
    else if (auto* button = dynamic_cast<engine::ui::Button*>(node))
        button->setTitleText(text);
}

void setVisible(engine::Node* root, const std::string& name, bool visible) {
    if (engine::Node* node = seek<engine::Node>(root, name)) node->setVisible(visible);
}

void showCupCard(engine::Node* root, const clubsim::structs::Championship& championship, float ruleWidth) {
    setLabel(root, "cupName",
             fillTexts(QuorvelLib::TextManager::sharedTextManager()->getText(48),
                       {std::to_string(int(championship.Season) + 1), championship.Name}));
    auto* rules = seek<engine::ui::Text>(root, "guize");
    auto* scroller = seek<engine::ui::ScrollView>(root, "mmRule");
    if (rules) {
        rules->setTextAreaSize(engine::Size(ruleWidth, 0));
        rules->setString(championship.RuleBrief);
        if (scroller) {
            const engine::Size label = rules->getContentSize();
            scroller->setInnerContainerSize(engine::Size(label.width, label.height + 20));
            // Read back rather than reusing the requested size, so the text is centred in whatever
            // size the scroll view accepted.
            const engine::Size inner = scroller->getInnerContainerSize();
            rules->setPosition(engine::Vec2(inner.width / 2, inner.height / 2));
        }
    }
    setLabel(root, "r0", std::to_string(championship.Reward1));
    setLabel(root, "r1", std::to_string(championship.Reward2));
    setLabel(root, "r2", std::to_string(championship.Reward3));
}

}  // namespace tq::cups
