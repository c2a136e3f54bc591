/*
 * Fills the profile card from the shared user record and wires its buttons, switches and key
 * focus. onInit loads the layout, chooses one of two panels by channel, writes the fields and
 * hands the panel to initbutton, which connects the buttons to their handlers and starts the focus
 * last. The handlers either change the shared settings and save them, or open another screen. The
 * phone door takes two steps: onBangding sends a lookup, and onHttpRequestCompleted opens a screen
 * chosen by the number that comes back. The avatar, the name and the money displays are filled
 * separately, in onEnterExt.
 */
#include "screens/hub/MenuProfile.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/RememberedLogin.h"
#include "getPhoneByUUID_types.h"
#include "net/Iapmgr.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Text.h"
#include "screens/hub/HubFigures.h"
#include "screens/hub/MenuChangeNickName.h"
#include "screens/hub/MenuChooseAvatar.h"
#include "screens/hub/MenuMain.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

clubsim::structs::Userbase& user() {
    return data()->getUserbase();
}

const engine::Vec2 kPointer(100, 0);

// A label the layout lacks is skipped, so a renamed node shows up as an unchanged text and not as
// a crash.
void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}

void setBar(engine::Node* root, const char* name, float percent) {
    if (auto* bar = seek<engine::ui::LoadingBar>(root, name)) bar->setPercent(percent);
}

template <class T>
void pushOwn() {
    // The screen is owned here until autorelease hands it over. A failed initialisation deletes it
    // directly, which is why autorelease has to stay after the checks: an object already in the
    // pool would be released a second time. Deleting through Ref relies on Ref having a virtual
    // destructor.
    T* screen = new T();
    if (!screen->setInitParams() || !screen->initChecked()) {
        delete static_cast<engine::Ref*>(screen);
        return;
    }
    screen->autorelease();
    QuorvelLib::Director::pushScene(screen);
}

}  // namespace

bool MenuProfile::onInit() {
    loadCSB(kLayout);
    engine::Node* root = getRootNode();
    const clubsim::structs::Userbase& record = user();
    // At VIP 0 the badge keeps what the layout gives it and no "v0.png" is asked for; at VIP 3 the
    // texture becomes "images/ui/shop/v3.png".
    if (record.VIP > 0) {
        if (auto* badge = seek<engine::Sprite>(root, "vip")) {
            badge->setTexture(
                QuorvelLib::string_format("images/ui/shop/v%d.png", static_cast<int>(record.VIP)));
        }
    }

    const bool partner = Iapmgr::getme()->bossId == kPartnerBossId;
    // One layout serves both channels; the panel chosen here is the one made visible and the one
    // whose switches get wired.
    engine::Node* panel = seek<engine::Node>(root, partner ? "dorvel" : "common");
    if (partner) {
        auto* withdraw = panel ? seek<engine::ui::Button>(panel, "chexiao") : nullptr;
        if (withdraw) {
            withdraw->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
                if (type != engine::ui::TouchEventType::Ended) return;
                QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                onCheXiao();
            });
        }
        // Registered before initbutton runs, because that method ends by calling initex on the
        // same keyState and the registrations come ahead of it.
        keyState.registersimplebutton("", withdraw, kPointer);
    }
    // The doors and the start of the focus hang on this test too, since initbutton does all of
    // that work.
    if (panel) {
        panel->setVisible(true);
        initbutton(panel);
    }

    setText(root, "viplevel", QuorvelLib::string_format("VIP%d", static_cast<int>(record.VIP)));
    showVipProgress();
    showLevel();
    setBar(root, "tilibar", hub::percentOf(record.Energy, record.EnergyMax, "energy bar"));
    setText(root, "energy",
            QuorvelLib::string_format("%d / %d", record.Energy, static_cast<int>(record.EnergyMax)));
    showStrength();
    setText(root, "fensi", QuorvelLib::i2string(record.Fans));
    setText(root, "UserID", "ID:" + QuorvelLib::i2string(data()->getAccountSystem().ActiveLoginInfo.UserId));
    return true;
}

void MenuProfile::showVipProgress() {
    engine::Node* root = getRootNode();
    const clubsim::structs::Userbase& record = user();
    // The step is empty when there is no VIP table, so it has to be tested before it is read.
    const std::optional<clubsim::structs::structVipItem> step =
        hub::vipProgressStep(data()->getGlobalVals().VIPDef, record.VIP);
    if (!step) {
        // No VIP table: no progress to show.
        setText(root, "jifen", "");
        setBar(root, "vipjindu", 0.0f);
        return;
    }
    const float need = static_cast<float>(step->HardMoneyNeed);
    // The bought amount is divided by ten before it is set against the step's need. With
    // HardMoneyBought 255 and a need of 100, bought is 25.5, the remainder 74.5 is cut to 74 for
    // the text, and the bar gets the share of 25.5 in 100.
    const float bought = static_cast<float>(record.HardMoneyBought) / 10.0f;
    setText(root, "jifen", fillText(QuorvelLib::fixedText("积分%d"), static_cast<int>(need - bought)));
    setBar(root, "vipjindu", hub::percentOf(bought, need, "VIP progress"));
}

