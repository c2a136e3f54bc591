// Rank-up and breakthrough (MenuEvolution.h). Layout "res/uis/ccbEvolution.csb".
#include "screens/squad/MenuEvolution.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "breakthrough_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getFriends_types.h"
#include "getTargetClub_types.h"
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
#include "rankUp_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/squad/NeighbourCard.h"
#include "screens/story/MenuChapter.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kFlipSound = "res/sounds/gotAch.mp3";
constexpr QuorvelLib::FixedText kBreakTitle("球员突破");
constexpr QuorvelLib::FixedText kRankUpTitle("球员升星");
constexpr const char* kTargetClubKey = "TARGET_CLUB";
const engine::Vec2 kPointerOffset(100, 0);
const engine::Color4B kYellow(255, 255, 0, 255);
// One bit of a card's state flags, inside the low four that setPlayer shows as "using".
// onEvolution refuses a card that has it.
constexpr int kInChampionshipMatch = 8;
constexpr int kUniformCategory = 5;

GlobalData* store() {
    return GlobalData::sharedGlobalData();
}

// The cast through uint8_t makes a byte with its top bit set come out as 128 to 255 and not as a
// negative number. A card without an entry has no flags.
int flagsOf(int playerId) {
    const auto& states = store()->getPlayerStates();
    auto found = states.find(playerId);
    return found == states.end() ? 0 : int(uint8_t(found->second));
}

void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(text);
}

using lookup::setShown;

// The byte-keyed maps take the rank's low byte, read as a signed number.
int8_t rankKey(int rank) {
    // Ranks from 0 to 127 keep their value; 200 would become -56.
    return int8_t(uint8_t(rank & 0xFF));
}

// An entry of a list indexed by rank, 0 past its end.
int byRank(const std::vector<int32_t>& list, int rank) {
    return rank >= 0 && size_t(rank) < list.size() ? list[size_t(rank)] : 0;
}

// The skill picture's quality: the rank text as a number, clamped to 0-4 (not a number: 0).
int quality(const std::string& rank) {
    int value = 0;
    try {
        size_t used = 0;
        // std::stoi stops at the first character that isn't a digit, so "3x" gives 3. The clamp
        // turns "9" into 4 and "-2" into 0. Text that doesn't start with a number, or a number too
        // big for int, throws and ends as 0.
        value = std::stoi(rank, &used);
    } catch (...) {
        value = 0;
    }
    return std::clamp(value, 0, 4);
}

std::string withoutLevelMark(std::string text) {
    const std::string mark = " Lv.";
    // Each pass erases one mark and so shortens the text, which is why the loop ends. "Pass Lv.3"
    // becomes "Pass3".
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.erase(at, mark.size());
    return text;
}

}  // namespace

int MenuEvolution::s_rankUpPlayerId = 0;
// Holds the card as it would be after the step, or a plain copy when no step is open. stepPossible
// reads just the difference in Rank, so setPreviewPlayer has to run after each change of card or
// rank.
clubsim::structs::Player MenuEvolution::s_previewPlayer;

// Looks the card up on every call, so once an answer has replaced the entry the callers get the
// new card. The pointer leads into the squad's map and shouldn't be kept past a change to it. Null
// when the card isn't in the squad.
Player* MenuEvolution::card() const {
    auto& players = store()->getUserTeam().Players;
    auto found = players.find(s_rankUpPlayerId);
    return found == players.end() ? nullptr : &found->second;
}

bool MenuEvolution::stepPossible() const {
    Player* current = card();
    return current && int(current->Rank) < int(s_previewPlayer.Rank);
}

int MenuEvolution::stepCoins() const {
    Player* current = card();
    if (!current) return 0;
    const auto& vals = store()->getGlobalVals();
    // Priced by the rank the card has now, not the one it will get. Each mode has its own list.
    return byRank(breakThrough ? vals.BreakthroughMoney : vals.RankUpMoney, int(current->Rank));
}

