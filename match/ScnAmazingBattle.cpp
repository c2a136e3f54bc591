// The playback scene's life: construction and destruction, the set-up of onInit and the top
// bar, the per-frame update, and the figures, header cards and legend cards of the players.
//
// Layouts: "res/ingames/ccbBattle.csb" (the scene), "res/ingames/ccbLand.csb" (the pitch),
// "res/ingames/ccbIngameTopBar.csb", "res/ingames/ccbGoalHpBar.csb", "res/ingames/ccbCoach.csb",
// "res/ingames/ccbRoundInterval.csb", "res/ingames/cardBattle.csb" (a figure),
// "res/ingames/ccbPLayerHeader.csb" (a header card), "res/ingames/cardLegend.csb".
#include "match/ScnAmazingBattle.h"

#include "framework/KeyMgr.h"
#include "framework/NodeGeometry.h"
#include "framework/OverlayServices.h"
#include "framework/QvrlLEDNumber.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/CardFilling.h"
#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"

namespace tq {

// Builds the scene that plays back a stored match, keeps it running per frame and undoes its
// global effects at the end. The constructor makes the scene the current target of match commands;
// onInit loads the layouts, files their nodes in sceneNodes by type, and settles the playback
// speed. initCards then puts a figure on the pitch for each placed player, so it needs the
// landNode that onInit loads. While the scene runs, onUpdate advances the match unless paused and
// then refreshes the ball, camera, figures and top bar. What the destructor restores depends on
// whether onEnter was ever reached.
engine::Node* s_ball = nullptr;
int cishu = 0;

namespace {

constexpr const char* kBattleLayout = "res/ingames/ccbBattle.csb";
constexpr const char* kLandLayout = "res/ingames/ccbLand.csb";
constexpr const char* kTopBarLayout = "res/ingames/ccbIngameTopBar.csb";
constexpr const char* kGoalHpLayout = "res/ingames/ccbGoalHpBar.csb";
constexpr const char* kCoachLayout = "res/ingames/ccbCoach.csb";
constexpr const char* kRoundIntervalLayout = "res/ingames/ccbRoundInterval.csb";
constexpr const char* kCardLayout = "res/ingames/cardBattle.csb";
constexpr const char* kHeadCardLayout = "res/ingames/ccbPLayerHeader.csb";
constexpr const char* kLegendCardLayout = "res/ingames/cardLegend.csb";
constexpr const char* kStateBadgeLayout = "res/uis/ctrls/CtrlPlayerState.csb";
constexpr const char* kAdvanceBadgeLayout = "res/uis/ctrls/CtrlPlayerBT.csb";

}  // namespace

ScnAmazingBattle::ScnAmazingBattle() {
    // Remembered before the next line overwrites it; the destructor hands the commands back to
    // this battle if the new scene is thrown away without having run.
    replacedBattle = MatchCommandTarget::current();
    MatchCommandTarget::setCurrent(this);
}

ScnAmazingBattle::~ScnAmazingBattle() {
    timelineCache.clear();
    // The scene gives up its own reference to each number display; either may be null when it was
    // not created.
    if (scoreLed0 != nullptr) scoreLed0->release();
    if (scoreLed1 != nullptr) scoreLed1->release();
    if (!hasEntered) {
        // Discarded before it ever ran (a refused scene change): the live match, if any, goes on
        // as it was, with its music and its speed.
        if (MatchCommandTarget::s_currentAmazingBattle == this)
            MatchCommandTarget::setCurrent(replacedBattle);
        return;
    }
    // Reached only by a scene that ran. A successor built before this one is destroyed is already
    // the current target and keeps that place.
    clearCurrentIfThis();
    QuorvelLib::SoundUtils::switchMusic("res/sounds/mainmenu.mp3", -1);
    // The time scale is held in GlobalData and outlives the scene, so without this the screens
    // after the match would go on at the playback speed.
    GlobalData::sharedGlobalData()->setTimeScale(1);
}

void ScnAmazingBattle::clearCurrentIfThis() {
    // The comparison matters: clearing without it would cut off another battle that has registered
    // in the meantime.
    if (MatchCommandTarget::s_currentAmazingBattle == this) MatchCommandTarget::setCurrent(nullptr);
}

void ScnAmazingBattle::onEnter() {
    // The destructor reads this flag to tell a scene that ran from one that was discarded, and
    // only the former changes the music and resets the time scale.
    hasEntered = true;
    QuorvelLib::Scene::onEnter();
}

engine::Node* ScnAmazingBattle::sceneNode(NodeType type) const {
    // Uses find so that asking adds no entry. Null means either that the type was not filed or
    // that its node was missing from the layout.
    auto found = sceneNodes.find(type);
    return found != sceneNodes.end() ? found->second : nullptr;
}

// Fails only when the battle layout itself does not load; other missing layouts and nodes are
// passed over and their part stays out. The clubs and gameResult have to be set beforehand, as the
// names and the speed rule read them.
bool ScnAmazingBattle::onInit() {
    loadCSB(kBattleLayout);
    if (layoutFailed()) return false;
    engine::Node* battle = getRootNode();
    QuorvelLib::SoundUtils::switchMusic("res/sounds/battle.mp3", -1);

    // Read in step with abilityNames: the same index gives the type and the layout name of one
    // side.
    const NodeType abilities[] = {NODE_ABILITY_L, NODE_ABILITY_R};
    const char* abilityNames[] = {"abilityL", "abilityR"};
    for (int i = 0; i < 2; ++i) {
        engine::Node* ability = matchNode(battle, abilityNames[i]);
        sceneNodes[abilities[i]] = ability;
        // Hidden until a duel grows it.
        if (ability != nullptr && ability->getParent() != nullptr) {
            ability->getParent()->setScale(0.0f);
            ability->getParent()->setVisible(false);
        }
    }

    engine::Node* coach = loadMatchLayout(kCoachLayout);
    sceneNodes[NODE_COACH] = coach;
    if (coach != nullptr) coach->setVisible(false);

    sceneNodes[NODE_HEAD_PANEL] = matchNode(battle, "headpanel");

    engine::Node* interval = loadMatchLayout(kRoundIntervalLayout);
    sceneNodes[NODE_ROUND_INTERVAL] = interval;
    if (engine::Node* holder = matchNode(battle, "nodeRoundInterval");
        holder != nullptr && interval != nullptr) {
        holder->addChild(interval);
    }

    // A missing club gives an empty name, so the label is blanked and does not keep the layout's
    // text.
    const std::string leftName = club0 ? QuorvelLib::Trim(club0->getTeamData().Name) : std::string();
    const std::string rightName = club1 ? QuorvelLib::Trim(club1->getTeamData().Name) : std::string();
    setMatchLabel(battle, "leftName", leftName);
    setMatchLabel(battle, "rightName", rightName);

    createTopBar();

    landNode = loadMatchLayout(kLandLayout);
    // Without the pitch these types are not filed, sceneNode answers null for them, and initCards
    // creates no figures.
    if (landNode != nullptr) {
        sceneNodes[NODE_SKILL] = matchNode(landNode, "skillNode");
        sceneNodes[NODE_REAL_LAND] = matchNode(landNode, "realLand");
        sceneNodes[NODE_LAND_TOP] = matchNode(landNode, "landTop");
        sceneNodes[NODE_LAND_BOTTOM] = matchNode(landNode, "landBottom");
        sceneNodes[NODE_LAND_CENTER] = matchNode(landNode, "landCenter");
        sceneNodes[NODE_SKY] = matchNode(landNode, "sky");
        landNode->setPosition(engine::Vec2(0.0f, -45.0f));
        landNode->setContentSize(engine::Size(2400.0f, 1100.0f));
    }

    engine::Node* landScreen = matchNode(battle, "landScreen");
    sceneNodes[NODE_LAND_SCREEN] = landScreen;
    if (landScreen != nullptr) {
        if (engine::Node* cl = matchNode(landScreen->getParent(), "cl"); cl != nullptr && coach != nullptr) {
            cl->addChild(coach);
        }
        if (landNode != nullptr) landScreen->addChild(landNode);
    }

    leftLand(true, 0.5f);

    // The saved speed of the user; a value no speed index has is read as normal speed.
    GlobalData* store = GlobalData::sharedGlobalData();
    const int userId = store->getUserbase().Id;
    // A reference into the configuration, so the assignment further down changes what saveConfig
    // stores.
    auto& speeds = store->getConfig().GameSpeed;
    // Looked up with find, so a user without a saved speed gets 0 here without an entry being
    // added.
    auto saved = speeds.find(userId);
    animSpeed = saved != speeds.end() ? saved->second : 0;
    // Speed indexes run from 0 to 3; a stored 4 or -1 is logged and read as 0, and this branch
    // leaves the stored value as it is.
    if (animSpeed < 0 || animSpeed > 3) {
        engine::log("match: saved speed %d of user %d read as 0", animSpeed, userId);
        animSpeed = 0;
    }
    // A match of up to 9 recorded rounds plays at speed 0, and that is saved too, so it replaces
    // the user's earlier choice for later matches. With 10 records the saved speed stays.
    if (gameResult.RoundRecords.size() <= 9) {
        speeds[userId] = 0;
        store->saveConfig();
        animSpeed = 0;
    }

    const auto mode = store->getCurGameMode();
    // Compares with the next stage as it was before the match: with 13 stored there, playing stage
    // 12 counts as cleared before and playing stage 13 does not. Other modes leave the flag
    // untouched.
    if (mode == clubsim::structs::MatchMode::MODE_NORMAL || mode == clubsim::structs::MatchMode::MODE_HARD) {
        stageClearedBefore = store->getCurrentStageId() < store->getOldNextStageId();
    }

    // Comes after both corrections above, so that the speed and the button start from the final
    // animSpeed.
    setAnimationSpeed();
    changeSpeedButtonTexture();
    pauseBattle = false;
    updateSkipButton();
    updateSpeedButton();

    // Last step of the set-up, so the loading overlay goes away only once the scene is filled. The
    // service may be absent.
    if (QuorvelLib::OverlayServices* overlay = overlayServices()) overlay->hideWebLoading();
    return true;
}

void ScnAmazingBattle::createTopBar() {
    engine::Node* battle = getRootNode();
    const char* goals[] = {"leftGoalHp", "rightGoalHp"};
    for (const char* goal : goals) {
        // Each goal gets a bar of its own; if one fails to load, the other is still tried.
        engine::Node* bar = loadMatchLayout(kGoalHpLayout);
        if (bar == nullptr) continue;
        if (auto* pb = matchNode<engine::ui::LoadingBar>(bar, "pb")) pb->setScale9Enabled(true);
        if (engine::Node* holder = matchNode(battle, goal)) holder->addChild(bar);
    }

    engine::Node* topBar = loadMatchLayout(kTopBarLayout);
    sceneNodes[NODE_TOP_BAR] = topBar;
    // Without the bar there is nothing to attach to, so the two buttons, the key set-up of initex
    // and the time nodes are left out as well.
    if (topBar == nullptr) return;

    speedButton = matchNode<engine::ui::Button>(topBar, "btnSpeed");
    if (speedButton != nullptr) {
        speedButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSpeed(sender, type); });
        registersimplebutton("", speedButton, engine::Vec2(100.0f, 0.0f));
    }
    skipButton = matchNode<engine::ui::Button>(topBar, "btnSkip");
    if (skipButton != nullptr) {
        skipButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSkip(sender, type); });
        registersimplebutton("", skipButton, engine::Vec2(100.0f, 0.0f));
    }
    initex(this);

    if (engine::Node* holder = matchNode(battle, "topbar")) holder->addChild(topBar);
    const std::string leftName = club0 ? QuorvelLib::Trim(club0->getTeamData().Name) : std::string();
    const std::string rightName = club1 ? QuorvelLib::Trim(club1->getTeamData().Name) : std::string();
    setMatchLabel(topBar, "name0", leftName);
    setMatchLabel(topBar, "name1", rightName);
    setMatchLabel(topBar, "round", QuorvelLib::TextManager::sharedTextManager()->getText(33));
    topBar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    runLayoutTimeline(topBar, kTopBarLayout, "fadeinbutton", false);
    // Starts hidden, after the bar's animation has been started; updateSkipButton follows at the
    // end of onInit and then in every frame.
    if (skipButton != nullptr) skipButton->setVisible(false);

    timeProgressNode = matchNode(topBar, "timeprogressnode");
    timeLabel = matchNode(topBar, "time");
}

