#pragma once
// The profile that the main menu's options button opens: the club card (avatar, name, user id,
// level and experience, energy, VIP level and progress, fans, line-up strength), the music and
// sound switches, and the doors to the account picker, the phone binding or its password change,
// the nickname and the avatar. On the partner channel whose boss id is "101" it also offers the
// withdrawal of the consent to the user agreement and privacy policy, which ends the game.
//
// Layout "res/uis/ccbProfile.csb": panels "common" and "dorvel" (each with the switches
// "yinyue" and "yinxiao", whose children "kai" and "guan" show the state kept in the switch's
// tag; "dorvel" also with "chexiao"), buttons "qiezhanghao", "bangzhanghao", "gengnicheng",
// "gengtouxiang", texts "viplevel", "jifen", "level", "exp", "energy", "strength", "fensi",
// "UserID", "playname", bars "vipjindu", "jingyanbar", "tilibar", sprite "vip", node "avatar".
#include "framework/TextManager.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace tq {

class MenuProfile : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbProfile.csb";
    static constexpr QuorvelLib::FixedText kWithdrawalQuestion{
        "您有权撤回已经同意的<<用户协议>>和<<隐私政策>>。撤回后将自动退出游戏，您确定要撤回吗?"};
    static constexpr const char* kPartnerBossId = "101";
    static constexpr int kPhoneLookupCode = 189;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton(engine::Node* panel);
    // Shows "kai" when on, "guan" when off, and keeps the state in the switch's tag (1 or 0).
    void nodekaiguan(engine::Node* node, bool on);
    void updateAvatar();

    void onMusic(engine::Ref* sender);
    void onSound(engine::Ref* sender);
    void onSwitchUser();
    void onBangding();
    void onChangeName();
    void onChangeAvatar2();
    void onCheXiao();

    keyControl_gezi_MenuFormation& getKeyState() { return keyState; }

private:
    void showVipProgress();
    void showLevel();
    void showStrength();

    keyControl_gezi_MenuFormation keyState;
};

}  // namespace tq
