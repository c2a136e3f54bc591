#pragma once
// The stand-in of a screen that a later subsystem builds (see ScreenCreators.h): a bare menu
// with the type's name that plays every screen role of ScreenRoles.h and writes each call into
// calls() ("setFirstLunch 0", "setPlayerId 7", "onBuyConfirm 5", "chushougoods 12", ...). It
// shows nothing but a name label, and the back key pops it as it pops any screen. The stand-in
// of a type is also that type's ScreenOf (ScreenOf.h), so the stack operations that look for a
// screen by class find it as they will find the real screen.
#include <string>
#include <vector>

#include "framework/Scene.h"
#include "ui/ScreenRoles.h"
#include "ui/ScreenTypes.h"

namespace tq {

class StandInScreen : public QuorvelLib::Scene,
                      public ChampionshipEntry,
                      public PlayerUpgradeEntry,
                      public PlayerDevelopmentEntry,
                      public IntroEntry,
                      public MarqueeOwner,
                      public CommodityBuyer,
                      public CommodityUser,
                      public NickNameEntry,
                      public AccountPickerEntry,
                      public PhonePasswordEntry,
                      public FormationEntry,
                      public UnionFormationsEntry,
                      public ReplacePlayerEntry,
                      public PlayerDetailEntry,
                      public FriendBoosterEntry,
                      public ChatEntry,
                      public ChampionshipListEntry,
                      public RefreshShopEntry,
                      public FriendsGridEntry,
                      public NoticeCenterEntry {
public:
    // A new stand-in of the type (a ScreenOf<type>), not yet initialised; null for Count.
    static StandInScreen* create(ScreenType type);

    explicit StandInScreen(ScreenType type);

    ScreenType getType() const { return type_; }
    const std::vector<std::string>& calls() const { return calls_; }
    const clubsim::structs::Championship& getChampionship() const { return championship_; }

    bool onInit() override;

    void setChampionship(const clubsim::structs::Championship& championship) override;
    void setChampionshipState(int state) override { write("setChampionshipState", state); }
    void setStartTime(int time) override { write("setStartTime", time); }
    void setEndTime(int time) override { write("setEndTime", time); }
    void setServerTime(int time) override { write("setServerTime", time); }
    void setPlayerId(int playerId) override { write("setPlayerId", playerId); }
    void setCurMode(int mode) override { write("setCurMode", mode); }
    void setBreakThrough(bool breakThrough) override { write("setBreakThrough", breakThrough ? 1 : 0); }
    void setFirstLunch(bool first) override { write("setFirstLunch", first ? 1 : 0); }
    // A marquee made on first use, a child of the stand-in.
    QuorvelLib::QvrlStringLantern* getLantern() override;
    void onBuyConfirm(int count) override { write("onBuyConfirm", count); }
    void onSetUseCommodityNumber(int count) override { write("onSetUseCommodityNumber", count); }
    void chushougoods(int goodsId) override { write("chushougoods", goodsId); }
    void setForceSet(bool force) override { write("setForceSet", force ? 1 : 0); }
    void setRefreshAccounts(bool refresh) override { write("setRefreshAccounts", refresh ? 1 : 0); }
    void setzhanghao(const std::string& phoneNo) override { write("setzhanghao", phoneNo); }
    void setEnableEditing(bool enabled) override { write("setEnableEditing", enabled ? 1 : 0); }
    void onSelectFormation(int formationId) override { write("onSelectFormation", formationId); }
    void setCurrentFormation(int formationId) override { write("setCurrentFormation", formationId); }
    // Recorded as "setReplaceTarget <position> <current PlayerId, -1 for none> <captain> <guild>";
    // the team and line-up are kept for a closer look.
    void setReplaceTarget(clubsim::structs::Userteam* team, clubsim::structs::TeamFormation* formation,
                          clubsim::structs::Player* current, int position, bool captainMode,
                          bool guildMode) override;
    void chushouplayercard(int playerId) override { write("chushouplayercard", playerId); }
    void setOpenMode(int mode) override { write("setOpenMode", mode); }
    void setFriendCallHelpCount(int count) override { write("setFriendCallHelpCount", count); }
    void setFriendRequestCount(int count) override { write("setFriendRequestCount", count); }
    // Lists and maps are recorded by their size; the copies are kept for a closer look.
    void setFriendList(const std::vector<clubsim::structs::structUserBriefBase>& friends) override;
    void setChampionships(const std::map<int32_t, clubsim::structs::Championship>& championships) override;
    void setShopType(int type) override { write("setShopType", type); }
    void setItemMap(const std::map<int32_t, clubsim::structs::structRefreshShopItem>& items) override;
    void setRefreshCurrencyType(int currency) override { write("setRefreshCurrencyType", currency); }
    void setRefreshPrice(int price) override { write("setRefreshPrice", price); }
    void setAutoRefreshTime(int time) override { write("setAutoRefreshTime", time); }
    void setFriends(const std::vector<clubsim::structs::structUserBriefBase>& friends) override {
        write("setFriends", static_cast<int>(friends.size()));
    }
    void setEnterTab(int tab) override { write("setEnterTab", tab); }

    const std::vector<clubsim::structs::structUserBriefBase>& getFriendList() const { return friendList_; }
    const std::map<int32_t, clubsim::structs::Championship>& getChampionships() const {
        return championships_;
    }
    const std::map<int32_t, clubsim::structs::structRefreshShopItem>& getItemMap() const { return itemMap_; }
    clubsim::structs::Userteam* getReplaceTeam() const { return replaceTeam_; }
    clubsim::structs::TeamFormation* getReplaceFormation() const { return replaceFormation_; }

private:
    void write(const char* call, int value);
    void write(const char* call, const std::string& value);

    ScreenType type_;
    std::vector<std::string> calls_;
    clubsim::structs::Championship championship_;
    std::vector<clubsim::structs::structUserBriefBase> friendList_;
    std::map<int32_t, clubsim::structs::Championship> championships_;
    std::map<int32_t, clubsim::structs::structRefreshShopItem> itemMap_;
    QuorvelLib::QvrlStringLantern* lantern_ = nullptr;
    clubsim::structs::Userteam* replaceTeam_ = nullptr;
    clubsim::structs::TeamFormation* replaceFormation_ = nullptr;
};

}  // namespace tq
