#pragma once
// The chat's avatar popup for a user who is not a friend: a private chat (handed back to the
// chat screen), a friend request, and adding to or taking off the blacklist. The chat screen
// opens it from a stranger's row or from another user's message on the world view, with the
// user's id, name, picture and blacklist mark set before onInit.
//
// Layout "res/uis/ccbChat_TouXiang.csb": "playername"; "Node_friend" with
// "Button_SiLiao_Friend"; "Node_other" with "Button_SiLiao", "Button_QingQiu",
// "Button_HeiMingDan".
#include <string>

#include "framework/TextManager.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuChat;

class MenuChatTouXiang : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChat_TouXiang.csb";
    static constexpr int kRequestFriendCode = 42;
    static constexpr int kAddBlackCode = 120;
    static constexpr int kDelBlackCode = 121;
    static constexpr QuorvelLib::FixedText kAddTitle{"加入黑名单"};
    static constexpr QuorvelLib::FixedText kRemoveTitle{"移除黑名单"};
    static constexpr QuorvelLib::FixedText kBlockedRequestText{"黑名单的玩家无法请求好友!"};
    static constexpr QuorvelLib::FixedText kBlockedChatText{"黑名单的玩家无法私聊!"};
    static constexpr QuorvelLib::FixedText kRequestSentText{"发送请求成功!"};
    // What a blacklisting or its removal tells once the server took it, in the game's language.
    static constexpr QuorvelLib::FixedText kBlacklistedText{"已加入黑名单!"};
    static constexpr QuorvelLib::FixedText kUnblacklistedText{"已移除黑名单!"};

    virtual bool getIsFriend() const { return isFriend; }
    virtual void setIsFriend(bool value) { isFriend = value; }
    virtual int getHeiMingDan() const { return heiMingDan; }
    virtual void setHeiMingDan(int value) { heiMingDan = value; }
    virtual int getID() const { return userId; }
    virtual void setID(int value) { userId = value; }
    virtual const std::string& getInfoName() const { return infoName; }
    virtual void setInfoName(const std::string& value) { infoName = value; }
    virtual const std::string& getTouXiang() const { return touXiang; }
    virtual void setTouXiang(const std::string& value) { touXiang = value; }
    // The chat screen beneath, which takes the private chat; not owned (it stays on the stack
    // under the popup).
    void setParentChat(MenuChat* chat) { parentChat = chat; }

    bool onInit() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void setbuttonstate();
    keyControl_gezi& getFocus() { return focus; }

private:
    void onHeiMingDan(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSiLiao(engine::Ref* sender, engine::ui::TouchEventType type);
    void onQingQiu(engine::Ref* sender, engine::ui::TouchEventType type);

    bool isFriend = false;
    int heiMingDan = 0;
    int userId = 0;
    std::string infoName;
    std::string touXiang;
    MenuChat* parentChat = nullptr;
    keyControl_gezi focus;
};

}  // namespace tq
