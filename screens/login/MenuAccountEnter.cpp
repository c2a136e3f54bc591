#include "screens/login/MenuAccountEnter.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "net/RequestUserData.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace accounts = clubsim::transport::getAccountUserList;

namespace {

const engine::Vec2 kPointerOffset(100, 0);

std::string platformUser() {
    return Iapmgr::getme()->userId;
}

}  // namespace

bool MenuAccountEnter::compLoginTime(const LoginInfo_t& a, const LoginInfo_t& b) {
    return a.Level > b.Level;
}

bool MenuAccountEnter::onInit(bool refresh) {
    refreshOnInit = refresh;
    engine::Timeline* entry = loadCSB(kLayout, true, false, kEnterAnimation);
    if (entry) {
        entry->setAnimationEndCallFunc(kEnterAnimation, [this] { onInitAvatars(); });
    }
    if (auto* create = seek<engine::ui::Button>(getRootNode(), "Button_New")) {
        create->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onNew(sender, type); });
        registersimplebutton("", create, kPointerOffset);
    }
    initex(this);
    RememberedPhoneLogin::load(rememberedAccount, rememberedPassword);
    if (refresh) refreshAccountUsers();
    // Without its animation the screen is ready at once rather than never.
    if (!entry) onInitAvatars();
    return true;
}

void MenuAccountEnter::refreshAccountUsers() {
    GlobalData* data = GlobalData::sharedGlobalData();
    auto send = [this, data](const std::string& guid, int type, const std::string& token,
                             const std::string& password) {
        accounts::Request request;
        request.__set_UserId(0);
        request.__set_GUID(guid);
        request.__set_GType(type);
        request.__set_Token(token);
        request.__set_ReadOnly(true);
        request.__set_PhoneNo(rememberedAccount);
        request.__set_Passwd(password);
        request.__set_ClientInfo(data->makeClientInfo());
        sendBinaryRequestone(kAccountListCode, &request,
                             RequestUserData::keepSubject(*this, kAccountListCode, guid));
        showWebHintNoLocker();
        ++outstanding;
    };
    // The remembered phone password belongs to the platform user's phone account: it goes with
    // that request alone, never with a stored account's.
    for (const auto& entry : data->getAccountSystem().Accounts) {
        const accounts::AccountRecord& account = entry.second;
        if (account.GUID.empty()) continue;
        send(account.GUID, account.GType, account.Token, std::string());
    }
    send(platformUser(), 0, platformUser(), rememberedPassword);
    QuorvelLib::SoundUtils::switchMusic(kMusic, -1);
}

void MenuAccountEnter::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response || requestCode(response) != kAccountListCode) return;
    engine::HttpRequest* request = response->getHttpRequest();
    const std::string* subject = request ? RequestUserData::text(*this, request->getUserData()) : nullptr;
    if (response->isSucceed()) {
        hideWebHintNoLocker();
        accounts::Response answer;
        if (takeAnswer(response, answer) && subject) apply(*subject, answer);
    }
    // A refused answer and a lost one (whose count the base has lowered) are answers too.
    answered();
}

void MenuAccountEnter::apply(const std::string& subject, accounts::Response& answer) {
    if (subject.empty()) return;
    if (subject == platformUser()) {
        shownRecords = answer.LoginInfoList;
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    auto& stored = data->getAccountSystem().Accounts;
    const accounts::AccountRecord& account = stored[subject];
    // The save below may drop the entry (an account without GUID or token), so keep what is
    // needed of it.
    const std::string guid = account.GUID;
    const int type = account.GType;
    data->refreshAccountUserList(subject, answer.LoginInfoList);
    data->saveAccountSystem();
    auto owner = stored.find(guid);
    if (owner == stored.end()) return;
    for (auto& user : owner->second.Users) {
        user.second.__set_AccountId(guid);
        user.second.__set_GType(type);
    }
    data->saveAccountSystem();
}

void MenuAccountEnter::setuserlist(const std::string& body, engine::HttpResponse* response) {
    accounts::Response answer;
    Thriftserialize::deserializeResponse(&answer, body.data(), static_cast<int>(body.size()));
    int result = static_cast<int8_t>(answer.Result);
    if (result < 0) {
        confirmWebResponceFail(answer.Message, result, &answer);
        return;
    }
    // The phone login has already had the achievement check of this answer.
    if (result & 0x40) result -= 0x40;
    if (result == 1) return;
    apply(platformUser(), answer);
}

void MenuAccountEnter::answered() {
    if (outstanding > 0) --outstanding;
    buildWhenComplete();
}

void MenuAccountEnter::onInitAvatars() {
    ready = true;
    buildWhenComplete();
}

void MenuAccountEnter::buildWhenComplete() {
    if (ready && outstanding == 0 && !listBuilt) initAccounts();
}

void MenuAccountEnter::initAccounts() {
    listBuilt = true;
    hideWebHintNoLocker();
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstAccounts");
    if (!list) return;
    listFocus.scrollView = list;

    const GlobalData::ServerList_t& servers = GlobalData::sharedGlobalData()->getId2ServerList();
    listedRecords.clear();
    for (const auto& entry : shownRecords) {
        if (servers.count(entry.second.ServerId) != 0) listedRecords.push_back(entry.second);
    }
    std::stable_sort(listedRecords.begin(), listedRecords.end(), compLoginTime);

    rows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, kRowWidth, LazyList::Axis::Horizontal);
    for (size_t i = 0; i < listedRecords.size(); ++i) {
        rows.add(JiLvinfo{kRowWidth * static_cast<float>(i), 0, static_cast<int>(i), 0, 0});
    }
    if (static_cast<int>(listedRecords.size()) > kRowsInView) {
        list->setInnerContainerSize(
            engine::Size(kRowWidth * static_cast<float>(listedRecords.size()), kInnerHeight));
    }
    rows.update();
}

