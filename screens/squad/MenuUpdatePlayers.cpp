// The development grid (MenuUpdatePlayers.h). Layout "res/uis/ccbPlayerGrid.csb".
#include "screens/squad/MenuUpdatePlayers.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getUserPlayerState_types.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// Builds the development grid in stages. onInit asks for the card states, the request's completion
// leads to setCardGrid, which sorts the team and queues light rows, and realcreateinfo turns a row
// into a card node when the row list asks for it. Rows and nodes carry a PlayerId, and teamPlayer
// looks the record up again at each use, so a player who has left the team is noticed. All cards
// share infoMode, and re-entering the screen prunes departed players before it redraws the rest.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kRed(255, 0, 0, 255);

// Returns a pointer into the stored team, not a copy, so it is good just as long as that entry
// stays in the map. An unknown id gives null, which the callers here treat as a player who has
// left.
clubsim::structs::Player* teamPlayer(int playerId) {
    auto& players = GlobalData::sharedGlobalData()->getUserTeam().Players;
    auto found = players.find(playerId);
    return found == players.end() ? nullptr : &found->second;
}

// A null color leaves the label's present colour alone, and a layout without the label is skipped.
void setText(engine::Node* root, const char* name, const std::string& text, const engine::Color4B* color) {
    auto* label = seek<engine::ui::Text>(root, name);
    if (!label) return;
    label->setString(text);
    if (color) label->setTextColor(*color);
}

using lookup::setShown;

}  // namespace

// The comparison must stay strict: two cards of equal value have to answer false both ways round
// for the sort to be valid, which >= would break.
bool compSortValueThree(clubsim::structs::Player& first, clubsim::structs::Player& second) {
    GlobalData* data = GlobalData::sharedGlobalData();
    return data->getPlayerSortValue(first) > data->getPlayerSortValue(second);
}

bool MenuUpdatePlayers::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    clubsim::transport::getUserPlayerState::Request request;
    GlobalData* data = GlobalData::sharedGlobalData();
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getUserbase().Id);
    // The grid stays unbuilt until this request completes; setCardGrid is called from
    // onHttpRequestCompleted.
    sendBinaryRequestone(kStatesCode, &request, nullptr);
    showWebHint();
    return true;
}

void MenuUpdatePlayers::initbutton() {
    if (auto* button = seek<engine::ui::Button>(getRootNode(), "btnSwitchInfo")) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSwitchInfo(sender, type); });
        registersimplebutton("", button, kPointerOffset);
    }
    KeyMgr::initex(this);
}

void MenuUpdatePlayers::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests end here, after the base class has seen them.
    if (requestCode(response) != kStatesCode) return;
    if (!response->isSucceed()) {
        // No answer at all: the grid shows from the states already held.
        setCardGrid();
        return;
    }
    hideWebHint();
    clubsim::transport::getUserPlayerState::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    GlobalData::PlayerStates_t states;
    for (const auto& entry : answer.PlayersState) states[entry.first] = entry.second;
    // The states go into the store before the grid is set up, because realcreateinfo reads them
    // from there to choose a card's mark.
    GlobalData::sharedGlobalData()->setPlayerStates(states);
    setCardGrid();
}

// y is measured from the bottom of the container. With 20 cards n / kColumns is 3, so card 0 sits
// at y 690 and card 19 (row 3, column 1) at x 180, y 0. With 12 or fewer, rows count down from the
// top of the view, the first at 446 - 230 = 216.
engine::Vec2 MenuUpdatePlayers::cardPosition(int j, int n) {
    const int row = j / kColumns;
    const int column = j - kColumns * row;
    const float x = kColumnWidth * float(column);
    const float y = n > kCardsThatFit ? kRowHeight * float(n / kColumns - row)
                                      : kViewHeight - kRowHeight * float(row + 1);
    return engine::Vec2(x, y);
}

