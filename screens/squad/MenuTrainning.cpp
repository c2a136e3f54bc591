// Training (MenuTrainning.h). Layout "res/uis/ccbTrainning.csb".
#include "screens/squad/MenuTrainning.h"

#include <algorithm>
#include <cmath>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "levelUpSoul_types.h"
#include "levelUp_types.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/NeighbourCard.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Goods;
using clubsim::structs::Player;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kLevelSound = "res/sounds/gotStar4.mp3";
// Said when the card already stands at its maximum level.
constexpr QuorvelLib::FixedText kAtMaximumLevel("球员已升至最高等级!");
const engine::Vec2 kPointerOffset(100, 0);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kRed(255, 0, 0, 255);
// A card in a championship match can be neither trained nor fed.
constexpr int kInChampionshipMatch = 8;
// Fed cards of this rank and above make the screen ask first.
constexpr int kPreciousRank = 6;
// Cards of this maximum rank and below are chosen by the auto choice.
constexpr int kAutoChoiceRankMax = 3;

GlobalData* store() {
    return GlobalData::sharedGlobalData();
}

// The states are signed bytes. Going through uint8_t keeps the top bit from turning the value
// negative: a stored -112 becomes 144 (0x90). A player without an entry has no flags.
int flagsOf(int playerId) {
    const auto& states = store()->getPlayerStates();
    auto found = states.find(playerId);
    return found == states.end() ? 0 : int(uint8_t(found->second));
}

// Here the mere presence of an entry counts, whatever its flags. A card with an entry of 0 has a
// state, although flagsOf returns 0 for it.
bool hasState(int playerId) {
    return store()->getPlayerStates().count(playerId) > 0;
}

// The pointer leads into the store's own map. It is looked up anew by each method, as an answer
// from the server can overwrite or remove entries between calls.
Player* teamPlayer(int playerId) {
    auto& players = store()->getUserTeam().Players;
    auto found = players.find(playerId);
    return found == players.end() ? nullptr : &found->second;
}

void setText(engine::Node* root, const char* name, const std::string& text,
             const engine::Color4B* color = nullptr) {
    auto* label = seek<engine::ui::Text>(root, name);
    if (!label) return;
    label->setString(text);
    if (color) label->setTextColor(*color);
}

using lookup::setShown;

// A missing node counts as not shown, so callers need no test of their own.
bool isShown(engine::Node* root, const char* name) {
    auto* node = seek<engine::Node>(root, name, Seek::Optional);
    return node && node->isVisible();
}

// One cell of a card table at [rank][level - 1]; a missing row or entry gives 0, logged.
int gridCell(const std::vector<std::vector<int32_t>>& grid, const char* table, int rank, int level) {
    if (rank < 0 || size_t(rank) >= grid.size() || level < 1 ||
        size_t(level - 1) >= grid[size_t(rank)].size()) {
        engine::log("training: %s has no entry for rank %d level %d", table, rank, level);
        return 0;
    }
    return grid[size_t(rank)][size_t(level - 1)];
}

// The coin factor of the trained card's rank: past the end the last entry, none at all 1.
double rankMoneyRate(int rank) {
    const auto& rates = store()->getGlobalVals().RankMoneyRate;
    if (rates.empty()) {
        engine::log("training: no coin factors, 1 is used");
        return 1.0;
    }
    if (rank < 0) rank = 0;
    if (size_t(rank) >= rates.size()) {
        engine::log("training: no coin factor for rank %d, the last is used", rank);
        return rates.back();
    }
    return rates[size_t(rank)];
}

std::string plus(int value) {
    return QuorvelLib::string_format("+ %d", value);
}

}  // namespace

// Goods that give the least experience come first. The auto choice walks the rows in this order,
// so it uses up the small ones before the large ones.
bool compCategory(const Goods& first, const Goods& second) {
    return first.TrainValue < second.TrainValue;
}

// Cards are ordered by the rank they can reach, not by their present rank, so those the auto
// choice may take stand at the front of the cards.
bool compRank(const Player& first, const Player& second) {
    return first.RankMax < second.RankMax;
}

// --- Focus ---------------------------------------------------------------------------------

bool keyControl_MenuTrainning::intoList(const char* first, const char* second) {
    // The list can be entered only in card mode, when it has rows, and from one of the two buttons
    // that the direction names. In any other case the usual movement between buttons applies.
    if (!screen || screen->isSoulMode() || !screen->listHasRows()) return false;
    const std::string& name = getCurName();
    return name == first || name == second;
}

int keyControl_MenuTrainning::up() {
    if (intoList("btnTrainning", "btnAutoChoose")) {
        screen->setnewkeycontrol();
        return 0;
    }
    return keyControl_gezi_MenuFormation::up();
}

int keyControl_MenuTrainning::down() {
    if (intoList("btnLeftMove", "btnrmove")) {
        screen->setnewkeycontrol();
        return 0;
    }
    return keyControl_gezi_MenuFormation::down();
}

// --- Set-up --------------------------------------------------------------------------------

MenuTrainning::MenuTrainning() = default;

