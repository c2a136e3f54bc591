// The guild hub (MenuUnion.h). Layout "res/uis/ccbUnionFlat.csb".
#include "screens/social/MenuUnion.h"

#include <algorithm>

#include "confirmJoinGuild_types.h"
#include "createGuild_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "promoteGuildManager_types.h"
#include "screens/social/MenuUnionIconSet.h"
#include "screens/social/UnionModes.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;

// The offset given with each focus registration and each initex call that takes one.
const engine::Vec2 kPointer(100, 0);
// setTabContent hides all of these before showing one, so a new page needs its name here or it
// stays visible under the others.
const char* const kPages[] = {"n0", "n1", "n2"};
// The x of a guild row in its list.
constexpr float kRowX = 10.0f;
// The join-mode row of the form, the first below the two text fields.
bool inModeRow(const std::string& name) {
    return name == "onPrevMode" || name == "onNextMode";
}

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A label the layout lacks is passed over, so callers need not check for it.
void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}

using lookup::setShown;

// The first check of the touch handlers: only a finished touch passes, and the click sounds just
// for that one, not for the begin and move events.
bool ended(engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    return true;
}

// The id comes from the active login, not from the user record that setGuildMemberSelf compares
// with.
int userId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

// The tag of the touched control's row, or -1.
int rowTagOf(engine::Ref* sender) {
    auto* control = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = control ? control->getParent() : nullptr;
    return row ? row->getTag() : -1;
}

// The picture name of an emblem of the catalogue; empty for one the catalogue lacks, which adds
// nothing to the catalogue.
std::string emblemName(int symbolId) {
    const auto& symbols = data()->getSymbolSystem().Symbols;
    auto found = symbols.find(symbolId);
    return found == symbols.end() ? std::string() : found->second.Name;
}

}  // namespace

// On the join-mode row the form does not move by itself. MenuUnion::up sees the same row name and
// hands the keys to the description, which belongs to a separate focus.
int UnionFormFocus::up() {
    if (inModeRow(getCurName())) return 1;
    return keyControl_gezi::up();
}

int UnionFormFocus::down() {
    // Below the name comes the description, which is not among this focus's buttons, so
    // MenuUnion::down makes that step.
    if (getCurName() == "edtName") return 1;
    return keyControl_gezi::down();
}

// Sideways moves must not land on the name field. The base class moves first; if it reports 0 and
// the name is now current, the starting button is restored and 1 is returned, as for a move that
// did not happen.
int UnionFormFocus::left() {
    const std::string from = getCurName();
    if (from == "edtName") return 1;
    const int moved = keyControl_gezi::left();
    if (moved != 0 || getCurName() != "edtName") return moved;
    setkeybyname(from);
    return 1;
}

// The mirror of left(): the name field neither starts a sideways move nor receives one.
int UnionFormFocus::right() {
    const std::string from = getCurName();
    if (from == "edtName") return 1;
    const int moved = keyControl_gezi::right();
    if (moved != 0 || getCurName() != "edtName") return moved;
    setkeybyname(from);
    return 1;
}

// The screen holds its own reference to each popup, so hidePopup can detach them without freeing
// them; that reference is given up here.
MenuUnion::~MenuUnion() {
    if (memberPopup) memberPopup->release();
    if (secondPopup) secondPopup->release();
}

bool MenuUnion::onInit() {
    loadCSB(kLayout);
    // This mode lives in the shared GlobalData, so it outlasts the call and is seen beyond this
    // screen.
    data()->setFightFriendMode(FFM_GUILD);
    initbutton();
    showForm();
    return true;
}

void MenuUnion::initbutton() {
    engine::Node* root = getRootNode();
    for (const char* name : {"tabSearch", "tabCreate", "tabRecommend"}) {
        auto* tab = seek<engine::ui::Button>(root, name);
        // A tab missing from the layout is skipped, and the others still work.
        if (!tab) continue;
        tab->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onTab(sender, type); });
        registersimplebutton(name, tab, kPointer);
    }
    // The key focus starts only after the tabs are registered, so it has buttons to stand on.
    initex(this);
}