void MenuUpdatePlayers::setCardGrid() {
    grid = seek<engine::ui::ScrollView>(getRootNode(), "cardGrid");
    if (!grid) return;
    // Old entries are dropped and the flag cleared together, so that the first card button built
    // for this grid binds the focus anew.
    gridFocus.shutdown();
    gridFocusBound = false;
    gridFocus.scrollView = grid;
    rows.bind(
        grid, [this](const JiLvinfo& row) { realcreateinfo(row); }, kRowHeight);

    // The copies of the team's cards, sorted through pointers (the predicate takes its cards as
    // the store's sort value does, by plain reference).
    std::vector<clubsim::structs::Player> copies;
    for (const auto& entry : GlobalData::sharedGlobalData()->getUserTeam().Players)
        copies.push_back(entry.second);
    std::vector<clubsim::structs::Player*> players;
    // Pointers are taken after copies has stopped growing, since a later push_back could move the
    // elements and leave them dangling. They need not outlive this method: the queued rows take
    // the PlayerId, not the pointer.
    for (auto& player : copies) players.push_back(&player);
    std::stable_sort(
        players.begin(), players.end(),
        [](clubsim::structs::Player* a, clubsim::structs::Player* b) { return compSortValueThree(*a, *b); });
    const int n = int(players.size());
    // Uses the same n / kColumns as cardPosition, and the two must change together: 20 cards give
    // a height of 920, the top edge of row 0 (690 + 230).
    if (n > kCardsThatFit)
        grid->setInnerContainerSize(engine::Size(kViewWidth, kRowHeight * float(n / kColumns + 1)));
    for (int j = 0; j < n; ++j) {
        const engine::Vec2 at = cardPosition(j, n);
        rows.add(JiLvinfo{at.x, at.y, players[size_t(j)]->PlayerId, 0, 0});
    }
    rows.update();
}

void MenuUpdatePlayers::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Runs each frame so that queued rows are built as scrolling brings them into view.
    rows.update();
}

void MenuUpdatePlayers::realcreateinfo(const JiLvinfo& row) {
    // row.index holds a PlayerId, not a position. The player may have left since the row was
    // queued, in which case no card is made.
    clubsim::structs::Player* player = teamPlayer(row.index);
    if (!player || !grid) return;
    engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
    if (!card) return;
    GlobalData* data = GlobalData::sharedGlobalData();
    setShown(card, "btnDetail", false);
    engine::Node* holder = seek<engine::Node>(card, "nodeCard");
    data->setPlayerCard(*player, holder, false, false, false, false);
    if (auto* button = seek<engine::ui::Button>(holder, "btnCardPlayer")) {
        button->setTag(player->PlayerId);
        button->setTouchEnabled(true);
        // Lets the touch carry on to the scroll view beneath, so a drag that starts on a card can
        // still scroll the grid.
        button->setSwallowTouches(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onCardPlayer(sender, type); });
        gridFocus.registersimplebutton("", button, kPointerOffset);
        // The focus is bound once per grid, and not before it has an entry to stand on.
        if (!gridFocusBound) {
            gridFocus.initex(this, kPointerOffset);
            gridFocusBound = true;
        }
    }
    const auto& states = data->getPlayerStates();
    auto state = states.find(player->PlayerId);
    // The marks exclude one another, in the order using, training, locked. Flags 0x31 show using
    // alone because the low four bits win; 0x30 shows training and hides the lock. A player
    // without a state gets 0 and no mark.
    const int flags = state == states.end() ? 0 : int(uint8_t(state->second));
    const bool using_ = (flags & 0x0F) != 0;
    const bool training = !using_ && (flags & 0x10) != 0;
    const bool locked = !using_ && !training && (flags & 0x20) != 0;
    setShown(card, "mask", false);
    setShown(card, "using", using_);
    setShown(card, "training", training);
    setShown(card, "locked", locked);
    // The tag has to be set before setCardItem, which finds the player through it; pruning and
    // re-entry rely on it later.
    card->setTag(player->PlayerId);
    setCardItem(card);
    card->setPosition(engine::Vec2(row.x, row.y));
    grid->addChild(card);
}

