// The skill upgrade confirmation (MenuUpdateSkillConfirm.h). Layout
// "res/uis/ccbUpdateSkillConfirm.csb".
#include "screens/squad/MenuUpdateSkillConfirm.h"

#include <cmath>
#include <vector>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "skillUp_types.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
// The placeholder letters, in the order they are looked for.
const char kLetters[] = {'a', 'd', 'c', 'k', 'b', 'r', 'p', 'v'};
// The order the label's placeholders are removed in.
const char kClearOrder[] = {'a', 'd', 'c', 'k', 'r', 'b', 'p', 'v'};

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

using lookup::setLabel;

// Whole values print without decimals and others with two: 12.0 gives "12", 12.5 gives "12.50".
std::string valueText(float value) {
    // Converting a float outside the int range is undefined, so the range is tested before the
    // cast. The upper bound is exclusive because 2147483648 is one past the largest int. NaN fails
    // both comparisons and takes the decimal path.
    const bool inIntRange = value >= -2147483648.0f && value < 2147483648.0f;
    if (inIntRange && float(int(value)) == value) return QuorvelLib::i2string(int(value));
    return QuorvelLib::string_format("%.2f", double(value));
}

// Yields one more row than there are bars: "a|b" gives two rows and "a|" gives "a" and an empty
// one. An empty text still gives one empty row, so the result is never empty.
std::vector<std::string> rowsOf(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        rows.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return rows;
}

// Where a slot's cost list and its skills are.
using CostList = std::vector<clubsim::structs::skillLevelCostItem> clubsim::structs::skillLevelCost::*;
using SkillList = std::vector<clubsim::structs::Skill> clubsim::structs::Player::*;
// Pointers to members, so one table entry works for whichever cost definition and card they are
// applied to.
struct SlotPlace {
    CostList costs;
    SkillList skills;
    SkillList maxSkills;
    size_t entry;
};
// Indexed by slot number, so the order matters. Slots 1 and 2 share the active cost list and the
// active skill lists and differ only in entry, 0 and 1.
const SlotPlace kPlaces[] = {
    {&clubsim::structs::skillLevelCost::PassiveSkill, &clubsim::structs::Player::PassiveSkills,
     &clubsim::structs::Player::MaxPassiveSkills, 0},
    {&clubsim::structs::skillLevelCost::ActiveSkill, &clubsim::structs::Player::ActiveSkills,
     &clubsim::structs::Player::MaxActiveSkills, 0},
    {&clubsim::structs::skillLevelCost::ActiveSkill, &clubsim::structs::Player::ActiveSkills,
     &clubsim::structs::Player::MaxActiveSkills, 1},
    {&clubsim::structs::skillLevelCost::LeadSkill, &clubsim::structs::Player::LeadSkills,
     &clubsim::structs::Player::MaxLeadSkills, 0},
    {&clubsim::structs::skillLevelCost::LegendSkill, &clubsim::structs::Player::LegendSkills,
     &clubsim::structs::Player::MaxLegendSkills, 0},
};
// Null for a slot outside 0 to 4; both callers test for it.
const SlotPlace* placeOf(int slot) {
    return slot >= 0 && slot < int(sizeof kPlaces / sizeof kPlaces[0]) ? &kPlaces[slot] : nullptr;
}

}  // namespace

// Letters are tried in kLetters order, not in the order they stand in the row, and percent forms
// are tried for all letters before plain ones. "Speed +$a%" with a = 12 gives "12%"; "$b for $a%"
// gives the value of a.
std::string MenuUpdateSkillConfirm::getEffectValueString(const char* row, std::map<char, float>* values) {
    const std::string text = row ? row : "";
    if (text.size() >= 3) {
        for (char letter : kLetters) {
            if (text.find(std::string("$") + letter + "%") == std::string::npos) continue;
            // A null map reads as 0. A letter the map lacks also reads as 0, and the lookup adds
            // it to the caller's map.
            return valueText(values ? (*values)[letter] : 0.0f) + "%";
        }
    }
    if (text.size() >= 2) {
        for (char letter : kLetters) {
            if (text.find(std::string("$") + letter) == std::string::npos) continue;
            return valueText(values ? (*values)[letter] : 0.0f);
        }
    }
    return std::string();
}

std::string MenuUpdateSkillConfirm::clearEffectString(const char* row) {
    std::string text = row ? row : "";
    // The percent forms have to go first: removing "$a" from "$a%" would leave a stray "%" in the
    // label.
    for (char letter : kClearOrder) text = QuorvelLib::replace(text, std::string("$") + letter + "%", "");
    for (char letter : kClearOrder) text = QuorvelLib::replace(text, std::string("$") + letter, "");
    return text;
}

