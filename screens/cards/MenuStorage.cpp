// The storage (MenuStorage.h). Layout "res/uis/ccbStorage.csb".
#include "screens/cards/MenuStorage.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getUserPlayerState_types.h"
#include "net/RequestUserData.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "sellGoodsPlayers_types.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuGoodsDetail.h"
#include "ui/MenuNumberSelector.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "useCommodity_types.h"

namespace tq {

// Indexed by the filter number plus one, so entry 0 stands for no filter. Filter 0 shows text 416
// under the grid and filter 4 shows text 420.
const int cardDescs[6] = {0, 416, 419, 417, 418, 420};
// Text ids for the empty-grid message, with the same shift by one. The -1 in entry 0 is no text
// id; showEmptyMsg looks up a name only for values of 1 or more.
const int cardCategaryName[6] = {-1, 434, 437, 435, 436, 420};

// Holds a position in the infoKinds list of each filter, not the kind itself. Being static, the
// choice outlives the screen, so reopening the storage shows the same line on the cards. Entry 0
// belongs to no filter.
int MenuStorage::s_cardInfoType[6] = {0, 0, 0, 0, 0, 0};

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
const engine::Vec2 kBagPointerOffset(220, 0);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kRed(255, 0, 0, 255);
// The position in this array is the filter number used across the class. The layout has to agree
// with it: onFilter takes the number from the button's tag minus one, so these buttons need the
// tags 1 to kFilters in this order, and kCategories follows the same order.
const char* const kFilterNames[MenuStorage::kFilters] = {"playerCard", "moneyCard", "girlCard", "suitCard",
                                                         "items"};
// The bag's goods category of each goods filter (index 1 to 4).
const int kCategories[MenuStorage::kFilters] = {0, 3, 2, 5, 7};
// Serves both as the key in the int table and as the field read back from the JSON sent along with
// a use request. The format string in onSetUseCommodityNumber spells the name out again, so both
// must change together.
constexpr const char* kCommodityId = "commodityId";

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// Gives a pointer into the live team map, or null for an unknown id. The pointer is good only
// until that player is removed, which is why grid rows keep ids and look the player up again.
clubsim::structs::Player* teamPlayer(int playerId) {
    auto& players = data()->getUserTeam().Players;
    auto found = players.find(playerId);
    return found == players.end() ? nullptr : &found->second;
}

// Looks up by bag key, which can differ from the goods' own Id. The pointer leads into the live
// bag: onUseAnswer lowers the stored quantity through it, and erasing the entry makes it invalid.
clubsim::structs::Goods* bagGoods(int goodsId) {
    auto& bag = data()->getBag();
    auto found = bag.find(goodsId);
    return found == bag.end() ? nullptr : &found->second;
}

// A missing label is skipped, and a null color leaves the label's present color alone. Since cards
// are filled again in place, a label that was once colored keeps that color until another call
// passes one.
void setText(engine::Node* root, const char* name, const std::string& text,
             const engine::Color4B* color = nullptr) {
    auto* label = seek<engine::ui::Text>(root, name);
    if (!label) return;
    label->setString(text);
    if (color) label->setTextColor(*color);
}

using lookup::setShown;

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

// Highest sort value first. The comparison is strict, as the standard sort requires: two players
// of equal value must compare false both ways.
bool compSortValue(clubsim::structs::Player* first, clubsim::structs::Player* second) {
    return data()->getPlayerSortValue(*first) > data()->getPlayerSortValue(*second);
}

bool compRank(clubsim::structs::Goods* first, clubsim::structs::Goods* second) {
    return first->Rank > second->Rank;
}

// Lists the kinds of info a card of this filter can cycle through. The filter is shifted by one,
// so -1 and numbers out of range end at the first list. No list is empty, which the modulo in
// setCardItem and switchInfo depends on. Example: filter 1 reads entry 2 and gets kinds 1 and 3.
const std::vector<int>& MenuStorage::infoKinds(int filter) {
    static const std::vector<int> kinds[6] = {{0}, {2, 3, 6}, {1, 3}, {5, 3}, {2, 3}, {0}};
    return kinds[filter + 1 >= 0 && filter + 1 < 6 ? filter + 1 : 0];
}

// Fills the grid row by row from the top, while y counts upwards from the bottom. When the cards
// overflow the view, row 0 lies n / kColumns cells up, matching the container height of one cell
// more. Otherwise rows hang down from kViewHeight. With 4 columns, for instance, card 5 would be
// in column 1, row 1. The place depends on n as well as i, so a removal can move every card.
engine::Vec2 MenuStorage::cardPosition(int i, int n) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    const float y = n > kCardsThatFit ? kCellHeight * float(n / kColumns) - kCellHeight * float(row)
                                      : kViewHeight - kCellHeight * float(row + 1);
    return engine::Vec2(kCellWidth * float(column), y);
}

// The one-column counterpart of cardPosition. In an overflowing list of n items the first lies n
// cells up and the last one cell up, inside a container n + 1 cells high.
engine::Vec2 MenuStorage::itemPosition(int i, int n) {
    const float y = n > kRowsThatFit ? kCellHeight * float(n) - kCellHeight * float(i)
                                     : kViewHeight - kCellHeight * float(i + 1);
    return engine::Vec2(0, y);
}

