// Advancing (MenuAdvance.h). Layout "res/uis/ccbAdvance.csb".
#include "screens/squad/MenuAdvance.h"

#include "advance_types.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuChooseAdvancePlayer.h"
#include "screens/squad/NeighbourCard.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kFlipSound = "res/sounds/gotAch.mp3";
const engine::Vec2 kPointerOffset(100, 0);
const engine::Color4B kYellow(255, 255, 0, 255);
const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
// A bit of the player's state flags. It lies within the low four bits, so a card with this flag
// also gets the "using" mark in showMarks().
constexpr int kInChampionshipMatch = 8;
// Distance between neighbouring items in the offering row. The 100.0f in setOfferingCards() is
// half of it, so the two must change together or the row is no longer centred.
constexpr float kItemPitch = 200.0f;
const engine::Size kOfferedCardSize(258, 326);
// The x offset is half the card's width of 258, to the left.
const engine::Vec2 kOfferedCardPosition(-129, 0);

GlobalData* store() {
    return GlobalData::sharedGlobalData();
}

// The pointer leads into the store's own player map, so it must not be used after that player is
// removed. Null when the id is not in the team.
Player* teamPlayer(int playerId) {
    auto& players = store()->getUserTeam().Players;
    auto found = players.find(playerId);
    return found == players.end() ? nullptr : &found->second;
}

// A player without an entry has no flags. The cast through uint8_t keeps the result within 0 to
// 255, so a stored -1 reads as 255 and not as a negative number.
int flagsOf(int playerId) {
    const auto& states = store()->getPlayerStates();
    auto found = states.find(playerId);
    return found == states.end() ? 0 : int(uint8_t(found->second));
}

void setText(engine::Node* root, const char* name, const std::string& text,
             const engine::Color4B* color = nullptr) {
    auto* label = seek<engine::ui::Text>(root, name);
    if (!label) return;
    label->setString(text);
    if (color) label->setTextColor(*color);
}

using lookup::setShown;

// "using" and "training" of a card widget from the card's flags.
void showMarks(engine::Node* widget, int playerId) {
    // Any of the low four bits means "using", and that wins over the training bit 0x10. Flags 0x18
    // show "using" alone, 0x10 shows "training", and 0 shows neither.
    const int flags = flagsOf(playerId);
    setShown(widget, "using", (flags & 0x0F) != 0);
    setShown(widget, "training", (flags & 0x0F) == 0 && (flags & 0x10) != 0);
}

// Cuts the fraction off and does not round: 87.9 is shown as 87.
std::string whole(double value) {
    return QuorvelLib::i2string(int(value));
}

}  // namespace

// The card that flies during the effect is made once and hangs on the screen itself, not in the
// layout, at a high z-order. It stays hidden until advanceEffect() shows it, and without it the
// effect skips straight to the result.
MenuAdvance::MenuAdvance() {
    movingCard = engine::LayoutLoader::createNode(kCardLayout);
    if (movingCard) {
        movingCard->setContentSize(engine::Size(180, 230));
        movingCard->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        movingCard->setVisible(false);
        addChild(movingCard, 999);
    }
}

// Steps are keyed by the level the card has now: a card at Advance 2 finds entry 2, which holds
// the cost and needs of going to 3. Null means there is no further step, and callers use that as
// the sign of a fully advanced card.
const clubsim::structs::structAdvanceItem* MenuAdvance::step() const {
    const auto& steps = store()->getGlobalVals().allAdvanceItem;
    auto found = steps.find(int16_t(card.Advance));
    return found == steps.end() ? nullptr : &found->second;
}

