/*
 * Keeps the controls a screen registers with a focus state and gives the default answers to its
 * keys and frames. Each entry sits in buttons under a rising key, while index maps its node back
 * to that key, so the two maps must change together. An entry holds a retain on its node until it
 * is removed.
 */
#include "ui/focus/CBaseKeyState.h"

#include <utility>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextField.h"

const engine::Vec2 CBaseKeyState::kCenterPos(682.0f, 384.0f);
int CBaseKeyState::s_keyCounter = 0;

CBaseKeyState::~CBaseKeyState() {
    clearEntries();
}

int CBaseKeyState::initex(KeyMgr* manager, const engine::Vec2& origin) {
    installIn(manager);
    // Entries are left alone, so controls may be registered before or after the state is
    // installed.
    curIdx = kNoIndex;
    return 1;
}

void CBaseKeyState::shutdown() {
    // Entries go first, so none is left when uninstall reaches the manager.
    clearEntries();
    uninstall();
}

void CBaseKeyState::clearEntries() {
    // The releases must come before the clear, which drops the node pointers needed for them.
    // curIdx is not touched.
    for (auto& [key, entry] : buttons) engine::safeRelease(entry.node);
    buttons.clear();
    index.clear();
    baseCursor = kNoKey;
}

int CBaseKeyState::updata(float dt) {
    if (!keyMgr) return 0;
    keyMgr->createshouzhi();
    return 1;
}

int CBaseKeyState::keyArrowClicked(engine::KeyCode& code) {
    switch (code) {
        case engine::KeyCode::LeftArrow:
            left();
            break;
        case engine::KeyCode::RightArrow:
            right();
            break;
        case engine::KeyCode::UpArrow:
            up();
            break;
        case engine::KeyCode::DownArrow:
            down();
            break;
        default:
            break;
    }
    // The results of the four direction hooks are ignored, and a code that is no arrow gives 0
    // too.
    return 0;
}

void CBaseKeyState::setkeybyname(const std::string& name) {
    for (const auto& [key, entry] : buttons) {
        // Hidden entries are passed over, so if two share a name and the first is hidden, the
        // second gets the cursor. Without a match the cursor stays where it was.
        if (entry.name == name && KeyMgr::isShownWithParent(entry.node)) {
            baseCursor = key;
            return;
        }
    }
}

int CBaseKeyState::registersimplebutton(const char* name, engine::ui::Button* button,
                                        const engine::Vec2& offset) {
    return registerButtonIn(buttons, index, s_keyCounter, name, button, offset);
}

int CBaseKeyState::registerTextField(const char* name, engine::ui::TextField* field,
                                     const engine::Vec2& offset) {
    if (!field) return 0;
    // Taken before the check for an existing text field, so a refusal uses up a number too: at 5,
    // a refused call leaves the counter at 6.
    const int key = s_keyCounter++;
    for (const auto& [existing, entry] : buttons) {
        if (entry.textField) return 0;
    }
    buttonInfo entry;
    entry.name = name ? name : "";
    entry.node = field;
    entry.offset = offset;
    entry.textField = field;
    field->retain();
    // Keys only rise, so the new entry belongs at the end and the hint saves the search.
    buttons.emplace_hint(buttons.end(), key, std::move(entry));
    index.emplace(field, key);
    return key;
}

int CBaseKeyState::unregisterTapButton(engine::Node* node) {
    auto line = index.find(node);
    if (line == index.end()) return 0;
    auto it = buttons.find(line->second);
    if (it == buttons.end()) return 0;
    eraseButtonIn(buttons, index, it);
    return 1;
}

int CBaseKeyState::unregisterTapButtonByName(const std::string& name) {
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        if (it->second.name == name) {
            eraseButtonIn(buttons, index, it);
            // Returning at once matters, as the erased iterator must not be advanced. Another
            // entry with the same name stays.
            return 1;
        }
    }
    return 0;
}
