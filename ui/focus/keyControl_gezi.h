#pragma once
// The grid focus state, base of every concrete state: an arrow key moves the focus to the
// nearest visible control in that direction by on-screen position; the centre key presses the
// focused control; the back key reaches the screen's back handler.
//
// Positions are world positions of a node's local origin (its lower-left corner), so controls
// of any size compare by that corner. A candidate must lie more than 20 units from the focus
// in the direction of the move; only the move to the right also keeps within 500 units
// vertically. The nearest candidate wins (straight-line distance, below 1,000,000); of two at
// the same distance the one registered first. A candidate whose node or whose node's parent is
// hidden is never a target. A move that lands outside the visible bounds of the key manager
// moves on in the same direction until it lands inside or runs out of targets.
//
// Without a focus (installed before registering, or the focused entry removed without moving
// the focus first) the next frame or arrow key focuses the first entry.
#include "ui/focus/CBaseKeyState.h"

class keyControl_gezi : public CBaseKeyState {
public:
    static constexpr float kDirectionThreshold = 20.0f;
    static constexpr double kSearchRadius = 1000000.0;
    static constexpr float kRightBand = 500.0f;
    // Where the pointer parks while the focused control is hidden.
    static const engine::Vec2 kParkedPointer;

    keyControl_gezi() = default;
    ~keyControl_gezi() override = default;

    // The root's initex, then the focus on the first entry. Returns 0.
    int initex(KeyMgr* manager, const engine::Vec2& origin) override;
    void setcurbtn(ButtonMap::const_iterator position);
    // The focused entry, or end() when there is no focus.
    ButtonMap::const_iterator getcurbtn() const { return buttons.find(curBtn); }
    // The focused entry's record, or null.
    const buttonInfo* getCurButton() const;
    // The focused entry's registration name, or empty.
    const std::string& getCurName() const;

    // Places the pointer on the focused control, or parks it and moves the focus on by one
    // entry while the control is hidden. Returns 0.
    int updata(float dt) override;
    // The grid move: 0 when the focus moved, 1 when there was no target.
    int left() override;
    int right() override;
    int up() override;
    int down() override;
    // Presses the focused control. Returns 0.
    int keyEnterClicked() override { return DoEnterCurButton(); }
    // Nothing while the overlay swallows input; otherwise presses the focused control, unless
    // it or an ancestor is hidden. Returns 0.
    int DoEnterCurButton() override;
    int keyFunctionClicked() override { return 0; }
    int enter() override { return 0; }
    int back() override { return 1; }
    // The first entry, in key order, with the name whose node and parent are visible; the
    // focus stays when there is none.
    void setkeybyname(const std::string& name) override;

    // Before a screen removes the focused entry. Each needs two entries or more, the state
    // installed and a focus; otherwise 0.
    // Moves to the next entry, or to the previous one from the last; 1 when moved.
    int setnextorlastbtn();
    // Forward to the next entry unless on the last, backward to the previous unless on the
    // first; only onto a visible node. 1 when moved.
    int setnextorlastbtn(bool forward);
    // Moves nothing: 1 when at least n entries follow (forward) or precede the focus; n of 0
    // or less answers 1.
    int setnextorlastbtn(bool forward, int n);

    virtual int keyMenuClicked() { return 0; }
    virtual int isShutDown() { return 1; }

    // The list origin; the list states set it in their initex.
    engine::Vec2 listOrigin;

protected:
    enum class Direction { Left, Right, Up, Down };

    // The grid move in the direction.
    int gridMove(Direction direction);
    // Runs the state's own move in the direction (virtually: left(), right(), ...), at most as
    // deep as there are entries, so a chain of moves always ends.
    int moveAgain(Direction direction);
    // The focused entry; with entries but no focus, the first entry becomes the focus.
    ButtonMap::iterator focusOrFirst();
    // Moves the focus to the next entry unless it is on the last.
    void advanceUnlessLast();
    // Puts the manager's pointer on the entry's offset in world coordinates, anchor centred.
    void placePointerOn(const buttonInfo& entry);
    // The world position of the node's local origin.
    static engine::Vec2 originOf(const engine::Node* node);

    int curBtn = kNoKey;

private:
    size_t moveDepth_ = 0;
};
