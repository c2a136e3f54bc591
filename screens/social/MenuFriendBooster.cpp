// The friends club (MenuFriendBooster.h). Layout "res/uis/ccbFriendsClub.csb".
//
// | list | tab                        | scroll view         | empty label            | rows                |
// |------|----------------------------|---------------------|------------------------|---------------------|
// | 0    | "btnHelps"                 | "lstNeedHelp"       | "lblNoFriendNeedHelp"  | help calls          |
// | 1    | "btnFriends", "tabUser"    | "glstFriends"       | "lblNoFriend"          | friends             |
// | 2    | "btnRequests"              | "lstFriendsRequest" | "lblNoFriendRequest"   | friend requests     |
// | 3    | "btnRCMFriends"            | "lstRCMFriends"     |                        | recommended, found  |
// | 4    | "btnHelpSlot"              | "lstBoosters"       |                        | boost slots         |
// | 5    | "btnFriends", "tabUnion"   | "glstFriendsGuild"  | "lblNoFriendGuild"     | guild friends       |
#include "screens/social/MenuFriendBooster.h"

#include <boost/make_shared.hpp>

#include "boostFriend_types.h"
#include "buySlot_types.h"
#include "calcMatch_types.h"
#include "callHelp_types.h"
#include "deleteFriend_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/AClub.h"
#include "game/ComputedMatch.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getBoosters_types.h"
#include "getFriendRequests_types.h"
#include "getFriendsCallingHelp_types.h"
#include "getFriends_types.h"
#include "matchMode_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "recommendFriends_types.h"
#include "requestFriend_types.h"
#include "responceFriend_types.h"
#include "searchFriends_types.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuLevelUp.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;
using clubsim::structs::structUserBriefBase;
using engine::ui::TouchEventType;

const engine::Vec2 kFocusOrigin(100, 0);
const engine::Vec2 kDetailOrigin(100, 64);
// A slot is one large button: the pointer points into it, not at its lower edge.
const engine::Vec2 kSlotOrigin(100, 77);
// Where the pointer of the recommended list rests before it has rows.
const engine::Vec2 kSearchListPointer(682, 350);

// The place of a name is the tab's number and also the number of its list. The guild list, number
// 5, has no entry, so currentList must not index this table unchecked.
const char* const kTabNames[] = {"btnHelps", "btnFriends", "btnRequests", "btnRCMFriends", "btnHelpSlot"};

struct ListNames {
    const char* view;
    const char* emptyLabel;  // null: none
};

// An unknown list gets two null names, which listView turns into a null view.
ListNames namesOf(int list) {
    switch (list) {
        case MenuFriendBooster::kHelpList:
            return {"lstNeedHelp", "lblNoFriendNeedHelp"};
        case MenuFriendBooster::kFriendList:
            return {"glstFriends", "lblNoFriend"};
        case MenuFriendBooster::kRequestList:
            return {"lstFriendsRequest", "lblNoFriendRequest"};
        case MenuFriendBooster::kSearchList:
            return {"lstRCMFriends", nullptr};
        case MenuFriendBooster::kSlotList:
            return {"lstBoosters", nullptr};
        case MenuFriendBooster::kGuildList:
            return {"glstFriendsGuild", "lblNoFriendGuild"};
        default:
            return {nullptr, nullptr};
    }
}

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

using lookup::setLabel;

using lookup::setShown;

// The VIP row of the user's level: past the end of the table its last row; none for an empty
// table (every allowance 0).
const clubsim::structs::structVipItem* vipRow() {
    const auto& table = data()->getGlobalVals().VIPDef;
    const int level = int8_t(data()->getUserbase().VIP);
    if (table.empty()) {
        engine::log("friends club: no VIP table; every allowance is 0");
        return nullptr;
    }
    if (level < 0 || size_t(level) >= table.size()) {
        engine::log("friends club: no VIP entry for level %d (%zu entries); the last one is read", level,
                    table.size());
        // A negative level reads the first row, one past the end the last: level 12 in a table of
        // 10 rows reads row 9.
        return level < 0 ? &table.front() : &table.back();
    }
    return &table[size_t(level)];
}

// Without a VIP row this is 0, and since onCallHelp compares with >=, every call then ends in the
// limit dialog.
int callAllowance() {
    const auto* row = vipRow();
    return row ? int8_t(row->CallHelpCount) : 0;
}

int boostAllowance() {
    const auto* row = vipRow();
    return row ? int8_t(row->BoostFriendCount) : 0;
}

// The price of a slot from BuySlotCost; an entry the table lacks costs 0.
int slotPrice(const char* key, int slot) {
    // The key is "costSoft" for coins or "costHard" for diamonds, and slot is a zero-based place
    // in that price list. The grid, the purchase check and the booking after the answer all read
    // prices through here, so they use the same table.
    const auto& costs = data()->getGlobalVals().BuySlotCost;
    auto entry = costs.find(key);
    if (entry == costs.end() || slot < 0 || size_t(slot) >= entry->second.size()) {
        engine::log("friends club: no %s price for slot %d; it costs 0", key, slot);
        return 0;
    }
    return entry->second[size_t(slot)];
}

// Percent gained per filled slot: a rate of 5 shows as "+5%" on a slot and as 15 in the total for
// three filled slots.
int boostRate() {
    return int8_t(data()->getGlobalVals().BoostRatePerSlot);
}

}  // namespace

// --- The search bar ----------------------------------------------------------------------------

int keyControl_TuiJian::down() {
    // Moves from the search bar into the list below it: right() finds the bar's state already
    // active and so goes on to the list's own state, provided that has buttons.
    if (screen_) screen_->right();
    return 0;
}

template <class R>
void MenuFriendBooster::send(int code, R& request) {
    // The hint shown here stays up until the handler of the answer calls hideWebHint, so a new
    // request code needs a handler that does so.
    sendBinaryRequestone(code, &request, nullptr);
    showWebHint();
}

// --- Start-up ----------------------------------------------------------------------------------

MenuFriendBooster::MenuFriendBooster() : searchState(this) {}

MenuFriendBooster::~MenuFriendBooster() {
    // The states go before the key manager they may be installed in.
    searchState.shutdown();
    for (auto& entry : listFocus) entry.second.shutdown();
}

