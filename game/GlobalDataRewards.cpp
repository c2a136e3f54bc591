// Reward bundles in the state store: applying one to the user record, squad and bag, summing
// several, turning one into the brief the reward list shows, the experience between two
// (level, experience) points and a card's flair grade.
#include <algorithm>

#include "game/GlobalData.h"
#include "game/WrappingMath.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

// The energy of the user record is 32 bits wide, that of a bundle 16.
int32_t addEnergy(int32_t held, int16_t added) {
    return wrapAdd32(held, added);
}
int16_t addEnergy(int16_t held, int16_t added) {
    return wrapAdd16(held, added);
}

// Adds the bundle's currency amounts, energy and coupons to a user record or another bundle.
template <class Target>
void addAmounts(Target& into, const clubsim::structs::structRewards& from) {
    into.SoftMoney = wrapAdd32(into.SoftMoney, from.SoftMoney);
    into.Crystal = wrapAdd32(into.Crystal, from.Crystal);
    into.SkillDrug = wrapAdd32(into.SkillDrug, from.SkillDrug);
    into.SkillLocker = wrapAdd32(into.SkillLocker, from.SkillLocker);
    into.HardMoney = wrapAdd32(into.HardMoney, from.HardMoney);
    into.Stimulant = wrapAdd32(into.Stimulant, from.Stimulant);
    into.BallSoul = wrapAdd32(into.BallSoul, from.BallSoul);
    into.LiQuan = wrapAdd32(into.LiQuan, from.LiQuan);
    into.Energy = addEnergy(into.Energy, from.Energy);
}

}  // namespace

void GlobalData::insertRewardsToUserBase(clubsim::structs::structRewards& rewards) {
    auto& user = Userbase;
    addAmounts(user, rewards);
    if (rewards.VIP > user.VIP) user.VIP = rewards.VIP;
    if (!rewards.Goods.empty()) insertGoodsToBag(rewards.Goods);
    for (const auto& entry : rewards.Players) UserTeam.Players[entry.first] = entry.second;
}

clubsim::structs::structRewards GlobalData::combineRewards(
    std::vector<clubsim::structs::structRewards>& bundles) {
    clubsim::structs::structRewards sum;
    for (const auto& bundle : bundles) {
        addAmounts(sum, bundle);
        // Coupons (summed with the amounts) and the VIP level are applied by
        // insertRewardsToUserBase, so a combined bundle carries them too.
        sum.VIP = std::max(sum.VIP, bundle.VIP);
        for (const auto& goods : bundle.Goods) {
            auto same =
                std::find_if(sum.Goods.begin(), sum.Goods.end(),
                             [&goods](const clubsim::structs::Goods& held) { return held.Id == goods.Id; });
            if (same != sum.Goods.end()) {
                same->Quantity = wrapAdd32(same->Quantity, goods.Quantity);
            } else {
                sum.Goods.push_back(goods);
            }
        }
        for (const auto& entry : bundle.Players) sum.Players[entry.first] = entry.second;
    }
    return sum;
}

clubsim::structs::structRewardBrief GlobalData::convertReward(clubsim::structs::structRewards& rewards) {
    clubsim::structs::structRewardBrief brief;
    brief.__set_SoftMoney(rewards.SoftMoney);
    brief.__set_Crystal(rewards.Crystal);
    brief.__set_SkillDrug(rewards.SkillDrug);
    brief.__set_SkillLocker(rewards.SkillLocker);
    brief.__set_HardMoney(rewards.HardMoney);
    brief.__set_Stimulant(rewards.Stimulant);
    brief.__set_Energy(rewards.Energy);
    brief.__set_BallSoul(rewards.BallSoul);
    brief.__set_Joker(rewards.Joker);
    brief.__set_VIP(rewards.VIP);
    for (auto& entry : rewards.Players) {
        clubsim::structs::Player& player = entry.second;
        player.__set_UserId(Userbase.Id);
        clubsim::structs::structPlayerBrief card;
        card.__set_UniqueID(player.UniqueID);
        card.__set_PlayerId(player.PlayerId);
        card.__set_Name(GetPlayerName(player));
        card.__set_RankMax(clubsim::structs::RankDef::type(player.RankMax));
        card.__set_Rank(player.Rank);
        card.__set_Profile(player.Profile);
        brief.Players.push_back(card);
    }
    for (const auto& goods : rewards.Goods) {
        clubsim::structs::structGoodsBrief item;
        item.__set_Id(goods.Id);
        item.__set_UniqueID(goods.UniqueID);
        item.__set_Name(goods.Name);
        item.__set_Category(goods.Category);
        item.__set_Rank(goods.Rank);
        item.__set_DropOut(goods.DropOut);
        item.__set_Profile(goods.Profile);
        item.__set_Quantity(goods.Quantity);
        brief.Goods.push_back(item);
    }
    if (!rewards.Players.empty()) brief.__isset.Players = true;
    if (!rewards.Goods.empty()) brief.__isset.Goods = true;
    return brief;
}

int GlobalData::getDeltaExp(int newLevel, int newExp, int oldLevel, int oldExp) {
    const std::vector<int32_t>& levels = GlobalVals.UserLevelExp;
    // The experience of the whole levels from `from` up to `to`; a level the table does not
    // hold counts as no experience.
    auto sumLevels = [&levels](int from, int to) {
        int32_t sum = 0;
        if (from >= to) return sum;
        const int64_t first = std::max<int64_t>(from, 0);
        const int64_t end = std::min<int64_t>(to, int64_t(levels.size()));
        for (int64_t level = first; level < end; ++level) sum = wrapAdd32(sum, levels[size_t(level)]);
        if (from < 0 || int64_t(to) > int64_t(levels.size())) {
            engine::log("getDeltaExp: levels %d to %d reach past the %zu levels of the table", from, to - 1,
                        levels.size());
        }
        return sum;
    };
    const int32_t up = sumLevels(oldLevel, newLevel);
    const int32_t down = sumLevels(newLevel, oldLevel);
    return int32_t(uint32_t(wrapAdd32(newExp, up)) - uint32_t(wrapAdd32(oldExp, down)));
}

int GlobalData::getPlayerFlair(clubsim::structs::Player& player) {
    const double best =
        std::max({player.AttackBase, player.DefenceBase, player.ControlBase, player.GKAbilityBase});
    // Truncated toward zero; abilities far outside the card range take the nearest grade.
    const int v = best >= 1000.0 ? 1000 : best > -1000.0 ? int(best) : -1000;
    if (v > 114) return 17;
    if (v > 99) return 16;
    return std::min(std::max(v / 5, 13), 19) - 4;
}

}  // namespace tq
