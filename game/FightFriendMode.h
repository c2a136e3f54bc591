#pragma once
// Where the current friendly match was started; the return from the match reads it to know
// which screen to go back to.

namespace tq {

enum eFightFriendMode {
    FFM_NONE = 0,
    FFM_BOOSTER = 1,  // the friends' booster screen
    FFM_GUILD = 2,    // the guild screen
};

}  // namespace tq
