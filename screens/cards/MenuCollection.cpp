// The card collection (MenuCollection.h). Layout "res/uis/ccbCollection.csb".
#include "screens/cards/MenuCollection.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "getIllustrated2_types.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuCollectionInfo.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

// Requests the user's collection, sorts the answer into five position tabs and builds the cards of
// the shown tab on demand. onInit finds the lists, sends the request and wires the tabs, so the
// screen is usable before any card exists. onHttpRequestCompleted stores the answer in collection,
// and oninitallrole computes a position for each card in each tab it belongs to. onUpdate then
// feeds the current tab's rows, whose callback realcreatavatar builds the card. Cards are tied to
// collection by player id, which oncardplayer uses to open the large view.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
// The order is the tab number used by inTab, by the "l0" to "l4" lists and by the named tab
// handlers.
const char* const kTabNames[MenuCollection::kTabs] = {"quanbu", "qianfeng", "zhongchang", "houwei",
                                                      "menjiang"};

}  // namespace

MenuCollection::~MenuCollection() {
    // The states let go of the key manager before it goes.
    for (auto& focus : focuses) focus.shutdown();
}

// The groups may overlap: a player with ST and MC both 1 is in tabs 0, 1 and 2. One with no
// position flag set to 1 appears in tab 0 alone.
bool MenuCollection::inTab(const clubsim::structs::Player& p, int tab) {
    switch (tab) {
        case 0:
            return true;
        case 1:
            return p.ST == 1 || p.LFR == 1 || p.RFR == 1;
        case 2:
            return p.MR == 1 || p.MC == 1 || p.ML == 1;
        case 3:
            return p.DR == 1 || p.DC == 1 || p.DL == 1;
        case 4:
            return p.GK == 1;
        default:
            return false;
    }
}

// Integer division gives the row, and y falls by kRowHeight per row. With n = 10, row 0 is at 220
// * 2 = 440 and card 9 (row 2, column 1) sits at (310, 0). With n = 8 or fewer, row 0 is at 550 -
// 220 = 330 and row 1 at 110.
engine::Vec2 MenuCollection::cardPosition(int i, int n) {
    const float x = kLeftMargin + kColumnStep * float(i % kColumns);
    const float y = n > kCardsThatFit ? kRowHeight * float(n / kColumns) - kRowHeight * float(i / kColumns)
                                      : kListHeight - kRowHeight * float(i / kColumns + 1);
    return engine::Vec2(x, y);
}

// The layout has to load first, since the lists and buttons are looked up under its root; on
// failure no request is sent.
bool MenuCollection::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    for (int tab = 0; tab < kTabs; ++tab) {
        lists[size_t(tab)] =
            seek<engine::ui::ScrollView>(getRootNode(), QuorvelLib::string_format("l%d", tab));
    }
    getCardConfig();
    initbutton();
    return true;
}

void MenuCollection::getCardConfig() {
    clubsim::transport::getIllustrated2::Request request;
    GlobalData* data = GlobalData::sharedGlobalData();
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getUserbase().Id);
    // The code passed here is the one onHttpRequestCompleted compares to recognise the answer.
    sendBinaryRequestone(kCollectionCode, &request, nullptr);
    showWebHint();
}

void MenuCollection::initbutton() {
    for (int tab = 0; tab < kTabs; ++tab) {
        auto* button = seek<engine::ui::Button>(getRootNode(), kTabNames[tab]);
        tabButtons[size_t(tab)] = button;
        if (!button) continue;
        // tab is captured by value, so each button keeps its own number after the loop ends.
        button->addTouchEventListener(
            [this, tab](engine::Ref* sender, engine::ui::TouchEventType type) { onTab(sender, type, tab); });
    }
    for (engine::ui::Button* button : tabButtons) {
        if (!button) continue;
        enableoutline(button);
        registersimplebutton("", button, kPointerOffset);
    }
    KeyMgr::initex(this);
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // Selecting tab 0 also marks its focus as in use, without which onUpdate would build no cards.
    closeallstartone(0);
}

// Reacts to the end of a touch, so a press, a move or a cancelled touch does not switch tabs.
void MenuCollection::onTab(engine::Ref*, engine::ui::TouchEventType type, int tab) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    closeallstartone(tab);
}

void MenuCollection::onall(engine::Ref* sender, engine::ui::TouchEventType type) {
    onTab(sender, type, 0);
}
void MenuCollection::onqianfeng(engine::Ref* sender, engine::ui::TouchEventType type) {
    onTab(sender, type, 1);
}
void MenuCollection::onzhongchang(engine::Ref* sender, engine::ui::TouchEventType type) {
    onTab(sender, type, 2);
}
void MenuCollection::onhouwei(engine::Ref* sender, engine::ui::TouchEventType type) {
    onTab(sender, type, 3);
}
void MenuCollection::onmenjiang(engine::Ref* sender, engine::ui::TouchEventType type) {
    onTab(sender, type, 4);
}

// Clears all tabs first and then marks the chosen one, so exactly one list is visible whatever was
// shown before. The focus gets its scroll view here, on selection, and the flag makes getListFocus
// return it from then on.
void MenuCollection::closeallstartone(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    currentTab = tab;
    for (int other = 0; other < kTabs; ++other) {
        if (tabButtons[size_t(other)]) tabButtons[size_t(other)]->setHighlighted(false);
        if (lists[size_t(other)]) lists[size_t(other)]->setVisible(false);
    }
    if (tabButtons[size_t(tab)]) tabButtons[size_t(tab)]->setHighlighted(true);
    if (lists[size_t(tab)]) lists[size_t(tab)]->setVisible(true);
    focusMade[size_t(tab)] = true;
    focuses[size_t(tab)].scrollView = lists[size_t(tab)];
}

