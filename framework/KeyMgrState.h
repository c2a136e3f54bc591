#pragma once
// What the key manager asks of a focus state: the hooks it calls before its own behaviour for
// each key and each frame, and the link between the two. The focus states of the ui layer
// (CBaseKeyState and its subclasses) implement it; the framework knows them only through it.
//
// Hook convention: 0 means handled (the key manager does nothing more for that key or frame),
// any other value means not handled (the key manager goes on with its own behaviour).
//
// Link: a state is installed in at most one key manager, and a key manager has at most one
// installed state. Installing a state replaces the one installed before, which is then no
// longer linked. Either side going away unlinks the other, so neither ever reaches a freed
// partner.
class KeyMgr;

class KeyMgrState {
public:
    KeyMgrState() = default;
    virtual ~KeyMgrState();
    KeyMgrState(const KeyMgrState&) = delete;
    KeyMgrState& operator=(const KeyMgrState&) = delete;

    virtual int updata(float dt) = 0;
    virtual int left() = 0;
    virtual int right() = 0;
    virtual int up() = 0;
    virtual int down() = 0;
    virtual int keyBackClicked() = 0;
    virtual int keyEnterClicked() = 0;
    virtual int keyFunctionClicked() = 0;
    virtual int enter() = 0;
    virtual int back() = 0;
    virtual int DoEnterCurButton() = 0;

    // The key manager the state is installed in, or null.
    KeyMgr* getKeyMgr() const { return keyMgr; }
    bool isInstalled() const { return keyMgr != nullptr; }

protected:
    // Makes this the manager's state (the one installed before is unlinked).
    void installIn(KeyMgr* manager);
    // When installed: the manager's onEnterKeyMgr, then both links cleared.
    void uninstall();

    KeyMgr* keyMgr = nullptr;

private:
    friend class KeyMgr;
};
