/*
 * Moves the focus along neighbour names read from a file instead of by position. neighbourStep
 * follows one link; on a hidden control it goes on through moveAgain, which re-enters
 * neighbourMove one level deeper. The nested calls share the chain fields, which the outermost
 * call resets.
 */
#include "ui/focus/key_config.h"

#include <algorithm>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace {

// The case numbers follow the order of Direction, which neighbourStep casts to int.
const std::string& neighbourOf(const KeyNeighbours& entry, int direction) {
    switch (direction) {
        case 0:
            return entry.left;
        case 1:
            return entry.right;
        case 2:
            return entry.up;
        default:
            return entry.down;
    }
}

}  // namespace

key_config::~key_config() {
    // Inside a destructor this runs key_config's own shutdown, even for an object of a derived
    // class.
    shutdown();
}

void key_config::setfilename(const char* path) {
    const std::string file = path ? path : "";
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        engine::log("路径没有找到，，%s\n", file.c_str());
        doc.reset();
        return;
    }
    // A file that does not parse counts as a file without entries.
    doc = std::make_unique<NeighbourFile>();
    // On failure doc stays set but empty, so moves find no entry, just as with a null doc.
    if (!doc->parse(text, file))
        engine::log("focus neighbours %s: the file does not load; its buttons have no neighbours",
                    file.c_str());
}

int key_config::initex(KeyMgr* manager, const engine::Vec2& origin) {
    CBaseKeyState::initex(manager, origin);
    curBtn = buttons.empty() ? kNoKey : buttons.begin()->first;
    return 1;
}

void key_config::setkeybyname(const std::string& name) {
    keyControl_gezi::setkeybyname(name);
}

int key_config::left() {
    return neighbourMove(Direction::Left);
}

int key_config::right() {
    return neighbourMove(Direction::Right);
}

int key_config::up() {
    return neighbourMove(Direction::Up);
}

int key_config::down() {
    return neighbourMove(Direction::Down);
}

int key_config::neighbourMove(Direction direction) {
    const bool outermost = chainDepth_ == 0;
    if (outermost) {
        chainOrigin_ = curBtn;
        chainPassed_.clear();
        chainLooped_ = false;
    }
    ++chainDepth_;
    int result = neighbourStep(direction);
    --chainDepth_;
    // Hidden controls that lead back to one another offer no target: with A to B, B to C and C to
    // B, B and C hidden, the focus returns to A and the key counts as handled.
    if (outermost && chainLooped_) {
        curBtn = chainOrigin_;
        result = 0;
    }
    return result;
}

int key_config::neighbourStep(Direction direction) {
    if (buttons.empty()) return 1;
    if (buttons.find(curBtn) == buttons.end()) {
        focusOrFirst();
        return 0;
    }
    const std::string name = getCurName();
    const KeyNeighbours* entry = doc ? doc->find(name) : nullptr;
    // A control without an entry answers 0, whereas an entry that leads nowhere answers 1.
    if (!entry) {
        engine::log("not config,,%s\n", name.c_str());
        return 0;
    }
    const std::string& neighbour = neighbourOf(*entry, static_cast<int>(direction));
    if (!NeighbourFile::leadsSomewhere(neighbour)) return 1;
    auto target = std::find_if(buttons.begin(), buttons.end(),
                               [&](const ButtonMap::value_type& e) { return e.second.name == neighbour; });
    if (target == buttons.end()) return 1;
    // Recorded before the search below, so a control that names itself also counts as a loop.
    chainPassed_.push_back(name);
    if (std::find(chainPassed_.begin(), chainPassed_.end(), neighbour) != chainPassed_.end()) {
        chainLooped_ = true;
        return 0;
    }
    curBtn = target->first;
    if (KeyMgr::isShownWithParent(target->second.node)) return 0;
    // A hidden control is passed over: its own neighbour in the same direction is next.
    moveAgain(direction);
    return 0;
}

int key_config::updata(float dt) {
    CBaseKeyState::updata(dt);
    if (buttons.empty()) return 0;
    auto it = focusOrFirst();
    // For a hidden focus, both the pointer and the focus stay where they are; nothing is parked or
    // advanced.
    if (it->second.node->isVisible()) placePointerOn(it->second);
    return 0;
}

// Drops the neighbours as well, so setfilename has to run again before arrow keys can follow them.
void key_config::shutdown() {
    doc.reset();
    CBaseKeyState::shutdown();
    curBtn = kNoKey;
}
