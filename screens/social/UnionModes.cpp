/*
 * Turns a guild's join mode number into display text by using it, once range-checked, as the index
 * into a table of text ids.
 */
#include "screens/social/UnionModes.h"

#include "framework/TextManager.h"
#include "platform/engine/Log.h"

namespace tq {

const int MODE_NAMES[3] = {471, 472, 473};

std::string unionModeName(int confirmMethod) {
    if (confirmMethod < 0 || confirmMethod > 2) {
        engine::log("guild: join mode %d is none of the three", confirmMethod);
        return std::string();
    }
    return QuorvelLib::TextManager::sharedTextManager()->getText(MODE_NAMES[confirmMethod]);
}

}  // namespace tq
