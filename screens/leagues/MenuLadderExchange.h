#pragma once
// The reputation exchange: the ladder's shop, where reputation buys the configuration's offers
// (RCItemList), each with a total and a daily limit. The server says how often each offer was
// taken; an exchange is checked here first (reputation, both limits), then sent, and its rewards
// are credited and shown in the reward popup while the row's counts go up by one. The ladder's
// "btnExchange" opens it; the layout's back button closes it.
//
// Layout "res/uis/ccbLadderBonuses.csb": "lstBonus" (the rows), "popularity", "fanhui". Rows
// "res/uis/ctrls/CtrlRCBonusListItem.csb": "btnExchange", "prize", "desc", "allLimit",
// "dailyLimit", the reward strip "bonusList"; animations "none", "daily", "all", "both".
#include <map>
#include <vector>

#include "getRCHistory_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuLadderExchange : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLadderBonuses.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlRCBonusListItem.csb";
    static constexpr int kExchangeCode = 103;
    static constexpr int kHistoryCode = 105;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void getBonusItems();
    void refreshReputation();
    void refreshBonusList();
    void realcreateinfo(const JiLvinfo& row);
    void onExchange(engine::Node* sender);

    keyControl_SigninReward& getKeyState() { return keyState; }
    const LazyList& getRows() const { return rows; }
    bool isExchangePending() const { return exchangePending; }

private:
    void answerExchange(engine::HttpResponse* response);

    float listWidth = 760;
    float listHeight = 518;
    int visibleRows = 2;
    keyControl_SigninReward keyState;
    int pendingCost = 0;
    int selectedIndex = 0;
    float rowHeight = 190;
    LazyList rows;
    std::map<int8_t, clubsim::transport::getRCHistory::RCHistoryItem> rcHistory;
    engine::ui::ScrollView* list = nullptr;
    bool focusStarted = false;
    // An exchange is out: a second press sends nothing.
    bool exchangePending = false;
};

}  // namespace tq
