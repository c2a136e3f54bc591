#include "screens/shops/PagedShop.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuFragResult.h"

namespace tq {
namespace shops {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

clubsim::structs::Player playerOfBrief(const clubsim::structs::structPlayerBrief& brief) {
    clubsim::structs::Player player;
    player.__set_UniqueID(brief.UniqueID);
    player.__set_PlayerId(brief.PlayerId);
    player.__set_Name(brief.Name);
    player.__set_RankMax(brief.RankMax);
    player.__set_Rank(brief.Rank);
    player.__set_Profile(brief.Profile);
    return player;
}

engine::Node* playerCardOf(const clubsim::structs::structPlayerBrief& brief, float scale) {
    engine::Node* card = engine::LayoutLoader::createNode(kPlayerCardLayout);
    if (!card) return nullptr;
    card->setScale(scale);
    card->setContentSize(engine::Size(140, 162));
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clubsim::structs::Player player = playerOfBrief(brief);
    data()->setPlayerCardDataNew(player, card);
    return card;
}

void fillPlayerCard(MenuCommon& popup, clubsim::structs::Player& player) {
    engine::Node* root = popup.getRootNode();
    const char* const abilities[] = {"Attack", "Control", "Defence", "GKAbility"};
    for (int type = 0; type < 4; ++type) {
        setLabel(root, abilities[type],
                 QuorvelLib::i2string(int(data()->getPlayerAbility(player, PlayerAbilityTypes(type)))));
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
            popup.nodeplayanim(kRankStarsLayout, stars, QuorvelLib::string_format("rank%d", int(player.Rank)),
                               false);
        }
    }
    for (int slot = 1; slot <= 4; ++slot) {
        if (auto* tag = seek<engine::Node>(root, QuorvelLib::string_format("posTag%d", slot)))
            tag->setVisible(false);
    }
    popup.setplayerpostag(player);
    setLabel(root, "flair", QuorvelLib::i2string(data()->getPlayerFlair(player)));
    if (auto* portrait = seek<engine::Node>(root, "touxiang"))
        data()->setPlayerCardDetailNew(portrait, player);
    if (auto* bt = seek<engine::Node>(root, "nodeBT")) bt->setVisible(false);
}

void showPurchase(clubsim::structs::structRewards& items) {
    data()->insertRewardsToUserBase(items);
    MenuFragResult::setRewards(items);
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams() || !popup->initChecked()) {
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

void askPlayer(MenuCommon& screen, const clubsim::structs::structPlayerBrief& brief) {
    clubsim::transport::getPlayer::Request request;
    clubsim::structs::structClientInfo info = data()->makeClientInfo();
    info.__set_Channel("");
    request.__set_ClientInfo(info);
    request.__set_UniqueId(brief.UniqueID);
    request.__set_Rank(int32_t(brief.Rank));
    screen.sendBinaryRequestone(kGetPlayerCode, &request, nullptr);
}

}  // namespace shops
}  // namespace tq
