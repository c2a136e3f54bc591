#include "screens/leagues/MenuLengueGameRule.h"

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/LeagueRules.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kListOrigin(100, 0);
const engine::Vec2 kRowPointer(450, 0);
constexpr float kRulesWidth = 360;
constexpr float kCellWidth = 140;
constexpr float kCellHeight = 162;

}  // namespace

bool MenuLengueGameRule::onInit() {
    loadCSB(kLayout, true, false, HasShowRule ? "noGirl" : "noRule");
    if (layoutFailed()) return false;
    if (HasShowRule) showRules();
    initBonus();
    return true;
}

void MenuLengueGameRule::showRules() {
    // The line breaks go into the stored record itself, so later readers get them too.
    auto& rules = data()->getGradLeagues().GradeLeagueFullRules;
    rules = QuorvelLib::replace(rules, "|", "\n");
    auto* label = seek<engine::ui::Text>(getRootNode(), "lblHelp");
    if (!label) return;
    label->setTextAreaSize(engine::Size(kRulesWidth, 0));
    label->setString(rules);
    auto* holder = seek<engine::ui::ScrollView>(getRootNode(), "parenttext");
    if (!holder) return;
    const engine::Size size = label->getContentSize();
    holder->setInnerContainerSize(engine::Size(size.width, size.height + 20));
    const engine::Size inner = holder->getInnerContainerSize();
    label->setPosition(engine::Vec2(inner.width / 2, inner.height / 2));
}

void MenuLengueGameRule::initBonus() {
    auto& grades = data()->getGradLeagues().GradeLeagues;
    auto grade = grades.find(GradeID);
    if (grade == grades.end()) {
        engine::log("Error: have not grade rewards");
        return;
    }
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstBonusInfo");
    keyState.scrollView = list;
    rankKeys.clear();
    for (const auto& band : grade->second.Rewards) rankKeys.push_back(band.first);
    const int n = int(rankKeys.size());
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    for (int i = 0; i < n; ++i) {
        const float y = n > visibleRows ? rowHeight * float(n) - rowHeight * float(i)
                                        : listHeight - rowHeight * float(i + 1);
        pendingRows.add(JiLvinfo{rowX, y, i, rankKeys[size_t(i)], 0});
    }
    if (list && n > visibleRows)
        list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
    // The bands in view are built at once: the first one takes the focus, and the pointer shows
    // from the screen's first frame.
    pendingRows.update();
}

void MenuLengueGameRule::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
}

void MenuLengueGameRule::realcreateinfo(const JiLvinfo& row) {
    // The stored table is read again at every build: a late answer of the league may have
    // stored one without this grade or this band, and such a row is dropped.
    auto& grades = data()->getGradLeagues().GradeLeagues;
    auto grade = grades.find(GradeID);
    if (!list || grade == grades.end() || row.index < 0 || size_t(row.index) >= rankKeys.size()) return;
    auto reward = grade->second.Rewards.find(row.key);
    if (reward == grade->second.Rewards.end()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    if (auto* target = seek<engine::ui::Button>(item, "btnGetBonus")) {
        // A drag that starts on the row scrolls the list.
        target->setSwallowTouches(false);
        // The first row registered binds the list's focus, which focuses it.
        const bool first = keyState.getButtons().empty();
        keyState.registersimplebutton("", target, kRowPointer);
        if (first) keyState.initex(this, kListOrigin);
    }
    if (auto* name = seek<engine::ui::Text>(item, "name"))
        name->setString(rankBandLabel(rankKeys, size_t(row.index)));
    if (auto* strip = seek<engine::ui::ScrollView>(item, keyControl_SigninReward::kStripName)) {
        keyState.pagePercents[strip] = 0;
        data()->setRewardList(strip, reward->second, 0);
        strip->setInnerContainerSize(
            engine::Size(kCellWidth * float(strip->getInnerContainer()->getChildren().size()), kCellHeight));
        strip->setSwallowTouches(false);
    }
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

}  // namespace tq