bool MenuEvolution::onInit() {
    loadCSB(kLayout);
    if (!getRootNode()) return false;
    if (store()->getUserTeam().Players.count(playerId)) {
        s_rankUpPlayerId = playerId;
        setPreviewPlayer();
    } else {
        engine::log("evolution: player %d is not in the team", playerId);
    }
    // The suit nodes have to exist before setPlayer, because setSuitCards fills them and skips
    // null ones. abilityNode below has to be found before it too, since setAbilities returns early
    // without it.
    initbutton();
    nodeplayanim(kLayout, getRootNode(), breakThrough ? "break" : "rankUp", false);
    setText(getRootNode(), "title", breakThrough ? kBreakTitle : kRankUpTitle);
    // Kept still at opening; onStarEffect starts it after a successful step.
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "rankupEffect", Seek::Optional))
        effect->stopSystem();
    abilityNode = seek<engine::Node>(getRootNode(), "ability");
    for (const char* name : {"attack2", "control2", "defence2", "gkAbility2"}) {
        if (auto* label = seek<engine::ui::Text>(abilityNode, name)) label->setTextColor(kYellow);
    }
    tipsNode = seek<engine::Node>(getRootNode(), "PopUpTips");
    setPlayer();
    return true;
}

void MenuEvolution::onEnterExt() {
    MenuCommon::onEnterExt();
    showSoftMoneyNew(false, false);
}

void MenuEvolution::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuEvolution::initbutton() {
    struct Entry {
        const char* name;
        void (MenuEvolution::*handler)(engine::Ref*, engine::ui::TouchEventType);
        engine::Vec2 offset;
        bool outlined;
    };
    // btnRankUp and btnBreak share one handler. breakThrough decides which kind of step it makes,
    // and setSuitCards shows the button of that mode.
    const Entry entries[] = {
        {"btnLeftMove", &MenuEvolution::onPrevPlayer, engine::Vec2(50, 0), false},
        {"btnrmove", &MenuEvolution::onNextPlayer, engine::Vec2(-10, 10), false},
        {"btnRankUp", &MenuEvolution::onEvolution, engine::Vec2(100, 0), true},
        {"btnBreak", &MenuEvolution::onEvolution, engine::Vec2(100, 0), true},
        {"btnNewSkill", &MenuEvolution::onSkill, engine::Vec2(100, 0), false},
    };
    focus.shutdown();
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (!button) continue;
        onTouch(button, this, entry.handler);
        if (entry.outlined) enableoutline(button);
        focus.registersimplebutton("", button, entry.offset);
    }
    for (int i = 0; i < kSlots; ++i) {
        engine::Node* suit = engine::LayoutLoader::createNode(kSuitLayout);
        suits[size_t(i)] = suit;
        // A layout that fails to load leaves null in suits, and the slot is then passed over here
        // and in setSuitCards.
        if (!suit) continue;
        if (auto* get = seek<engine::ui::Button>(suit, "btnGet")) {
            // The slot number, which onGet reads back. Slots count from 0, the holders in the
            // layout from suit1.
            get->setTag(i);
            get->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onGet(sender, type); });
            enableoutline(get);
            focus.registersimplebutton("", get, kPointerOffset);
        }
        if (auto* holder = seek<engine::Node>(getRootNode(), QuorvelLib::string_format("suit%d", i + 1)))
            holder->addChild(suit);
    }
    focus.initex(this, kPointerOffset);
}

// Copies the card and raises the copy's Rank by one if a step is open. A rank-up needs a rank
// below RankMax; a breakthrough needs the rank to equal RankMax and to have an entry in
// RankUpJoker. With RankMax 5, a card of rank 3 can rank up to 4 but not break through. At rank 5
// it can't rank up, and it breaks through to 6 if RankUpJoker has key 5.
void MenuEvolution::setPreviewPlayer() {
    Player* current = card();
    if (!current) return;
    s_previewPlayer = *current;
    const int rank = int(current->Rank);
    bool step = false;
    if (breakThrough) {
        step = rank == int(current->RankMax) && store()->getGlobalVals().RankUpJoker.count(rankKey(rank)) > 0;
    } else {
        step = rank < int(current->RankMax);
    }
    if (step) s_previewPlayer.Rank = clubsim::structs::RankDef::type(rank + 1);
}

