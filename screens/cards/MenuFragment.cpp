// The player fragments (MenuFragment.h). Layout "res/uis/ccbFragment.csb".
#include "screens/cards/MenuFragment.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "codec/Thriftserialize.h"
#include "copyPlayer_types.h"
#include "disassemblyPlayers_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getFriends_types.h"
#include "getTargetClub_types.h"
#include "net/RequestUserData.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/hub/MenuMain.h"
#include "screens/story/MenuChapter.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "usePieces_types.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
const engine::Size kCardSize(258, 326);
const engine::Size kFragmentCardSize(258, 325);
// Key in the screen's int table under which onCloneConfirm leaves the chosen UniqueID, so that
// onClone can pick it up once the player has agreed.
constexpr const char* kCloneId = "cloneId";
// Tab kinds of a collecting row.
constexpr int kCompletable = 0;
constexpr int kCollecting = 1;
// Tab numbers index lists, rows, focuses, rebuild and tabButtons alike. The layout's node names
// count from 1, so tab 0 goes with "list1", "tab1" and "checkBox1".
constexpr int kCollectedTab = 0;
constexpr int kCollectingTab = 1;
constexpr int kCloneTab = 2;
constexpr int kDisassemblyTab = 3;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// Looks a bag entry up without creating one, which operator[] would do. The result points into the
// bag and must not be used after that entry is erased; null means there is no such key.
clubsim::structs::Goods* bagGoods(int id) {
    auto& bag = data()->getBag();
    auto found = bag.find(id);
    return found == bag.end() ? nullptr : &found->second;
}

// Same contract as bagGoods, for the owned cards: null when the id is not in the team, otherwise a
// pointer into the team's own map.
clubsim::structs::Player* teamPlayer(int id) {
    auto& players = data()->getUserTeam().Players;
    auto found = players.find(id);
    return found == players.end() ? nullptr : &found->second;
}

// The lookup is optional because one row layout serves several kinds of row; a label that isn't
// found is skipped without effect.
void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name, Seek::Optional)) label->setString(value);
}

void setShown(engine::Node* root, const std::string& name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(shown);
}

// The rank group of a fragment (9; 7; 5 and 2; 1 and 0), -1 for a rank without a group.
int rankGroup(int rank) {
    switch (rank) {
        case 9:
            return 0;
        case 7:
            return 1;
        case 5:
        case 2:
            return 2;
        case 1:
        case 0:
            return 3;
        default:
            return -1;
    }
}

// A fragment the lists can count: its Package must be at least 1 (a divisor and the pieces
// of an exchange).
bool usableFragment(const clubsim::structs::Goods& goods) {
    // Goods of other categories are passed over silently; only a fragment with a Package below 1
    // is logged. The lists divide by Package, so zero must not get past this check.
    if (int(goods.Category) != MenuFragment::kFragmentCategory) return false;
    if (goods.Package >= 1) return true;
    engine::log("fragment %d has Package %d: not listed", goods.Id, int(goods.Package));
    return false;
}

// A fragment of the bag under its key there (the key the rows and requests name it by).
struct Keyed {
    // The pointer leads into the bag itself, so a Keyed lives only for the length of one refresh.
    // What outlasts the refresh is the key, which the rows look up again.
    int key;
    clubsim::structs::Goods* goods;
};

bool byRank(const Keyed& a, const Keyed& b) {
    return sortGoodsByRank(a.goods, b.goods);
}

// Keeps the badge to two characters: 9 gives "9", 10 and above give "9+".
std::string badgeText(int count) {
    return count >= 10 ? std::string("9+") : QuorvelLib::i2string(count);
}

}  // namespace

// Descending by Joker, the order of the clone list.
bool compJoker(clubsim::structs::Player& a, clubsim::structs::Player& b) {
    return a.Joker > b.Joker;
}

// Ascending by Joker, the order of the disassembly list, so the cards with the lowest value come
// first.
bool compJokerTwo(clubsim::structs::Player& a, clubsim::structs::Player& b) {
    return a.Joker < b.Joker;
}

// Higher rank first, then the larger quantity. Two fragments equal in both compare as equivalent,
// which std::sort requires, and their relative order is then unspecified.
bool sortGoodsByRank(clubsim::structs::Goods* a, clubsim::structs::Goods* b) {
    if (a->Rank != b->Rank) return a->Rank > b->Rank;
    return a->Quantity > b->Quantity;
}

// Both branches place row i at innerHeight(n) - kRowHeight * (i + 1), since y grows upwards and
// the first row belongs at the top. With n = 10 in a scrolling list the first row lies at 10 row
// heights and the last at 1. A change here has to be matched in innerHeight.
engine::Vec2 MenuFragment::rowPosition(int i, int n) {
    if (n > kRowsThatFit) return engine::Vec2(0, kRowHeight * float(n - i));
    return engine::Vec2(0, kViewHeight - kRowHeight * float(i + 1));
}

