// The card draw (MenuGachaNew.h). Layout "res/uis/ccbGachaNew.csb".
#include "screens/cards/MenuGachaNew.h"

#include <algorithm>

#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "gachaItem_types.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getGacha_types.h"
#include "getUserBase_types.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/cards/MenuStorage.h"
#include "sellGoodsPlayers_types.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kStar4Sound = "res/sounds/gotStar4.mp3";
constexpr const char* kStar5Sound = "res/sounds/gotStar5.mp3";
const engine::Vec2 kKindPointer(136, 258);
const engine::Vec2 kBagPointer(220, 0);
const engine::Vec2 kButtonPointer(100, 0);
const engine::Vec2 kNewCardPointer(200, 50);
const engine::Vec2 kStripPointer(150, 0);
const engine::Size kStripCardSize(258, 326);
// A parked card keeps its 258 by 326 content size and is shrunk by scale: at 0.4 it covers about
// 103 by 130.
constexpr float kStripScale = 0.4f;
// The drawn card flies above everything of the layout.
constexpr int kFlyingZ = 100;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The index in this list is the "row" used for button tags, pressedRow and kindButtons. It is not
// the GachaId, which goes into the status bit test and the draw request.
const std::vector<clubsim::structs::structGachaItem>& kinds() {
    return data()->getGlobalVals().GachaDef;
}

// Points into the team's own entry, so don't hold the result across a sale that removes the
// player. Null for an id that is not in the team; callers rely on that to skip cards already sold.
clubsim::structs::Player* teamPlayer(int playerId) {
    auto& players = data()->getUserTeam().Players;
    auto found = players.find(playerId);
    return found == players.end() ? nullptr : &found->second;
}

// The presence of an entry counts here, whatever its value. addPlayerToSellList looks closer and
// refuses a player just when the stored value is above 0.
bool hasState(int playerId) {
    return data()->getPlayerStates().count(playerId) != 0;
}

// The lookup is optional, so a layout without the named node is left as it is.
void setShown(engine::Node* root, const std::string& name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(shown);
}

// Measured against the server's clock. The sum is made in 64 bits so that time plus duration
// cannot overflow: a last free draw at 1000 with a duration of 600 falls due at 1600. Callers
// treat 0 or less as due.
int freeDrawRemaining() {
    const auto& base = data()->getUserbase();
    return secondsUntil(int64_t(base.LastGachaFreeTime) + data()->getGlobalVals().GachaFreeDuration,
                        data()->getCurServerTime());
}

}  // namespace

// Bit 0 of the status makes a kind with a direct price free; bit GachaId makes that kind open.
// With status 4, GachaId 2 is open, while GachaId 1 with CostDirect 300 is direct; with CostDirect
// 0 it would be unavailable. The 0 to 7 check keeps the shift inside the status byte. Free can be
// true together with open or direct, so callers test it first.
MenuGachaNew::KindState MenuGachaNew::kindState(const clubsim::structs::structGachaItem& kind, int status) {
    KindState state;
    state.free = (status & 1) != 0 && kind.CostDirect > 0;
    state.open = kind.GachaId >= 0 && kind.GachaId < 8 && (status & (1 << kind.GachaId)) != 0;
    state.direct = kind.CostDirect > 0 && !state.open;
    state.available = state.open || kind.CostDirect > 0;
    return state;
}

// The focus state goes first, while the buttons registered with it still exist. Each release
// balances the retain made when addNewCardToCache created the node.
MenuGachaNew::~MenuGachaNew() {
    focusState.shutdown();
    for (engine::Node* card : strip) {
        if (engine::Node* view = cardViewOf(card)) view->removeFromParent();
        card->release();
    }
    strip.clear();
}

