/*
 * Writes one player's values into widgets that the screen's layout already holds, finding them by
 * name through seek and setLabel. A name the layout lacks is logged and skipped, so the rest of
 * the card is still filled. The rank stars are the one part loaded from a layout of their own.
 */
#include "ui/PlayerCardView.h"

#include <cstdint>

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

constexpr const char* kRankStarsLayout = "res/uis/ctrls/CtrlRankStarsBig.csb";

using lookup::setLabel;

}  // namespace

void fillPlayerCard(MenuCommon& screen, clubsim::structs::Player& player) {
    engine::Node* root = screen.getRootNode();
    GlobalData* data = GlobalData::sharedGlobalData();
    const char* const abilities[] = {"Attack", "Control", "Defence", "GKAbility"};
    for (int type = 0; type < 4; ++type) {
        // The loop index is cast straight to PlayerAbilityTypes, so the names above must stay in
        // the order of that enum's values 0 to 3.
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
        if (engine::Node* stars = engine::LayoutLoader::createNode(kRankStarsLayout)) {
            holder->addChild(stars);
            // Rank 3 plays "rank3" on the stars just added.
            screen.nodeplayanim(kRankStarsLayout, stars, QuorvelLib::string_format("rank%d", int(player.Rank)), false);
        }
    }
    for (int slot = 1; slot <= 4; ++slot) {
        // Hidden before setplayerpostag runs, so a tag it does not set stays hidden; the other way
        // round would hide its work.
        if (auto* tag = seek<engine::Node>(root, QuorvelLib::string_format("posTag%d", slot))) tag->setVisible(false);
    }
    screen.setplayerpostag(player);
    setLabel(root, "flair", QuorvelLib::i2string(data->getPlayerFlair(player)));
    if (auto* portrait = seek<engine::Node>(root, "touxiang")) data->setPlayerCardDetailNew(portrait, player);
}

}  // namespace tq