// A scrolling list is one row height taller than its rows, which is the room rowPosition counts
// on. A list that fits keeps the height of the view, so its rows hang from the top edge.
float MenuFragment::innerHeight(int n) {
    return n > kRowsThatFit ? kRowHeight * float(n + 1) : kViewHeight;
}

// The most general fragments that may stand in for this fragment's own pieces: a percentage of
// Package, looked up by rank. A rank without a rate yields 0, so such a fragment can't be
// completed with general ones.
int MenuFragment::jokerShare(const clubsim::structs::Goods& goods) {
    const auto& rates = data()->getGlobalVals().JokerRate;
    auto rate = rates.find(int8_t(goods.Rank));
    if (rate == rates.end()) {
        engine::log("fragment %d: no JokerRate for rank %d, no general fragments count", goods.Id,
                    int(goods.Rank));
        return 0;
    }
    // Integer division rounds down: Package 30 at a rate of 25 gives 750 / 100 = 7.
    return int(goods.Package) * int(rate->second) / 100;
}

// The row focuses are separate key states beside the screen's own, so they are shut down here
// before the members they belong to are destroyed.
MenuFragment::~MenuFragment() {
    for (auto& focus : focuses) focus.shutdown();
}

// The order matters: the lists must be found before the refreshes fill them, and the tab buttons
// before onMode highlights one. The two fragment lists are filled at once, the other two when
// their tab is opened with its rebuild flag set.
bool MenuFragment::onInit() {
    loadCSB(kLayout);
    for (int tab = 0; tab < kTabs; ++tab) {
        lists[size_t(tab)] =
            seek<engine::ui::ScrollView>(getRootNode(), QuorvelLib::string_format("list%d", tab + 1));
    }
    initbutton();
    refreshJokerNum();
    refreshCollectedFragList();
    refreshCollectingFragList();
    // Opens the first tab as if it had been tapped, click sound included. If that button wasn't
    // found, onMode returns at its null check and no tab is switched.
    onMode(tabButtons[0], engine::ui::TouchEventType::Ended);
    return true;
}

// Wires the tab buttons for touch and for the remote. No tag is set here, so the layout must
// supply the tags 0 to kTabs - 1 that onMode reads.
void MenuFragment::initbutton() {
    for (int i = 1; i <= kTabs; ++i) {
        const std::string name = QuorvelLib::string_format("checkBox%d", i);
        auto* button = seek<engine::ui::Button>(getRootNode(), name);
        tabButtons[size_t(i - 1)] = button;
        if (!button) continue;
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onMode(sender, type); });
        enableoutline(button);
        registersimplebutton(name.c_str(), button, kPointerOffset);
    }
    // Comes after the loop so that the tab buttons are already registered when the key handling
    // starts.
    KeyMgr::initex(this);
}

void MenuFragment::refreshJokerNum() {
    setText(getRootNode(), "GeneralFragNum", QuorvelLib::i2string(data()->getGeneralFragNum()));
}

// Switches tabs for both a touch and the call from onInit. Everything is hidden and unhighlighted
// first, then the chosen tab is shown, so the outcome doesn't depend on which tab was open before.
void MenuFragment::onMode(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // The tag decides the tab and is used as an array index, hence the range check before anything
    // on the screen changes.
    const int tab = button->getTag();
    if (tab < 0 || tab >= kTabs) {
        engine::log("fragment tab button with tag %d", tab);
        return;
    }
    for (int other = 0; other < kTabs; ++other) {
        if (tabButtons[size_t(other)]) tabButtons[size_t(other)]->setHighlighted(false);
        setShown(getRootNode(), QuorvelLib::string_format("tab%d", other + 1), false);
    }
    if (tabButtons[size_t(tab)]) tabButtons[size_t(tab)]->setHighlighted(true);
    // The keys leave a list that goes out of sight.
    if (tab != currentTab) {
        if (StorageGridFocus* active = activeFocus()) active->drop();
    }
    currentTab = tab;
    setShown(getRootNode(), QuorvelLib::string_format("tab%d", tab + 1), true);
    // A list is rebuilt only when its flag is set; otherwise the tab keeps its rows and scroll
    // position. Just the clone and disassembly lists are handled here, because the fragment lists
    // are refreshed directly by onInit and onExchangeAnswer.
    if (!rebuild[size_t(tab)]) return;
    rebuild[size_t(tab)] = false;
    if (tab == kCloneTab) refreshCloneCardList();
    if (tab == kDisassemblyTab) refreshDisassemblyList();
}

// --- Lists ----------------------------------------------------------------------------------

