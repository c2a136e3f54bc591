// The formation grid (MenuUnionFormations.h). Layout "res/uis/ccbUnionFormations.csb".
#include "screens/social/MenuUnionFormations.h"

#include "buyFormation_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getGuildDetail_types.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/social/MenuUnionFormation.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "voteGuildFormation_types.h"

namespace tq {

// Id of the formation in use, shared by all instances because the opener sets it before the screen
// exists. It decides which tile carries the mark and which id offers neither Change nor Buy.
int MenuUnionFormations::s_curFormationId = 0;

namespace {

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kTilePointer(120, 50);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Filters touch events down to the release and plays the click sound as a side effect, so a
// handler calls it once, before anything else.
bool ended(engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    return true;
}

// Looks an id up by the table's key, narrowed to 16 bits. Returns null for an id the table does
// not hold, which callers have to check.
const clubsim::structs::DefaultFormation* tableEntry(int id) {
    const auto& table = data()->getFormationSystem().Id2DefaultFormations;
    auto found = table.find(int16_t(id));
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

// The order matters. The preview has to be inside "curFormationActor" and both buttons have to be
// found before updateFormationInfo runs, since it plays the animation on the actor's first child
// and shows or hides the buttons. It starts with the formation in use.
bool MenuUnionFormations::onInit() {
    loadCSB(kLayout);
    if (auto* actor = seek<engine::Node>(getRootNode(), "curFormationActor")) {
        if (engine::Node* preview = engine::LayoutLoader::createNode(kPreviewLayout))
            actor->addChild(preview);
    }
    initbutton();
    initFormationList();
    showHardMoneyNew(false, false);
    updateFormationInfo(s_curFormationId);
    return true;
}

// Finds the two action buttons and registers them for key control. The names given here are the
// ones right() passes to setkeybyname, so they have to stay equal.
void MenuUnionFormations::initbutton() {
    engine::Node* root = getRootNode();
    changeButton = seek<engine::ui::Button>(root, "btnChange");
    buyButton = seek<engine::ui::Button>(root, "btnBuy");
    if (changeButton) {
        changeButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onChange(sender, type); });
        enableoutline(changeButton);
    }
    if (buyButton) {
        buyButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBuy(sender, type); });
        enableoutline(buyButton);
    }
    registersimplebutton("btnChange", changeButton, kPointer);
    registersimplebutton("btnBuy", buyButton, kPointer);
    initex(this);
}

// Places tile i of n in two columns 260 apart, with y growing upwards. Up to four tiles hang from
// a fixed height of 510: rows 0 and 1 sit at 291 and 72. Above four, the height follows the count:
// with n = 7, 7 / 2 = 3, so tile 0 is at y 657 and tile 6, in row 3, at y 0.
engine::Vec2 MenuUnionFormations::tilePosition(int i, int n) {
    const int row = i / 2;
    const int column = i % 2;
    const float x = 260.0f * float(column);
    const float y = n > 4 ? 219.0f * float(n / 2 - row) : 510.0f - 219.0f * float(row + 1);
    return engine::Vec2(x, y);
}

// Ownership is read from the user's own team, even when the grid was opened for the guild team.
bool MenuUnionFormations::owns(int id) const {
    return data()->getUserTeam().Formations.count(id) != 0;
}

// Queues one tile per formation, the owned ones first and then those still to buy, and lets the
// lazy list build them through realcreateinfo. Without the "grid" scroll view nothing is queued.
void MenuUnionFormations::initFormationList() {
    grid = seek<engine::ui::ScrollView>(getRootNode(), "grid");
    if (!grid) return;
    listFocus.scrollView = grid;
    const auto& owned = data()->getUserTeam().Formations;
    const auto& table = data()->getFormationSystem().Id2DefaultFormations;
    struct Tile {
        int id;
        int toBuy;
    };
    std::vector<Tile> order;
    for (const auto& entry : owned) order.push_back({entry.first, 0});
    for (const auto& entry : table) {
        // Ownership is tested by UID, but the tile keeps the table's key; realcreateinfo turns
        // that key back into the UID.
        if (owned.count(entry.second.UID) == 0) order.push_back({entry.first, 1});
    }
    const int n = int(order.size());
    if (n > singleScreenLimit)
        grid->setInnerContainerSize(engine::Size(gridWidth, rowHeight * float(n / 2 + 1)));
    tiles.bind(
        grid, [this](const JiLvinfo& tile) { realcreateinfo(tile); }, rowHeight);
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 at = tilePosition(i, n);
        // The tile record carries the formation id as its index and the to-buy flag as its key: 0
        // for an owned formation, 1 for one on sale.
        tiles.add(JiLvinfo{at.x, at.y, order[size_t(i)].id, order[size_t(i)].toBuy, 0});
    }
    tiles.update();
}