// Redraws the screen from both the card and the preview, so setPreviewPlayer has to come first.
// With the preview of another card the step, the costs and the buttons would be wrong.
void MenuEvolution::setPlayer() {
    Player* current = card();
    if (!current) return;
    const int flags = flagsOf(current->PlayerId);
    // The low four bits win over 0x10: flags 0x18 show "using" alone, and 0x10 shows "training".
    setShown(getRootNode(), "using", (flags & 0x0F) != 0);
    setShown(getRootNode(), "training", (flags & 0x0F) == 0 && (flags & 0x10) != 0);
    setPlayerCards();
    setAbilities();
    setSuitCards();
    store()->setCardRank(seek<engine::Node>(getRootNode(), "curRank"), int(current->Rank),
                         int(current->RankMax), false, false);
}

void MenuEvolution::setPlayerCards() {
    Player* current = card();
    if (!current) return;
    GlobalData* data = store();
    engine::Node* now = seek<engine::Node>(getRootNode(), "card1");
    data->setPlayerCard(*current, now, false, false, false, false);
    if (auto* button = seek<engine::ui::Button>(now, "btnCardPlayer", Seek::Optional)) button->setTag(0);
    engine::Node* after = seek<engine::Node>(getRootNode(), "card2");
    const bool step = stepPossible();
    data->setPlayerCard(s_previewPlayer, after, false, false, false, !step);
    if (step) {
        if (auto* button = seek<engine::ui::Button>(after, "btnCardPlayer", Seek::Optional))
            button->setTag(1);
    }
}

void MenuEvolution::setAbilities() {
    Player* current = card();
    if (!current || !abilityNode) return;
    GlobalData* data = store();
    // Both lists follow the numbering of PlayerAbilityTypes from 0 to 3, because the loop index is
    // cast to it. Reordering one would put values under the wrong labels.
    static const char* const kNow[] = {"attack1", "control1", "defence1", "gkAbility1"};
    static const char* const kAfter[] = {"attack2", "control2", "defence2", "gkAbility2"};
    const bool step = stepPossible();
    for (int type = 0; type < 4; ++type) {
        setText(abilityNode, kNow[type],
                QuorvelLib::i2string(int(data->getPlayerAbility(*current, PlayerAbilityTypes(type)))));
        setText(abilityNode, kAfter[type],
                step ? QuorvelLib::i2string(
                           int(data->getPlayerAbility(s_previewPlayer, PlayerAbilityTypes(type))))
                     : std::string("-"));
    }
    engine::Node* next = seek<engine::Node>(getRootNode(), "nextRank");
    if (next) {
        next->setVisible(step);
        if (step) data->setCardRank(next, int(s_previewPlayer.Rank), int(current->RankMax), false, false);
    }
    findNewSkill();
}

// Finds the skill that the step opens. SkillRankDic gives a rank for each kind of skill; the first
// entry whose rank is the preview's and whose skill the card has is shown, and later matches are
// passed over. The button is hidden when there is no step or no match.
void MenuEvolution::findNewSkill() {
    auto* button = seek<engine::ui::Button>(getRootNode(), "btnNewSkill");
    if (!stepPossible()) {
        if (button) button->setVisible(false);
        return;
    }
    const Player& preview = s_previewPlayer;
    for (const auto& entry : store()->getGlobalVals().SkillRankDic) {
        if (int(entry.second) != int(preview.Rank)) continue;
        const int key = entry.first;
        bool hasSkill = false;
        // Kinds 1 and 2 both look at the active skills, the second of which needs two entries in
        // the list. A kind not listed here counts as missing, and the search goes on.
        switch (key) {
            case 0:
                hasSkill = !preview.MaxPassiveSkills.empty();
                break;
            case 1:
                hasSkill = !preview.MaxActiveSkills.empty();
                break;
            case 2:
                hasSkill = preview.MaxActiveSkills.size() >= 2;
                break;
            case 3:
                hasSkill = !preview.MaxLeadSkills.empty();
                break;
            case 4:
                hasSkill = !preview.MaxLegendSkills.empty();
                break;
            default:
                break;
        }
        if (!hasSkill) continue;
        // Handing over a copy keeps the shared preview out of the call's reach.
        Player copy = preview;
        std::map<std::string, std::string> info = store()->getSkillInfo(copy, key);
        // operator[] gives an empty text for a key that info lacks, so a missing detail shows as
        // blank.
        setNewSkillBtn(key, info["rank"], info["name"], info["namelevel"], info["desc"]);
        return;
    }
    if (button) button->setVisible(false);
}