void MenuUnion::onTab(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    // In these two states the tab column is closed: the touch still clicks, but neither the marker
    // nor the page changes.
    if (curTab == kTabLocked || curTab == 7) return;
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab) return;
    if (engine::Node* marker = seek<engine::Node>(getRootNode(), "curChoice")) {
        marker->setVisible(true);
        marker->setPositionY(tab->getPositionY());
    }
    // The layout tag of a tab is its tab number. Touching the open tab again stops here, so its
    // page is not reset and the recommended list is not requested a second time.
    if (tab->getTag() == curTab) return;
    curTab = tab->getTag();
    setTabContent(curTab);
}

// Gives the focus of the page now open, or null when curTab is not one of the three pages; right()
// then stays on the tabs.
CBaseKeyState* MenuUnion::pageFocus() {
    switch (curTab) {
        case kTabSearch:
            return &searchFocus;
        case kTabCreate:
            return &formFocus;
        case kTabRecommend:
            return &recommendFocus;
        default:
            return nullptr;
    }
}

// Switches pages in a fixed order: release the page focuses, hide every page and the hint, show
// the new page, then run its setup. Callers set curTab themselves, as this method does not.
void MenuUnion::setTabContent(int tab) {
    // A page's state leaves with its page: the keys go back to the tabs.
    for (ListFocus* focus : {&searchFocus, &recommendFocus}) focus->release();
    formFocus.release();
    descFocus.release();
    engine::Node* root = getRootNode();
    for (const char* page : kPages) setShown(root, page, false);
    // The hint on the empty panel before a tab is chosen.
    setShown(root, "tabHint", false);
    // Page names run one behind the tab numbers, so tab 2 shows "n1".
    setShown(root, QuorvelLib::string_format("n%d", tab - 1).c_str(), true);
    switch (tab) {
        case kTabSearch:
            searchsetui();
            break;
        case kTabCreate:
            createui();
            break;
        case kTabRecommend:
            tuijianui(kTabRecommend);
            break;
        default:
            break;
    }
}

void MenuUnion::searchsetui() {
    focusName = "tabSearch";
    // The key picks which lazy list onUpdate serves: 0 for the search results, 1 for the
    // recommended guilds.
    listKey = 0;
    engine::Node* root = getRootNode();
    setShown(root, "searchFaild", false);
    // Registered buttons mean the page was set up on an earlier visit. Going on would add the
    // listener and the focus entries again.
    if (!searchFocus.getButtons().empty()) return;
    auto* button = seek<engine::ui::Button>(root, "btnSearch");
    if (button)
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSearch(sender, type); });
    searchFocus.registersimplebutton("btnSearch", button, kPointer);
    searchFocus.registerTextField("edtSearch", seek<engine::ui::TextField>(root, "edtSearch"), kPointer);
    searchFocus.scrollView = seek<engine::ui::ScrollView>(root, "uionGrid");
    // Initialised here, so a later right() only has to call activate().
    searchFocus.initex(this, kPointer);
}

void MenuUnion::createui() {
    focusName = "tabCreate";
    // The form is wired once; a later visit keeps the typed text and the chosen values as they
    // are.
    if (!formFocus.getButtons().empty()) return;
    engine::Node* root = getRootNode();
    using Handler = void (MenuUnion::*)(engine::Ref*, engine::ui::TouchEventType);
    // Pairs each button's layout name with its handler. The layout name is also the focus name,
    // which inModeRow and setkeybyname rely on.
    const std::pair<const char*, Handler> buttons[] = {
        {"onPrevMode", &MenuUnion::onPrevMode}, {"onNextMode", &MenuUnion::onNextMode},
        {"onDecFans", &MenuUnion::onDecFans},   {"onIncFans", &MenuUnion::onIncFans},
        {"onDecLimit", &MenuUnion::onDecLimit}, {"onIncLimit", &MenuUnion::onIncLimit},
        {"onIcon", &MenuUnion::onIcon},         {"onCreateUion", &MenuUnion::onCreateUion},
    };
    formFocus.registerTextField("edtName", seek<engine::ui::TextField>(root, "edtName"), kPointer);
    for (const auto& [name, handler] : buttons) {
        auto* button = seek<engine::ui::Button>(root, name);
        if (!button) continue;
        // A structured binding cannot be captured by a lambda before C++20, so the handler is
        // copied into a plain variable first.
        const Handler bound = handler;
        button->addTouchEventListener([this, bound](engine::Ref* sender, engine::ui::TouchEventType type) {
            (this->*bound)(sender, type);
        });
        formFocus.registersimplebutton(name, button, kPointer);
    }
    // The description has a focus of its own, because it lies between the name and the join-mode
    // row and up() and down() switch to it by hand. Neither form focus is initialised here; that
    // waits for the first key that enters it.
    descFocus.registerTextField("edtDesc", seek<engine::ui::TextField>(root, "edtDesc"), kPointer);
}