bool MenuTrainning::onInit() {
    // Mode and card are both read during this method, so they must be set before it runs. The soul
    // flag is fixed here; setting another mode later does not switch the screen over.
    soulMode = mode == 1;
    loadCSB(kLayout);
    if (!getRootNode()) return false;
    listFocus.scrollView = nullptr;
    initbutton();
    setShown(getRootNode(), "nodeCardTraining", !soulMode);
    setShown(getRootNode(), "nodeSoulTraining", soulMode);
    // Both nodes must be found before setPlayer, since the preview and the bar return without
    // drawing while these are null.
    abilityNode = seek<engine::Node>(getRootNode(), "ability");
    barNode = seek<engine::Node>(getRootNode(), "lvBar");
    // The particles are held back until a level is gained; onUpdate then shows and restarts them.
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "effect", Seek::Optional))
        effect->stopSystem();
    setPlayer();
    setText(getRootNode(), "title",
            QuorvelLib::TextManager::sharedTextManager()->getText(getCurMode() == 0 ? 1067 : 1068));
    return true;
}

void MenuTrainning::onEnterExt() {
    MenuCommon::onEnterExt();
    showSoftMoneyNew(false, false);
}

void MenuTrainning::initbutton() {
    struct Entry {
        const char* name;
        // The handlers are member functions kept in the table, so a further button needs just a
        // row here. The name is also the key by which the focus code finds the button, in intoList
        // and in up and down, and must be changed there too.
        void (MenuTrainning::*handler)(engine::Ref*, engine::ui::TouchEventType);
        engine::Vec2 offset;
        bool outlined;
    };
    const Entry entries[] = {
        {"btnLeftMove", &MenuTrainning::onPrevPlayer, engine::Vec2(50, 0), false},
        {"btnrmove", &MenuTrainning::onNextPlayer, engine::Vec2(-10, 10), false},
        {"btnAutoChoose", &MenuTrainning::onAutoChoose, engine::Vec2(100, 0), true},
        {"btnTrainning", &MenuTrainning::onTrainningConfirm, engine::Vec2(100, 0), true},
    };
    buttonFocus.shutdown();
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (!button) continue;
        onTouch(button, this, entry.handler);
        if (entry.outlined) enableoutline(button);
        buttonFocus.registersimplebutton(entry.name, button, entry.offset);
    }
    // The focus control needs the screen for its moves into the list, so it is set before the
    // control is started.
    buttonFocus.setScreen(this);
    buttonFocus.initex(this, kPointerOffset);
}

// --- Calculations --------------------------------------------------------------------------

int MenuTrainning::caulateLevelUpNeedExp(int rank, int level) {
    const auto& grid = store()->getGlobalVals().CardExpNeedDef.CardExpNeedGrid;
    // The row of a rank holds one need for each level that has a next one. With three entries the
    // levels run from 1 to 4, and n is 3. Level 4 returns 0 here, without the log line that a real
    // gap in the table causes.
    const int n = caulateMaxLevel(rank) - 1;
    if (level > n) return 0;
    return gridCell(grid, "CardExpNeedGrid", rank, level);
}

int MenuTrainning::caulateMaxLevel(int rank) {
    const auto& grid = store()->getGlobalVals().CardExpNeedDef.CardExpNeedGrid;
    if (rank < 0 || size_t(rank) >= grid.size()) {
        engine::log("training: CardExpNeedGrid has no row for rank %d", rank);
        // A rank without a row has 1 as its top level, so its cards count as fully trained and no
        // level can be gained.
        return 1;
    }
    return int(grid[size_t(rank)].size()) + 1;
}

// The experience is passed in as the total above the given level and comes back as what is left in
// the new one. With needs of 100 and 200, level 1 and 250 points, the first need is paid and the
// result is level 2 with 150 left. The club level plays no part here.
int MenuTrainning::caulateNewLevel(int rank, int level, int& exp) {
    const int top = caulateMaxLevel(rank);
    while (level < top) {
        // A need of 0 is met by any amount that is not negative, so such a level is passed for
        // free; the loop still ends at the top level.
        const int need = caulateLevelUpNeedExp(rank, level);
        if (exp < need) break;
        exp -= need;
        ++level;
    }
    // Experience beyond the top level is lost. In the example above, 350 points give level 3, and
    // the 50 left over become 0.
    if (level == top) exp = 0;
    return level;
}

int MenuTrainning::caulatePlayerExpSupply(int rank, int level) {
    return gridCell(store()->getGlobalVals().CardExpSupplyDef.CardExpSupplyGrid, "CardExpSupplyGrid", rank,
                    level);
}

int MenuTrainning::caulatePlayerExpPrice(int rank, int level) {
    return gridCell(store()->getGlobalVals().CardSoftMoneyNeedDef.CardSoftMoneyNeedGrid,
                    "CardSoftMoneyNeedGrid", rank, level);
}

int MenuTrainning::caulateRankUpMinLevel(int rank) {
    // Odd ranks get one level more: rank 3 gives 31, rank 4 gives 40.
    return rank * 10 + rank % 2;
}