void MenuUnionFormations::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    tiles.update();
}

// Builds one tile when the lazy list asks for it: name, price or owned state, in-use mark, and a
// preview playing the formation's animation. The tile's tag holds the formation id, which
// onSelectFormation later reads back.
void MenuUnionFormations::realcreateinfo(const JiLvinfo& tile) {
    engine::Node* node = engine::LayoutLoader::createNode(kTileLayout);
    if (!node || !grid) return;
    if (auto* select = seek<engine::ui::Button>(node, "onSelectFormation")) {
        // The button covers part of a scroll view, so it lets touches through; otherwise a drag
        // that starts on a tile would not scroll the grid.
        select->setSwallowTouches(false);
        select->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            onSelectFormation(sender, type);
        });
        listFocus.registersimplebutton("", select, kTilePointer);
        // The focus list is started once, with the first tile that has a button. Later tiles only
        // register with it.
        if (!listFocusStarted) {
            listFocusStarted = true;
            listFocus.initex(this, kPointer);
        }
    }
    int id = tile.index;
    std::string name;
    // A tile on sale holds a table key, so its UID and name come from the table entry, and it
    // shows the price. An owned tile already holds the formation id and hides its "buy" node.
    if (tile.key == 1) {
        const clubsim::structs::DefaultFormation* entry = tableEntry(tile.index);
        if (entry) {
            id = entry->UID;
            name = entry->Name;
        }
        setText(node, "price", QuorvelLib::i2string(data()->getGlobalVals().BuyFormationHardCost));
    } else {
        name = data()->getFormatioName(tile.index);
        setShown(seek<engine::Node>(node, "buy"), false);
    }
    setText(node, "name", name);
    setShown(seek<engine::Node>(node, "iconSelect"), id == s_curFormationId);
    node->setTag(id);
    if (auto* holder = seek<engine::Node>(node, "nodePreview")) {
        if (engine::Node* preview = engine::LayoutLoader::createNode(kPreviewLayout)) {
            // The formation's name doubles as the name of its animation in the preview layout,
            // here and in updateFormationInfo.
            nodeplayanim(kPreviewLayout, preview, data()->getFormatioName(id), false);
            holder->addChild(preview);
        }
    }
    node->setPosition(engine::Vec2(tile.x, tile.y));
    grid->addChild(node);
}

void MenuUnionFormations::onSelectFormation(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* tile = button && button->getParent() ? button->getParent()->getParent() : nullptr;
    // The tile is the button's grandparent in its layout; a layout without the middle node
    // makes the button's parent the tile.
    if (!tile || tile == grid) tile = button ? button->getParent() : nullptr;
    if (!tile) return;
    selectedId = tile->getTag();
    updateFormationInfo(selectedId);
}

