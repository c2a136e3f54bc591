#pragma once
// What the menu frame calls on screens that later subsystems build, beyond the framework's
// screen base: one small interface per role. The real screen derives from the role it plays
// (MenuStorage from CommodityUser, MenuMain from MarqueeOwner, ...); the stand-in screen plays
// every role and records the calls. Openers reach a role with dynamic_cast on the screen the
// table of creators made, and test the screen's type with ScreenCreators::isScreen first.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Player_types.h"
#include "TeamFormation_types.h"
#include "championship_types.h"
#include "refreshShopItem_types.h"
#include "userBriefInfo_types.h"
#include "userteam_types.h"

namespace QuorvelLib {
class QvrlStringLantern;
}  // namespace QuorvelLib

namespace tq {

// The guild championship screens: filled between setInitParams and onInit.
class ChampionshipEntry {
public:
    virtual ~ChampionshipEntry() = default;
    virtual void setChampionship(const clubsim::structs::Championship& championship) = 0;
    virtual void setChampionshipState(int state) = 0;
    virtual void setStartTime(int time) = 0;
    virtual void setEndTime(int time) = 0;
    virtual void setServerTime(int time) = 0;
};

// The player-upgrade menu: the player is given after onInit.
class PlayerUpgradeEntry {
public:
    virtual ~PlayerUpgradeEntry() = default;
    virtual void setPlayerId(int playerId) = 0;
};

// The development screens (training, advancing, rank-up and breakthrough): the card to develop
// and the mode the development menu chose, set between setInitParams and onInit; the rank-up
// screen is told whether it breaks through (modes 3 and 4 only).
class PlayerDevelopmentEntry {
public:
    virtual ~PlayerDevelopmentEntry() = default;
    virtual void setPlayerId(int playerId) = 0;
    virtual void setCurMode(int mode) = 0;
    virtual void setBreakThrough(bool breakThrough) = 0;
};

// The start-up screen: a restart clears its first-launch flag before onInit.
class IntroEntry {
public:
    virtual ~IntroEntry() = default;
    virtual void setFirstLunch(bool first) = 0;
};

// The main menu's broadcast marquee, which the overlay fills.
class MarqueeOwner {
public:
    virtual ~MarqueeOwner() = default;
    // The marquee, or null while the menu has none.
    virtual QuorvelLib::QvrlStringLantern* getLantern() = 0;
};

// The item shop: the number picker's OK hands it the count to buy.
class CommodityBuyer {
public:
    virtual ~CommodityBuyer() = default;
    virtual void onBuyConfirm(int count) = 0;
};

// The bag: the number picker's OK hands it the count to use.
class CommodityUser {
public:
    virtual ~CommodityUser() = default;
    virtual void onSetUseCommodityNumber(int count) = 0;
};

// The nickname screen: forced for a new player (a first name is compulsory and free, and an
// accepted name leads on to the main menu); set between setInitParams and onInit.
class NickNameEntry {
public:
    virtual ~NickNameEntry() = default;
    virtual void setForceSet(bool force) = 0;
};

// The account picker: whether it asks the server for the stored accounts' clubs as it opens;
// set between setInitParams and onInit.
class AccountPickerEntry {
public:
    virtual ~AccountPickerEntry() = default;
    virtual void setRefreshAccounts(bool refresh) = 0;
};

// The bound-phone password change: the phone number it shows, given after onInit.
class PhonePasswordEntry {
public:
    virtual ~PhonePasswordEntry() = default;
    virtual void setzhanghao(const std::string& phoneNo) = 0;
};

// The line-up screen: whether the user may edit the line-up; set between setInitParams and
// onInit (the screen keeps it for the whole run, as later line-up screens read it). The
// formation picker hands the screen below it the formation the user chose.
class FormationEntry {
public:
    virtual ~FormationEntry() = default;
    virtual void setEnableEditing(bool enabled) = 0;
    virtual void onSelectFormation(int formationId) = 0;
};

// The formation picker: the formation in use, marked in the list; set between setInitParams and
// onInit.
class UnionFormationsEntry {
public:
    virtual ~UnionFormationsEntry() = default;
    virtual void setCurrentFormation(int formationId) = 0;
};

// The replacement and captain choice: the team whose cards it offers and the line-up it changes
// in place (both outlive the screen), the player now in the place or the captain (null for
// none), the place's position code (0 choosing a captain), and the captain and guild modes; set
// between setInitParams and onInit.
class ReplacePlayerEntry {
public:
    virtual ~ReplacePlayerEntry() = default;
    virtual void setReplaceTarget(clubsim::structs::Userteam* team,
                                  clubsim::structs::TeamFormation* formation,
                                  clubsim::structs::Player* current, int position, bool captainMode,
                                  bool guildMode) = 0;
};

// The player card detail: how it was opened (0 from the squad screens, 1 the card draw, 2 the
// storage), which decides its buttons; set between setInitParams and onInit.
class PlayerDetailEntry {
public:
    virtual ~PlayerDetailEntry() = default;
    virtual void setOpenMode(int mode) = 0;
};

// The friends club: the badge counts the main menu knows; set between setInitParams and onInit.
class FriendBoosterEntry {
public:
    virtual ~FriendBoosterEntry() = default;
    virtual void setFriendCallHelpCount(int count) = 0;
    virtual void setFriendRequestCount(int count) = 0;
};

// The chat screen: the friend list it offers for private chats; set between setInitParams and
// onInit.
class ChatEntry {
public:
    virtual ~ChatEntry() = default;
    virtual void setFriendList(const std::vector<clubsim::structs::structUserBriefBase>& friends) = 0;
};

// The championship list: the championships to show (copied); set between setInitParams and
// onInit.
class ChampionshipListEntry {
public:
    virtual ~ChampionshipListEntry() = default;
    virtual void setChampionships(const std::map<int32_t, clubsim::structs::Championship>& championships) = 0;
};

// The friends grid (the story's, which the cup list opens too): the friends to show; set between
// setInitParams and onInit.
class FriendsGridEntry {
public:
    virtual ~FriendsGridEntry() = default;
    virtual void setFriends(const std::vector<clubsim::structs::structUserBriefBase>& friends) = 0;
};

// The refreshing shop, filled from a refreshShop answer between setInitParams and onInit.
class RefreshShopEntry {
public:
    virtual ~RefreshShopEntry() = default;
    virtual void setShopType(int type) = 0;
    virtual void setItemMap(const std::map<int32_t, clubsim::structs::structRefreshShopItem>& items) = 0;
    virtual void setRefreshCurrencyType(int currency) = 0;
    virtual void setRefreshPrice(int price) = 0;
    virtual void setAutoRefreshTime(int time) = 0;
};

// The notice centre: the tab it opens on (the rewards hub's championship-reward gift opens tab 3);
// set between setInitParams and onInit.
class NoticeCenterEntry {
public:
    virtual ~NoticeCenterEntry() = default;
    virtual void setEnterTab(int tab) = 0;
};

}  // namespace tq