// The layout has to be loaded before the setters look up their nodes. realzhuce comes last, once
// the panel is filled in, and hands the buttons to the remote focus.
bool MenuGachaNew::onInit() {
    loadCSB(kLayout);
    ready = true;
    setShown(getRootNode(), "mask", false);
    setGachaBtns();
    showBagCapacityNew();
    showSoftMoneyNew(false, false);
    showHardMoneyNew(true, false);
    setSellBtnState();
    setGacha4and5Count();
    if (auto* sellAll = seek<engine::ui::Button>(getRootNode(), "btnSellAllCard")) {
        enableoutline(sellAll);
        sellAll->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSellAllCards(sender, type); });
    }
    // The row is not captured by the listener: onGacha reads it from the sender's tag, so the tags
    // in the layout must stay 0 to 4 in button order.
    for (int n = 1; n <= kKinds; ++n) {
        auto* button = seek<engine::ui::Button>(getRootNode(), QuorvelLib::string_format("btnGirl%d", n));
        if (!button) continue;
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onGacha(sender, type); });
    }
    realzhuce();
    return true;
}

// --- The panel ------------------------------------------------------------------------------

void MenuGachaNew::setGachaBtns() {
    // The cast reads the status as 0 to 255, so a stored -128 becomes 128, with bit 7 alone set.
    const int status = int(uint8_t(data()->getUserbase().GachaStatus));
    const auto& rows = kinds();
    // Bounded by both the panel and the configuration: with three rows the last two kinds stay
    // untouched, and rows past the fifth are ignored.
    for (int r = 0; r < kKinds && size_t(r) < rows.size(); ++r) {
        const auto& kind = rows[size_t(r)];
        const int n = r + 1;
        const KindState state = kindState(kind, status);
        // The first kind always shows as open; the draw itself still applies the rule.
        const bool shownOpen = state.open || r == 0;
        const bool directOnly = !shownOpen && kind.CostDirect > 0;
        if (n >= 2)
            setShown(getRootNode(), QuorvelLib::string_format("girl%d", n), shownOpen || kind.CostDirect > 0);
        // The view is built on the first call and kept; later calls refresh it. Without this cache
        // every draw or user refresh would add another button to the holder.
        engine::Node*& view = kindButtons[size_t(r)];
        if (!view) {
            auto* holder = seek<engine::Node>(getRootNode(), QuorvelLib::string_format("gachaBtn%d", n));
            if (!holder) continue;
            view = engine::LayoutLoader::createNode(kButtonLayout);
            if (!view) continue;
            holder->addChild(view);
        }
        if (auto* button = seek<engine::Node>(view, "btnGacha", Seek::Optional)) button->setTag(r);
        auto* price = seek<engine::ui::Text>(view, "price", Seek::Optional);
        if (auto* desc = seek<engine::ui::Text>(view, "desc", Seek::Optional)) {
            // The free text and the price exclude each other. Both are set on every pass because
            // the view is reused, so a kind that stops being free gets its price back.
            desc->setVisible(state.free);
            if (state.free) desc->setString(text(245));
        }
        if (price) price->setVisible(!state.free);
        // The icon belongs to the price: a free draw shows its text alone, not over the icon.
        setShown(view, "money", !state.free);
        if (state.free) continue;
        setShown(view, "normal", shownOpen);
        setShown(view, "hide", !shownOpen);
        // Coins are shown just for a kind displayed as open with no CostHard: CostSoft 500 and
        // CostHard 0 give the coin icon and 500. CostHard 50 gives diamonds and 50. A kind shown
        // as closed with CostDirect 300 gives diamonds and 300, whatever its other prices.
        const bool coins = kind.CostHard < 1 && !directOnly;
        const int amount = coins ? kind.CostSoft : (directOnly ? kind.CostDirect : kind.CostHard);
        if (price) price->setString(QuorvelLib::i2string(amount));
        if (auto* icon = seek<engine::Sprite>(view, "money", Seek::Optional)) {
            if (engine::Texture2D* picture =
                    engine::TextureCache::shared().addImage(coins ? kCoinIcon : kDiamondIcon))
                icon->setTexture(picture);
        }
    }
}

