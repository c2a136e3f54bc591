/*
 * Deals the reward cards face up, turns and shuffles them, then lets the user draw them one after
 * another. The opening is a chain in which each step from FlipAllCards on schedules the next,
 * until OnStartChoice binds the focus and allows picking. A pick goes from oncard through the
 * price check, and a confirmation if it costs anything, to the request; the answer puts the reward
 * on the picked card, turns it and schedules OnShowAgainBtn for the next draw. drawNumber,
 * chosenCard and canPick carry the state between these steps, and the prices come from the stored
 * league reply.
 */
#include "screens/leagues/MenuChoiceRewardCards.h"

#include <algorithm>

#include "drawRewardCard_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace rc = clubsim::transport::getRewardCard;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

const engine::Vec2 kPointer(100, 0);
// Where the face of a card stands: one cell of the reward display, centred on the card.
const engine::Size kFaceSize(140, 162);
// The card's area that a face of several entries shares.
const engine::Size kCardArea(160, 220);

// The reward display entries of a card (its face), in the order they were added.
std::vector<engine::Node*> faceOf(engine::Node* card) {
    // The result is a separate list of pointers, so a caller can remove entries from the card
    // while walking it.
    std::vector<engine::Node*> face;
    if (!card) return face;
    for (engine::Node* child : card->getChildren()) {
        if (child->getTag() == MenuChoiceRewardCards::kFaceTag) face.push_back(child);
    }
    return face;
}

// Fills the card's face with the reward and sizes it: one entry stands in the card's middle;
// several share the card, two one above the other, more in two columns, scaled down to fit, so
// every part of the reward shows.
void fillFace(engine::Node* card, clubsim::structs::structRewardBrief& brief) {
    data()->setRewardList(card, brief, MenuChoiceRewardCards::kFaceTag);
    const std::vector<engine::Node*> face = faceOf(card);
    // With no entries there would be 0 rows and the scale below would divide by zero.
    if (face.empty()) return;
    const int n = int(face.size());
    const int columns = n <= 2 ? 1 : 2;
    // Rounds up, so three entries in two columns take two rows.
    const int rows = (n + columns - 1) / columns;
    // The tighter of width and height decides, and nothing is enlarged. Three entries need 280 by
    // 324 in an area of 160 by 220, so the scale is min(1, 0.571, 0.679) = 0.571.
    const float scale = std::min({1.0f, kCardArea.width / (kFaceSize.width * float(columns)),
                                  kCardArea.height / (kFaceSize.height * float(rows))});
    for (int i = 0; i < n; ++i) {
        engine::Node* entry = face[size_t(i)];
        entry->setContentSize(kFaceSize);
        entry->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Cells are counted from the middle of the grid, so the grid is centred on the card's
        // origin. In a grid of two by two the first entry has column -0.5 and row 0.5, which at
        // scale 0.571 puts it at about (-40, 46); the row is counted downwards because y grows
        // upwards.
        const float column = float(i % columns) - float(columns - 1) * 0.5f;
        const float row = float(rows - 1) * 0.5f - float(i / columns);
        entry->setPosition(column * kFaceSize.width * scale, row * kFaceSize.height * scale);
        entry->setScale(scale);
    }
}

// The face shows goods entries of one Id once, their quantities summed; what is credited is the
// reward as the server sent it.
clubsim::structs::structRewards mergedGoods(const clubsim::structs::structRewards& rewards) {
    // Works on a copy, so the caller's reward stays as it was. Goods of Id 7 with 2, Id 9 with 1
    // and Id 7 with 3 become Id 7 with 5 and Id 9 with 1, in the order they first appear.
    clubsim::structs::structRewards shown = rewards;
    shown.Goods.clear();
    for (const auto& goods : rewards.Goods) {
        auto same =
            std::find_if(shown.Goods.begin(), shown.Goods.end(),
                         [&goods](const clubsim::structs::Goods& held) { return held.Id == goods.Id; });
        if (same != shown.Goods.end()) {
            same->__set_Quantity(same->Quantity + goods.Quantity);
        } else {
            shown.Goods.push_back(goods);
        }
    }
    return shown;
}

using lookup::setShown;

// A touch-ended handler with the click sound.
template <class F>
void whenTapped(engine::ui::Button* button, F handler) {
    if (!button) return;
    button->addTouchEventListener([handler](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        handler(sender);
    });
}

}  // namespace

bool MenuChoiceRewardCards::onInit() {
    loadCSB(kLayout, true, false, "default");
    // Sized before InitChoiceCards writes by index; a card the layout lacks stays null, which the
    // later steps test for.
    cards.assign(kCardCount, nullptr);
    showHardMoneyNew(false, false);
    InitChoiceCards();
    initbutton();
    // The focus is bound to the key manager once the cards are dealt (OnStartChoice).
    keyState.setfilename(kKeyMap);
    // Leaves the faces in view for 2.2 seconds before the cards are turned over.
    scheduleOnce(&MenuChoiceRewardCards::FlipAllCards, 2.2f);
    return true;
}