// Refreshes the detail panel: preview, name, description, the two buttons and the state label.
// Being in use comes first and hides both buttons; otherwise an owned formation offers Change, and
// one not owned offers Buy and shows the lock.
void MenuUnionFormations::updateFormationInfo(int id) {
    engine::Node* root = getRootNode();
    const std::string name = data()->getFormatioName(id);
    if (auto* actor = seek<engine::Node>(root, "curFormationActor")) {
        if (!actor->getChildren().empty())
            nodeplayanim(kPreviewLayout, actor->getChildren().front(), name, false);
    }
    setText(root, "curName", name);
    const clubsim::structs::DefaultFormation* entry = tableEntry(id);
    // An id missing from the table falls back to description 0. The number is turned into a string
    // because the text is looked up by name.
    const int descId = entry ? entry->DescId : 0;
    setText(
        root, "desc",
        QuorvelLib::TextManager::sharedTextManager()->getTextByName(QuorvelLib::i2string(descId).c_str()));
    const bool owned = owns(selectedId);
    const bool inUse = id == s_curFormationId;
    setShown(changeButton, owned && !inUse);
    setShown(buyButton, !owned && !inUse);
    engine::Node* lock = seek<engine::Node>(root, "Node_jiesuo");
    // The lock is hidden first and shown again only in the last branch, so a previous selection
    // cannot leave it on screen.
    setShown(lock, false);
    if (inUse) {
        setText(root, "lblInUsing", QuorvelLib::fixedText("使用中"));
    } else if (owned) {
        setText(root, "lblInUsing", QuorvelLib::fixedText("已拥有"));
    } else {
        setText(root, "lblInUsing", QuorvelLib::fixedText("未拥有"));
        setShown(lock, true);
    }
}

// Hands the keys from the action buttons to the tiles. Nothing happens when the tiles already have
// them or when no tile button has been registered yet.
void MenuUnionFormations::left() {
    if (listFocus.isInstalled() || listFocus.getButtons().empty()) return;
    listFocus.activate(this);
}

void MenuUnionFormations::right() {
    // The formation in use offers neither button: the tiles keep the keys, so the focus never
    // lands on a hidden button where the player cannot see it.
    const bool change = changeButton && changeButton->isVisible();
    const bool buy = buyButton && buyButton->isVisible();
    if (!change && !buy) return;
    // The tile list gives up the keys before a button of the screen takes them. Change is
    // preferred when both buttons are visible.
    if (listFocus.isInstalled()) listFocus.release();
    setkeybyname(change ? "btnChange" : "btnBuy");
}

// Change works only for a formation the user owns; doCustomCallback then applies it according to
// the screen below.
void MenuUnionFormations::onChange(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    if (owns(selectedId)) doCustomCallback();
}

// Asks before spending anything: Yes starts the purchase, or opens the diamond shop when the
// balance does not suffice. The texts take their values in different orders, 483 the price and
// then the name, 484 the name and then the price.
void MenuUnionFormations::onBuy(engine::Ref*, engine::ui::TouchEventType type) {
    if (!ended(type)) return;
    const std::string name = data()->getFormatioName(selectedId);
    const int price = data()->getGlobalVals().BuyFormationHardCost;
    const std::string title = textWith(482, name);
    if (data()->getUserbase().HardMoney > price) {
        const std::string message = fillTexts(text(483), {QuorvelLib::i2string(price), name});
        MessageBoxEx_Tq::showYesNo(title, message, this,
                                   engine::CallFunc::create([this] { onBuyFormation(); }));
    } else {
        // The same amount counts as too little.
        const std::string message = fillTexts(text(484), {name, QuorvelLib::i2string(price)});
        MessageBoxEx_Tq::showYesNo(title, message, this, engine::CallFunc::create([] {
                                       ScreenCreators::shared().push(ScreenType::MenuShopDiamond);
                                   }));
    }
}

void MenuUnionFormations::onBuyFormation() {
    // Diamonds are spent once: a second Yes while the purchase is out sends nothing.
    if (buying) return;
    clubsim::transport::buyFormation::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_FormationId(selectedId);
    // Stays set until a reply with the purchase code arrives, whether it succeeded or not.
    buying = true;
    sendBinaryRequestone(kBuyCode, &request, nullptr);
    showWebHint();
}

// Applies the selected formation to whichever screen opened the grid, after Change and also
// straight after a purchase. Above the guild view it sends a vote and stays open until the replies
// arrive; above the line-up it hands over the id and closes. Above any other screen it does
// nothing.
void MenuUnionFormations::doCustomCallback() {
    QuorvelLib::Scene* below = getParentScene();
    if (dynamic_cast<MenuUnionFormation*>(below)) {
        clubsim::transport::voteGuildFormation::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
        request.__set_FormationId(selectedId);
        request.__set_GuildId(data()->getMyGuild().GuildBase.Id);
        sendBinaryRequestone(kVoteCode, &request, nullptr);
        showWebHint();
    } else if (auto* lineUp = dynamic_cast<FormationEntry*>(below);
               lineUp && ScreenCreators::shared().isScreen(below, ScreenType::MenuFormation)) {
        lineUp->onSelectFormation(selectedId);
        QuorvelLib::Director::popScene();
    }
}

