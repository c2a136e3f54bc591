// The main menu: its construction, buttons with their gates and targets, displays, the chat
// link and the back question. The refresh, timers, red dots and pop-ups are in
// MenuMainRefresh.cpp, the answers in MenuMainAnswers.cpp.
#include "screens/hub/MenuMain.h"

#include <rapidjson/document.h>

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/QvrlStringLantern.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getFriends_types.h"
#include "getGradeLeagues_types.h"
#include "getServerList_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "matchMode_types.h"
#include "net/TcpClientManager.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "refreshShop_types.h"
#include "screens/hub/HubFigures.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/hub/MenuProfile.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "userQuest_types.h"

namespace tq {

// Shared by all instances of the menu: true once a chat address has been requested, so that a menu
// built later registers the user again and does not ask for the address a second time.
bool MenuMain::initposeserver = false;

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// Hands out the live record, not a copy, so each call sees the latest values. The shown fields of
// the menu are copies and can differ from it.
clubsim::structs::Userbase& user() {
    return data()->getUserbase();
}

int activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

// The map table (no highlight animations) and the main table, in their registration order.
struct MapButton {
    const char* name;
    void (MenuMain::*handler)();
    engine::Vec2 pointer;
};

struct MainButton {
    const char* name;
    void (MenuMain::*handler)();
    const char* effect;  // null: no highlight animation
    // Position inside the button, passed to addeffectnode; not used when effect is null.
    engine::Vec2 effectAt;
};

// The order matters beyond registration: initMap takes row 0 as the leaderboard button and row 1
// as the one it animates, so a row inserted before them would shift both.
const MapButton kMapTable[] = {
    {"paihangbang", &MenuMain::onRank, {200, 100}},
    {"jixulucheng", &MenuMain::onContinue, {200, 100}},
    {"btnGachaDoor", &MenuMain::onMagicDoor, {200, 100}},
    {"gouwuzhongxin", &MenuMain::onShop, {200, 100}},
    {"haoyoujiuba", &MenuMain::onFriends, {200, 100}},
    {"btnGuild", &MenuMain::onUnion, {200, 100}},
    {"xinhuoshangdian", &MenuMain::onRefreshShop, {200, 100}},
    {"btnTrainingRoom", &MenuMain::onTrainingRoom, {300, 100}},
    {"zhishidajiangsai", &MenuMain::onQA, {200, 100}},
};

// An effect is a path below the skeleton folder without its extension, and several buttons share
// one. showMainUI singles out "btnPaiWeiSai" and "chatbtn" by name, so renaming either row means
// changing it there as well.
const MainButton kMainTable[] = {
    {"btnMode", &MenuMain::onMatch, "bisai/bisai", {90, 50}},
    {"btnGradeLeague", &MenuMain::onGradeLeague, "fenjiliansai/fjls", {90, 40}},
    {"btnPvP", &MenuMain::onPvP, "fenjiliansai/fjls", {90, 40}},
    {"btnPaiWeiSai", &MenuMain::onPaiWeiSai, "fenjiliansai/fjls", {90, 40}},
    {"jifenshang", &MenuMain::onJiFenRuKou, "youxia/youxia", {88, 38}},
    {"btnStorage", &MenuMain::onStorage, "youxia/youxia", {88, 38}},
    {"tujian", &MenuMain::onTuJian, "youxia/youxia", {88, 38}},
    {"btnFragment", &MenuMain::onFragment, "youxia/youxia", {88, 38}},
    {"btnFormation", &MenuMain::onFormation, "youxia/youxia", {88, 38}},
    {"chatbtn", &MenuMain::onChat, nullptr, {0, 0}},
    {"btnUpdate", &MenuMain::onQiangHua, "youxia/youxia", {88, 38}},
    {"btnTask", &MenuMain::onTask, "youshang/sz", {33, 41}},
    {"btnOnlineReward", &MenuMain::onOnlineReward, "youshang/sz", {33, 41}},
    {"btnAchieve", &MenuMain::onAchieve, "youshang/sz", {33, 41}},
    {"btnjiangli", &MenuMain::onGift, "youshang/sz", {33, 41}},
    {"tongzhi", &MenuMain::onNotice, "youshang/sz", {33, 41}},
    {"btnOption", &MenuMain::onOption, "youshang/sz", {33, 41}},
    {"jiatili", &MenuMain::onAddEng, "zuoshang/zuoshang", {36, 39}},
    {"jiazuanshi", &MenuMain::onAddDiamond, "zuoshang/zuoshang", {36, 39}},
    {"btnzengjiajinbi", &MenuMain::onBuyCoin, "zuoshang/zuoshang", {36, 39}},
    {"btnvip", &MenuMain::onVIP, "zuoshang/zuoshang", {36, 34}},
    {"btnyueka", &MenuMain::onYueKa, "zuoshang/zuoshang", {36, 39}},
    {"btnbigyueka", &MenuMain::onBigYueKa, "zuoshang/zuoshang", {36, 39}},
};

const engine::Vec2 kMainPointer(100, 0);

// A screen of this subsystem with the creation idiom, pushed.
template <class T>
void pushOwn() {
    // Until autorelease is called this function owns the screen, so a failure in either init step
    // deletes it directly. Calling autorelease earlier would make that delete a double release.
    T* screen = new T();
    if (!screen->setInitParams() || !screen->initChecked()) {
        delete static_cast<engine::Ref*>(screen);
        return;
    }
    screen->autorelease();
    QuorvelLib::Director::pushScene(screen);
}

void push(ScreenType type) {
    ScreenCreators::shared().push(type);
}

}  // namespace

