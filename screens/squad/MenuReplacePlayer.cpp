// The replacement and captain choice (MenuReplacePlayer.h). Layout "res/uis/ccbReplacePlayer.csb".
#include "screens/squad/MenuReplacePlayer.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuPalyerCompare.h"
#include "setGuildTeamLeader_types.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kButtonPointer(100, 0);
const engine::Vec2 kCardPointer(150, 50);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The named node may be a text or a button, and each gets the string in its own way. A missing
// node or one of another type is left alone.
void setLabel(engine::Node* root, const char* name, const std::string& value) {
    engine::Node* node = seek<engine::Node>(root, name);
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(value);
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        button->setTitleText(value);
    }
}

using lookup::setShown;

// The text and ability kind of a place's line: forwards attack, midfield control, the keeper
// keeping, the back line defence.
struct LineAbility {
    int textId;
    PlayerAbilityTypes kind;
};

// The tests run from the highest code down, so each one relies on those before it: 140 and up is
// attack, 50 to 139 control, 20 to 49 defence, and below 20 keeping. Place 60, for example, gives
// text 1017 and the control ability.
LineAbility lineAbilityOfPanel(int code) {
    if (code >= 140) return {1015, ABILITY_ATTACK};
    if (code >= 50) return {1017, ABILITY_CONTROL};
    if (code < 20) return {1018, ABILITY_KEEP};
    return {1016, ABILITY_DEFENCE};
}

// The subscripts yield an empty string for a key the skill map lacks, so the title may come out
// shorter but the call does not fail.
std::string skillTitle(clubsim::structs::Player& player) {
    std::map<std::string, std::string> skill = data()->getSkillInfo(player, 3);
    return skill["name"] + skill["namelevel"];
}

}  // namespace

// The target travels through the ReplacePlayerEntry role in the push callback. It has to be set
// before onInit runs, since onInit gives up without a team and a line-up.
void MenuReplacePlayer::Show(clubsim::structs::Userteam* team, clubsim::structs::TeamFormation* formation,
                             clubsim::structs::Player* current, int position, bool captainMode,
                             bool guildMode) {
    if (!formation) return;
    ScreenCreators::shared().push(ScreenType::MenuReplacePlayer, [=](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<ReplacePlayerEntry*>(scene))
            entry->setReplaceTarget(team, formation, current, position, captainMode, guildMode);
    });
}

void MenuReplacePlayer::setReplaceTarget(clubsim::structs::Userteam* sourceTeam,
                                         clubsim::structs::TeamFormation* lineUp,
                                         clubsim::structs::Player* player, int place, bool captain,
                                         bool guild) {
    // The team and the line-up are kept as plain pointers to the opener's objects and must outlive
    // this screen, since the choice is written through them. The current player is copied instead,
    // so a null pointer is allowed and is remembered in hasCurrent.
    team = sourceTeam;
    formation = lineUp;
    hasCurrent = player != nullptr;
    if (player) current = *player;
    position = place;
    captainMode = captain;
    guildMode = guild;
}