void MenuChoiceRewardCards::InitChoiceCards() {
    auto& offered = data()->getGradeLeagueRewards().RewardCards;
    for (int i = 0; i < kCardCount; ++i) {
        const std::string name = QuorvelLib::string_format("RewardCard%d", i);
        engine::Node* card = seek<engine::Node>(getRootNode(), name);
        cards[size_t(i)] = card;
        if (!card) continue;
        if (size_t(i) < offered.size()) {
            fillFace(card, offered[size_t(i)].Rewards);
        } else {
            // A card the stored reply holds no reward for stays empty and cannot be picked.
            engine::log("reward cards: no reward for card %d", i);
            card->setTag(kUnpickable);
        }
        // Searched inside the card, since the button has the same name on all of them.
        auto* pick = seek<engine::ui::Button>(card, "btnReward");
        whenTapped(pick, [this](engine::Ref* sender) { oncard(sender); });
        keyState.registersimplebutton(name.c_str(), pick, kPointer);
        engine::Sprite* back = engine::Sprite::create(kCardBack);
        if (!back) continue;
        back->setScale(0.5f);
        back->setTag(kBackTag);
        // The card starts face up, so its back waits hidden; ChangeFrontBack finds it later by its
        // tag.
        back->setVisible(false);
        card->addChild(back, 0);
    }
}

void MenuChoiceRewardCards::initbutton() {
    engine::Node* root = getRootNode();
    auto* addDiamond = seek<engine::ui::Button>(root, "btnAddDiamond");
    auto* exit = seek<engine::ui::Button>(root, "btnExit");
    whenTapped(addDiamond, [this](engine::Ref*) { addzuanshi(); });
    whenTapped(exit, [this](engine::Ref*) { onGiveup(); });
    keyState.registersimplebutton("btnAddDiamond", addDiamond, kPointer);
    keyState.registersimplebutton("btnExit", exit, kPointer);
    // Both buttons are registered for the focus but stay hidden until a draw has been handled and
    // OnShowAgainBtn shows them.
    if (addDiamond) addDiamond->setVisible(false);
    if (exit) exit->setVisible(false);
}

void MenuChoiceRewardCards::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

engine::Node* MenuChoiceRewardCards::getCard(int index) const {
    if (index < 0 || size_t(index) >= cards.size()) return nullptr;
    return cards[size_t(index)];
}

void MenuChoiceRewardCards::FlipAllCards(float) {
    for (int i = 0; i < kCardCount; ++i) OnFlipCard(i);
    // Turning a card face down takes 0.6 seconds, so the turns are over before the cards start to
    // move.
    scheduleOnce(&MenuChoiceRewardCards::OnForce, 1.4f);
}

void MenuChoiceRewardCards::OnForce(float) {
    const engine::Vec2 middle(QuorvelLib::Director::s_designWidth * 0.5f,
                              QuorvelLib::Director::s_designHeight * 0.5f);
    for (int i = 0; i < kCardCount; ++i) {
        engine::Node* card = cards[size_t(i)];
        if (!card) continue;
        // Must be saved before the move below, because OnGoNewPos sends the card back to this
        // place.
        homePositions[i] = card->getPosition();
        engine::Node* parent = card->getParent();
        // MoveTo works in the parent's coordinates, so the middle of the screen is converted for
        // each card's own parent.
        const engine::Vec2 target = parent ? parent->convertToNodeSpace(middle) : middle;
        card->runAction(engine::MoveTo::create(0.6f, target));
    }
    // Equals the length of the move, so the effect starts when the cards have met.
    scheduleOnce(&MenuChoiceRewardCards::OnBomb, 0.6f);
}

void MenuChoiceRewardCards::OnBomb(float) {
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "giftEffect")) {
        effect->setVisible(true);
        // An effect that is already running is not started over.
        if (!effect->isActive()) effect->resetSystem();
    }
    scheduleOnce(&MenuChoiceRewardCards::OnGoNewPos, 0.6f);
}

void MenuChoiceRewardCards::OnGoNewPos(float) {
    for (int i = 0; i < kCardCount; ++i) {
        engine::Node* card = cards[size_t(i)];
        if (!card) continue;
        // The cards leave one after another: card 3 waits 0.3 seconds and arrives at 0.5.
        card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * float(i)),
                                                 engine::MoveTo::create(0.2f, homePositions[i])));
    }
    // Covers six cards at most, as the sixth leaves at 0.5 seconds and lands at 0.7. More cards or
    // a longer stagger need a longer delay, or picking opens while cards still move.
    scheduleOnce(&MenuChoiceRewardCards::OnStartChoice, 0.7f);
}