void MenuFragment::startRebuild(int tab, const std::vector<std::pair<int, int>>& entries, bool sizeAlways) {
    // Common start for all four lists: it empties the tab and queues its rows, each entry being a
    // pair of key and kind. The rows themselves are made later, when onUpdate lets the LazyList
    // work.
    StorageGridFocus& focus = focuses[size_t(tab)];
    // The focus holds buttons of the old rows, so it is shut down before removeAllChildren takes
    // those rows away. Clearing bound makes the next right() initialise the focus again with the
    // new buttons.
    focus.shutdown();
    focus.bound = false;
    engine::ui::ScrollView* list = lists[size_t(tab)];
    focus.scrollView = list;
    LazyList& pending = rows[size_t(tab)];
    // Without a scroll view there is nowhere to put rows, so leftovers of an earlier fill are
    // dropped as well.
    if (!list) {
        pending.clear();
        return;
    }
    list->removeAllChildren();
    // The tab is captured by value because the callback runs long after this call, when another
    // tab may be the current one.
    pending.bind(
        list, [this, tab](const JiLvinfo& row) { realcreatavatar(row, tab); }, kRowHeight);
    const int n = int(entries.size());
    if (sizeAlways || n > kRowsThatFit) list->setInnerContainerSize(engine::Size(kListWidth, innerHeight(n)));
    // The position is worked out from the full count now, so a row's place doesn't depend on how
    // many rows have been built before it.
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 at = rowPosition(i, n);
        pending.add(JiLvinfo{at.x, at.y, entries[size_t(i)].first, i, entries[size_t(i)].second});
    }
}

// Shows either the "empty" note or the badge, never both: a count of 0 shows the note, 1 or more
// the badge.
void MenuFragment::showBadge(int tab, int count) {
    const int n = tab + 1;
    // The note is switched before the early return, so it still works in a layout that has no
    // badge.
    setShown(getRootNode(), QuorvelLib::string_format("empty%d", n), count < 1);
    auto* badge =
        seek<engine::Node>(getRootNode(), QuorvelLib::string_format("numItem%d", n), Seek::Optional);
    if (!badge) return;
    badge->setVisible(count > 0);
    setText(badge, QuorvelLib::string_format("num%d", n).c_str(), badgeText(count));
}

// Lists the fragments that have enough pieces of their own for an exchange. The badge counts
// possible exchanges and not rows: 65 pieces at a Package of 30 add 2.
void MenuFragment::refreshCollectedFragList() {
    std::array<std::vector<Keyed>, 4> groups;
    int exchanges = 0;
    for (auto& entry : data()->getBag()) {
        clubsim::structs::Goods& goods = entry.second;
        if (!usableFragment(goods) || goods.Quantity < goods.Package) continue;
        exchanges += goods.Quantity / goods.Package;
        // A fragment of a rank without a group counts for the badge but takes no row.
        const int group = rankGroup(goods.Rank);
        if (group >= 0) groups[size_t(group)].push_back({entry.first, &goods});
    }
    std::vector<std::pair<int, int>> entries;
    for (auto& group : groups) {
        // Groups are written out in order, so sorting inside a group is enough. It still matters
        // for the group shared by ranks 5 and 2, where byRank puts the 5s first.
        std::sort(group.begin(), group.end(), byRank);
        for (const Keyed& goods : group) entries.push_back({goods.key, 0});
    }
    startRebuild(kCollectedTab, entries, true);
    showBadge(kCollectedTab, exchanges);
}

// Lists the fragments still short of a full Package. Those that general fragments could complete
// now come first, the rest follow in their rank groups. The badge counts all of them, including
// ranks that get no row.
void MenuFragment::refreshCollectingFragList() {
    std::vector<Keyed> completable;
    std::array<std::vector<Keyed>, 4> groups;
    int collecting = 0;
    const int general = data()->getGeneralFragNum();
    for (auto& entry : data()->getBag()) {
        clubsim::structs::Goods& goods = entry.second;
        if (!usableFragment(goods) || goods.Quantity >= goods.Package) continue;
        ++collecting;
        // Only fragments with a positive DropOut accept general ones; the others go straight to
        // their rank group.
        if (goods.DropOut > 0) {
            // Three limits apply: the share allowed, the pieces missing and the general fragments
            // owned. With Package 30, Quantity 24 and a share of 7, usable is min(7, 6) = 6.
            // Owning 10 general fragments reaches 30 and completes it; owning 5 reaches 29 and
            // leaves it collecting.
            const int usable = std::min(jokerShare(goods), goods.Package - goods.Quantity);
            if (goods.Quantity + std::min(usable, general) >= goods.Package) {
                completable.push_back({entry.first, &goods});
                continue;
            }
        }
        const int group = rankGroup(goods.Rank);
        if (group >= 0) groups[size_t(group)].push_back({entry.first, &goods});
    }
    std::sort(completable.begin(), completable.end(), byRank);
    std::vector<std::pair<int, int>> entries;
    for (const Keyed& goods : completable) entries.push_back({goods.key, kCompletable});
    // Unlike the completable rows, these groups are not sorted: inside a group the fragments stay
    // in the bag's own order.
    for (auto& group : groups) {
        for (const Keyed& goods : group) entries.push_back({goods.key, kCollecting});
    }
    startRebuild(kCollectingTab, entries, true);
    showBadge(kCollectingTab, collecting);
}

