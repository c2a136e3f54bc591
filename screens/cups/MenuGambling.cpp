// The betting prototypes (MenuGambling.h).
#include "screens/cups/MenuGambling.h"

#include "bidGambling_types.h"
#include "framework/Director.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/ui/Slider.h"

namespace tq {

// Edits the stake on one outcome of a match and places it. The buttons change bet and push it to
// the slider through showBet, while a slider move writes bet directly. onOk compares bet with the
// stake in the store, then sends all three stakes of the match and keeps a copy in the sent
// fields. The store and the balance change when onHttpRequestCompleted gets an answer with Result
// 0, which also closes the dialog.
void MenuGamblingBet::showBet() {
    if (slider) slider->setPercent(int(bet));
}

void MenuGamblingBet::onInc(engine::Ref*) {
    if (bet >= betMax) return;
    ++bet;
    showBet();
}

void MenuGamblingBet::onDec(engine::Ref*) {
    if (bet < 1) return;
    --bet;
    showBet();
}

void MenuGamblingBet::onSliderValueChanged(engine::Ref*) {
    if (slider) bet = int(slider->getPercent());
}

void MenuGamblingBet::onBack(engine::Ref*) {
    QuorvelLib::Director::popScene();
}

void MenuGamblingBet::onOk(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    const int match = data->getCurGamblingMatch();
    const int side = data->getCurGamblingBet();
    clubsim::structs::UserGamblingMatchInfo record;
    // A find, not operator[], so that confirming does not add an entry to the store. A match with
    // no bet yet goes on with the default-built record.
    auto found = data->getGambingMatchInfo().find(match);
    if (found != data->getGambingMatchInfo().end()) record = found->second;
    record.__set_GamblingMatchId(match);
    const int placed = side == 0 ? record.AWin : side == 1 ? record.BWin : record.Draw;
    if (bet != placed) {
        // The difference is signed. With 30 placed, a bet of 50 gives 20, which the betting money
        // must cover; a bet of 10 gives -20 and skips that check.
        toPay = bet - placed;
        if (toPay > 0 && !checkIsGamblingMoneyEnough(toPay, true)) return;
    }
    // The stake equal to the one placed sends nothing, whatever the last difference was.
    if (bet == placed) {
        QuorvelLib::Director::popScene();
        return;
    }
    clubsim::transport::bidGambling::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GamblingMatchId(match);
    // The request carries the totals, not the change, so the other two outcomes repeat their
    // stored stakes. Stored 10, 0 and 5 with a bet of 20 on side 1 go out as 10, 20 and 5.
    request.__set_AWin(side == 0 ? bet : record.AWin);
    request.__set_BWin(side == 1 ? bet : record.BWin);
    request.__set_Draw(side != 0 && side != 1 ? bet : record.Draw);
    // The answer is applied from these copies, so moving the stake or the current match while
    // waiting does not alter what gets stored.
    sentMatch = match;
    sentA = request.AWin;
    sentB = request.BWin;
    sentDraw = request.Draw;
    sendBinaryRequestone(kBidCode, &request, nullptr);
    showWebHint();
}

void MenuGamblingBet::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kBidCode) return;
    hideWebHint();
    clubsim::transport::bidGambling::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    GlobalData* data = GlobalData::sharedGlobalData();
    // Here operator[] is wanted: the first accepted bet on a match creates its entry.
    clubsim::structs::UserGamblingMatchInfo& record = data->getGambingMatchInfo()[sentMatch];
    record.__set_GamblingMatchId(sentMatch);
    record.__set_AWin(sentA);
    record.__set_BWin(sentB);
    record.__set_Draw(sentDraw);
    data->getUserbase().__set_GamblingMoney(
        balanceAfter(data->getUserbase().GamblingMoney, answer.GamblingMoneyCost));
    QuorvelLib::Director::popScene();
}

}  // namespace tq
