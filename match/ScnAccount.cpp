// Layout: "res/ingames/ccbAccount.csb" (texts "lv", "name", "diamond", "score", "reputation",
// "fans", "coin", "exp"; nodes "avatar", "nodeDiamond", "star1" to "star3", icons "iconScore",
// "iconDiamond", "iconCion", "iconFans"; loading bar "expBar"; scroll view "bonusList"; buttons
// "btnRepeat", "btn_next"; animations "camp", "camp_lose", "ladder", "ladder_lose", "PvP",
// "PvP_lose", "PvE"). Item boxes: "res/uis/ctrls/CtrlBonusBox.csb" ("reward", "holder") with the
// reward card "res/uis/ctrls/CtrlStageReward.csb" ("name", "num", "icon").
#include "match/ScnAccount.h"

#include "GameResult_types.h"
#include "calcMatch_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "match/MatchNodes.h"
#include "match/MatchStart.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/ScnAmazingBattle.h"
#include "matchMode_types.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "rewardBrief_types.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenLookup.h"

namespace tq {

// Fills the settlement screen once from the stored records, then lets a few numbers count up frame
// by frame. onInit sets the buttons and fixed labels; showModeLine stores the match mode, plays
// its animation and decides whether stars and item boxes follow. The running numbers are the
// scales of invisible counter nodes, driven by an engine action and copied into labels by
// onUpdate. Modes without a line of their own count experience: startExperience works out the
// gain, and countExperience moves currentExp, usedExp and nextLevelExp on when a level completes.
// bonusList must be found before showModeLine runs and sized after the last box.
const engine::Color4B ScnAccount::kLostColor(0, 255, 0, 255);

namespace {

using clubsim::structs::MatchMode;

// The last level whose requirement the level bar measures.
constexpr int kLastLevelWithBar = 99;

// A name that seek does not find is skipped, here as in show, so a node the layout lacks costs
// only its own text.
void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(text);
}

void setNumber(engine::Node* root, const char* name, int value) {
    setText(root, name, QuorvelLib::i2string(value));
}

void show(engine::Node* root, const char* name, bool visible) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(visible);
}

// An invisible node whose scale runs from 1 to the target over a second: a counter.
engine::Node* makeCounter(engine::Node* parent, const char* name, int target) {
    // A new node has scale 1, so the number starts there and not at 0: with a target of 5 it
    // stands at 3 after half a second, and with a target of 0 it reads 0 as soon as the scale
    // drops below 1.
    engine::Node* counter = engine::Node::create();
    counter->setName(name);
    counter->setPosition(engine::Vec2(0, 0));
    counter->setVisible(false);
    counter->runAction(engine::ScaleTo::create(1.0f, static_cast<float>(target)));
    // The parent keeps the counter alive; callers hold a plain pointer that is good only as long
    // as the parent keeps this child.
    parent->addChild(counter);
    return counter;
}

// Cuts the fraction off, so a scale of 3.9 reads as 3 and the full amount shows only when the
// action has finished. A null counter reads as 0, so the per-frame code needs no check of its own.
int counted(const engine::Node* counter) {
    return counter ? static_cast<int>(counter->getScaleX()) : 0;
}

}  // namespace

