#include "screens/leagues/keyControl_MenuLadder.h"

#include "screens/leagues/MenuLadder.h"

namespace tq {

int keyControl_MenuLadder::right() {
    if (getCurName() == "btnExchange" && ladder) {
        ladder->initScrollView();
    } else {
        key_config::right();
    }
    return 0;
}

int keyControl_MenuLadder::down() {
    if (getCurName() == "btnshengyu" && ladder) {
        ladder->initScrollView();
    } else {
        key_config::down();
    }
    return 0;
}

}  // namespace tq