void MenuEvolution::setNewSkillBtn(int kind, const std::string& rank, const std::string& name,
                                   const std::string& namelevel, const std::string& desc) {
    auto* button = seek<engine::ui::Button>(getRootNode(), "btnNewSkill");
    if (!button) return;
    button->setVisible(true);
    // Both numbers in the file name count from 1: kind 0 with rank "3" gives skill1_4.png. The
    // clamp in quality keeps the second one between 1 and 5.
    const std::string picture =
        QuorvelLib::string_format("res/images/tujian/skill%d_%d.png", kind + 1, quality(rank) + 1);
    button->loadTextures(picture, picture, "");
    // The button shows the level without its mark, while the tips below get the text in full.
    setText(button, "skilllevel", withoutLevelMark(namelevel));
    setText(button, "skillname", name);
    if (tipsNode) {
        setText(tipsNode, "skillname", name);
        setText(tipsNode, "skilllevel", namelevel);
        setText(tipsNode, "skilldesc", desc);
    }
}

void MenuEvolution::onSkill(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    if (tipsNode) tipsNode->setVisible(!tipsNode->isVisible());
}

void MenuEvolution::setSuitCards() {
    Player* current = card();
    if (!current) return;
    GlobalData* data = store();
    const auto& vals = data->getGlobalVals();
    const int rank = int(current->Rank);
    const bool step = stepPossible();
    // -1 means that the slot has no uniform. Both lists are cleared first, or a slot not filled
    // below would keep the id or index of the previous card or rank.
    suitGoodsIds.fill(-1);
    uniformIndexes.fill(-1);
    if (breakThrough) {
        auto joker = vals.RankUpJoker.find(rankKey(rank));
        const int need = step && joker != vals.RankUpJoker.end() ? joker->second : 0;
        const int coins = step ? byRank(vals.BreakthroughMoney, rank) : 0;
        // Reads needed/owned: 30 needed with 12 in hand gives "30/12". With no step open, the need
        // and the coins are both 0.
        setText(getRootNode(), "costFrag",
                QuorvelLib::string_format("%d/%d", need, data->getGeneralFragNum()));
        setText(getRootNode(), "costCoin", QuorvelLib::i2string(coins));
    } else {
        setText(getRootNode(), "costCoin", QuorvelLib::i2string(byRank(vals.RankUpMoney, rank)));
    }
    setShown(getRootNode(), breakThrough ? "btnBreak" : "btnRankUp", step);
    engine::Node* top = seek<engine::Node>(getRootNode(), "topRank");
    if (top) {
        top->setVisible(!step);
        if (!step) {
            // Text 187 is for a breakthrough on a card that is still below RankMax. Every other
            // card without a step gets 188, in either mode.
            const int id = breakThrough && rank < int(current->RankMax) ? 187 : 188;
            // topRank may be the label itself or a node that holds topRankText.
            if (auto* label = dynamic_cast<engine::ui::Text*>(top))
                label->setString(QuorvelLib::TextManager::sharedTextManager()->getText(id));
            else
                setText(top, "topRankText", QuorvelLib::TextManager::sharedTextManager()->getText(id));
        }
    }
    // Owned uniforms by slot; of two of one slot the higher key wins (the bag is walked in order).
    for (const auto& entry : data->getBag()) {
        const auto& goods = entry.second;
        if (int(goods.Category) != kUniformCategory) continue;
        // A uniform must be one rank above the card: a card of rank 3 takes uniforms of rank 4.
        // Group counts from 1 and gives the slot Group - 1, so the range check also keeps the
        // index inside the array.
        if (goods.Group < 1 || goods.Group > kSlots || int(goods.Rank) != rank + 1) continue;
        suitGoodsIds[size_t(goods.Group - 1)] = entry.first;
    }
    // Pictured uniforms: the catalogue's entries of the next rank, in its order.
    int k = 0;
    for (size_t i = 0; i < vals.AllUniformList.size() && k < kSlots; ++i) {
        // The k-th match goes to slot k whatever its Group, while ownership above goes by Group.
        // Picture and quantity belong to the same uniform as long as the catalogue lists each rank
        // in Group order.
        if (int(vals.AllUniformList[i].Rank) == rank + 1) uniformIndexes[size_t(k++)] = int(i);
    }
    for (int i = 0; i < kSlots; ++i) {
        engine::Node* suit = suits[size_t(i)];
        if (!suit) continue;
        suit->setVisible(step);
        if (!step) continue;
        // An empty slot offers btnGet and a filled one shows the quantity. at() finds its key
        // below, since the id was read from the same bag just above.
        const bool empty = suitGoodsIds[size_t(i)] == -1;
        setShown(suit, "chiyou", empty);
        setShown(suit, "btnGet", empty);
        setShown(suit, "nodeNum", !empty);
        if (!empty)
            setText(suit, "num", QuorvelLib::i2string(data->getBag().at(suitGoodsIds[size_t(i)]).Quantity));
        const int index = uniformIndexes[size_t(i)];
        if (index >= 0 && size_t(index) < vals.AllUniformList.size()) {
            clubsim::structs::Goods uniform = vals.AllUniformList[size_t(index)];
            data->setGoodsCard(seek<engine::Node>(suit, "card"), uniform);
        }
    }
}

