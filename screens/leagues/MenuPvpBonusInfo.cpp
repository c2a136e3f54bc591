#include "screens/leagues/MenuPvpBonusInfo.h"

#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/LeagueRules.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kRowPointer(450, 0);
constexpr int kTitleText = 2110;

}  // namespace

std::string MenuPvpBonusInfo::bandText(const std::vector<int>& keys, size_t i) {
    return rankBandLabel(keys, i);
}

bool MenuPvpBonusInfo::onInit() {
    loadCSB(kLayout, true, false, "normal");
    if (layoutFailed()) return false;
    if (auto* title = seek<engine::ui::Text>(getRootNode(), "title"))
        title->setString(QuorvelLib::TextManager::sharedTextManager()->getText(kTitleText));
    initBonus();
    return true;
}

void MenuPvpBonusInfo::initBonus() {
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstBonusInfo");
    keyState.scrollView = list;
    rankKeys.clear();
    const auto& bands = data()->getGlobalVals().mapCreditRewards;
    for (const auto& entry : bands) rankKeys.push_back(entry.first);
    const int n = int(rankKeys.size());
    rows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    for (int i = 0; i < n; ++i) {
        const float y = n > visibleRows ? rowHeight * float(n) - rowHeight * float(i)
                                        : listHeight - rowHeight * float(i + 1);
        rows.add(JiLvinfo{rowX, y, i, rankKeys[size_t(i)], 0});
    }
    if (list && n > visibleRows)
        list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
    rows.update();
}

void MenuPvpBonusInfo::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

void MenuPvpBonusInfo::realcreateinfo(const JiLvinfo& row) {
    auto& bands = data()->getGlobalVals().mapCreditRewards;
    // The configuration is read again at every build: a band no longer in it is dropped.
    auto found = bands.find(row.key);
    if (found == bands.end() || !list) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    if (auto* target = seek<engine::ui::Button>(item, "btnGetBonus")) {
        target->setSwallowTouches(false);
        keyState.registersimplebutton("", target, kRowPointer);
        if (!focusStarted) {
            keyState.initex(this, kPointer);
            focusStarted = true;
        }
    }
    if (auto* name = seek<engine::ui::Text>(item, "name"))
        name->setString(bandText(rankKeys, size_t(row.index)));
    if (auto* bonus = seek<engine::ui::ScrollView>(item, "bonus")) {
        keyState.pagePercents[bonus] = 0;
        data()->setRewardList(bonus, found->second, 0);
        bonus->setInnerContainerSize(
            engine::Size(140.0f * float(bonus->getInnerContainer()->getChildren().size()), 162));
        bonus->setSwallowTouches(false);
    }
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

}  // namespace tq