void MenuCollection::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Failed transfers and answers to other requests stop here, after the base class has seen
    // them.
    if (!response->isSucceed() || requestCode(response) != kCollectionCode) return;
    hideWebHint();
    clubsim::transport::getIllustrated2::Response answer;
    // When the answer is not accepted, collection keeps its old content and no cards are queued.
    if (!takeAnswer(response, answer)) return;
    collection = answer.Players;
    oninitallrole();
}

// Works in two passes because cardPosition needs the final count of a tab before it can place that
// tab's first card.
void MenuCollection::oninitallrole() {
    std::array<int, kTabs> counts{};
    for (const auto& entry : collection) {
        for (int tab = 0; tab < kTabs; ++tab) counts[size_t(tab)] += inTab(entry.second, tab) ? 1 : 0;
    }
    for (int tab = 0; tab < kTabs; ++tab) {
        engine::ui::ScrollView* list = lists[size_t(tab)];
        const int n = counts[size_t(tab)];
        // Must match cardPosition: n = 10 gives 220 * 3 = 660, so row 0 at 440 stands 220 below
        // the top, the same gap as in a list of eight or fewer.
        if (list && n > kCardsThatFit)
            list->setInnerContainerSize(engine::Size(kListWidth, kRowHeight * float(n / kColumns + 1)));
        rows[size_t(tab)].bind(
            list, [this, tab](const JiLvinfo& row) { realcreatavatar(row, tab); }, kRowHeight);
    }
    std::array<int, kTabs> placed{};
    // The map walks the players in ascending id order.
    for (const auto& entry : collection) {
        for (int tab = 0; tab < kTabs; ++tab) {
            if (!inTab(entry.second, tab)) continue;
            // placed counts separately per tab, so a player who is sixth in tab 0 may be first in
            // tab 4. The increment comes after use, which makes the first index 0.
            const engine::Vec2 at = cardPosition(placed[size_t(tab)]++, counts[size_t(tab)]);
            rows[size_t(tab)].add(JiLvinfo{at.x, at.y, entry.first, 0, 0});
        }
    }
}

// Hidden tabs keep their entries waiting until they are selected. Before the answer arrives there
// is nothing queued to build.
void MenuCollection::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    if (focusMade[size_t(currentTab)] && focuses[size_t(currentTab)].scrollView)
        rows[size_t(currentTab)].update();
}

// row.index is a player id, not a position. Nothing is built if the id, the list, the tab's focus
// or the card layout is unavailable.
void MenuCollection::realcreatavatar(const JiLvinfo& row, int tab) {
    auto found = collection.find(row.index);
    engine::ui::ScrollView* list = lists[size_t(tab)];
    CollectionListFocus* focus = getListFocus(tab);
    if (found == collection.end() || !list || !focus) return;
    engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
    if (!card) return;
    // The card stands on its place and reaches up and right from it.
    card->setAnchorPoint(engine::Vec2(0, 0));
    card->setScale(kCardScale);
    GlobalData::sharedGlobalData()->setPlayerCardDataNew(found->second, card);
    if (auto* button = seek<engine::ui::Button>(card, "btnCardPlayer")) {
        button->setTouchEnabled(true);
        // The list still scrolls under a finger that starts on a card.
        button->setSwallowTouches(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { oncardplayer(sender, type); });
        focus->registersimplebutton("", button, kPointerOffset);
    }
    // oncardplayer reads the id back from this tag.
    card->setTag(found->first);
    card->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(card);
}

// Returns a snapshot of pointers to nodes that stay in the list; it is empty for a tab out of
// range or a list not found.
std::vector<engine::Node*> MenuCollection::builtCards(int tab) const {
    std::vector<engine::Node*> cards;
    engine::ui::ScrollView* list = tab >= 0 && tab < kTabs ? lists[size_t(tab)] : nullptr;
    if (!list) return cards;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) cards.push_back(child);
    return cards;
}

void MenuCollection::oncardplayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The sender is the button while the id is on the card, so the button must stay a direct child
    // of the card's root node.
    engine::Node* card = button ? button->getParent() : nullptr;
    if (!card) return;
    auto found = collection.find(card->getTag());
    if (found == collection.end()) return;
    // The view receives its own copy of the player, so it does not depend on collection
    // afterwards.
    QuorvelLib::pushScreen<MenuCollectionInfo>([&](MenuCollectionInfo* info) {
        info->setMyPlayer(found->second);
    });
}

CollectionListFocus* MenuCollection::activeListFocus() {
    CollectionListFocus* focus = getListFocus(currentTab);
    return focus && getState() == focus ? focus : nullptr;
}

void MenuCollection::up() {
    if (!getState()) KeyMgr::up();
}

void MenuCollection::down() {
    if (!getState()) KeyMgr::down();
}

void MenuCollection::left() {
    if (CollectionListFocus* focus = activeListFocus()) focus->drop();
}

// The keys stay on the tabs while the shown list has no registered card. A focus is bound through
// initex on first use and merely activated after that.
void MenuCollection::right() {
    CollectionListFocus* focus = getListFocus(currentTab);
    if (!focus || getState() == focus || focus->getButtons().empty()) return;
    if (!focus->bound) {
        focus->initex(this, kPointerOffset);
        focus->bound = true;
        return;
    }
    focus->activate(this);
}

}  // namespace tq
