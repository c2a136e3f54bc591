/*
 * Drives the title screen from button presses to server requests and the next scene. onInit loads
 * the layout, wires the buttons and reads the remembered login; from then on the static consent
 * flag decides whether the start and phone login handlers go ahead or open the consent dialog.
 * Requests leave under a numeric code, and onHttpRequestCompleted picks the matching answer by
 * that code. An accepted auto login replaces this scene with MenuLoginFlow, a refused one clears
 * the remembered login and opens the account picker. Whatever changes the flag or the remembered
 * texts has to do so before saveRecord, which stores their current values.
 */
#include "screens/login/MenuLoginMain.h"

#include "autoLogin_types.h"
#include "banUser_types.h"
#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionshipSchedule_types.h"
#include "net/Iapmgr.h"
#include "platform/android/CredentialStore.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/ui/Button.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/Menuyongzhiyin.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

// A text character, not a number: compare it with '0' and '1'. It is static, so its value outlives
// a single screen, and writeRecord copies it into the record as it stands.
char MenuLoginMain::m_yonghuxieyi = '0';

namespace {

// The code given to sendBinaryRequestone is the one the switch in onHttpRequestCompleted matches,
// so both sides must use the same constant.
constexpr int kAutoLogin = 124;
constexpr int kBanUser = 9;
const engine::Vec2 kPointerOffset(100, 0);

// Ties a button to the skeletal animation shown on it; the position is in the button's own
// coordinates, because the skeleton becomes its child.
struct FocusEffect {
    const char* button;
    const char* skeleton;
    const char* atlas;
    engine::Vec2 position;
};
// The button names here must also appear in the name test of onUpdate. A row missing there would
// get its skeleton, but the skeleton would stay hidden and the button would pulse instead.
const FocusEffect kEffects[] = {
    {"btnStart", "kxyx/ksyxdh.json", "kxyx/ksyxdh.atlas", engine::Vec2(199, 64)},
    {"btnLogin", "zhdl/zhdl.json", "zhdl/zhdl.atlas", engine::Vec2(114, 35)},
    {"btnLZhuxiao", "zxzh/zxzhxz.json", "zxzh/zxzhxz.atlas", engine::Vec2(114, 35)},
};

// The credential store lives beside the save files unless the host has placed it already.
android::CredentialStore& credentials() {
    android::CredentialStore& store = android::CredentialStore::shared();
    if (store.directory().empty()) store.setDirectory(QuorvelLib::CCFileManager::getLibraryPath() + "secure");
    return store;
}

// An empty password erases the entry instead of storing an empty text, so clearing
// rememberedPassword and saving also removes the stored secret.
bool storePassword(const std::string& password) {
    android::CredentialStore& store = credentials();
    return password.empty() ? store.erase(MenuLoginMain::kPasswordEntry)
                            : store.put(MenuLoginMain::kPasswordEntry, password);
}

// Slot 1 is written empty on purpose: the loader takes a filled slot as an old-style password and
// an empty one as the sign to ask the credential store. With consent given, the slots are the
// account, "" and "1".
bool writeRecord(const std::string& account) {
    clubsim::transport::getChampionshipSchedule::Response record;
    record.__set_Result(0);
    record.__set_Message("");
    record.__set_Schedule({account, "", std::string(1, MenuLoginMain::m_yonghuxieyi)});
    // Written only into an existing save directory (the file template checks it).
    return QuorvelLib::CCFileManager::serializeToFile(&record, MenuLoginMain::recordPath().c_str());
}

}  // namespace

std::string MenuLoginMain::recordPath() {
    return QuorvelLib::CCFileManager::getPathInLibrary("save") + kRecordFile;
}

// Loading overwrites both texts and the flag and returns true even when there is no usable record,
// so false can only come from a save. Saving leaves the two texts as they are.
bool MenuLoginMain::loadorsaveYonghuxieyi(bool load, std::string& account, std::string& password) {
    if (!load) {
        // The password first: a record is never written that points at a password not stored.
        if (!storePassword(password)) {
            engine::log("yonghuxieyi: the remembered password was not stored");
            return false;
        }
        return writeRecord(account);
    }
    clubsim::transport::getChampionshipSchedule::Response record;
    const std::string path = recordPath();
    // The size test comes before any slot is read, since slots 0 to 2 are indexed below. A record
    // with two texts is treated like a missing one, and the credential store is then not read.
    if (!QuorvelLib::CCFileManager::deserializeFromFile(&record, path.c_str()) ||
        record.Schedule.size() < 3) {
        m_yonghuxieyi = '0';
        account.clear();
        password.clear();
        return true;
    }
    // Account and flag are set before the move of an old password below, because writeRecord needs
    // both; otherwise the rewritten record would lose them.
    account = record.Schedule[0];
    // Consent counts only when it was given: anything but "1" is the flag not set.
    m_yonghuxieyi = !record.Schedule[2].empty() && record.Schedule[2][0] == '1' ? '1' : '0';
    if (!record.Schedule[1].empty()) {
        // A record written before the password moved to the credential store.
        password = record.Schedule[1];
        engine::log("yonghuxieyi: moving the remembered password to the credential store");
        // The record is rewritten only once the store holds the password. If storing fails, the
        // old record keeps its slot and the move is tried again at the next load.
        if (storePassword(password)) writeRecord(account);
        return true;
    }
    // A missing entry gives an empty password, not a failure.
    password = credentials().get(kPasswordEntry).value_or("");
    return true;
}