ExpAndCost MenuTrainning::goodsExpAndCost(const Goods& goods) {
    const double rate = store()->getGlobalVals().GoodsExp2MoneyNeed;
    ExpAndCost value{goods.TrainValue, 0};
    // The rate is a divisor, so 0 is caught here; the goods still give their experience, at no
    // cost.
    if (rate == 0.0) {
        engine::log("training: GoodsExp2MoneyNeed is 0, goods %d costs 0", goods.Id);
        return value;
    }
    // The cost is rounded to the nearest whole number, with halves going up: 250 points at a rate
    // of 100 cost 3.
    value.cost = int(std::round(double(goods.TrainValue) / rate));
    return value;
}

int MenuTrainning::getExpInc() {
    if (soulMode) {
        Player* player = trainedPlayer();
        if (!player) return 0;
        // Soul training buys exactly what is missing to the next level: with a need of 100 and 30
        // points already there, that is 70.
        return caulateLevelUpNeedExp(int(player->Rank), player->Level) - player->Exp;
    }
    int sum = 0;
    // The amounts were stored when each item was chosen, so neither the team nor the bag is
    // searched again here.
    for (const auto& entry : chosenCards) sum += entry.second.exp;
    for (const auto& entry : chosenGoods) sum += entry.second.exp;
    return sum;
}

int MenuTrainning::getBallSoulCost() {
    Player* player = trainedPlayer();
    if (!player) return 0;
    const int missing = caulateLevelUpNeedExp(int(player->Rank), player->Level) - player->Exp;
    // A started unit counts in full: 101 missing points at 0.1 each come to 10.1 and cost 11.
    return int(std::ceil(store()->getGlobalVals().Exp2BallSoul * double(missing)));
}

int MenuTrainning::getMoneyCost() {
    Player* player = trainedPlayer();
    if (!player) return 0;
    double base = 0;
    if (soulMode) {
        // The coins follow from the rounded soul cost, not from the experience itself, and are
        // rounded up in turn: 11 units at 1.5 give 17.
        base = std::ceil(store()->getGlobalVals().BallSoul2SoftMoney * double(getBallSoulCost()));
    } else {
        for (const auto& entry : chosenCards) base += entry.second.cost;
        for (const auto& entry : chosenGoods) base += entry.second.cost;
    }
    // The factor belongs to the rank of the trained card, not to those of the fed ones. It is
    // applied once to the sum and the fraction is cut off, so 17 at a factor of 1.2 becomes 20.
    return int(rankMoneyRate(int(player->Rank)) * base);
}

Player* MenuTrainning::trainedPlayer() const {
    return teamPlayer(playerId);
}

// --- The card and the preview ----------------------------------------------------------------

void MenuTrainning::setPlayer() {
    Player* player = trainedPlayer();
    if (!player) {
        engine::log("training: player %d is not in the team", playerId);
        return;
    }
    const int rank = int(player->Rank);
    // The shown values are what the labels and the bar display now, and the target values are
    // where they are heading. Both start from the stored card; onUpdate later moves the first
    // towards the second.
    shownLevel = player->Level;
    shownExp = float(player->Exp);
    if (soulMode) {
        // The missing experience plus what is there equals the need, so the call below yields the
        // next level with 0 left. This must come after shownExp is set, as the sum starts from it.
        targetExp = getExpInc() + int(shownExp);
        targetLevel = caulateNewLevel(rank, player->Level, targetExp);
    } else {
        // No card or goods are chosen yet, so the target is the card as it stands and the preview
        // shows no gain.
        targetLevel = player->Level;
        targetExp = player->Exp;
    }
    animating = false;
    // Set before the list is built, because each new row reads it to decide whether it looks
    // disabled.
    moreCards = targetLevel < caulateMaxLevel(rank);
    // Choices belong to the card shown before. They go before the costs are written, since those
    // are summed from these two maps.
    chosenCards.clear();
    chosenGoods.clear();
    store()->setPlayerCard(*player, seek<engine::Node>(getRootNode(), "card"), false, false, false, false);
    store()->setCardRank(seek<engine::Node>(getRootNode(), "curRank"), rank, int(player->RankMax), false,
                         false);
    // Any of the low four bits shows "using", and it wins over bit 0x10: flags 0x18 show "using"
    // alone, while 0x10 alone shows "training".
    const int flags = flagsOf(playerId);
    setShown(getRootNode(), "using", (flags & 0x0F) != 0);
    setShown(getRootNode(), "training", (flags & 0x0F) == 0 && (flags & 0x10) != 0);
    levelUpPreview();
    updateExpBar();
    setCardNumAndCost();
    initCardList();
}