void MenuGachaNew::setGacha4and5Count() {
    const auto& vals = data()->getGlobalVals();
    const auto& base = data()->getUserbase();
    // Counts down to the guarantee: 3 of 10 shows 7 remaining. A count equal to the duration
    // switches to the other text; onDrawAnswer lets the counter reach that value before it wraps.
    auto show = [this](const char* name, int count, int duration) {
        auto* label = seek<engine::ui::Text>(getRootNode(), name, Seek::Optional);
        if (!label) return;
        label->setString(count < duration ? textWith(246, duration - count) : text(244));
    };
    show("gacha4Count", base.Gacha4Count, vals.Gacha4Duration);
    show("gacha5Count", base.Gacha5Count, vals.Gacha5Duration);
}

void MenuGachaNew::setFreeGachaTimer() {
    auto* timer = seek<engine::Node>(getRootNode(), "nodeFreeGachaTimer", Seek::Optional);
    if (!timer) return;
    const int remaining = freeDrawRemaining();
    // Hidden both when the free draw is already granted and when the time has run out but the
    // server has not confirmed it yet; onUpdatePreSecond asks for that confirmation.
    const bool shown = (data()->getUserbase().GachaStatus & 1) == 0 && remaining >= 1;
    timer->setVisible(shown);
    if (!shown) return;
    if (auto* label = seek<engine::ui::Text>(timer, "freeGachaTimer", Seek::Optional))
        label->setString(QuorvelLib::time2String(float(remaining)));
}

void MenuGachaNew::onEnterExt() {
    MenuCommon::onEnterExt();
    // The key must match the one in onExitExt, which stops the tick while the screen is not shown.
    schedule([this](float dt) { onUpdatePreSecond(dt); }, 1.0f, "onUpdatePreSecond");
    setFreeGachaTimer();
    // Set by onCardPlayer, so this runs on the way back from a card's detail, where its state may
    // have changed. A card sold meanwhile is no longer in the team and is skipped.
    if (openedCard >= 0 && teamPlayer(openedCard)) {
        for (engine::Node* card : strip) {
            if (card->getTag() != openedCard) continue;
            setShown(card, "locked", hasState(openedCard));
            break;
        }
    }
    setSellBtnState();
    // Cleared so that the next entry does not look at the same card again.
    openedCard = -1;
}

void MenuGachaNew::onExitExt() {
    unschedule("onUpdatePreSecond");
    MenuCommon::onExitExt();
}

void MenuGachaNew::onUpdatePreSecond(float) {
    setFreeGachaTimer();
    // Asks once the countdown has ended and the free bit is still missing. refreshPending holds
    // back further requests, otherwise a slow reply would bring a new one every second.
    if ((data()->getUserbase().GachaStatus & 1) != 0 || freeDrawRemaining() > 0 || refreshPending) return;
    clubsim::transport::getUserBase::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    sendBinaryRequestone(kUserBaseCode, &request, nullptr);
    refreshPending = true;
}

// --- Drawing --------------------------------------------------------------------------------

void MenuGachaNew::onGacha(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!ready || !button) return;
    const int row = button->getTag();
    // Checked against the configuration as well as the panel, since kinds() is indexed with this
    // value here and again when the reply arrives.
    if (row < 0 || size_t(row) >= kinds().size() || row >= kKinds) return;
    // Kept for the reply, which uses it to find the price, the guarantee counter and the button
    // the card flies out from.
    pressedRow = row;
    const auto& kind = kinds()[size_t(row)];
    const int status = int(uint8_t(data()->getUserbase().GachaStatus));
    const KindState state = kindState(kind, status);
    if (!state.available) {
        showRiseUpMsg(text(243), RiseUpMsgType_Text, false);
        return;
    }
    if (!checkBagCapacity(1, true)) return;
    // These branches choose the same price that onDrawAnswer deducts later. Change the two
    // together, or the amount checked and the amount charged will differ.
    if (!state.free) {
        bool enough = true;
        if (state.direct)
            enough = checkIsDiamondEnough(kind.CostDirect, true);
        else if (kind.CostHard < 1)
            enough = checkIsCoinEnough(kind.CostSoft, true);
        else
            enough = checkIsDiamondEnough(kind.CostHard, true);
        if (!enough) return;
    }
    // Stays false until the last card has landed, or until the draw fails. Meanwhile further
    // draws, opening strip cards and the sell button are blocked.
    ready = false;
    // The reply overwrites GachaStatus, so the status that fixed the price has to be saved now.
    statusAtDraw = status;
    clubsim::transport::getGacha::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    request.__set_GachaId(kind.GachaId);
    request.__set_IsDirect(state.direct);
    sendBinaryRequestone(kDrawCode, &request, nullptr);
    showWebHint();
}

