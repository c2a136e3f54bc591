/*
 * Both static calls go straight to the engine's InstalledService slot for this type; no pointer is
 * kept here.
 */
#include "game/AccountScreens.h"

#include "platform/engine/InstalledService.h"

namespace tq {

AccountScreens* AccountScreens::current() { return engine::InstalledService<AccountScreens>::get(); }

void AccountScreens::install(AccountScreens* screens) { engine::InstalledService<AccountScreens>::set(screens); }

}  // namespace tq