// The focuses hold buttons of this screen's grids, so each is shut down while the screen's members
// still exist.
MenuStorage::~MenuStorage() {
    for (auto& focus : focuses) focus.shutdown();
}

// Stops before any widget lookup if the layout did not load. No grid is filled here: the cards
// wait for the answer to requestStates, which picks the first filter, or for a tap on a filter
// button.
bool MenuStorage::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    showBagCapacityNew();
    labelCardDesc = seek<engine::ui::Text>(getRootNode(), "labelCardDesc");
    for (int filter = 0; filter < kFilters; ++filter) {
        // Layout names count from 1 while filters count from 0, so filter 0 owns cardGrid1. A grid
        // that is not found stays null, and the methods using grids check for that.
        grids[size_t(filter)] =
            seek<engine::ui::ScrollView>(getRootNode(), QuorvelLib::string_format("cardGrid%d", filter + 1));
    }
    initbutton();
    setShown(getRootNode(), "empty", false);
    requestStates();
    return true;
}

void MenuStorage::initbutton() {
    // Ties a button to a member handler and outlines it. The handler pointer is captured by value
    // because the inner lambda outlives this method; a button absent from the layout is passed
    // over.
    auto listen = [this](engine::ui::Button* button,
                         void (MenuStorage::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
        if (!button) return;
        button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
            (this->*handler)(sender, type);
        });
        enableoutline(button);
    };
    auto* switchInfo = seek<engine::ui::Button>(getRootNode(), "btnSwitchInfo");
    listen(switchInfo, &MenuStorage::onSwitchInfo);
    for (int filter = 0; filter < kFilters; ++filter) {
        filterButtons[size_t(filter)] = seek<engine::ui::Button>(getRootNode(), kFilterNames[filter]);
        listen(filterButtons[size_t(filter)], &MenuStorage::onFilter);
    }
    auto* formation = seek<engine::ui::Button>(getRootNode(), "btnFormation");
    listen(formation, &MenuStorage::onFormation);

    // The names registered from here on are the ones focusOnScreenButton compares with the focused
    // button. Changing btnSwitchInfo or btnFormation here therefore changes how left and right
    // behave.
    registersimplebutton("btncangku", seek<engine::ui::Button>(getRootNode(), "btncangku"),
                         kBagPointerOffset);
    for (int filter = 0; filter < kFilters; ++filter)
        registersimplebutton(kFilterNames[filter], filterButtons[size_t(filter)], kPointerOffset);
    registersimplebutton("btnSwitchInfo", switchInfo, kPointerOffset);
    registersimplebutton("btnFormation", formation, kPointerOffset);
    KeyMgr::initex(this);
    KeyMgr::down();
}

// Asks for the states of the user's players, from which setCardItem picks the using, training and
// locked marks and addPlayerToSellList decides whether a player may be sold.
void MenuStorage::requestStates() {
    clubsim::transport::getUserPlayerState::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    sendBinaryRequestone(kStatesCode, &request, nullptr);
}

// Sorts the answers by request code after the base class has seen them. Codes not listed here fall
// through without effect.
void MenuStorage::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // A failed transfer has to free its flag here, since onSellAnswer and onUseAnswer are not
    // reached. With the flag left set, every later sale or use on this screen would return early.
    if (!response->isSucceed()) {
        if (code == kSellCode) saleInFlight = false;
        if (code == kUseCode) useInFlight = false;
        return;
    }
    switch (code) {
        case kStatesCode: {
            clubsim::transport::getUserPlayerState::Response answer;
            if (!takeAnswer(response, answer) || answer.Result != 0) return;
            GlobalData::PlayerStates_t states;
            for (const auto& entry : answer.PlayersState) states[entry.first] = entry.second;
            data()->setPlayerStates(states);
            // The states are stored before the first filter is chosen, because the cards built
            // from then on read them for their marks. The call acts like a finished tap on the
            // first filter button, click sound included.
            onFilter(filterButtons[0], engine::ui::TouchEventType::Ended);
            break;
        }
        case kSellCode:
            onSellAnswer(response);
            break;
        case kUseCode:
            onUseAnswer(response);
            break;
        default:
            break;
    }
}

void MenuStorage::onFilter(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Tags start at 1, so the button with tag 3 selects filter 2. Any tag outside 1 to kFilters is
    // logged and changes nothing.
    const int filter = button->getTag() - 1;
    if (filter < 0 || filter >= kFilters) {
        engine::log("storage filter button with tag %d", button->getTag());
        return;
    }
    // Highlight and visibility are set again even when the tapped filter is already the current
    // one; just the rebuild further down is skipped in that case.
    for (int other = 0; other < kFilters; ++other) {
        if (filterButtons[size_t(other)]) filterButtons[size_t(other)]->setHighlighted(false);
        if (grids[size_t(other)]) grids[size_t(other)]->setVisible(false);
    }
    if (filterButtons[size_t(filter)]) filterButtons[size_t(filter)]->setHighlighted(true);
    if (grids[size_t(filter)]) grids[size_t(filter)]->setVisible(true);
    if (filter == currentFilter) return;
    // The keys leave the grid that goes out of sight.
    if (StorageGridFocus* active = activeGridFocus()) active->drop();
    currentFilter = filter;
    setStorageCardGrid();
    // Counts built cards and queued rows together. Right after the fill the rows may still be
    // waiting in the lazy list, so counting the built cards alone would report a full grid as
    // empty.
    showEmptyMsg(int(builtCards(filter).size() + rows[size_t(filter)].pending().size()) < 1);
    if (labelCardDesc) labelCardDesc->setString(text(cardDescs[filter + 1]));
}