void MenuGachaNew::onDrawAnswer(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::getGacha::Response answer;
    if (!takeAnswer(response, answer) || answer.Players.empty()) {
        // Nothing will reach the strip: the draw buttons work again at once.
        ready = true;
        return;
    }
    auto& base = data()->getUserbase();
    auto& team = data()->getUserTeam().Players;
    // Set before the loop, because addNewCardToCache lowers it when a card's node cannot be
    // created.
    cardsArriving = int(answer.Players.size());
    for (const auto& entry : answer.Players) {
        // The player is stored first and the card is then built from the stored entry. As each
        // card goes to the front of the strip, the last one in the reply ends up newest.
        team[entry.first] = entry.second;
        addNewCardToCache(entry.first, team[entry.first]);
    }
    // The price is taken off once per reply, however many cards it brought, and by the status
    // saved at the time of the draw. A free draw takes the empty branch.
    if (size_t(pressedRow) < kinds().size()) {
        const auto& kind = kinds()[size_t(pressedRow)];
        const KindState state = kindState(kind, statusAtDraw);
        if (state.free) {
        } else if (state.open || kind.CostDirect < 1) {
            if (kind.CostHard >= 1) {
                base.__set_HardMoney(balanceAfter(base.HardMoney, kind.CostHard));
                showHardMoneyNew(true, false);
            } else {
                base.__set_SoftMoney(balanceAfter(base.SoftMoney, kind.CostSoft));
                showSoftMoneyNew(false, false);
            }
        } else {
            base.__set_HardMoney(balanceAfter(base.HardMoney, kind.CostDirect));
            showHardMoneyNew(true, false);
        }
    }
    const auto& vals = data()->getGlobalVals();
    // Counts from 0 up to and including the duration, then wraps: with a duration of 10, 9 becomes
    // 10 and 10 becomes 0. The added 1 also keeps the divisor above zero when the duration is 0.
    // The labels are not updated here but once the cards have landed, in onNewCardMoveToCache.
    if (pressedRow == 3)
        base.__set_Gacha4Count(int8_t((base.Gacha4Count + 1) % (int(vals.Gacha4Duration) + 1)));
    if (pressedRow == 4)
        base.__set_Gacha5Count(int8_t((base.Gacha5Count + 1) % (int(vals.Gacha5Duration) + 1)));
    // Stored before the calls below, which read the new status and time to redraw the prices and
    // the countdown.
    base.__set_GachaStatus(answer.GachaStatus);
    base.__set_LastGachaFreeTime(answer.LastGachaFreeTime);
    setGachaBtns();
    showBagCapacityNew();
    setFreeGachaTimer();
}

// Null when the strip card is null, has no holder or holds no view, so callers must test it.
// onSellAnswer relies on this to leave such cards in the strip.
engine::Node* MenuGachaNew::cardViewOf(engine::Node* stripCard) {
    engine::Node* holder = stripCard ? seek<engine::Node>(stripCard, "nodeCard", Seek::Optional) : nullptr;
    return holder ? holder->getChildByTag(kCardViewTag) : nullptr;
}

engine::Vec2 MenuGachaNew::placeIn(engine::Node* parent, int place) const {
    auto* node =
        seek<engine::Node>(getRootNode(), QuorvelLib::string_format("cardPos%d", place), Seek::Optional);
    if (!node || !parent) return engine::Vec2(0, 0);
    // Goes through world space because the same place has different coordinates for a card still
    // flying on the screen and for one inside the clipping holder. A missing place or parent gives
    // (0, 0).
    const engine::Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return parent->convertToNodeSpace(world);
}