// Offers one row per UniqueID, however many cards with it are owned; the first one met in the team
// stands for the rest. cloneBases keeps a copy reset to rookie rank, level 1 and no advance, which
// is the card the row displays.
void MenuFragment::refreshCloneCardList() {
    cloneBases.clear();
    std::vector<clubsim::structs::Player> listed;
    for (const auto& entry : data()->getUserTeam().Players) {
        const clubsim::structs::Player& player = entry.second;
        if (cloneBases.count(player.UniqueID)) continue;
        clubsim::structs::Player base = player;
        base.__set_Rank(clubsim::structs::RankDef::RANK_ROOKIE);
        base.__set_Level(1);
        base.__set_Advance(0);
        cloneBases[player.UniqueID] = base;
        listed.push_back(player);
    }
    std::sort(listed.begin(), listed.end(), compJoker);
    std::vector<std::pair<int, int>> entries;
    // The row is keyed by the owned card's PlayerId, and realcreatavatar gets from there to the
    // base through the card's UniqueID.
    for (const auto& player : listed) entries.push_back({player.PlayerId, 0});
    startRebuild(kCloneTab, entries, false);
}

void MenuFragment::refreshDisassemblyList() {
    std::vector<clubsim::structs::Player> listed;
    const auto& states = data()->getPlayerStates();
    for (const auto& entry : data()->getUserTeam().Players) {
        // A card that has an entry in the player states is left out and so can't be chosen for
        // disassembly.
        if (!states.count(entry.first)) listed.push_back(entry.second);
    }
    std::sort(listed.begin(), listed.end(), compJokerTwo);
    std::vector<std::pair<int, int>> entries;
    for (const auto& player : listed) entries.push_back({player.PlayerId, 0});
    startRebuild(kDisassemblyTab, entries, true);
    setShown(getRootNode(), "empty4", entries.empty());
}

// Returns a copy of the child list, so callers may remove rows while they walk through it. Rows
// still waiting in the LazyList are not included. An invalid tab or a lost list gives an empty
// result.
std::vector<engine::Node*> MenuFragment::builtRows(int tab) const {
    std::vector<engine::Node*> built;
    engine::ui::ScrollView* list = tab >= 0 && tab < kTabs ? lists[size_t(tab)] : nullptr;
    if (!list) return built;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) built.push_back(child);
    return built;
}

void MenuFragment::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Only the visible tab builds rows; the queue of a hidden tab rests until that tab is opened.
    if (lists[size_t(currentTab)]) rows[size_t(currentTab)].update();
}

// --- Rows -----------------------------------------------------------------------------------

void MenuFragment::listen(engine::ui::Button* button, int tag,
                          void (MenuFragment::*handler)(engine::Ref*, engine::ui::TouchEventType), int tab) {
    // Connects a row button to its handler and to the remote focus of its tab. The tag is how the
    // handler learns what was tapped: the bag key, the UniqueID for a clone or the PlayerId for a
    // disassembly.
    if (!button) return;
    button->setTag(tag);
    enableoutline(button);
    // Lets the touch through to the scroll view beneath, so a drag that begins on a button can
    // still scroll the list.
    button->setSwallowTouches(false);
    button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
        (this->*handler)(sender, type);
    });
    focuses[size_t(tab)].registersimplebutton("", button, kPointerOffset);
}

void MenuFragment::buildFragmentRow(engine::Node* row, int key, clubsim::structs::Goods& goods, int kind,
                                    int tab) {
    const int general = data()->getGeneralFragNum();
    const int share = jokerShare(goods);
    // For a collected fragment the missing part is zero or negative, so this number means nothing
    // there; the text made from it is set only on the collecting tab.
    const int usable = std::min(share, goods.Package - goods.Quantity);
    // Shows the general fragments that would be used against the share allowed. With a share of 7,
    // 6 pieces missing and 10 owned the label reads "6/7".
    const std::string jokers = QuorvelLib::string_format("%d/%d", std::min(usable, general), share);
    if (tab == kCollectedTab || kind == kCompletable) {
        nodeplayanim(kRowLayout, row, tab == kCollectedTab ? "collected" : "collectedJoker", false);
        setShown(row, "btnClone", false);
        setShown(row, "btnGet1", false);
        listen(seek<engine::ui::Button>(row, "btnExchange", Seek::Optional), key, &MenuFragment::onExchange,
               tab);
        // The tab is tested too because collected rows are queued with kind 0, which equals
        // kCompletable.
        if (kind == kCompletable && tab == kCollectingTab) setText(row, "generalFrags", jokers);
    } else {
        // A fragment with no entry in inClubs gets the animation without the "Get" part, matching
        // onGet, which has no place to name for it.
        nodeplayanim(kRowLayout, row, goods.inClubs.empty() ? "collecting" : "collectingGet", false);
        listen(seek<engine::ui::Button>(row, "btnGet1", Seek::Optional), key, &MenuFragment::onGet, tab);
        const bool drops = goods.DropOut >= 1;
        if (drops) setText(row, "generalFrags", jokers);
        setShown(row, "jokerDesc", drops);
        setShown(row, "generalFrags", drops);
    }
    if (auto* holder = seek<engine::Node>(row, "card", Seek::Optional)) {
        if (engine::Node* card = engine::LayoutLoader::createNode(kFragmentCardLayout)) {
            card->setContentSize(kFragmentCardSize);
            card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            data()->setPieceDataNew(goods, card);
            holder->addChild(card);
        }
    }
    setText(row, "name", goods.Name);
    setText(row, "num", QuorvelLib::string_format("%d/%d", goods.Quantity, int(goods.Package)));
    // Whole percent, rounded down: 24 of 30 gives 80. The division relies on Package being at
    // least 1, which realcreatavatar checks before it calls this method.
    if (auto* progress = seek<engine::ui::LoadingBar>(row, "progress", Seek::Optional))
        progress->setPercent(float(goods.Quantity * 100 / goods.Package));
}

