/*
 * Takes the price of a bought card off the user's locally held points.
 */
#include "screens/shops/MenuJiFenShangChengTip.h"

#include "game/ServerArithmetic.h"

namespace tq {

void MenuJiFenShangChengTip::pay(int price) {
    auto& user = GlobalData::sharedGlobalData()->getUserbase();
    user.__set_Jifen(balanceAfter(user.Jifen, price));
}

}  // namespace tq