void MenuChoiceRewardCards::OnStartChoice(float) {
    keyState.initex(this, kPointer);
    // Until this point oncard ignores taps, so nothing can be drawn during the opening.
    canPick = true;
    // The price of the first draw shows from the start of the picking.
    UpdateCostHint();
}

void MenuChoiceRewardCards::OnFlipCard(int index) {
    engine::Node* card = getCard(index);
    if (!card) return;
    const std::vector<engine::Node*> face = faceOf(card);
    // Has to be read before the action starts, because ChangeFrontBack switches the visibility in
    // the middle of the turn.
    const bool reveals = !face.empty() && !face.front()->isVisible();
    const float scale = card->getScale();
    // The first half turns the card from 0 to 90 degrees, where it stands edge-on and the sides
    // can be swapped unseen. The second half starts at 270 and ends at 360, so the new side does
    // not appear mirrored.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0),
        engine::CallFunc::create([this, card] { ChangeFrontBack(card); }),
        engine::OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0)};
    if (reveals) {
        // Only a turn that reveals a face swells the card, and it returns to the scale read above;
        // this brings the whole turn to 0.85 seconds.
        steps.push_back(engine::ScaleTo::create(0.1f, scale * 1.5f));
        steps.push_back(engine::ScaleTo::create(0.15f, scale));
    }
    card->runAction(engine::Sequence::createWithVector(steps));
}

void MenuChoiceRewardCards::ChangeFrontBack(engine::Node* card) {
    const std::vector<engine::Node*> face = faceOf(card);
    // The first entry stands for the whole face, so the entries must be shown and hidden together.
    const bool faceShown = !face.empty() && face.front()->isVisible();
    if (engine::Node* back = card->getChildByTag(kBackTag)) back->setVisible(faceShown);
    for (engine::Node* entry : face) entry->setVisible(!faceShown);
}

void MenuChoiceRewardCards::oncard(engine::Ref* sender) {
    if (!canPick) return;
    auto* pick = dynamic_cast<engine::Node*>(sender);
    // The sender is the button, and the card is taken to be its direct parent.
    engine::Node* card = pick ? pick->getParent() : nullptr;
    if (!card || card->getTag() == kUnpickable) return;
    // The tag serves as the card's index. This code sets a card's tag only to kUnpickable, so the
    // index has to come with the layout.
    const int index = card->getTag();
    if (index < 0 || index >= kCardCount) return;
    // Remembered because the answer arrives later and has to be shown on this card.
    chosenCard = index;
    ConfirmTouchCard();
}

const rc::DrawCardCost* MenuChoiceRewardCards::currentCost() const {
    const auto& costs = data()->getGradeLeagueRewards().DrawCardCosts;
    // Draws count from 1 and the list from 0, so draw 1 reads entry 0. Testing for less than 1
    // first keeps the subtraction from wrapping.
    if (drawNumber < 1 || size_t(drawNumber) > costs.size()) return nullptr;
    return &costs[size_t(drawNumber) - 1];
}

void MenuChoiceRewardCards::ConfirmTouchCard() {
    const rc::DrawCardCost* cost = currentCost();
    if (!cost) {
        // The stored reply prices no such draw: nothing is sent and the drawing ends.
        engine::log("reward cards: no cost for draw %d", drawNumber);
        endDrawing();
        return;
    }
    // A price in diamonds goes before one in coins if an entry has both. A draw without a price
    // skips the dialog and is requested at once.
    if (cost->HardCost != 0) {
        if (!checkIsDiamondEnough(cost->HardCost, true)) return;
    } else if (cost->SoftCost != 0) {
        if (!checkIsCoinEnough(cost->SoftCost, true)) return;
    } else {
        RequestRewardCard();
        return;
    }
    const bool diamonds = cost->HardCost != 0;
    const std::string message = fillTexts(
        text(1567),
        {QuorvelLib::i2string(diamonds ? cost->HardCost : cost->SoftCost), text(diamonds ? 20 : 16)});
    // The user's reply comes back through SolveConfirmDialogResult, matched by this dialog id and
    // button code.
    ConfirmDialog::confirm("", message, 0, kConfirmButton, this, kConfirmDialogId, 0);
}

void MenuChoiceRewardCards::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    if (dialogId == kConfirmDialogId && buttonCode == kConfirmButton) {
        // The dialog is on top at this point, so this closes it; the same call in onGiveup closes
        // this screen.
        QuorvelLib::Director::popScene();
        RequestRewardCard();
        return;
    }
    MenuCommon::SolveConfirmDialogResult(dialogId, buttonCode, param);
}