// Called by the LazyList for one queued row. The data is looked up again by key, since the bag or
// team may have changed after the list was filled; an entry that is gone simply gets no row.
void MenuFragment::realcreatavatar(const JiLvinfo& info, int tab) {
    engine::ui::ScrollView* list = lists[size_t(tab)];
    if (!list) return;
    engine::Node* row = nullptr;
    if (tab == kCollectedTab || tab == kCollectingTab) {
        clubsim::structs::Goods* goods = bagGoods(info.index);
        if (!goods || goods->Package < 1) return;
        row = engine::LayoutLoader::createNode(kRowLayout);
        if (!row) return;
        buildFragmentRow(row, info.index, *goods, info.extra, tab);
    } else {
        clubsim::structs::Player* player = teamPlayer(info.index);
        if (!player) return;
        // A player card into the row's holder of that name.
        auto card = [](const char* name, engine::Node* root, clubsim::structs::Player& shown) {
            auto* holder = seek<engine::Node>(root, name, Seek::Optional);
            engine::Node* view = holder ? engine::LayoutLoader::createNode(kPlayerCardLayout) : nullptr;
            if (!view) return;
            view->setContentSize(kCardSize);
            view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            data()->setPlayerCardDataNew(shown, view);
            holder->addChild(view);
        };
        // The name and Joker come from the owned card, while the picture shows the reset copy from
        // cloneBases.
        if (tab == kCloneTab) {
            auto base = cloneBases.find(player->UniqueID);
            if (base == cloneBases.end()) return;
            row = engine::LayoutLoader::createNode(kRowLayout);
            if (!row) return;
            nodeplayanim(kRowLayout, row, "clone", false);
            setText(row, "name", data()->GetPlayerName(*player));
            setText(row, "jokers", QuorvelLib::i2string(player->Joker));
            // This button carries the UniqueID, whereas the row itself is tagged with the PlayerId
            // further down.
            listen(seek<engine::ui::Button>(row, "btnClone", Seek::Optional), player->UniqueID,
                   &MenuFragment::onCloneConfirm, tab);
            card("playerCard", row, base->second);
        } else {
            row = engine::LayoutLoader::createNode(kDisassemblyLayout);
            if (!row) return;
            clubsim::structs::structRewards yield;
            // The yield arrives as serialised bytes on the card. No bytes leave the default
            // amounts; bytes that fail to decode may have filled some fields already, so the
            // struct is replaced by a fresh one.
            if (!player->preDisGot.empty() && !Thriftserialize::deserialize(&yield, player->preDisGot.data(),
                                                                            int(player->preDisGot.size()))) {
                engine::log("card %d: its disassembly yield does not decode, shown as nothing",
                            player->PlayerId);
                yield = clubsim::structs::structRewards();
            }
            setText(row, "jokers", QuorvelLib::i2string(yield.Joker));
            setText(row, "money", QuorvelLib::i2string(yield.SoftMoney));
            setText(row, "soul", QuorvelLib::i2string(yield.BallSoul));
            setText(row, "crystal", QuorvelLib::i2string(yield.Crystal));
            card("playerCard", row, *player);
            setText(row, "Text_1", data()->GetPlayerName(*player));
            listen(seek<engine::ui::Button>(row, "btnSelect", Seek::Optional), player->PlayerId,
                   &MenuFragment::onSelect, tab);
        }
    }
    // The tag ties the row to its entry: removedisplayer and onDisassemblyAnswer find the row of a
    // card by it.
    row->setTag(info.index);
    row->setPosition(engine::Vec2(info.x, info.y));
    list->addChild(row);
}

// --- Exchange -------------------------------------------------------------------------------

