// The quest screen (MenuTasks.h). Layouts "res/uis/ccbTasks.csb" and
// "res/uis/ctrls/CtrlTaskItem.csb".
#include "screens/rewards/MenuTasks.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;
using Quest = clubsim::transport::userQuest::structQuest;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kFocusOrigin(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string named(const char* format, int k) {
    return QuorvelLib::string_format(format, k);
}

// Ranks a quest for the list order: Status 3 gives 2, Status 1 gives 1, anything else 0. Statuses
// 4, 1, 3 therefore end up as 3, 1, 4.
int sortKey(const Quest& quest) {
    const int status = int(int8_t(quest.Status));
    if (status == 3) return 2;
    if (status == 1) return 1;
    return 0;
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name)) text->setString(value);
}

}  // namespace

bool compTask(const Quest& a, const Quest& b) {
    // Equal ranks give false both ways, as std::sort requires; quests of the same rank have no
    // guaranteed order among themselves.
    return sortKey(a) > sortKey(b);
}

// The order matters: initbutton fills tabButtons before the first one is taken, and the build
// flags are set before onType runs, because that call selects the first tab and builds its list.
// Without any tab button the screen still opens, with no list built.
bool MenuTasks::onInit() {
    loadCSB(kLayout);
    initbutton();
    curTab = tabButtons.empty() ? nullptr : tabButtons.front();
    tabNeedsBuild.fill(true);
    refreshTaskState();
    if (curTab) onType(curTab, TouchEventType::Ended);
    return true;
}

// A tab button missing from the layout is skipped, so tabButtons can hold fewer than kTabs
// entries; onType checks the size for that reason.
void MenuTasks::initbutton() {
    tabButtons.clear();
    for (int k = 1; k <= kTabs; ++k) {
        auto* tab = seek<engine::ui::Button>(getRootNode(), named("checkBox%d", k));
        if (!tab) continue;
        tabButtons.push_back(tab);
        tab->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onType(sender, type); });
        enableoutline(tab);
        registersimplebutton("", tab, kFocusOrigin);
    }
    initex(this);
}

// Counts from zero on each call, so it can be repeated after a claim has changed a Status in the
// quest list.
void MenuTasks::refreshTaskState() {
    status1Counts.fill(0);
    status3Counts.fill(0);
    for (const Quest& quest : data()->getTasks()) {
        const int type = int(int8_t(quest.Type));
        // The count arrays are indexed by type - 1, so a type outside 1 to kTabs has to be left
        // out here.
        if (type < 1 || type > kTabs) continue;
        const int status = int(int8_t(quest.Status));
        if (status == 3) ++status3Counts[size_t(type - 1)];
        if (status == 1) ++status1Counts[size_t(type - 1)];
    }
    for (int k = 1; k <= kTabs; ++k) {
        const int fresh = status1Counts[size_t(k - 1)];
        if (auto* marker = seek<engine::Node>(getRootNode(), named("new%d", k)))
            marker->setVisible(fresh > 0);
        // The marker for new quests takes precedence over the number: with 2 new and 3 claimable
        // quests the count is set to 0, and only with no new quest left does it become 3.
        setCountRedPointNew(named("count%d", k), fresh == 0 ? std::max(0, status3Counts[size_t(k - 1)]) : 0);
    }
}

// Runs for a released tab button and also directly from onInit. The button's tag is the one-based
// quest type d used in the node names, while curTypeIndex, the focus map and the pending rows
// count from zero.
void MenuTasks::onType(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    auto* tab = dynamic_cast<engine::ui::Button*>(sender);
    if (!tab) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    curTab = tab;
    const int d = tab->getTag();
    curTypeIndex = d - 1;
    for (int k = 1; k <= kTabs; ++k) {
        if (size_t(k - 1) < tabButtons.size()) tabButtons[size_t(k - 1)]->setHighlighted(false);
        if (auto* page = seek<engine::Node>(getRootNode(), named("n%d", k))) page->setVisible(false);
    }
    tab->setHighlighted(true);
    if (auto* page = seek<engine::Node>(getRootNode(), named("n%d", d))) page->setVisible(true);
    // A tab's list is made on its first visit only; later visits show the same rows, with claimed
    // ones already taken out by deleteTask.
    if (d >= 1 && d <= kTabs && tabNeedsBuild[size_t(d - 1)]) {
        refreshTaskList(d);
        tabNeedsBuild[size_t(d - 1)] = false;
    }
}

