/*
 * Takes the price of a confirmed coupon purchase off the locally stored coupon balance.
 */
#include "screens/shops/MenuLiQuanShangChengTip.h"

#include "game/ServerArithmetic.h"

namespace tq {

void MenuLiQuanShangChengTip::pay(int price) {
    auto& user = GlobalData::sharedGlobalData()->getUserbase();
    user.__set_LiQuan(balanceAfter(user.LiQuan, price));
}

}  // namespace tq