void MenuChoiceRewardCards::RequestRewardCard() {
    clubsim::transport::drawRewardCard::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    request.__set_CardBatch(data()->getMatchBatch());
    // The request carries the number of the draw and not the picked card, so the pick only decides
    // where the reward is shown.
    request.__set_DrawIndex(int8_t(drawNumber));
    sendBinaryRequestone(kDrawCode, &request, nullptr);
    // Picks stay ignored until the answer is handled, so a draw is never sent twice.
    canPick = false;
    showWebHint();
}

void MenuChoiceRewardCards::zaiciInitCard(int index, const clubsim::structs::structRewards& rewards) {
    engine::Node* card = getCard(index);
    if (!card) return;
    for (engine::Node* entry : faceOf(card)) card->removeChild(entry, true);
    // The merged copy is for display alone; the caller credits the unmerged reward.
    clubsim::structs::structRewards shown = mergedGoods(rewards);
    clubsim::structs::structRewardBrief brief = data()->convertReward(shown);
    fillFace(card, brief);
    // Hidden so that OnFlipCard sees a face-down card and plays the turn as a reveal.
    for (engine::Node* entry : faceOf(card)) entry->setVisible(false);
    // A card whose face is gone shows its back, so the turn reveals the new face.
    if (engine::Node* back = card->getChildByTag(kBackTag)) back->setVisible(true);
}

void MenuChoiceRewardCards::CostMoney() {
    // Prices the draw just made, so it must run before OnShowAgainBtn raises drawNumber.
    const rc::DrawCardCost* cost = currentCost();
    if (!cost || cost->HardCost == 0) return;
    clubsim::structs::Userbase& user = data()->getUserbase();
    user.__set_HardMoney(balanceAfter(user.HardMoney, cost->HardCost));
    showHardMoneyNew(false, false);
}

void MenuChoiceRewardCards::onHttpRequestCompleted(engine::HttpClient* client,
                                                   engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kDrawCode) return;
    hideWebHint();
    clubsim::transport::drawRewardCard::Response answer;
    if (!takeAnswer(response, answer)) return;
    drawnRewards = answer.Rewards;
    // The new face must be in place before OnFlipCard below, which reads its visibility to choose
    // the kind of turn.
    zaiciInitCard(chosenCard, drawnRewards);
    CostMoney();
    OnFlipCard(chosenCard);
    data()->insertRewardsToUserBase(drawnRewards);
    // Slightly longer than the 0.85 seconds of a revealing turn, so the next draw opens after the
    // card has settled.
    scheduleOnce(&MenuChoiceRewardCards::OnShowAgainBtn, 0.95f);
}

void MenuChoiceRewardCards::OnShowAgainBtn(float) {
    // One draw for each card is the limit; after the last one nothing more is offered.
    if (drawNumber >= kCardCount) {
        endDrawing();
        return;
    }
    ++drawNumber;
    // Checked after the increment, so this looks at the price of the coming draw before picking is
    // allowed again.
    if (!currentCost()) {
        engine::log("reward cards: no cost for draw %d", drawNumber);
        endDrawing();
        return;
    }
    setShown(getRootNode(), "btnAddDiamond", true);
    setShown(getRootNode(), "btnExit", true);
    canPick = true;
    UpdateCostHint();
}

void MenuChoiceRewardCards::endDrawing() {
    canPick = false;
    setShown(getRootNode(), "labelCostHint", false);
    setShown(getRootNode(), "btnAddDiamond", false);
    setShown(getRootNode(), "btnExit", false);
}

void MenuChoiceRewardCards::UpdateCostHint() {
    auto* hint = seek<engine::ui::Text>(getRootNode(), "labelCostHint");
    // Taken as a mutable reference because the correction below has to reach the stored entry that
    // currentCost reads.
    auto& costs = data()->getGradeLeagueRewards().DrawCardCosts;
    if (drawNumber < 1 || size_t(drawNumber) > costs.size()) return;
    rc::DrawCardCost& cost = costs[size_t(drawNumber) - 1];
    std::string wording = text(1565);
    // If draw 2 finds an entry marked for draw 3, both prices become 0 in the stored list, the
    // hint keeps text 1565, and ConfirmTouchCard then sends the request without a dialog. So this
    // must run before a pick is possible.
    if (cost.DrawIndex != drawNumber) {
        // An entry of another draw: this draw is made free of charge.
        cost.__set_SoftCost(0);
        cost.__set_HardCost(0);
    } else if (cost.HardCost != 0) {
        wording = textWith(1564, cost.HardCost);
    } else if (cost.SoftCost != 0) {
        wording = textWith(1563, cost.SoftCost);
    }
    // Tested only here, so the prices are corrected even when the layout has no hint label.
    if (hint) {
        hint->setVisible(true);
        hint->setString(wording);
    }
}

void MenuChoiceRewardCards::onGiveup() {
    QuorvelLib::Director::popScene();
}

void MenuChoiceRewardCards::addzuanshi() {
    onAddDiamond();
}

}  // namespace tq