// Runs once per drawn card: prepares a node, starts its flight from the pressed button, moves the
// parked cards on and puts the new one at the front. The flight ends in onNewCardMoveToCache,
// which does the counting down.
void MenuGachaNew::addNewCardToCache(int playerId, clubsim::structs::Player& player) {
    engine::Node* card = nullptr;
    // Taking one out before the insert below keeps the strip at six at most. The reused node
    // brings its retain along, so this branch must not add another.
    if (int(strip.size()) >= kStripSize) {
        // The oldest card's node is reused; the strip keeps it alive while it is detached.
        card = strip.back();
        strip.pop_back();
        card->stopAllActions();
        card->removeFromParent();
    } else {
        card = engine::LayoutLoader::createNode(kStripCardLayout);
        if (!card) {
            // This card will never land, so it is counted off here; otherwise ready would stay
            // false after the others arrive.
            --cardsArriving;
            if (cardsArriving <= 0) ready = true;
            return;
        }
        // The strip's own reference, which keeps the card alive while it changes parents. It is
        // given back in onSellAnswer or the destructor.
        card->retain();
    }
    card->setContentSize(kStripCardSize);
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setShown(card, "locked", false);
    // The tag ties the node to its player: selling and the lock sign find cards by it, and -1
    // marks a card that no longer counts.
    card->setTag(playerId);
    card->setScale(0.0f);
    addChild(card, kFlyingZ);
    auto* from = seek<engine::Node>(getRootNode(), QuorvelLib::string_format("btnGirl%d", pressedRow + 1),
                                    Seek::Optional);
    // The card is a child of the screen for now, so the button's place is converted into the
    // screen's space. Row 2 starts at "btnGirl3".
    if (from) {
        const engine::Vec2 world = from->getParent()
                                       ? from->getParent()->convertToWorldSpace(from->getPosition())
                                       : from->getPosition();
        card->setPosition(convertToNodeSpace(world));
    }
    if (auto* holder = seek<engine::Node>(card, "nodeCard", Seek::Optional)) {
        data()->setPlayerCard(player, holder, false, false, false, false);
        if (engine::Node* view = holder->getChildByTag(kCardViewTag)) {
            view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            if (auto* button = seek<engine::ui::Button>(view, "btnCardPlayer", Seek::Optional)) {
                // The button carries the id as well, because onCardPlayer receives the button and
                // not the strip card.
                button->setTag(playerId);
                button->setTouchEnabled(true);
                button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    onCardPlayer(sender, type);
                });
                focusState.registersimplebutton("", button, kNewCardPointer);
            }
        }
    }

    // Takes half a second to reach the reveal point at full size and starts the particles halfway,
    // at 0.25 seconds.
    auto reveal = [this, card]() -> engine::FiniteTimeAction* {
        return engine::Spawn::create(
            engine::EaseBackOut::create(engine::MoveTo::create(0.5f, placeIn(this, 0))),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
            engine::Sequence::create(engine::DelayTime::create(0.25f),
                                     engine::CallFunc::create([this] { onNewCardScaled(); })));
    };
    // Aims at the first strip place in the screen's space; the card joins the clipping holder
    // after it has landed.
    auto toStrip = [this]() -> engine::FiniteTimeAction* {
        return engine::Spawn::create(
            engine::EaseBackOut::create(engine::MoveTo::create(0.5f, placeIn(this, 1))),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, kStripScale)));
    };
    auto arrived = engine::CallFunc::create([this, card] { onNewCardMoveToCache(card); });
    // RankMax decides whether there is a reveal at all, Rank which one. A plain card lands after
    // 0.5 seconds, a revealed one with Rank up to 5 after 0.5 + 1.0 + 0.5 = 2 seconds, and one
    // above that after 2.5.
    const bool topGrade = player.RankMax > 5;
    if (!topGrade) {
        card->runAction(engine::Sequence::create(toStrip(), arrived));
    } else if (int(player.Rank) <= 5) {
        QuorvelLib::SoundUtils::playSfx(kStar4Sound);
        card->runAction(
            engine::Sequence::create(reveal(), engine::DelayTime::create(1.0f), toStrip(), arrived));
    } else {
        QuorvelLib::SoundUtils::playSfx(kStar5Sound);
        if (auto* shine = seek<engine::Node>(getRootNode(), "nodeShine", Seek::Optional)) {
            // Reset first, as an earlier shine may have left its scale or actions behind. The 0.2
            // delay and 0.3 growth finish together with the card's 0.5 second reveal;
            // onShineEffect hides it when the card sets off for the strip.
            shine->stopAllActions();
            shine->setScale(0.0f);
            shine->setVisible(true);
            shine->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f),
                                         engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
        }
        card->runAction(engine::Sequence::create(reveal(), engine::DelayTime::create(1.5f),
                                                 engine::CallFunc::create([this] { onShineEffect(); }),
                                                 toStrip(), arrived));
    }

    // The cards already parked move one place on; the sixth place no longer counts as drawn.
    for (size_t k = 0; k < strip.size(); ++k) {
        engine::Node* parked = strip[k];
        // The new card is not in the strip yet, so index 0 moves to place 2 and index 4 to place
        // 6, where it gets the tag -1. The target is worked out in the card's own parent, since a
        // card of the same reply may still be flying outside the holder.
        const int place = int(k) + 2;
        parked->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(0.6f, placeIn(parked->getParent(), place))));
        if (place >= kStripSize) parked->setTag(-1);
    }
    // Inserted after the loop; earlier, the new card would be moved on with the parked ones and
    // every place would be one off.
    strip.insert(strip.begin(), card);
    if (topGrade) setShown(getRootNode(), "mask", true);
    setShown(getRootNode(), "newmsg", false);
    setSellBtnState();
}