void MenuTrainning::levelUpPreview() {
    Player* player = trainedPlayer();
    if (!player || !abilityNode) return;
    GlobalData* data = store();
    // The loop index is used both for these names and as the ability type, so their order must
    // follow the values of PlayerAbilityTypes.
    static const char* const kNames[] = {"attack", "control", "defence", "gkAbility"};
    static const char* const kGains[] = {"addAttack", "addControl", "addDefence", "addGkAbility"};
    int now[4];
    for (int type = 0; type < 4; ++type) {
        now[type] = int(data->getPlayerAbility(*player, PlayerAbilityTypes(type)));
        setText(abilityNode, kNames[type], QuorvelLib::i2string(now[type]));
    }
    // The level turns red as soon as the card has reached the club level, and not only once it is
    // above it.
    const bool below = shownLevel < data->getUserbase().Level;
    setText(abilityNode, "Lv", QuorvelLib::i2string(shownLevel), below ? &kWhite : &kRed);
    if (shownLevel >= targetLevel) {
        setShown(abilityNode, "add", false);
        return;
    }
    setShown(abilityNode, "add", true);
    setText(abilityNode, "addLv", plus(targetLevel - shownLevel));
    // The gain is found by raising the level on a copy and running the same ability calculation on
    // it, so the card in the store is not touched by a preview.
    Player raised = *player;
    raised.__set_Level(int16_t(targetLevel));
    for (int type = 0; type < 4; ++type) {
        // The whole number on display is subtracted before the fraction is cut. An ability of 50.6
        // is shown as 50; raised to 52.3 it gives +2, which agrees with the 52 that will be shown
        // later.
        const int gain = int(data->getPlayerAbility(raised, PlayerAbilityTypes(type)) - double(now[type]));
        if (gain >= 1) setText(abilityNode, kGains[type], plus(gain));
    }
}

void MenuTrainning::updateExpBar() {
    Player* player = trainedPlayer();
    if (!player || !barNode) return;
    const int rank = int(player->Rank);
    int need = 0;
    int current = 0;
    int target = 0;
    if (shownLevel >= caulateMaxLevel(rank)) {
        // The top level has no need of its own, so the bar borrows that of the level before and
        // stands full: if the last step took 300, it reads "300 / 300".
        need = caulateLevelUpNeedExp(rank, shownLevel - 1);
        current = need;
        target = need;
    } else {
        need = caulateLevelUpNeedExp(rank, shownLevel);
        current = int(shownExp);
        // When the target lies in a higher level, targetExp counts within that level and not the
        // shown one; the incoming bar below is then simply full.
        target = targetExp;
    }
    setText(barNode, "curExp", QuorvelLib::string_format("%d / %d", current, need));
    // A need of 0 (a table without the entry) shows an empty bar rather than dividing by it.
    const float percent = need > 0 ? float(current) * 100.0f / float(need) : 0.0f;
    const float incoming =
        targetLevel > shownLevel ? 100.0f : (need > 0 ? float(target) * 100.0f / float(need) : 0.0f);
    if (auto* bar = seek<engine::ui::LoadingBar>(barNode, "curExpBar")) bar->setPercent(percent);
    if (auto* bar = seek<engine::ui::LoadingBar>(barNode, "incExpBar")) bar->setPercent(incoming);
}

// All the figures that depend on the choice are written together here, so each change of the
// choice, the card or the currencies is followed by one call.
void MenuTrainning::setCardNumAndCost() {
    engine::Node* root = getRootNode();
    setText(root, "cost", QuorvelLib::i2string(getMoneyCost()));
    setText(root, "cardNum", QuorvelLib::string_format("%d/%d", getChoosedCardNum(), kMaxChosen));
    setText(root, "incExp", QuorvelLib::i2string(getExpInc()));
    setText(root, "mySoulNum", QuorvelLib::i2string(store()->getUserbase().BallSoul));
    setText(root, "needSoulNum", QuorvelLib::i2string(getBallSoulCost()));
}

// --- The card list -------------------------------------------------------------------------

void MenuTrainning::initCardList() {
    if (soulMode) return;
    // The pending rows and the focus entries go before the nodes they belong to, and all of it
    // before the list is filled again.
    rows.clear();
    listFocus.shutdown();
    cardList = seek<engine::ui::ScrollView>(getRootNode(), "cardList");
    if (!cardList) return;
    listFocus.scrollView = cardList;
    cardList->removeAllChildren();
    // If shutting down the list's focus has left the screen without one, the buttons take it over
    // so that the keys go on working.
    if (!getState()) buttonFocus.activate(this);

    // Goods are known by their key in the bag, which the server names them by too.
    std::vector<std::pair<int, Goods>> goods;
    for (const auto& entry : store()->getBag()) {
        if (int(entry.second.Category) == kTrainingGoods) goods.push_back(entry);
    }
    // Equal training values keep the order of the bag, so the list looks the same each time it is
    // built.
    std::stable_sort(goods.begin(), goods.end(),
                     [](const auto& a, const auto& b) { return compCategory(a.second, b.second); });
    std::vector<Player> cards;
    for (const auto& entry : store()->getUserTeam().Players) {
        // The trained card cannot feed itself, and a card with any state entry is left out of the
        // list altogether.
        if (entry.first != playerId && !hasState(entry.first)) cards.push_back(entry.second);
    }
    std::stable_sort(cards.begin(), cards.end(), compRank);

    rows.bind(
        cardList, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowPitch, LazyList::Axis::Horizontal);
    int i = 0;
    for (const auto& item : goods) {
        // The record holds the place in the list, the id, the kind and the running number. Goods
        // and cards share one numbering, so with 3 goods the first card has number 3. realremove
        // works out new places from that number.
        rows.add(JiLvinfo{rowPitch * float(i), 0, item.first, kKindGoods, i});
        ++i;
    }
    for (const Player& card : cards) {
        rows.add(JiLvinfo{rowPitch * float(i), 0, card.PlayerId, kKindCard, i});
        ++i;
    }
    const int count = i;
    // A short list gets exactly the width of the view, so there is nothing to scroll; a longer one
    // gets one pitch for each row.
    cardList->setInnerContainerSize(
        engine::Size(count > kRowsThatFit ? rowPitch * float(count) : kViewWidth, kViewHeight));
    rows.update();
}