// Asks for the list on each opening of the tab. The rows of the last answer stay until the new one
// reaches fillList.
void MenuUnion::tuijianui(int tab) {
    focusName = "tabRecommend";
    listKey = 1;
    sendGuildList(ts::getGuildList::GUILD_LIST_TYPE::GLT_RECOMMEND, std::string());
    // Remembered so that the reply can be matched with the tab that asked for it.
    requestTab = tab;
}

void MenuUnion::onSearch(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    auto* field = seek<engine::ui::TextField>(getRootNode(), "edtSearch");
    // A search of nothing but spaces becomes empty here and gets the message below instead of a
    // request.
    const std::string search = QuorvelLib::Trim(field ? field->getString() : std::string());
    if (search.empty()) {
        MessageBoxEx_Tq::showOk("", QuorvelLib::fixedText("请输入内容!"), this, nullptr);
        return;
    }
    // The old results go as soon as the search is sent, so they are not taken for the answer to
    // the new words.
    emptyList(0);
    sendGuildList(ts::getGuildList::GUILD_LIST_TYPE::GLT_SEARCH, search);
    requestTab = kTabSearch;
}

// Shared by the search and the recommended list, which passes an empty search string. No web hint
// is shown here, so the reply branch hides none.
void MenuUnion::sendGuildList(ts::getGuildList::GUILD_LIST_TYPE::type type, const std::string& search) {
    ts::getGuildList::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_GuildListType(type);
    request.__set_SearchString(search);
    sendBinaryRequestone(kGuildListCode, &request, nullptr);
}

// Positions count upwards from the bottom. While the rows fit, they hang from the top of the view.
// Beyond that they use the grown container: if 3 fit and n is 5, rows 0 and 4 stand at 5 and 1 row
// heights in a container of 6.
float MenuUnion::rowY(int i, int n) {
    const int fits = int(kListHeight / kRowHeight);
    return n > fits ? kRowHeight * float(n - i) : kListHeight - kRowHeight * float(i + 1);
}

void MenuUnion::emptyList(int key) {
    ListFocus& focus = key == 0 ? searchFocus : recommendFocus;
    LazyList& rows = key == 0 ? searchRows : recommendRows;
    auto* view = seek<engine::ui::ScrollView>(getRootNode(), key == 0 ? "uionGrid" : "recommendGrid");
    // The pending rows are cleared even when the view is missing, so no row of the old list can
    // still be built.
    rows.clear();
    if (!view) return;
    // The rows leave the focus before they leave the list, so nothing focused is freed.
    std::vector<engine::Node*> built(view->getChildren().begin(), view->getChildren().end());
    for (engine::Node* row : built) {
        // Optional, because a child of the list need not carry this button.
        if (auto* button = seek<engine::ui::Button>(row, "onUnionDetail", Seek::Optional))
            focus.unregisterTapButton(button);
    }
    // The recommended focus holds only row buttons and ends up empty here, so its next first row
    // starts it anew. The search focus keeps its own button and field.
    if (focus.getButtons().empty()) focus.release();
    view->removeAllChildren();
}