// Fails only when the layout did not load. The order matters: panels and the call button are found
// before the first tab opens, because onTab shows and hides them.
bool MenuFriendBooster::onInit() {
    loadCSB(kLayout);
    if (!layoutFailure().empty()) return false;
    engine::Node* root = getRootNode();
    callHelpNode = seek<engine::Node>(root, "callHelp");
    nextHelpNode = seek<engine::Node>(root, "nextHelp");
    if (callHelpNode) callHelpNode->setVisible(false);
    callButton = seek<engine::ui::Button>(root, "btnCallHelp");
    // Calling is assumed possible until the answer to getHelpRemainTime, asked for at the end,
    // says how long the wait still is.
    switchCallButton(true);

    auto* searchButton = seek<engine::ui::Button>(root, "onSearch");
    searchField = seek<engine::ui::TextField>(root, "edtSearch");
    searchState.registerTextField("edtSearch", searchField, kFocusOrigin);
    searchState.registersimplebutton("onSearch", searchButton, kFocusOrigin);
    searchState.activate(this, kFocusOrigin);

    initbutton();
    timeRemain = seek<engine::ui::Text>(root, "timeRemain");
    data()->setFightFriendMode(FFM_BOOSTER);
    const auto& user = data()->getUserbase();
    // Computed with the same priceTimes call that answerCallHelp charges, so the label and the
    // booking agree for a given level.
    setLabel(root, "callHelpCost",
             QuorvelLib::i2string(priceTimes(user.Level, data()->getGlobalVals().CallHelpCostSoftMoney)));

    // The opening tab is the one with something waiting: help calls first, then friend requests,
    // then the friends. With no calls and 2 requests the request tab opens; with neither and no
    // friends at all it is the help tab.
    if (friendCallHelpCount >= 1) {
        setkeybyname("btnHelps");
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        onTab(kHelpList);
    } else if (friendRequestCount >= 1) {
        setkeybyname("btnRequests");
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        onTab(kRequestList);
    } else if (data()->getFriends().empty()) {
        onTab(kHelpList);
    } else {
        setkeybyname("btnFriends");
        onTab(kFriendList);
    }

    updateBoostLimit();
    setCountRedPointNew("frcount", friendRequestCount);
    setCountRedPointNew("fchcount", friendCallHelpCount);
    if (searchButton) {
        enableoutline(searchButton);
        searchButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onSearch();
        });
    }
    if (searchField) searchField->setCursorEnabled(true);
    listFocus[kSearchList].setPointerDefault(kSearchListPointer);

    UpdateFightFriendCount();
    getHelpRemainTime();
    // The slots are fetched at the start and not when their tab opens, because four filled slots
    // hide the call panels on the other tabs as well.
    getBoosters();
    return true;
}

void MenuFriendBooster::initbutton() {
    engine::Node* root = getRootNode();
    for (int tab = 0; tab < 5; ++tab) {
        auto* button = seek<engine::ui::Button>(root, kTabNames[tab]);
        // A missing button is stored as null, so that place n in tabs stays tab n. Every use tests
        // the pointer first.
        tabs.push_back(button);
        if (!button) continue;
        // The tab number is captured by value, since the loop variable is gone by the time a
        // button is touched.
        button->addTouchEventListener([this, tab](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onTab(tab);
        });
    }
    if (callButton) {
        callButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onCallHelp();
        });
        enableoutline(callButton);
        registersimplebutton("btnCallHelp", callButton, kFocusOrigin);
    }
    for (int tab = 0; tab < 5; ++tab) {
        if (!tabs[size_t(tab)]) continue;
        enableoutline(tabs[size_t(tab)]);
        registersimplebutton(kTabNames[tab], tabs[size_t(tab)], kFocusOrigin);
    }
    initex(this);
    // onInit activated the search bar's state. It is left again here so that the keys start on the
    // tabs; down() would otherwise do nothing, as it moves only while no state is active.
    if (KeyMgrState* active = getState()) {
        if (active == &searchState) searchState.deactivate();
    }
    down();
}

// --- Tabs --------------------------------------------------------------------------------------

void MenuFriendBooster::initxiaoxi(int tab) {
    engine::Node* root = getRootNode();
    for (engine::ui::Button* button : tabs)
        if (button) button->setHighlighted(false);
    for (int i = 0; i < 5; ++i) setShown(root, QuorvelLib::string_format("l%d", i).c_str(), false);
    currentList = tab;
    if (tab >= 0 && tab < 5) {
        if (tabs[size_t(tab)]) tabs[size_t(tab)]->setHighlighted(true);
        setShown(root, QuorvelLib::string_format("l%d", tab).c_str(), true);
    }
}

void MenuFriendBooster::onTab(int tab) {
    // A focus inside another tab's list goes back to the tabs.
    left();
    switch (tab) {
        case kHelpList:
            initxiaoxi(kHelpList);
            showCallPanels(true);
            // Asked for once only. Later visits show the rows already there.
            if (!helpFetched) getHelp();
            break;
        case kFriendList:
            showCallPanels(true);
            initxiaoxi(kFriendList);
            if (!friendsFetched) {
                // Set before the setup below, so that listeners and focus entries of the sub-tabs
                // are added a single time however often the tab is opened.
                friendsFetched = true;
                engine::Node* panel = nullptr;
                if (auto* users = seek<engine::Node>(getRootNode(), "ufList")) panel = users->getParent();
                tabUser = panel ? seek<engine::ui::Button>(panel, "tabUser") : nullptr;
                tabUnion = panel ? seek<engine::ui::Button>(panel, "tabUnion") : nullptr;
                if (tabUser)
                    tabUser->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
                        if (type != TouchEventType::Ended) return;
                        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                        onUserList();
                    });
                if (tabUnion)
                    tabUnion->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
                        if (type != TouchEventType::Ended) return;
                        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                        onUnionList();
                    });
                // Both sub-tabs belong to the focus of both lists, so the keys can cross from one
                // to the other. Each list registers its own sub-tab first, and refreshFriends
                // repeats the same order after a shutdown.
                listFocus[kFriendList].registersimplebutton("tabUser", tabUser, kFocusOrigin);
                listFocus[kFriendList].registersimplebutton("tabUnion", tabUnion, kFocusOrigin);
                listFocus[kGuildList].registersimplebutton("tabUnion", tabUnion, kFocusOrigin);
                listFocus[kGuildList].registersimplebutton("tabUser", tabUser, kFocusOrigin);
                if (tabUnion) tabUnion->setVisible(false);
                // Passing true also runs onUserList, which moves the focus from the tab into the
                // friend list while the answer is still under way.
                getFriends(true);
            }
            break;
        case kRequestList:
            showCallPanels(true);
            initxiaoxi(kRequestList);
            if (!requestsFetched) getRequests();
            break;
        case kSearchList:
            showCallPanels(false);
            initxiaoxi(kSearchList);
            // Opening the tab goes back to the recommendations, even after a search. They are
            // requested only while none are held.
            if (!recommendedUsers.empty())
                refreshTuiJianFriends(recommendedUsers, true);
            else
                getRecommended();
            break;
        case kSlotList:
            initxiaoxi(kSlotList);
            showCallPanels(false);
            break;
        default:
            break;
    }
}

void MenuFriendBooster::onUserList() {
    if (tabUnion) tabUnion->setHighlighted(false);
    if (tabUser) tabUser->setHighlighted(true);
    setShown(getRootNode(), "ufList", true);
    setShown(getRootNode(), "gfList", false);
    // The old list's state is left before currentList changes, and right() comes last because it
    // enters the list that currentList names by then.
    left();
    initxiaoxi(kFriendList);
    right();
}