// The order matters. initbutton() shuts the focus group down and starts it anew, so it has to come
// before setOfferingCards() adds the slot buttons to that group. setCurPlayer() has to come before
// the two filling calls at the end, because both read the card it loads.
bool MenuAdvance::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    if (!getRootNode()) return false;
    initbutton();
    setCurPlayer(playerId);
    stepList = seek<engine::Node>(getRootNode(), "list");
    // Keeps the particles still on opening; onStarEffect() starts them again.
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "rankupEffect", Seek::Optional))
        effect->stopSystem();
    // The tags 0, 1 and 2 given below (card now, abilities, card after) are how
    // initAdvanceStepList() finds these nodes again. A widget that fails to load is left out, and
    // the filling code checks for that.
    if (stepList) {
        engine::Node* now = engine::LayoutLoader::createNode(kCardLayout);
        engine::Node* ability = engine::LayoutLoader::createNode(kAbilityLayout);
        engine::Node* after = engine::LayoutLoader::createNode(kCardLayout);
        if (now) {
            now->setContentSize(engine::Size(180, 230));
            now->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            now->setPosition(engine::Vec2(90, 95));
            now->setScale(0.9f);
            now->setTag(0);
            stepList->addChild(now);
        }
        if (ability) {
            setShown(ability, "nodeCost", false);
            for (const char* name : {"Lv2", "attack2", "control2", "defence2", "gkAbility2"}) {
                if (auto* label = seek<engine::ui::Text>(ability, name)) label->setTextColor(kYellow);
            }
            ability->setPosition(engine::Vec2(350, -50));
            ability->setTag(1);
            stepList->addChild(ability);
        }
        if (after) {
            after->setContentSize(engine::Size(180, 230));
            after->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            after->setPosition(engine::Vec2(920, 95));
            after->setScale(0.9f);
            after->setTag(2);
            stepList->addChild(after);
        }
    }
    initAdvanceStepList();
    setOfferingCards();
    return true;
}

void MenuAdvance::onEnterExt() {
    MenuCommon::onEnterExt();
    showSoftMoneyNew(false, false);
}

void MenuAdvance::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuAdvance::initbutton() {
    struct Entry {
        const char* name;
        void (MenuAdvance::*handler)(engine::Ref*, engine::ui::TouchEventType);
        engine::Vec2 offset;
    };
    const Entry entries[] = {
        {"btnLeftMove", &MenuAdvance::onPrevPlayer, engine::Vec2(50, 0)},
        {"btnrmove", &MenuAdvance::onNextPlayer, engine::Vec2(-10, 10)},
        {"btnAdvance", &MenuAdvance::onAdvance, engine::Vec2(100, 0)},
    };
    focus.shutdown();
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (!button) continue;
        onTouch(button, this, entry.handler);
        // The advance button alone of the three gets the outline, picked out by its handler.
        if (entry.handler == &MenuAdvance::onAdvance) enableoutline(button);
        focus.registersimplebutton("", button, entry.offset);
    }
    focus.initex(this, kPointerOffset);
}

// Takes copies of the player, so the screen keeps showing the old card even after the store has
// been changed. The effect relies on this: the former card flies in, and onStarEffect() calls here
// again to load the new one. For an unknown id both copies stay as they were.
void MenuAdvance::setCurPlayer(long long id) {
    Player* found = teamPlayer(int(id));
    if (!found) {
        engine::log("advance: player %lld is not in the team", id);
        return;
    }
    card = *found;
    preview = *found;
    preview.__set_Advance(int8_t(card.Advance + 1));
    // step() looks at the card just assigned, so this has to follow that assignment. The growth
    // rate is multiplied: 1.2 with a step factor of 1.5 gives 1.8. Without a next step the rate
    // stays unchanged.
    if (const auto* next = step()) preview.__set_UpRate(card.UpRate * next->UpRateCurrent);
}

