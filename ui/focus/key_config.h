#pragma once
// The focus state of hand-laid screens: the arrow keys follow the screen's neighbour file
// (NeighbourFile, docs/focus.md) by registration name. Press and back are the grid state's.
//
// A move looks up the focused control's entry: without one (also when the file is missing or
// unreadable) it logs "not config,,%s" with the name and swallows the key. A neighbour that is
// "null", empty or not registered passes the key on (not handled). Otherwise the focus goes to
// the first entry registered under that name; when that control or its parent is hidden, the
// same move runs again from it, so a chain of hidden controls is skipped. A chain that ends
// nowhere leaves the focus on the last hidden control reached; a chain that comes back to a
// control it already passed puts the focus back where it was before the key.
//
// Use: register every control into the state, setfilename with the screen's file, initex with
// the screen's key manager, then optionally setkeybyname to start on a given control.
#include <memory>
#include <string>
#include <vector>

#include "ui/focus/NeighbourFile.h"
#include "ui/focus/keyControl_gezi.h"

class key_config : public keyControl_gezi {
public:
    key_config() = default;
    // Runs shutdown.
    ~key_config() override;

    // Reads the neighbour file through the engine's file utilities (search paths apply); an
    // empty or missing file logs "路径没有找到，，%s" with the path and keeps no document.
    void setfilename(const char* path);
    bool hasDocument() const { return doc != nullptr; }
    const NeighbourFile* getDocument() const { return doc.get(); }

    // The root's initex, then the focus on the first entry. Returns 1.
    int initex(KeyMgr* manager, const engine::Vec2& origin) override;
    void setkeybyname(const std::string& name) override;
    // The neighbour move: 0 when handled, 1 when the key is passed on.
    int left() override;
    int right() override;
    int up() override;
    int down() override;
    // Places the pointer on a visible focus; a hidden focus leaves it where it was and is
    // never moved by the frame. Returns 0.
    int updata(float dt) override;
    // Drops the document, then the root's shutdown.
    void shutdown() override;
    // True when the name is neither empty nor "null".
    bool hasnode(const std::string& name) const { return NeighbourFile::leadsSomewhere(name); }

    // The registration name of the focused entry (empty without a focus).
    const std::string& curName() const { return getCurName(); }

protected:
    std::unique_ptr<NeighbourFile> doc;

private:
    int neighbourMove(Direction direction);
    int neighbourStep(Direction direction);

    // The chain of one key: how deep the repeated moves are, where the focus was before the
    // key, the names passed, and whether the chain came back on itself.
    int chainDepth_ = 0;
    int chainOrigin_ = kNoKey;
    std::vector<std::string> chainPassed_;
    bool chainLooped_ = false;
};