void MenuFriendBooster::onUnionList() {
    if (tabUnion) tabUnion->setHighlighted(true);
    if (tabUser) tabUser->setHighlighted(false);
    setShown(getRootNode(), "ufList", false);
    setShown(getRootNode(), "gfList", true);
    left();
    for (int i = 0; i < 5; ++i) setShown(getRootNode(), QuorvelLib::string_format("l%d", i).c_str(), false);
    // The guild list has no panel of its own: it shares l1 with the friends, and gfList or ufList
    // decides which of the two is seen. initxiaoxi is therefore not called with this list; the
    // panels are switched by hand.
    currentList = kGuildList;
    // A frame with no time passed lets the guild rows due in the view be built before the focus
    // moves in. The countdown does not move by it.
    onUpdate(0);
    right();
    setShown(getRootNode(), "l1", true);
}

// The call panel of the call state on the tabs that offer it: the call button while a call may
// go out, the countdown while one is waiting (never both at once, they share their place).
void MenuFriendBooster::showCallPanels(bool tabShowsCall) {
    // Only the call panel depends on the tab. The countdown follows the call state on every tab,
    // and full slots hide both.
    if (callHelpNode) callHelpNode->setVisible(tabShowsCall && canCall && !slotsFull);
    if (nextHelpNode) nextHelpNode->setVisible(!canCall && !slotsFull);
    keepFocusOffHiddenCall();
}

// Changes the call state itself, while showCallPanels only shows it. slotsFull takes precedence,
// so an answer that allows a new call does not bring the panel back once the slots are filled.
void MenuFriendBooster::switchCallButton(bool callable) {
    canCall = callable;
    if (callButton) callButton->setEnabled(callable);
    if (callHelpNode) callHelpNode->setVisible(callable && !slotsFull);
    if (nextHelpNode) nextHelpNode->setVisible(!callable && !slotsFull);
    keepFocusOffHiddenCall();
}

// The call button hides with its panel; a focus left on it goes to the tab shown.
void MenuFriendBooster::keepFocusOffHiddenCall() {
    const std::string* focused = getCurButtonInfo();
    if (!focused || *focused != "btnCallHelp" || !callHelpNode || callHelpNode->isVisible()) return;
    // The guild list is reached through the friends tab, so its focus goes there.
    const int tab = currentList == kGuildList ? kFriendList : currentList;
    if (tab >= 0 && tab < 5) KeyMgr::setkeybyname(kTabNames[tab]);
}

// --- Lists -------------------------------------------------------------------------------------

engine::Vec2 MenuFriendBooster::rowPosition(int i, int n) {
    return n > kRowsWithoutScrolling ? engine::Vec2(0, kRowHeight * float(n) - kRowHeight * float(i))
                                     : engine::Vec2(0, kListHeight - kRowHeight * float(i + 1));
}

engine::Size MenuFriendBooster::innerSize(int n) {
    return engine::Size(kListWidth, n > kRowsWithoutScrolling ? kRowHeight * float(n + 1) : kListHeight);
}

engine::ui::ScrollView* MenuFriendBooster::listView(int list) const {
    // The view is looked up by name on every call and may be null, either for an unknown list or
    // for a node the layout does not have.
    const char* name = namesOf(list).view;
    return name ? seek<engine::ui::ScrollView>(getRootNode(), name) : nullptr;
}

// Queues one row per entry without building any; realcreatavatar does that when a row comes near
// the view. The entries must already be in the member that entryOf reads, because a row keeps only
// its index.
void MenuFriendBooster::queueRows(int list, const std::vector<structUserBriefBase>& entries, int skipId) {
    engine::ui::ScrollView* view = listView(list);
    LazyList& rows = lists[list];
    rows.bind(
        view, [this, list](const JiLvinfo& row) { realcreatavatar(list, row); }, kRowHeight);
    FriendListFocus& focus = listFocus[list];
    focus.scrollView = view;
    const int n = int(entries.size());
    int queued = 0;
    for (int i = 0; i < n; ++i) {
        // Kept for onDetail, which knows only the id on the row. The entry that is skipped below
        // is cached as well.
        userCache[entries[size_t(i)].Id] = entries[size_t(i)];
        if (skipId != 0 && entries[size_t(i)].Id == skipId) continue;
        // The place counts queued rows and the index counts entries, so a skipped entry leaves no
        // gap. If entry 1 of 3 is skipped, entries 0 and 2 take places 0 and 1.
        const engine::Vec2 at = rowPosition(queued, n);
        rows.add(JiLvinfo{at.x, at.y, i, 0, i});
        ++queued;
    }
    if (view) view->setInnerContainerSize(innerSize(n));
}

void MenuFriendBooster::refreshFriendsCallingHelp(const std::vector<structUserBriefBase>& list) {
    // Stored before queuing, since the rows read the member later and not the list passed in.
    helpCalls = list;
    queueRows(kHelpList, helpCalls, 0);
    setShown(getRootNode(), "lblNoFriendNeedHelp", list.empty());
}

void MenuFriendBooster::refreshFriends(const std::vector<structUserBriefBase>& friendList,
                                       const std::vector<structUserBriefBase>& guildList) {
    // An empty list means no change here: the rows and labels of that list stay as they were. Each
    // list is treated on its own, so an answer with friends only does not touch the guild list.
    if (friendList.empty() && guildList.empty()) return;
    if (!friendList.empty()) {
        friends = friendList;
        if (auto* view = listView(kFriendList)) view->removeAllChildren();
        // The sub-tabs stay in the list's state: they are not rows.
        FriendListFocus& focus = listFocus[kFriendList];
        // Noted before the shutdown, which drops the buttons along with the focus. The flag lets
        // the focus be put back once the list is queued anew.
        const bool active = getState() == &focus;
        focus.shutdown();
        focus.registersimplebutton("tabUser", tabUser, kFocusOrigin);
        focus.registersimplebutton("tabUnion", tabUnion, kFocusOrigin);
        queueRows(kFriendList, friends, 0);
        setShown(getRootNode(), "lblNoFriend", false);
        // A focus in the list stays in it, on its first entry.
        if (active) focus.activate(this, kFocusOrigin);
    }
    if (!guildList.empty()) {
        guildFriends = guildList;
        if (auto* view = listView(kGuildList)) view->removeAllChildren();
        FriendListFocus& focus = listFocus[kGuildList];
        focus.shutdown();
        focus.registersimplebutton("tabUnion", tabUnion, kFocusOrigin);
        focus.registersimplebutton("tabUser", tabUser, kFocusOrigin);
        queueRows(kGuildList, guildFriends, 0);
        setShown(getRootNode(), "lblNoFriendGuild", false);
    }
}

void MenuFriendBooster::refreshFriendRequests(const std::vector<structUserBriefBase>& list) {
    requests = list;
    queueRows(kRequestList, requests, 0);
    setShown(getRootNode(), "lblNoFriendRequest", list.empty());
}