// --- Checks and requests ---------------------------------------------------------------------

void MenuEvolution::onEvolution(engine::Ref*, engine::ui::TouchEventType type) {
    // Checks, in this order, the rank, the user's level, the championship flag, the uniforms, the
    // fragments and the coins. The first check that fails ends the call; if all pass, the request
    // goes out. Nothing is spent here: the local stock changes when the answer arrives.
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // False while the effect plays, when the card on show is still being swapped.
    if (!idle) return;
    Player* current = card();
    if (!current) return;
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    GlobalData* data = store();
    const auto& vals = data->getGlobalVals();
    const int rank = int(current->Rank);
    const std::string modeName = texts->getText(breakThrough ? 178 : 179);
    const auto refuse = [this](const std::string& text) { showAutoReleseMsgBox(text, RiseUpMsgType_Text); };
    const bool possible =
        breakThrough ? vals.RankUpJoker.count(rankKey(rank)) > 0 : rank < int(current->RankMax);
    if (!possible) return refuse(fillText(texts->getText(180), modeName));
    // The minimum level is looked up by the card's present rank. A rank without an entry has no
    // minimum.
    auto minimum = vals.PlayerRank2MinUserLevelDic.find(rankKey(rank));
    if (minimum != vals.PlayerRank2MinUserLevelDic.end() && minimum->second > data->getUserbase().Level)
        return refuse(fillTexts(texts->getText(181), {QuorvelLib::i2string(minimum->second),
                                                      texts->getText(breakThrough ? 182 : 183)}));
    if ((flagsOf(current->PlayerId) & kInChampionshipMatch) != 0)
        return refuse(fillText(texts->getText(184), modeName));
    // One slot without an owned uniform stops the step. The ids are those setSuitCards last found,
    // and the request carries them in slot order.
    for (int id : suitGoodsIds) {
        if (id == -1) return refuse(fillText(texts->getText(185), modeName));
    }
    // at() finds its key, because the first check has already refused a breakthrough whose rank
    // isn't in RankUpJoker.
    if (breakThrough && data->getGeneralFragNum() < vals.RankUpJoker.at(rankKey(rank)))
        return refuse(texts->getText(186));
    if (!checkIsCoinEnough(stepCoins(), true)) return;
    const std::vector<int32_t> goods(suitGoodsIds.begin(), suitGoodsIds.end());
    if (breakThrough) {
        ts::breakthrough::Request request;
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getUserbase().Id);
        request.__set_TargetPlayerId(s_rankUpPlayerId);
        request.__set_SourceGoodsIdList(goods);
        sendBinaryRequestone(kBreakthroughCode, &request, nullptr);
    } else {
        ts::rankUp::Request request;
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getUserbase().Id);
        request.__set_TargetPlayerId(s_rankUpPlayerId);
        request.__set_SourceGoodsIdList(goods);
        sendBinaryRequestone(kRankUpCode, &request, nullptr);
    }
    showWebHint();
}