MenuMain::MenuMain() : keyControl(this) {
    // A function-local static is initialised once per process, so the reset hook is added once
    // however many menus are built. The hook touches only the static flag and holds no pointer to
    // a menu.
    static const bool registered = [] {
        engine::Runtime::onReset([] { MenuMain::initposeserver = false; });
        return true;
    }();
    (void)registered;
}

MenuMain::~MenuMain() = default;

// The order counts: the layout must be loaded before any node is looked up, and initMap must
// register its buttons before showMainUI, which closes the registration with initex.
bool MenuMain::onInit() {
    loadCSB(kLayout);
    engine::Node* root = getRootNode();
    avatarNode = seek<engine::Node>(root, "avatar");
    initMap();

    const clubsim::structs::Userbase& record = user();
    // Snapshot of the figures on display. setLevel draws from shownLevel and shownExp, so these
    // must be filled before it is called below.
    shownSoftMoney = record.SoftMoney;
    shownHardMoney = record.HardMoney;
    shownLevel = record.Level;
    shownExp = record.Exp;
    shownEnergy = record.Energy;

    setEnergy();
    showSoftMoneyNew(false, true);
    showHardMoneyNew(false, true);
    setLevel();
    setTaskRemind(0, 0);

    // These start hidden, and names absent from the layout are skipped. "btnOnlineReward" is still
    // wired and registered by showMainUI, which does not change its visibility.
    for (const char* name :
         {"amcount", "helpTime", "friendRequest", "friendCallHelp", "trNode", "btnOnlineReward"}) {
        if (auto* node = seek<engine::Node>(root, name)) node->setVisible(false);
    }

    if (auto* holder = seek<engine::Node>(root, "broadcast")) {
        // The member is set only after the lantern has been created and added to its holder, so a
        // layout without "broadcast" leaves it unassigned here.
        if (QuorvelLib::QvrlStringLantern* made = QuorvelLib::QvrlStringLantern::create()) {
            made->setName("lantern");
            made->setContentSize(engine::Size(410, 40));
            made->setFontName(kLanternFont);
            made->setFontSize(25);
            holder->addChild(made);
            lantern = made;
        }
    }
    broadcastTimer = kBroadcastPeriod;

    showMainUI();
    sendFriends(0);
    QuorvelLib::SoundUtils::switchMusic(kMusic, -1);
    keyControl.setfilename(kKeyMap);
    // Comes after showMainUI, which looks up chatCaption, the label that the chat callbacks write
    // to.
    startChatLink();
    return true;
}

// Finds a button of the layout and ties its release to a handler, with the click sound. Returns
// null if the button is missing; callers must allow for that. The listener keeps a bare pointer to
// this menu, so the button must not outlive it.
engine::ui::Button* MenuMain::wire(const char* name, Handler handler) {
    auto* button = seek<engine::ui::Button>(getRootNode(), name);
    if (!button) return nullptr;
    button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        (this->*handler)();
    });
    return button;
}