// Rebuilds the current filter's grid from the player and bag data. It collects ids in display
// order, sizes the container for all of them and queues one row per id; realcreatavatar turns the
// rows into nodes later. It runs on each change of filter, so a filter shown again picks up what
// has changed since.
void MenuStorage::setStorageCardGrid() {
    if (currentFilter < 0) return;
    const int filter = currentFilter;
    engine::ui::ScrollView* grid = grids[size_t(filter)];
    StorageGridFocus& focus = focuses[size_t(filter)];
    // Done before the children are removed, because the buttons registered with this focus are
    // among them. With bound cleared, the next right() sets the focus up anew instead of just
    // activating it.
    focus.shutdown();
    focus.bound = false;
    focus.scrollView = grid;
    if (!grid) return;
    grid->removeAllChildren();
    // The filter is captured by value, so a row is built for the grid it was queued for.
    rows[size_t(filter)].bind(
        grid, [this, filter](const JiLvinfo& row) { realcreatavatar(row, filter); }, kCellHeight);

    std::vector<int> ids;
    if (filter == 0) {
        // Pointers are used just for sorting within this block. What survives is the id, which
        // stays usable if the team map changes before the row is built.
        std::vector<clubsim::structs::Player*> players;
        for (auto& entry : data()->getUserTeam().Players) players.push_back(&entry.second);
        std::stable_sort(players.begin(), players.end(), compSortValue);
        for (auto* player : players) ids.push_back(player->PlayerId);
    } else {
        // A goods is named by its key in the bag, where every lookup finds it.
        std::vector<std::pair<int, clubsim::structs::Goods*>> goods;
        for (auto& entry : data()->getBag()) {
            if (int(entry.second.Category) == kCategories[filter])
                goods.push_back({entry.first, &entry.second});
        }
        // Goods cards are shown by falling rank; the stable sort leaves equal ranks in bag order.
        // Items skip the sort and keep the bag's own order.
        if (filter != kItemsFilter) {
            std::stable_sort(goods.begin(), goods.end(),
                             [](const auto& a, const auto& b) { return compRank(a.second, b.second); });
        }
        for (const auto& item : goods) ids.push_back(item.first);
    }
    const int n = int(ids.size());
    const bool items = filter == kItemsFilter;
    // Must use the same limits and cell counts as itemPosition and cardPosition, or the first row
    // would not meet the container's top. Ten overflowing items need 11 cells: the first is placed
    // 10 cells up and fills the eleventh. relayout repeats this formula.
    const float height = items ? (n > kRowsThatFit ? kCellHeight * float(n + 1) : kViewHeight)
                               : (n > kCardsThatFit ? kCellHeight * float(n / kColumns + 1) : kViewHeight);
    grid->setInnerContainerSize(engine::Size(kGridWidth, height));
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 at = items ? itemPosition(i, n) : cardPosition(i, n);
        // Despite its name, the row's index field carries the player id or bag key, while key
        // carries the place in the grid. takeOut searches by index and relayout renumbers key.
        rows[size_t(filter)].add(JiLvinfo{at.x, at.y, ids[size_t(i)], i, 0});
    }
}

// Only the current filter's list is advanced, so cards are built while their filter is the one on
// show. setCardItem relies on this, as it reads currentFilter and gets no filter passed in.
void MenuStorage::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    if (currentFilter >= 0) rows[size_t(currentFilter)].update();
}

