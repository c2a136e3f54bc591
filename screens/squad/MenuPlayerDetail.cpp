// The card detail (MenuPlayerDetail.h). Layout "res/uis/ccbPlayerCardDetailLarge.csb".
#include "screens/squad/MenuPlayerDetail.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "lockUnlockPlayer_types.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
// The card state is a set of bits: a value in any of the low four means in use, 0x10 training and
// 0x20 locked. They can be combined, so 0x21 is a card both in use and locked.
constexpr int kStateInUse = 0x0F;
constexpr int kStateTraining = 0x10;
constexpr int kStateLocked = 0x20;
// The names double as layout node names and run in the same order as the ratings in ratingOf().
// Change both lists together, or a marker will show another position's rating.
const char* const kPositions[] = {"GK", "DL", "DC", "DR", "ML", "MC", "MR", "LFR", "ST", "RFR"};

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// Turns a position index into the matching rating field, so index 4 gives ML. The index is not
// checked and must lie in 0 to 9.
int8_t ratingOf(const clubsim::structs::Player& player, int index) {
    const int8_t ratings[] = {player.GK, player.DL, player.DC,  player.DR, player.ML,
                              player.MC, player.MR, player.LFR, player.ST, player.RFR};
    return ratings[index];
}

using lookup::setLabel;

// The state flags the store holds for the card; false without an entry.
bool stateOf(int playerId, int& state) {
    const auto& states = data()->getPlayerStates();
    auto found = states.find(playerId);
    if (found == states.end()) return false;
    // Going through uint8_t keeps the result in 0 to 255: a stored -128 becomes 128 instead of a
    // negative int with all its high bits set, which the masks would misread.
    state = static_cast<uint8_t>(found->second);
    return true;
}

}  // namespace

// Needs a non-null node. If it is not a Button there is no title to skip and the first child is
// returned; null means that no child qualified.
engine::Node* MenuPlayerDetail::unlockedImage(engine::Node* lock) {
    // The first child the layout gave the button (the button's own title node is not one).
    auto* button = dynamic_cast<engine::ui::Button*>(lock);
    for (engine::Node* child : lock->getChildren()) {
        if (!button || child != button->findTitleLabel()) return child;
    }
    return nullptr;
}

int MenuPlayerDetail::s_openMode = 0;
const engine::Vec2 MenuPlayerDetail::kTipsAway(-200, 0);

// The open mode and the card are both copied here, so s_openMode and the store's current player
// must be set before the screen is constructed. A later change of the store does not reach the
// copy by itself; setPlayerInfo() renews it for own cards.
MenuPlayerDetail::MenuPlayerDetail() : openMode(s_openMode), player(data()->getCurPlayer()) {}

// Looks up the price by rank and level. Rank counts from 0 and level from 1, so rank 2 at level 3
// reads grid[2][2].
bool MenuPlayerDetail::salePrice(const clubsim::structs::Player& card, int& price) {
    const auto& grid = data()->getGlobalVals().CardPriceDef.CardPriceGrid;
    const int rank = int(card.Rank);
    const int level = int(card.Level);
    price = 0;
    // The signs are tested before the casts to size_t, because a negative number would turn into a
    // huge index. The rank test also has to come before grid[rank] is touched for its row size.
    if (rank < 0 || size_t(rank) >= grid.size() || level < 1 ||
        size_t(level - 1) >= grid[size_t(rank)].size()) {
        engine::log("card price: no price for rank %d level %d", rank, level);
        return false;
    }
    price = grid[size_t(rank)][size_t(level - 1)];
    return true;
}