void MenuEvolution::onGet(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int slot = node->getTag();
    // The slot is checked against the array here and its index against the catalogue below. -1
    // means that no uniform is pictured in the slot.
    if (slot < 0 || slot >= kSlots || uniformIndexes[size_t(slot)] == -1) return;
    GlobalData* data = store();
    const auto& list = data->getGlobalVals().AllUniformList;
    if (size_t(uniformIndexes[size_t(slot)]) >= list.size()) return;
    clubsim::structs::Goods uniform = list[size_t(uniformIndexes[size_t(slot)])];
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    // There are three outcomes. A uniform with no clubs gets a message; one that findStageHasGoods
    // accepts starts the jump to its stage with a request; any other gets a text built from its
    // first club number.
    if (uniform.inClubs.empty()) {
        showAutoReleseMsgBox(texts->getText(1512), RiseUpMsgType_Text);
        return;
    }
    if (data->findStageHasGoods(uniform)) {
        ts::getTargetClub::Request request;
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getUserbase().Id);
        request.__set_PieceUniqueId(uniform.UniqueID);
        sendBinaryRequestone(kTargetClubCode, &request, nullptr);
        showWebHint();
        return;
    }
    // The number is taken apart by its decimal digits. 12031 gives 12 from c / 1000 and 3 from (c
    // / 10) % 100, and its last digit, being non-zero, picks text 736; a final 0 would pick 735.
    const int c = uniform.inClubs.front();
    const std::string campaign = texts->getText(c % 10 != 0 ? 736 : 735);
    showAutoReleseMsgBox(fillTexts(texts->getText(1513), {campaign, QuorvelLib::i2string(c / 1000),
                                                          QuorvelLib::i2string((c / 10) % 100)}),
                         RiseUpMsgType_Text);
}

// --- Answers ---------------------------------------------------------------------------------