void MenuAdvance::initAdvanceStepList() {
    if (!stepList) return;
    GlobalData* data = store();
    cardNode = stepList->getChildByTag(0);
    engine::Node* ability = stepList->getChildByTag(1);
    engine::Node* after = stepList->getChildByTag(2);
    const auto* next = step();
    if (cardNode) {
        data->setPlayerCard(card, seek<engine::Node>(cardNode, "nodeCard"), false, false, false, false);
        // While the effect runs, idle is false and the standing card stays hidden, since the
        // flying card stands in for it. onEffectEnd() shows it again.
        setShown(cardNode, "nodeScale", idle);
        showMarks(cardNode, card.PlayerId);
    }
    if (after) {
        data->setPlayerCard(preview, seek<engine::Node>(after, "nodeCard"), false, false, false,
                            next == nullptr);
        setShown(after, "using", false);
        setShown(after, "training", false);
    }
    if (!ability) return;
    // The order of both name tables must match the PlayerAbilityTypes values 0 to 3, because the
    // loop index is cast to that type.
    static const char* const kNow[] = {"attack1", "control1", "defence1", "gkAbility1"};
    static const char* const kAfter[] = {"attack2", "control2", "defence2", "gkAbility2"};
    setText(ability, "Lv1", QuorvelLib::i2string(card.Level));
    for (int type = 0; type < 4; ++type)
        setText(ability, kNow[type], whole(data->getPlayerAbility(card, PlayerAbilityTypes(type))));
    // A fully advanced card has nothing to compare with, so the right-hand column shows dashes and
    // the cost is 0.
    if (next) {
        setText(ability, "Lv2", QuorvelLib::i2string(preview.Level));
        for (int type = 0; type < 4; ++type)
            setText(ability, kAfter[type], whole(data->getPlayerAbility(preview, PlayerAbilityTypes(type))));
        setText(getRootNode(), "costCoin", QuorvelLib::i2string(next->CostSoft));
    } else {
        setText(ability, "Lv2", "-");
        for (const char* name : kAfter) setText(ability, name, "-");
        setText(getRootNode(), "costCoin", "0");
    }
}

void MenuAdvance::setOfferingCards() {
    // The buttons leave the focus group before their nodes are removed from the row, so the group
    // does not go on holding buttons that are gone.
    for (engine::ui::Button* button : offeringButtons) focus.unregisterTapButton(button);
    offeringButtons.clear();
    engine::Node* row = seek<engine::Node>(getRootNode(), "nodeOfferCards");
    if (row) row->removeAllChildren();
    engine::Node* anchor = seek<engine::Node>(getRootNode(), "nodeBreakCard");
    const auto* next = step();
    // With no further step the advance button and the anchor node give way to the "noMoreAdvance"
    // notice. The other branch sets all three back, because stepping to another player uses the
    // same nodes.
    if (!next) {
        setShown(getRootNode(), "btnAdvance", false);
        if (anchor) anchor->setVisible(false);
        setShown(getRootNode(), "noMoreAdvance", true);
        return;
    }
    if (anchor) anchor->setVisible(true);
    setShown(getRootNode(), "btnAdvance", true);
    setShown(getRootNode(), "noMoreAdvance", false);
    if (!row || !anchor) return;
    const engine::Vec2 at = anchor->getPosition();
    const int n = int(next->CountNeed);
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    // The row has n + 1 items, the crystal at k = 0 and the player slots at k = 1 to n, centred on
    // the anchor. With n = 2 they stand at -200, 0 and +200 from it; with n = 0 the crystal stands
    // on the anchor itself.
    const auto place = [&](engine::Node* item, int k) {
        item->setPosition(engine::Vec2(at.x - 100.0f * float(n) + kItemPitch * float(k), at.y));
        item->setScale(0.9f);
        row->addChild(item);
    };
    if (engine::Node* crystal = engine::LayoutLoader::createNode(kItemLayout)) {
        nodeplayanim(kItemLayout, crystal, "crystal", false);
        const int owned = store()->getUserbase().Crystal;
        // Needed amount first, owned amount second, in red when the user has too few.
        setText(crystal, "number", QuorvelLib::string_format("%d / %d", int(next->CostCrystal), owned),
                owned < next->CostCrystal ? &kRed : &kWhite);
        setText(crystal, "name", texts->getText(17));
        // Outside the slot numbers, which start at 0, so that slotNode() does not take the crystal
        // for a slot.
        crystal->setTag(-1);
        place(crystal, 0);
    }
    // One entry per slot, with -1 for an empty one. Each rebuild therefore forgets the players
    // picked so far. A negative count is raised to 0, as it would turn into a huge size otherwise.
    offerings.assign(size_t(std::max(n, 0)), -1);
    for (int i = 0; i < n; ++i) {
        engine::Node* slot = engine::LayoutLoader::createNode(kItemLayout);
        if (!slot) continue;
        nodeplayanim(kItemLayout, slot, "choose", false);
        store()->setCardRank(seek<engine::Node>(slot, "needRank"), int(next->MinRankNeed), -1, false, true);
        setText(slot, "name", texts->getText(67));
        // Both buttons open the picker for the same slot, so both carry the slot's index as their
        // tag, which onSelectPlayer() reads back.
        for (const char* name : {"btnSelectPlayer", "btnChangePlayer"}) {
            auto* button = seek<engine::ui::Button>(slot, name);
            if (!button) continue;
            button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                onSelectPlayer(sender, type);
            });
            enableoutline(button);
            button->setTag(i);
            offeringButtons.push_back(button);
            focus.registersimplebutton("", button, kPointerOffset);
        }
        slot->setTag(i);
        place(slot, i + 1);
    }
}

