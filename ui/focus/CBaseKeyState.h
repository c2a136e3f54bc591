#pragma once
// The root of the focus states: a navigation policy that a screen plugs into its key manager
// when a row of buttons in registration order is not enough. The screen owns its states,
// registers its controls into a state instead of into the key manager, and installs the state
// with initex; from then on the state sees every key and every frame first (KeyMgrState's hook
// convention: 0 handled, anything else not handled). Every hook of the root passes its key
// on; keyControl_gezi and its subclasses are the concrete states.
//
// Registration keys of all states come from one process-wide counter, separate from the key
// managers': every call with a non-null control takes the next value, also when it is then
// refused. Entries retain their nodes while registered.
//
// A state that is destroyed while installed is uninstalled first, so its key manager never
// reaches it freed.
#include <map>
#include <string>

#include "framework/KeyMgr.h"
#include "framework/KeyMgrState.h"
#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"

class CBaseKeyState : public KeyMgrState {
public:
    using ButtonMap = std::map<int, buttonInfo>;

    // curIdx when no index is set.
    static constexpr int kNoIndex = -10000;
    // A cursor that names no entry.
    static constexpr int kNoKey = -1;
    // The centre of the 1364 by 768 design screen; the list states scroll the focus towards it.
    static const engine::Vec2 kCenterPos;

    CBaseKeyState() = default;
    ~CBaseKeyState() override;

    // Installs the state in the manager (replacing the one installed there); curIdx back to
    // none. The origin is for subclasses. Returns 1.
    virtual int initex(KeyMgr* manager, const engine::Vec2& origin);
    virtual void reset() {}
    // Forgets every entry; when installed, the manager's onEnterKeyMgr, then both unlinked.
    virtual void shutdown();
    // When installed, makes sure the manager's pointer exists and returns 1 (the manager then
    // places it); 0 when not installed.
    int updata(float dt) override;
    int left() override { return 1; }
    int right() override { return 1; }
    // The result of back(), so a state that handles back handles the back key.
    int keyBackClicked() override { return back(); }
    int keyEnterClicked() override { return 1; }
    int keyFunctionClicked() override { return 1; }
    // Codes 26 to 29 call left, right, up, down; returns 0.
    virtual int keyArrowClicked(engine::KeyCode& code);
    int up() override { return 1; }
    int down() override { return 1; }
    int enter() override { return 1; }
    int back() override { return 1; }
    int DoEnterCurButton() override { return 1; }
    // The root's own cursor: the first entry, in key order, with the name whose node and
    // parent are visible.
    virtual void setkeybyname(const std::string& name);

    // Returns the key, or 0 when refused: a null button (counter not used), or a button
    // already registered here (counter used).
    int registersimplebutton(const char* name, engine::ui::Button* button, const engine::Vec2& offset);
    // A state holds at most one text field. Returns the key, or 0 when refused: a null field
    // (counter not used), or a state that already holds a text field (counter used).
    int registerTextField(const char* name, engine::ui::TextField* field, const engine::Vec2& offset);
    // Remove the first entry, in key order, with the node (or the name); 1 when one went.
    int unregisterTapButton(engine::Node* node);
    int unregisterTapButtonByName(const std::string& name);

    void setcuridx(int index) { curIdx = index; }
    int getcuridx() const { return curIdx; }
    const ButtonMap& getButtons() const { return buttons; }
    int getBaseCursor() const { return baseCursor; }
    const engine::Vec2& getCenterPos() const { return centerPos; }

protected:
    // Releases and removes every entry.
    void clearEntries();

    int curIdx = kNoIndex;
    ButtonMap buttons;
    // The key of each entry by its node (KeyMgr.h).
    ButtonIndex index;
    int baseCursor = kNoKey;
    engine::Vec2 centerPos = kCenterPos;

private:
    static int s_keyCounter;
};
