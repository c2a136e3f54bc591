#pragma once
// Club creation: a new game user of the platform user on one server. The player picks one of
// the free avatars (the arrow keys step through the cards shown) and a server (the server
// picker), and quick start asks the login server for the club, which is then logged in at once
// through the state store and the login flow. With an account id set the new club is first
// bound to that account.
//
// Layouts "res/uis/ccbCreateNewPlayer.csb" (animation "firstenter"; "grdFreeAvatar",
// "btnchooseServer", "btnstart", "crtServer") and "res/uis/ctrls/CtrlFreeAvatarItem.csb"
// ("onSelect", "avatar").
#include <string>
#include <vector>

#include "getAccountUserList_types.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuCreateNewPlayer : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbCreateNewPlayer.csb";
    static constexpr const char* kCardLayout = "res/uis/ctrls/CtrlFreeAvatarItem.csb";
    static constexpr const char* kEnterAnimation = "firstenter";
    static constexpr const char* kMusic = "res/sounds/op.mp3";
    static constexpr int kQuickStartCode = 123;
    static constexpr int kBindUserCode = 115;
    // Card places in the avatar container: x = 30 + 225 i, resting at y = 100.
    static constexpr float kCardX = 30.0f;
    static constexpr float kCardStep = 225.0f;
    static constexpr float kCardY = 100.0f;
    static constexpr float kCardDelay = 0.2f;
    // The account type a new club is bound with until set.
    static constexpr int kDefaultAccountType = 5;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual int getCrtSelectId() const { return crtSelectId; }
    virtual void setCrtSelectId(int id) { crtSelectId = id; }
    virtual std::string getCrtAccountId() const { return crtAccountId; }
    virtual void setCrtAccountId(const std::string& id) { crtAccountId = id; }
    virtual int getCrtAccountType() const { return crtAccountType; }
    virtual void setCrtAccountType(int type) { crtAccountType = type; }
    // Left and right step the avatar choice through the cards shown; up and down move the
    // focus between the two buttons.
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    // Lays the free avatars' cards out (at the end of the entry animation).
    void initAvatars();
    // Shows the avatar as selected (floating, in colour), the one before it grey at rest.
    void selectByGuid(int avatarId);

    void onChooseServer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onQuickStart(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);

    // The ids of the cards shown, in order.
    const std::vector<int>& getShownAvatars() const { return shownAvatars; }
    const clubsim::transport::getAccountUserList::LoginInfo& getNewLogin() const { return newLogin; }

private:
    engine::Node* container() const;
    // Moves the choice to the card shown before (-1) or after (+1) the chosen one.
    void stepAvatar(int direction);
    void choose(int avatarId);
    void sendBindUser();

    clubsim::transport::getAccountUserList::LoginInfo newLogin;
    int crtSelectId = -1;
    std::string crtAccountId;
    int crtAccountType = kDefaultAccountType;
    std::vector<int> shownAvatars;
    bool creating = false;
};

}  // namespace tq