void MenuProfile::showLevel() {
    engine::Node* root = getRootNode();
    const clubsim::structs::Userbase& record = user();
    setText(root, "level", QuorvelLib::i2string(record.Level));
    const std::optional<int32_t> need = hub::levelExpNeed(data()->getGlobalVals().UserLevelExp, record.Level);
    // A level without an entry in the experience table gets target 0 and an empty bar, and
    // percentOf is not called; with 120 experience the text then reads "120 / 0".
    const int target = need ? *need : 0;
    setBar(root, "jingyanbar", need ? hub::percentOf(record.Exp, target, "experience bar") : 0.0f);
    setText(root, "exp", QuorvelLib::string_format("%d / %d", record.Exp, target));
}

void MenuProfile::showStrength() {
    clubsim::structs::Userteam& team = data()->getUserTeam();
    auto formation = team.Formations.find(team.CurrentFormationId);
    int strength = 0;
    // The iterator may be read only when the current line-up was found. An unknown id is logged
    // and shown as strength 0, so the profile still opens.
    if (formation == team.Formations.end()) {
        engine::log("profile: the current line-up %d is not among the line-ups, strength 0",
                    team.CurrentFormationId);
    } else {
        strength = data()->getTeamStrength(team, formation->second);
    }
    setText(getRootNode(), "strength", QuorvelLib::i2string(strength));
}

// The two switches are looked up in the given panel, because both panels hold switches of the same
// names; the four doors are looked up from the root.
void MenuProfile::initbutton(engine::Node* panel) {
    engine::Node* root = getRootNode();
    const clubsim::structs::config& settings = data()->getConfig();
    auto* music = seek<engine::ui::Button>(panel, "yinyue");
    auto* sound = seek<engine::ui::Button>(panel, "yinxiao");
    if (music) {
        // Puts the saved setting into the switch's picture and tag before the first tap, so that
        // onMusic flips from the real state.
        nodekaiguan(music, settings.MusicOn);
        music->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            // A touch reports several phases; acting on Ended alone makes one tap count once.
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onMusic(sender);
        });
    }
    if (sound) {
        nodekaiguan(sound, settings.SoundOn);
        sound->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onSound(sender);
        });
    }
    // Pairs a button's name with its handler, so that one loop can wire the doors. The click flag
    // is false for "bangzhanghao", whose tap therefore plays no click from here.
    struct Entry {
        const char* name;
        void (MenuProfile::*handler)();
        bool click;
    };
    const Entry entries[] = {{"qiezhanghao", &MenuProfile::onSwitchUser, true},
                             {"bangzhanghao", &MenuProfile::onBangding, false},
                             {"gengnicheng", &MenuProfile::onChangeName, true},
                             {"gengtouxiang", &MenuProfile::onChangeAvatar2, true}};
    std::vector<engine::ui::Button*> doors;
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(root, entry.name);
        doors.push_back(button);
        if (!button) continue;
        // Copied out of the entry because the listener outlives this function, while the table is
        // a local array; capturing the entry by reference would leave it dangling.
        auto handler = entry.handler;
        const bool click = entry.click;
        button->addTouchEventListener([this, handler, click](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            if (click) QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            (this->*handler)();
        });
    }
    keyState.registersimplebutton("yinyue", music, kPointer);
    keyState.registersimplebutton("", sound, kPointer);
    for (engine::ui::Button* door : doors) keyState.registersimplebutton("", door, kPointer);
    keyState.initex(this, kPointer);
    // Comes after initex and uses the name the music switch was registered under, so the focus
    // starts there. Changing the name in one of the two places needs the same change in the other.
    keyState.setkeybyname("yinyue");
}

void MenuProfile::nodekaiguan(engine::Node* node, bool on) {
    if (!node) return;
    if (auto* shownOn = seek<engine::Node>(node, "kai")) shownOn->setVisible(on);
    if (auto* shownOff = seek<engine::Node>(node, "guan")) shownOff->setVisible(!on);
    // onMusic and onSound decide from this tag and not from the settings, so picture and tag must
    // change together.
    node->setTag(on ? 1 : 0);
}