// Builds the node for one queued row and adds it to the grid. The data is looked up now, not when
// the row was queued, so a player or goods that has gone since then just yields no node.
void MenuStorage::realcreatavatar(const JiLvinfo& row, int filter) {
    engine::ui::ScrollView* grid = grids[size_t(filter)];
    if (!grid) return;
    StorageGridFocus& focus = focuses[size_t(filter)];
    engine::Node* node = nullptr;
    if (filter == kItemsFilter) {
        clubsim::structs::Goods* item = bagGoods(row.index);
        if (!item) return;
        node = engine::LayoutLoader::createNode(kItemLayout);
        if (!node) return;
        setText(node, "name", item->Name);
        setText(node, "desc", item->Brief);
        setText(node, "num", QuorvelLib::i2string(item->Quantity));
        if (auto* use = seek<engine::ui::Button>(node, "btnUseCommodity")) {
            enableoutline(use);
            use->setTag(row.index);
            // Leaves the touch available to the scroll view beneath, so a drag that starts on the
            // button can still scroll the list. The card buttons below do the same.
            use->setSwallowTouches(false);
            use->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                onUseCommodity(sender, type);
            });
            focus.registersimplebutton("", use, kPointerOffset);
        }
        data()->addgoodCommodity(seek<engine::Node>(node, "icon"), item->Profile);
    } else {
        node = engine::LayoutLoader::createNode(kCardLayout);
        if (!node) return;
        engine::Node* holder = seek<engine::Node>(node, "nodeCard");
        const char* buttonName = filter == 0 ? "btnCardPlayer" : "btnCardGoods";
        if (filter == 0) {
            clubsim::structs::Player* player = teamPlayer(row.index);
            if (!player) return;
            data()->setPlayerCard(*player, holder, false, false, false, false);
        } else {
            clubsim::structs::Goods* goods = bagGoods(row.index);
            if (!goods) return;
            data()->setGoodsCard(holder, *goods);
        }
        // Looked up after the holder has been filled, under the name that fits the kind of card.
        // The button gets the id as its own tag, because the tap handlers see just the button and
        // not the card around it.
        if (auto* button = seek<engine::ui::Button>(holder, buttonName)) {
            button->setTag(row.index);
            button->setTouchEnabled(true);
            button->setSwallowTouches(false);
            if (filter == 0) {
                button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    onCardPlayer(sender, type);
                });
            } else {
                button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    onCardGoods(sender, type);
                });
            }
            focus.registersimplebutton("", button, kPointerOffset);
        }
    }
    // Has to come before setCardItem, which reads the id from this tag. takeOut and both answer
    // handlers also find a card by it.
    node->setTag(row.index);
    if (filter != kItemsFilter) {
        node->setScale(kCardScale);
        setCardItem(node);
    }
    node->setPosition(engine::Vec2(row.x, row.y));
    grid->addChild(node);
}

// Puts the chosen info line and the state marks on one card. It is used for new cards, after a
// switch of info and on return to the screen, so it must be repeatable on a card that is already
// filled. Items have no such line and are left alone.
void MenuStorage::setCardItem(engine::Node* card) {
    if (!card || currentFilter < 0 || currentFilter == kItemsFilter) return;
    const std::vector<int>& kinds = infoKinds(currentFilter);
    // The modulo keeps the position inside the list whatever the static array holds. For players,
    // position 2 picks kind 6, which the default branch below shows as the flair value.
    const int kind = kinds[size_t(s_cardInfoType[currentFilter + 1]) % kinds.size()];
    const int id = card->getTag();
    auto* detail = seek<engine::Node>(card, "btnDetail", Seek::Optional);
    if (!detail) return;
    detail->setVisible(false);
    nodeplayanim(kCardLayout, card, QuorvelLib::string_format("info%d", kind), false);
    if (currentFilter == 0) {
        clubsim::structs::Player* player = teamPlayer(id);
        if (!player) return;
        switch (kind) {
            case 2: {
                // White marks a player below the user's own level, red one at or above it. With
                // the user at level 10, a level 9 player is white and a level 10 player red.
                const bool below = player->Level < data()->getUserbase().Level;
                setText(card, "type", text(440));
                setText(card, "level", QuorvelLib::i2string(player->Level), below ? &kWhite : &kRed);
                break;
            }
            case 3:
                data()->setCardRank(seek<engine::Node>(card, "nodeRank"), int(player->Rank),
                                    int(player->RankMax), false, false);
                break;
            default:
                setText(card, "type", text(1531));
                setText(card, "level", QuorvelLib::i2string(data()->getPlayerFlair(*player)), &kWhite);
                break;
        }
    } else {
        clubsim::structs::Goods* goods = bagGoods(id);
        if (!goods) return;
        switch (kind) {
            case 1:
                setText(card, "money", QuorvelLib::i2string(goods->MoneyValue));
                break;
            case 2:
                setText(card, "type", text(441));
                setText(card, "level", QuorvelLib::i2string(goods->Quantity));
                break;
            case 3:
                data()->setCardRank(seek<engine::Node>(card, "nodeRank"), int(goods->Rank), -1, false, false);
                break;
            case 5:
                setText(card, "money", QuorvelLib::i2string(goods->TrainValue));
                break;
            default:
                break;
        }
        // Kinds 1 and 5 are the ones that write the money label, so the frame is fitted for them
        // alone. The width is taken after the new text is set: a label at x 30 that is 45 wide
        // gives a frame of 75.
        if (kind == 1 || kind == 5) {
            auto* money = seek<engine::ui::Text>(card, "money");
            auto* frame = seek<engine::Node>(card, "nodeMoney");
            if (money && frame) {
                frame->setContentSize(engine::Size(money->getPositionX() + money->getContentSize().width,
                                                   frame->getContentSize().height));
            }
        }
    }
    setShown(card, "mask", false);
    // Goods have no states, so their flags stay 0 and all three marks are hidden. A player absent
    // from the states map is treated the same way.
    int flags = 0;
    if (currentFilter == 0) {
        const auto& states = data()->getPlayerStates();
        auto state = states.find(id);
        flags = state == states.end() ? 0 : int(uint8_t(state->second));
    }
    // At most one mark is shown, with using ahead of training and training ahead of locked. Any of
    // the four low bits means using. Flags of 0x31 show using only, 0x30 training only and 0x20
    // locked.
    const bool using_ = (flags & 0x0F) != 0;
    const bool training = !using_ && (flags & 0x10) != 0;
    const bool locked = !using_ && !training && (flags & 0x20) != 0;
    setShown(card, "using", using_);
    setShown(card, "training", training);
    setShown(card, "locked", locked);
}