void MenuFriendBooster::refreshTuiJianFriends(const std::vector<structUserBriefBase>& list,
                                              bool recommendedList) {
    // Tells entryOf which of the two vectors the indices of the search list belong to, so it has
    // to change together with the rows.
    listShowsRecommended = recommendedList;
    // The data the rows read: the list given may be the member itself.
    const std::vector<structUserBriefBase> entries = list;
    if (!recommendedList) searchResults = entries;
    if (auto* view = listView(kSearchList)) view->removeAllChildren();
    FriendListFocus& focus = listFocus[kSearchList];
    // The focus moves to the tab first, because the shutdown below would take away the button it
    // rests on.
    if (getState() == &focus) KeyMgr::setkeybyname(kTabNames[kSearchList]);
    focus.shutdown();
    // The member is passed, not the local copy, since later builds read the member too. The user's
    // own entry is left out of the list.
    queueRows(kSearchList, recommendedList ? recommendedUsers : searchResults, data()->getUserbase().Id);
}

const structUserBriefBase* MenuFriendBooster::entryOf(int list, int index) const {
    const std::vector<structUserBriefBase>* source = nullptr;
    switch (list) {
        case kHelpList:
            source = &helpCalls;
            break;
        case kFriendList:
            source = &friends;
            break;
        case kRequestList:
            source = &requests;
            break;
        case kSearchList:
            source = listShowsRecommended ? &recommendedUsers : &searchResults;
            break;
        case kGuildList:
            source = &guildFriends;
            break;
        default:
            return nullptr;
    }
    // Pending rows hold plain numbers, so the index is checked each time; null makes
    // realcreatavatar skip the row.
    if (index < 0 || size_t(index) >= source->size()) return nullptr;
    return &(*source)[size_t(index)];
}

// Builds one row when LazyList reports it due: layout by list, buttons wired to their handlers,
// labels filled. The node gets the user's id as its tag, which is how every handler and rowOf
// recognise it later.
void MenuFriendBooster::realcreatavatar(int list, const JiLvinfo& row) {
    const structUserBriefBase* entry = entryOf(list, row.index);
    engine::ui::ScrollView* view = lists[list].list();
    if (!entry || !view) return;
    const char* layout = list == kHelpList      ? kHelpRowLayout
                         : list == kRequestList ? kRequestRowLayout
                         : list == kSearchList  ? kSearchRowLayout
                                                : kFriendRowLayout;
    engine::Node* item = engine::LayoutLoader::createNode(layout);
    if (!item) return;
    FriendListFocus& focus = listFocus[list];
    // Wires one button of the row: listener, sound and focus entry in a single step, and nothing
    // if the layout lacks that button. Rows of a list share their button names, so removeRowOf
    // later takes buttons out by pointer and not by name. focus is captured by reference but used
    // only during the build, not in the touch listener.
    auto wire = [this, &focus, item](const char* name, const engine::Vec2& origin, bool outline,
                                     std::function<void(engine::ui::Button*)> action) {
        auto* button = seek<engine::ui::Button>(item, name);
        if (!button) return;
        if (outline) enableoutline(button);
        button->setSwallowTouches(false);
        button->addTouchEventListener([action, button](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            action(button);
        });
        focus.registersimplebutton(name, button, origin);
    };
    // Handlers want the row, which is the button's parent, so these buttons have to be direct
    // children of the row node that carries the tag.
    auto rowOfButton = [](engine::ui::Button* button) { return button->getParent(); };
    switch (list) {
        case kHelpList:
            wire("onFriendDetail", kDetailOrigin, false,
                 [this, rowOfButton](engine::ui::Button* b) { onDetail(rowOfButton(b)); });
            wire("BtnBoost", kFocusOrigin, true,
                 [this, rowOfButton](engine::ui::Button* b) { onBoost(rowOfButton(b)); });
            setLabel(item, "cost", textWith(228, data()->getGlobalVals().BoostCostSoftMoney));
            setLabel(item, "exp", textWith(229, data()->getGlobalVals().BoostExpGot));
            break;
        case kRequestList:
            wire("onFriendDetail", kDetailOrigin, false,
                 [this, rowOfButton](engine::ui::Button* b) { onDetail(rowOfButton(b)); });
            wire("onPass", kFocusOrigin, true,
                 [this, rowOfButton](engine::ui::Button* b) { onAnswerRequest(rowOfButton(b), true); });
            wire("onRefuse", kFocusOrigin, true,
                 [this, rowOfButton](engine::ui::Button* b) { onAnswerRequest(rowOfButton(b), false); });
            setLabel(item, "fans", QuorvelLib::i2string(entry->Fans));
            break;
        case kSearchList:
            wire("onFriendDetail", kDetailOrigin, false,
                 [this, rowOfButton](engine::ui::Button* b) { onDetail(rowOfButton(b)); });
            wire("onAdd", kFocusOrigin, true,
                 [this, rowOfButton](engine::ui::Button* b) { onAdd(rowOfButton(b)); });
            setLabel(item, "fans", QuorvelLib::i2string(entry->Fans));
            break;
        case kFriendList:
        case kGuildList: {
            // No matches left against this friend: the button gives way to the note that the match
            // was played. answerMatch makes the same swap on a row already built.
            const bool played = entry->LeftMatchCount == 0;
            setShown(item, "btnFightFriend", !played);
            setShown(item, "hasFightFriended", played);
            wire("btnFightFriend", kFocusOrigin, true, [this](engine::ui::Button* b) { onFightFriend(b); });
            wire("btnchakan", kFocusOrigin, true,
                 [this, rowOfButton](engine::ui::Button* b) { onDetail(rowOfButton(b)); });
            wire("btnDelete", kFocusOrigin, true,
                 [this, rowOfButton](engine::ui::Button* b) { onDeleteFriend(rowOfButton(b)); });
            setLabel(item, "fans", QuorvelLib::i2string(entry->Fans));
            break;
        }
        default:
            break;
    }
    setLabel(item, "name", entry->Name);
    setLabel(item, "level", QuorvelLib::string_format("Lv.%d", int(entry->Level)));
    data()->setWebimageAvatar(entry->Profile, seek<engine::Node>(item, "avatar"));
    item->setTag(entry->Id);
    item->setPosition(engine::Vec2(row.x, row.y));
    view->addChild(item);
}

// Finds built rows only. An entry whose row is still pending has no node and gives null.
engine::Node* MenuFriendBooster::rowOf(int list, int id) const {
    engine::ui::ScrollView* view = listView(list);
    if (!view) return nullptr;
    for (engine::Node* child : view->getChildren())
        if (child->getTag() == id) return child;
    return nullptr;
}

