// Another user's club card (MenuUserDetail.h). Layout "res/uis/ccbUserInfoDetail.csb".
#include "screens/social/MenuUserDetail.h"

#include "framework/NodeEffects.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// A label the layout does not have is passed over, so the rest of the card is still filled.
void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(text);
}

using lookup::setShown;

}  // namespace

// Builds the place layout in two nested steps, the formation view under "formationHolder" and the
// slots under its "actorPos", then fills the card. Without the formation view the labels are still
// filled but no cards are placed.
bool MenuUserDetail::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    engine::Node* view = engine::LayoutLoader::createNode(kFormationViewLayout);
    engine::Node* holder = seek<engine::Node>(root, "formationHolder");
    if (view) {
        if (auto* actorPos = seek<engine::Node>(view, "actorPos")) {
            // slotLayout() later takes the first child of "actorPos" for this node, so nothing may
            // be put in front of it.
            if (engine::Node* slots = engine::LayoutLoader::createNode(kSlotsLayout))
                actorPos->addChild(slots);
        }
        if (holder) holder->addChild(view);
    }
    // Runs after the formation view is attached: for the user's own card it places the players at
    // once, and placeCard() finds "actorPos" by searching down from the root.
    onOpened();
    return true;
}

void MenuUserDetail::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

engine::Node* MenuUserDetail::slotLayout() const {
    auto* actorPos = seek<engine::Node>(getRootNode(), "actorPos");
    if (!actorPos || actorPos->getChildren().empty()) return nullptr;
    return actorPos->getChildren().front();
}

// The fade-in starts here and not in onInit(), so another user's card fades in once the answer has
// arrived.
void MenuUserDetail::showUser(const std::string& name, int level, int fans, int coins,
                              const std::string& profile) {
    engine::Node* root = getRootNode();
    nodeplayanim(kLayout, root, "fadein", false);
    setText(root, "userName", name);
    setText(root, "level", "LV." + QuorvelLib::i2string(level));
    setText(root, "fans", QuorvelLib::i2string(fans));
    setText(root, "coin", QuorvelLib::i2string(coins));
    data()->setWebimageAvatar(profile, seek<engine::Node>(root, "avatar"));
}

void MenuUserDetail::onOpened() {
    const clubsim::structs::structUserBriefBase& shown = data()->getCurUserBrief();
    const clubsim::structs::Userbase& own = data()->getUserbase();
    // For another user this branch ends with the request sent, and onHttpRequestCompleted() does
    // the filling.
    if (shown.Id != own.Id) {
        clubsim::transport::getUserBriefPlayers::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(shown.Id);
        request.__set_BriefTeamType(
            clubsim::transport::getUserBriefPlayers::BRIEF_TEAM_TYPE::BTT_CURRENT_TEAM);
        request.__set_CpInstanceId(0);
        sendBinaryRequestone(kBriefPlayersCode, &request, nullptr);
        showWebHint();
        return;
    }

    engine::Node* root = getRootNode();
    clubsim::structs::Userteam& team = data()->getUserTeam();
    showUser(own.Name, own.Level, own.Fans, own.SoftMoney, own.Profile);
    setText(root, "curFormation", data()->getFormatioName(team.CurrentFormationId));
    if (data()->getIsInGuild()) {
        const clubsim::structs::structGuildBase& guild = data()->getMyGuild().GuildBase;
        setText(root, "unionName", guild.Name);
        setText(root, "unionFans", QuorvelLib::i2string(guild.Fans));
    } else {
        setShown(root, "guildNode", false);
    }

    // Without an entry for the current formation the labels stay filled and no cards are placed.
    auto formation = team.Formations.find(team.CurrentFormationId);
    if (formation == team.Formations.end()) return;
    engine::Node* slots = slotLayout();
    if (slots) slots->setVisible(true);
    for (const auto& [place, playerId] : formation->second.TeamPositions.position2players) {
        auto player = team.Players.find(int32_t(playerId));
        if (player == team.Players.end()) continue;
        placeCard(place, player->second);
    }
    // The slots only give the places; the cards stand on the card layer.
    if (slots) slots->setVisible(false);
}