void ScnAmazingBattle::onUpdate(float dt) {
    QuorvelLib::Scene::onUpdate(dt);
    // A pause holds back the match step alone; ball, camera, figures and buttons go on being
    // refreshed. The step comes first, so the refresh works with this frame's state.
    if (!pauseBattle) doStep(dt);
    updateBall();
    updateCamera();
    updateScaleAndOrders();
    updateTimeLabel();
    updateSkipButton();
    updateSpeedButton();
}

// Walks the formation's map from position to player and skips a place without a player, a player
// the club does not know and a place the pitch layout lacks. It does nothing without a club, a
// formation or the pitch, so calling it before onInit has loaded the pitch gives no figures.
void ScnAmazingBattle::initCards(int side, AClub* club) {
    if (club == nullptr || landNode == nullptr) return;
    clubsim::structs::TeamFormation* formation = club->getCurrentFormation();
    if (formation == nullptr) return;
    const auto& places = formation->TeamPositions.position2players;
    for (const auto& place : places) {
        if (place.second <= 0) continue;
        const int position = place.first;
        APlayer* player = club->getPlayer(int(place.second));
        if (player == nullptr) continue;
        // The anchor's name is the side followed by the position: side 1 and position 23 give
        // "123".
        std::string placeholder = QuorvelLib::string_format("%d%d", side, position);
        if (position > 19 && position % 10 != 0) {
            const int g = position / 10 - 2;
            // Groups the tens by three: positions 21 to 49 look for key 30, 51 to 79 for 60, 81 to
            // 109 for 90. For 45, g is 2 and line is 10 * (2 - 2) + 30 = 30. If the formation has
            // no entry under that key, the anchor with "N" is used, such as "045N" for side 0.
            const int line = 10 * (g - g % 3) + 30;
            if (places.find(short(line)) == places.end()) placeholder += "N";
        }
        engine::Node* anchor = matchNode(landNode, placeholder, true);
        if (anchor == nullptr) {
            engine::log("match: no place %s on the pitch, player %d has no figure", placeholder.c_str(),
                        player->getInstantId());
            continue;
        }
        engine::Node* figure = createCard(sceneNode(NODE_REAL_LAND), anchor, player->getPlayerData());
        if (figure == nullptr) continue;
        const int id = player->getInstantId();
        figuresById[id] = figure;
        // Taken right after createCard has placed the figure, before anything moves it. The anchor
        // point set below changes how the figure is drawn around this position, not the position
        // itself.
        homePositions[id] = figure->getPosition();
        depthNodes.push_back(figure);
        figure->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        // Side 1 is drawn mirrored; any other value is treated as the left side.
        if (side == 1) {
            if (engine::Node* root = matchNode(figure, "root")) root->setScaleX(-1.0f);
            for (const char* child : {"property", "advance"}) {
                // Turns the sign but keeps the layout's size: 0.5 becomes -0.5, which under a
                // parent scaled by -1 is drawn as 0.5 again and so not mirrored.
                if (engine::Node* node = matchNode(figure, child)) node->setScaleX(-node->getScaleX());
            }
            if (engine::Node* t0 = matchNode(figure, "t0")) t0->setVisible(false);
            rightFigures[id] = figure;
        } else {
            if (engine::Node* t1 = matchNode(figure, "t1")) t1->setVisible(false);
            leftFigures[id] = figure;
        }
    }
}