// Positions are counted from the bottom of the inner container, so row 0 has the largest y. With
// the default sizes, 5 rows stand at 800, 640, 480, 320 and 160; 2 rows do not scroll and hang
// from the list's top at 380 and 220.
engine::Vec2 MenuTasks::rowPlace(int i, int n) const {
    const float y = n > rowsWithoutScroll ? rowHeight * float(n) - rowHeight * float(i)
                                          : listHeight - rowHeight * float(i + 1);
    return engine::Vec2(0, y);
}

// Has to match rowPlace: row 0 of 5 starts at 800 and is 160 high, which gives the 960 returned
// here.
float MenuTasks::innerHeight(int n) const {
    return n > rowsWithoutScroll ? rowHeight * float(n + 1) : listHeight;
}

engine::ui::ScrollView* MenuTasks::tabList(int type) const {
    return seek<engine::ui::ScrollView>(getRootNode(), named("list%d", type));
}

// Only plans the rows: it sorts the tab's quests and stores their places in pendingRows, and
// onUpdate creates each row once it comes near the visible part.
void MenuTasks::refreshTaskList(int d) {
    TabFocus& focus = tabKeyStates[d - 1];
    engine::ui::ScrollView* list = tabList(d);
    focus.scrollView = list;
    if (list) list->removeAllChildren();

    const GlobalData::Tasks_t& tasks = data()->getTasks();
    std::vector<Quest> copies;
    for (size_t index = 0; index < tasks.size(); ++index) {
        if (int(int8_t(tasks[index].Type)) != d) continue;
        copies.push_back(tasks[index]);
        // In the copy, QuestId is overwritten with the quest's position in the stored list, so
        // that the position survives sorting. The stored quest keeps its real id, which
        // realcreatavatar reads back through this position; the list must therefore keep its order
        // while rows refer to it.
        copies.back().__set_QuestId(int32_t(index));
    }
    std::sort(copies.begin(), copies.end(), compTask);

    const int n = int(copies.size());
    std::vector<JiLvinfo> rows;
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 at = rowPlace(i, n);
        rows.push_back(JiLvinfo{at.x, at.y, copies[size_t(i)].QuestId, 0, i});
    }
    pendingRows[d - 1] = rows;
    if (auto* empty = seek<engine::Node>(getRootNode(), named("empty%d", d))) empty->setVisible(rows.empty());
    if (list) list->setInnerContainerSize(engine::Size(listWidth, innerHeight(n)));
}

void MenuTasks::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    engine::ui::ScrollView* list = tabList(curTypeIndex + 1);
    if (!list) return;
    auto found = pendingRows.find(curTypeIndex);
    if (found == pendingRows.end()) return;
    std::vector<JiLvinfo>& rows = found->second;
    const float cy = list->getInnerContainerPosition().y;
    TabFocus& focus = tabKeyStates[curTypeIndex];
    for (size_t i = 0; i < rows.size();) {
        const float y = rows[i].y;
        // Accepts rows that touch the visible part. With 5 rows scrolled to the top, cy is 540 -
        // 960 = -420, so y may lie between 260 and 960: the rows at 800 to 320 are built and the
        // one at 160 waits.
        if (y >= -rowHeight - cy && y <= listHeight - cy) {
            // Copied before the erase, which would invalidate a reference into the vector. The
            // index is not advanced afterwards, since the next row has moved into this slot.
            const JiLvinfo row = rows[i];
            rows.erase(rows.begin() + std::ptrdiff_t(i));
            realcreatavatar(row, focus);
        } else {
            ++i;
        }
    }
}

