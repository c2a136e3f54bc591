/*
 * Two server answers drive the screen. The history request sent at the start brings the taken
 * counts, which are stored before one row per configured offer is queued; onUpdate then lets the
 * queue build the rows. A built row carries its own state in node tags (offer index, price, both
 * counts), and a press on its button reads them back for the checks. The chosen index and price
 * are kept from the press until the exchange answer, which credits the rewards, takes the price
 * and raises the counts on that row.
 */
#include "screens/leagues/MenuLadderExchange.h"

#include "changeReputation_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);

std::string wording(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A count label: "taken/limit", the count also as the node's tag.
void setCount(engine::Node* row, const char* name, int count, int limit) {
    auto* label = seek<engine::ui::Text>(row, name);
    if (!label) return;
    label->setString(QuorvelLib::string_format("%d/%d", count, limit));
    label->setTag(count);
}

// A node missing from the row reads as 0, the same as a limit of which nothing has been taken.
int tagOf(engine::Node* row, const char* name) {
    engine::Node* node = seek<engine::Node>(row, name);
    return node ? node->getTag() : 0;
}

}  // namespace

// The list stays empty here: its rows are queued only when the history answer arrives.
bool MenuLadderExchange::onInit() {
    loadCSB(kLayout);
    getBonusItems();
    refreshReputation();
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstBonus");
    keyState.scrollView = list;
    return true;
}

void MenuLadderExchange::getBonusItems() {
    clubsim::transport::getRCHistory::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kHistoryCode, &request, nullptr);
    showWebHint();
}

void MenuLadderExchange::refreshReputation() {
    if (auto* label = seek<engine::ui::Text>(getRootNode(), "popularity"))
        label->setString(textWith(272, data()->getUserbase().Reputation));
}

// Queues a position and an index for each offer; realcreateinfo builds the node later from the
// index. Runs after rcHistory is stored, because the rows read their counts from it.
void MenuLadderExchange::refreshBonusList() {
    const int n = int(data()->getGlobalVals().RCItemList.size());
    rows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    for (int i = 0; i < n; ++i) {
        // Up to visibleRows rows hang from the top of the list: with height 518 and pitch 190, two
        // rows lie at 328 and 138. More rows count down to one pitch above the bottom: four lie at
        // 760, 570, 380 and 190.
        const float y = n > visibleRows ? rowHeight * float(n - i) : listHeight - rowHeight * float(i + 1);
        rows.add(JiLvinfo{0, y, i, 0, 0});
    }
    // One pitch more than the first row's y, so that row has its full height inside: four rows
    // give 190 * 5 = 950.
    if (list && n > visibleRows)
        list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
    rows.update();
}

void MenuLadderExchange::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