// Besides testing for the end of the touch this plays the click sound, so handlers call it first
// and once per event. The sound is heard even when the handler then does nothing, for example
// because there is no current player.
bool MenuReplacePlayer::clicked(TouchEventType type) const {
    if (type != TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    return true;
}

// The result points into the source team's own map, so it must not be kept across a removal of
// that entry. An id the team does not hold gives null, and the list code relies on that to skip
// places without a player.
clubsim::structs::Player* MenuReplacePlayer::sourcePlayer(int id) {
    if (!team) return nullptr;
    auto found = team->Players.find(id);
    return found != team->Players.end() ? &found->second : nullptr;
}

bool MenuReplacePlayer::onInit() {
    // Everything after this line uses the target without checking again, so a screen without one
    // is refused here.
    if (!team || !formation) return false;
    loadCSB(kLayout);
    engine::Node* root = getRootNode();
    setLabel(root, "SelectContent",
             captainMode ? QuorvelLib::fixedText("请选择新队长")
                         : QuorvelLib::fixedText("请选择需要替换的新球员"));
    setLabel(root, "Title",
             captainMode ? QuorvelLib::fixedText("队长设置") : QuorvelLib::fixedText("更换球员"));
    initbutton();
    // The small formation is built just for replacing a place; the captain choice leaves the
    // holder empty.
    if (!captainMode) {
        engine::Node* holder = seek<engine::Node>(root, "formation");
        engine::Node* preview = engine::LayoutLoader::createNode(kPreviewLayout);
        if (holder && preview) {
            holder->addChild(preview);
            // The animation carrying the formation's name is played on the preview before the
            // place to be lit is picked out of it.
            nodeplayanim(kPreviewLayout, preview, data()->getFormatioName(formation->FormationId), false);
            if (engine::Node* special = seek<engine::Node>(preview, "nodeSpecialPos")) {
                special->setVisible(true);
                // Black at alpha 128 of 255 darkens the whole preview by about half. It is added
                // to the special node first, so the place added after it is drawn on top and looks
                // lit.
                special->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), 844, 564));
                engine::Node* place =
                    seek<engine::Node>(preview, QuorvelLib::i2string(position), Seek::Optional);
                if (place && place->getParent()) {
                    // Taking the node from its parent drops the parent's reference, which could
                    // destroy it before it is added again, so the guard holds it in between.
                    // Passing false leaves its running actions in place during the move.
                    engine::RefGuard keep(place);
                    place->removeFromParentAndCleanup(false);
                    special->addChild(place);
                }
            }
        }
    }
    return true;
}

void MenuReplacePlayer::initbutton() {
    engine::Node* root = getRootNode();
    auto* detail = seek<engine::ui::Button>(root, "btnduizhang");
    auto* upgrade = seek<engine::ui::Button>(root, "btnUpdate");
    if (detail) {
        detail->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onPlayerDetail(sender, type); });
    }
    if (upgrade) {
        enableoutline(upgrade);
        upgrade->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onQainghua(sender, type); });
    }
    sideFocus.registersimplebutton("btnduizhang", detail, kButtonPointer);
    sideFocus.registersimplebutton("btnUpdate", upgrade, kButtonPointer);
    // Ownership is tested against the user's own team, not against the source team, which may be a
    // different one. onEnterExt also uses the result, so this method must run before it.
    currentOwned = hasCurrent && data()->getUserTeam().Players.count(current.PlayerId) > 0;
    // A player the user does not own cannot be developed, so the upgrade button is hidden for him.
    if (upgrade) upgrade->setVisible(currentOwned);
    sideFocus.initex(this, kButtonPointer);
    sideBound = true;
}

void MenuReplacePlayer::onEnterExt() {
    engine::Node* root = getRootNode();
    if (hasCurrent) {
        // The copy was taken when the screen was opened. An owned player may have been developed
        // since, through this screen's own upgrade button, so in guild mode it is read again from
        // the user team.
        if (guildMode && currentOwned) current = data()->getUserTeam().Players[current.PlayerId];
        data()->setPlayerCard(current, seek<engine::Node>(root, "nodeCurPlayer"), false, false, false, false);
        if (captainMode) {
            auto* lead = seek<engine::ui::Button>(root, "btnLeadSkill");
            if (lead) {
                // The button is shown just for a captain with a lead skill, and front() below
                // relies on the same test. The title is replaced only if the skill table knows the
                // first skill's id; otherwise the layout's own title stays.
                lead->setVisible(!current.LeadSkills.empty());
                if (!current.LeadSkills.empty()) {
                    lead->setTag(current.PlayerId);
                    if (data()->getSkillSystem().PassiveSkills.count(current.LeadSkills.front().Id))
                        lead->setTitleText(skillTitle(current));
                }
            }
            setShown(root, "abilityNode", false);
        } else {
            // The strength shown is the one that counts for the place being filled, not the
            // player's best: for place 20 it is his defence ability, whatever his attack is.
            const LineAbility line = lineAbilityOfPanel(position);
            setLabel(root, "type", text(line.textId));
            setLabel(root, "strength",
                     QuorvelLib::i2string(int(data()->getPlayerAbility(current, line.kind))));
            setShown(root, "abilityNode", true);
        }
    } else {
        setShown(root, "abilityNode", false);
    }
    // The list is built on each entry rather than once in onInit, so cards changed or used up on a
    // screen opened above this one are shown correctly on return.
    initPlayerList();
}