bool ScnAccount::onInit() {
    loadCSB(kLayout);
    engine::Node* root = getRootNode();
    if (auto* repeat = seek<engine::ui::Button>(root, "btnRepeat")) {
        repeat->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onRepeat(sender, type); });
        registersimplebutton("", repeat, engine::Vec2(100, 0));
    }
    if (auto* next = seek<engine::ui::Button>(root, "btn_next")) {
        next->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onNext(sender, type); });
        registersimplebutton("", next, engine::Vec2(100, 0));
    }
    initex(this);

    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::Userbase& before = store->getOldUserbase();
    const clubsim::structs::Userbase& after = store->getUserbase();
    // The level from before the match, on purpose: countExperience replaces it when the counted
    // experience fills the bar. In modes that count no experience the old level stays on screen.
    setNumber(root, "lv", before.Level);
    if (auto* avatar = seek<engine::Node>(root, "avatar")) store->setWebimageAvatar(before.Profile, avatar);
    setText(root, "name", after.Name);
    // Only a gain is shown: going from 50 to 80 gives 30, while an unchanged or smaller balance
    // hides the whole node.
    const int diamonds = saturatingSub(after.HardMoney, before.HardMoney);
    show(root, "nodeDiamond", diamonds > 0);
    if (diamonds > 0) setNumber(root, "diamond", diamonds);

    // Has to come before showModeLine, which already fills this list for a friendly match.
    bonusList = seek<engine::ui::ScrollView>(root, "bonusList");
    // A friendly match stops here with its stars and energy already shown, so the item boxes below
    // are not built for it.
    if (!showModeLine()) return true;
    showStars();

    // One countable item: its amount in both records, the text id of its title and the sprite name
    // of its icon. A further item needs only another row in the table below.
    struct Gain {
        int before;
        int after;
        int title;
        const char* icon;
    };
    const Gain gains[] = {{before.Crystal, after.Crystal, 17, "crystal"},
                          {before.BallSoul, after.BallSoul, 23, "ballSoul"},
                          {before.SkillDrug, after.SkillDrug, 32, "skillDrug"},
                          {before.SkillLocker, after.SkillLocker, 19, "skillLocker"},
                          {before.Stimulant, after.Stimulant, 21, "stateDrug"}};
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    // Rows are compared one by one, and only an increase makes a box: 3 before and 5 after gives
    // one marked "x2", while an amount that fell or stayed the same gives none.
    for (const Gain& gain : gains) {
        if (gain.after > gain.before)
            addchild(texts->getText(gain.title), gain.after - gain.before, gain.icon);
    }
    for (const clubsim::structs::Goods& goods : store->getMatchGoods()) addGoodsBox(goods);
    if (bonusList) {
        // The scroll width follows from the boxes really placed, 480 for three of them, so this
        // has to run after the last addchild and addGoodsBox.
        const size_t boxes = bonusList->getInnerContainer()->getChildrenCount();
        bonusList->setInnerContainerSize(engine::Size(kBoxWidth * float(boxes), kListHeight));
    }
    return true;
}

// Sets mode, which onUpdate switches on in each frame, and picks the animation, the number to fill
// and the label to tint. Modes that fall to the default keep the "PvE" animation and leave tinted
// null, so they get no tint even when the match was not won.
bool ScnAccount::showModeLine() {
    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::Userbase& before = store->getOldUserbase();
    const clubsim::structs::Userbase& after = store->getUserbase();
    engine::Node* root = getRootNode();
    // Won on the regular score alone: a match drawn and decided on penalties reads as not won
    // here (the result screen before counts the shoot-out).
    const clubsim::structs::GameResult& result = store->getGameResult();
    const bool won = result.Score0 > result.Score1;
    mode = store->getCurGameMode();
    const char* animation = "PvE";
    const char* tinted = nullptr;
    switch (mode) {
        case MatchMode::MODE_CAMP:
            animation = won ? "camp" : "camp_lose";
            tinted = "score";
            setNumber(root, "score", store->getGotCampScore());
            break;
        case MatchMode::MODE_REPUTATION:
            animation = won ? "ladder" : "ladder_lose";
            tinted = "reputation";
            setNumber(root, "reputation", saturatingSub(after.Reputation, before.Reputation));
            break;
        case MatchMode::MODE_PVP:
        case MatchMode::MODE_PVP_REVENGE: {
            animation = won ? "PvP" : "PvP_lose";
            tinted = "fans";
            // Stays 0 when the user's side or its fans entry is missing; both levels of the map
            // are searched with find, so nothing is read past a missing key.
            int fans = 0;
            const auto& info = store->getWinLoseInfo();
            const auto mine = info.find(clubsim::transport::calcMatch::MeOp::ME);
            if (mine != info.end()) {
                const auto entry = mine->second.find(clubsim::transport::calcMatch::FansMoney::FANS);
                if (entry != mine->second.end()) fans = entry->second;
            }
            setNumber(root, "fans", fans);
            // startCoinCounter takes its target from coin, so the difference has to be stored
            // first. It can be negative, and the counter then runs down through 0.
            coin = saturatingSub(after.SoftMoney, before.SoftMoney);
            startCoinCounter();
            setNumber(root, "score", store->getGotCampScore());
            break;
        }
        case MatchMode::MODE_FRIENDLY:
            animation = won ? "PvP" : "PvP_lose";
            tinted = "fans";
            break;
        default:
            break;
    }
    runLayoutTimeline(root, kLayout, animation, false);
    if (!won && tinted) {
        tint("diamond");
        tint(tinted);
    }
    if (mode == MatchMode::MODE_FRIENDLY) {
        // Hides the nodes at once; onUpdate repeats it in each frame, so one that is made visible
        // again later does not stay so.
        closeallicon();
        clubsim::structs::structRewardBrief energy;
        // The field takes 16 bits, hence the cast: the energy must lie within -32768 to 32767 to
        // arrive unchanged.
        energy.__set_Energy(static_cast<int16_t>(store->getEnergyGot()));
        if (bonusList) {
            store->setRewardList(bonusList, energy, 0);
            const size_t entries = bonusList->getInnerContainer()->getChildrenCount();
            bonusList->setInnerContainerSize(engine::Size(kEntryWidth * float(entries), kListHeight));
        }
        showStars();
        return false;
    }
    // These modes, with the friendly one that has left above, must match the cases named in
    // onUpdate. A mode that reaches countExperience there without startExperience here would have
    // no counters and read 0 throughout.
    if (mode != MatchMode::MODE_CAMP && mode != MatchMode::MODE_REPUTATION && mode != MatchMode::MODE_PVP &&
        mode != MatchMode::MODE_PVP_REVENGE) {
        startExperience();
    }
    return true;
}