// Handles three replies. A purchase leads into doCustomCallback, which for a guild sends the vote;
// an accepted vote asks for the guild's details; and those details update the store and close the
// grid.
void MenuUnionFormations::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Cleared before the success check, so a purchase whose request failed can be tried again.
    if (code == kBuyCode) buying = false;
    if (!response->isSucceed()) return;
    switch (code) {
        case kBuyCode: {
            hideWebHint();
            clubsim::transport::buyFormation::Response answer;
            if (!takeAnswer(response, answer)) return;
            // Any result that is not a refusal is a purchase: the formation comes empty.
            clubsim::structs::TeamFormation formation;
            formation.__set_FormationId(int16_t(selectedId));
            if (const clubsim::structs::DefaultFormation* entry = tableEntry(selectedId)) {
                // Each place of the table's formation gets -1, meaning no player. Without a table
                // entry the formation is stored with no places.
                for (int16_t place : entry->FormPoses) formation.TeamPositions.position2players[place] = -1;
            }
            // Writing into the map directly does not raise Thrift's __isset flags as the __set_
            // calls do, so both levels are marked by hand. An optional field left unmarked would
            // be skipped when the structure is serialized.
            formation.TeamPositions.__isset.position2players = true;
            formation.__isset.TeamPositions = true;
            formation.__set_Captain(-1);
            data()->getUserTeam().Formations[selectedId] = formation;
            clubsim::structs::Userbase& user = data()->getUserbase();
            // The new balance is worked out locally from the price in the global values, not read
            // from the reply, and then the display is refreshed.
            user.__set_HardMoney(balanceAfter(user.HardMoney, data()->getGlobalVals().BuyFormationHardCost));
            showHardMoneyNew(false, false);
            // A bought formation is put to use at once. This comes after it is stored in the
            // user's team and the balance is updated, because the line-up path closes this screen.
            doCustomCallback();
            break;
        }
        case kVoteCode: {
            hideWebHint();
            clubsim::transport::voteGuildFormation::Response answer;
            if (!takeAnswer(response, answer)) return;
            // A rejected vote shows the server's message and leaves the grid open for another
            // choice.
            if (answer.Result != 0) {
                MessageBoxEx_Tq::showOk("", answer.Message, nullptr, nullptr);
                return;
            }
            clubsim::transport::getGuildDetail::Request request;
            request.__set_ClientInfo(data()->makeClientInfo());
            request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
            // The guild id is sent as -1 here, and the guild that comes back is stored as the
            // user's own.
            request.__set_GuildId(-1);
            sendBinaryRequestone(kGuildDetailCode, &request, nullptr);
            showWebHint();
            break;
        }
        case kGuildDetailCode: {
            hideWebHint();
            clubsim::transport::getGuildDetail::Response answer;
            if (!takeAnswer(response, answer)) return;
            // Result 1 means the user is no longer in a guild: the membership flag is cleared and
            // the grid closes without storing any details. Other non-zero results show the message
            // and change nothing.
            if (answer.Result == 1) {
                data()->setIsInGuild(false);
                QuorvelLib::Director::popScene();
                return;
            }
            if (answer.Result != 0) {
                MessageBoxEx_Tq::showOk("", answer.Message, nullptr, nullptr);
                return;
            }
            data()->setIsInGuild(true);
            data()->setMyGuild(answer.GuildDetail);
            // The store is already updated at this point; with a negative selection the grid just
            // stays open. The view below is looked up and told before the pop, while this screen
            // is still on top of it.
            if (selectedId >= 0) {
                if (auto* view = dynamic_cast<MenuUnionFormation*>(getParentScene()))
                    view->setFavoriteFormation(selectedId);
                QuorvelLib::Director::popScene();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
