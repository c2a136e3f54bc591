/*
 * Tries a move within a band around the focus before the wider grid move, and steps the focus on
 * from frame to frame while it has no usable place. Both parts change the base class's curBtn, and
 * the pointer catches up in the next updata.
 */
#include "ui/focus/keyControl_gezi_MenuFormation.h"

#include <cmath>

#include "platform/engine/Node.h"

int keyControl_gezi_MenuFormation::updata(float dt) {
    CBaseKeyState::updata(dt);
    if (buttons.empty()) return 0;
    auto it = focusOrFirst();
    if (it->second.node->isVisible()) {
        placePointerOn(it->second);
        // Asked after the pointer is placed, so the answer concerns this frame's position.
        if (keyMgr && !keyMgr->checkshouzhipos()) advanceUnlessLast();
    } else {
        advanceUnlessLast();
        // The pointer stays where it was this frame.
        if (keyMgr && !keyMgr->checkshouzhipos()) advanceUnlessLast();
    }
    return 0;
}

int keyControl_gezi_MenuFormation::bandedMove(Direction direction) {
    auto focus = buttons.find(curBtn);
    if (focus == buttons.end()) {
        // No entries, or no focus yet: the grid move deals with both.
        gridMove(direction);
        // Reported as 1 even when the grid move has just focused the first entry.
        return 1;
    }
    const engine::Vec2 f = originOf(focus->second.node);
    double best = kSearchRadius;
    int winner = kNoKey;
    for (const auto& [key, entry] : buttons) {
        if (key == curBtn || !KeyMgr::isShownWithParent(entry.node)) continue;
        const engine::Vec2 c = originOf(entry.node);
        bool passes = false;
        switch (direction) {
            case Direction::Left:
                passes = std::fabs(c.y - f.y) <= kBand && f.x - c.x > kDirectionThreshold;
                break;
            case Direction::Right:
                // From (0, 0), a control at (300, 100) passes, while the nearer one at (50, 101)
                // does not.
                passes = std::fabs(c.y - f.y) <= kBand && c.x - f.x > kDirectionThreshold;
                break;
            case Direction::Up:
                passes = std::fabs(c.x - f.x) <= kBand && c.y - f.y > kDirectionThreshold;
                break;
            case Direction::Down:
                passes = std::fabs(c.x - f.x) <= kBand && f.y - c.y > kDirectionThreshold;
                break;
        }
        if (!passes) continue;
        const double distance = std::hypot(static_cast<double>(c.x - f.x), static_cast<double>(c.y - f.y));
        if (distance < best) {
            best = distance;
            winner = key;
        }
    }
    if (winner != kNoKey) {
        // The winner is taken without gridMove's checkNodePos test; moving on from a bad place is
        // left to updata.
        curBtn = winner;
        return 0;
    }
    // The fallback may well move the focus, but its result is dropped: 1 says only that the band
    // held no target. If gridMove chains on, moveAgain returns to bandedMove through the virtual
    // moves.
    gridMove(direction);
    return 1;
}

int keyControl_gezi_MenuFormation::left() {
    return bandedMove(Direction::Left);
}

int keyControl_gezi_MenuFormation::right() {
    return bandedMove(Direction::Right);
}

int keyControl_gezi_MenuFormation::up() {
    return bandedMove(Direction::Up);
}

int keyControl_gezi_MenuFormation::down() {
    return bandedMove(Direction::Down);
}