engine::Node* MenuAdvance::slotNode(int index) const {
    engine::Node* row = seek<engine::Node>(getRootNode(), "nodeOfferCards", Seek::Optional);
    return row ? row->getChildByTag(index) : nullptr;
}

// --- Offerings -------------------------------------------------------------------------------

void MenuAdvance::onSelectPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // onSelectCallBack() receives just the player's id, so the slot being filled is remembered
    // here.
    selectPlayerIndex = node->getTag();
    MenuChooseAdvancePlayer::s_targetPlayerId = card.PlayerId;
    QuorvelLib::pushScreen<MenuChooseAdvancePlayer>([&](MenuChooseAdvancePlayer* picker) {
        // The list goes over as it is, including the -1 of slots still empty.
        picker->setUsedPlayers(offerings);
        picker->setParentScene(this);
    });
}

void MenuAdvance::onSelectCallBack(int id) {
    const int index = selectPlayerIndex;
    Player* chosen = teamPlayer(id);
    // A slot index outside the current row or a player who is not in the team leaves the offerings
    // as they were.
    if (index < 0 || size_t(index) >= offerings.size() || !chosen) return;
    // Stored before anything is drawn, so the choice counts even when the slot has no node to show
    // it.
    offerings[size_t(index)] = id;
    engine::Node* slot = slotNode(index);
    if (!slot) return;
    nodeplayanim(kItemLayout, slot, "card", false);
    engine::Node* holder = seek<engine::Node>(slot, "nodeCard");
    if (!holder) return;
    store()->setPlayerCard(*chosen, holder, false, false, false, false);
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // The card widget fills the slot's card frame, standing on its lower edge.
    if (!holder->getChildren().empty()) {
        engine::Node* widget = holder->getChildren().front();
        widget->setContentSize(kOfferedCardSize);
        widget->setPosition(kOfferedCardPosition);
    }
    if (auto* button = seek<engine::ui::Button>(holder, "btnCardPlayer", Seek::Optional)) {
        button->setTag(id);
        // The slot's own buttons take the touches over the card.
        button->setTouchEnabled(false);
    }
}

// --- Advancing -------------------------------------------------------------------------------

