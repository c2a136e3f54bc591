// The comparison popup (MenuPalyerCompare.h). Layout "res/uis/ccbPlayerDetailCompare.csb".
#include "screens/squad/MenuPalyerCompare.h"

#include <algorithm>
#include <cstdlib>

#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

using lookup::setLabel;

}  // namespace

// Clamping keeps the table index inside 0 to 4, so a grade of 7 takes the last colour and -1 the
// first. A new colour in the table needs the upper bound of 4 raised with it.
engine::Color3B SkillColor2(int grade) {
    static const engine::Color3B colours[] = {
        {255, 255, 255}, {116, 255, 129}, {116, 195, 255}, {234, 116, 255}, {255, 250, 116}};
    return colours[std::min(4, std::max(0, grade))];
}

bool MenuPalyerCompare::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    // The boolean picks the side: false fills the current player's panel, true the candidate's.
    // Both players come from the store, so they have to be set there before the popup opens.
    setPlayerDetail(seek<engine::Node>(getRootNode(), "curPlayer"), data()->getCurPlayer(), false);
    setPlayerDetail(seek<engine::Node>(getRootNode(), "newPlayer"), data()->getNewPlayer(), true);
    tips = seek<engine::Node>(getRootNode(), "PopUpTips");
    // Parks the tip panel far out at (2000, 2000) so that it does not cover the comparison.
    if (tips) tips->setPosition(engine::Vec2(2000, 2000));
    // Runs after initbutton(), which has by then registered the replace button with this same
    // focus object.
    focus.initex(this, engine::Vec2(100, 0));
    return true;
}

void MenuPalyerCompare::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuPalyerCompare::initbutton() {
    auto* replace = seek<engine::ui::Button>(getRootNode(), "btnReplace");
    if (!replace) return;
    replace->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onReplace(sender, type); });
    enableoutline(replace);
    focus.registersimplebutton("", replace, engine::Vec2(100, 0));
}

// Builds one side by loading a fresh panel into the given holder. A missing holder or a panel that
// fails to load leaves that side empty, and the popup still opens.
void MenuPalyerCompare::setPlayerDetail(engine::Node* parent, clubsim::structs::Player& player, bool isNew) {
    engine::Node* panel = parent ? engine::LayoutLoader::createNode(kPanelLayout) : nullptr;
    if (!panel) return;
    // The tag tells the two panels apart: 0 is the candidate, 1 the current player.
    panel->setTag(isNew ? 0 : 1);
    parent->addChild(panel);
    setLabel(panel, "playerName", data()->GetPlayerName(player));
    setLabel(panel, "level", QuorvelLib::i2string(player.Level));
    setLabel(panel, "flair", QuorvelLib::i2string(data()->getPlayerFlair(player)));
    data()->setCardRank(seek<engine::Node>(panel, "rank"), int(player.Rank), player.RankMax, false, false);
    const char* abilities[] = {"Attack", "Control", "Defence", "GKAbility"};
    // The loop index doubles as the PlayerAbilityTypes value, so the label names above must stay
    // in the order of that enum.
    for (int kind = 0; kind < 4; ++kind) {
        setLabel(panel, abilities[kind],
                 QuorvelLib::i2string(int(data()->getPlayerAbility(player, PlayerAbilityTypes(kind)))));
    }
    data()->setWebimageAvatar(player.Profile,
                              seek<engine::Node>(panel, isNew ? "avatar_right" : "avatar_left"));
    // The dictionary maps a skill slot to the card rank that opens it. A card of rank 2 facing a
    // slot that needs 3 gets the grey locked text, while rank 3 already shows the skill.
    for (const auto& slot : data()->getGlobalVals().SkillRankDic) {
        auto* label = seek<engine::ui::Text>(panel, QuorvelLib::string_format("skill%d", int(slot.first)));
        if (!label) continue;
        if (int(player.Rank) < int(slot.second)) {
            label->setString(QuorvelLib::TextManager::sharedTextManager()->getText(509));
            QuorvelLib::shaderGray(label);
            continue;
        }
        std::map<std::string, std::string> skill = data()->getSkillInfo(player, slot.first);
        // A skill without a "rank" entry counts as grade 0 and takes the first colour.
        const int grade = skill.count("rank") ? std::atoi(skill["rank"].c_str()) : 0;
        label->setTextColor(engine::Color4B(SkillColor2(grade), 255));
        label->setString(skill["name"] + skill["namelevel"]);
    }
}

void MenuPalyerCompare::onReplace(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx("res/sounds/Menu_click.mp3");
    // The replacement is carried out by the screen below. Under any other parent the cast gives
    // null and the press only plays the sound.
    if (auto* parent = dynamic_cast<MenuReplacePlayer*>(getParentScene())) parent->replacePlayer(true);
}

}  // namespace tq