void MenuEvolution::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // Sorts the answers by request code. The target club's answer sends the friends request, and
    // the friends' answer opens the chapter screen. Rank-up and breakthrough share the rest of the
    // method, and other codes are left to the base class.
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    const int code = requestCode(response);
    GlobalData* data = store();
    if (code == kTargetClubCode) {
        hideWebHint();
        ts::getTargetClub::Response answer;
        if (!takeAnswer(response, answer) || answer.Result != 0) return;
        // The stage and its mode, kept for the jump after the friends list is in.
        targetClubText = QuorvelLib::string_format("{\"satgeId\":%d,\"mode\":%d}", int(answer.targetClubId),
                                                   int(answer.clubMode));
        ts::getFriends::Request request;
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getUserbase().Id);
        sendBinaryRequestone(kFriendsCode, &request, nullptr);
        showWebHint();
        return;
    }
    if (code == kFriendsCode) {
        hideWebHint();
        ts::getFriends::Response answer;
        if (!takeAnswer(response, answer)) return;
        if (answer.Result == 0) {
            // Guild friends are added if their Id isn't in the list yet, so someone who is both
            // appears once.
            GlobalData::Friends_t friends = answer.Friends;
            for (const auto& mate : answer.GuildFriends) {
                const bool known = std::any_of(friends.begin(), friends.end(), [&mate](const auto& friend_) {
                    return friend_.Id == mate.Id;
                });
                if (!known) friends.push_back(mate);
            }
            data->setFriends(friends);
        }
        // The jump goes on even when Result isn't 0; the stored friends are then left as they
        // were.
        rapidjson::Document stage;
        stage.Parse(targetClubText.c_str());
        // Gives 0 for a member that is missing or not an integer, and for text that isn't a JSON
        // object. The key "satgeId" has to be spelled as it was when targetClubText was written.
        const auto member = [&stage](const char* name) {
            if (!stage.IsObject() || !stage.HasMember(name) || !stage[name].IsInt()) return 0;
            return stage[name].GetInt();
        };
        data->setDirectStageId(member("satgeId"));
        data->setCurGameMode(clubsim::structs::MatchMode::type(member("mode")));
        auto* chapter = new MenuChapter();
        // A chapter that can't be set up is deleted here, as nothing else holds it yet. Otherwise
        // autorelease gives up the reference from new, and the Director keeps the scene.
        if (!chapter->setInitParams() || !chapter->initChecked()) {
            delete static_cast<engine::Ref*>(chapter);
            return;
        }
        chapter->autorelease();
        QuorvelLib::Director::popSceneToFirstAndPush<MenuMain>(chapter);
        return;
    }
    if (code != kRankUpCode && code != kBreakthroughCode) return;
    hideWebHint();
    // The two answers are different types whose field names partly differ, so their contents are
    // copied into common locals and handled once below.
    int result = 0;
    std::string message;
    std::map<int32_t, int8_t> states;
    int softMoney = 0;
    Player ranked;
    int jokerLeft = 0;
    if (code == kRankUpCode) {
        ts::rankUp::Response answer;
        if (!takeAnswer(response, answer)) return;
        result = answer.Result;
        message = answer.Message;
        states = answer.PlayersState;
        softMoney = answer.SoftMoney;
        ranked = answer.RankupPlayer;
    } else {
        ts::breakthrough::Response answer;
        if (!takeAnswer(response, answer)) return;
        result = answer.Result;
        message = answer.Message;
        states = answer.PlayersState;
        softMoney = answer.SoftMoneyLeft;
        ranked = answer.RankupPlayer;
        jokerLeft = answer.JokerLeft;
    }
    // The states are taken over before the result is looked at, so a refused step refreshes them
    // too. An empty map leaves the stored ones alone.
    if (!states.empty()) {
        GlobalData::PlayerStates_t map;
        for (const auto& entry : states) map[entry.first] = entry.second;
        data->setPlayerStates(map);
    }
    // Result 1 leaves the screen once the message is confirmed, but just if this is still the
    // current scene, so that another one isn't closed in its place. Other non-zero results show
    // the message and stay.
    if (result == 1) {
        MessageBoxEx_Tq::showOk("", message, this, engine::CallFunc::create([this] {
                                    if (QuorvelLib::Director::getCurrentScene() == this) back();
                                }));
        return;
    }
    if (result != 0) {
        MessageBoxEx_Tq::showOk("", message, nullptr, nullptr);
        return;
    }
    data->getUserbase().__set_SoftMoney(softMoney);
    // A rank-up answer carries no fragment count. jokerLeft is still 0 then, and storing it would
    // wipe the count.
    if (code == kBreakthroughCode) data->setGeneralFragNum(jokerLeft);
    showSoftMoneyNew(false, false);
    auto& bag = data->getBag();
    // Takes one uniform per slot out of the local bag. The last of a kind is erased, since
    // setSuitCards would count an entry with quantity 0 as owned. The loop variable is a reference
    // so that -1 lands in the list itself.
    for (int& id : suitGoodsIds) {
        auto item = bag.find(id);
        if (item == bag.end()) continue;
        if (item->second.Quantity <= 1)
            bag.erase(item);
        else
            item->second.__set_Quantity(item->second.Quantity - 1);
        id = -1;
    }
    // The card is replaced before the preview is rebuilt, because the preview is a copy of it. The
    // effect then finds the new card through card().
    data->getUserTeam().Players[s_rankUpPlayerId] = ranked;
    setPreviewPlayer();
    rankUpEffect();
}