// Returns a copy of the child list, so callers may remove a card while walking through it. A
// filter out of range, such as -1, or a missing grid gives an empty list. Rows still queued are
// not included.
std::vector<engine::Node*> MenuStorage::builtCards(int filter) const {
    std::vector<engine::Node*> cards;
    engine::ui::ScrollView* grid = filter >= 0 && filter < kFilters ? grids[size_t(filter)] : nullptr;
    if (!grid) return cards;
    for (engine::Node* child : grid->getInnerContainer()->getChildren()) cards.push_back(child);
    return cards;
}

// Steps to the next kind and wraps around: with three kinds the position runs 0, 1, 2, 0. The
// built cards are updated here; queued ones need nothing, as setCardItem reads the new position
// when they are built.
void MenuStorage::switchInfo() {
    if (currentFilter < 0) return;
    const int size = int(infoKinds(currentFilter).size());
    int& entry = s_cardInfoType[currentFilter + 1];
    entry = (entry + 1) % size;
    for (engine::Node* card : builtCards(currentFilter)) setCardItem(card);
}

void MenuStorage::onSwitchInfo(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    switchInfo();
}

void MenuStorage::keyFunctionClicked() {
    // The key counts only while this is the running scene. Without the check it would switch the
    // cards beneath a screen opened on top.
    if (engine::Director::shared().getRunningScene() != this) return;
    onSwitchInfo(nullptr, engine::ui::TouchEventType::Ended);
}

// The text is composed only when the message is to be shown, with the name of the current filter's
// category put in. With no filter chosen there is no name to look up.
void MenuStorage::showEmptyMsg(bool show) {
    auto* empty = seek<engine::ui::Text>(getRootNode(), "empty");
    if (!empty) return;
    empty->setVisible(show);
    if (!show) return;
    const int category = currentFilter >= 0 ? cardCategaryName[currentFilter + 1] : -1;
    empty->setString(textWith(439, category >= 1 ? text(category) : std::string()));
}

void MenuStorage::onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    clubsim::structs::Player* player = button ? teamPlayer(button->getTag()) : nullptr;
    if (!player) return;
    // The player is stored before the push, so the detail screen has its subject when it opens.
    // The same order holds for the goods below.
    data()->setCurPlayer(*player);
    ScreenCreators::shared().push(ScreenType::MenuPlayerDetail, [](QuorvelLib::Scene* scene) {
        if (auto* detail = dynamic_cast<PlayerDetailEntry*>(scene)) detail->setOpenMode(2);
    });
}

void MenuStorage::onCardGoods(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    clubsim::structs::Goods* goods = button ? bagGoods(button->getTag()) : nullptr;
    if (!goods) return;
    data()->setCurGoods(*goods);
    // The detail screen is given this screen as its parent, so it has a way back to it for actions
    // on the goods shown.
    QuorvelLib::pushScreen<MenuGoodsDetail>([&](MenuGoodsDetail* detail) {
        detail->setParentScene(this);
    });
}

void MenuStorage::onFormation(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    ScreenCreators::shared().replace(ScreenType::MenuFormation);
}

// --- Taking cards out ---------------------------------------------------------------------

void MenuStorage::takeOut(int id) {
    // Removes one id from the current grid, whether its card is built or still queued. An id that
    // is in neither place changes nothing. The remaining cards keep their old places until
    // relayout runs.
    if (currentFilter < 0) return;
    engine::ui::ScrollView* grid = grids[size_t(currentFilter)];
    if (!grid) return;
    for (engine::Node* card : builtCards(currentFilter)) {
        if (card->getTag() != id) continue;
        card->removeFromParent();
        return;
    }
    LazyList& pending = rows[size_t(currentFilter)];
    // The rows to keep are copied out first, because clear() empties the very list being read.
    // Just the first row with the id is dropped; the others go back in the same order.
    std::vector<JiLvinfo> kept;
    bool removed = false;
    for (const JiLvinfo& row : pending.pending()) {
        if (!removed && row.index == id) {
            removed = true;
            continue;
        }
        kept.push_back(row);
    }
    pending.clear();
    for (const JiLvinfo& row : kept) pending.add(row);
}