// The caller must have stored the guilds in searchResults or recommended already: this only queues
// places, and realcreatavatar reads the guild from those maps when a row is built.
void MenuUnion::fillList(int key, const Guilds& guilds) {
    emptyList(key);
    auto* view = seek<engine::ui::ScrollView>(getRootNode(), key == 0 ? "uionGrid" : "recommendGrid");
    if (!view) return;
    ListFocus& focus = key == 0 ? searchFocus : recommendFocus;
    LazyList& rows = key == 0 ? searchRows : recommendRows;
    focus.scrollView = view;
    const int n = int(guilds.size());
    // The test matches the one in rowY, and both must change together, or the rows would be placed
    // for a container of another height.
    const float height =
        n > int(kListHeight / kRowHeight) ? kRowHeight * float(n + 1) : view->getContentSize().height;
    view->setInnerContainerSize(engine::Size(view->getContentSize().width, height));
    view->jumpToTop();
    rows.bind(
        view, [this, key](const JiLvinfo& row) { realcreatavatar(row, key); }, kRowHeight);
    int i = 0;
    for (const auto& entry : guilds) {  // ascending guild id
        // Each queued row carries its place and the guild id as its key; the id finds the guild
        // again even though the row is built later.
        rows.add(JiLvinfo{kRowX, rowY(i, n), i, entry.first, 0});
        ++i;
    }
}

void MenuUnion::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    (listKey == 0 ? searchRows : recommendRows).update();
}

void MenuUnion::realcreatavatar(const JiLvinfo& row, int key) {
    if (key != 0 && key != 1) return;
    // Each list's rows come from its own map, whichever tab asked last.
    const Guilds& guilds = key == 0 ? searchResults : recommended;
    // A row whose guild is no longer in the map is skipped without a message.
    auto found = guilds.find(row.key);
    if (found == guilds.end()) return;
    LazyList& rows = key == 0 ? searchRows : recommendRows;
    if (!rows.list()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    const clubsim::structs::structGuildBase& guild = found->second;
    ListFocus& focus = key == 0 ? searchFocus : recommendFocus;
    // Taken before this row's own button is registered, as the answer would be false afterwards.
    // The search focus already has entries from searchsetui, so in practice this concerns the
    // recommended list.
    const bool firstRow = focus.getButtons().empty();
    if (auto* detail = seek<engine::ui::Button>(item, "onUnionDetail")) {
        detail->setSwallowTouches(false);
        detail->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onUnionDetail(sender, type); });
        // The guild id serves as the focus name, which keeps the names distinct within one list.
        focus.registersimplebutton(QuorvelLib::i2string(guild.Id).c_str(), detail, kPointer);
    }
    setText(item, "unionName", guild.Name);
    setText(item, "state", unionModeName(guild.ConfirmMethod));
    // A guild without a fan minimum hides the whole node, so the 0 written next is not seen.
    setShown(item, "minFansNode", guild.MinFans > 0);
    setText(item, "minFans", QuorvelLib::i2string(guild.MinFans));
    setText(item, "unionMember",
            QuorvelLib::string_format("%d/%d", int(guild.CurMembers), int(guild.MaxMembers)));
    setText(item, "unionFans", QuorvelLib::i2string(guild.Fans));
    data()->setEmblem(emblemName(guild.Symbol).c_str(), seek<engine::Node>(item, "emblem"));
    // onUnionDetail gets the guild id back from this tag through rowTagOf.
    item->setTag(guild.Id);
    item->setPosition(engine::Vec2(row.x, row.y));
    rows.list()->addChild(item);
    // The first row of a list shown binds its state: the focus goes to the list.
    if (firstRow && key == listKey && !focus.getButtons().empty()) {
        focus.scrollView = rows.list();
        focus.initex(this, kPointer);
        focus.updata(0.0f);  // the pointer follows at once, not a frame later
    }
}

void MenuUnion::onUnionDetail(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    const int guildId = rowTagOf(sender);
    if (guildId < 0) return;
    selectedGuildId = guildId;
    // The id is handed over through GlobalData before the push, so it is in place when the members
    // screen opens.
    data()->setCurGuildId(guildId);
    ScreenCreators::shared().push(ScreenType::MenuUnionMembers);
}

// --- The founding form ------------------------------------------------------------------------

void MenuUnion::showForm() {
    engine::Node* root = getRootNode();
    setText(root, "curMode", text(MODE_NAMES[joinMode]));
    setText(root, "minFans", QuorvelLib::i2string(minFans));
    setText(root, "limitPlayer", QuorvelLib::i2string(memberLimit));
    setText(root, "createCost", QuorvelLib::i2string(data()->getGlobalVals().CreateGuildSoftCost));
    showPendingEmblem();
}