void MenuLadderExchange::realcreateinfo(const JiLvinfo& row) {
    auto& offers = data()->getGlobalVals().RCItemList;
    // The configuration is read again at every build: a row past its end is dropped.
    if (!list || row.index < 0 || size_t(row.index) >= offers.size()) return;
    clubsim::structs::structRCItem& offer = offers[size_t(row.index)];
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    if (auto* exchange = seek<engine::ui::Button>(item, "btnExchange")) {
        enableoutline(exchange);
        exchange->addTouchEventListener([this, exchange](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onExchange(exchange);
        });
        // A drag that begins on the button still reaches the list and scrolls it.
        exchange->setSwallowTouches(false);
        keyState.registersimplebutton("", exchange, kPointer);
        // The key focus needs a registered button to start on, so it starts with the first row
        // built; later rows only add their buttons.
        if (!focusStarted) {
            keyState.initex(this, kPointer);
            focusStarted = true;
        }
    }
    if (auto* prize = seek<engine::ui::Text>(item, "prize")) {
        prize->setString(QuorvelLib::i2string(offer.Cost));
        // onExchange takes the price from this tag, so the price checked and later deducted is the
        // one the row shows.
        prize->setTag(offer.Cost);
    }
    if (auto* desc = seek<engine::ui::Text>(item, "desc")) desc->setString(offer.Description);
    // Here exactly -1 means no limit. A total limit of 5 with a daily one of -1 plays "all"; the
    // reverse plays "daily".
    const bool total = offer.LimitAll != -1;
    const bool daily = offer.LimitDaily != -1;
    const char* animation = !total && !daily ? "none" : !total ? "daily" : !daily ? "all" : "both";
    nodeplayanim(kRowLayout, item, animation, false);
    // An offer the history does not mention gets a default entry, so the lookup cannot fail.
    auto& counts = rcHistory[int8_t(offer.Id)];
    setCount(item, "allLimit", counts.TotalCount, offer.LimitAll);
    setCount(item, "dailyLimit", counts.DailyCount, offer.LimitDaily);
    if (auto* strip = seek<engine::ui::ScrollView>(item, keyControl_SigninReward::kStripName)) {
        keyState.pagePercents[strip] = 0;
        // The strip is filled before it is measured: each child takes 140, so three rewards make
        // it 420 wide.
        data()->setRewardList(strip, offer.Contents, 0);
        strip->setInnerContainerSize(
            engine::Size(float(strip->getInnerContainer()->getChildren().size()) * 140, 162));
        strip->setSwallowTouches(false);
    }
    // Ties the row to its offer. onExchange reaches this tag through the button's parent, so the
    // button must stay a direct child of the row.
    item->setTag(row.index);
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

// Checks run from the row outwards: a valid offer index, no exchange under way, enough reputation,
// then the total and the daily limit. The last three tell the player why nothing is sent.
void MenuLadderExchange::onExchange(engine::Node* sender) {
    engine::Node* row = sender ? sender->getParent() : nullptr;
    const auto& offers = data()->getGlobalVals().RCItemList;
    if (!row || row->getTag() < 0 || size_t(row->getTag()) >= offers.size()) return;
    // One exchange at a time: a second press while one is out sends nothing.
    if (exchangePending) return;
    const clubsim::structs::structRCItem& offer = offers[size_t(row->getTag())];
    const int cost = tagOf(row, "prize");
    if (data()->getUserbase().Reputation < cost) {
        showRiseUpMsg(wording(274), RiseUpMsgType_Text, false);
        return;
    }
    // A limit below 1 is no limit (the server sends -1 for none).
    if (offer.LimitAll >= 1 && tagOf(row, "allLimit") >= offer.LimitAll) {
        showRiseUpMsg(wording(275), RiseUpMsgType_Text, false);
        return;
    }
    if (offer.LimitDaily >= 1 && tagOf(row, "dailyLimit") >= offer.LimitDaily) {
        showRiseUpMsg(wording(276), RiseUpMsgType_Text, false);
        return;
    }
    // Kept for answerExchange, which finds the row by this index and deducts this price.
    selectedIndex = row->getTag();
    pendingCost = cost;
    clubsim::transport::changeReputation::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ChangeId(offer.Id);
    sendBinaryRequestone(kExchangeCode, &request, nullptr);
    exchangePending = true;
    showWebHint();
}

// The pending flag falls before anything can return, so a failed request or a refused answer does
// not block the next press.
void MenuLadderExchange::answerExchange(engine::HttpResponse* response) {
    exchangePending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::changeReputation::Response answer;
    if (!takeAnswer(response, answer)) return;
    data()->insertRewardsToUserBase(answer.Rewards);
    MenuFragResult::setRewards(answer.Rewards);
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams() || !popup->initChecked()) {
        // On failure the popup was never handed to the autorelease pool, so it is freed here. The
        // rewards are already credited by then and do not depend on the popup.
        delete static_cast<engine::Ref*>(popup);
    } else {
        popup->autorelease();
        QuorvelLib::Director::pushScene(popup);
    }
    // The answer carries no user record: the cost is taken here.
    clubsim::structs::Userbase& user = data()->getUserbase();
    user.__set_Reputation(balanceAfter(user.Reputation, pendingCost));
    refreshReputation();
    const auto& offers = data()->getGlobalVals().RCItemList;
    if (!list || selectedIndex < 0 || size_t(selectedIndex) >= offers.size()) return;
    const clubsim::structs::structRCItem& offer = offers[size_t(selectedIndex)];
    // Only a built row can match the index. A label at "2/5" becomes "3/5" and its tag 3, which is
    // what the next press is checked against.
    for (engine::Node* row : list->getInnerContainer()->getChildren()) {
        if (row->getTag() != selectedIndex) continue;
        setCount(row, "allLimit", tagOf(row, "allLimit") + 1, offer.LimitAll);
        setCount(row, "dailyLimit", tagOf(row, "dailyLimit") + 1, offer.LimitDaily);
        break;
    }
}

void MenuLadderExchange::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Handled before the success test below, because answerExchange must also see failed requests
    // to clear the pending flag.
    if (code == kExchangeCode) {
        answerExchange(response);
        return;
    }
    if (!response->isSucceed() || code != kHistoryCode) return;
    hideWebHint();
    clubsim::transport::getRCHistory::Response answer;
    if (!takeAnswer(response, answer)) return;
    rcHistory = answer.RCHistory;
    refreshBonusList();
}

}  // namespace tq