void MenuReplacePlayer::initPlayerList() {
    grid = seek<engine::ui::ScrollView>(getRootNode(), "grid");
    if (!grid) return;
    // The cards of the last entry go before the list is built again, with their focus entries.
    cardFocus.shutdown();
    cardsBound = false;
    grid->getInnerContainer()->removeAllChildren();
    cardFocus.scrollView = grid;
    // Cards are not created here. The list keeps the row records and calls realcreaterole for a
    // row when it is to be built.
    rows.bind(
        grid, [this](const JiLvinfo& row) { realcreaterole(row); }, kRowPitch);

    candidates.clear();
    const auto& places = formation->TeamPositions.position2players;
    if (captainMode) {
        for (const auto& place : places) {
            const int32_t id = static_cast<int32_t>(place.second);
            // The new captain must come from the line-up itself. Empty places (-1), ids the source
            // team does not hold and the present captain are left out.
            if (id == -1 || !sourcePlayer(id) || id == formation->Captain) continue;
            JiLvinfo row;
            row.index = id;
            // The captain choice is ordered by the general sort value, while the place choice
            // below uses its key merely to split fitting players from the others.
            row.key = data()->getPlayerSortValue(*sourcePlayer(id));
            candidates.push_back(row);
        }
    } else {
        for (auto& entry : team->Players) {
            bool playing = false;
            bool sameFigureElsewhere = false;
            for (const auto& place : places) {
                // The player standing in a place may be missing from the source team, hence the
                // null test before his UniqueID is read.
                clubsim::structs::Player* placed = sourcePlayer(static_cast<int32_t>(place.second));
                if (static_cast<int32_t>(place.second) == entry.first) playing = true;
                // Two cards of the same UniqueID may not stand in the line-up together. The place
                // being filled is exempt, because its player leaves. If place 50 holds a card with
                // UniqueID 7, another card with 7 is offered for place 50 but not for place 60.
                if (placed && place.first != position && placed->UniqueID == entry.second.UniqueID)
                    sameFigureElsewhere = true;
            }
            if (playing || sameFigureElsewhere) continue;
            JiLvinfo row;
            row.index = entry.first;
            // The key is 1 for a player who fits the place and 0 for one who does not; the latter
            // can still be chosen and is marked when his card is built.
            row.key = data()->isPlayerFitPos(entry.second, short(position)) ? 1 : 0;
            candidates.push_back(row);
        }
    }
    // The sort is stable, so candidates with the same key keep the order in which they were
    // collected. With keys of just 0 and 1 that matters for nearly the whole list.
    std::stable_sort(candidates.begin(), candidates.end(), sortMothedDescending);

    const int n = int(candidates.size());
    for (int i = 0; i < n; ++i) {
        const int r = i / kColumns;
        candidates[size_t(i)].x = kColumnPitch * float(i % kColumns);
        // Heights count from the bottom. With 12 cards the rows lie at 440, 220 and 0 in a content
        // 660 high. Up to 10 cards are placed from the top of the 460 high view instead, at 240
        // and 20. The x follows the column: card 7 is in column 2, at 340.
        candidates[size_t(i)].y = n > kCardsThatFit ? kRowPitch * float(n / kColumns) - kRowPitch * float(r)
                                                    : 460.0f - kRowPitch * float(r + 1);
        rows.add(candidates[size_t(i)]);
    }
    if (n > kCardsThatFit)
        grid->setInnerContainerSize(engine::Size(kViewWidth, kRowPitch * float(n / kColumns + 1)));
    // The first rows are built at once instead of waiting for the next frame.
    rows.update();
}

void MenuReplacePlayer::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Rows still pending get their chance to be built on each frame, which is how cards appear as
    // the grid is scrolled.
    rows.update();
}