void MenuFriendBooster::deleterequest(int id) {
    engine::Node* row = rowOf(currentList, id);
    if (!row) return;
    row->removeFromParentAndCleanup(true);
    // The remaining rows close the gap by the same two functions that placed them, so a list that
    // shrinks to kRowsWithoutScrolling also changes to the fixed layout correctly.
    lists[currentList].closeUp([](int place, int total) { return rowPosition(place, total); },
                               [](int total) { return innerSize(total); });
}

// Takes a row away after its request was answered, moving the focus off it first. buttonNames must
// list the buttons registered for that kind of row, because their number is also the number of
// focus steps.
void MenuFriendBooster::removeRowOf(int id, const std::vector<const char*>& buttonNames) {
    engine::Node* row = rowOf(currentList, id);
    // A reply for a row of a list no longer shown moves no focus and removes nothing.
    if (!row) return;
    FriendListFocus& focus = listFocus[currentList];
    const int k = int(buttonNames.size());
    // A non-zero answer means there is a way forward past the row's buttons, otherwise the focus
    // steps back. One step per button follows: 2 for a help call, 3 for a friend request.
    const bool ahead = focus.setnextorlastbtn(true, k) != 0;
    int moved = 0;
    for (int i = 0; i < k; ++i) moved = focus.setnextorlastbtn(ahead);
    for (const char* name : buttonNames)
        if (auto* button = seek<engine::ui::Button>(row, name, Seek::Optional))
            focus.unregisterTapButton(button);
    // The last step found no other button, so the focus leaves the list altogether.
    if (!moved) left();
    deleterequest(id);
}

// --- Keys --------------------------------------------------------------------------------------

void MenuFriendBooster::left() {
    KeyMgrState* active = getState();
    if (active == &searchState) {
        searchState.deactivate();
        return;
    }
    for (auto& entry : listFocus)
        if (active == &entry.second) entry.second.deactivate();
}

void MenuFriendBooster::right() {
    // On the search tab the bar comes first; another step from there goes into the list.
    if (currentList == kSearchList && getState() != &searchState) {
        searchState.activate(this, kFocusOrigin);
        return;
    }
    FriendListFocus& focus = listFocus[currentList];
    // A list without buttons is not entered, as the focus would have nothing to rest on.
    if (getState() == &focus || focus.getButtons().empty()) return;
    focus.activate(this, kFocusOrigin);
}

void MenuFriendBooster::up() {
    KeyMgrState* active = getState();
    if (!active) {
        MenuCommon::up();
        return;
    }
    // Inside the search tab's list, up returns to the search bar. In other lists the active state
    // is left alone.
    if (currentList == kSearchList && active != &searchState) searchState.activate(this, kFocusOrigin);
}

void MenuFriendBooster::down() {
    // Moves between the tabs only while no list or bar has the focus.
    if (!getState()) MenuCommon::down();
}

void MenuFriendBooster::onBack(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundExit);
    // The text field lets go of the keyboard before the scene that owns it is popped.
    if (searchField) searchField->detachWithIME();
    QuorvelLib::Director::popScene();
}

// --- Frames ------------------------------------------------------------------------------------

void MenuFriendBooster::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // The slot grid is built in one go and has no lazy rows, so the scroll view that
    // refreshBoosters stores in its focus shows that it is ready.
    const bool bound = currentList == kSlotList ? listFocus[kSlotList].scrollView != nullptr
                                                : lists[currentList].list() != nullptr;
    if (!bound) return;
    if (currentList != kSlotList) lists[currentList].update();
    // Runs only above 0, so each countdown asks once. With 0.01 s left and a frame of 0.016 s it
    // falls below 0, is set to 0 and sends one request; the answer either frees the call button or
    // starts a new countdown.
    if (remainTime > 0) {
        remainTime -= dt;
        // Reaching 0 asks again, so a countdown that lands on 0 exactly never waits for ever.
        if (remainTime <= 0) {
            remainTime = 0;
            getHelpRemainTime();
        }
    }
    if (timeRemain) timeRemain->setString(QuorvelLib::time2String2(remainTime));
}

// --- Requests ----------------------------------------------------------------------------------

template <class R>
static R headed() {
    R request;
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    // The id is read back from the client info, so that has to be set first. Both then name the
    // same user in every request built here.
    request.__set_UserId(request.ClientInfo.UserId);
    return request;
}

void MenuFriendBooster::getFriends(bool switchToUserTab) {
    auto request = headed<ts::getFriends::Request>();
    sendBinaryRequestone(kFriendsCode, &request, nullptr);
    showWebHint();
    // False is used after a friend request was answered: the lists are refreshed while the shown
    // tab stays.
    if (switchToUserTab) onUserList();
}

void MenuFriendBooster::getRequests() {
    // Set when sending and not on the answer, so changing tabs in between sends no second request.
    requestsFetched = true;
    auto request = headed<ts::getFriendRequests::Request>();
    send(kRequestsCode, request);
}

void MenuFriendBooster::getRecommended() {
    auto request = headed<ts::recommendFriends::Request>();
    send(kRecommendCode, request);
}

void MenuFriendBooster::getHelp() {
    helpFetched = true;
    auto request = headed<ts::getFriendsCallingHelp::Request>();
    send(kCallingHelpCode, request);
}

void MenuFriendBooster::getHelpRemainTime() {
    // The same record as a real call, but under its own code. Its answer goes through
    // answerCallHelp with called false, which sets the countdown and charges nothing.
    auto request = headed<ts::callHelp::Request>();
    send(kHelpTimeCode, request);
}

void MenuFriendBooster::getBoosters() {
    auto request = headed<ts::getBoosters::Request>();
    send(kBoostersCode, request);
}

void MenuFriendBooster::onSearch() {
    const std::string key = searchField ? searchField->getString() : std::string();
    if (key.empty()) {
        showRiseUpMsg(text(58), RiseUpMsgType_Text, false);
        return;
    }
    auto request = headed<ts::searchFriends::Request>();
    request.__set_SearchKey(key);
    send(kSearchCode, request);
}

void MenuFriendBooster::onAdd(engine::Node* row) {
    if (!row) return;
    const int id = row->getTag();
    // The answer is matched to the user through this entry: the handler of kAskFriendCode reads it
    // back to find the row and the recommendation.
    getIntTable()["onAdd"] = id;
    auto request = headed<ts::requestFriend::Request>();
    request.__set_RequestFriendId(id);
    send(kAskFriendCode, request);
}

void MenuFriendBooster::onAnswerRequest(engine::Node* row, bool pass) {
    if (!row) return;
    const int id = row->getTag();
    // Accepting and refusing share this key, since the answer removes the row in either case.
    getIntTable()["onXuznZe"] = id;
    auto request = headed<ts::responceFriend::Request>();
    request.__set_ResponceFriendId(id);
    request.__set_SolveResult(pass ? ts::responceFriend::FriendResponceType::FRP_PASS
                                   : ts::responceFriend::FriendResponceType::FRP_REFUSE);
    send(kAnswerRequestCode, request);
}