bool MenuPlayerDetail::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    engine::Node* root = getRootNode();
    // A card is the user's own when its id is in the team's player map. That decides both the
    // action buttons and the state node.
    const bool inTeam = data()->getUserTeam().Players.count(player.PlayerId) > 0;
    // Sale, lock and development need an own card and a non-zero open mode. The buttons were given
    // their listeners in initbutton() and are only hidden here.
    if (!inTeam || openMode == 0) {
        for (const char* name : {"btnchushou", "btnLock", "btnUpdate"}) {
            if (auto* button = seek<engine::Node>(root, name)) button->setVisible(false);
        }
    }
    if (auto* state = seek<engine::Node>(root, "nodeState")) state->setVisible(inTeam);
    setLockState();
    for (int i = 0; i < 10; ++i) {
        // Only a rating of exactly 1 lights a marker; other values leave it hidden.
        if (auto* marker = seek<engine::Node>(root, kPositions[i]))
            marker->setVisible(ratingOf(player, i) == 1);
    }
    // All four tags are hidden first, so those that setplayerpostag() does not turn on stay
    // hidden.
    for (int i = 1; i <= 4; ++i) {
        if (auto* tag = seek<engine::Node>(root, QuorvelLib::string_format("posTag%d", i)))
            tag->setVisible(false);
    }
    setplayerpostag(player);
    tips = seek<engine::Node>(root, "PopUpTips");
    setLabel(root, "flair", QuorvelLib::i2string(data()->getPlayerFlair(player)));
    return true;
}

// The card's contents are drawn on entry and not in onInit(), so a card changed in the team's map
// since then is picked up when the screen is entered again.
void MenuPlayerDetail::onEnterExt() {
    MenuCommon::onEnterExt();
    setPlayerInfo();
}

void MenuPlayerDetail::initbutton() {
    engine::Node* root = getRootNode();
    // The vector fixes the order in which buttons are registered for the pointer: the five skills,
    // then development, lock and sale.
    std::vector<engine::ui::Button*> order;
    for (int i = 1; i <= 5; ++i) {
        auto* skill = seek<engine::ui::Button>(root, QuorvelLib::string_format("skill%d", i));
        if (skill) {
            skill->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSkill(sender, type); });
        }
        order.push_back(skill);
    }
    if (auto* update = seek<engine::ui::Button>(root, "btnUpdate")) {
        update->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onUpdate(sender, type); });
        order.push_back(update);
    }
    if (auto* lock = seek<engine::ui::Button>(root, "btnLock")) {
        lock->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onLock(sender, type); });
        order.push_back(lock);
    }
    if (auto* sale = seek<engine::ui::Button>(root, "btnchushou")) {
        sale->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onchushou(sender, type); });
        order.push_back(sale);
    }
    for (engine::ui::Button* button : order) registersimplebutton("", button, kPointerOffset);
    // Comes after the loop, when the whole button list has been registered.
    initex(this);
}

// Shows the lock state of the store's current player. onInit() calls it for the first picture and
// the lock answer calls it again once the store has the new states.
void MenuPlayerDetail::setLockState() {
    int state = 0;
    // stateOf() must stand on the left of the &&, since it fills the variable tested on the right.
    // A card without an entry counts as unlocked.
    const bool locked = stateOf(data()->getCurPlayer().PlayerId, state) && (state & kStateLocked);
    if (auto* lock = seek<engine::Node>(getRootNode(), "btnLock")) {
        // The image and the tag are opposites: the unlocked image shows while the card is free,
        // the tag while it is locked.
        if (engine::Node* image = unlockedImage(lock)) image->setVisible(!locked);
    }
    if (auto* tag = seek<engine::Node>(getRootNode(), "tagLock")) tag->setVisible(locked);
}