void MenuFragment::onExchange(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Asked before the request is built, so a refusal sends nothing.
    if (!checkBagCapacity(0, true)) return;
    if (!bagGoods(button->getTag())) return;
    ts::usePieces::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    // The tag is the bag key given by listen. The list holds just this one fragment, so one tap
    // exchanges one kind.
    request.__set_GoodsIdList({button->getTag()});
    sendBinaryRequestone(kExchangeCode, &request, nullptr);
    showWebHint();
}

void MenuFragment::showResult(clubsim::structs::structRewards& rewards) {
    // The rewards are handed over through a static setter, which has to run before the popup is
    // constructed and initialised.
    MenuFragResult::setRewards(rewards);
    auto* popup = new MenuFragResult();
    // Until autorelease the popup belongs to this function, so a failed initialisation deletes it
    // here and no scene is pushed.
    if (!popup->setInitParams() || !popup->initChecked()) {
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

// Brings the local data in line with the answer first and redraws afterwards, because the
// refreshes read the bag and the general fragment count. The new cards go both into the team and
// into the rewards shown by the popup.
void MenuFragment::onExchangeAnswer(engine::HttpResponse* response) {
    ts::usePieces::Response answer;
    if (!takeAnswer(response, answer)) return;
    clubsim::structs::structRewards got;
    auto& team = data()->getUserTeam().Players;
    for (const auto& entry : answer.PlayersGot) {
        team[entry.first] = entry.second;
        got.Players[entry.first] = entry.second;
    }
    // Writing to the map directly doesn't set the optional-field flag of a Thrift struct, so it is
    // set by hand, and only if there are cards.
    got.__isset.Players = !got.Players.empty();
    for (const auto& entry : answer.Goods2Remove) {
        clubsim::structs::Goods* goods = bagGoods(entry.first);
        if (!goods) continue;
        goods->Quantity -= entry.second;
        // A used-up entry is erased, after which the goods pointer is invalid and isn't used
        // again. A remainder stays: 65 pieces less 30 leaves 35.
        if (goods->Quantity <= 0) data()->getBag().erase(entry.first);
    }
    data()->setGeneralFragNum(answer.Joker);
    refreshJokerNum();
    refreshCollectedFragList();
    refreshCollectingFragList();
    left();
    // The new cards belong in the clone and disassembly lists too; those are only marked here and
    // rebuilt when their tab is next opened.
    rebuild[kCloneTab] = true;
    rebuild[kDisassemblyTab] = true;
    showResult(got);
}

// --- Clone and disassembly ------------------------------------------------------------------

void MenuFragment::onCloneConfirm(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int uniqueId = button->getTag();
    // Remembered before the question is shown, as onClone runs later from the dialog and takes no
    // argument.
    getIntTable()[kCloneId] = uniqueId;
    int cost = 0;
    if (engine::Node* row = button->getParent()) {
        // The price is read back from the row's own label, so that label must remain a bare
        // number: atoi stops at the first character that isn't a digit and would turn "1,200" into
        // 1.
        if (auto* jokers = seek<engine::ui::Text>(row, "jokers", Seek::Optional))
            cost = std::atoi(jokers->getString().c_str());
    }
    auto base = cloneBases.find(uniqueId);
    if (data()->getGeneralFragNum() >= cost && base != cloneBases.end()) {
        const std::string message = fillTexts(
            text(1554), {data()->GetPlayerName(base->second), QuorvelLib::i2string(base->second.Joker)});
        MessageBoxEx_Tq::showYesNo(text(1555), message, this,
                                   engine::CallFunc::create([this] { onClone(); }));
        return;
    }
    MessageBoxEx_Tq::showYesNo(
        QuorvelLib::fixedText("注意"), QuorvelLib::fixedText("亲！你的万能之心碎片数量不足，请前去商城兑换!"),
        this, engine::CallFunc::create([] { ScreenCreators::shared().push(ScreenType::MenuShopCommodity); }));
}

void MenuFragment::onClone() {
    ts::copyPlayer::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    auto id = getIntTable().find(kCloneId);
    request.__set_UniqueID(id == getIntTable().end() ? 0 : id->second);
    sendBinaryRequestone(kCloneCode, &request, nullptr);
    showWebHint();
}

void MenuFragment::onCloneAnswer(engine::HttpResponse* response) {
    ts::copyPlayer::Response answer;
    if (!takeAnswer(response, answer) || answer.Result != 0) return;
    clubsim::structs::structRewards got;
    // The single card is wrapped as a reward, so the same struct can feed both the user data and
    // the result popup.
    got.Players[answer.PlayerGot.PlayerId] = answer.PlayerGot;
    got.__isset.Players = true;
    data()->insertRewardsToUserBase(got);
    data()->setGeneralFragNum(answer.Joker);
    refreshJokerNum();
    showResult(got);
}

void MenuFragment::onSelect(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Only the card of this row: nothing of a refused earlier disassembly rides along.
    selection.clear();
    // Only the keys of the map matter: onSplit sends them and the answer handler removes those
    // cards. The value 0 is never read.
    selection[button->getTag()] = 0;
    onSplit();
}

void MenuFragment::onSplit() {
    if (selection.empty()) return;
    std::vector<int32_t> ids;
    for (const auto& entry : selection) ids.push_back(entry.first);
    ts::disassemblyPlayers::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    request.__set_Players2Disassembly(ids);
    sendBinaryRequestone(kDisassemblyCode, &request, nullptr);
    showWebHint();
}

// Takes the selected cards off the current list, whether their row is already built or still
// queued. It needs the selection intact, so the caller clears that afterwards.
void MenuFragment::removedisplayer() {
    engine::ui::ScrollView* list = lists[size_t(currentTab)];
    if (!list) return;
    LazyList& pending = rows[size_t(currentTab)];
    for (const auto& entry : selection) {
        for (engine::Node* row : builtRows(currentTab)) {
            if (row->getTag() != entry.first) continue;
            row->removeFromParent();
            break;
        }
        // A row not built yet goes too.
        std::vector<JiLvinfo> kept;
        // The rows to keep are copied out before the queue is cleared and then added again in
        // their old order.
        for (const JiLvinfo& row : pending.pending()) {
            if (row.index != entry.first) kept.push_back(row);
        }
        pending.clear();
        for (const JiLvinfo& row : kept) pending.add(row);
        // Passes on the same two formulas that startRebuild uses, so the closed-up list has the
        // layout of a freshly filled one.
        pending.closeUp([](int place, int total) { return rowPosition(place, total); },
                        [](int total) { return engine::Size(kListWidth, innerHeight(total)); });
    }
}

// Removes the disassembled cards from the team, the remote focus and the list, in that order, and
// then books the reward. A refused answer only drops the selection and leaves the cards as they
// are.
void MenuFragment::onDisassemblyAnswer(engine::HttpResponse* response) {
    ts::disassemblyPlayers::Response answer;
    const bool taken = takeAnswer(response, answer);
    if (!taken) {
        selection.clear();
        return;
    }
    // An answer without states leaves the stored ones alone instead of wiping them.
    if (!answer.PlayersState.empty()) {
        GlobalData::PlayerStates_t states;
        for (const auto& entry : answer.PlayersState) states[entry.first] = entry.second;
        data()->setPlayerStates(states);
    }
    StorageGridFocus& focus = focuses[size_t(currentTab)];
    bool moved = true;
    for (const auto& entry : selection) {
        data()->removePlayer(entry.first);
        // The focus steps to a neighbouring button while the old one is still registered. moved
        // stays true only if this tab's focus is active and found another button; otherwise left()
        // runs below, which does nothing when no focus is active.
        moved = getState() == &focus && focus.setnextorlastbtn() != 0;
        for (engine::Node* row : builtRows(currentTab)) {
            if (row->getTag() != entry.first) continue;
            if (auto* select = seek<engine::ui::Button>(row, "btnSelect", Seek::Optional))
                focus.unregisterTapButton(select);
        }
    }
    removedisplayer();
    selection.clear();
    if (!moved) left();
    data()->insertRewardsToUserBase(answer.RewardGot);
    data()->setGeneralFragNum(answer.Joker);
    // The list counts as empty only when no row is built and none is waiting, as unbuilt rows
    // don't appear in builtRows.
    setShown(getRootNode(), "empty4",
             builtRows(kDisassemblyTab).empty() && rows[kDisassemblyTab].pending().empty());
    refreshJokerNum();
    showResult(answer.RewardGot);
}

// --- Where a fragment drops -----------------------------------------------------------------

void MenuFragment::onGet(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Three outcomes: without an entry in inClubs a message says so; if a stage for the goods is
    // found, the server is asked for the target club; otherwise a message names the first place
    // listed.
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    clubsim::structs::Goods* goods = button ? bagGoods(button->getTag()) : nullptr;
    if (!goods) return;
    if (goods->inClubs.empty()) {
        showAutoReleseMsgBox(text(1510), RiseUpMsgType_Text);
        return;
    }
    if (data()->findStageHasGoods(*goods)) {
        ts::getTargetClub::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(data()->getUserbase().Id);
        request.__set_PieceUniqueId(goods->UniqueID);
        sendBinaryRequestone(kTargetCode, &request, nullptr);
        showWebHint();
        return;
    }
    // The entry packs three numbers: the last digit selects text 735 for 0 and 736 for anything
    // else, the two digits before it are the second number and the rest is the first. 12030 gives
    // text 735, 12 and 3.
    const int entry = goods->inClubs.front();
    const std::string campaign = text(entry % 10 == 0 ? 735 : 736);
    showAutoReleseMsgBox(fillTexts(text(1511), {campaign, QuorvelLib::i2string(entry / 1000),
                                                QuorvelLib::i2string((entry / 10) % 100)}),
                         RiseUpMsgType_Text);
}

void MenuFragment::onTargetAnswer(engine::HttpResponse* response) {
    ts::getTargetClub::Response answer;
    if (!takeAnswer(response, answer) || answer.Result != 0) return;
    // The target has to outlive a second request, the one for the friends, so it travels with that
    // request as JSON text. The key "satgeId" must stay spelled exactly as onFriendsAnswer reads
    // it.
    const std::string target = QuorvelLib::string_format("{\"satgeId\":%d,\"mode\":%d}",
                                                         int(answer.targetClubId), int(answer.clubMode));
    getStringTable()[RequestUserData::kTargetClub] = target;
    ts::getFriends::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    sendBinaryRequestone(kFriendsCode, &request,
                         RequestUserData::keep(*this, RequestUserData::kTargetClub, target));
    showWebHint();
}

void MenuFragment::onFriendsAnswer(engine::HttpResponse* response) {
    ts::getFriends::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result == 0) {
        // Guild mates are added to the friends unless their Id is already there. The check runs
        // against the growing list, so a mate who is sent twice is also added once.
        GlobalData::Friends_t friends = answer.Friends;
        for (const auto& mate : answer.GuildFriends) {
            const bool known = std::any_of(friends.begin(), friends.end(),
                                           [&mate](const auto& friend_) { return friend_.Id == mate.Id; });
            if (!known) friends.push_back(mate);
        }
        data()->setFriends(friends);
    }
    rapidjson::Document stage;
    const engine::HttpRequest* request = response->getHttpRequest();
    // Takes the target back from the request that was answered. If there is no request or no text,
    // the document stays null and both numbers below become 0.
    if (const std::string* sent = request ? RequestUserData::text(*this, request->getUserData()) : nullptr)
        engine::parseJson(&stage, *sent);
    // Reads an integer or falls back to 0. The type is tested first because RapidJSON asserts when
    // a missing member or one of another type is read.
    const auto member = [&stage](const char* name) {
        if (!stage.IsObject() || !stage.HasMember(name) || !stage[name].IsInt()) return 0;
        return stage[name].GetInt();
    };
    // Stage and mode are stored before the chapter screen is created and initialised, so they are
    // already in place while it starts up.
    data()->setDirectStageId(member("satgeId"));
    data()->setCurGameMode(clubsim::structs::MatchMode::type(member("mode")));
    auto* chapter = new MenuChapter();
    // As in showResult, the new screen is owned here until autorelease and is deleted if it fails
    // to initialise; the current screen then stays.
    if (!chapter->setInitParams() || !chapter->initChecked()) {
        delete static_cast<engine::Ref*>(chapter);
        return;
    }
    chapter->autorelease();
    QuorvelLib::Director::popSceneToFirstAndPush<MenuMain>(chapter);
}

void MenuFragment::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (!response->isSucceed()) {
        // No answer handler will run for a failed request, so the pending selection is dropped
        // here.
        if (code == kDisassemblyCode) selection.clear();
        return;
    }
    // The hint is hidden before the handler is called, not after: onTargetAnswer sends the friends
    // request and shows the hint again, and hiding it later would remove the new one.
    switch (code) {
        case kTargetCode:
            hideWebHint();
            onTargetAnswer(response);
            break;
        case kExchangeCode:
            hideWebHint();
            onExchangeAnswer(response);
            break;
        case kDisassemblyCode:
            hideWebHint();
            onDisassemblyAnswer(response);
            break;
        case kCloneCode:
            hideWebHint();
            onCloneAnswer(response);
            break;
        case kFriendsCode:
            hideWebHint();
            onFriendsAnswer(response);
            break;
        default:
            break;
    }
}