void MenuFriendBooster::onDeleteFriend(engine::Node* row) {
    if (!row) return;
    std::string name;
    if (auto* label = seek<engine::ui::Text>(row, "name")) name = label->getString();
    // The dialog gets the user's id and not the row, as the row may be gone by the time the user
    // decides. The id comes back as param in SolveConfirmDialogResult, which acts on button code
    // 10.
    ConfirmDialog::confirm(text(236), textWith(235, name), 0, 10, this, kDeleteFriendDialog, row->getTag());
}

void MenuFriendBooster::onDetail(engine::Node* row) {
    if (!row) return;
    auto cached = userCache.find(row->getTag());
    // An id that is not cached opens the detail screen with a default entry.
    data()->setCurUserBrief(cached != userCache.end() ? cached->second : structUserBriefBase());
    ScreenCreators::shared().push(ScreenType::MenuUserDetail);
}

void MenuFriendBooster::onCallHelp() {
    // A second tap while the first call is under way is ignored. The flag is set only when a
    // request really goes out, so the limit dialog below leaves it alone.
    if (callPending) return;
    if (int8_t(data()->getUserbase().CallHelpCount) >= callAllowance()) {
        ConfirmDialog::confirm(text(222), text(231), 40, nullptr, 0, 0);
        return;
    }
    auto request = headed<ts::callHelp::Request>();
    callPending = true;
    send(kCallHelpCode, request);
}

void MenuFriendBooster::onBoost(engine::Node* row) {
    if (!row || boostPending) return;
    // The count is what has been used up: with an allowance of 3, a count of 2 still passes and a
    // count of 3 shows the dialog.
    if (int8_t(data()->getUserbase().BoostFriendCount) >= boostAllowance()) {
        ConfirmDialog::confirm(text(222), text(234), 40, nullptr, 0, 0);
        return;
    }
    const int id = row->getTag();
    getIntTable()["onBoost"] = id;
    auto request = headed<ts::boostFriend::Request>();
    request.__set_FriendId(id);
    boostPending = true;
    send(kBoostCode, request);
}

// Words a price by the currencies in it: 500 coins alone take text 10, 20 diamonds alone text 12.
// Any other pair takes text 13, where the diamonds are filled in before the coins.
std::string MenuFriendBooster::getCostString(int coins, int diamonds) {
    if (coins > 0 && diamonds <= 0) return textWith(10, coins);
    if (coins <= 0 && diamonds > 0) return textWith(12, diamonds);
    return fillTexts(text(13), {QuorvelLib::i2string(diamonds), QuorvelLib::i2string(coins)});
}

bool MenuFriendBooster::checkBuy(int coins, int diamonds) {
    const auto& user = data()->getUserbase();
    // Both balances must cover their part of the price. With 400 coins a price of 500 is refused,
    // no matter how many diamonds there are.
    if (user.SoftMoney >= coins && user.HardMoney >= diamonds) return true;
    MessageBoxEx_Tq::showOk(text(15), getCostString(coins, diamonds) + text(14), nullptr, nullptr);
    return false;
}

void MenuFriendBooster::onBuySlot(engine::ui::Button* button) {
    // The button's tag is the slot's lock state and the parent's tag its number, both set in
    // refreshBoosters. Only lock state 1 can be bought.
    if (!button || button->getTag() != 1 || !button->getParent() || buyPending) return;
    const int slot = button->getParent()->getTag();
    const int coins = slotPrice("costSoft", slot);
    const int diamonds = slotPrice("costHard", slot);
    if (!checkBuy(coins, diamonds)) return;
    ConfirmDialog::confirm(
        text(233),
        fillTexts(text(232), {getCostString(coins, diamonds), QuorvelLib::i2string(slot + 1), "1"}), 0, 10,
        this, kBuySlotDialog, slot);
}

// Both questions of this screen come back here, told apart by dialogId. param is the slot for a
// purchase and the user's id for a deletion.
void MenuFriendBooster::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    if (buttonCode != 10) return;
    if (dialogId == kBuySlotDialog) {
        // The dialog is a scene of its own and is popped before the request goes out, so that the
        // waiting hint belongs to this screen.
        QuorvelLib::Director::popScene();
        if (buyPending) return;
        // The slot is kept for answerBuySlot, which unlocks and charges by it.
        getIntTable()["CFM_BUY_SLOT"] = param;
        auto request = headed<ts::buySlot::Request>();
        request.__set_Slot(int8_t(param));
        buyPending = true;
        send(kBuySlotCode, request);
    } else if (dialogId == kDeleteFriendDialog) {
        QuorvelLib::Director::popScene();
        getIntTable()["CONFIRM_DELETE_FRIEND"] = param;
        auto request = headed<ts::deleteFriend::Request>();
        request.__set_DeleteFriendId(param);
        send(kDeleteFriendCode, request);
    }
}

void MenuFriendBooster::onFightFriend(engine::ui::Button* button) {
    if (!button || !button->getParent() || matchPending) return;
    // Kept so that answerMatch can change this row once the match is computed. The pending flag
    // allows one match at a time, so the button and the answer belong together.
    fightButton = button;
    auto request = headed<ts::calcMatch::Request>();
    request.__set_TeamId0(data()->getUserbase().Id);
    // The row's tag is the friend's id; the user's own team is always team 0.
    request.__set_TeamId1(button->getParent()->getTag());
    request.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
    request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_USER);
    request.__set_MatchMode(clubsim::structs::MatchMode::MODE_FRIENDLY);
    request.__set_Rouse(false);
    request.__set_PiecesIDsLocked({});
    matchPending = true;
    send(kMatchCode, request);
}

// --- Labels ------------------------------------------------------------------------------------

void MenuFriendBooster::updateBoostLimit() {
    // Reads the counts as they are now, so it has to be called after every change to them, as
    // answerCallHelp and answerBoost do.
    const auto& user = data()->getUserbase();
    setLabel(getRootNode(), "boostLimit",
             fillTexts(text(237), {QuorvelLib::i2string(int8_t(user.BoostFriendCount)),
                                   QuorvelLib::i2string(boostAllowance())}));
    setLabel(getRootNode(), "callHelpLimit",
             fillTexts(text(238), {QuorvelLib::i2string(int8_t(user.CallHelpCount)),
                                   QuorvelLib::i2string(callAllowance())}));
}

void MenuFriendBooster::UpdateFightFriendCount() {
    setLabel(getRootNode(), "fightFriendLimit",
             fillTexts(text(1557), {QuorvelLib::i2string(data()->getAlreadyFriendlyCount()),
                                    QuorvelLib::i2string(data()->getGlobalVals().MaxFriendlyCount)}));
}

// --- The slot grid -----------------------------------------------------------------------------