// Moves everything in the current grid to its place for the new count and returns that count.
// Built cards slide there; queued rows simply get new coordinates. itemRules selects the
// one-column layout over the card grid.
int MenuStorage::relayout(bool itemRules) {
    if (currentFilter < 0) return 0;
    engine::ui::ScrollView* grid = grids[size_t(currentFilter)];
    if (!grid) return 0;
    const std::vector<engine::Node*> built = builtCards(currentFilter);
    LazyList& pending = rows[size_t(currentFilter)];
    const int n = int(built.size() + pending.pending().size());
    auto placeOf = [itemRules](int i, int count) {
        return itemRules ? itemPosition(i, count) : cardPosition(i, count);
    };
    for (size_t j = 0; j < built.size(); ++j) {
        // When several cards are removed in a row, this runs once per card. The slide started by
        // the previous round must stop, or two moves with different targets would act on the same
        // node.
        built[j]->stopAllActions();
        built[j]->runAction(engine::MoveTo::create(kSlideSeconds, placeOf(int(j), n)));
    }
    // The cards not built yet follow the built ones.
    std::vector<JiLvinfo> moved;
    // Numbering goes on after the built cards. With 6 built and 3 queued, the queued rows take
    // places 6, 7 and 8, all computed for a count of 9.
    int index = int(built.size());
    for (JiLvinfo row : pending.pending()) {
        const engine::Vec2 at = placeOf(index, n);
        row.x = at.x;
        row.y = at.y;
        row.key = index++;
        moved.push_back(row);
    }
    pending.clear();
    for (const JiLvinfo& row : moved) pending.add(row);
    // Read before the container is resized, since the percentage depends on its height. It is put
    // back only if it lies within 0 to 100, a test that a NaN fails too, so an unusable value
    // causes no jump.
    const float percent = grid->getScrolledPercentVertical();
    const float height = itemRules
                             ? (n > kRowsThatFit ? kCellHeight * float(n + 1) : kViewHeight)
                             : (n > kCardsThatFit ? kCellHeight * float(n / kColumns + 1) : kViewHeight);
    grid->setInnerContainerSize(engine::Size(kGridWidth, height));
    if (percent >= 0.0f && percent <= 100.0f) grid->jumpToPercentVertical(percent);
    return n;
}

// Takes the ids out one at a time under the card grid's rules and returns how many cards and rows
// are left. For an empty list it returns 0 without touching the grid, so 0 does not prove that the
// grid is empty.
int MenuStorage::removecardorgoods(const std::vector<int>& ids) {
    int n = 0;
    for (int id : ids) {
        takeOut(id);
        n = relayout(false);
    }
    return n;
}

// Works from goodsSaleList, so the list must still be filled when this is called and be cleared
// afterwards. onUseAnswer puts a used-up item on the list for this purpose.
int MenuStorage::removegoolds() {
    int n = 0;
    for (const auto& entry : goodsSaleList) {
        takeOut(entry.first);
        n = relayout(currentFilter == kItemsFilter);
    }
    return n;
}

// --- Sale ---------------------------------------------------------------------------------

int MenuStorage::caulatePlayerPrice(int rank, int level) {
    const auto& grid = data()->getGlobalVals().CardPriceDef.CardPriceGrid;
    if (rank < 0 || size_t(rank) >= grid.size() || level < 1 ||
        size_t(level - 1) >= grid[size_t(rank)].size()) {
        engine::log("card price of rank %d, level %d is outside the price table: 0", rank, level);
        return 0;
    }
    return grid[size_t(rank)][size_t(level - 1)];
}

bool MenuStorage::addPlayerToSellList(int playerId) {
    clubsim::structs::Player* player = teamPlayer(playerId);
    if (!player) return false;
    const auto& states = data()->getPlayerStates();
    auto state = states.find(playerId);
    // A player with any state bit set is not put up for sale; one missing from the map counts as
    // free. The caller may ignore the result, because the list then stays empty and onSaleAll
    // sends nothing.
    if (state != states.end() && state->second != 0) return false;
    playerSaleList[playerId] = caulatePlayerPrice(int(player->Rank), player->Level);
    return true;
}

bool MenuStorage::addGoodsToSellList(int goodsId) {
    clubsim::structs::Goods* goods = bagGoods(goodsId);
    if (!goods) return false;
    goodsSaleList[goodsId] = goods->MoneyValue;
    return true;
}

void MenuStorage::chushouplayercard(int playerId) {
    // A sale starts from empty lists, so nothing of a failed earlier sale rides along.
    playerSaleList.clear();
    goodsSaleList.clear();
    addPlayerToSellList(playerId);
    onSaleAll();
}

void MenuStorage::chushougoods(int goodsId) {
    playerSaleList.clear();
    goodsSaleList.clear();
    // The goods detail names the goods by its Id; the bag may keep it under another key.
    if (!bagGoods(goodsId)) {
        for (const auto& entry : data()->getBag()) {
            if (entry.second.Id != goodsId) continue;
            goodsId = entry.first;
            break;
        }
    }
    clubsim::structs::Goods* goods = bagGoods(goodsId);
    // Goods of category 3, the ones shown under filter 1, are sold together: choosing one lists
    // every such entry in the bag. Other categories sell just the chosen goods.
    if (goods && int(goods->Category) == 3) {
        for (const auto& entry : data()->getBag()) {
            if (int(entry.second.Category) == 3) goodsSaleList[entry.first] = entry.second.MoneyValue;
        }
    } else {
        addGoodsToSellList(goodsId);
    }
    onSaleAll();
}

// Sends whatever is on the two lists. Only the ids travel; the prices stored beside them stay on
// this side. Empty lists or a sale still under way end the call without a request.
void MenuStorage::onSaleAll() {
    if (playerSaleList.empty() && goodsSaleList.empty()) return;
    if (saleInFlight) return;
    clubsim::transport::sellGoodsPlayers::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    std::vector<int32_t> goods;
    for (const auto& entry : goodsSaleList) goods.push_back(entry.first);
    std::vector<int32_t> players;
    for (const auto& entry : playerSaleList) players.push_back(entry.first);
    request.__set_Goods2Sell(goods);
    request.__set_Players2Sell(players);
    sendBinaryRequestone(kSellCode, &request, nullptr);
    saleInFlight = true;
    showWebHint();
}

