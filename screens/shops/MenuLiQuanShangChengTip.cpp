#include "screens/shops/MenuLiQuanShangChengTip.h"

namespace tq {

void MenuLiQuanShangChengTip::pay(int price) {
    auto& user = GlobalData::sharedGlobalData()->getUserbase();
    user.__set_LiQuan(user.LiQuan - price);
}

}  // namespace tq