void MenuFriendBooster::refreshBoosters(const std::vector<clubsim::structs::Booster>& slots) {
    // The list given may be the member itself, in which case there is nothing to copy.
    if (&slots != &boosters) boosters = slots;
    boosters.resize(answerRowsTaken(boosters.size(), "booster slots"));
    engine::ui::ScrollView* view = listView(kSlotList);
    FriendListFocus& focus = listFocus[kSlotList];
    if (view) view->removeAllChildren();
    // As in the other lists, the focus goes to the tab before its buttons are dropped.
    if (getState() == &focus) KeyMgr::setkeybyname(kTabNames[kSlotList]);
    focus.shutdown();
    int filled = 0;
    if (!boosters.empty()) {
        // Shown are the open slots and the first locked one, which is the next to buy. If slot 3
        // is the first locked of 6, four items appear; with none locked, all do.
        int lastShown = int(boosters.size()) - 1;
        for (size_t i = 0; i < boosters.size(); ++i)
            if (boosters[i].Lock == 1) {
                lastShown = int(i);
                break;
            }
        const int shown = lastShown + 1;
        for (int i = 0; i < shown; ++i) {
            const auto& slot = boosters[size_t(i)];
            engine::Node* item = engine::LayoutLoader::createNode(kSlotLayout);
            if (!item) continue;
            setLabel(item, "name", slot.Name);
            const int coins = slotPrice("costSoft", i);
            const int diamonds = slotPrice("costHard", i);
            // One label serves both currencies: coins if the slot costs any, otherwise diamonds.
            setLabel(item, "cost", QuorvelLib::i2string(coins > 0 ? coins : diamonds));
            setShown(item, "coin", coins > 0);
            setShown(item, "diamond", diamonds > 0);
            setLabel(item, "noname", textWith(225, boostRate()));
            setLabel(item, "get", QuorvelLib::string_format("+%d%%", boostRate()));
            if (auto* buy = seek<engine::ui::Button>(item, "BuySlot")) {
                // onBuySlot reads the lock state from here.
                buy->setTag(slot.Lock);
                buy->setSwallowTouches(false);
                buy->addTouchEventListener([this, buy](engine::Ref*, TouchEventType type) {
                    if (type != TouchEventType::Ended) return;
                    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                    onBuySlot(buy);
                });
                focus.registersimplebutton(QuorvelLib::string_format("BuySlot%d", i).c_str(), buy,
                                           kFocusOrigin);
            }
            item->setTag(slot.Slot);
            // Exactly one of the three faces shows: for sale, helped by a named friend, or open
            // and empty.
            const bool locked = slot.Lock == 1;
            const bool helped = !locked && !slot.Name.empty();
            setShown(item, "buy", locked);
            setShown(item, "onHelp", helped);
            setShown(item, "normal", !locked && !helped);
            const int c = i % kSlotColumns;
            const int r = i / kSlotColumns;
            // From seven items on, the grid hangs from the top of a growing content. With 8 shown
            // and a slot height H, the first row stands at 4H in a content 5H high, which fills it
            // to the top. Fewer items hang from the top of the fixed view. The size set after the
            // loop must follow the same rule.
            const float y = lastShown >= 6 ? kSlotHeight * float(shown / 2) - kSlotHeight * float(r)
                                           : kListHeight - kSlotHeight * float(r + 1);
            item->setPosition(engine::Vec2(kSlotWidth * float(c), y));
            if (view) view->addChild(item);
            // A slot counts as filled when its Id is 0 or more.
            if (slot.Id >= 0) ++filled;
        }
        if (view && lastShown >= 6)
            view->setInnerContainerSize(engine::Size(kListWidth, kSlotHeight * float(shown / 2 + 1)));
    }
    focus.scrollView = view;
    setLabel(getRootNode(), "boostCount", textWith(226, filled));
    setLabel(getRootNode(), "boostPower", textWith(227, filled * boostRate()));
    if (filled >= 4) {
        // Keeps switchCallButton and showCallPanels from bringing either panel back later.
        slotsFull = true;
        if (callHelpNode) callHelpNode->setVisible(false);
        if (nextHelpNode) nextHelpNode->setVisible(false);
        keepFocusOffHiddenCall();
    }
}

// --- Answers -----------------------------------------------------------------------------------

void MenuFriendBooster::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    const int code = requestCode(response);
    // The friendly mode is set before anything else, a failed match included.
    if (code == kMatchCode) data()->setCurGameMode(clubsim::structs::MatchMode::MODE_FRIENDLY);
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) {
        // A failed request clears its own flag and no other; without this its button would stay
        // dead. On success the answer functions clear the flags themselves.
        callPending = callPending && code != kCallHelpCode;
        boostPending = boostPending && code != kBoostCode;
        buyPending = buyPending && code != kBuySlotCode;
        matchPending = matchPending && code != kMatchCode;
        return;
    }
    switch (code) {
        case kMatchCode:
            answerMatch(response);
            break;
        case kSearchCode: {
            hideWebHint();
            ts::searchFriends::Response answer;
            if (!takeAnswer(response, answer)) return;
            searchResults = answer.FoundPreFriends;
            // A search without a hit shows the recommendations in place of an empty list.
            if (searchResults.empty())
                refreshTuiJianFriends(recommendedUsers, true);
            else
                refreshTuiJianFriends(searchResults, false);
            break;
        }
        case kAskFriendCode: {
            hideWebHint();
            ts::requestFriend::Response answer;
            if (!takeAnswer(response, answer)) return;
            const int id = getIntTable()["onAdd"];
            const bool shownRecommended = currentList == kSearchList && listShowsRecommended;
            for (auto it = recommendedUsers.begin(); it != recommendedUsers.end(); ++it) {
                if (it->Id != id) continue;
                // The recommendation goes even when search results are on show, but the pending
                // rows then count in searchResults and stay as they are. Otherwise, with entry 2
                // removed, a pending index 7 becomes 6. Built rows need nothing, as they carry the
                // id.
                const int removed = int(it - recommendedUsers.begin());
                recommendedUsers.erase(it);
                // The pending rows past the entry read the entries one place up.
                if (shownRecommended)
                    for (JiLvinfo& row : lists[kSearchList].pendingRows())
                        if (row.index > removed) row.index -= 1;
                break;
            }
            removeRowOf(id, {"onFriendDetail", "onAdd"});
            break;
        }
        case kAnswerRequestCode: {
            hideWebHint();
            ts::getFriendRequests::Response answer;  // the record the game reads 43 as
            if (!takeAnswer(response, answer)) return;
            const int id = getIntTable()["onXuznZe"];
            removeRowOf(id, {"onFriendDetail", "onPass", "onRefuse"});
            // Accepted or refused, the request is settled, so the red dot counts one less. The
            // friends are then fetched again without a change of tab.
            friendRequestCount -= 1;
            setCountRedPointNew("frcount", friendRequestCount);
            getFriends(false);
            break;
        }
        case kRequestsCode: {
            hideWebHint();
            ts::getFriendRequests::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshFriendRequests(answer.FriendsWithRequest);
            break;
        }
        case kFriendsCode: {
            hideWebHint();
            ts::getFriends::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshFriends(answer.Friends, answer.GuildFriends);
            break;
        }
        case kCallHelpCode:
            answerCallHelp(response, true);
            break;
        case kHelpTimeCode:
            answerCallHelp(response, false);
            break;
        case kBoostersCode: {
            hideWebHint();
            ts::getBoosters::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshBoosters(answer.Boosters);
            break;
        }
        case kBuySlotCode:
            answerBuySlot(response);
            break;
        case kCallingHelpCode: {
            hideWebHint();
            ts::getFriendsCallingHelp::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshFriendsCallingHelp(answer.Friends);
            break;
        }
        case kBoostCode:
            answerBoost(response);
            break;
        case kDeleteFriendCode: {
            hideWebHint();
            ts::deleteFriend::Response answer;
            if (!takeAnswer(response, answer)) return;
            // Only the row is removed. The friends vector keeps its entry, so the indices of rows
            // still pending remain right.
            removeRowOf(getIntTable()["CONFIRM_DELETE_FRIEND"], {"btnchakan", "btnDelete", "btnFightFriend"});
            break;
        }
        case kRecommendCode: {
            hideWebHint();
            ts::recommendFriends::Response answer;
            if (!takeAnswer(response, answer)) return;
            recommendedUsers = answer.RecommendFriendsList;
            refreshTuiJianFriends(recommendedUsers, true);
            break;
        }
        default:
            break;
    }
}