void MenuReplacePlayer::realcreaterole(const JiLvinfo& row) {
    clubsim::structs::Player* player = sourcePlayer(row.index);
    // The card is looked up again by id because the row record holds no player data; a card that
    // has gone since builds nothing.
    if (!player || !grid) return;
    engine::Node* card =
        engine::LayoutLoader::createNode(captainMode ? kCaptainCardLayout : kPlaceCardLayout);
    if (!card) return;
    engine::ui::Button* pressed = nullptr;
    if (captainMode) {
        // The two layouts use "btnSelectCard" differently: here it is the holder of the card
        // picture and "btnCardPlayer" takes the touch, while in the place layout it is the touch
        // button itself.
        data()->setPlayerCard(*player, seek<engine::Node>(card, "btnSelectCard"), false, false, false, false);
        if (auto* lead = seek<engine::ui::Button>(card, "leadSkill")) {
            if (player->LeadSkills.empty()) {
                // The button is made fully transparent rather than hidden.
                lead->setOpacity(0);
            } else {
                lead->setTitleText(skillTitle(*player));
            }
        }
        pressed = seek<engine::ui::Button>(card, "btnCardPlayer");
    } else {
        data()->setPlayerCard(*player, seek<engine::Node>(card, "card"), false, false, false, false);
        if (data()->isPlayerFitPos(*player, short(position))) {
            setShown(card, "unsuited", false);
            int textId = 0;
            // Unlike lineAbilityOfPanel, this gives the keeping ability to code 10 alone. Any
            // other code below 20 keeps kind at -1 and shows an empty type with strength "0".
            int kind = -1;
            if (position >= 140) {
                textId = 1015, kind = ABILITY_ATTACK;
            } else if (position >= 50) {
                textId = 1017, kind = ABILITY_CONTROL;
            } else if (position >= 20) {
                textId = 1016, kind = ABILITY_DEFENCE;
            } else if (position == 10) {
                textId = 1018, kind = ABILITY_KEEP;
            }
            setLabel(card, "type", textId ? text(textId) : std::string());
            setLabel(card, "strength",
                     kind < 0 ? "0"
                              : QuorvelLib::i2string(
                                    int(data()->getPlayerAbility(*player, PlayerAbilityTypes(kind)))));
        } else {
            setShown(card, "suited", false);
            if (engine::Node* color = seek<engine::Node>(card, "color")) {
                // A player who does not fit is marked by a pulse that runs without end, fading
                // between opacity 10 and 128 with half a second each way.
                color->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::FadeTo::create(0.5f, 10), engine::FadeTo::create(0.5f, 128))));
            }
        }
        pressed = seek<engine::ui::Button>(card, "btnSelectCard");
    }
    if (pressed) {
        pressed->setTouchEnabled(true);
        // Without this the card would keep the touch to itself and the grid could not be dragged
        // by its cards.
        pressed->setSwallowTouches(false);
        pressed->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onSelectPlayer(sender, type); });
        // The tag carries the player id, and onSelectPlayer reads the choice from it.
        pressed->setTag(row.index);
        cardFocus.registersimplebutton("", pressed, kCardPointer);
    }
    card->setTag(row.index);
    card->setPosition(engine::Vec2(row.x, row.y));
    grid->addChild(card);
}

void MenuReplacePlayer::left() {
    // Nothing happens if the side buttons already hold the focus, or if there are none to receive
    // it.
    if (getState() == &sideFocus || sideFocus.getButtons().empty()) return;
    sideFocus.initex(this, kButtonPointer);
}

void MenuReplacePlayer::right() {
    // With an empty list the focus stays on the side buttons, so the user is not left without a
    // focused button.
    if (getState() == &cardFocus || cardFocus.getButtons().empty()) return;
    cardFocus.initex(this, kButtonPointer);
    cardsBound = true;
}