// Redraws everything that depends on the card. It can run repeatedly, which is why the holders for
// stars and condition are emptied before they are filled.
void MenuPlayerDetail::setPlayerInfo() {
    engine::Node* root = getRootNode();
    const auto& players = data()->getUserTeam().Players;
    auto own = players.find(player.PlayerId);
    // An own card is copied afresh from the team, which may have changed since the constructor
    // ran. A card that is not in the team keeps the earlier copy.
    if (own != players.end()) player = own->second;
    data()->updatePlayerState(player.PlayerId);

    if (auto* card = seek<engine::Node>(root, "touxiang")) {
        data()->setPlayerCardDetailNew(card, player);
        loadsprite(seek<engine::Sprite>(card, "property"),
                   QuorvelLib::string_format("property%d_big", int(player.Property)));
    }
    setLabel(root, "level", QuorvelLib::i2string(player.Level));
    if (auto* rank = seek<engine::Node>(root, "Rank")) {
        // Without this a second run would stack another set of stars on the first.
        rank->removeAllChildren();
        if (engine::Node* stars = engine::LayoutLoader::createNode(kRankLayout)) {
            rank->addChild(stars);
            nodeplayanim(kRankLayout, stars, QuorvelLib::string_format("rank%d", int(player.Rank)), false);
        }
    }
    if (auto* state = seek<engine::Node>(root, "state")) {
        state->removeAllChildren();
        if (engine::Node* form = engine::LayoutLoader::createNode(kStateLayout)) {
            state->addChild(form);
            nodeplayanim(kStateLayout, form,
                         QuorvelLib::string_format("state%d_mini", player.Form == -1 ? 3 : int(player.Form)),
                         false);
        }
    }
    const char* abilities[] = {"Attack", "Control", "Defence", "GKAbility"};
    // The index is cast to PlayerAbilityTypes, so the names above follow the order of that enum.
    for (int kind = 0; kind < 4; ++kind) {
        setLabel(root, abilities[kind],
                 QuorvelLib::i2string(int(data()->getPlayerAbility(player, PlayerAbilityTypes(kind)))));
    }
    for (const auto& slot : data()->getGlobalVals().SkillRankDic) {
        const int s = slot.first;
        // Slots count from 0 and button names from 1: slot 0 fills "skill1".
        auto* button =
            seek<engine::ui::Button>(root, QuorvelLib::string_format("skill%d", s + 1), Seek::Optional);
        if (!button) continue;
        // The button's two labels, in their order (its own title is not one of them).
        std::vector<engine::ui::Text*> labels;
        for (engine::Node* child : button->getChildren()) {
            if (auto* label = dynamic_cast<engine::ui::Text*>(child)) labels.push_back(label);
        }
        // Either label may be absent from the layout, so both pointers are tested before use.
        engine::ui::Text* name = labels.size() > 0 ? labels[0] : nullptr;
        engine::ui::Text* level = labels.size() > 1 ? labels[1] : nullptr;
        // The slot's value is the rank that opens it; a card of exactly that rank has the skill.
        if (int(player.Rank) < int(slot.second)) {
            const std::string closed = QuorvelLib::string_format("res/images/tujian/skill%d_0.png", s);
            button->loadTextureNormal(closed);
            button->loadTexturePressed(closed);
            if (name) name->setString(QuorvelLib::fixedText("未解锁"));
            if (level) level->setString("");
            continue;
        }
        std::map<std::string, std::string> skill = data()->getSkillInfo(player, s);
        // Indexing a missing "rank" gives an empty string, which atoi reads as 0. The clamp keeps
        // the picture number within the five grades.
        const int grade = std::min(4, std::max(0, std::atoi(skill["rank"].c_str())));
        // Both numbers in the picture name are one higher than in the data, so slot 2 at grade 3
        // loads "skill3_4.png".
        const std::string open =
            QuorvelLib::string_format("res/images/tujian/skill%d_%d.png", s + 1, grade + 1);
        button->loadTextureNormal(open);
        button->loadTexturePressed(open);
        if (name) name->setString(skill["name"]);
        if (level) {
            const std::string& value = skill["level"];
            // The level is stored from 0 and shown from 1, so "4" is displayed as 5. A missing
            // level is tested first, because atoi would turn it into 0 and the label would claim
            // level 1.
            level->setString(value.empty() ? "" : QuorvelLib::i2string(std::atoi(value.c_str()) + 1));
        }
    }
}

