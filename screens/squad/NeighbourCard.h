#pragma once
// The card before or after one in the squad (the players by id, in id order), wrapping round at
// both ends: the previous and next arrows of the development screens. A card no longer in the
// squad gives the first card; an empty squad gives 0.
#include <iterator>

namespace tq {

template <class Players>
int neighbourCard(const Players& players, int current, int direction) {
    if (players.empty()) return 0;
    auto at = players.find(current);
    if (at == players.end()) return players.begin()->first;
    if (direction > 0) {
        auto following = std::next(at);
        return following == players.end() ? players.begin()->first : following->first;
    }
    return at == players.begin() ? players.rbegin()->first : std::prev(at)->first;
}

}  // namespace tq
