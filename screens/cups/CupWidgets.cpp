#include "screens/cups/CupWidgets.h"

#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "ui/ScreenLookup.h"

namespace tq::cups {

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

void setLabel(engine::Node* root, const std::string& name, const std::string& text) {
    engine::Node* node = seek<engine::Node>(root, name);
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

}  // namespace tq::cups