void MenuUnion::showPendingEmblem() {
    engine::Node* holder = seek<engine::Node>(getRootNode(), "newEmblem");
    if (!holder) return;
    // The previous emblem goes first, or a second choice would be drawn over it.
    holder->removeAllChildren();
    data()->setEmblem(emblemName(pendingSymbol).c_str(), holder);
}

int MenuUnion::getUnionConfirmMethodString(int mode) const {
    // MODE_NAMES has text ids for modes 0 to 2; for anything else the result is 0 and the array is
    // not touched.
    if (mode < 0 || mode > 2) return 0;
    return MODE_NAMES[mode];
}

void MenuUnion::onPrevMode(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    // Adding 2 steps back by one without going negative: 0 becomes 2, 2 becomes 1.
    joinMode = (joinMode + 2) % 3;
    setText(getRootNode(), "curMode", text(MODE_NAMES[joinMode]));
}

void MenuUnion::onNextMode(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    joinMode = (joinMode + 1) % 3;
    setText(getRootNode(), "curMode", text(MODE_NAMES[joinMode]));
}

void MenuUnion::onDecFans(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    // Steps of 100 that stop at zero: 250 becomes 150, and 50 becomes 0.
    minFans = minFans < 100 ? 0 : minFans - 100;
    setText(getRootNode(), "minFans", QuorvelLib::i2string(minFans));
}

void MenuUnion::onIncFans(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    minFans += 100;
    setText(getRootNode(), "minFans", QuorvelLib::i2string(minFans));
}

void MenuUnion::onDecLimit(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    const int low = data()->getGlobalVals().UnionRecommendMin;
    // The lower bound comes from the global values. With a bound of 10, both 11 and 10 give 10,
    // and a value already below it is lifted to it.
    memberLimit = memberLimit > low ? memberLimit - 1 : low;
    setText(getRootNode(), "limitPlayer", QuorvelLib::i2string(memberLimit));
}

void MenuUnion::onIncLimit(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    const int high = data()->getGlobalVals().UnionRecommendMax;
    // The same clamp at the upper end: a value at or above the bound becomes the bound.
    memberLimit = memberLimit < high ? memberLimit + 1 : high;
    setText(getRootNode(), "limitPlayer", QuorvelLib::i2string(memberLimit));
}

void MenuUnion::onIcon(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    auto* picker = new MenuUnionIconSet();
    if (!picker->setInitParams() || !picker->initChecked()) {
        // Until autorelease() is called the picker belongs to this method, so a failed setup
        // deletes it here.
        delete static_cast<engine::Ref*>(picker);
        return;
    }
    picker->autorelease();
    QuorvelLib::Director::pushScene(picker);
}

// Takes the emblem chosen for the new guild. It only changes the form's preview; the server learns
// of it in onCreateUion.
void MenuUnion::setTempUnionSymbol(int symbolId) {
    pendingSymbol = symbolId;
    showPendingEmblem();
}

void MenuUnion::onCreateUion(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    // Checked before anything is read from the form, so too few coins end the attempt without a
    // request.
    if (!checkIsCoinEnough(data()->getGlobalVals().CreateGuildSoftCost, true)) return;
    engine::Node* root = getRootNode();
    auto* nameField = seek<engine::ui::TextField>(root, "edtName");
    auto* descField = seek<engine::ui::TextField>(root, "edtDesc");
    const std::string name = nameField ? nameField->getString() : std::string();
    const std::string brief = descField ? descField->getString() : std::string();
    // Trimming only decides whether the name is blank; the name is sent as it was typed.
    if (QuorvelLib::Trim(name).empty()) {
        MessageBoxEx_Tq::showOk("", text(475), nullptr, nullptr);
        return;
    }
    clubsim::structs::structGuildBase base;
    base.__set_Name(name);
    base.__set_Brief(brief);
    base.__set_Symbol(int16_t(pendingSymbol));
    base.__set_ConfirmMethod(int8_t(joinMode));
    base.__set_MinFans(minFans);
    base.__set_MaxPlayersPerUser(int8_t(memberLimit));
    ts::createGuild::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_NewGuildBase(base);
    sendBinaryRequestone(kCreateCode, &request, nullptr);
    showWebHint();
}