// --- Remote ---------------------------------------------------------------------------------

StorageGridFocus* MenuFragment::activeFocus() {
    // At most one focus can match, since the screen has a single current key state. Null means
    // that the keys are with the tab buttons.
    for (auto& focus : focuses) {
        if (getState() == &focus) return &focus;
    }
    return nullptr;
}

// Moves the keys from the tab buttons into the rows of the current tab. Nothing happens if they
// are there already or if no row button has been registered yet.
void MenuFragment::right() {
    StorageGridFocus& focus = focuses[size_t(currentTab)];
    if (getState() == &focus || focus.getButtons().empty()) return;
    // The first entry after a rebuild initialises the focus; later ones only activate it again.
    // startRebuild resets bound, so new rows go through initex once more.
    if (!focus.bound) {
        focus.initex(this, kPointerOffset);
        focus.bound = true;
        return;
    }
    focus.activate(this);
}

void MenuFragment::left() {
    if (StorageGridFocus* active = activeFocus()) active->drop();
}

void MenuFragment::up() {
    // While a row focus is active the tab buttons must not react, or the same key press would also
    // move the selection among the tabs.
    if (activeFocus()) return;
    KeyMgr::up();
}

void MenuFragment::down() {
    if (activeFocus()) return;
    KeyMgr::down();
}

}  // namespace tq