void MenuReplacePlayer::onSelectPlayer(engine::Ref* sender, TouchEventType type) {
    if (!clicked(type)) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    selectedPlayerId = node->getTag();
    // The comparison popup is created without arguments, so both players are put into the store
    // before it: the chosen one here and the current one further down.
    if (clubsim::structs::Player* chosen = sourcePlayer(selectedPlayerId)) data()->setNewPlayer(*chosen);
    const auto& places = formation->TeamPositions.position2players;
    // The popup is asked only where someone is displaced. A missing place or one holding -1 is
    // filled directly, and so is the captaincy of a line-up whose Captain is not above 0.
    if (!captainMode || formation->Captain > 0) {
        auto place = places.find(int16_t(position));
        if (place != places.end() && place->second > 0) {
            if (hasCurrent) data()->setCurPlayer(current);
            QuorvelLib::Scene* popup = new MenuPalyerCompare();
            // The popup goes to the autorelease pool only after both set-up steps succeed, so on
            // failure it is still owned here and must be deleted. In that case the line-up is left
            // as it was.
            if (popup->setInitParams() && popup->initChecked()) {
                popup->autorelease();
                QuorvelLib::Director::pushScene(popup);
            } else {
                delete popup;
            }
            return;
        }
    }
    replacePlayer(false);
}

void MenuReplacePlayer::popForced() {
    // The flag is shared by the whole director, so it is raised around this one pop and lowered
    // again at once.
    QuorvelLib::Director::s_forceTransition = true;
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::s_forceTransition = false;
}

void MenuReplacePlayer::replacePlayer(bool fromPopup) {
    // The guild captain is not written here. The line-up changes when the server has agreed, so
    // this screen stays open under the wait hint, and a comparison popup is closed right away.
    if (guildMode && captainMode) {
        clubsim::transport::setGuildTeamLeader::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
        request.__set_GuildId(data()->getMyGuild().GuildBase.Id);
        request.__set_LeaderPlayerId(selectedPlayerId);
        sendBinaryRequestone(kGuildLeaderCode, &request, nullptr);
        showWebHint();
        if (fromPopup) QuorvelLib::Director::popScene();
        return;
    }
    if (captainMode) {
        formation->__set_Captain(selectedPlayerId);
    } else if (hasCurrent && current.PlayerId == formation->Captain) {
        MessageBoxEx_Tq::showYesNo("", text(390), this,
                                   engine::CallFunc::create([this] { removeCaption(); }));
        return;
    } else {
        // The subscript also creates the entry when the place was not in the map yet.
        formation->TeamPositions.position2players[int16_t(position)] = selectedPlayerId;
    }
    // The first pop closes the screen on top, which is the popup if the call came from there and
    // otherwise this screen. From the popup, a second, forced pop then closes this screen.
    QuorvelLib::Director::popScene();
    if (fromPopup) popForced();
}

void MenuReplacePlayer::removeCaption() {
    // -1 stands for a line-up without a captain. It is set together with the new player, so the
    // old captain's id does not stay behind after he has left.
    formation->__set_Captain(-1);
    formation->TeamPositions.position2players[int16_t(position)] = selectedPlayerId;
    // The question has closed itself: the comparison popup (when it is up) and this screen go.
    if (dynamic_cast<MenuPalyerCompare*>(QuorvelLib::Director::getCurrentScene())) popForced();
    popForced();
}

void MenuReplacePlayer::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kGuildLeaderCode) return;
    hideWebHint();
    clubsim::transport::setGuildTeamLeader::Response answer;
    // An answer that is not accepted leaves the captain unchanged and the screen open, so the user
    // can choose again.
    if (!takeAnswer(response, answer)) return;
    formation->__set_Captain(selectedPlayerId);
    // One pop is enough, since the comparison popup was closed when the request was sent.
    QuorvelLib::Director::popScene();
}

void MenuReplacePlayer::onPlayerDetail(engine::Ref*, TouchEventType type) {
    if (!clicked(type) || !hasCurrent) return;
    // The detail screen receives just an open mode in the callback, so the player is passed
    // through the store before the push.
    data()->setCurPlayer(current);
    ScreenCreators::shared().push(ScreenType::MenuPlayerDetail, [](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<PlayerDetailEntry*>(scene)) entry->setOpenMode(0);
    });
}

void MenuReplacePlayer::onQainghua(engine::Ref*, TouchEventType type) {
    if (!clicked(type) || !hasCurrent) return;
    EnterPlayerUpdateMenu(this, current.PlayerId);
}

}  // namespace tq