// Applies a sale in a fixed order: states and money, then the data, then key focus, then the grid,
// and last the lists. Each later step still needs what the next one takes away. Sold players are
// named by the answer, sold goods by the local goodsSaleList.
void MenuStorage::onSellAnswer(engine::HttpResponse* response) {
    hideWebHint();
    saleInFlight = false;
    clubsim::transport::sellGoodsPlayers::Response answer;
    const bool taken = takeAnswer(response, answer);
    if (!taken) {
        // A refused sale leaves nothing on the lists to ride along with the next one.
        playerSaleList.clear();
        goodsSaleList.clear();
        return;
    }
    // An empty map leaves the known states as they are. Storing it would wipe the marks on all
    // remaining cards.
    if (!answer.PlayersState.empty()) {
        GlobalData::PlayerStates_t states;
        for (const auto& entry : answer.PlayersState) states[entry.first] = entry.second;
        data()->setPlayerStates(states);
    }
    // The answer carries the new balance, not the gain, so it is set and not added.
    data()->getUserbase().__set_SoftMoney(answer.SoftMoney);
    showSoftMoneyNew(false, false);
    // Taken before the lists are cleared. It tells a single sale, after which the focus can move
    // to a neighbouring card, from a sale of several.
    const size_t k = playerSaleList.size() + goodsSaleList.size();
    StorageGridFocus* focus = currentFilter >= 0 ? &focuses[size_t(currentFilter)] : nullptr;
    bool foundNext = false;
    // Must run while the card is still in the grid. For a single sale the focus first moves to
    // another button, then the sold card's button is unregistered, so the focus keeps no pointer
    // to a button that is about to go.
    auto leaveCard = [&](int id, const char* buttonName) {
        if (!focus) return;
        if (k < 2) foundNext = focus->setnextorlastbtn() != 0;
        for (engine::Node* card : builtCards(currentFilter)) {
            if (card->getTag() != id) continue;
            if (auto* button = seek<engine::ui::Button>(card, buttonName, Seek::Optional))
                focus->unregisterTapButton(button);
        }
    };
    for (int32_t id : answer.SoldPlayerIdList) {
        data()->removePlayer(id);
        leaveCard(id, "btnCardPlayer");
    }
    removecardorgoods(std::vector<int>(answer.SoldPlayerIdList.begin(), answer.SoldPlayerIdList.end()));
    for (const auto& entry : goodsSaleList) {
        data()->getBag().erase(entry.first);
        leaveCard(entry.first, "btnCardGoods");
    }
    removegoolds();
    playerSaleList.clear();
    goodsSaleList.clear();
    // With no neighbour to go to, the keys leave the grid. After a sale of several, bound is also
    // cleared, so the next right() sets the focus up again over the buttons that remain.
    if (!foundNext) {
        if (StorageGridFocus* active = activeGridFocus()) active->drop();
        if (k > 1 && focus) focus->bound = false;
    }
    showEmptyMsg(currentFilter >= 0 && builtCards(currentFilter).empty() &&
                 rows[size_t(currentFilter)].pending().empty());
    showSoftMoneyNew(false, false);
    showBagCapacityNew();
}

// --- Item use -----------------------------------------------------------------------------

void MenuStorage::onUseCommodity(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    clubsim::structs::Goods* item = button ? bagGoods(button->getTag()) : nullptr;
    if (!item) return;
    // Finds how many units fit, as each one used adds its Package to the space taken. With 44 of
    // 50 used, a Package of 2 and 5 in stock, the sum passes 46, 48 and 50, then breaks at 52, so
    // 3 are usable. The stock is the other limit.
    int used = data()->getBagUsedSize();
    const int bagSize = data()->getUserbase().BagSize;
    int usable = 0;
    while (usable < item->Quantity) {
        used += item->Package;
        if (used > bagSize) break;
        ++usable;
    }
    if (usable < 1) {
        showAutoReleseMsgBox(text(424), RiseUpMsgType_Text);
        return;
    }
    // Keeps the chosen bag key for onSetUseCommodityNumber, which receives just a count. It has to
    // be set before both the direct call and the number picker.
    getIntTable()[kCommodityId] = button->getTag();
    if (usable == 1) {
        onSetUseCommodityNumber(1);
        return;
    }
    if (MenuNumberSelector* picker = MenuNumberSelector::show(1, usable, 1, false))
        picker->setParentScene(this);
}

void MenuStorage::onSetUseCommodityNumber(int count) {
    if (useInFlight) return;
    const int id = getIntTable()[kCommodityId];
    clubsim::transport::useCommodity::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    request.__set_GoodsId(id);
    request.__set_useCount(count);
    // The key and count travel with the request, so onUseAnswer learns what was used from the
    // request itself. The int table may hold another item by then.
    const std::string json = QuorvelLib::string_format("{\"commodityId\":%d,\"useCount\":%d}", id, count);
    sendBinaryRequestone(kUseCode, &request,
                         RequestUserData::keep(*this, RequestUserData::kCommodityNumber, json));
    useInFlight = true;
    showWebHint();
}