// Serves both the call itself and the plain question for the waiting time. Both set the call
// state; only a real call is charged and counted.
void MenuFriendBooster::answerCallHelp(engine::HttpResponse* response, bool called) {
    hideWebHint();
    if (called) callPending = false;
    ts::callHelp::Response answer;
    if (!takeAnswer(response, answer)) return;
    // Less than 1 left means a new call may go out. Otherwise the rest goes to remainTime, which
    // onUpdate counts down.
    if (answer.LeftTime < 1) {
        switchCallButton(true);
    } else {
        switchCallButton(false);
        remainTime = float(answer.LeftTime);
    }
    if (!called) return;
    auto& user = data()->getUserbase();
    // The balance is brought up to date here, since this handler takes only the waiting time from
    // the answer.
    user.__set_SoftMoney(
        balanceAfter(user.SoftMoney, priceTimes(user.Level, data()->getGlobalVals().CallHelpCostSoftMoney)));
    user.__set_CallHelpCount(int8_t(user.CallHelpCount + 1));
    updateBoostLimit();
}

void MenuFriendBooster::answerBoost(engine::HttpResponse* response) {
    hideWebHint();
    boostPending = false;
    ts::boostFriend::Response answer;
    if (!takeAnswer(response, answer)) return;
    // The row goes whatever the result is, as the results below 0 or above 2 show no message of
    // their own.
    removeRowOf(getIntTable()["onBoost"], {"onFriendDetail", "BtnBoost"});
    const int result = int8_t(answer.Result);
    if (result == 0) {
        GlobalData* store = data();
        // A copy, because setUserbase replaces the stored record, and both the gained experience
        // and the level comparison need the values from before.
        const clubsim::structs::Userbase old = store->getUserbase();
        const int gained = store->getDeltaExp(answer.UserBase.Level, answer.UserBase.Exp, old.Level, old.Exp);
        store->setOldUserbase(old);
        store->setUserbase(answer.UserBase);
        if (old.Level < answer.UserBase.Level) {
            auto* levelUp = new MenuLevelUp();
            // The screen is handed over only if both steps of its set-up succeed; otherwise it is
            // deleted here, since nothing else owns it yet.
            if (levelUp->setInitParams() && levelUp->initChecked()) {
                levelUp->autorelease();
                QuorvelLib::Director::pushScene(levelUp);
            } else {
                delete static_cast<engine::Ref*>(levelUp);
            }
        } else {
            showRiseUpMsg(textWith(221, gained), RiseUpMsgType_Text, false);
        }
        friendCallHelpCount -= 1;
        setCountRedPointNew("fchcount", friendCallHelpCount);
    } else if (result == 1 || result == 2) {
        // Result 1 takes text 223 and result 2 text 224. The count of open calls falls only after
        // a boost that worked.
        ConfirmDialog::confirm(text(222), text(result == 1 ? 223 : 224), 40, nullptr, 0, 0);
    }
    updateBoostLimit();
}

void MenuFriendBooster::answerBuySlot(engine::HttpResponse* response) {
    hideWebHint();
    buyPending = false;
    ts::buySlot::Response answer;
    if (!takeAnswer(response, answer)) return;
    const int slot = getIntTable()["CFM_BUY_SLOT"];
    // The remembered slot is checked against the current list, since it indexes both boosters and
    // the price lists below.
    if (slot < 0 || size_t(slot) >= boosters.size()) {
        engine::log("friends club: slot %d bought is not in the list of %zu; nothing unlocked", slot,
                    boosters.size());
        return;
    }
    // Unlocking it here makes the redraw move on to the next slot for sale: after buying slot 3,
    // slot 4 is the first locked one and five items show.
    boosters[size_t(slot)].__set_Lock(0);
    auto& user = data()->getUserbase();
    user.__set_SoftMoney(balanceAfter(user.SoftMoney, slotPrice("costSoft", slot)));
    user.__set_HardMoney(balanceAfter(user.HardMoney, slotPrice("costHard", slot)));
    const std::vector<clubsim::structs::Booster> slotsNow = boosters;
    refreshBoosters(slotsNow);
}

void MenuFriendBooster::answerMatch(engine::HttpResponse* response) {
    hideWebHint();
    matchPending = false;
    ts::calcMatch::Response answer;
    // This answer asks for no achievement check; the bit only goes.
    if (!takeAnswer(response, answer, false)) return;
    const int result = int8_t(answer.Result);
    GlobalData* store = data();
    // The match is put into the store before the preview screen is pushed.
    storeComputedMatch(store, answer);
    store->setEnergyGot(answer.EnergyGot);
    clubsim::structs::Userbase& user = store->getUserbase();
    user.__set_pvpCount(int8_t(user.pvpCount + 1));
    // Goods are stored for result 0 only, while the match itself, the score and the users are
    // stored for every result.
    if (result == 0) {
        storeMatchGoods(store, answer, answer.RobPieces);
    }
    store->setGotCampScore(answer.CreditGot);
    storeLiveMatchUsers(store, answer);
    ScreenCreators::shared().push(ScreenType::ScnPreview);
    // Counted here so that the label written next already includes this match.
    store->setAlreadyFriendlyCount(store->getAlreadyFriendlyCount() + 1);
    UpdateFightFriendCount();
    // The swap is made only while the button still hangs in a row.
    if (fightButton && fightButton->getParent()) {
        setShown(fightButton->getParent(), "btnFightFriend", false);
        setShown(fightButton->getParent(), "hasFightFriended", true);
    }
}

}  // namespace tq
