#pragma once
// The camp-match prototypes, which no screen opens yet: the hub (switch camp, revive after a lost
// match, match and critical match, rewards, VIP) whose operations are built but bound to no
// widget and whose requests are prepared but not sent yet; the camp choice (empty so far); and
// the list of camp rewards by rank, complete. A match of the camp mode (15) returns to the first
// hub on the stack, which the hub's ScreenOf base lets the match find.
//
// MenuCampBonusInfo: layout "res/uis/ccbBonusInfo.csb" (timeline "camp", scroll view
// "lstBonusInfo"); rows "res/uis/ctrls/CtrlPvpBonusListItem.csb" (text "name", scroll view
// "bonus").
#include <map>
#include <string>
#include <vector>

#include "calcMatch_types.h"
#include "getCampInfos_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_SigninReward.h"
#include "userCamp_types.h"

namespace tq {

class MenuCampMatch : public MenuCommon, public ScreenOf<ScreenType::MenuCampMatch> {
public:
    static constexpr int kCampCode = 167;
    static constexpr int kMatchCode = 38;
    static constexpr int kRewardsCountCode = 169;
    static constexpr int kCampInfosCode = 166;
    static constexpr int kCampMode = 15;

    bool onInit() override { return true; }
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;

    virtual void registerCallBackFuncs() {}
    virtual void onBack(engine::Ref* sender);
    virtual void onMyInfo(engine::Ref*) {}
    virtual void onMatchStatus(engine::Ref*) { matchStatus = true; }
    virtual void onRewrds(engine::Ref*) {}
    virtual void onSwitchCamp(engine::Ref* sender);
    virtual void onChooseCamp(engine::Ref* sender);
    virtual void onRevive(engine::Ref* sender);
    virtual void onClearCDTime(engine::Ref* sender);
    virtual void onMatch(engine::Ref* sender);
    virtual void onGetRewards(engine::Ref* sender);
    virtual void onRewardsPreview(engine::Ref* sender);
    virtual void onVIP(engine::Ref* sender);
    virtual void onMatchCritical(engine::Ref* sender);
    // The remote's back key pops the hub too.
    void back() override { onBack(nullptr); }

    void onUpdatePreSecond(float) {}
    void refreshMyPos();
    void refreshCampStatus() {}
    void refreshCampLeadboard() {}
    void refreshCampMemberLeadboard() {}
    void refreshMyInfo() {}
    void refreshRewardsInfo() {}

    bool getMatchStatus() const { return matchStatus; }
    int getMyPos() const { return myPos; }
    bool getOutsideWindow() const { return outsideWindow; }
    // The requests prepared by the last operations (not sent yet).
    const clubsim::transport::userCamp::Request& getPreparedCamp() const { return preparedCamp; }
    const clubsim::transport::calcMatch::Request& getPreparedMatch() const { return preparedMatch; }
    int getPreparedRewardsCount() const { return preparedRewardsCount; }
    int getPreparedCampInfos() const { return preparedCampInfos; }

private:
    bool matchStatus = false;
    int myPos = 1;
    bool outsideWindow = false;
    clubsim::transport::userCamp::Request preparedCamp;
    clubsim::transport::calcMatch::Request preparedMatch;
    int preparedRewardsCount = 0;
    int preparedCampInfos = 0;
};

class MenuCampChoose : public MenuCommon {
public:
    bool onInit() override { return true; }
    void onEnterExt() override {}
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }
    void back() override { onBack(nullptr); }

    virtual void registerCallBackFuncs() {}
    virtual void onBack(engine::Ref* sender);
    virtual void onAskChooseCamp(engine::Ref*) {}
    void initCampList() {}
};

class MenuCampBonusInfo : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBonusInfo.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPvpBonusListItem.csb";

    bool onInit() override;
    void onUpdate(float dt) override;

    void initBonus();
    void realcreateinfo(const JiLvinfo& row);
    // The rank band's label of row i of the keys: text 270 for one rank, 361 for a range up to
    // the next key, 362 from the last key on.
    static std::string bandLabel(const std::vector<int>& keys, size_t i);

    const std::vector<int>& getKeys() const { return keys; }
    const LazyList& getRows() const { return rows; }
    keyControl_SigninReward& getKeyControl() { return keyControl; }

private:
    keyControl_SigninReward keyControl;
    LazyList rows;
    std::vector<int> keys;
    float viewHeight = 640.0f;
    float rowHeight = 220.0f;
    engine::ui::ScrollView* list = nullptr;
    bool focusStarted = false;
};

}  // namespace tq