// Builds one row from the stored quest. Two tags are set: the claim button carries the real quest
// id that goes to the server, the row carries the position in the quest list that the answer
// handler uses to mark the quest.
void MenuTasks::realcreatavatar(const JiLvinfo& row, TabFocus& focus) {
    GlobalData::Tasks_t& tasks = data()->getTasks();
    if (row.index < 0 || size_t(row.index) >= tasks.size()) return;
    engine::ui::ScrollView* list = focus.scrollView;
    if (!list) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    Quest& quest = tasks[size_t(row.index)];

    if (auto* claim = dynamic_cast<engine::ui::Button*>(item->getChildByName("btnGetBonus"))) {
        claim->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onGetBonus(sender, type); });
        claim->setSwallowTouches(false);
        claim->setTag(quest.QuestId);
        focus.registersimplebutton("", claim, kFocusOrigin);
    } else {
        engine::log("task row: no direct child btnGetBonus in %s", kRowLayout);
    }
    nodeplayanim(kRowLayout, item, named("state%d", int(int8_t(quest.Status))), false);
    setText(item, "name", quest.Name);
    setText(item, "brief", quest.Brief);

    // A Goal of 0 is caught here, before the division below. Val equal to Goal still shows the
    // bar, at 100 percent; only a larger Val hides it.
    if (quest.Goal == 0 || double(quest.Val) > double(quest.Goal)) {
        if (auto* progress = seek<engine::Node>(item, "progressItem")) progress->setVisible(false);
    } else {
        setText(item, "percent", QuorvelLib::string_format("%d/%d", quest.Val, quest.Goal));
        if (auto* bar = seek<engine::ui::LoadingBar>(item, "progress"))
            bar->setPercent(float(double(quest.Val) / double(quest.Goal) * 100.0));
    }

    if (auto* strip = seek<engine::ui::ScrollView>(item, "bonusList")) {
        data()->setRewardList(strip, quest.RewardBrief, 0);
        // The strip's width follows the number of cards just added, 140 for each: 3 cards give
        // 420.
        strip->setInnerContainerSize(engine::Size(float(strip->getChildren().size()) * 140.0f, 162.0f));
        strip->setSwallowTouches(false);
    }
    item->setPosition(engine::Vec2(row.x, row.y));
    item->setTag(row.index);
    list->addChild(item);
}