void ScnAccount::startExperience() {
    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::Userbase& before = store->getOldUserbase();
    const clubsim::structs::Userbase& after = store->getUserbase();
    currentExp = before.Exp;
    nextLevelExp = levelRequirement(before.Level);
    // Exp counts within a level, so a level-up needs the rest of the old level plus what the new
    // one holds: with a requirement of 100, 80 before and 30 after, the gain is 100 - 80 + 30 =
    // 50. The sum is formed in 64 bits and cut to the int range only at the end.
    exp = after.Level > before.Level ? saturate32(int64_t(nextLevelExp) - before.Exp + after.Exp)
                                     : saturatingSub(after.Exp, before.Exp);
    expCounterNode = makeCounter(this, "expCounter", exp);
    // Here the coins come from a stored delta, not from the two user records as in the PvP modes.
    coin = store->getDeltaSoftMoney();
    startCoinCounter();
}

// Expects coin to be set. A second call would leave the earlier counter node attached to the
// scene; the branches of showModeLine reach it at most once.
void ScnAccount::startCoinCounter() {
    coinCounterNode = makeCounter(this, "coinCounter", coin);
}

int ScnAccount::levelRequirement(int level) const {
    const auto& table = GlobalData::sharedGlobalData()->getGlobalVals().UserLevelExp;
    // The table is indexed by the level itself. Outside it the answer is 0, which countExperience
    // takes as a level that cannot be measured.
    if (level < 0 || size_t(level) >= table.size()) {
        engine::log("match: no experience requirement for level %d", level);
        return 0;
    }
    return table[size_t(level)];
}

// Sets each star both ways, so the layout's own visibility does not matter: 2 shows the first two
// and hides the third, 0 hides all three.
void ScnAccount::showStars() {
    const int stars = GlobalData::sharedGlobalData()->getCurStageStars();
    engine::Node* root = getRootNode();
    show(root, "star1", stars > 0);
    show(root, "star2", stars > 1);
    show(root, "star3", stars > 2);
}

void ScnAccount::tint(const char* name) {
    if (auto* label = seek<engine::ui::Text>(getRootNode(), name)) label->setTextColor(kLostColor);
}

void ScnAccount::closeallicon() {
    engine::Node* root = getRootNode();
    // Names have to match the layout letter for letter, "iconCion" included, since show passes
    // over one it cannot find.
    for (const char* name :
         {"iconScore", "iconDiamond", "iconCion", "iconFans", "score", "diamond", "coin", "fans"}) {
        show(root, name, false);
    }
}

void ScnAccount::addchild(const std::string& title, int amount, const std::string& icon) {
    engine::Node* box = loadMatchLayout(kBonusBoxLayout);
    // A box that fails to load leaves no gap, because placeBox derives the position from the boxes
    // already in the list.
    if (!box) return;
    if (auto* reward = seek<engine::Node>(box, "reward")) {
        reward->setContentSize(engine::Size(130, 162));
        reward->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (engine::Node* card = loadMatchLayout(kRewardCardLayout)) {
            setText(card, "name", title);
            setText(card, "num", QuorvelLib::string_format("x%d", amount));
            if (auto* sprite = seek<engine::Sprite>(card, "icon")) {
                GlobalData::sharedGlobalData()->loadspritebyname(sprite, icon);
            }
            // Half of the 130 by 162 set above, the middle of the reward node; change both
            // together.
            card->setPosition(engine::Vec2(65, 81));
            reward->addChild(card);
        }
    }
    placeBox(box);
}