// --- The user's own guild ---------------------------------------------------------------------

void MenuUnion::onAgree(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    sendConfirm(sender, true);
}

void MenuUnion::onReject(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    sendConfirm(sender, false);
}

// The row's tag is an index into the own guild's member list, where users waiting to join stand
// beside the members, told apart by Confirmed.
void MenuUnion::sendConfirm(engine::Ref* sender, bool accept) {
    const clubsim::structs::structGuildDetail& guild = data()->getMyGuild();
    const int index = rowTagOf(sender);
    if (index < 0 || size_t(index) >= guild.GuildMembers.size()) {
        engine::log("guild: no join request at index %d", index);
        return;
    }
    // The reply branch takes the entry and the verdict from these two fields, not from the answer,
    // so they must be set before the request goes out.
    confirmIndex = index;
    confirmAccept = accept;
    ts::confirmJoinGuild::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_UserIdConfirm(guild.GuildMembers[size_t(index)].GuildUserBase.Id);
    request.__set_GuildId(guild.GuildBase.Id);
    request.__set_ConfirmResult(accept ? ts::confirmJoinGuild::CONFIRM_RESULT::ACCEPT
                                       : ts::confirmJoinGuild::CONFIRM_RESULT::REJECT);
    sendBinaryRequestone(kConfirmJoinCode, &request, nullptr);
    showWebHint();
}

void MenuUnion::sendPromote(bool upgrade) {
    const clubsim::structs::structGuildDetail& guild = data()->getMyGuild();
    // selectedMemberIndex is -1 after a finished change of office, so the index is checked before
    // the list is read.
    if (selectedMemberIndex < 0 || size_t(selectedMemberIndex) >= guild.GuildMembers.size()) {
        engine::log("guild: no member at index %d", selectedMemberIndex);
        return;
    }
    ts::promoteGuildManager::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_UserIdPromote(guild.GuildMembers[size_t(selectedMemberIndex)].GuildUserBase.Id);
    request.__set_GuildId(guild.GuildBase.Id);
    request.__set_PromoteResult(upgrade ? ts::promoteGuildManager::PROMOTE_RESULT::UPGRADE
                                        : ts::promoteGuildManager::PROMOTE_RESULT::DEGRADE);
    // Kept for the reply, which sets the role according to what was asked.
    lastPromoteUpgrade = upgrade;
    sendBinaryRequestone(kPromoteCode, &request, nullptr);
    showWebHint();
    hidePopupDelay();
}

void MenuUnion::onSetManager(engine::Ref*) {
    sendPromote(true);
}

void MenuUnion::onRemoveManager(engine::Ref*) {
    sendPromote(false);
}

void MenuUnion::onUserDetail(engine::Ref*) {
    const clubsim::structs::structGuildDetail& guild = data()->getMyGuild();
    if (selectedMemberIndex < 0 || size_t(selectedMemberIndex) >= guild.GuildMembers.size()) return;
    // The chosen member's record goes into GlobalData before the detail screen is pushed.
    data()->setCurUserBrief(guild.GuildMembers[size_t(selectedMemberIndex)].GuildUserBase);
    ScreenCreators::shared().push(ScreenType::MenuUserDetail);
    hidePopup();
}

void MenuUnion::onUnionMember(engine::Ref*) {
    data()->setCurGuildId(selectedGuildId);
    ScreenCreators::shared().push(ScreenType::MenuUnionMembers);
    hidePopup();
}

void MenuUnion::onCancel(engine::Ref*) {
    setTabContent(kTabLocked);
    // From here onTab ignores touches, since it returns early while curTab is kTabLocked.
    curTab = kTabLocked;
}

void MenuUnion::onHide(engine::Ref*, int) {
    hidePopup();
}

void MenuUnion::hidePopup() {
    for (engine::Node* popup : {memberPopup, secondPopup}) {
        // A popup that is not on screen has no parent and is left alone, so calling this twice
        // does no harm.
        if (popup && popup->getParent()) popup->removeFromParent();
    }
}

void MenuUnion::hidePopupDelay() {
    if (!memberPopup) return;
    // The wait runs as an action on memberPopup itself, and hidePopup then detaches both popups.
    memberPopup->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { hidePopup(); })}));
}