void MenuAdvance::onAdvance(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // A press during the effect does nothing, which keeps a second advance from starting before
    // the first has been shown.
    if (!idle) return;
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    // The checks run one after another and the first that fails shows its message and ends the
    // call, so a request goes out only when all of them pass.
    const auto* next = step();
    if (!next) {
        showAutoReleseMsgBox(texts->getText(59), RiseUpMsgType_Text);
        return;
    }
    if (card.Level < next->LevelNeed) {
        showAutoReleseMsgBox(texts->getText(60), RiseUpMsgType_Text);
        return;
    }
    if (store()->getUserbase().Level < next->UserLevelNeed) {
        showAutoReleseMsgBox(textWith(61, int(next->UserLevelNeed)), RiseUpMsgType_Text);
        return;
    }
    if ((flagsOf(card.PlayerId) & kInChampionshipMatch) != 0) {
        showAutoReleseMsgBox(texts->getText(62), RiseUpMsgType_Text);
        return;
    }
    int counted = 0;
    for (int id : offerings) {
        // Empty slots and players no longer in the team are not counted; the count check after the
        // loop then reports that too few are offered.
        if (id <= 0) continue;
        Player* offered = teamPlayer(id);
        if (!offered) continue;
        // The message halves the rank and adds 1 in whole numbers, so two neighbouring ranks share
        // one figure: 4 and 5 both read as 3.
        if (int(offered->Rank) < int(next->MinRankNeed)) {
            showAutoReleseMsgBox(textWith(63, int(next->MinRankNeed) / 2 + 1), RiseUpMsgType_Text);
            return;
        }
        // This asks whether the player has a state entry at all, whatever its flags. It is
        // stricter than the test on the target card, which looks at the championship bit alone.
        if (store()->getPlayerStates().count(id)) {
            showAutoReleseMsgBox(texts->getText(64), RiseUpMsgType_Text);
            return;
        }
        ++counted;
    }
    if (counted < int(next->CountNeed)) {
        showAutoReleseMsgBox(texts->getText(65), RiseUpMsgType_Text);
        return;
    }
    if (store()->getUserbase().Crystal < next->CostCrystal) {
        showAutoReleseMsgBox(texts->getText(66), RiseUpMsgType_Text);
        return;
    }
    if (!checkIsCoinEnough(next->CostSoft, true)) return;
    GlobalData* data = store();
    ts::advance::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getUserbase().Id);
    request.__set_TargetPlayerId(card.PlayerId);
    // No -1 is sent: the list has one entry per needed player, and the count check above has
    // passed only if each of them was a valid one.
    request.__set_SourcePlayersIdList(std::vector<int32_t>(offerings.begin(), offerings.end()));
    sendBinaryRequestone(kAdvanceCode, &request, nullptr);
    showWebHint();
}

void MenuAdvance::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kAdvanceCode) return;
    hideWebHint();
    ts::advance::Response answer;
    if (!takeAnswer(response, answer)) return;
    GlobalData* data = store();
    // Taken over before the result is looked at, so the flags are refreshed even when the advance
    // is refused. An empty map in the answer leaves the present states alone.
    if (!answer.PlayersState.empty()) {
        GlobalData::PlayerStates_t states;
        for (const auto& entry : answer.PlayersState) states[entry.first] = entry.second;
        data->setPlayerStates(states);
    }
    // Result 0 is success. Result 1 shows the message and then leaves the screen; any other value
    // shows the message and stays.
    if (answer.Result == 1) {
        MessageBoxEx_Tq::showOk("", answer.Message, this, engine::CallFunc::create([this] {
                                    // back() runs only if this screen is still the current one
                                    // when the message closes, so it does not act while another
                                    // screen is in front.
                                    if (QuorvelLib::Director::getCurrentScene() == this) back();
                                }));
        return;
    }
    if (answer.Result != 0) {
        MessageBoxEx_Tq::showOk("", answer.Message, nullptr, nullptr);
        return;
    }
    // The server sends the new balances, so they are stored as they come and nothing is subtracted
    // here.
    data->getUserbase().__set_SoftMoney(answer.SoftMoney);
    data->getUserbase().__set_Crystal(answer.Crystal);
    showSoftMoneyNew(false, false);
    for (int id : offerings) {
        if (id > 0) data->removePlayer(id);
    }
    // The store has the advanced player from here on, while the member "card" still holds the
    // former one for the first half of the effect.
    data->getUserTeam().Players[card.PlayerId] = answer.AdvancedPlayer;
    advanceEffect();
}