void MenuGachaNew::onNewCardScaled() {
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "effect", Seek::Optional)) {
        effect->setVisible(true);
        // Restarts the emission, so the effect plays again on later reveals although the node is
        // already visible.
        effect->resetSystem();
    }
}

void MenuGachaNew::onShineEffect() {
    setShown(getRootNode(), "nodeShine", false);
}

void MenuGachaNew::onNewCardMoveToCache(engine::Node* card) {
    auto position = std::find(strip.begin(), strip.end(), card);
    auto* clip = seek<engine::Node>(getRootNode(), "cardCacheClip", Seek::Optional);
    // If the card has left the strip or the holder is missing, the move is skipped but the arrival
    // below is still counted, so the screen does not stay blocked.
    if (position != strip.end() && clip) {
        // The card goes to the place it holds in the strip now: later cards of the same reply
        // may have pushed it on while it flew.
        const int place = int(position - strip.begin()) + 1;
        card->retain();
        // Also ends a shift started by a later card of the same reply; the position set below
        // already accounts for it.
        card->stopAllActions();
        card->removeFromParent();
        card->setScale(kStripScale);
        clip->addChild(card);
        // Set after the change of parent, because the coordinates now belong to the holder.
        card->setPosition(placeIn(clip, place));
        card->release();
    }
    // With three cards in a reply, the first two landings stop here; the third lifts the mask,
    // updates the guarantee labels and frees the buttons.
    if (--cardsArriving > 0) return;
    cardsArriving = 0;
    setShown(getRootNode(), "mask", false);
    setGacha4and5Count();
    ready = true;
}

// --- Strip cards ----------------------------------------------------------------------------

void MenuGachaNew::onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended || !ready) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    clubsim::structs::Player* player = button ? teamPlayer(button->getTag()) : nullptr;
    if (!player) return;
    openedCard = button->getTag();
    data()->setCurPlayer(*player);
    ScreenCreators::shared().push(ScreenType::MenuPlayerDetail, [](QuorvelLib::Scene* scene) {
        // A scene that is not a PlayerDetailEntry is still opened, just without the mode being
        // set.
        if (auto* detail = dynamic_cast<PlayerDetailEntry*>(scene)) detail->setOpenMode(1);
    });
}

