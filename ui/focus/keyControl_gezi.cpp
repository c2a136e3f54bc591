/*
 * Moves a focus among the registered controls and shows it with the manager's pointer. An arrow
 * key runs gridMove, which changes only curBtn; the pointer follows in the next updata. When
 * checkNodePos refuses the new place, moveAgain repeats the move from there. curBtn is a key, not
 * an iterator, and may name an entry that is gone, so it is looked up again before use.
 */
#include "ui/focus/keyControl_gezi.h"

#include <cmath>
#include <iterator>

#include "platform/engine/Node.h"

const engine::Vec2 keyControl_gezi::kParkedPointer(-1000.0f, -1000.0f);

namespace {

// Gives getCurName something lasting to return a reference to when there is no focus.
const std::string kNoName;

}  // namespace

int keyControl_gezi::initex(KeyMgr* manager, const engine::Vec2& origin) {
    CBaseKeyState::initex(manager, origin);
    curBtn = buttons.empty() ? kNoKey : buttons.begin()->first;
    return 0;
}

// The position must come from this state's own buttons, as it is compared with their end().
void keyControl_gezi::setcurbtn(ButtonMap::const_iterator position) {
    curBtn = position == buttons.end() ? kNoKey : position->first;
}

const buttonInfo* keyControl_gezi::getCurButton() const {
    auto it = buttons.find(curBtn);
    return it == buttons.end() ? nullptr : &it->second;
}

const std::string& keyControl_gezi::getCurName() const {
    const buttonInfo* entry = getCurButton();
    return entry ? entry->name : kNoName;
}

engine::Vec2 keyControl_gezi::originOf(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2());
}

CBaseKeyState::ButtonMap::iterator keyControl_gezi::focusOrFirst() {
    auto it = buttons.find(curBtn);
    if (it == buttons.end() && !buttons.empty()) {
        it = buttons.begin();
        curBtn = it->first;
    }
    return it;
}

void keyControl_gezi::advanceUnlessLast() {
    auto it = buttons.find(curBtn);
    if (it == buttons.end()) return;
    auto next = std::next(it);
    if (next != buttons.end()) curBtn = next->first;
}

void keyControl_gezi::placePointerOn(const buttonInfo& entry) {
    engine::Node* pointer = keyMgr ? keyMgr->getPointer() : nullptr;
    if (!pointer) return;
    pointer->setPosition(KeyMgr::pointerPlace(entry));
    pointer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

int keyControl_gezi::updata(float dt) {
    CBaseKeyState::updata(dt);
    if (buttons.empty()) return 0;
    auto it = focusOrFirst();
    if (it->second.node->isVisible()) {
        placePointerOn(it->second);
    } else {
        if (keyMgr && keyMgr->getPointer()) keyMgr->getPointer()->setPosition(kParkedPointer);
        // One entry is passed per frame: with three hidden entries before a visible one, the
        // pointer is parked for three frames and placed in the fourth.
        advanceUnlessLast();
    }
    return 0;
}

int keyControl_gezi::gridMove(Direction direction) {
    if (buttons.empty()) return 1;
    auto focus = buttons.find(curBtn);
    if (focus == buttons.end()) {
        // This key press is spent on focusing the first entry; no move follows from it.
        focusOrFirst();
        return 0;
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
                // There is no vertical limit here, so distance decides: seen from (0, 0), a
                // control at (-300, 0) beats one at (-30, 400), 300 against about 401.
                passes = c.x < f.x && f.x - c.x > kDirectionThreshold;
                break;
            case Direction::Right:
                // From (0, 0), a control at (200, 500) still passes and one at (200, 501) does
                // not.
                passes = c.y - f.y <= kRightBand && f.y - c.y <= kRightBand && c.x > f.x &&
                         c.x - f.x > kDirectionThreshold;
                break;
            case Direction::Up:
                passes = c.y > f.y && c.y - f.y > kDirectionThreshold;
                break;
            case Direction::Down:
                passes = c.y < f.y && f.y - c.y > kDirectionThreshold;
                break;
        }
        if (!passes) continue;
        const double distance = std::hypot(static_cast<double>(c.x - f.x), static_cast<double>(c.y - f.y));
        if (distance < best) {
            best = distance;
            winner = key;
        }
    }
    if (winner == kNoKey) return 1;
    // Set before moveAgain, because the next move starts from this control. The result of that
    // move is dropped: the focus has moved at least once, so the answer stays 0 even if the chain
    // ends outside the bounds.
    curBtn = winner;
    // A control scrolled off the screen is passed over in the same direction.
    if (!KeyMgr::checkNodePos(buttons.at(winner).node)) moveAgain(direction);
    return 0;
}