bool MenuLoginMain::onInit() {
    layoutFile = Iapmgr::getme()->bossId == kPartnerBossId ? kPartnerLayout : kLayout;
    loadCSB(layoutFile.c_str());

    // One row per button: its name in the layout, the touch handler and whether the layout must
    // contain it. Only the cancellation button is optional.
    struct Entry {
        const char* name;
        void (MenuLoginMain::*handler)(engine::Ref*, engine::ui::TouchEventType);
        Seek mode;
    };
    const Entry entries[] = {
        {"btnStart", &MenuLoginMain::StartGame, Seek::Required},
        {"btnLogin", &MenuLoginMain::LoginZhanghao, Seek::Required},
        {"btnLZhuxiao", &MenuLoginMain::ZhuXiaoZhangHu, Seek::Optional},
        {"btnXieyi", &MenuLoginMain::XieYi, Seek::Required},
    };
    // Becomes true only when the optional cancellation button was found, so addeffectnode does not
    // look for a button this layout lacks.
    bool withCancel = false;
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name, entry.mode);
        if (!button) continue;
        onTouch(button, this, entry.handler);
        registersimplebutton(entry.name, button, kPointerOffset);
        if (entry.handler == &MenuLoginMain::ZhuXiaoZhangHu) withCancel = true;
    }
    addeffectnode(withCancel);
    initex(this);

    // The load must come before setselect, which saves at once: in the other order the still empty
    // texts would overwrite the remembered account and erase the password.
    loadorsaveYonghuxieyi(true, rememberedAccount, rememberedPassword);
    if (m_yonghuxieyi == '1') setselect();

    const std::string& number = Iapmgr::getme()->BeiAnHao;
    if (!number.empty()) {
        engine::Label* label = engine::Label::createWithSystemFont(number, "", 12);
        label->setName("beiAnHao");
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(engine::Vec2(20, 20));
        addChild(label);
    }
    return true;
}

// Attaches a looping, hidden skeleton to the buttons of kEffects. A button or animation that
// cannot be had is skipped, and the screen works on without that effect.
void MenuLoginMain::addeffectnode(bool withCancel) {
    for (const FocusEffect& effect : kEffects) {
        const bool cancel = std::string(effect.button) == "btnLZhuxiao";
        if (cancel && !withCancel) continue;
        auto* button = seek<engine::ui::Button>(getRootNode(), effect.button);
        if (!button) continue;
        engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(
            std::string(kSkeletonFolder) + effect.skeleton, std::string(kSkeletonFolder) + effect.atlas);
        if (!skeleton) continue;
        skeleton->setAnimation(0, "animation", true);
        skeleton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        skeleton->setPosition(effect.position);
        // onUpdate finds the skeleton again by this tag alone; no pointer to it is kept.
        skeleton->setTag(kEffectTag);
        // Shown by the frame step while its button has the focus.
        skeleton->setVisible(false);
        button->addChild(skeleton);
    }
}

void MenuLoginMain::onUpdate(float /*dt*/) {
    // The whole frame step of this screen: no focus pointer, the effects show the focus.
    for (const auto& [key, entry] : getButtons()) {
        if (!entry.node) continue;
        const bool focused = key == getCurKey();
        if (entry.name == "btnStart" || entry.name == "btnLogin" || entry.name == "btnLZhuxiao") {
            // The child may be absent when its animation did not load, hence the test.
            if (engine::Node* effect = entry.node->getChildByTag(kEffectTag)) effect->setVisible(focused);
        } else if (focused) {
            // Starts the pulse only when the node is idle. Without this test every frame would add
            // another endless action. One pulse takes two seconds: one up to 1.03, one back to
            // 1.0.
            if (entry.node->getNumberOfRunningActions() == 0) {
                entry.node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::ScaleTo::create(1.0f, 1.03f), engine::ScaleTo::create(1.0f, 1.0f)})));
            }
        } else {
            entry.node->stopAllActions();
        }
    }
}

// A failed save is only logged; the flag and the texts in memory keep their new values for this
// run.
void MenuLoginMain::saveRecord() {
    if (!loadorsaveYonghuxieyi(false, rememberedAccount, rememberedPassword)) {
        engine::log("yonghuxieyi: the remembered login was not saved");
    }
}

void MenuLoginMain::setselect() {
    // Set before saveRecord, which reads the flag from the static member.
    m_yonghuxieyi = '1';
    saveRecord();
    if (auto* button = seek<engine::ui::Button>(getRootNode(), "btnXieyi")) button->setHighlighted(true);
}

// Withdrawing consent keeps the remembered account and password; only the flag changes, so the
// next start or phone login opens the dialog again.
void MenuLoginMain::setnormal() {
    m_yonghuxieyi = '0';
    saveRecord();
    if (auto* button = seek<engine::ui::Button>(getRootNode(), "btnXieyi")) button->setHighlighted(false);
}