void MenuMain::initMap() {
    mapView = seek<engine::ui::ScrollView>(getRootNode(), "map");
    // Missing buttons stay in the vector as null, which keeps its indices equal to those of
    // kMapTable for the lookups and the registration below.
    std::vector<engine::ui::Button*> buttons;
    for (const MapButton& entry : kMapTable) buttons.push_back(wire(entry.name, entry.handler));
    leaderboardButton = buttons[0];
    // Hidden at the start but still registered with the key control; the member keeps it reachable
    // for showing later.
    if (leaderboardButton) leaderboardButton->setVisible(false);
    for (size_t i = 0; i < buttons.size(); ++i) {
        keyControl.registersimplebutton(kMapTable[i].name, buttons[i], kMapTable[i].pointer);
    }
    if (buttons[1]) QuorvelLib::flowNode(buttons[1], 4.0f, 0.5f);
}

// Wires and registers the main table, treating two rows specially on the way. A missing button is
// still registered, as null, but gets no effect.
void MenuMain::showMainUI() {
    for (const MainButton& entry : kMainTable) {
        engine::ui::Button* button = wire(entry.name, entry.handler);
        if (button && entry.effect) addeffectnode(entry.effect, entry.effectAt, button);
        keyControl.registersimplebutton(entry.name, button, kMainPointer);
        // Made a std::string so that the comparisons below look at the characters; comparing the
        // raw pointers would not.
        const std::string name = entry.name;
        if (name == "btnPaiWeiSai" && button) button->setVisible(false);
        if (name == "chatbtn" && button) {
            const auto& children = button->getChildren();
            // The caption is found by position, as the first child of the button, so the layout
            // must keep it there. If that child is not a Text the cast gives null, and later
            // writers test for it.
            chatCaption = children.empty() ? nullptr : dynamic_cast<engine::ui::Text*>(children.front());
            if (chatCaption) {
                chatCaption->setString("");
            } else {
                engine::log("missing node,,the chat button's caption");
            }
            setCountRedPointNew("chatCount", 0);
        }
    }
    // Called once, after the rows of both tables are registered.
    keyControl.initex(this, kMainPointer);
}

// Loads a looping skeleton from a .json and .atlas pair of the same name and adds it to the
// button, hidden. "bisai/bisai", for example, gives the skeleton folder plus "bisai/bisai.json"
// and "bisai/bisai.atlas". A failed load leaves the button without a highlight.
void MenuMain::addeffectnode(const std::string& name, const engine::Vec2& position, engine::Node* parent) {
    if (!parent) return;
    const std::string path = std::string(kSkeletonFolder) + name;
    engine::SkeletonAnimation* effect =
        engine::SkeletonAnimation::createWithJsonFile(path + ".json", path + ".atlas", 1.0f);
    if (!effect) return;
    effect->setAnimation(0, "animation", true);
    effect->setPosition(position);
    effect->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The tag belongs to the key control's class and marks this child as the highlight among the
    // button's other children.
    effect->setTag(keyControl_gezi_MenuMain::kHighlightTag);
    parent->addChild(effect);
    effect->setVisible(false);
}

// --- Displays --------------------------------------------------------------------------------

int MenuMain::getEnergyRemainingTime() {
    const clubsim::structs::Userbase& record = user();
    // The target is the server time stored with the record plus the wait plus two seconds: 1000
    // and 300 give 1302. The cast makes the sum 64-bit, so it can't overflow 32 bits.
    const int remaining = secondsUntil(
        static_cast<int64_t>(record.CurServerTime) + record.EnergyUpdateTime + 2, data()->getCurServerTime());
    const int step = data()->getGlobalVals().EnergyIncreaseStep;
    // Caps the wait at one step: with a step of 360, 400 becomes 360 and 200 stays 200. There is
    // no lower bound here; setEnergy handles values below 1.
    return remaining < step ? remaining : step;
}

void MenuMain::setEnergy() {
    const clubsim::structs::Userbase& record = user();
    engine::Node* root = getRootNode();
    if (auto* label = seek<engine::ui::Text>(root, "energy")) {
        // The countdown is shown only below the maximum. At or above it, the label has just the
        // two figures.
        if (record.Energy < record.EnergyMax) {
            const int remaining = getEnergyRemainingTime();
            // 125 seconds become 2 and 5, shown as 02:05. Anything below 1 shows 00:00, so a late
            // refresh never prints negative parts.
            const int minutes = remaining < 1 ? 0 : remaining / 60;
            const int seconds = remaining < 1 ? 0 : remaining % 60;
            label->setString(QuorvelLib::string_format("%d/%d  %02d:%02d", record.Energy,
                                                       static_cast<int>(record.EnergyMax), minutes, seconds));
        } else {
            label->setString(
                QuorvelLib::string_format("%d/%d", record.Energy, static_cast<int>(record.EnergyMax)));
        }
    }
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "tilibar")) {
        bar->setPercent(hub::percentOf(record.Energy, record.EnergyMax, "energy bar"));
    }
}