void MenuUpdatePlayers::setCardItem(engine::Node* card) {
    if (!card) return;
    clubsim::structs::Player* player = teamPlayer(card->getTag());
    if (!player) return;
    // Indexed by infoMode, giving "info2", "info3" or "info6". A new mode needs an entry here, a
    // case below and a larger modulus in switchInfo.
    static const int kAnimations[] = {2, 3, 6};
    nodeplayanim(kCardLayout, card, QuorvelLib::string_format("info%d", kAnimations[infoMode]), false);
    GlobalData* data = GlobalData::sharedGlobalData();
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    switch (infoMode) {
        case 0: {
            setText(card, "type", texts->getText(440), nullptr);
            // A level equal to the club's already counts as not below: player 10 in a club of
            // level 10 shows red.
            const bool below = player->Level < data->getUserbase().Level;
            setText(card, "level", QuorvelLib::i2string(player->Level), below ? &kWhite : &kRed);
            break;
        }
        case 1:
            data->setCardRank(seek<engine::Node>(card, "nodeRank"), int(player->Rank), int(player->RankMax),
                              false, false);
            break;
        default:
            setText(card, "type", texts->getText(1531), nullptr);
            // White is passed explicitly because the level mode may have left this same label red.
            setText(card, "level", QuorvelLib::i2string(data->getPlayerFlair(*player)), &kWhite);
            break;
    }
}

// Returns a separate list, so forgetRemovedPlayers can take cards out of the container while
// looping over it. Without a grid the list is empty.
std::vector<engine::Node*> MenuUpdatePlayers::builtCards() const {
    std::vector<engine::Node*> cards;
    if (!grid) return cards;
    for (engine::Node* child : grid->getInnerContainer()->getChildren()) cards.push_back(child);
    return cards;
}

void MenuUpdatePlayers::switchInfo() {
    // New cards need no extra step: realcreateinfo calls setCardItem, which reads the mode in
    // force at that moment.
    infoMode = (infoMode + 1) % 3;
    for (engine::Node* card : builtCards()) setCardItem(card);
}

void MenuUpdatePlayers::onSwitchInfo(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    switchInfo();
}

void MenuUpdatePlayers::keyFunctionClicked() {
    // Ignores the key while another screen is on top of this one.
    if (engine::Director::shared().getRunningScene() != this) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    switchInfo();
}

void MenuUpdatePlayers::onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The button carries its own PlayerId tag, set in realcreateinfo, so the handler need not
    // search for the card.
    const int playerId = node->getTag();
    if (GlobalData::sharedGlobalData()->getUserbase().Level > 2) {
        auto* menu = QuorvelLib::makeScreen<MenuPlayerUpdate_newTV>();
        if (!menu) return;
        menu->setPlayerId(playerId);
        QuorvelLib::Director::pushScene(menu);
        return;
    }
    showAutoReleseMsgBox(textWith(1469, 3), RiseUpMsgType_Text);
}

void MenuUpdatePlayers::down() {
    // The grid takes the keys only once a card button is registered; before that the focus stays
    // on the screen's own button.
    if (getState() != &gridFocus && !gridFocus.getButtons().empty()) gridFocus.activate(this);
}

void MenuUpdatePlayers::up() {
    if (getState() == &gridFocus) gridFocus.drop();
}

void MenuUpdatePlayers::forgetRemovedPlayers() {
    if (!grid) return;
    for (engine::Node* card : builtCards()) {
        if (teamPlayer(card->getTag())) continue;
        if (auto* button = seek<engine::ui::Button>(card, "btnCardPlayer", Seek::Optional)) {
            // Move the focus off the card first, so the remote never points at a removed card.
            if (gridFocus.getCurButton() && gridFocus.getCurButton()->node == button)
                gridFocus.setnextorlastbtn();
            // The entry is unregistered while the button still exists; removing the card below may
            // destroy it.
            gridFocus.unregisterTapButton(button);
        }
        card->removeFromParent();
    }
    // Copied before clear() empties the list. Surviving rows keep the x and y they were queued
    // with, so the other cards do not move up into the gaps.
    const std::vector<JiLvinfo> pending = rows.pending();
    rows.clear();
    for (const JiLvinfo& row : pending) {
        if (teamPlayer(row.index)) rows.add(row);
    }
}

void MenuUpdatePlayers::onEnterExt() {
    MenuCommon::onEnterExt();
    // Pruning comes first, so the loop below redraws just the cards whose players remain. Before
    // the grid exists, both steps do nothing.
    forgetRemovedPlayers();
    GlobalData* data = GlobalData::sharedGlobalData();
    for (engine::Node* card : builtCards()) {
        clubsim::structs::Player* player = teamPlayer(card->getTag());
        if (!player) continue;
        data->setPlayerCard(*player, seek<engine::Node>(card, "nodeCard"), false, false, false, false);
        setCardItem(card);
    }
}

}  // namespace tq
