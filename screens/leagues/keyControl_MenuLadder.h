#pragma once
// The ladder's focus over its own buttons: the neighbour file "res/texts/MenuLadder.json" moves
// it, and right from "btnExchange", down from "btnshengyu" or left from the match log's button
// "you" (which stands right of the list) goes into the opponent list.
#include "ui/focus/key_config.h"

namespace tq {

class MenuLadder;

class keyControl_MenuLadder : public key_config {
public:
    explicit keyControl_MenuLadder(MenuLadder* owner) : ladder(owner) {}
    ~keyControl_MenuLadder() override = default;

    // Into the opponent list from "you" while the list has rows, else the neighbour file's move.
    // Returns 0.
    int left() override;
    // Into the opponent list from "btnExchange", else the neighbour file's move. Returns 0.
    int right() override;
    // Into the opponent list from "btnshengyu", else the neighbour file's move. Returns 0.
    int down() override;
    // Makes the state current again in the manager, keeping its entries and focus.
    void resume(KeyMgr* manager) { installIn(manager); }

private:
    MenuLadder* ladder = nullptr;
};

}  // namespace tq