void MenuMain::setLevel() {
    engine::Node* root = getRootNode();
    if (auto* label = seek<engine::ui::Text>(root, "level")) {
        label->setString(QuorvelLib::fixedText("等级: ") + QuorvelLib::i2string(shownLevel));
    }
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "jingyanbar")) {
        // The experience needed comes from the record's level, while the label and the bar's fill
        // use the shown copies. With no need found for the level, the bar is empty.
        const std::optional<int32_t> need =
            hub::levelExpNeed(data()->getGlobalVals().UserLevelExp, user().Level);
        bar->setPercent(need ? hub::percentOf(shownExp, *need, "experience bar") : 0.0f);
    }
}

void MenuMain::updateAvatar() {
    const clubsim::structs::Userbase& record = user();
    if (avatarNode) data()->setWebimageAvatar(record.Profile, avatarNode);
    // The profile cache is updated even if the layout has no avatar node. The index operator adds
    // the entry on first use and overwrites it afterwards.
    data()->getId2Profile()[record.Id] = record.Profile;
}

void MenuMain::initLeaderborder(const std::map<std::string, clubsim::structs::structUserBriefBase>& entries) {
    carouselView = seek<engine::ui::ScrollView>(getRootNode(), "ScrollView_1");
    if (!carouselView) return;
    // Old items go first, so calling this again replaces the list and does not lengthen it.
    carouselView->removeAllChildrenWithCleanup(true);
    for (const auto& entry : entries) {
        engine::Node* item = engine::LayoutLoader::createNode(kTop1Layout);
        if (!item) continue;
        if (auto* name = seek<engine::ui::Text>(item, "name")) name->setString(entry.second.Name);
        // The map key itself is the reward text. The map sorts its keys as text, so a key "10"
        // would come before "2", and the items are added in that order.
        if (auto* reward = seek<engine::ui::Text>(item, "reward")) reward->setString(entry.first);
        if (auto* avatar = seek<engine::Node>(item, "avatar"))
            data()->setWebimageAvatar(entry.second.Profile, avatar);
        // Every item goes in hidden, so whatever runs the carousel has to make one visible.
        item->setVisible(false);
        carouselView->addChild(item);
    }
}

// --- Buttons ---------------------------------------------------------------------------------

bool MenuMain::levelGate(int limit, int textId) {
    // The limit itself passes: with a limit of 12, level 12 gets through and level 11 sees the
    // message. On false the caller must stop, since the user has already been told.
    if (user().Level >= limit) return true;
    showRiseUpMsg(textWith(textId, limit), RiseUpMsgType_Text, false);
    return false;
}

void MenuMain::onMatch() {
    pushOwn<MenuGameMode>();
}

// Only asks the server; no screen is pushed here. The answer comes back under kGradeLeaguesCode.
void MenuMain::onGradeLeague() {
    clubsim::transport::getGradeLeagues::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kGradeLeaguesCode, &request, nullptr);
    showWebHint();
}

void MenuMain::onPvP() {
    if (!levelGate(data()->getGlobalVals().PvpLevelLimit, 256)) return;
    // Set only after the gate has passed, so a refused press leaves the current game mode as it
    // was.
    data()->setCurGameMode(clubsim::structs::MatchMode::MODE_PVP);
    push(ScreenType::MenuPvPSearch);
}

void MenuMain::onPaiWeiSai() {
    MessageBoxEx_Tq::showOk("", kNotOpenYet, nullptr, nullptr);
}

void MenuMain::onJiFenRuKou() {
    push(ScreenType::MenuJiFenRuKou);
}

void MenuMain::onStorage() {
    push(ScreenType::MenuStorage);
}

void MenuMain::onTuJian() {
    push(ScreenType::MenuCollection);
}

void MenuMain::onFragment() {
    push(ScreenType::MenuFragment);
}

