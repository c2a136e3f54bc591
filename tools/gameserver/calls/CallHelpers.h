#pragma once
// What several call files share: making a user from the world's starter club, the world's demo
// accounts, rewards into a user's record, and the user record as answered.
#include <cstdint>
#include <map>
#include <string>

#include "calcMatch_types.h"
#include "getUserVals_types.h"
#include "guild_types.h"
#include "rewardBrief_types.h"
#include "reward_types.h"
#include "tools/gameserver/CallTable.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/State.h"
#include "tools/gameserver/World.h"

namespace clubsim::gameserver {

// The answer to every login of an account its platform user cancelled (banUser), with Result -40.
constexpr const char* kAccountCancelled = "This account was cancelled.";

// A new user of the account on the server: the starter record, squad and bag of the world.
UserState& createUser(CallContext& context, int32_t userId, const std::string& accountId, int16_t serverId,
                      const std::string& name);

// The account of an account token: a state account, or a world account (made a state account, with
// its user, at its first use). Null when the token is no account's.
AccountState* accountOfToken(CallContext& context, const std::string& token);

// Currencies, goods and players of a reward into the user's record.
void addRewards(CallContext& context, UserState& user, const clubsim::structs::structRewards& rewards);
clubsim::structs::structRewards rewardsOf(const clubsim::structs::structRewardBrief& brief);

// The VIP row of the user; past the end the last one; null for an empty table (nothing allowed).
const clubsim::structs::structVipItem* vipRow(CallContext& context, const UserState& user);

// The user's record with the server time of now and this week's PvP credit.
clubsim::structs::Userbase answeredBase(CallContext& context, UserState& user);

// The level the experience reaches in the configuration's level table (the last entry past its
// end), raising the user's level and energy cap when it grows.
void settleLevel(CallContext& context, UserState& user);

// The player-state flags of every card in a line-up in use: 1 the club's current line-up, 2 the
// cup team's; 0x10 a card in a training room; 0x20 a locked card.
std::map<int32_t, int8_t> playerStatesOf(const UserState& user);

// The free card draw falls due (bit 0 of GachaStatus) once GachaFreeDuration has passed since
// the last one (GachaCalls.cpp).
void settleFreeDraw(const CallContext& context, UserState& user);

// A card's clone price in general fragments (Joker) and what breaking it down yields
// (preDisGot, an encoded reward), as the fragments screen shows them (FragmentCalls.cpp); and a
// team with every card so priced.
void priceCard(clubsim::structs::Player& card);
clubsim::structs::Userteam pricedTeam(const clubsim::structs::Userteam& team);
// The online-time reward fields of the user values: the current reward and when it is due.
void fillOnlineRewardValues(CallContext& context, UserState& user,
                            clubsim::transport::getUserVals::structUserVals& values);
// The quests of the hub's task button in the user values: those new to the club (their type not
// viewed yet) and those done and not claimed in their period, as 173 answers them (TaskCalls.cpp).
void fillQuestCounts(CallContext& context, const UserState& user,
                     clubsim::transport::getUserVals::structUserVals& values);
// The notice centre's unread counts of the caller in the user values (NoticeCalls.cpp).
void fillNoticeCounts(CallContext& context, clubsim::transport::getUserVals::structUserVals& values);
// The edition running now of the world's first guild cup (CupCalls.cpp), -1 without one.
int64_t guildCupEdition(CallContext& context);
// Whether the guild is voted into the guild cup's edition running now (79): a vote of a member
// for that edition, or a vote an earlier server kept for the guild without its edition.
bool guildCupVoted(CallContext& context, int32_t guildId);
// Whether a friend calls for help whom the user has not boosted today, as 50 lists them
// (FriendCalls.cpp).
bool hasFriendsCallingHelp(CallContext& context, UserState& user);
// The boosters of the user's open help call and the open boost slots, as 48 shows them (FriendCalls.cpp).
int32_t boostersOf(CallContext& context, const UserState& user);
int32_t openBoostSlots(CallContext& context, const UserState& user);

// The PvP credit period is a week from Monday 00:00: its number since the first Monday after the
// epoch (1 January 1970 was a Thursday), and the second the current one ends.
inline int64_t creditWeekOf(int64_t now) {
    return calendar::weekOf(now);
}
inline int64_t creditWeekEnd(int64_t now) {
    return calendar::weekEndOf(now);
}

// A club's PvP credit of a week (this one or the one before; others 0), and whether last week's
// credit reward waits for it (1) or not (0) (BoardCalls.cpp).
int32_t creditOfWeek(const UserState& user, int64_t week);
int32_t creditRewardsWaiting(CallContext& context, const UserState& user);

// One more of a counter of the club's record (World.h's kQuestCounters), today and this week.
void tally(CallContext& context, UserState& user, const std::string& counter, int32_t count = 1);
// A counter in all, today or this week, as a quest of that reset counts it.
int64_t talliedFor(const UserState& user, const std::string& counter, QuestRule::Reset reset, int64_t now);

// The experience added to the card, level by level, up to its maximum level and never past the
// club's level (there it stops one point short of the next level; TrainingCalls.cpp).
void addExperience(CallContext& context, clubsim::structs::Player& card, int exp, int clubLevel);

// Each file's handlers.
void registerLoginCalls(CallTable& table);
void registerAccountCalls(CallTable& table);
void registerUserCalls(CallTable& table);
void registerStoryCalls(CallTable& table);
void registerMatchCalls(CallTable& table);
void registerSocialCalls(CallTable& table);
void registerTaskCalls(CallTable& table);
void registerRewardCalls(CallTable& table);
void registerLeagueCalls(CallTable& table);
void registerShopCalls(CallTable& table);
void registerStoreCalls(CallTable& table);
void registerPointsShopCalls(CallTable& table);
void registerRefreshShopCalls(CallTable& table);

// What a shop's offer grants, into the user's record (PointsShopCalls.cpp): its amounts, its
// goods and new instances of its players' catalogue cards, which come back under their squad keys.
clubsim::structs::structRewards grantOffer(CallContext& context, UserState& user,
                                           const clubsim::structs::structRewardBrief& content);
void registerPaymentCalls(CallTable& table);
void registerSquadCalls(CallTable& table);
void registerDevelopmentCalls(CallTable& table);
void registerPlayerCardCalls(CallTable& table);
void registerTrainingCalls(CallTable& table);
void registerAdvanceCalls(CallTable& table);
void registerEvolutionCalls(CallTable& table);
void registerChatCalls(CallTable& table);
void registerCupCalls(CallTable& table);
void registerGuildCalls(CallTable& table);
void registerCardCalls(CallTable& table);
void registerPvPCalls(CallTable& table);
void registerBoardCalls(CallTable& table);
void registerGachaCalls(CallTable& table);
void registerFragmentCalls(CallTable& table);
void registerLadderCalls(CallTable& table);
void registerQuickBuyCalls(CallTable& table);
void registerFriendCalls(CallTable& table);
void registerNoticeCalls(CallTable& table);
void registerGradeMatchCalls(CallTable& table);
void registerTrainRoomCalls(CallTable& table);
void registerAchievementCalls(CallTable& table);

// The club's confirmed achievement levels, each with whether its bonus was received
// (AchievementCalls.cpp): what the game data answers as the unlocked achievements.
std::map<int32_t, bool> achievementFlagsOf(CallContext& context, const UserState& user);

// 38 in the PvP mode (PvPCalls.cpp): the user's club against the opponent of its last search.
void answerPvPMatch(CallContext& context, const clubsim::transport::calcMatch::Request& request,
                    clubsim::transport::calcMatch::Response& answer);
// 38 in the ladder mode (LadderCalls.cpp): the user's club against a club ranked above it.
void answerLadderMatch(CallContext& context, const clubsim::transport::calcMatch::Request& request,
                       clubsim::transport::calcMatch::Response& answer);
// 38 in the friendly mode (FriendCalls.cpp): the user's club against a friend's squad.
void answerFriendlyMatch(CallContext& context, const clubsim::transport::calcMatch::Request& request,
                         clubsim::transport::calcMatch::Response& answer);
// Whether the id is one of the user's friends (the world's, less those removed, and the server's).
bool isFriendOf(CallContext& context, UserState& user, int32_t id);
// A friend request to a club of the world's recommendations, kept as asked; false for any other id.
bool askFriendOutsideServer(CallContext& context, int32_t id);
// The attacks of the world's clubs on a club that has played PvP, up to now, into its PvP log
// (PvPCalls.cpp).
void settleAttacks(CallContext& context, UserState& user);
// The team of a club that played the user in PvP: a club of the server, a world club with its
// line-up of lineups.json, else the user's own squad under the club's name (PvPCalls.cpp).
clubsim::structs::Userteam attackerTeam(CallContext& context, const UserState& user, int32_t id,
                                        const std::string& name);
// 38 in the revenge mode (NoticeCalls.cpp): once per defence log, against its opponent.
void answerRevengeMatch(CallContext& context, const clubsim::transport::calcMatch::Request& request,
                        clubsim::transport::calcMatch::Response& answer);
// 38 in the grade-league mode (GradeMatchCalls.cpp): the user's club against a club of its group.
void answerGradeLeagueMatch(CallContext& context, const clubsim::transport::calcMatch::Request& request,
                            clubsim::transport::calcMatch::Response& answer);
// The guild team of a guild as 70 answers it (GuildCalls.cpp): the first MaxPlayersPerUser cards
// of every confirmed member's line-up in the guild's formation, and the captain its leaders chose.
clubsim::structs::Userteam guildTeamOf(CallContext& context, const clubsim::structs::structGuildDetail& guild);
// A guild of the world or founded here as its members and 70 see it, its team included; false
// for no such guild.
bool guildDetailOf(CallContext& context, int32_t guildId, clubsim::structs::structGuildDetail* guild);
// Every guild of the world or founded here, its base record with its count of confirmed members
// (the world's and this server's), by ascending id (GuildCalls.cpp).
std::vector<clubsim::structs::structGuildBase> guildSummaries(CallContext& context);
// The user's grade-league standing, joined at the first use (LeagueCalls.cpp).
clubsim::transport::userGradeLeague::Response& gradeLeagueOf(CallContext& context, UserState& user);
// Whether the club's row of the user's table shows it challenged in this phase.
bool challengedAlready(CallContext& context, UserState& user, int32_t id);
// The team of a world league club of the user's group; false for any other id.
bool gradeGroupTeam(CallContext& context, UserState& user, int32_t id, clubsim::structs::Userteam* team);
// A grade-league match played against the opponent: both rows of the table and the ranks, the
// match list, the opponent marked as challenged; the power charged, or spent by a roused match.
void recordGradeMatch(CallContext& context, UserState& user, int32_t opponent, int goals, int conceded,
                      bool rouse);

}  // namespace clubsim::gameserver