// setPlayerCard() takes a Player while the server sends briefs, so each brief is copied into a
// fresh Player first. Fields not set here keep their defaults.
void MenuUserDetail::initCards(int /*formationId: every formation shares the slot layout*/,
                               std::map<int16_t, clubsim::structs::structPlayerBrief>& briefs) {
    engine::Node* slots = slotLayout();
    if (slots) slots->setVisible(true);
    const GlobalData::PlayersDic_t& catalogue = data()->getPlayersDic();
    for (const auto& [place, brief] : briefs) {
        clubsim::structs::Player player;
        player.__set_UniqueID(brief.UniqueID);
        player.__set_Name(data()->GetPlayerBriefName(brief));
        player.__set_RankMax(int16_t(brief.RankMax));
        player.__set_Rank(decltype(player.Rank)(brief.Rank));
        player.__set_Profile(brief.Profile);
        // A card the catalogue does not know keeps the default property; the lookup adds nothing.
        auto known = catalogue.find(brief.UniqueID);
        if (known != catalogue.end()) player.__set_Property(known->second.Property);
        placeCard(place, player);
    }
    if (slots) slots->setVisible(false);
}

bool MenuUserDetail::placeCard(int16_t place, clubsim::structs::Player& player) {
    engine::Node* root = getRootNode();
    auto* actorPos = seek<engine::Node>(root, "actorPos");
    auto* cardLayer = seek<engine::Node>(root, "realCardLayer");
    if (!actorPos || !cardLayer) return false;
    // Slots are named by their place number in decimal, so place 7 looks for a node "7". A place
    // without one is logged and skipped; both callers ignore the false and carry on with the other
    // cards.
    engine::Node* slot = seek<engine::Node>(actorPos, QuorvelLib::i2string(place), Seek::Optional);
    if (!slot) {
        engine::log("user detail: no slot for place %d", int(place));
        return false;
    }
    // The slot and the card hang under different parents, so the position goes through world
    // space: out of the slot's parent here, and into the card layer's space when the card is
    // positioned below.
    const engine::Vec2 world =
        slot->getParent() ? slot->getParent()->convertToWorldSpace(slot->getPosition()) : slot->getPosition();
    engine::Node* card = engine::Node::create();
    // Sized before the fill, so the card is made in the middle of its box.
    card->setContentSize(engine::Size(kCardWidth, kCardHeight));
    // With the anchor in the middle, the position set below is the card's centre and scaling
    // shrinks it around that point. At 0.4 the 258 x 326 box covers about 103 x 130 on the card
    // layer.
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    data()->setPlayerCard(player, card, true, true, false, false);
    card->setScale(kCardScale);
    card->setPosition(cardLayer->convertToNodeSpace(world));
    cardLayer->addChild(card);
    QuorvelLib::flowNode(card, 2, 0.5f);
    return true;
}

void MenuUserDetail::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kBriefPlayersCode) return;
    hideWebHint();
    clubsim::transport::getUserBriefPlayers::Response answer;
    if (!takeAnswer(response, answer)) return;

    // The answer supplies the formation and the players, while name, level, fans, coins and guild
    // come from the stored brief. That brief must therefore still be the one the request was made
    // for.
    const clubsim::structs::structUserBriefBase& shown = data()->getCurUserBrief();
    engine::Node* root = getRootNode();
    showUser(shown.Name, shown.Level, shown.Fans, shown.SoftMoney, shown.Profile);
    setText(root, "curFormation", data()->getFormatioName(answer.TeamFormationId));
    // A guild id of 0 or below counts as no guild, and the guild block is hidden.
    if (shown.GuildId < 1) {
        setShown(root, "guildNode", false);
    } else {
        setText(root, "unionName", shown.GuildName);
        setText(root, "unionFans", QuorvelLib::i2string(shown.GuildFans));
    }
    initCards(answer.TeamFormationId, answer.PlayersBriefDict);
}

}  // namespace tq