void MenuTrainning::realcreateinfo(const JiLvinfo& row) {
    if (!cardList) return;
    engine::Node* node = engine::LayoutLoader::createNode(kRowLayout);
    if (!node) return;
    auto* button = seek<engine::ui::Button>(node, "btnTrainningCard");
    if (button) {
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            onSelectTrainningCard(sender, type);
        });
        // The touch is passed on as well, so the list can be dragged by its cards.
        button->setSwallowTouches(false);
        // The kind sits on the button and the id on the row node. choicecard needs both, since the
        // id alone does not tell whether to look in the bag or in the team.
        button->setTag(row.key);
        listFocus.registersimplebutton("", button, kPointerOffset);
    }
    engine::Node* holder = seek<engine::Node>(node, "node");
    if (row.key == kKindGoods) {
        auto& bag = store()->getBag();
        auto found = bag.find(row.index);
        // Goods that have left the bag meanwhile give a row with an empty holder.
        if (found != bag.end()) store()->setGoodsCard(holder, found->second);
    } else if (Player* card = teamPlayer(row.index)) {
        store()->setPlayerCard(*card, holder, false, false, false, false);
    }
    setShown(node, "selected", false);
    // A row built once no more may be chosen shows so, as the rows built before it do.
    setShown(node, "disable", !moreCards);
    node->setTag(row.index);
    node->setPosition(engine::Vec2(row.x, row.y));
    cardList->addChild(node);
}

void MenuTrainning::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
    if (!animating) return;
    // The card can leave the team while the bar is moving; the animation then simply ends.
    Player* player = trainedPlayer();
    if (!player) {
        animating = false;
        return;
    }
    const int rank = int(player->Rank);
    const float need = float(caulateLevelUpNeedExp(rank, shownLevel));
    if (shownLevel < targetLevel) {
        // The speed follows the need, so each full level takes about half a second whatever its
        // size. With a need of 200, a frame of 0.1 seconds adds 40.
        shownExp += 2.0f * need * dt;
        // A level whose need is 0 passes at once.
        if (shownExp > need || need <= 0.0f) {
            QuorvelLib::SoundUtils::playSfx(kLevelSound);
            if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "effect", Seek::Optional)) {
                effect->setVisible(true);
                effect->resetSystem();
            }
            // What the last step overshot is dropped, because the amount left in the final level
            // is already in targetExp. One frame passes at most one level, so each level gets its
            // sound and effect.
            shownExp = 0.0f;
            ++shownLevel;
            levelUpPreview();
        }
    } else if (shownExp < float(targetExp)) {
        // The step is capped at the target, so the bar stops exactly on the stored experience.
        shownExp = std::min(shownExp + 2.0f * need * dt, float(targetExp));
        // With a need of 0 the step would be 0 too and the animation would not end, so the value
        // jumps to its target.
        if (need <= 0.0f) shownExp = float(targetExp);
    } else {
        animating = false;
        // The next soul step is previewed only now, as it starts from the shown experience, which
        // has to match the card again first.
        if (soulMode) previewNextSoulStep();
    }
    // This also runs on the frame that ends the animation, so the bar picks up the target just set
    // for the next soul step.
    updateExpBar();
}

void MenuTrainning::previewNextSoulStep() {
    Player* player = trainedPlayer();
    if (!player) return;
    // The sum is formed as in setPlayer, but the shown level and experience are left alone, since
    // the animation has just brought them to the card's values.
    targetExp = getExpInc() + int(shownExp);
    targetLevel = caulateNewLevel(int(player->Rank), player->Level, targetExp);
    levelUpPreview();
    setCardNumAndCost();
}

// The pointers are copied into a list of their own, so a caller may remove rows from the container
// while walking the result.
std::vector<engine::Node*> MenuTrainning::builtRows() const {
    std::vector<engine::Node*> built;
    if (!cardList) return built;
    for (engine::Node* child : cardList->getInnerContainer()->getChildren()) built.push_back(child);
    return built;
}

engine::Node* MenuTrainning::rowOf(int id) const {
    for (engine::Node* row : builtRows()) {
        if (row->getTag() == id) return row;
    }
    return nullptr;
}

// --- Choosing ------------------------------------------------------------------------------