void MenuPlayerDetail::onSkill(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // The button's tag is its slot number and the key into the rank dictionary. Tags in the layout
    // must match the slots; a tag without an entry ends the press here.
    const int slot = button->getTag();
    const auto& ranks = data()->getGlobalVals().SkillRankDic;
    auto required = ranks.find(int16_t(slot));
    if (required == ranks.end()) return;
    if (int(player.Rank) < int(required->second)) {
        // Puts away a tip still open from another skill before the message box comes up.
        if (tips) tips->setPosition(kTipsAway);
        MessageBoxEx_Tq::showOk(QuorvelLib::fixedText("未解锁"), QuorvelLib::fixedText("技能未解锁!"),
                                nullptr, nullptr);
        return;
    }
    std::map<std::string, std::string> skill = data()->getSkillInfo(player, slot);
    setLabel(getRootNode(), "skillname", skill["name"]);
    setLabel(getRootNode(), "skilllevel", skill["namelevel"]);
    setLabel(getRootNode(), "skilldesc", skill["desc"]);
    if (tips)
        tips->setPosition(button->getPosition() +
                          (button->getParent() ? button->getParent()->getPosition() : engine::Vec2(0, 0)));
}

// This is the press handler of the development button and not the frame update; the
// using-declaration in the class keeps the base's onUpdate(float) visible beside it.
void MenuPlayerDetail::onUpdate(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    EnterPlayerUpdateMenu(this, player.PlayerId);
}

void MenuPlayerDetail::onLock(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // One toggle at a time: a second press before the answer would toggle the lock back.
    if (getWebLockCount() > 0) return;
    // The request names only the card and carries no wanted state, so sending it twice would undo
    // the first.
    clubsim::transport::lockUnlockPlayer::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_PlayerId(player.PlayerId);
    sendBinaryRequestone(kLockCode, &request, nullptr);
    showWebHint();
}

void MenuPlayerDetail::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // The base handler has already seen the response; only a successful answer with the lock code
    // goes further.
    if (!response->isSucceed() || requestCode(response) != kLockCode) return;
    hideWebHint();
    clubsim::transport::lockUnlockPlayer::Response answer;
    if (!takeAnswer(response, answer)) return;
    // A non-zero result leaves the store and the lock display as they were.
    if (answer.Result != 0) return;
    // The store gets a map built from the whole answer and not just this card's entry. It must be
    // set before setLockState(), which reads the flags back from the store.
    data()->setPlayerStates(
        GlobalData::PlayerStates_t(answer.PlayersState.begin(), answer.PlayersState.end()));
    setLockState();
}

void MenuPlayerDetail::onchushou(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    clubsim::structs::Player& current = data()->getCurPlayer();
    int state = 0;
    if (stateOf(current.PlayerId, state)) {
        std::string refusal;
        // The first match decides the message: in use, then locked, then training. A state of 0x30
        // is both locked and training and reports the lock. A card with no state entry skips these
        // checks and goes straight to the price.
        if (state & kStateInUse) {
            refusal = QuorvelLib::fixedText("使用的角色不能出售!");
        } else if (state & kStateLocked) {
            refusal = QuorvelLib::fixedText("锁定的角色不能出售!");
        } else if (state & kStateTraining) {
            refusal = QuorvelLib::fixedText("训练的角色不能出售!");
        }
        if (!refusal.empty()) {
            MessageBoxEx_Tq::showOk("", refusal, nullptr, nullptr);
            return;
        }
    }
    // A card without a price cell shows 0 coins (logged by salePrice).
    int price = 0;
    salePrice(current, price);
    // Remembered before the question opens, because sell() runs later, from the yes action.
    saleParent = getParentScene();
    const std::string message = text(431) + QuorvelLib::fixedText("可以获取") + QuorvelLib::i2string(price) +
                                QuorvelLib::fixedText("金币!");
    // The action captures this, so the detail screen has to stay alive until the question is
    // answered.
    MessageBoxEx_Tq::showYesNoFocusBack(text(241), message, this,
                                        engine::CallFunc::create([this] { sell(); }));
}

// Hands the card's id to the opener, which carries out the sale, and then closes the detail. The
// id is read from the store before the screen goes back. Without an opener the screen just closes.
void MenuPlayerDetail::sell() {
    if (saleParent) saleParent->chushouplayercard(data()->getCurPlayer().PlayerId);
    back();
}

}  // namespace tq