bool MenuUpdateSkillConfirm::onInit() {
    // The slot, skill id, level and name must be set before this runs, since all the texts and
    // costs below are derived from them.
    clubsim::structs::Player& player = data()->getCurPlayer();
    std::map<std::string, std::string> skill = data()->getSkillInfo(player, skillType);
    const std::vector<std::string> rows = rowsOf(skill["oridesc"]);
    const int n = int(rows.size());
    // The row count picks the animation, so a template "x|y" opens with "effect2". The template
    // therefore has to be split before the layout is loaded.
    loadCSB(kLayout, true, false, QuorvelLib::string_format("effect%d", n));
    if (!layoutFailure().empty()) return false;
    initbutton();
    right();
    engine::Node* root = getRootNode();
    // Levels are stored from 0 and shown from 1: a stored level 0 reads "Lv.1" now and "Lv.2"
    // next.
    setLabel(root, "crtName", QuorvelLib::string_format("%s Lv.%d", skillName.c_str(), skillLevel + 1));
    setLabel(root, "nextName", QuorvelLib::string_format("%s Lv.%d", skillName.c_str(), skillLevel + 2));
    std::map<char, float> current;
    std::map<char, float> next;
    // The same letters are read from both maps below, so each row shows one placeholder at this
    // level and at the next.
    data()->getSkillEffectString(player, skillType, skillId, skillLevel, &current);
    data()->getSkillEffectString(player, skillType, skillId, skillLevel + 1, &next);
    for (int i = 0; i < n; ++i) {
        const char* row = rows[size_t(i)].c_str();
        setLabel(root, QuorvelLib::string_format("effect%d", i), clearEffectString(row));
        setLabel(root, QuorvelLib::string_format("crtVal%d", i), getEffectValueString(row, &current));
        setLabel(root, QuorvelLib::string_format("nextVal%d", i), getEffectValueString(row, &next));
    }
    // The costs stay 0 when the slot has no place or the level lies outside the cost list; onOk
    // checks these two members and the success handler deducts them.
    coin = 0;
    drug = 0;
    if (const SlotPlace* place = placeOf(skillType)) {
        const auto& costs = data()->getGlobalVals().SkillLevelCostDef.*(place->costs);
        if (skillLevel >= 0 && size_t(skillLevel) < costs.size()) {
            // The list is indexed by the stored current level, so entry 0 is the price of going
            // from "Lv.1" to "Lv.2".
            coin = costs[size_t(skillLevel)].SoftMoney;
            drug = costs[size_t(skillLevel)].SkillDrug;
        } else {
            engine::log("skill upgrade: no cost for slot %d level %d, taken as 0", skillType, skillLevel);
        }
    }
    setLabel(root, "costCoin", QuorvelLib::i2string(coin));
    setLabel(root, "costDrug", QuorvelLib::i2string(drug));
    return true;
}

void MenuUpdateSkillConfirm::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuUpdateSkillConfirm::initbutton() {
    auto* ok = seek<engine::ui::Button>(getRootNode(), "btnOk");
    auto* back = seek<engine::ui::Button>(getRootNode(), "btnBack");
    if (ok) {
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onOk(sender, type); });
        enableoutline(ok);
    }
    if (back) {
        back->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBack(sender, type); });
        enableoutline(back);
    }
    registersimplebutton("", back, kPointerOffset);
    registersimplebutton("", ok, kPointerOffset);
    initex(this);
}

void MenuUpdateSkillConfirm::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    MenuCommon::onBack(sender, type);
}

void MenuUpdateSkillConfirm::onOk(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // One upgrade at a time: it spends coins and material.
    if (getWebLockCount() > 0) return;
    // Coins are checked before material, and either shortage ends here with nothing sent. The
    // balances are not touched until the server has accepted the upgrade.
    if (!checkIsCoinEnough(coin, true)) return;
    if (!checkIsSkillDrugEnough(drug, true)) return;
    clubsim::transport::skillUp::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TargetPlayerId(data()->getCurPlayer().PlayerId);
    // The request's SkillId carries the slot number; the member skillId serves the effect lookup
    // in onInit.
    request.__set_SkillId(int8_t(skillType));
    sendBinaryRequestone(kSkillUpCode, &request, nullptr);
    showWebHint();
}

// The base class sees each response first; from there on only a successful skillUp response is
// handled.
void MenuUpdateSkillConfirm::onHttpRequestCompleted(engine::HttpClient* client,
                                                    engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kSkillUpCode) return;
    hideWebHint();
    clubsim::transport::skillUp::Response answer;
    if (!takeAnswer(response, answer)) return;
    // On a refusal the server's message is shown and this dialog stays open, with the card and
    // balances unchanged.
    if (answer.Result != 0) {
        ConfirmDialog::confirm(QuorvelLib::TextManager::sharedTextManager()->getText(110), answer.Message, 40,
                               nullptr, 0, 0);
        return;
    }
    clubsim::structs::Player& player = data()->getCurPlayer();
    if (const SlotPlace* place = placeOf(skillType)) {
        bool levelled = false;
        // The level is raised in both the current and the maximum list so the local card matches
        // the server without a reload. For slot 2 that is entry 1 of each active list; a list with
        // a single skill is skipped.
        for (SkillList list : {place->skills, place->maxSkills}) {
            std::vector<clubsim::structs::Skill>& skills = player.*list;
            if (skills.size() <= place->entry) continue;
            skills[place->entry].__set_Level(int8_t(skills[place->entry].Level + 1));
            levelled = true;
        }
        if (!levelled) engine::log("skill upgrade: the card holds no skill in slot %d", skillType);
    }
    // The cast gives null when the dialog was opened from another screen, and then nothing is
    // told. The card's level is already raised at this point, so the parent redraws with the new
    // one.
    if (auto* parent = dynamic_cast<MenuUpdateSkill*>(getParentScene())) parent->updateSkill(skillType);
    data()->setPlayerStates(
        GlobalData::PlayerStates_t(answer.PlayersState.begin(), answer.PlayersState.end()));
    clubsim::structs::Userbase& user = data()->getUserbase();
    // Deducts the amounts worked out in onInit, the same ones the labels showed.
    user.__set_SoftMoney(balanceAfter(user.SoftMoney, coin));
    user.__set_SkillDrug(balanceAfter(user.SkillDrug, drug));
    // Popping comes last because the lines above still read this dialog's members.
    QuorvelLib::Director::popScene();
}

}  // namespace tq