namespace {

// Adds the card to the parent at the anchor's place (the origin without an anchor).
void placeAtAnchor(engine::Node* parent, engine::Node* anchor, engine::Node* card) {
    if (parent != nullptr) parent->addChild(card);
    engine::Vec2 world = anchor != nullptr ? QuorvelLib::worldPositionOf(anchor) : engine::Vec2();
    // The anchor may hang in another branch of the tree, so its world position is translated into
    // the parent's coordinates: for an unscaled parent standing at (0, -45), world (100, 55)
    // becomes (100, 100). Without a parent the world position is used directly.
    card->setPosition(parent != nullptr ? parent->convertToNodeSpace(world) : world);
}

}  // namespace

// Returns null only when the figure layout does not load; a child node that is missing leaves out
// just its own part. The figure is placed after it has been filled.
engine::Node* ScnAmazingBattle::createCard(engine::Node* parent, engine::Node* anchor,
                                           clubsim::structs::Player& player) {
    GlobalData* store = GlobalData::sharedGlobalData();
    // player is a reference, so the resolved name is written into the caller's record and stays
    // there.
    player.Name = store->GetPlayerName(player);
    engine::Node* figure = loadMatchLayout(kCardLayout);
    if (figure == nullptr) return nullptr;
    // An anchor point is a fraction of this size, so the (1, 0) that initCards sets amounts to 160
    // units across.
    figure->setContentSize(engine::Size(160.0f, 160.0f));
    if (engine::Node* photo = matchNode(figure, "photo")) {
        store->setWebimageAvatar(player.Profile, photo);
        // Lets a fade of the photo node carry over to its children, which would otherwise keep
        // their own opacity.
        photo->setCascadeOpacityEnabled(true);
    }
    if (auto* bg = matchNode<engine::Sprite>(figure, "bg"))
        store->loadspritebyname(bg, store->getPlayerCardBgAnim(player));
    if (auto* property = matchNode<engine::Sprite>(figure, "property")) {
        store->loadspritebyname(property, QuorvelLib::string_format("property%d_big", int(player.Property)));
    }
    // 0 is a valid form and shows "state0_mini"; only a negative value means no badge. Advance
    // below differs, as 0 already means none there.
    if (player.Form >= 0) {
        if (engine::Node* badge = loadMatchLayout(kStateBadgeLayout)) {
            runLayoutTimeline(badge, kStateBadgeLayout,
                              QuorvelLib::string_format("state%d_mini", int(player.Form)), false);
            if (engine::Node* state = matchNode(figure, "state")) state->addChild(badge);
        }
    }
    if (engine::Node* advance = matchNode(figure, "advance")) {
        advance->setVisible(player.Advance > 0);
        // The picture number is padded to two digits: an Advance of 3 loads "03_ui.png", 12 loads
        // "12_ui.png".
        if (player.Advance > 0) {
            if (engine::Node* badge = loadMatchLayout(kAdvanceBadgeLayout)) {
                // The badge layout is shared with the card fillers, whose "BT" is a sprite.
                cardfill::showPictureFile(
                    matchNode<engine::Sprite>(badge, "BT"),
                    QuorvelLib::string_format("res/images/ui/room/%02d_ui.png", int(player.Advance)));
                runLayoutTimeline(badge, kAdvanceBadgeLayout, "advance", false);
                advance->addChild(badge);
            }
        }
    }
    placeAtAnchor(parent, anchor, figure);
    return figure;
}