// These fields are read from the record here and not in onInit, so calling this again is enough to
// bring a changed name or avatar up to date.
void MenuProfile::onEnterExt() {
    updateAvatar();
    if (auto* name = seek<engine::ui::Text>(getRootNode(), "playname")) name->setString(user().Name);
    showSoftMoneyNew(false, true);
    showHardMoneyNew(false, true);
}

void MenuProfile::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuProfile::updateAvatar() {
    if (auto* avatar = seek<engine::Node>(getRootNode(), "avatar"))
        data()->setWebimageAvatar(user().Profile, avatar);
}

void MenuProfile::onMusic(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    clubsim::structs::config& settings = data()->getConfig();
    // Tag 0 means the music is off, so the tap turns it on: music is enabled first, then the
    // menu's track is asked for. Tag 1 takes the other branch, which needs no track.
    if (node->getTag() < 1) {
        QuorvelLib::SoundUtils::bgMusicOn();
        nodekaiguan(node, true);
        settings.__set_MusicOn(true);
        QuorvelLib::SoundUtils::switchMusic(MenuMain::kMusic, -1);
    } else {
        QuorvelLib::SoundUtils::bgMusicOff();
        nodekaiguan(node, false);
        settings.__set_MusicOn(false);
    }
    // saveConfig takes no argument and works on the shared settings, so the new value must be set
    // through the reference before this call.
    data()->saveConfig();
}

void MenuProfile::onSound(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    clubsim::structs::config& settings = data()->getConfig();
    if (node->getTag() < 1) {
        QuorvelLib::SoundUtils::sfxOn();
        nodekaiguan(node, true);
        settings.__set_SoundOn(true);
        // The listener asked for its click while effects were still off; this second one follows
        // sfxOn, so the user hears that the switch took effect.
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    } else {
        QuorvelLib::SoundUtils::sfxOff();
        nodekaiguan(node, false);
        settings.__set_SoundOn(false);
    }
    data()->saveConfig();
}

void MenuProfile::onSwitchUser() {
    // The callback receives the created scene and reaches it through the AccountPickerEntry
    // interface; a scene that does not implement it is left as it is.
    ScreenCreators::shared().push(ScreenType::MenuAccountEnter, [](QuorvelLib::Scene* scene) {
        if (auto* picker = dynamic_cast<AccountPickerEntry*>(scene)) picker->setRefreshAccounts(true);
    });
}

void MenuProfile::onBangding() {
    clubsim::transport::getPhoneByUUID::Request request;
    request.__set_GUID(Iapmgr::getme()->userId);
    request.__set_ClientInfo(data()->makeClientInfo());
    // The code passed here is what onHttpRequestCompleted matches to recognise the reply. The
    // waiting hint shown next is taken down there.
    sendBinaryRequestone(kPhoneLookupCode, &request, nullptr);
    showWebHint();
}

void MenuProfile::onChangeName() {
    // Only checks that the user can afford the change; nothing is deducted here.
    if (!checkIsDiamondEnough(data()->getGlobalVals().ChangeNameCostHardMoney, true)) return;
    pushOwn<MenuChangeNickName>();
}

void MenuProfile::onChangeAvatar2() {
    pushOwn<MenuChooseAvatar>();
}

void MenuProfile::onCheXiao() {
    MessageBoxEx_Tq::showYesNo("", kWithdrawalQuestion, this, engine::CallFunc::create([] {
                                   // The login is forgotten before the exit is asked for, because
                                   // a step placed after exitgame might not run any more.
                                   RememberedLogin::forget();
                                   Iapmgr::getme()->exitgame();
                               }));
}

void MenuProfile::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Replies to other requests also arrive here. Without the code test they would be decoded as a
    // phone answer and would take the hint down.
    if (!response->isSucceed() || requestCode(response) != kPhoneLookupCode) return;
    hideWebHint();
    clubsim::transport::getPhoneByUUID::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    // An empty number means no phone is bound yet, so the binding screen opens; with a number, the
    // screen for changing the password opens instead.
    if (answer.PhoneNo.empty()) {
        ScreenCreators::shared().push(ScreenType::MenuBangding);
        return;
    }
    QuorvelLib::Scene* change = ScreenCreators::shared().make(ScreenType::MenuXiugaiBangding);
    if (!change) return;
    // The number is handed over before the push, so the screen already has it when it comes up.
    if (auto* entry = dynamic_cast<PhonePasswordEntry*>(change)) entry->setzhanghao(answer.PhoneNo);
    QuorvelLib::Director::pushScene(change);
}

}  // namespace tq