void MenuTrainning::recomputeTarget() {
    Player* player = trainedPlayer();
    if (!player) return;
    const int rank = int(player->Rank);
    // The sum starts from the card's own experience, not from the previous target, so taking an
    // item back works the same way as adding one. With 30 points there, 250 chosen and needs of
    // 100 and 200, the target is level 2 with 180 left.
    int exp = getExpInc() + int(shownExp);
    const int level = caulateNewLevel(rank, player->Level, exp);
    targetExp = exp;
    // Choosing is closed by either limit: the choice already reaches the top level, or the number
    // of chosen items has reached kMaxChosen.
    setChooseMoreCard(level < caulateMaxLevel(rank) && getChoosedCardNum() < kMaxChosen, false);
    // The ability preview depends on the level alone, so it is redone just when that changes. The
    // bar is left to the callers.
    if (level != targetLevel) {
        targetLevel = level;
        levelUpPreview();
    }
}

// This stores the choice and marks the row but does not update the target; callers have to follow
// it with recomputeTarget. An item that is no longer in the store is neither stored nor marked.
void MenuTrainning::chooseRow(engine::Node* row, int kind) {
    const int id = row->getTag();
    if (kind == kKindCard) {
        Player* card = teamPlayer(id);
        if (!card) return;
        // Experience and price are fixed at this moment from the fed card's present rank and
        // level.
        chosenCards[id] = ExpAndCost{caulatePlayerExpSupply(int(card->Rank), card->Level),
                                     caulatePlayerExpPrice(int(card->Rank), card->Level)};
    } else {
        auto& bag = store()->getBag();
        auto found = bag.find(id);
        if (found == bag.end()) return;
        chosenGoods[id] = goodsExpAndCost(found->second);
    }
    setShown(row, "selected", true);
}

void MenuTrainning::choicecard(engine::ui::Button* button) {
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    const int id = row->getTag();
    const int kind = button->getTag();
    // The mark on the row decides whether a press adds or takes back. Taking back is possible even
    // when no more may be chosen, and recomputeTarget can then open the choice again.
    if (isShown(row, "selected")) {
        setShown(row, "selected", false);
        if (kind != kKindCard)
            chosenGoods.erase(id);
        else
            chosenCards.erase(id);
    } else {
        if (!moreCards) return;
        chooseRow(row, kind);
    }
    // The target must be up to date before the bar is drawn from it.
    recomputeTarget();
    updateExpBar();
    setCardNumAndCost();
}

void MenuTrainning::setChooseMoreCard(bool more, bool force) {
    if (more == moreCards && !force) return;
    for (engine::Node* row : builtRows()) {
        // Chosen rows are skipped so that they do not look disabled, as they can still be taken
        // back.
        if (!isShown(row, "selected")) setShown(row, "disable", !more);
    }
    // Rows still pending are not touched by the loop; they read this flag when they are built.
    moreCards = more;
}

void MenuTrainning::onSelectTrainningCard(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Presses are ignored while the bar moves, because a new target would be computed from a
    // half-way experience value.
    if (type != engine::ui::TouchEventType::Ended || animating) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    choicecard(dynamic_cast<engine::ui::Button*>(sender));
}

void MenuTrainning::onAutoChoose(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    if (animating) return;
    // Only built rows can be marked, so if they are fewer than the most that may be chosen, the
    // pending ones are built now. They are copied first because clear() empties the list being
    // walked.
    if (builtRows().size() < size_t(kMaxChosen) && !rows.pending().empty()) {
        const std::vector<JiLvinfo> pending = rows.pending();
        rows.clear();
        for (const JiLvinfo& row : pending) realcreateinfo(row);
    }
    int count = int(chosenCards.size());
    for (engine::Node* row : builtRows()) {
        // recomputeTarget below updates this flag after each item, so the loop stops at the top
        // level or at the full number instead of wasting further items.
        if (!moreCards) break;
        auto* button = seek<engine::ui::Button>(row, "btnTrainningCard", Seek::Optional);
        if (!button) continue;
        const int id = row->getTag();
        if (button->getTag() != kKindCard) {
            if (chosenGoods.count(id)) continue;
            chooseRow(row, button->getTag());
        } else {
            Player* card = teamPlayer(id);
            // Here the highest rank a card can reach decides, not its present one, so a low card
            // with a future is not fed by the auto choice.
            if (!card || card->RankMax > kAutoChoiceRankMax || chosenCards.count(id)) continue;
            chooseRow(row, kKindCard);
        }
        recomputeTarget();
        ++count;
    }
    // Only when no item was found and no card had been chosen before does the user get text 457.
    if (count < 1) {
        showRiseUpMsg(QuorvelLib::TextManager::sharedTextManager()->getText(457), RiseUpMsgType_Text, false);
        return;
    }
    updateExpBar();
    setCardNumAndCost();
}

// --- Training ------------------------------------------------------------------------------

