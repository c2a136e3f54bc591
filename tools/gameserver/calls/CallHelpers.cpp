/*
 * Puts the handler groups on one call table and holds the steps that handlers share when they
 * create, reward or answer a user record. A token lookup can turn a world account into a state
 * account, creating its user from the starter data on the way. Rewards flow from a brief into
 * amounts, then into the record and bag, and end with a level check that spends the new
 * experience. Functions here work on records owned by `context.state` and read the world's
 * configuration. Creating a user or adding rewards sets `context.changed`; settling a level or
 * preparing an answer leaves that flag to the caller.
 */
#include "tools/gameserver/calls/CallHelpers.h"

#include <algorithm>

namespace clubsim::gameserver {

void registerCalls(CallTable& table) {
    registerLoginCalls(table);
    registerAccountCalls(table);
    registerUserCalls(table);
    registerStoryCalls(table);
    registerMatchCalls(table);
    registerSocialCalls(table);
    registerTaskCalls(table);
    registerRewardCalls(table);
    registerLeagueCalls(table);
    registerCupCalls(table);
    registerShopCalls(table);
    registerStoreCalls(table);
    registerPointsShopCalls(table);
    registerRefreshShopCalls(table);
    registerPaymentCalls(table);
    registerSquadCalls(table);
    registerDevelopmentCalls(table);
    registerPlayerCardCalls(table);
    registerTrainingCalls(table);
    registerAdvanceCalls(table);
    registerEvolutionCalls(table);
    registerChatCalls(table);
    registerGuildCalls(table);
    registerCardCalls(table);
    registerPvPCalls(table);
    registerLadderCalls(table);
    registerGradeMatchCalls(table);
    registerBoardCalls(table);
    registerGachaCalls(table);
    registerFragmentCalls(table);
    registerQuickBuyCalls(table);
    registerFriendCalls(table);
    registerNoticeCalls(table);
    registerTrainRoomCalls(table);
    registerAchievementCalls(table);
}

// The returned reference is to the record in the state, so a caller can go on adjusting it, as
// `accountOfToken` does. Linking the user id to an account's `users` is also left to the caller.
UserState& createUser(CallContext& context, int32_t userId, const std::string& accountId, int16_t serverId,
                      const std::string& name) {
    UserState& user = context.state.addUser(userId);
    user.accountId = accountId;
    user.serverId = serverId;
    user.base = context.world.starterBase;
    user.base.__set_Id(userId);
    // An empty name falls back to the id: user 7 becomes "Club 7".
    user.base.__set_Name(name.empty() ? "Club " + std::to_string(userId) : name);
    user.base.__set_CurServerTime(int32_t(context.now));
    user.day = calendar::dayOf(context.now);
    // Instance ids of a user's cards: the user id times 100 and up, apart from every stage club's.
    user.team =
        context.world.makeTeam(context.world.starterLineUp, userId, user.base.Name, userId * 100, true);
    // `goods` is a copy, so the world's starter bag keeps its own ids. The new id must be set
    // before the insert, because it is also the bag key.
    for (clubsim::structs::Goods goods : context.world.starterBag) {
        goods.__set_UniqueID(context.state.nextGoodsId());
        user.bag[goods.UniqueID] = goods;
    }
    context.changed = true;
    return user;
}

AccountState* accountOfToken(CallContext& context, const std::string& token) {
    if (AccountState* account = context.state.accountByToken(token)) return account;
    for (const WorldAccount& world : context.world.accounts) {
        if (world.accountToken != token) continue;
        AccountState& account = context.state.addAccount(world.accountId, world.accountToken);
        account.users.insert(world.userId);
        // A user already in the state keeps its progress; the world's level, experience and
        // tutorial flag apply only to a record created here.
        if (context.state.user(world.userId) == nullptr) {
            UserState& user = createUser(context, world.userId, world.accountId, world.serverId, world.name);
            if (world.level > 0) user.base.__set_Level(int16_t(world.level));
            if (world.exp > 0) user.base.__set_Exp(world.exp);
            if (world.tutorial) user.base.__set_Tutorial(true);
            // The match runs from the club's first login.
            if (world.pvpMatchSeconds > 0) user.pvpMatchUntil = context.now + world.pvpMatchSeconds;
        }
        context.changed = true;
        return &account;
    }
    return nullptr;
}

// Copies amounts only. `Goods` and `Players` stay empty, so a caller that grants those has to fill
// them in.
clubsim::structs::structRewards rewardsOf(const clubsim::structs::structRewardBrief& brief) {
    clubsim::structs::structRewards rewards;
    rewards.__set_SoftMoney(brief.SoftMoney);
    rewards.__set_Crystal(brief.Crystal);
    rewards.__set_SkillDrug(brief.SkillDrug);
    rewards.__set_SkillLocker(brief.SkillLocker);
    rewards.__set_HardMoney(brief.HardMoney);
    rewards.__set_Stimulant(brief.Stimulant);
    rewards.__set_Energy(brief.Energy);
    rewards.__set_BallSoul(brief.BallSoul);
    rewards.__set_Joker(brief.Joker);
    rewards.__set_Exp(brief.Exp);
    rewards.__set_Jifen(brief.Jifen);
    rewards.__set_LiQuan(brief.LiQuan);
    return rewards;
}

void addRewards(CallContext& context, UserState& user, const clubsim::structs::structRewards& rewards) {
    clubsim::structs::Userbase& base = user.base;
    base.__set_SoftMoney(base.SoftMoney + rewards.SoftMoney);
    base.__set_Crystal(base.Crystal + rewards.Crystal);
    base.__set_SkillDrug(base.SkillDrug + rewards.SkillDrug);
    base.__set_SkillLocker(base.SkillLocker + rewards.SkillLocker);
    base.__set_HardMoney(base.HardMoney + rewards.HardMoney);
    base.__set_Stimulant(base.Stimulant + rewards.Stimulant);
    base.__set_Energy(base.Energy + rewards.Energy);
    base.__set_BallSoul(base.BallSoul + rewards.BallSoul);
    base.__set_Joker(base.Joker + rewards.Joker);
    base.__set_Jifen(base.Jifen + rewards.Jifen);
    base.__set_LiQuan(base.LiQuan + rewards.LiQuan);
    base.__set_Exp(base.Exp + rewards.Exp);
    // Goods always form a new stack, even when the bag holds the same catalogue `Id`; one `Id` can
    // therefore have several bag keys.
    for (clubsim::structs::Goods goods : rewards.Goods) {
        goods.__set_UniqueID(context.state.nextGoodsId());
        goods.__set_GetTime(int32_t(context.now));
        user.bag[goods.UniqueID] = goods;
    }
    // Numbering continues from the highest card key: with 712 as the last key the next card gets
    // 713, and user 7 without cards starts at 701.
    int32_t next = user.team.Players.empty() ? user.id * 100 : user.team.Players.rbegin()->first;
    for (const auto& entry : rewards.Players) {
        clubsim::structs::Player player = entry.second;
        // A new instance of the catalogue card (the reward names the catalogue's entry).
        if (player.UniqueID == 0) player.__set_UniqueID(player.PlayerId);
        // Overwrites the catalogue id, so `UniqueID` has to be filled from it first.
        player.__set_PlayerId(++next);
        player.__set_UserId(user.id);
        user.team.Players[next] = player;
    }
    // Runs after energy and experience are added, so a level gain compares the new cap with energy
    // that already includes the reward.
    settleLevel(context, user);
    context.changed = true;
}

const clubsim::structs::structVipItem* vipRow(CallContext& context, const UserState& user) {
    const auto& table = context.world.config.VIPDef;
    if (table.empty()) return nullptr;
    // With five rows, VIP -1 gives row 0 and VIP 9 gives row 4. The empty check above keeps
    // `size() - 1` from wrapping around.
    return &table[std::min<size_t>(size_t(std::max<int>(0, user.base.VIP)), table.size() - 1)];
}

// `Exp` is what remains towards the next level, not a lifetime total. With a table of {0, 100,
// 250}, level 1 and 370 experience, 100 and then 250 are spent, leaving level 3 with 20.
void settleLevel(CallContext& context, UserState& user) {
    const std::vector<int32_t>& table = context.world.config.UserLevelExp;
    if (table.empty()) return;
    // UserLevelExp[L]: the experience that takes a club from level L to level L + 1, the entry
    // the game's experience bars measure a level by. A level past the table, or one whose entry
    // is not positive, is not left.
    int level = std::max<int>(1, user.base.Level);
    while (level < int(table.size()) && table[size_t(level)] > 0 && user.base.Exp >= table[size_t(level)]) {
        user.base.__set_Exp(user.base.Exp - table[size_t(level)]);
        ++level;
    }
    // Also true for a stored level below 1, which is written back as 1 even when no experience was
    // spent.
    if (level != user.base.Level) {
        user.base.__set_Level(int16_t(level));
        // The cap is 100 at level 1, grows by 2 a level and stays at 200 from level 51.
        user.base.__set_EnergyMax(int16_t(std::min(200, 100 + 2 * (level - 1))));
        // Fills energy up to the new cap but keeps any surplus above it.
        user.base.__set_Energy(std::max<int32_t>(user.base.Energy, user.base.EnergyMax));
    }
}

clubsim::structs::Userbase answeredBase(CallContext& context, UserState& user) {
    user.base.__set_CurServerTime(int32_t(context.now));
    // The leaderboard's own row reads the record's credit: this week's.
    user.base.__set_Credit(creditOfWeek(user, creditWeekOf(context.now)));
    // Has to run before the return, which copies the record; a later update would miss the answer.
    settleFreeDraw(context, user);
    return user.base;
}

}  // namespace clubsim::gameserver