void MenuAccountEnter::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

void MenuAccountEnter::realcreateinfo(const JiLvinfo& row) {
    if (row.index < 0 || static_cast<size_t>(row.index) >= listedRecords.size()) return;
    const LoginInfo_t& record = listedRecords[static_cast<size_t>(row.index)];
    engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
    if (!card) return;
    if (auto* server = seek<engine::ui::Text>(card, "server"))
        server->setString(getServerNameById(record.ServerId));
    if (auto* name = seek<engine::ui::Text>(card, "name"))
        name->setString(record.UserName + QuorvelLib::fixedText(" 等级: ") +
                        QuorvelLib::i2string(record.Level));
    auto* avatar = seek<engine::Node>(card, "avatar");
    if (avatar) GlobalData::sharedGlobalData()->setWebimageAvatar(record.Profile, avatar);
    auto* infix = seek<engine::Node>(card, "infix");
    auto* touch = seek<engine::ui::Button>(card, "tb");
    const bool closed = record.ServerStatus == kStatusInfix;
    if (infix) infix->setVisible(closed);
    if (avatar) avatar->setVisible(!closed);
    if (touch) {
        touch->setVisible(!closed);
        touch->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSelect(sender, type); });
        touch->setSwallowTouches(false);
        listFocus.registersimplebutton("", touch, kPointerOffset);
    }
    card->setTag(record.UserId);
    card->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(card);
}

std::string MenuAccountEnter::getServerNameById(int serverId) const {
    const GlobalData::ServerList_t& servers = GlobalData::sharedGlobalData()->getId2ServerList();
    auto server = servers.find(static_cast<short>(serverId));
    return server == servers.end() ? std::string() : server->second.Name;
}

void MenuAccountEnter::onSelect(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* area = dynamic_cast<engine::Node*>(sender);
    engine::Node* card = area ? area->getParent() : nullptr;
    if (!card) return;
    const int userId = card->getTag();
    GlobalData* data = GlobalData::sharedGlobalData();
    LoginInfo_t chosen;
    if (LoginInfo_t* stored = data->getLoginInfoByUserId(userId)) {
        chosen = *stored;
    } else {
        auto shown = shownRecords.find(userId);
        if (shown == shownRecords.end()) return;
        chosen = shown->second;
    }
    // The login replaces every screen, this one included: nothing of it is used afterwards.
    data->login(chosen, true);
}

void MenuAccountEnter::onNew(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* create = new MenuCreateNewPlayer();
    if (!create->setInitParams() || !create->initChecked()) {
        delete static_cast<engine::Ref*>(create);
        return;
    }
    create->autorelease();
    QuorvelLib::Director::pushScene(create);
}

bool MenuAccountEnter::listHasShownEntry() const {
    for (const auto& entry : listFocus.getButtons()) {
        if (KeyMgr::isShownWithParent(entry.second.node)) return true;
    }
    return false;
}

void MenuAccountEnter::up() {
    if (listFocus.isInstalled() || !listHasShownEntry()) return;
    if (!listFocusStarted) {
        listFocus.initex(this, kPointerOffset);
        listFocusStarted = true;
    } else {
        listFocus.activate(this);
    }
}

void MenuAccountEnter::down() {
    if (!listFocus.isInstalled()) return;
    listFocus.release();
    setkeybyname("");
}

}  // namespace tq
