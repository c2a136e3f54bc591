// The card draw: a card of the catalogue for the draw kind's price, the free draw, and the
// guarantee counters of the fourth and fifth kinds.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "getGacha_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {

void settleFreeDraw(const CallContext& context, UserState& user) {
    const int64_t due = int64_t(user.base.LastGachaFreeTime) + context.world.config.GachaFreeDuration;
    if ((user.base.GachaStatus & 1) == 0 && context.now >= due)
        user.base.__set_GachaStatus(int8_t(user.base.GachaStatus | 1));
}

namespace {

namespace ts = clubsim::transport;

// The rank a guaranteed draw gives.
constexpr int kGuaranteedRank = 6;

// 15: one card of the kind. The price follows the kind's state as the game computes it: free
// while the free draw is due (and the kind has a direct price), the normal price while the
// kind is open, else the direct price. The card is the catalogue's, at a rank within the
// kind's range, drawn from a seed of the club and its next card id, so a draw replays.
void answerDraw(CallContext& context, const ts::getGacha::Request& request, ts::getGacha::Response& answer) {
    UserState& user = *context.user;
    auto refuse = [&answer](int result, const char* message) {
        answer.__set_Result(int8_t(result));
        answer.__set_Message(message);
    };
    if (request.UserId != user.id) return refuse(-1, "This is not your club.");
    settleFreeDraw(context, user);
    const auto& kinds = context.world.config.GachaDef;
    auto kind = std::find_if(kinds.begin(), kinds.end(),
                             [&request](const auto& row) { return row.GachaId == request.GachaId; });
    if (kind == kinds.end()) return refuse(-1, "There is no such draw.");
    const int status = int(uint8_t(user.base.GachaStatus));
    const bool open = kind->GachaId >= 0 && kind->GachaId < 8 && (status & (1 << kind->GachaId)) != 0;
    const bool free = (status & 1) != 0 && kind->CostDirect > 0;
    const bool direct = kind->CostDirect > 0 && !open;
    if (!open && kind->CostDirect < 1) return refuse(-1, "This draw is not open.");
    if (request.IsDirect != direct) return refuse(-3, "The draw's price has changed.");

    int64_t used = int64_t(user.team.Players.size());
    for (const auto& entry : user.bag) used += int64_t(entry.second.Quantity) * entry.second.Size;
    if (used + 1 > user.base.BagSize) return refuse(-2, "No room in your bag.");

    int32_t hard = 0;
    int32_t soft = 0;
    if (!free) {
        if (direct)
            hard = kind->CostDirect;
        else if (kind->CostHard >= 1)
            hard = kind->CostHard;
        else
            soft = kind->CostSoft;
    }
    if (user.base.HardMoney < hard) return refuse(-4, "Not enough diamonds.");
    if (user.base.SoftMoney < soft) return refuse(-5, "Not enough coins.");

    const auto& catalogue = context.world.config.PlayersDic;
    if (catalogue.empty()) return refuse(-1, "There are no cards to draw.");
    const int32_t next =
        user.team.Players.empty() ? user.id * 100 + 1 : user.team.Players.rbegin()->first + 1;
    std::mt19937 draw(uint32_t(user.id) * 2654435761u ^ uint32_t(next) * 40503u ^ uint32_t(kind->GachaId));
    auto entry = catalogue.begin();
    std::advance(entry, long(draw() % catalogue.size()));
    clubsim::structs::Player card = entry->second;
    const int low = std::max(0, int(kind->MinRank));
    const int high = std::max(low, int(kind->MaxRank));
    int rank = low + int(draw() % uint32_t(high - low + 1));

    // The guarantee: the draw after the counted ones gives a top card.
    const auto& config = context.world.config;
    const size_t row = size_t(kind - kinds.begin());
    if (row == 3 && user.base.Gacha4Count >= config.Gacha4Duration) rank = std::max(rank, kGuaranteedRank);
    if (row == 4 && user.base.Gacha5Count >= config.Gacha5Duration) rank = std::max(rank, kGuaranteedRank);
    if (row == 3)
        user.base.__set_Gacha4Count(int8_t((user.base.Gacha4Count + 1) % (int(config.Gacha4Duration) + 1)));
    if (row == 4)
        user.base.__set_Gacha5Count(int8_t((user.base.Gacha5Count + 1) % (int(config.Gacha5Duration) + 1)));

    card.__set_Rank(clubsim::structs::RankDef::type(std::min(rank, 9)));
    card.__set_RankMax(int16_t(std::max<int>(card.RankMax, std::min(rank + 1, 9))));
    if (card.UniqueID == 0) card.__set_UniqueID(entry->first);
    card.__set_PlayerId(next);
    card.__set_UserId(user.id);
    if (card.Level < 1) card.__set_Level(1);
    priceCard(card);
    user.team.Players[next] = card;

    user.base.__set_HardMoney(user.base.HardMoney - hard);
    user.base.__set_SoftMoney(user.base.SoftMoney - soft);
    if (free) {
        user.base.__set_GachaStatus(int8_t(status & ~1));
        user.base.__set_LastGachaFreeTime(int32_t(context.now));
    }
    context.changed = true;
    answer.__set_GachaStatus(user.base.GachaStatus);
    answer.__set_LastGachaFreeTime(user.base.LastGachaFreeTime);
    answer.Players[next] = card;
    answer.__isset.Players = true;
}

}  // namespace

void registerGachaCalls(CallTable& table) {
    table.on<15>(answerDraw);
}

}  // namespace clubsim::gameserver
