#pragma once
// The base of every menu: the failure path of server answers, the default answer to confirm
// dialogs, the guild championship entry, the currency and bag checks that offer the shop
// that sells what is missing, the self-dismissing message, the coin, diamond and bag bars,
// red dots, player position tags, the gate into the player-upgrade menu and the remote's
// function key. docs/screens.md describes the pattern every menu follows.
//
// Answer convention (onHttpRequestCompleted of a menu):
//     QuorvelLib::Scene::onHttpRequestCompleted(client, response);   // transport failures
//     if (!response->isSucceed()) return;
//     switch (requestCode(response)) {
//     case 45: {
//         hideWebHint();                         // the request showed the loading panel
//         Thriftserialize::ResponseFor<45> answer;
//         if (!takeAnswer(response, answer)) return;   // failure dialog shown, or -81 logged
//         ... the call's own work with answer (0x40 already handled and cleared) ...
//     }
//     }
// The failure path does not lower the request count: hideWebHint in the handler is the one
// place, so a second request in flight keeps the loading panel up.
#include <cstdint>
#include <string>

#include "Player_types.h"
#include "championship_types.h"
#include "codec/Thriftserialize.h"
#include "framework/Scene.h"
#include "platform/engine/Color.h"
#include "platform/engine/HttpResponse.h"
#include "ui/ConfirmDialog.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

namespace tq {

// The kind of a self-dismissing message: 0 a long plain text; any other a short text, 2 with
// the diamond icon, 3 with the energy icon.
enum RiseUpMsgTypes {
    RiseUpMsgType_Text = 0,
    RiseUpMsgType_Short = 1,
    RiseUpMsgType_Diamond = 2,
    RiseUpMsgType_Energy = 3
};

// The game's default outline colour: opaque black.
extern const engine::Color4B morenColor;

class MenuCommon : public QuorvelLib::Scene, public ConfirmDialogDelegate {
public:
    static constexpr const char* kAutoReleaseMsgBoxLayout = "res/uis/ccbAutoReleaseMsgBox.csb";
    static constexpr const char* kMoneyBarLayout = "res/uis/ctrls/CtrlMoney.csb";
    static constexpr const char* kStorageBarLayout = "res/uis/ctrls/CtrlStorage.csb";
    static constexpr int kAutoReleaseMsgBoxZOrder = 999;

    MenuCommon() = default;
    ~MenuCommon() override;

    void onUpdate(float dt) override;
    // The remote's menu key: presses the layout's "onHelp" while this menu runs.
    void keyFunctionClicked() override;
    // A failing verdict: the dialog of the result (see the table in MenuCommon.cpp). It does
    // not change the request count.
    virtual void confirmWebResponceFail(const std::string& message, int result, void* response);
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;
    virtual void enterChampionship(int state, int startTime, int endTime, int serverTime);
    virtual void showBagCapacityNew();

    // The call code of an answer (its tag in decimal), -1 when the tag is not a number.
    static int requestCode(const engine::HttpResponse* response);
    // Steps b to d of the answer convention: decodes the body into the record (a body that
    // does not decode gives -81 "ERROR-81"), sends a negative verdict to
    // confirmWebResponceFail and answers false; on bit 0x40 asks the overlay for the
    // achievement check and clears the bit (an answer that asks for no check, a computed
    // match's, passes achievementCheck false: the bit only goes). True when the screen goes on
    // with the record.
    template <class R>
    bool takeAnswer(const engine::HttpResponse* response, R& record, bool achievementCheck = true) {
        Thriftserialize::deserializeResponse(&record, response->getResponseBody());
        int result = static_cast<int8_t>(record.Result);
        if (result < 0) {
            confirmWebResponceFail(record.Message, result, &record);
            return false;
        }
        if (result & 0x40) {
            if (achievementCheck) askAchievementCheck();
            record.Result = static_cast<decltype(record.Result)>(result - 0x40);
        }
        return true;
    }

    // Currency checks: true when the user holds at least the amount; otherwise false, and
    // with show set the user is told what is missing and offered the shop that sells it.
    bool checkIsCoinEnough(int amount, bool show);
    bool checkIsDiamondEnough(int amount, bool show);
    bool checkIsJiFenEnough(int amount, bool show);
    bool checkIsLiQuanEnough(int amount, bool show);
    bool checkIsGamblingMoneyEnough(int amount, bool show);
    bool checkIsEnergyEnough(int amount, bool show);
    bool checkIsSkillDrugEnough(int amount, bool show);
    // True while the bag has a free slot; the count does not enter the test.
    bool checkBagCapacity(int count, bool show);

    void showAutoReleseMsgBox(const std::string& text, RiseUpMsgTypes type);
    void showRiseUpMsg(const std::string& text, RiseUpMsgTypes type, bool flag);

    void showSoftMoneyNew(bool withAdd, bool noFrame);
    void showHardMoneyNew(bool withAdd, bool noFrame);
    void onDilatationNew(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAddDiamondNew(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAddDiamond();

    void setCountRedPointNew(const std::string& name, int count);
    void setCountRedPointNew(const std::string& name, const std::string& text);
    void setplayerpostag(clubsim::structs::Player& player);
    void AddPosTag(int slot, const char* tag);

    // Opens the player-upgrade menu from level 3 on; below that tells the menu (when given).
    static void EnterPlayerUpdateMenu(MenuCommon* menu, int playerId);

    static void enableoutline(engine::ui::Button* button);
    engine::Timeline* nodeplayanim(const char* file, engine::Node* node, const std::string& name, bool loop);
    void loadsprite(engine::Sprite* sprite, const std::string& name);

    engine::Node* getAutoReleaseMsgBox() const { return autoReleaseMsgBox; }
    engine::Node* getSoftMoneyBar() const { return softMoneyBar; }
    engine::Node* getHardMoneyBar() const { return hardMoneyBar; }
    engine::Node* getBagCapacityBar() const { return bagCapacityBar; }

protected:
    // The overlay's achievement check (nothing without an overlay).
    static void askAchievementCheck();

    clubsim::structs::Championship championship;

private:
    // Builds a money bar once into the placeholder and refreshes its number.
    engine::Node* showMoneyBar(engine::Node*& bar, const char* placeholder, const char* animation,
                               bool withAdd, int amount);

    engine::Node* autoReleaseMsgBox = nullptr;
    engine::Node* bagCapacityBar = nullptr;
    engine::Node* softMoneyBar = nullptr;
    engine::Node* hardMoneyBar = nullptr;
};

}  // namespace tq