// Until autorelease the dialog belongs to this method, so a failed initialisation has to delete it
// here, and nothing is pushed.
void MenuLoginMain::openConsent() {
    auto* dialog = new Menuyongzhiyin();
    if (!dialog->setInitParams() || !dialog->initChecked()) {
        delete static_cast<engine::Ref*>(dialog);
        return;
    }
    dialog->autorelease();
    QuorvelLib::Director::pushScene(dialog);
}

void MenuLoginMain::openAccountPicker() {
    ScreenCreators::shared().push(ScreenType::MenuAccountEnter, [](QuorvelLib::Scene* scene) {
        if (auto* picker = dynamic_cast<AccountPickerEntry*>(scene)) picker->setRefreshAccounts(true);
    });
}

// Passes three gates in order: a finished touch, consent, and a usable last login. Only then is
// the auto login sent.
void MenuLoginMain::StartGame(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (m_yonghuxieyi == '0') {
        openConsent();
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    GlobalData::AccountSystem_t& accounts = data->getAccountSystem();
    const GlobalData::LoginInfo_t& active = accounts.ActiveLoginInfo;
    const auto& servers = data->getId2ServerList();
    // A negative user id means there is no login to resume, and a server missing from the current
    // list cannot be resumed either; both cases lead to the picker.
    if (active.UserId < 0 || servers.find(active.ServerId) == servers.end()) {
        openAccountPicker();
        return;
    }
    clubsim::transport::autoLogin::Request request;
    request.__set_UserId(active.UserId);
    request.__set_PhoneNo(rememberedAccount);
    request.__set_Passwd(rememberedPassword);
    request.__set_GUID(Iapmgr::getme()->userId);
    request.__set_AccountToken(MenuLoginFlow::accountTokenOf(accounts));
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kAutoLogin, &request, nullptr);
    showWebHint();
}

void MenuLoginMain::LoginZhanghao(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (m_yonghuxieyi == '0') {
        openConsent();
        return;
    }
    ScreenCreators::shared().push(ScreenType::MenuDengLv);
}

// Opens the dialog whatever the flag says, so consent already given can be changed here.
void MenuLoginMain::XieYi(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    openConsent();
}

void MenuLoginMain::ZhuXiaoZhangHu(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The box lies over this screen, so the screen is there when its OK runs the action.
    MessageBoxEx_Tq::showYesNo("", QuorvelLib::fixedText("确定要注销账户吗?注销之后无法登录!"), this,
                               engine::CallFunc::create([this] { realzhuxiao(); }));
}

// Runs only from the OK of the box in ZhuXiaoZhangHu. UserId is sent as -1 and Token empty; the
// GUID comes from Iapmgr.
void MenuLoginMain::realzhuxiao() {
    clubsim::transport::banUser::Request request;
    request.__set_UserId(-1);
    request.__set_GUID(Iapmgr::getme()->userId);
    request.__set_GType(0);
    request.__set_Token("");
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    sendBinaryRequestone(kBanUser, &request, nullptr);
    showWebHint();
}

void MenuLoginMain::back() {
    MessageBoxEx_Tq* box =
        MessageBoxEx_Tq::showYesNo("", QuorvelLib::fixedText("是否退出游戏?"), this,
                                   engine::CallFunc::create([] { Iapmgr::getme()->exitgame(); }));
    if (box) box->setquxiao();
}

void MenuLoginMain::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // Tested before the base handler and before any use of the response.
    if (!response) return;
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kAutoLogin: {
            hideWebHint();
            clubsim::transport::autoLogin::Response answer;
            Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
            // The sign is judged before the bits. Read as a signed byte, 0xC0 is -64 and counts as
            // refused although bit 0x40 is set; 0x41 is 65, accepted with the achievement check.
            const int result = static_cast<int8_t>(answer.Result);
            if (result < 0) {
                // Refused: the phone credentials are forgotten, consent stays, the player picks.
                rememberedAccount.clear();
                rememberedPassword.clear();
                saveRecord();
                openAccountPicker();
                return;
            }
            if (result & 0x40) askAchievementCheck();
            auto* flow = new MenuLoginFlow();
            if (!flow->setInitParams()) {
                delete static_cast<engine::Ref*>(flow);
                return;
            }
            // The start state is set after setInitParams and before initChecked, so the flow
            // already has it when it initialises.
            flow->setStartState(MenuLoginFlow::LF_AUTO_LOGIN);
            if (!flow->initChecked()) {
                delete static_cast<engine::Ref*>(flow);
                return;
            }
            flow->autorelease();
            QuorvelLib::Director::replaceScene(flow);
            break;
        }
        case kBanUser: {
            hideWebHint();
            clubsim::transport::banUser::Response answer;
            if (!takeAnswer(response, answer)) return;
            MessageBoxEx_Tq::showOk("", QuorvelLib::fixedText("注销成功!"), this,
                                    engine::CallFunc::create([] { Iapmgr::getme()->exitgame(); }));
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
