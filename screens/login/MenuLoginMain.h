#pragma once
// The title screen: start with the last active login, phone login, the consent dialog for the
// user agreement and the privacy policy, and the account cancellation; the back key asks
// whether to leave the game. Start and phone login wait for consent.
//
// It owns the remembered-login record "yonghuxieyi.bin" in the save directory: the Thrift form
// of a getChampionshipSchedule answer whose Schedule holds three texts, the phone number of the
// last phone login, an always-empty password slot and the consent flag "1" or "0". The password
// itself is kept in the protected credential store under one entry of its own; a record written
// with the password in its slot is moved over at load and rewritten at once.
#include <string>

#include "platform/engine/ui/Widget.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuLoginMain : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLoginMain.csb";
    static constexpr const char* kPartnerLayout = "res/uis/ccbLoginMain_dorvel.csb";
    static constexpr const char* kPartnerBossId = "101";
    static constexpr const char* kRecordFile = "yonghuxieyi.bin";
    // The credential-store entry of the remembered password.
    static constexpr const char* kPasswordEntry = "yonghuxieyi/password";
    // The folder of the skeletal animations; the focus effects are named relative to it.
    static constexpr const char* kSkeletonFolder = "res/spine/";
    static constexpr int kEffectTag = 0;

    // The consent flag of the process: '1' agreed, '0' not (also when no record exists).
    static char m_yonghuxieyi;

    // Loads the record into the two texts (and the consent flag), or saves them with the flag.
    // A record that is missing, does not decode or holds fewer than three texts loads as
    // consent '0' and two empty texts. Saving writes the file only when the save directory
    // exists; false when the record or the password could not be stored.
    static bool loadorsaveYonghuxieyi(bool load, std::string& account, std::string& password);
    static std::string recordPath();

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void back() override;

    virtual std::string getZhangHao() const { return zhangHao; }
    virtual void setZhangHao(const std::string& text) { zhangHao = text; }
    virtual std::string getMiMa() const { return miMa; }
    virtual void setMiMa(const std::string& text) { miMa = text; }

    // Consent given or withdrawn by the consent dialog: the flag, the record, the highlight.
    void setselect();
    void setnormal();

    void StartGame(engine::Ref* sender, engine::ui::TouchEventType type);
    void LoginZhanghao(engine::Ref* sender, engine::ui::TouchEventType type);
    void XieYi(engine::Ref* sender, engine::ui::TouchEventType type);
    void ZhuXiaoZhangHu(engine::Ref* sender, engine::ui::TouchEventType type);
    void realzhuxiao();
    void addeffectnode(bool withCancel);

    const std::string& getRememberedAccount() const { return rememberedAccount; }
    const std::string& getLayoutFile() const { return layoutFile; }

private:
    void openConsent();
    void openAccountPicker();
    void saveRecord();

    std::string layoutFile;
    std::string rememberedAccount;
    // Held only while the screen lives; stored in the credential store, never in a file.
    std::string rememberedPassword;
    std::string zhangHao;
    std::string miMa;
};

}  // namespace tq
