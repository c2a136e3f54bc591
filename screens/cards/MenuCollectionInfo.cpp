// The large view of a collection card (MenuCollectionInfo.h). Layout "res/uis/ccbPlayerCard.csb".
#include "screens/cards/MenuCollectionInfo.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);

using lookup::setLabel;

}  // namespace

bool MenuCollectionInfo::onInit() {
    loadCSB(kLayout);
    engine::Node* root = getRootNode();
    GlobalData* data = GlobalData::sharedGlobalData();

    // Abilities show whole, cut toward zero.
    const char* const abilities[] = {"Attack", "Control", "Defence", "GKAbility"};
    for (int type = 0; type < 4; ++type) {
        const double value = data->getPlayerAbility(player, PlayerAbilityTypes(type));
        setLabel(root, abilities[type], QuorvelLib::i2string(int(value)));
    }

    const struct {
        const char* name;
        int8_t flag;
    } marks[] = {{"GK", player.GK}, {"DL", player.DL},  {"DC", player.DC}, {"DR", player.DR},
                 {"ML", player.ML}, {"MC", player.MC},  {"MR", player.MR}, {"LFR", player.LFR},
                 {"ST", player.ST}, {"RFR", player.RFR}};
    for (const auto& mark : marks) {
        if (auto* node = seek<engine::Node>(root, mark.name)) node->setVisible(mark.flag == 1);
    }

    setLabel(root, "level", QuorvelLib::i2string(player.Level));

    if (auto* holder = seek<engine::Node>(root, "Rank")) {
        if (engine::Node* stars = engine::LayoutLoader::createNode(kStarsLayout)) {
            holder->addChild(stars);
            nodeplayanim(kStarsLayout, stars, QuorvelLib::string_format("rank%d", int(player.Rank)), false);
        }
    }

    for (int slot = 1; slot <= 4; ++slot) {
        if (auto* tag = seek<engine::Node>(root, QuorvelLib::string_format("posTag%d", slot)))
            tag->setVisible(false);
    }
    setplayerpostag(player);

    setLabel(root, "flair", QuorvelLib::i2string(data->getPlayerFlair(player)));

    if (auto* picture = seek<engine::Node>(root, "touxiang")) {
        data->setPlayerCardDetailNew(picture, player);
        if (auto* property = seek<engine::Sprite>(picture, "property"))
            loadsprite(property, QuorvelLib::string_format("property%d_big", int(player.Property)));
    }

    if (auto* cancel = seek<engine::ui::Button>(root, "btn_quxiao")) cancel->setVisible(false);
    if (auto* ok = seek<engine::ui::Button>(root, "btn_ok")) {
        ok->setPositionX(kOkX);
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onclose(sender, type); });
        registersimplebutton("", ok, kPointerOffset);
    }
    KeyMgr::initex(this);
    return true;
}

void MenuCollectionInfo::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuCollectionInfo::onclose(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    QuorvelLib::Director::popScene();
}

}  // namespace tq