void MenuTasks::onGetBonus(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    // Remembered until the answer arrives, which finds the row to mark and remove through this
    // button.
    pressedButton = button;
    if (!button || !button->getParent()) return;
    engine::Node* marker = button->getParent()->getChildByName("btnshow");
    // Without a visible claim marker the press ends here and no request is sent.
    if (!marker || !marker->isVisible()) return;
    clubsim::transport::userQuest::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    clubsim::structs::OptI32 claim;
    claim.__set_Value(button->getTag());
    claim.__set_IsDefined(true);
    request.__set_ClaimQuestReward(claim);
    clubsim::structs::OptI32 view;
    // The request has two optional parts; this one is sent as undefined, so the call carries a
    // claim and no request to view quests.
    view.__set_Value(0);
    view.__set_IsDefined(false);
    request.__set_ViewQuestsOfType(view);
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

void MenuTasks::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests also arrive here, so the code is checked before the hint is hidden
    // or the body is read.
    if (!response->isSucceed() || requestCode(response) != kClaimCode) return;
    hideWebHint();
    clubsim::transport::userQuest::Response answer;
    if (!takeAnswer(response, answer)) return;

    GlobalData::Tasks_t& tasks = data()->getTasks();
    // The row's tag has to be read before deleteTask removes the row and clears pressedButton; -1
    // stands for no row.
    const int index = pressedButton && pressedButton->getParent() ? pressedButton->getParent()->getTag() : -1;
    if (index >= 0 && size_t(index) < tasks.size()) {
        tasks[size_t(index)].__set_Status(4);
    } else {
        engine::log("quest claim: row %d is not in the quest list (%zu)", index, tasks.size());
    }

    TabFocus& focus = tabKeyStates[curTypeIndex];
    // The focus moves to another button first, then the pressed one is unregistered, and only then
    // does deleteTask remove its row, so the focus list keeps no pointer to a removed button. Any
    // result other than 1 takes the focus out of the rows.
    const int moved = focus.setnextorlastbtn();
    if (pressedButton) focus.unregisterTapButton(pressedButton);
    if (moved != 1) left();
    deleteTask();
    // Comes after the Status change above, so the tab's number no longer includes the claimed
    // quest.
    refreshTaskState();

    if (!answer.RewardsSet) return;
    bool levelUp = false;
    int oldLevel = 0;
    if (answer.Rewards.Exp >= 1) {
        // The old level is read before the stored record is changed below; afterwards the two
        // levels could no longer be compared.
        oldLevel = data()->getUserbase().Level;
        levelUp = oldLevel < answer.UserBase.Level;
    }
    data()->insertRewardsToUserBase(answer.Rewards);
    // The answer's user record is the server's after the claim: the figures follow it, so a
    // refresh of the record that landed before this answer (the overlay's, while energy is below
    // its maximum) does not have the reward counted twice.
    if (answer.__isset.UserBase) data()->setUserbase(answer.UserBase);
    MenuFragResult::setRewards(answer.Rewards);
    MenuFragResult::save(levelUp, answer.UserBase, oldLevel);
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams() || !popup->initChecked()) {
        // Until autorelease is called the popup belongs to this function, so a failed setup has to
        // delete it here.
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

void MenuTasks::deleteTask() {
    if (!pressedButton) return;
    engine::ui::ScrollView* list = tabList(curTypeIndex + 1);
    if (engine::Node* row = pressedButton->getParent()) row->removeFromParentAndCleanup(true);
    pressedButton = nullptr;
    if (!list) return;
    std::vector<JiLvinfo>& pending = pendingRows[curTypeIndex];
    const auto& built = list->getChildren();
    // Counted after the claimed row has been removed: of 6 rows with 4 built, 3 built and 2
    // pending remain, so t is 5.
    const int t = int(built.size()) + int(pending.size());
    int j = 0;
    for (engine::Node* row : built) {
        // A move still running from an earlier claim would compete with the new one for the row's
        // position.
        row->stopAllActions();
        row->runAction(engine::MoveTo::create(0.3f, rowPlace(j, t)));
        ++j;
    }
    for (JiLvinfo& row : pending) {
        // The row moves up into the freed place: its number and its place drop by one.
        row.extra -= 1;
        row.x = 0;
        // Same formula as rowPlace for a scrolling list: with t = 5, the row that had number 5
        // becomes 4 and stands at 800 - 640 = 160.
        row.y = rowHeight * float(t) - rowHeight * float(row.extra);
    }
    // Read before the inner size changes, so that the list can return to the same relative place.
    // The range check below also rejects NaN, for which both comparisons are false.
    const float percent = list->getScrolledPercentVertical();
    list->setInnerContainerSize(engine::Size(listWidth, innerHeight(t)));
    if (percent >= 0.0f && percent <= 100.0f) list->jumpToPercentVertical(percent);
}

// Leaves the rows by detaching the tab focus that is the current key state; if none is, the key
// does nothing.
void MenuTasks::left() {
    for (auto& entry : tabKeyStates)
        if (getState() == &entry.second) entry.second.detach();
}

void MenuTasks::right() {
    TabFocus& focus = tabKeyStates[curTypeIndex];
    // Buttons are registered only as rows are built, so a tab with no built claim button cannot be
    // entered.
    if (getState() == &focus || focus.getButtons().empty()) return;
    // Entering the rows always starts at the top row, so the same keys from the tabs always lead
    // to the same row (the rows' place is not kept over a visit of the tabs).
    focus.initex(this, kFocusOrigin);
}

void MenuTasks::up() {
    // While a row focus is installed, the screen's own movement between the tabs must stay still;
    // down follows the same rule.
    if (!getState()) MenuCommon::up();
}

void MenuTasks::down() {
    if (!getState()) MenuCommon::down();
}

}  // namespace tq
