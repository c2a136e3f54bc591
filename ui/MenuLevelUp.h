#pragma once
// The level-up popup: the club reached a higher level. Compares the user record from before
// the change (GlobalData's OldUserbase) with the one after it (Userbase) and shows the new
// level, the gain in bag slots and energy (counting up from the old energy between 1.0 s and
// 1.5 s after it opens) and the first game mode the new level opens. Closed by back.
//
// Layout "res/uis/ccbLevelUp.csb": texts "name", "level", "bagSize", "unlock", "energy",
// "energyInc"; nodes "Node_14", "nodeUnlock", "rotation", "avatar"; loading bar "engBar";
// animation "bagSizeInc".
#include <string>

#include "ui/MenuCommon.h"

namespace tq {

class MenuLevelUp : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLevelUp.csb";

    bool onInit() override;
    void onUpdate(float dt) override;
    // Whether the level limit lies above the old level and at most the new one; then
    // "unlock" shows the text.
    bool checkModeUnlock(int levelLimit, const std::string& text);

    engine::Node* getEnergyCounter() const { return energyCounter; }

private:
    void showEnergy(int energy, int energyMax);

    engine::Node* energyCounter = nullptr;
    int oldLevel = 0;
    int newLevel = 0;
    int newEnergyMax = 0;
};

}  // namespace tq