// Fills in the photo alone and, unlike createCard, leaves the player record unchanged. The result
// is null when the layout does not load, so callers have to check it.
engine::Node* ScnAmazingBattle::createHeadCard(engine::Node* parent, engine::Node* anchor,
                                               clubsim::structs::Player& player) {
    engine::Node* card = loadMatchLayout(kHeadCardLayout);
    if (card == nullptr) return nullptr;
    if (engine::Node* photo = matchNode(card, "photo")) {
        GlobalData::sharedGlobalData()->setWebimageAvatar(player.Profile, photo);
    }
    placeAtAnchor(parent, anchor, card);
    return card;
}

// Takes a player like the other two card builders but does not use it, so the card's content comes
// from the layout alone.
engine::Node* ScnAmazingBattle::createLegendCard(engine::Node* parent, engine::Node* anchor,
                                                 clubsim::structs::Player&) {
    engine::Node* card = loadMatchLayout(kLegendCardLayout);
    if (card == nullptr) return nullptr;
    runLayoutTimeline(card, kLegendCardLayout, "action", false);
    placeAtAnchor(parent, anchor, card);
    return card;
}

bool ScnAmazingBattle::isPlayerExist(const std::string& head) {
    // Asks for a header card under exactly this key, not for a figure: a player who is only in
    // figuresById is not found here.
    return headCards.find(head) != headCards.end();
}

}  // namespace tq