void MenuMain::onFormation() {
    // The formation type is set before the push so that it is in place when the screen is created.
    // Editing is enabled through the setup callback, and only on a scene with the FormationEntry
    // role.
    data()->setCurFormationType(0);
    ScreenCreators::shared().push(ScreenType::MenuFormation, [](QuorvelLib::Scene* scene) {
        if (auto* lineUp = dynamic_cast<FormationEntry*>(scene)) lineUp->setEnableEditing(true);
    });
}

// Does not open the chat itself: it asks for the friends list with mark 1, where onInit uses mark
// 0.
void MenuMain::onChat() {
    sendFriends(1);
}

void MenuMain::onQiangHua() {
    // Above 2 means from level 3 on, matching the 3 put into the message. This bound is fixed in
    // the code, not read from the configuration as in levelGate, so both numbers must change
    // together.
    if (user().Level > 2) {
        push(ScreenType::MenuUpdatePlayers);
        return;
    }
    showAutoReleseMsgBox(textWith(1468, 3), RiseUpMsgType_Text);
}

void MenuMain::onTask() {
    // Emptied before the request, so each press of the task button starts with no quest type
    // counted as viewed.
    questTypesViewed.clear();
    clubsim::transport::userQuest::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kQuestCode, &request, nullptr);
    showWebHint();
}

// Uses the same request code as onTask but also names a quest type as viewed, and puts up no wait
// hint.
void MenuMain::sendQuest(int viewType) {
    clubsim::transport::userQuest::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    clubsim::structs::OptI32 view;
    view.__set_Value(viewType);
    // The optional carries its own presence flag, set here alongside the value.
    view.__set_IsDefined(true);
    request.__set_ViewQuestsOfType(view);
    sendBinaryRequestone(kQuestCode, &request, nullptr);
}

void MenuMain::onOnlineReward() {
    push(ScreenType::MenuOnlineRewards);
}

void MenuMain::onAchieve() {
    push(ScreenType::MenuAchievement);
}

void MenuMain::onGift() {
    clubsim::transport::getTasks::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kGiftsCode, &request, nullptr);
}

void MenuMain::onNotice() {
    push(ScreenType::MenuNoticeCenter);
}

void MenuMain::onOption() {
    pushOwn<MenuProfile>();
}

void MenuMain::onAddEng() {
    push(ScreenType::MenuAddEnergy);
}

void MenuMain::onAddDiamond() {
    push(ScreenType::MenuShopDiamond);
}

void MenuMain::onBuyCoin() {
    push(ScreenType::MenuBuyCoin);
}

void MenuMain::onVIP() {
    push(ScreenType::MenuVIP);
}

void MenuMain::onYueKa() {
    push(ScreenType::MenuMonthCard);
}

void MenuMain::onBigYueKa() {
    push(ScreenType::MenuBigMonthCard);
}

void MenuMain::onRank() {
    push(ScreenType::MenuLeaderboard);
}

void MenuMain::onContinue() {
    // The same route as the story button of MenuGameMode: normal mode first, then the chapter
    // screen.
    data()->setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
    push(ScreenType::MenuChapter);
}

void MenuMain::onMagicDoor() {
    push(ScreenType::MenuGachaNew);
}

void MenuMain::onShop() {
    push(ScreenType::MenuShop);
}

void MenuMain::onFriends() {
    // The counts are copied to locals so that the setup callback holds plain values and no pointer
    // to this menu.
    const int callingHelp = friendsCallingHelp;
    const int requests = friendRequestCount;
    ScreenCreators::shared().push(ScreenType::MenuFriendBooster,
                                  [callingHelp, requests](QuorvelLib::Scene* scene) {
                                      if (auto* club = dynamic_cast<FriendBoosterEntry*>(scene)) {
                                          club->setFriendCallHelpCount(callingHelp);
                                          club->setFriendRequestCount(requests);
                                      }
                                  });
}

void MenuMain::onUnion() {
    MessageBoxEx_Tq::showOk("", kNotOpenYet, nullptr, nullptr);
}

// Requests the normal shop with the automatic refresh type. The shop screen is not pushed here but
// has to wait for the answer.
void MenuMain::onRefreshShop() {
    showWebHint();
    clubsim::transport::refreshShop::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_ShopType(clubsim::transport::refreshShop::RefreshShopType::RefreshShopNormal);
    request.__set_RefreshType(clubsim::transport::refreshShop::RefreshType::RefreshAuto);
    sendBinaryRequestone(kRefreshShopCode, &request, nullptr);
}

