// Advancing a card (advance) by the configuration's advance steps: offerings of its own kind and
// of at least the step's rank, free of every line-up, crystals and coins; the card's Advance
// rises by one and its UpRate by the step's factor. Offerings leave the squad and every line-up.
#include <set>

#include "advance_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;

// A rule refusal: the screen shows the message and keeps the choice.
constexpr int8_t kRefused = 2;

// Empties each position the card holds, and the captaincy, in every formation of the team, not
// just the current one. Positions are set to 0 rather than erased, so a formation keeps its full
// set of position keys.
void removeFromLineUps(clubsim::structs::Userteam& team, int32_t id) {
    for (auto& formation : team.Formations) {
        for (auto& place : formation.second.TeamPositions.position2players) {
            if (place.second == id) place.second = 0;
        }
        if (formation.second.Captain == id) formation.second.__set_Captain(0);
    }
}

// 22
void answerAdvance(CallContext& context, const ts::advance::Request& request, ts::advance::Response& answer) {
    UserState& user = *context.user;
    auto refuse = [&answer](int8_t result, const std::string& message) {
        answer.__set_Result(result);
        answer.__set_Message(message);
    };
    auto target = user.team.Players.find(request.TargetPlayerId);
    if (target == user.team.Players.end()) return refuse(-1, "This player is not in your squad.");
    // Taken once before any change: it goes out with the later refusals too, and its keys serve
    // below as the test for a card in a line-up.
    const std::map<int32_t, int8_t> states = playerStatesOf(user);
    answer.__set_PlayersState(states);
    Player& card = target->second;
    const auto& steps = context.world.config.allAdvanceItem;
    // The step is keyed by the card's present Advance: a card at 2 pays by row 2 and becomes 3. A
    // card whose value has no row is at its end.
    auto step = steps.find(int16_t(card.Advance));
    if (step == steps.end()) return refuse(kRefused, "This player cannot advance any further.");
    const auto& item = step->second;
    if (card.Level < item.LevelNeed) return refuse(kRefused, "This player's level is too low to advance.");
    if (user.base.Level < item.UserLevelNeed) return refuse(kRefused, "Your club level is too low.");
    // A set, so an id sent twice fails the insert and is refused instead of counting twice towards
    // CountNeed. Ids of 0 or less are skipped as empty places.
    std::set<int32_t> offered;
    for (int32_t id : request.SourcePlayersIdList) {
        if (id <= 0) continue;
        auto source = user.team.Players.find(id);
        if (id == card.PlayerId || source == user.team.Players.end() || !offered.insert(id).second)
            return refuse(-1, "An offered card is not in your squad.");
        if (source->second.UniqueID != card.UniqueID)
            return refuse(kRefused, "Offer cards of the same player.");
        if (int(source->second.Rank) < int(item.MinRankNeed))
            return refuse(kRefused, "An offered card's rank is too low.");
        if (states.count(id)) return refuse(kRefused, "Cards in a line-up cannot be offered.");
    }
    // CountNeed is a minimum: with 2 needed and 3 offered, all three are used up below.
    if (int(offered.size()) < int(item.CountNeed)) return refuse(kRefused, "Not enough cards offered.");
    if (user.base.Crystal < item.CostCrystal) return refuse(kRefused, "Not enough crystals.");
    if (user.base.SoftMoney < item.CostSoft) return refuse(kRefused, "Not enough coins.");
    // Every check comes before this point, so a refusal leaves the club's money, cards and
    // line-ups as they were.
    user.base.__set_Crystal(user.base.Crystal - item.CostCrystal);
    user.base.__set_SoftMoney(user.base.SoftMoney - item.CostSoft);
    card.__set_Advance(int8_t(card.Advance + 1));
    // The factor multiplies the present rate, so steps compound: 1.5 with a factor of 1.2 gives
    // 1.8.
    card.__set_UpRate(card.UpRate * item.UpRateCurrent);
    const Player advanced = card;
    // The advanced card cannot be among these, since its own id was refused above. The cup team
    // keeps formations of its own, so both teams are cleared.
    for (int32_t id : offered) {
        user.team.Players.erase(id);
        removeFromLineUps(user.team, id);
        removeFromLineUps(user.cupTeam, id);
    }
    answer.__set_AdvancedPlayer(advanced);
    answer.__set_SoftMoney(user.base.SoftMoney);
    answer.__set_Crystal(user.base.Crystal);
    // Replaces the states set at the start, which predate the removal of the offered cards.
    answer.__set_PlayersState(playerStatesOf(user));
    context.changed = true;
}

}  // namespace

void registerAdvanceCalls(CallTable& table) {
    table.on<22>(answerAdvance);
}

}  // namespace clubsim::gameserver
