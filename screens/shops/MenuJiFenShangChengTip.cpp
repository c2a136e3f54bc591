#include "screens/shops/MenuJiFenShangChengTip.h"

namespace tq {

void MenuJiFenShangChengTip::pay(int price) {
    auto& user = GlobalData::sharedGlobalData()->getUserbase();
    user.__set_Jifen(user.Jifen - price);
}

}  // namespace tq