void MenuMain::onTrainingRoom() {
    if (!levelGate(data()->getGlobalVals().TrainroomLevelLimit, 303)) return;
    push(ScreenType::MenuTranningRoom);
}

void MenuMain::onQA() {
    push(ScreenType::MenuKnowledgeChallenge);
}

void MenuMain::sendFriends(int mark) {
    // Both uses of this request share one code, so the mark is stored before sending to tell the
    // answer's handler who asked. There is one slot: a second call before the answer overwrites
    // the first mark.
    getIntTable()[kFriendsMark] = mark;
    clubsim::transport::getFriends::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kFriendsCode, &request, nullptr);
    showWebHint();
}

// --- Chat ------------------------------------------------------------------------------------

void MenuMain::startChatLink() {
    // The address was already requested by an earlier menu, so this one only registers the user
    // with the existing client.
    if (initposeserver) {
        TcpClientManager::getme()->registerUser(false);
        return;
    }
    // Looked up, not inserted: a selected server missing from the list has no chat.
    const GlobalData::ServerList_t& servers = data()->getId2ServerList();
    const auto server = servers.find(static_cast<short>(data()->getCrtSelectServer()));
    const std::string address = server == servers.end() ? std::string() : server->second.ChatServer;
    // A server missing from the list and one without a chat address end up here alike. The flag
    // stays false, so the next menu looks again.
    if (address.empty()) {
        if (auto* chat = seek<engine::Node>(getRootNode(), "chatbtn")) chat->setVisible(false);
        return;
    }
    sendRequest(kChatAddressCode, address);
    initposeserver = true;
}

// Expects a JSON object whose "state" is the text "ok", with "ip" as a string and "port" as an
// integer, and starts the chat client with them. The body is parsed by its size, as it need not
// end in a zero.
void MenuMain::onChatAddress(engine::HttpResponse* response) {
    const std::vector<char>& body = response->getResponseBody();
    rapidjson::Document answer;
    const bool parsed = engine::parseJson(&answer, body.data(), body.size()) && answer.IsObject();
    // The order of the tests matters: rapidjson requires a member to exist before it is indexed
    // and to be a string before GetString, and && stops at the first test that fails.
    const bool ok = parsed && answer.HasMember("state") && answer["state"].IsString() &&
                    std::string(answer["state"].GetString()) == "ok";
    if (!ok) {
        engine::log("%s", kChatBusyLog);
        // Only the caption is hidden on failure; the button itself stays, unlike in startChatLink
        // when there is no address.
        if (chatCaption) chatCaption->setVisible(false);
        setCountRedPointNew("chatCount", 0);
        return;
    }
    const std::string ip = answer.HasMember("ip") && answer["ip"].IsString() ? answer["ip"].GetString() : "";
    const int port = answer.HasMember("port") && answer["port"].IsInt() ? answer["port"].GetInt() : 0;
    TcpClientManager::getme()->init(ip, port);
}

void MenuMain::onChatMessage(clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row) {
    // Without a row the caption keeps its last text, but the count is still refreshed.
    if (chatCaption && row) chatCaption->setString(row->Message);
    showChatCount();
}

// Adds up the unread counts of all conversations except the world and union channels. With world
// 5, union 2 and two others at 3 and 1, the badge gets 4.
void MenuMain::showChatCount() {
    int unread = 0;
    for (const auto& count : TcpClientManager::getme()->getMsgCounts()) {
        if (count.first == TcpClientManager::kWorldKey || count.first == TcpClientManager::kUnionKey)
            continue;
        unread += count.second;
    }
    // Also called with 0, so a badge from earlier messages is brought up to date once they have
    // been read.
    setCountRedPointNew("chatCount", unread);
}

// --- Back ------------------------------------------------------------------------------------

void MenuMain::back() {
    MessageBoxEx_Tq::showYesNo("", kBackQuestion, this, engine::CallFunc::create([] {
                                   // The client's delegate is cleared before the scene is
                                   // replaced, so that no chat message is delivered to a menu that
                                   // is going away.
                                   TcpClientManager::getme()->setDelegate(nullptr);
                                   ScreenCreators::shared().replace(ScreenType::MenuLoginMain);
                               }));
}

}  // namespace tq