void MenuAdvance::advanceEffect() {
    idle = false;
    // Without the nodes to animate, the two closing steps run directly: the new values are shown
    // and idle becomes true again.
    if (!movingCard || !cardNode) {
        onStarEffect();
        onEffectEnd();
        return;
    }
    movingCard->setVisible(true);
    store()->setPlayerCard(card, seek<engine::Node>(movingCard, "nodeCard"), false, false, false, false);
    showMarks(movingCard, card.PlayerId);
    movingCard->setScale(1.0f);
    movingCard->setPosition(cardNode->getParent()->convertToWorldSpace(cardNode->getPosition()));
    setShown(getRootNode(), "effectLayer", true);
    setShown(cardNode, "nodeScale", false);
    const engine::Vec2 centre(QuorvelLib::Director::s_designWidth * 0.5f,
                              QuorvelLib::Director::s_designHeight * 0.5f);
    // The parts take 0.5 s to fly to the centre and grow, 0.5 s of rest, 1 s to turn and 1 s to
    // show the result, 3 s in all, before onNewPos() flies the card home. The turn goes from 0 to
    // 90 degrees, where the card is edge-on and its face can be swapped unseen, then from -90 back
    // to 0.
    movingCard->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, centre), engine::ScaleTo::create(0.5f, 1.5f)),
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(
            engine::Sequence::create(engine::OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0),
                                     engine::CallFunc::create([this] { onFlipEffect(); }),
                                     engine::OrbitCamera::create(0.5f, 1, 0, -90, 90, 0, 0),
                                     engine::CallFunc::create([this] { onStarEffect(); }))),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { onNewPos(); })));
}

void MenuAdvance::onFlipEffect() {
    QuorvelLib::SoundUtils::playSfx(kFlipSound);
    // Works on a copy, so the turning card shows no advance level while the member "card" keeps
    // its own until onStarEffect().
    Player plain = card;
    plain.__set_Advance(0);
    store()->setPlayerCard(plain, seek<engine::Node>(movingCard, "nodeCard"), false, false, false, false);
}

void MenuAdvance::onStarEffect() {
    // Loads the advanced player from the store, so "card" and "preview" both move on by one step.
    // The panels and the offering row are rebuilt from them, and the slots of the next step start
    // empty.
    setCurPlayer(card.PlayerId);
    if (movingCard)
        store()->setPlayerCard(card, seek<engine::Node>(movingCard, "nodeCard"), false, false, true, false);
    initAdvanceStepList();
    setOfferingCards();
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "rankupEffect", Seek::Optional)) {
        effect->setVisible(true);
        effect->resetSystem();
    }
}

void MenuAdvance::onNewPos() {
    if (!movingCard || !cardNode) {
        onEffectEnd();
        return;
    }
    // Worked out anew from the standing card, which is hidden through its "nodeScale" child but
    // keeps its place.
    const engine::Vec2 home = cardNode->getParent()->convertToWorldSpace(cardNode->getPosition());
    movingCard->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::Spawn::create(
            engine::MoveTo::create(0.5f, home), engine::ScaleTo::create(0.5f, 1.0f))),
        engine::CallFunc::create([this] { onEffectEnd(); })));
}

// Undoes what advanceEffect() hid and showed. Each way through the effect has to end here: until
// idle is true again, the advance, previous and next buttons do nothing.
void MenuAdvance::onEffectEnd() {
    if (cardNode) setShown(cardNode, "nodeScale", true);
    setShown(getRootNode(), "effectLayer", false);
    if (movingCard) movingCard->setVisible(false);
    idle = true;
}

// --- Previous and next -----------------------------------------------------------------------

void MenuAdvance::stepPlayer(int direction) {
    const auto& players = store()->getUserTeam().Players;
    if (players.empty()) return;
    const int next = neighbourCard(players, playerId, direction);
    // The same id back means there is no other card to go to. Returning here also keeps the
    // players already picked, which the rebuild below would clear.
    if (next == playerId) return;
    playerId = next;
    setCurPlayer(playerId);
    initAdvanceStepList();
    setOfferingCards();
}

void MenuAdvance::onPrevPlayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // The click is heard in any case, but the card does not change during the effect, whose steps
    // go on using the current one.
    if (idle) stepPlayer(-1);
}

void MenuAdvance::onNextPlayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    if (idle) stepPlayer(1);
}

}  // namespace tq