// --- The effect ------------------------------------------------------------------------------

void MenuEvolution::rankUpEffect() {
    // Holds off onEvolution and both arrows until onEffectEnd. A change of card in between would
    // make the callbacks below draw the wrong one.
    idle = false;
    engine::Node* moving = seek<engine::Node>(getRootNode(), "nodeCard1");
    // With no node to move, the three callbacks run at once in their usual order, so idle still
    // becomes true again.
    if (!moving) {
        onFlipEffect();
        onStarEffect();
        onEffectEnd();
        return;
    }
    // Position and scale are read before the move, as the last part brings the card back to them.
    // The centre is converted because MoveTo works in the parent's coordinates.
    const engine::Vec2 home = moving->getPosition();
    const float scale = moving->getScale();
    const engine::Vec2 centre = moving->getParent()->convertToNodeSpace(engine::Vec2(
        QuorvelLib::Director::s_designWidth * 0.5f, QuorvelLib::Director::s_designHeight * 0.5f));
    // Lasts 3.5 seconds: 0.5 to the centre while scaling to 1.5, 0.5 of rest, 1.0 for the flip,
    // 1.0 of rest and 0.5 back. The flip turns the card from 0 to 90 degrees, where it is edge-on
    // and the face can change unseen, and then from -90 to 0.
    moving->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, centre), engine::ScaleTo::create(0.5f, 1.5f)),
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(
            engine::Sequence::create(engine::OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0),
                                     engine::CallFunc::create([this] { onFlipEffect(); }),
                                     engine::OrbitCamera::create(0.5f, 1, 0, -90, 90, 0, 0),
                                     engine::CallFunc::create([this] { onStarEffect(); }))),
        engine::DelayTime::create(1.0f),
        engine::EaseBackOut::create(
            engine::Spawn::create(engine::MoveTo::create(0.5f, home), engine::ScaleTo::create(0.5f, scale))),
        engine::CallFunc::create([this] { onEffectEnd(); })));
}

void MenuEvolution::onFlipEffect() {
    QuorvelLib::SoundUtils::playSfx(kFlipSound);
    // card() already gives the new card, so the first card changes its face here. The second one,
    // the preview, waits for onEffectEnd.
    if (Player* current = card())
        store()->setPlayerCard(*current, seek<engine::Node>(getRootNode(), "card1"), false, false, false,
                               false);
}

void MenuEvolution::onStarEffect() {
    if (Player* current = card())
        store()->setCardRank(seek<engine::Node>(getRootNode(), "curRank"), int(current->Rank),
                             int(current->RankMax), true, false);
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "rankupEffect", Seek::Optional)) {
        effect->setVisible(true);
        // Starts the particles again after the stop in onInit or an earlier run.
        effect->resetSystem();
    }
}

void MenuEvolution::onEffectEnd() {
    // The preview already describes the step after this one. The uniforms are looked up again for
    // the new rank, and idle is set last, when the ids and the preview fit the card on show.
    setPlayerCards();
    setAbilities();
    setSuitCards();
    idle = true;
}

// --- Previous and next -----------------------------------------------------------------------

void MenuEvolution::stepPlayer(int direction) {
    const auto& players = store()->getUserTeam().Players;
    if (players.empty()) return;
    const int next = neighbourCard(players, s_rankUpPlayerId, direction);
    // When the neighbour is the card itself there is nothing to redraw.
    if (next == playerId) return;
    // Both ids move together, as card() reads the static one and the comparison above the member.
    // The preview is rebuilt before setPlayer, which draws from it.
    playerId = next;
    s_rankUpPlayerId = next;
    setPreviewPlayer();
    setPlayer();
}

void MenuEvolution::onPrevPlayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // A tap during the effect still clicks but changes nothing.
    if (idle) stepPlayer(-1);
}

void MenuEvolution::onNextPlayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    if (idle) stepPlayer(1);
}

}  // namespace tq
