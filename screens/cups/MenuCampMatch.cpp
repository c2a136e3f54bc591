// The camp-match prototypes (MenuCampMatch.h). Layout of the reward list:
// "res/uis/ccbBonusInfo.csb".
#include "screens/cups/MenuCampMatch.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getCampRewardsCount_types.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/CupWidgets.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

void MenuCampMatch::onEnterExt() {
    // The timer is registered under this name, and onExitExt removes it by the same name, so both
    // strings must stay equal. The callback captures this, so it must not outlive the screen.
    schedule([this](float dt) { onUpdatePreSecond(dt); }, 1.0f, "onUpdatePreSecond");
}

void MenuCampMatch::onExitExt() {
    unschedule("onUpdatePreSecond");
}

void MenuCampMatch::onBack(engine::Ref*) {
    QuorvelLib::Director::popScene();
}

// Checks the balance, then asks for confirmation with the price in the text. Agreeing only opens
// the camp choice through onChooseCamp; no cost is deducted in either method.
void MenuCampMatch::onSwitchCamp(engine::Ref*) {
    const int price = data()->getGlobalVals().ChangeCampCostHardMoney;
    if (!checkIsDiamondEnough(price, true)) return;
    MessageBoxEx_Tq::showYesNoFocusBack("", textWith(1447, price), this,
                                        engine::CallFunc::create([this] { onChooseCamp(nullptr); }));
}

void MenuCampMatch::onChooseCamp(engine::Ref*) {
    // This pointer is static and so survives a change of screen; it is reset before makeScreen so
    // that the new screen is created with it null.
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    if (auto* choose = QuorvelLib::makeScreen<MenuCampChoose>())
        QuorvelLib::Director::replaceScene(choose);
}

void MenuCampMatch::onRevive(engine::Ref*) {
    const int cost = data()->getMyCamp().ClearCDCost;
    if (!checkIsDiamondEnough(cost, true)) return;
    MessageBoxEx_Tq::showYesNoFocusBack("", textWith(1448, cost), this,
                                        engine::CallFunc::create([this] { onClearCDTime(nullptr); }));
}

void MenuCampMatch::onClearCDTime(engine::Ref*) {
    // Checked again although onRevive has already done so, because the balance or the cost can
    // change while the dialog is open.
    if (!checkIsDiamondEnough(data()->getMyCamp().ClearCDCost, true)) return;
    clubsim::transport::userCamp::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ClearCDTime(true);
    preparedCamp = request;
}

// Fills preparedMatch for an ordinary camp match, with the user's own team as side 0 and -1 as the
// id of side 1. It also sets the current game mode and resets the shared RouseCost entry, so a
// cost left by an earlier critical match does not carry over.
void MenuCampMatch::onMatch(engine::Ref*) {
    clubsim::transport::calcMatch::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TeamId0(data()->getUserbase().Id);
    request.__set_TeamId1(-1);
    request.__set_TeamType0(clubsim::transport::calcMatch::MatchTeamType::type(0));
    request.__set_TeamType1(clubsim::transport::calcMatch::MatchTeamType::type(0));
    request.__set_MatchMode(clubsim::structs::MatchMode::type(kCampMode));
    request.__set_Rouse(false);
    data()->setCurGameMode(clubsim::structs::MatchMode::type(kCampMode));
    getIntTable()["RouseCost"] = 0;
    preparedMatch = request;
}

void MenuCampMatch::onMatchCritical(engine::Ref*) {
    const int cost = data()->getMyCamp().RouseCost;
    if (!checkIsDiamondEnough(cost, true)) return;
    // onMatch must run first, since it sets Rouse to false and RouseCost to 0. With a cost of 30
    // the table goes to 0 and then to 30; in the reverse order both values would be lost.
    onMatch(nullptr);
    preparedMatch.__set_Rouse(true);
    getIntTable()["RouseCost"] = cost;
}

void MenuCampMatch::onGetRewards(engine::Ref*) {
    clubsim::transport::getCampRewardsCount::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    ++preparedRewardsCount;
}

void MenuCampMatch::onRewardsPreview(engine::Ref*) {
    QuorvelLib::pushScreen<MenuCampBonusInfo>();
}

void MenuCampMatch::onVIP(engine::Ref*) {
    ScreenCreators::shared().push(ScreenType::MenuVIP);
}