void ScnAccount::addGoodsBox(const clubsim::structs::Goods& goods) {
    engine::Node* box = loadMatchLayout(kBonusBoxLayout);
    if (!box) return;
    if (auto* holder = seek<engine::Node>(box, "holder")) {
        holder->setContentSize(engine::Size(258, 325));
        holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // setGoodsCard works on a copy, so the goods kept in the store are not the object handed
        // to it.
        clubsim::structs::Goods copy = goods;
        GlobalData::sharedGlobalData()->setGoodsCard(holder, copy);
    }
    placeBox(box);
}

void ScnAccount::placeBox(engine::Node* box) {
    if (!bonusList) return;
    // Counted before the box is added, so the first stands at 0 and the third at 320. Adding first
    // would shift each box by one place.
    const size_t boxes = bonusList->getInnerContainer()->getChildrenCount();
    box->setPositionX(kBoxWidth * float(boxes));
    bonusList->addChild(box);
}

void ScnAccount::onUpdate(float dt) {
    QuorvelLib::Scene::onUpdate(dt);
    engine::Node* root = getRootNode();
    switch (mode) {
        case MatchMode::MODE_PVP:
        case MatchMode::MODE_PVP_REVENGE:
            setNumber(root, "coin", counted(coinCounterNode));
            break;
        case MatchMode::MODE_FRIENDLY:
            closeallicon();
            break;
        case MatchMode::MODE_CAMP:
        case MatchMode::MODE_REPUTATION:
            break;
        default:
            countExperience();
            break;
    }
}

// Splits the running gain into levels. With a requirement of 100, 80 before and a gain of 50, the
// bar starts near 80; at a count of 20 the level is full, usedExp becomes 100 + 0 - 80 = 20 and
// currentExp 0, and the final count of 50 leaves 50 - 20 = 30 in the new level.
void ScnAccount::countExperience() {
    engine::Node* root = getRootNode();
    const int shown = counted(expCounterNode);
    setNumber(root, "exp", shown);
    setNumber(root, "coin", counted(coinCounterNode));
    const int64_t within = int64_t(shown) + currentExp - usedExp;
    // A level without a positive requirement in the table cannot be measured: its bar stays
    // empty and it is never completed here.
    const int percent = nextLevelExp > 0 ? int(within * 100 / nextLevelExp) : 0;
    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::Userbase& after = store->getUserbase();
    if (nextLevelExp > 0 && within >= nextLevelExp && after.Level <= kLastLevelWithBar) {
        // Only the part needed to fill the level is booked as used. If a frame jumps to a count of
        // 22, the 2 beyond the limit carry over. These values change before the popup is built, so
        // a popup that fails is not tried again in the next frame.
        usedExp = saturate32(int64_t(nextLevelExp) + usedExp - currentExp);
        currentExp = 0;
        setNumber(root, "lv", after.Level);
        nextLevelExp = levelRequirement(after.Level);
        auto* levelUp = new MenuLevelUp();
        // Until both set-up steps succeed the popup is owned here and deleted on failure;
        // autorelease comes only afterwards, so it is not freed twice.
        if (levelUp->setInitParams() && levelUp->initChecked()) {
            levelUp->autorelease();
            QuorvelLib::Director::pushScene(levelUp);
            ++levelUpsShown;
        } else {
            delete static_cast<engine::Ref*>(levelUp);
        }
    }
    // percent was worked out before a level change, so the frame that completes a level still
    // draws the old level's bar as full.
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "expBar")) bar->setPercent(float(percent));
}

void ScnAccount::onRepeat(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The listener hears every phase of a touch; acting on Ended alone gives one reaction per tap.
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    GlobalData* store = GlobalData::sharedGlobalData();
    // Switched on before the playback is created, so it already holds during that set-up, and
    // taken back at the end if the playback did not become the current scene.
    store->setReplayMode(true);
    StoredMatch match;
    match.club0 = store->CurrentClub0;
    match.club1 = store->CurrentClub1;
    match.result = store->getGameResult();
    ScnAmazingBattle* battle = createAmazingBattle(match);
    if (battle) QuorvelLib::Director::replaceScene(battle);
    // No replay when the playback did not set up or a screen change was pending: the next live
    // match must not end on the replay result screen.
    if (!battle || QuorvelLib::Director::getCurrentScene() != battle) store->setReplayMode(false);
}

void ScnAccount::onNext(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    MenuLoadingMainMenu::returnLoading();
}

}  // namespace tq