std::vector<int> MenuGachaNew::sellableCards() const {
    std::vector<int> ids;
    for (engine::Node* card : strip) {
        const int id = card->getTag();
        // Drops cards pushed to the sixth place (tag -1), players no longer in the team, and
        // players with a state entry. The button's visibility, the count in the question and the
        // request all use this list.
        if (id >= 1 && teamPlayer(id) && !hasState(id)) ids.push_back(id);
    }
    return ids;
}

void MenuGachaNew::setSellBtnState() {
    setShown(getRootNode(), "btnSellAllCard", !sellableCards().empty());
}

void MenuGachaNew::onSellAllCards(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    if (!ready || strip.empty()) return;
    // This count is for the question alone. The ids are collected again on confirmation, so the
    // request follows the strip as it is then.
    const int count = int(sellableCards().size());
    MessageBoxEx_Tq::showYesNo(text(241), textWith(242, count), this,
                               engine::CallFunc::create([this] { onRealSellAllCards(); }));
}

void MenuGachaNew::onRealSellAllCards() {
    if (!strip.empty()) {
        const std::vector<int> ids = sellableCards();
        clubsim::transport::sellGoodsPlayers::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(data()->getUserbase().Id);
        request.__set_Goods2Sell({});
        request.__set_Players2Sell(std::vector<int32_t>(ids.begin(), ids.end()));
        sendBinaryRequestone(kSellCode, &request, nullptr);
        showWebHint();
    }
    // Hidden as soon as the request is out, so that it cannot be pressed twice; onSellAnswer
    // decides anew whether it shows.
    setShown(getRootNode(), "btnSellAllCard", false);
}

bool MenuGachaNew::addPlayerToSellList(int playerId) {
    clubsim::structs::Player* player = teamPlayer(playerId);
    if (!player) return false;
    const auto& states = data()->getPlayerStates();
    auto state = states.find(playerId);
    if (state != states.end() && state->second > 0) return false;
    // The price stays in the local list: onSaleAll sends the ids alone, and the new balance comes
    // from the reply.
    saleList[playerId] = MenuStorage::caulatePlayerPrice(int(player->Rank), player->Level);
    return true;
}

void MenuGachaNew::chushouplayercard(int playerId) {
    // Cleared first so that the sale holds this one player at most. If he is refused, the list
    // stays empty and onSaleAll sends nothing.
    saleList.clear();
    addPlayerToSellList(playerId);
    onSaleAll();
}

void MenuGachaNew::onSaleAll() {
    if (saleList.empty()) return;
    std::vector<int32_t> ids;
    for (const auto& entry : saleList) ids.push_back(entry.first);
    clubsim::transport::sellGoodsPlayers::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    request.__set_Goods2Sell({});
    request.__set_Players2Sell(ids);
    sendBinaryRequestone(kSellCode, &request, nullptr);
    showWebHint();
}

void MenuGachaNew::onSellAnswer(engine::HttpResponse* response) {
    hideWebHint();
    // Emptied whether or not the sale went through, so a later sale starts from a clean list.
    saleList.clear();
    clubsim::transport::sellGoodsPlayers::Response answer;
    if (!takeAnswer(response, answer)) return;
    // A filled reply replaces the whole local state map; an empty one leaves it as it was.
    if (!answer.PlayersState.empty()) {
        GlobalData::PlayerStates_t states;
        for (const auto& entry : answer.PlayersState) states[entry.first] = entry.second;
        data()->setPlayerStates(states);
    }
    auto& base = data()->getUserbase();
    // The reply carries the new total, not the gain, so the difference is taken before the balance
    // is overwritten: 1000 going to 1300 announces 300.
    const int gained = saturatingSub(answer.SoftMoney, base.SoftMoney);
    if (gained > 0) showAutoReleseMsgBox(textWith(240, gained), RiseUpMsgType_Text);
    base.__set_SoftMoney(answer.SoftMoney);
    showSoftMoneyNew(false, false);
    const std::vector<int32_t>& sold = answer.SoldPlayerIdList;
    std::vector<engine::Node*> kept;
    for (engine::Node* card : strip) {
        engine::Node* view = cardViewOf(card);
        const int id = card->getTag();
        // Cards tagged -1 leave together with the sold ones, although their players were not sold.
        // A card without a view stays.
        const bool leaves = view && (id < 0 || std::find(sold.begin(), sold.end(), id) != sold.end());
        if (!leaves) {
            kept.push_back(card);
            continue;
        }
        // Unregistered before its view is removed, so the focus state does not keep a button that
        // is gone.
        if (auto* button = seek<engine::ui::Button>(view, "btnCardPlayer", Seek::Optional))
            focusState.unregisterTapButton(button);
        view->removeFromParent();
        // The emptied node stays where it is, no longer part of the strip.
        card->release();
    }
    strip = kept;
    realzhuce();
    // Removed from the team before the last two calls, so the bag display and the sell button are
    // worked out without the sold players.
    for (int32_t id : sold) data()->removePlayer(id);
    showBagCapacityNew();
    setSellBtnState();
}