void MenuTrainning::onTrainningConfirm(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended || animating) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    Player* player = trainedPlayer();
    if (!player) return;
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    const int rank = int(player->Rank);
    // The checks run from the card itself to the choice and then to the coins, and the first that
    // fails gives its message and ends the attempt. Nothing is sent or changed until all of them
    // have passed.
    if (player->Level >= caulateMaxLevel(rank)) {
        showAutoReleseMsgBox(kAtMaximumLevel, RiseUpMsgType_Text);
        return;
    }
    // At the club level training stops one point short of the card's next level.
    if (player->Level == store()->getUserbase().Level &&
        shownExp >= float(caulateLevelUpNeedExp(rank, player->Level) - 1)) {
        showAutoReleseMsgBox(texts->getText(450), RiseUpMsgType_Text);
        return;
    }
    if ((flagsOf(playerId) & kInChampionshipMatch) != 0) {
        showAutoReleseMsgBox(texts->getText(448), RiseUpMsgType_Text);
        return;
    }
    // The ball soul balance is tested here and the coins further down, since soul training costs
    // both.
    if (soulMode && getBallSoulCost() > store()->getUserbase().BallSoul) {
        showAutoReleseMsgBox(texts->getText(452), RiseUpMsgType_Text);
        return;
    }
    if (!soulMode && getChoosedCardNum() == 0) {
        showAutoReleseMsgBox(texts->getText(451), RiseUpMsgType_Text);
        return;
    }
    // The coins are checked after the choice, so an empty choice is reported as such and not taken
    // for a free training.
    if (!checkIsCoinEnough(getMoneyCost(), true)) return;
    if (!soulMode) {
        for (const auto& entry : chosenCards) {
            Player* card = teamPlayer(entry.first);
            // The present rank counts here, while the auto choice looks at the maximum rank. The
            // first such card is enough for one question, and agreeing goes straight to
            // onTrainning without repeating the checks.
            if (card && int(card->Rank) >= kPreciousRank) {
                MessageBoxEx_Tq::showYesNo(texts->getText(453), texts->getText(454), this,
                                           engine::CallFunc::create([this] { onTrainning(); }));
                return;
            }
        }
    }
    onTrainning();
}

// Only the request is sent here. The card, the currencies and the choice stay as they are until
// the answer arrives, and the handler still needs chosenGoods then.
void MenuTrainning::onTrainning() {
    GlobalData* data = store();
    if (soulMode) {
        ts::levelUpSoul::Request request;
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getUserbase().Id);
        request.__set_TargetPlayerId(playerId);
        sendBinaryRequestone(kLevelUpSoulCode, &request, nullptr);
    } else {
        ts::levelUp::Request request;
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getUserbase().Id);
        request.__set_TargetPlayerId(playerId);
        std::vector<int32_t> cards;
        // Just the ids are sent. The experience and cost worked out here are for display; the new
        // state of the card comes from the answer.
        for (const auto& entry : chosenCards) cards.push_back(entry.first);
        std::vector<int32_t> goods;
        for (const auto& entry : chosenGoods) goods.push_back(entry.first);
        request.__set_SourcePlayerIdList(cards);
        request.__set_SourceGoodsIdList(goods);
        sendBinaryRequestone(kLevelUpCode, &request, nullptr);
    }
    showWebHint();
}

void MenuTrainning::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    const int code = requestCode(response);
    // Answers to other requests also pass through this method, so the wait hint is taken down only
    // for the two training calls.
    if (code != kLevelUpCode && code != kLevelUpSoulCode) return;
    hideWebHint();
    GlobalData* data = store();
    // Both answers: the states when given, then 1 (a card in a championship match), any other
    // refusal with the server's words, or the success of the call.
    auto refusal = [this, data](int result, const std::string& message,
                                const std::map<int32_t, int8_t>& states) -> bool {
        // States are taken over even when the training is refused, since they may be the reason
        // for it. An answer without any leaves the known ones as they were.
        if (!states.empty()) {
            GlobalData::PlayerStates_t map;
            for (const auto& entry : states) map[entry.first] = entry.second;
            data->setPlayerStates(map);
        }
        // The return value tells the caller whether to stop: false means that the training went
        // through.
        if (result == 0) return false;
        if (result == 1)
            showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(448),
                                 RiseUpMsgType_Text);
        else
            MessageBoxEx_Tq::showOk("", message, nullptr, nullptr);
        return true;
    };
    if (code == kLevelUpCode) {
        ts::levelUp::Response answer;
        if (!takeAnswer(response, answer)) return;
        if (refusal(int(answer.Result), answer.Message, answer.PlayersState)) return;
        data->getUserbase().__set_SoftMoney(answer.SoftMoney);
        showSoftMoneyNew(false, false);
        for (const auto& entry : answer.UpdatedPlayer)
            data->getUserTeam().Players[entry.first] = entry.second;
        // Looked up after the updated cards were stored, so the target is the level and experience
        // given by the server and replaces the preview's own estimate. The shown values are left
        // alone, so the bar runs from the old state to the new one.
        Player* player = trainedPlayer();
        if (player) {
            targetLevel = player->Level;
            targetExp = player->Exp;
            setChooseMoreCard(player->Level < caulateMaxLevel(int(player->Rank)), false);
        }
        // The answer lists the cards that were used up; each goes from the store and from the
        // list.
        for (int32_t id : answer.UsedPlayerIdList) {
            data->removePlayer(id);
            realremove(id);
        }
        // The answer is not consulted for the goods. They are taken from the choice made on this
        // screen, so chosenGoods may be cleared only after this loop.
        for (const auto& entry : chosenGoods) {
            data->getBag().erase(entry.first);
            realremove(entry.first);
        }
        // The rows around the focus have just changed, so the keys go back to the buttons.
        if (listFocus.isInstalled()) {
            listFocus.drop();
            buttonFocus.activate(this);
        }
        chosenCards.clear();
        chosenGoods.clear();
        // Written after the choice is cleared, so the count and the gain go back to 0.
        setCardNumAndCost();
        // From here until the bar arrives, choosing, training and changing the card are blocked.
        animating = true;
        levelUpPreview();
        return;
    }
    ts::levelUpSoul::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (refusal(int(answer.Result), answer.Message, answer.PlayersState)) return;
    data->getUserbase().__set_BallSoul(answer.BallSoulLeft);
    data->getUserbase().__set_SoftMoney(answer.SoftMoneyLeft);
    data->getUserTeam().Players[playerId] = answer.UpdatedPlayer;
    showSoftMoneyNew(false, false);
    // As in card training, only the target is set. The shown level still has the old value, so
    // onUpdate plays the rise.
    targetLevel = answer.UpdatedPlayer.Level;
    targetExp = answer.UpdatedPlayer.Exp;
    // The card in the store is already the new one, so these are the costs of the step after this
    // one.
    setCardNumAndCost();
    animating = true;
    levelUpPreview();
}