// The virtual calls let a derived state continue the chain by its own rule. moveDepth_ counts the
// nested calls and is taken back on the way out; with four entries, a fifth nested call returns 1
// without moving.
int keyControl_gezi::moveAgain(Direction direction) {
    if (moveDepth_ >= buttons.size()) return 1;
    ++moveDepth_;
    int result = 1;
    switch (direction) {
        case Direction::Left:
            result = left();
            break;
        case Direction::Right:
            result = right();
            break;
        case Direction::Up:
            result = up();
            break;
        case Direction::Down:
            result = down();
            break;
    }
    --moveDepth_;
    return result;
}

int keyControl_gezi::left() {
    return gridMove(Direction::Left);
}

int keyControl_gezi::right() {
    return gridMove(Direction::Right);
}

int keyControl_gezi::up() {
    return gridMove(Direction::Up);
}

int keyControl_gezi::down() {
    return gridMove(Direction::Down);
}

// The result is 0 with or without a press, so a caller cannot tell the two apart.
int keyControl_gezi::DoEnterCurButton() {
    if (KeyMgr::overlaySwallowsInput()) return 0;
    const buttonInfo* entry = getCurButton();
    if (!entry) return 0;
    KeyMgr::pressEntry(*entry);
    return 0;
}

void keyControl_gezi::setkeybyname(const std::string& name) {
    for (const auto& [key, entry] : buttons) {
        if (entry.name == name && KeyMgr::isShownWithParent(entry.node)) {
            curBtn = key;
            return;
        }
    }
}

int keyControl_gezi::setnextorlastbtn() {
    auto it = buttons.find(curBtn);
    if (buttons.size() < 2 || !keyMgr || it == buttons.end()) return 0;
    auto next = std::next(it);
    // With two entries or more, the last one has a predecessor, so std::prev is valid. Visibility
    // plays no part here, unlike in the overload that takes only a direction.
    curBtn = next != buttons.end() ? next->first : std::prev(it)->first;
    return 1;
}

int keyControl_gezi::setnextorlastbtn(bool forward) {
    auto it = buttons.find(curBtn);
    if (buttons.size() < 2 || !keyMgr || it == buttons.end()) return 0;
    ButtonMap::iterator target = buttons.end();
    if (forward) {
        if (std::next(it) != buttons.end()) target = std::next(it);
    } else if (it != buttons.begin()) {
        target = std::prev(it);
    }
    // At either end of the map the target is still end(), so that test must come before its node
    // is read.
    if (target == buttons.end() || !target->second.node->isVisible()) return 0;
    curBtn = target->first;
    return 1;
}

int keyControl_gezi::setnextorlastbtn(bool forward, int n) {
    auto it = buttons.find(curBtn);
    if (buttons.size() < 2 || !keyMgr || it == buttons.end()) return 0;
    const auto before = std::distance(buttons.begin(), it);
    // The focus itself is not counted: on the second of five entries, before is 1 and after is 3,
    // so forward answers 1 for n = 3 and 0 for n = 4.
    const auto after = std::distance(it, buttons.end()) - 1;
    return (forward ? after : before) >= n ? 1 : 0;
}