void MenuStorage::onUseAnswer(engine::HttpResponse* response) {
    hideWebHint();
    useInFlight = false;
    clubsim::transport::useCommodity::Response answer;
    if (!takeAnswer(response, answer)) return;
    // Rewards go in before the item is looked up, so the pointer taken below comes from the bag as
    // it stands after that change.
    data()->insertRewardsToUserBase(answer.Rewards);
    // Both stay 0 when the attached text is absent, is no JSON object or lacks an integer field.
    // The rewards are stored and shown in any case.
    int id = 0;
    int count = 0;
    const engine::HttpRequest* request = response->getHttpRequest();
    if (const std::string* sent = request ? RequestUserData::text(*this, request->getUserData()) : nullptr) {
        rapidjson::Document json;
        if (engine::parseJson(&json, *sent) && json.IsObject()) {
            if (json.HasMember(kCommodityId) && json[kCommodityId].IsInt()) id = json[kCommodityId].GetInt();
            if (json.HasMember("useCount") && json["useCount"].IsInt()) count = json["useCount"].GetInt();
        }
    }
    if (clubsim::structs::Goods* item = bagGoods(id)) {
        item->Quantity -= count;
        if (item->Quantity < 1) {
            goodsSaleList.clear();
            // The price is read before the erase, which ends the life of the item. From here on
            // only id may be used.
            goodsSaleList[id] = item->MoneyValue;
            data()->getBag().erase(id);
            StorageGridFocus* focus = currentFilter >= 0 ? &focuses[size_t(currentFilter)] : nullptr;
            bool foundNext = false;
            for (engine::Node* row : builtCards(currentFilter)) {
                if (row->getTag() != id || !focus) continue;
                // The same order as after a sale: move the focus on, unregister the row's button,
                // and only then let removegoolds take the row away.
                foundNext = focus->setnextorlastbtn() != 0;
                if (auto* use = seek<engine::ui::Button>(row, "btnUseCommodity", Seek::Optional))
                    focus->unregisterTapButton(use);
            }
            removegoolds();
            goodsSaleList.clear();
            if (!foundNext) {
                if (StorageGridFocus* active = activeGridFocus()) active->drop();
            }
        } else {
            // Some units are left, so the row stays and just its number is rewritten. A row still
            // queued reads the new quantity when it is built.
            for (engine::Node* row : builtCards(currentFilter)) {
                if (row->getTag() == id) setText(row, "num", QuorvelLib::i2string(item->Quantity));
            }
        }
    }
    MenuFragResult::setRewards(answer.Rewards);
    QuorvelLib::pushScreen<MenuFragResult>();
}

// --- Refresh and remote ---------------------------------------------------------------------

void MenuStorage::onEnter() {
    MenuCommon::onEnter();
    showSoftMoneyNew(false, false);
    showBagCapacityNew();
}

// Refreshes the built cards in place, since a screen opened from here may have changed a player.
// The grid is not rebuilt, so its order and scroll position stay. Queued rows read current data
// when they are built.
void MenuStorage::onEnterExt() {
    MenuCommon::onEnterExt();
    if (currentFilter < 0) return;
    for (engine::Node* card : builtCards(currentFilter)) {
        if (currentFilter == 0) {
            if (clubsim::structs::Player* player = teamPlayer(card->getTag()))
                data()->setPlayerCard(*player, seek<engine::Node>(card, "nodeCard"), false, false, false,
                                      false);
        }
        setCardItem(card);
    }
}

// The screen's current key state is compared by address with each grid's focus. Null means the
// keys are on the screen's own buttons.
StorageGridFocus* MenuStorage::activeGridFocus() {
    for (auto& focus : focuses) {
        if (getState() == &focus) return &focus;
    }
    return nullptr;
}

bool MenuStorage::focusOnScreenButton(const char* name) const {
    const std::string* focused = getCurButtonInfo();
    return focused && *focused == name;
}

void MenuStorage::left() {
    if (StorageGridFocus* active = activeGridFocus()) {
        active->drop();
        return;
    }
    if (focusOnScreenButton("btnSwitchInfo") || focusOnScreenButton("btnFormation")) KeyMgr::up();
}

// The one direction that enters a grid. The first entry after a rebuild goes through initex, later
// ones through activate. Nothing happens while no filter is chosen or no card button has been
// registered yet.
void MenuStorage::right() {
    if (activeGridFocus()) return;
    if (focusOnScreenButton("btnSwitchInfo") || focusOnScreenButton("btnFormation")) {
        KeyMgr::down();
        return;
    }
    if (currentFilter < 0) return;
    StorageGridFocus& focus = focuses[size_t(currentFilter)];
    if (focus.getButtons().empty()) return;
    if (!focus.bound) {
        focus.initex(this, kPointerOffset);
        focus.bound = true;
        return;
    }
    focus.activate(this);
}

// With a grid focused, the press only leaves the grid; it takes another one to move among the
// screen's buttons. down() follows the same rule.
void MenuStorage::up() {
    if (StorageGridFocus* active = activeGridFocus()) {
        active->drop();
        return;
    }
    KeyMgr::up();
}

void MenuStorage::down() {
    if (StorageGridFocus* active = activeGridFocus()) {
        active->drop();
        return;
    }
    KeyMgr::down();
}

}  // namespace tq