void MenuTrainning::realremove(int id) {
    if (!cardList) return;
    engine::Node* row = rowOf(id);
    if (row) {
        if (auto* button = seek<engine::ui::Button>(row, "btnTrainningCard", Seek::Optional)) {
            // The focus moves to a neighbour before its button is unregistered, and the button is
            // unregistered before its row is removed, so the focus list does not keep a pointer to
            // a destroyed node.
            if (listFocus.getCurButton() && listFocus.getCurButton()->node == button)
                listFocus.setnextorlastbtn();
            listFocus.unregisterTapButton(button);
        }
        row->removeFromParent();
    }
    const std::vector<engine::Node*> remaining = builtRows();
    for (size_t i = 0; i < remaining.size(); ++i) {
        // One answer can remove several rows in a row. The slide started by the previous removal
        // is stopped, or two moves would pull the same row to different places.
        remaining[i]->stopAllActions();
        remaining[i]->runAction(engine::MoveTo::create(0.3f, engine::Vec2(rowPitch * float(i), 0)));
    }
    // The pending rows move up by one place (the one removed was built before them).
    std::vector<JiLvinfo> pending = rows.pending();
    rows.clear();
    for (JiLvinfo& entry : pending) {
        if (entry.index == id) continue;
        if (row) entry.extra -= 1;
        // The place follows from the running number: with five rows built the first pending one
        // has number 5, and after a removal it gets number 4 and four pitches as its x.
        entry.x = rowPitch * float(entry.extra);
        rows.add(entry);
    }
    // The scroll position is read as a percentage before the width changes and is set again
    // afterwards, so the view does not jump back to the start.
    const float percent = cardList->getScrolledPercentHorizontal();
    const int count = int(remaining.size() + rows.pending().size());
    cardList->setInnerContainerSize(
        engine::Size(count > kRowsThatFit ? rowPitch * float(count) : kViewWidth, kViewHeight));
    // The range test also rejects a value that is not a number, since both comparisons are then
    // false.
    if (percent >= 0.0f && percent <= 100.0f) cardList->jumpToPercentHorizontal(percent);
}

// --- Players and keys ------------------------------------------------------------------------

void MenuTrainning::stepPlayer(int step) {
    const auto& players = store()->getUserTeam().Players;
    if (players.empty()) return;
    const int next = neighbourCard(players, playerId, step);
    // With one card in the team there is no neighbour to go to; returning here keeps the present
    // choice, which setPlayer would clear.
    if (next == playerId) return;
    playerId = next;
    setPlayer();
}

void MenuTrainning::onPrevPlayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // The click is heard in any case, but the card does not change while its bar is still moving.
    if (!animating) stepPlayer(-1);
}

void MenuTrainning::onNextPlayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    if (!animating) stepPlayer(1);
}

// This switches both ways: from the list to the buttons, or from anywhere else into the list if it
// has rows.
void MenuTrainning::setnewkeycontrol() {
    if (getState() == &listFocus) {
        listFocus.drop();
        buttonFocus.activate(this);
        return;
    }
    if (!listHasRows()) return;
    // Each entry into the list starts on its first row, so the same keys from the same button
    // always lead to the same row.
    listFocus.initex(this, kPointerOffset);
}

void MenuTrainning::up() {
    // This handles the key only while the list has the focus; moves that start on a button go
    // through keyControl_MenuTrainning.
    if (getState() != &listFocus) return;
    setnewkeycontrol();
    // The button is named after the focus has been handed over. Going up ends on the button above
    // the list and going down on the one below, which matches the buttons from which the list is
    // entered.
    buttonFocus.setkeybyname("btnLeftMove");
}

void MenuTrainning::down() {
    if (getState() != &listFocus) return;
    setnewkeycontrol();
    buttonFocus.setkeybyname("btnAutoChoose");
}

}  // namespace tq