void MenuGachaNew::onUserBaseAnswer(engine::HttpResponse* response) {
    clubsim::transport::getUserBase::Response answer;
    if (!takeAnswer(response, answer)) return;
    // Replaces the whole user record, so the prices and the countdown are redrawn from it
    // afterwards. Clearing refreshPending lets the tick ask again if the free draw is still not
    // granted.
    data()->setUserbase(answer.UserBase);
    setGachaBtns();
    setFreeGachaTimer();
    refreshPending = false;
}

void MenuGachaNew::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // The base class sees every reply first, including those whose codes are not handled below.
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (!response->isSucceed()) {
        // A failed draw brings no card: the buttons work again; a failed refresh may be tried again.
        if (code == kDrawCode) ready = true;
        if (code == kUserBaseCode) refreshPending = false;
        return;
    }
    switch (code) {
        case kDrawCode:
            onDrawAnswer(response);
            break;
        case kSellCode:
            // Serves both ways of selling, all strip cards or a single one from its detail, since
            // they send the same code.
            onSellAnswer(response);
            break;
        case kUserBaseCode:
            onUserBaseAnswer(response);
            break;
        default:
            break;
    }
}

// --- Remote ---------------------------------------------------------------------------------

void MenuGachaNew::realzhuce() {
    // Called at the start and again after a sale, when strip cards have gone, so the lookups are
    // optional and whatever is absent is passed over.
    for (int n = 1; n <= kKinds; ++n) {
        auto* button = seek<engine::ui::Button>(getRootNode(), QuorvelLib::string_format("btnGirl%d", n),
                                                Seek::Optional);
        if (button) focusState.registersimplebutton(QuorvelLib::i2string(n).c_str(), button, kKindPointer);
    }
    if (engine::Node* bag = getBagCapacityBar()) {
        if (auto* button = seek<engine::ui::Button>(bag, "btncangku", Seek::Optional))
            focusState.registersimplebutton("btncangku", button, kBagPointer);
    }
    if (engine::Node* diamonds = getHardMoneyBar()) {
        if (auto* button = seek<engine::ui::Button>(diamonds, "onAddDiamond", Seek::Optional))
            focusState.registersimplebutton("onAddDiamond", button, kButtonPointer);
    }
    if (auto* sellAll = seek<engine::ui::Button>(getRootNode(), "btnSellAllCard", Seek::Optional))
        focusState.registersimplebutton("btnSellAllCard", sellAll, kButtonPointer);
    // Parked cards are registered with the strip's own pointer offset, in place of the one
    // addNewCardToCache gave them for their arrival.
    for (engine::Node* card : strip) {
        engine::Node* view = cardViewOf(card);
        if (auto* button = view ? seek<engine::ui::Button>(view, "btnCardPlayer", Seek::Optional) : nullptr)
            focusState.registersimplebutton("", button, kStripPointer);
    }
    focusState.initex(this, kKindPointer);
}

}  // namespace tq
