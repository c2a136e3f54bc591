// The development mode menu (MenuPlayerUpdate_newTV.h). Layout "res/uis/ccbPlayerQianghua.csb".
#include "screens/squad/MenuPlayerUpdate_newTV.h"

#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);

// The screen each mode opens and the level the club must be above (-1: none).
struct ModeRoute {
    ScreenType screen;
    int gate;
};
// Indexed by the mode number, which is also the tag of the pressed button, so the order of the
// rows must match the tags 0 to 4. Rows 0 and 1 share one screen, as do rows 3 and 4; the mode
// handed over in onModeEx tells them apart.
const ModeRoute kRoutes[MenuPlayerUpdate_newTV::kModes] = {
    {ScreenType::MenuTrainning, -1},  // card training: no gate
    {ScreenType::MenuTrainning, 3},   // soul training
    {ScreenType::MenuAdvance, 5},     // advancing
    {ScreenType::MenuEvolution, 6},   // rank-up
    {ScreenType::MenuEvolution, 19},  // breakthrough
};
// Like the gates in the table these are exclusive: 11 means that level 12 is the first to pass.
constexpr int kSkillsGate = 11;
constexpr int kConditionGate = 9;

}  // namespace

// The card may not be known yet at this point, so nothing here reads playerId; the handlers read
// it when a button is pressed.
bool MenuPlayerUpdate_newTV::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

void MenuPlayerUpdate_newTV::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuPlayerUpdate_newTV::initbutton() {
    // Dropping the earlier registrations first lets this method run again without listing the
    // buttons twice.
    focus.shutdown();
    std::vector<engine::ui::Button*> buttons;
    for (int i = 0; i < kModes; ++i) {
        auto* button = seek<engine::ui::Button>(getRootNode(), QuorvelLib::string_format("mode%d", i));
        if (button) {
            button->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onMode(sender, type); });
        }
        buttons.push_back(button);
    }
    if (auto* skills = seek<engine::ui::Button>(getRootNode(), "btnjinengtiaozhen")) {
        skills->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { jineng(sender, type); });
        buttons.push_back(skills);
    }
    if (auto* condition = seek<engine::ui::Button>(getRootNode(), "btnzhuangtaitiaozhen")) {
        condition->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            zhuangtaitiaozhen(sender, type);
        });
        buttons.push_back(condition);
    }
    for (engine::ui::Button* button : buttons) focus.registersimplebutton("", button, kPointerOffset);
    focus.initex(this, kPointerOffset);
}

void MenuPlayerUpdate_newTV::onMode(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int value = node->getTag();
    // The mode is recorded after the call whether or not a screen was opened, so a refusal by the
    // team or level check still changes it.
    onModeEx(value);
    mode = value;
}

bool MenuPlayerUpdate_newTV::playerInTeam() const {
    const auto& players = GlobalData::sharedGlobalData()->getUserTeam().Players;
    if (players.count(playerId)) return true;
    engine::log("development menu: player %d is no longer in the team", playerId);
    return false;
}

bool MenuPlayerUpdate_newTV::levelAbove(int gate) {
    if (gate < 0) return true;
    // The comparison is strict, and the message names the first level that passes. With gate 3,
    // level 3 is refused with "4" in the text, and level 4 goes through.
    if (GlobalData::sharedGlobalData()->getUserbase().Level > gate) return true;
    showAutoReleseMsgBox(textWith(1469, gate + 1), RiseUpMsgType_Text);
    return false;
}

void MenuPlayerUpdate_newTV::onModeEx(int value) {
    // The range check must come before the table is indexed, since the value comes from a node's
    // tag.
    if (value < 0 || value >= kModes) return;
    if (!playerInTeam()) return;
    const ModeRoute& route = kRoutes[value];
    if (!levelAbove(route.gate)) return;
    // The id is copied and captured by value, so the callback does not depend on this menu's
    // fields.
    const int id = playerId;
    ScreenCreators::shared().push(route.screen, [id, value](QuorvelLib::Scene* scene) {
        auto* entry = dynamic_cast<PlayerDevelopmentEntry*>(scene);
        if (!entry) return;
        entry->setPlayerId(id);
        entry->setCurMode(value);
        // Modes 3 and 4 open the same screen and differ by this flag alone: 3 passes false, 4
        // passes true. For modes 0 to 2 it is not called.
        if (value >= 3) entry->setBreakThrough(value == 4);
    });
}

void MenuPlayerUpdate_newTV::openWithCurrentPlayer(ScreenType type, int gate) {
    // This check has to stay first, because at() below throws for an id the team does not hold.
    if (!playerInTeam()) return;
    if (!levelAbove(gate)) return;
    GlobalData* data = GlobalData::sharedGlobalData();
    // The screens opened here get no card id through the push. They work on the store's current
    // player, so it must be set before the push.
    data->setCurPlayer(data->getUserTeam().Players.at(playerId));
    ScreenCreators::shared().push(type);
}

void MenuPlayerUpdate_newTV::jineng(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    openWithCurrentPlayer(ScreenType::MenuUpdateSkill, kSkillsGate);
}

void MenuPlayerUpdate_newTV::zhuangtaitiaozhen(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    openWithCurrentPlayer(ScreenType::MenuPlayerState, kConditionGate);
}

}  // namespace tq