void MenuUnion::addMemberToMyUnionByIndex(int index) {
    auto& members = data()->getMyGuild().GuildMembers;
    if (index < 0 || size_t(index) >= members.size()) return;
    // A copy, not a reference, because the erase below shifts the entries and would leave a
    // reference on another member.
    clubsim::structs::structGuildMember newcomer = members[size_t(index)];
    newcomer.__set_Confirmed(1);
    members.erase(members.begin() + index);
    // Members stay ordered by fans: the newcomer goes after those with as many fans or more.
    auto place =
        std::find_if(members.begin(), members.end(), [&](const clubsim::structs::structGuildMember& m) {
            // Entries not yet confirmed are passed over when the place is sought. With confirmed
            // members at 900, 500 and 300 fans, a newcomer with 500 goes before the 300. If nobody
            // has fewer, find_if gives end() and the newcomer goes last.
            return m.Confirmed == 1 && m.GuildUserBase.Fans < newcomer.GuildUserBase.Fans;
        });
    members.insert(place, newcomer);
    setGuildMemberSelf();
}

void MenuUnion::removeMemberFromMyUnionByIndex(int index) {
    auto& members = data()->getMyGuild().GuildMembers;
    if (index < 0 || size_t(index) >= members.size()) return;
    members.erase(members.begin() + index);
    // Erasing shifts the later entries, so the pointer to the user's own entry must be set anew.
    setGuildMemberSelf();
}

void MenuUnion::setGuildMemberSelf() {
    // The list has moved: the entry is found again, none when the user is not in it (a kept
    // pointer into the old list would point at freed or another member's memory).
    clubsim::structs::structGuildMember* self = nullptr;
    for (auto& member : data()->getMyGuild().GuildMembers) {
        if (member.GuildUserBase.Id == data()->getUserbase().Id) {
            self = &member;
            break;
        }
    }
    data()->setGuildMemberSelf(self);
}

void MenuUnion::setUnionSymbol() {
    data()->setEmblem(emblemName(data()->getMyGuild().GuildBase.Symbol).c_str(),
                      seek<engine::Node>(getRootNode(), "myemblem"));
}

// --- The remote -------------------------------------------------------------------------------

void MenuUnion::left() {
    // From a page back to the tabs; the tabs themselves move as a column.
    if (getState()) {
        for (ListFocus* focus : {&searchFocus, &recommendFocus}) focus->release();
        formFocus.release();
        descFocus.release();
        return;
    }
    KeyMgr::left();
}

void MenuUnion::right() {
    // Inside a page this key is not handled here; the method only leads from the tabs into the
    // open page.
    if (getState()) return;
    if (curTab == kTabCreate) {
        if (formFocus.getButtons().empty()) return;
        // The first entry initialises the form's focus; later ones only activate it again.
        if (!formFocusStarted) {
            formFocusStarted = true;
            formFocus.initex(this, kPointer);
        } else {
            formFocus.activate(this);
        }
        return;
    }
    CBaseKeyState* page = pageFocus();
    if (!page || page->getButtons().empty()) return;
    // Both list focuses were initialised when they got their first entries, so activating them is
    // enough.
    if (page == &searchFocus) searchFocus.activate(this);
    if (page == &recommendFocus) recommendFocus.activate(this);
}

void MenuUnion::up() {
    // The form refuses this step in UnionFormFocus::up, which leaves it to be made here. The test
    // on the name keeps the other rows of the form out.
    if (getState() == &formFocus && inModeRow(formFocus.getCurName())) {
        // From the join-mode row up to the description.
        if (!descFocusStarted) {
            descFocusStarted = true;
            descFocus.initex(this, kPointer);
        } else {
            descFocus.activate(this);
        }
        return;
    }
    if (getState() == &descFocus) {
        // The form is activated first and then pointed at the name, so the keys land directly
        // above the description whatever was current before.
        formFocus.activate(this);
        formFocus.setkeybyname("edtName");
        return;
    }
    if (!getState()) KeyMgr::up();
}

