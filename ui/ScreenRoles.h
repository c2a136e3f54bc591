#pragma once
// What the menu frame calls on screens that later subsystems build, beyond the framework's
// screen base: one small interface per role. The real screen derives from the role it plays
// (MenuStorage from CommodityUser, MenuMain from MarqueeOwner, ...); the stand-in screen plays
// every role and records the calls. Openers reach a role with dynamic_cast on the screen the
// table of creators made, and test the screen's type with ScreenCreators::isScreen first.
#include <string>

#include "championship_types.h"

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

// The account picker: opened with a refresh of the stored accounts' clubs from the login server
// (its onInit(true)), which the opener asks for before onInit.
class AccountPickerEntry {
public:
    virtual ~AccountPickerEntry() = default;
    virtual void setRefreshOnInit(bool refresh) = 0;
};

// The nickname screen: the new-player road opens it in its forced mode (no way back without a
// name), set between setInitParams and onInit.
class NickNameEntry {
public:
    virtual ~NickNameEntry() = default;
    virtual void setForceSet(bool force) = 0;
};

}  // namespace tq
