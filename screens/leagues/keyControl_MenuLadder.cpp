#include "screens/leagues/keyControl_MenuLadder.h"

#include "screens/leagues/MenuLadder.h"

namespace tq {

int keyControl_MenuLadder::left() {
    // The match log's button stands at the right edge with the opponent list between it and the
    // player's panel: left goes into the list rather than over it. With no opponent listed the
    // list takes nothing and the neighbour file's move stands.
    if (getCurName() == "you" && ladder) {
        ladder->initScrollView();
        if (!isInstalled()) return 0;
    }
    key_config::left();
    return 0;
}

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