void MenuUnion::down() {
    if (getState() == &formFocus && formFocus.getCurName() == "edtName") {
        // From the name down to the description.
        if (!descFocusStarted) {
            descFocusStarted = true;
            descFocus.initex(this, kPointer);
        } else {
            descFocus.activate(this);
        }
        return;
    }
    if (getState() == &descFocus) {
        formFocus.activate(this);
        // Leaving the description downwards enters the form at its join-mode row.
        formFocus.setkeybyname("onPrevMode");
        return;
    }
    // The tab column moves only when no page state holds the keys.
    if (!getState()) KeyMgr::down();
}

// --- Replies ----------------------------------------------------------------------------------

bool MenuUnion::acceptReply(int result, const std::string& message) {
    // A result of 0 means success. Anything else shows the server's message, and the caller must
    // stop without changing its data.
    if (result == 0) return true;
    MessageBoxEx_Tq::showOk("", message, nullptr, nullptr);
    return false;
}

void MenuUnion::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kGuildListCode: {
            ts::getGuildList::Response answer;
            if (!takeAnswer(response, answer)) return;
            if (curTab != requestTab) return;  // asked for a tab no longer shown
            if (!acceptReply(answer.Result, answer.Message)) return;
            if (requestTab == kTabSearch) {
                if (answer.GuildsDic.empty()) {
                    setShown(getRootNode(), "searchFaild", true);
                    return;
                }
                // The answer is local to this branch while the rows are built later, so the guilds
                // are copied into the member map before fillList queues them.
                searchResults = answer.GuildsDic;
                fillList(0, searchResults);
            } else {
                recommended = answer.GuildsDic;
                fillList(1, recommended);
            }
            break;
        }
        case kCreateCode: {
            // Taken down before the answer is checked, so a refusal does not leave the hint up.
            hideWebHint();
            ts::createGuild::Response answer;
            if (!takeAnswer(response, answer) || !acceptReply(answer.Result, answer.Message)) return;
            data()->setIsInGuild(true);
            data()->setMyGuild(answer.GuildDetail);
            // The server took the founding price; the answer carries no user record, so the
            // coins shown follow here.
            {
                clubsim::structs::Userbase& user = data()->getUserbase();
                user.__set_SoftMoney(
                    std::max(0, balanceAfter(user.SoftMoney, data()->getGlobalVals().CreateGuildSoftCost)));
            }
            break;
        }
        case kUpdateCode: {
            hideWebHint();
            ts::updateGuildBase::Response answer;
            if (!takeAnswer(response, answer) || !acceptReply(answer.Result, answer.Message)) return;
            // The guild data is taken from the pending update, not from the answer, and only after
            // the server has accepted it.
            data()->getMyGuild().GuildBase = pendingUpdate.GuildBase;
            setTabContent(kTabLocked);
            curTab = kTabLocked;
            break;
        }
        case kConfirmJoinCode: {
            hideWebHint();
            ts::confirmJoinGuild::Response answer;
            if (!takeAnswer(response, answer) || !acceptReply(answer.Result, answer.Message)) return;
            if (confirmAccept) {
                // The member list changes only now, after the server agreed: an accepted user
                // moves in among the confirmed members, a rejected one is erased.
                addMemberToMyUnionByIndex(confirmIndex);
                data()->getMyGuild().GuildBase = answer.GuildBase;
            } else {
                removeMemberFromMyUnionByIndex(confirmIndex);
            }
            confirmIndex = -1;
            break;
        }
        case kPromoteCode: {
            hideWebHint();
            ts::promoteGuildManager::Response answer;
            if (!takeAnswer(response, answer) || !acceptReply(answer.Result, answer.Message)) return;
            auto& members = data()->getMyGuild().GuildMembers;
            if (selectedMemberIndex >= 0 && size_t(selectedMemberIndex) < members.size()) {
                // The office follows the request (a toggle would turn a demoted member into a
                // manager).
                members[size_t(selectedMemberIndex)].__set_Role(
                    lastPromoteUpgrade ? clubsim::structs::GUILD_ROLE::GR_MANAGER
                                       : clubsim::structs::GUILD_ROLE::GR_NORMAL);
            }
            // The selection is spent; sendPromote and onUserDetail refuse to act until another
            // member is chosen.
            selectedMemberIndex = -1;
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