// Takes the board's own MyPos as the fallback and prefers the user's one-based place in the list.
// If the user is the third entry, myPos becomes 3 even when MyPos says 5; a user not listed keeps
// MyPos.
void MenuCampMatch::refreshMyPos() {
    const auto& board = data()->getCampLeadboard();
    myPos = board.MyPos;
    const int self = data()->getUserbase().Id;
    int count = 1;
    for (const auto& entry : board.userCampLeadBoardList) {
        if (entry.UserId == self) {
            myPos = count;
            return;
        }
        ++count;
    }
}

void MenuCampMatch::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    auto* overlay = NotificationScene::shared();
    const double now = overlay ? overlay->getServerTime() : 0.0;
    const auto& info = data()->getCampInfo();
    // outsideWindow remembers that the daily window was left, so that entering it is noticed once.
    // With a window from 100 to 200, time 90 sets the flag; at 150 the flag is still set, the
    // block below runs and clears it, and later frames inside the window return early.
    if (now > info.DailyEndTime || now < info.DailyStartTime)
        outsideWindow = true;
    else if (!outsideWindow)
        return;
    if (now > info.NextDailyStartTime || (now > info.DailyStartTime && now < info.DailyEndTime)) {
        clubsim::transport::getCampInfos::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
        ++preparedCampInfos;
        outsideWindow = false;
    }
}

void MenuCampChoose::onBack(engine::Ref*) {
    QuorvelLib::Director::popScene();
}

bool MenuCampBonusInfo::onInit() {
    loadCSB(kLayout, true, false, "camp");
    if (layoutFailed()) return false;
    initBonus();
    return true;
}

// Each key is the first place of a reward band that runs up to the next key, so the keys must be
// ascending. For keys 1, 2, 3 and 10, the first two get text 270 with 1 and 2, the third gets text
// 361 with 3 and 9, and the last, open-ended one gets text 362 with 10.
std::string MenuCampBonusInfo::bandLabel(const std::vector<int>& keys, size_t i) {
    const std::string wording = [&] {
        if (i + 1 >= keys.size()) return QuorvelLib::TextManager::sharedTextManager()->getText(362);
        if (keys[i + 1] == keys[i] + 1) return QuorvelLib::TextManager::sharedTextManager()->getText(270);
        return QuorvelLib::TextManager::sharedTextManager()->getText(361);
    }();
    // Repeats the condition that selects text 361, the one wording given two numbers; the two
    // tests must stay in step.
    if (i + 1 < keys.size() && keys[i + 1] != keys[i] + 1)
        return fillTexts(wording, {std::to_string(keys[i]), std::to_string(keys[i + 1] - 1)});
    return fillText(wording, keys[i]);
}

void MenuCampBonusInfo::initBonus() {
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstBonusInfo");
    keyControl.scrollView = list;
    // Cleared so that a repeated call does not append the same bands twice.
    keys.clear();
    for (const auto& entry : data()->getGlobalVals().mapCampRewards) keys.push_back(entry.first);
    const int n = int(keys.size());
    if (!list) return;
    rows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    // Positions count upwards from the bottom, so the first key gets the highest one. With three
    // keys the rows sit at 3, 2 and 1 row heights inside a container 4 row heights tall.
    for (int i = 0; i < n; ++i) rows.add(JiLvinfo{0, rowHeight * float(n - i), i, keys[size_t(i)], 0});
    list->setInnerContainerSize(engine::Size(viewHeight, rowHeight * float(n + 1)));
    // Run once here so that the first rows need not wait for the next frame's onUpdate.
    rows.update();
}

void MenuCampBonusInfo::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

// Builds one row when the lazy list calls for it. The rewards are looked up by key again instead
// of being held from initBonus, so a band that has since gone from the table simply yields no row.
void MenuCampBonusInfo::realcreateinfo(const JiLvinfo& row) {
    auto& rewards = data()->getGlobalVals().mapCampRewards;
    auto found = rewards.find(row.key);
    if (found == rewards.end() || !list) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    cups::setLabel(item, "name", bandLabel(keys, size_t(row.index)));
    if (auto* bonus = seek<engine::ui::ScrollView>(item, "bonus")) {
        keyControl.pagePercents[bonus] = 0.0f;
        data()->setRewardList(bonus, found->second, 0);
        // The rewards must already be in the container, because the width comes from its child
        // count: five children give 5 * 140 = 700.
        bonus->setInnerContainerSize(
            engine::Size(140.0f * float(bonus->getInnerContainer()->getChildrenCount()), 180.0f));
        // Lets a drag that begins on the reward strip also reach the outer list, which could
        // otherwise not be scrolled from there.
        bonus->setSwallowTouches(false);
    }
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

}  // namespace tq
