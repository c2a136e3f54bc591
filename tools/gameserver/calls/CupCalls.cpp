// The cups: the world's championships (answers/getChampionships.json) run an edition every cycle
// of the server's clock (calendar.json's CupCycle, from midnight UTC). An edition's sign-up window
// is the cup's SignUpStartTime to SignUpEndTime within the cycle; the eleven states from the
// qualifier to the final follow, CupStateLength seconds each, and the cup is closed (12) until the
// next edition's sign-up. The club cups take turns, so at every hour one is open for sign-up and
// another plays its rounds. An edition's season is its number among the cup's editions, from 0 to
// 99 and round again. A cup of state 14 in the world stays invalid. The bracket of an edition is
// the same for every caller: sixteen clubs (the signed-up user at position 4, then the world's
// friends, then numbered clubs), each match's score drawn from the cup, the edition and the match
// code; a match log plays that match with the stand-in match forced to that score.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "bidGambling_types.h"
#include "getChampionTeamFormation_types.h"
#include "getChampionshipHistory_types.h"
#include "getChampionshipMatchLog_types.h"
#include "getChampionshipResults_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChampionshipStateTime_types.h"
#include "getChampionshipVsMap_types.h"
#include "getChampionships_types.h"
#include "signOutChampion_types.h"
#include "signUpChampion_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "voteGuildLeague_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Championship;
using clubsim::structs::Userteam;

constexpr int64_t kDay = calendar::kDay;
constexpr int kClosed = 12;
constexpr int kInvalid = 14;
constexpr int kSeasons = 100;
// The editions over that a club's history keeps besides its latest sign-up of each cup.
constexpr size_t kHistoryKept = 50;
// A sign-up kept by a state from before the cycles named the server day, not the edition.
constexpr int64_t kLastLegacyDay = 100000;

// The state of a cup at a moment, the window of that state and the edition it belongs to.
struct CupClock {
    int state = kClosed;
    int64_t start = 0;
    int64_t end = 0;
    int64_t edition = 0;
};

std::map<int32_t, Championship> worldCups(CallContext& context) {
    ts::getChampionships::Response cups;
    if (const rapidjson::Value* json = context.world.answerFor("getChampionships")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&cups, *json, &ignored);
    }
    return {cups.Championships.begin(), cups.Championships.end()};
}

int64_t cycleOf(CallContext& context) {
    return context.world.calendar.cupCycle;
}

// The edition of the cup running at a moment: from its sign-up to the next edition's.
int64_t editionAt(CallContext& context, const Championship& cup, int64_t now) {
    return calendar::floorDiv(now - cup.SignUpStartTime, cycleOf(context));
}

int64_t signUpOpens(CallContext& context, const Championship& cup, int64_t edition) {
    return calendar::cycleStart(edition, cycleOf(context)) + cup.SignUpStartTime;
}

CupClock clockOf(CallContext& context, const Championship& cup, int64_t now) {
    CupClock clock;
    const int64_t edition = editionAt(context, cup, now);
    const int64_t open = signUpOpens(context, cup, edition);
    const int64_t close = open + (cup.SignUpEndTime - cup.SignUpStartTime);
    const int64_t step = context.world.calendar.cupStateLength;
    clock.edition = edition;
    if (int(cup.CurrentState) == kInvalid) {
        clock.state = kInvalid;
        clock.start = calendar::midnightOf(now);
        clock.end = clock.start + kDay;
    } else if (now < close) {
        clock.state = 0;
        clock.start = open;
        clock.end = close;
    } else if (now < close + 11 * step) {
        const int64_t k = (now - close) / step;
        clock.state = int(k) + 1;
        clock.start = close + k * step;
        clock.end = clock.start + step;
    } else {
        clock.start = close + 11 * step;
        clock.end = signUpOpens(context, cup, edition + 1);
    }
    return clock;
}

// An edition's season: 0 to 99 and round again (the list shows season + 1, and asks for no
// season before 0).
int seasonOf(int64_t edition) {
    return int(edition - calendar::floorDiv(edition, kSeasons) * kSeasons);
}

// The latest edition up to the one running whose season is that one; -1 for no season.
int64_t editionOfSeason(CallContext& context, const Championship& cup, int season, int64_t now) {
    if (season < 0 || season >= kSeasons) return -1;
    const int64_t current = editionAt(context, cup, now);
    const int64_t back = (seasonOf(current) - season + kSeasons) % kSeasons;
    return current - back;
}

// The edition a kept sign-up names.
int64_t signedEdition(CallContext& context, int64_t kept) {
    if (kept >= 0 && kept <= kLastLegacyDay) return calendar::floorDiv(kept * kDay, cycleOf(context));
    return kept;
}

const Championship* cupById(const std::map<int32_t, Championship>& cups, int32_t id) {
    for (const auto& entry : cups)
        if (entry.second.Id == id) return &entry.second;
    return nullptr;
}

const Championship* cupByChampionshipId(const std::map<int32_t, Championship>& cups, int32_t id) {
    for (const auto& entry : cups)
        if (entry.second.ChampionshipId == id) return &entry.second;
    return nullptr;
}

// Whether the user is signed up for the edition of the cup.
bool signedUpFor(CallContext& context, const UserState& user, const Championship& cup, int64_t edition) {
    auto found = user.cupSignUps.find(cup.Id);
    return found != user.cupSignUps.end() && signedEdition(context, found->second) == edition;
}

// Whether the user is signed up for the edition running now.
bool signedUpNow(CallContext& context, const UserState& user, const Championship& cup, int64_t now) {
    return signedUpFor(context, user, cup, editionAt(context, cup, now));
}

// The cup other than this one whose running edition the user is signed up for, or null.
const Championship* otherSignUp(CallContext& context, const std::map<int32_t, Championship>& cups,
                                const UserState& user, int32_t cupId, int64_t now) {
    for (const auto& entry : cups)
        if (entry.second.Id != cupId && signedUpNow(context, user, entry.second, now)) return &entry.second;
    return nullptr;
}

// --- The bracket ----------------------------------------------------------------------------

struct Match {
    int code, first, second;
};
const Match kMatches[] = {{16, 4, 12},    {48, 20, 28},    {80, 36, 44},    {112, 52, 60},
                          {144, 68, 76},  {176, 84, 92},   {208, 100, 108}, {240, 116, 124},
                          {64, 16, 48},   {192, 80, 112},  {320, 144, 176}, {448, 208, 240},
                          {256, 64, 192}, {768, 320, 448}, {1024, 256, 768}};

// The round of a match code: 1 the sixteen to eight (played in state 5), 2 the quarter-finals
// (7), 3 the semi-finals (9), 4 the final (11).
int roundOf(int code) {
    if (code == 1024) return 4;
    if (code == 256 || code == 768) return 3;
    if (code % 128 == 64) return 2;
    return 1;
}

const Match* matchOf(int code) {
    for (const Match& match : kMatches)
        if (match.code == code) return &match;
    return nullptr;
}

const Match* nextMatchOf(int position) {
    for (const Match& match : kMatches)
        if (match.first == position || match.second == position) return &match;
    return nullptr;
}

uint32_t mix(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// The score of a match of an edition: no draws in a knock-out.
std::pair<int, int> scoreOf(int32_t championshipId, int64_t edition, int code) {
    const uint32_t h =
        mix(uint32_t(championshipId) * 7919U + uint32_t(uint64_t(edition)) * 131U + uint32_t(code));
    int a = int(h % 4);
    int b = int((h / 4) % 4);
    if (a == b) ((h / 16) % 2 ? a : b) += 1;
    return {a, b};
}

int32_t matchIdOf(int32_t championshipId, int season, int code) {
    return (championshipId * 128 + (season & 127)) * 2048 + code;
}

// Whether a round has been played in an edition seen at a state (earlier editions: all).
bool played(int round, bool current, int state) {
    return !current || (state != kInvalid && state > 2 * round + 3);
}

struct Entrant {
    int32_t id = 0;
    std::string name;
    std::string profile = "10000";
    bool isUser = false;
};

// The emblem picture of a guild cup's entrant: its guild's emblem when the club is in a guild of
// the world or of this server, else the k-th emblem of the catalogue (the brackets and match logs
// of a guild cup show emblems where a club cup shows avatars).
std::string emblemOf(CallContext& context, const UserState* user, size_t k) {
    const auto& symbols = context.world.config.SymbolSystemDef.Symbols;
    if (symbols.empty()) return "";
    int32_t symbol = -1;
    if (user && user->guildId != 0) {
        if (auto found = context.world.guilds.find(user->guildId); found != context.world.guilds.end())
            symbol = found->second.GuildBase.Symbol;
        else if (auto founded = context.state.guilds.find(user->guildId); founded != context.state.guilds.end())
            symbol = founded->second.Symbol;
    }
    if (auto named = symbols.find(int16_t(symbol)); named != symbols.end()) return named->second.Name;
    return std::next(symbols.begin(), long(k % symbols.size()))->second.Name;
}

// The sixteen entrants by first-stage slot 0..15.
std::vector<Entrant> entrantsOf(CallContext& context, const Championship& cup, const UserState* user) {
    std::vector<Entrant> entrants;
    if (user) entrants.push_back({user->id, user->base.Name, user->base.Profile, true});
    for (const auto& friendBase : context.world.friends.Friends) {
        if (entrants.size() == 16) break;
        entrants.push_back(
            {friendBase.Id, friendBase.Name, friendBase.Profile.empty() ? "10000" : friendBase.Profile});
    }
    for (int n = 1; entrants.size() < 16; ++n)
        entrants.push_back({900000 + n, "Club " + std::to_string(n), "10000"});
    if (cup.ChampionshipType == clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD) {
        for (size_t k = 0; k < entrants.size(); ++k)
            entrants[k].profile = emblemOf(context, entrants[k].isUser ? user : context.state.user(entrants[k].id), k);
    }
    return entrants;
}

// Who stands at every known position of an edition.
std::map<int, Entrant> bracketOf(CallContext& context, const Championship& cup, int64_t edition, bool current,
                                 int state, const UserState* user) {
    std::map<int, Entrant> at;
    if (current && (state == kInvalid || state < 4)) return at;
    const std::vector<Entrant> entrants = entrantsOf(context, cup, user);
    for (int k = 0; k < 16; ++k) at[8 * k + 4] = entrants[size_t(k)];
    for (const Match& match : kMatches) {
        if (!played(roundOf(match.code), current, state)) continue;
        if (!at.count(match.first) || !at.count(match.second)) continue;
        const auto [a, b] = scoreOf(cup.ChampionshipId, edition, match.code);
        at[match.code] = a > b ? at[match.first] : at[match.second];
    }
    return at;
}

// The user in the bracket of an edition it signed up for.
const UserState* entrantUser(CallContext& context, const Championship& cup, const UserState& user,
                             int64_t edition) {
    return signedUpFor(context, user, cup, edition) ? &user : nullptr;
}

std::string clockText(int64_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", int(seconds % kDay / 3600), int(seconds % 3600 / 60));
    return text;
}

// --- The calls -----------------------------------------------------------------------------

// 56: the cups of the kind asked for, their state now and today's sign-up window.
void answerCups(CallContext& context, const ts::getChampionships::Request& request,
                ts::getChampionships::Response& answer) {
    const UserState& user = *context.user;
    for (auto [key, cup] : worldCups(context)) {
        if (cup.ChampionshipType != request.getType) continue;
        if (int(cup.CurrentState) != kInvalid) {
            const CupClock clock = clockOf(context, cup, context.now);
            // The sign-up open now, or the next one.
            const int64_t edition = clock.edition + (clock.state == 0 ? 0 : 1);
            const int64_t open = signUpOpens(context, cup, edition);
            const int64_t length = int64_t(cup.SignUpEndTime) - cup.SignUpStartTime;
            cup.__set_CurrentState(clubsim::structs::Chshp_State::type(clock.state));
            cup.__set_Season(int8_t(seasonOf(clock.edition)));
            cup.__set_SignUpStartTime(int32_t(open));
            cup.__set_SignUpEndTime(int32_t(open + length));
            cup.__set_myChampionTeamId(signedUpFor(context, user, cup, clock.edition) ? user.id : 0);
        }
        answer.Championships[key] = cup;
    }
    answer.__set_Result(0);
}

// 57: a cup's state, its window and whether the user is signed up for today's edition.
void answerState(CallContext& context, const ts::getChampionshipStateTime::Request& request,
                 ts::getChampionshipStateTime::Response& answer) {
    const auto cups = worldCups(context);
    const Championship* cup = cupById(cups, request.ChampionshipInstanceId);
    if (!cup) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such championship.");
        return;
    }
    const CupClock clock = clockOf(context, *cup, context.now);
    answer.__set_CurrentState(clubsim::structs::Chshp_State::type(clock.state));
    answer.__set_StartTime(int32_t(clock.start));
    answer.__set_EndTime(int32_t(clock.end));
    answer.__set_ServerTime(int32_t(context.now));
    answer.__set_SuccessSignUp(signedUpFor(context, *context.user, *cup, clock.edition));
    answer.__set_Result(0);
}

// 58: the bracket of a season of a cup, as far as it has been played.
void answerVsMap(CallContext& context, const ts::getChampionshipVsMap::Request& request,
                 ts::getChampionshipVsMap::Response& answer) {
    const auto cups = worldCups(context);
    const Championship* cup = cupByChampionshipId(cups, request.ChampionshipId);
    answer.__set_Result(0);
    if (!cup || int(cup->CurrentState) == kInvalid) return;
    const int64_t edition = editionOfSeason(context, *cup, request.Season, context.now);
    if (edition < 0) return;
    const CupClock clock = clockOf(context, *cup, context.now);
    const bool current = edition == clock.edition;
    const int state = clock.state;
    const auto at =
        bracketOf(context, *cup, edition, current, state, entrantUser(context, *cup, *context.user, edition));
    for (const auto& [position, entrant] : at) {
        ts::getChampionshipVsMap::ChampionshipVsInfo info;
        info.__set_UserId(entrant.id);
        info.__set_UserName(entrant.name);
        info.__set_UserProfile(entrant.profile);
        info.__set_Position(int16_t(position));
        const Match* next = nextMatchOf(position);
        if (next && played(roundOf(next->code), current, state)) {
            const auto [a, b] = scoreOf(cup->ChampionshipId, edition, next->code);
            info.__set_CalcRound(int16_t(roundOf(next->code)));
            info.__set_Score(int8_t(next->first == position ? a : b));
            info.__set_MatchId(matchIdOf(cup->ChampionshipId, request.Season, next->code));
        }
        answer.ChampionshipVsMap[position] = info;
    }
}

// 59: the day's times of the cup's states.
void answerSchedule(CallContext& context, const ts::getChampionshipSchedule::Request& request,
                    ts::getChampionshipSchedule::Response& answer) {
    const auto cups = worldCups(context);
    const Championship* cup = cupByChampionshipId(cups, request.ChampionshipId);
    answer.__set_Result(0);
    if (!cup) return;
    // The edition open for sign-up now or next, in UTC clock times.
    const CupClock clock = clockOf(context, *cup, context.now);
    const int64_t open = signUpOpens(context, *cup, clock.edition + (clock.state == 0 ? 0 : 1));
    const int64_t close = open + cup->SignUpEndTime - cup->SignUpStartTime;
    answer.Schedule.push_back("Sign-up " + clockText(open) + " - " + clockText(close));
    const char* rounds[] = {"Last 16", "Quarter-finals", "Semi-finals", "Final"};
    for (int round = 1; round <= 4; ++round) {
        const int64_t start = close + (2 * round + 3 - 1) * int64_t(context.world.calendar.cupStateLength);
        answer.Schedule.push_back(std::string(rounds[round - 1]) + " " + clockText(start));
    }
}

Userteam teamOf(CallContext& context, const Entrant& entrant, const UserState& user, int side) {
    if (entrant.isUser) return user.team;
    return context.world.makeTeam(context.world.starterLineUp, entrant.id, entrant.name, 700000 + side * 100,
                                  false);
}

template <class Record>
std::string bytesOf(const Record& record) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return bytes ? std::string(bytes.get(), size_t(length)) : std::string();
}

// 60: a played match of a bracket, with both teams and the match, computed to its score.
void answerMatchLog(CallContext& context, const ts::getChampionshipMatchLog::Request& request,
                    ts::getChampionshipMatchLog::Response& answer) {
    const int code = request.MatchId % 2048;
    const int season = request.MatchId / 2048 % 128;
    const int32_t championshipId = request.MatchId / 2048 / 128;
    const auto cups = worldCups(context);
    const Championship* cup = request.MatchId > 0 ? cupByChampionshipId(cups, championshipId) : nullptr;
    const Match* match = matchOf(code);
    const int64_t edition =
        cup && int(cup->CurrentState) != kInvalid ? editionOfSeason(context, *cup, season, context.now) : -1;
    const CupClock clock = cup ? clockOf(context, *cup, context.now) : CupClock();
    const bool current = edition == clock.edition;
    if (!cup || !match || edition < 0 || !played(roundOf(code), current, clock.state)) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such match.");
        return;
    }
    const UserState& user = *context.user;
    const auto at =
        bracketOf(context, *cup, edition, current, clock.state, entrantUser(context, *cup, user, edition));
    const Entrant first = at.at(match->first);
    const Entrant second = at.at(match->second);
    const auto [a, b] = scoreOf(cup->ChampionshipId, edition, code);
    const Userteam team0 = teamOf(context, first, user, 0);
    const Userteam team1 = teamOf(context, second, user, 1);
    context.match.seed(uint64_t(request.MatchId));
    const clubsim::structs::GameResult result = context.match.play(team0, team1, ForcedScore{a, b});
    auto& log = answer.ChampionshipMatchLog;
    log.__set_Id(request.MatchId);
    log.__set_UserId0(first.id);
    log.__set_UserName0(first.name);
    log.__set_UserProfile0(first.profile);
    log.__set_UserId1(second.id);
    log.__set_UserName1(second.name);
    log.__set_UserProfile1(second.profile);
    log.__set_Score0(int8_t(a));
    log.__set_Score1(int8_t(b));
    log.__set_UserTeam0(bytesOf(team0));
    log.__set_UserTeam1(bytesOf(team1));
    log.__set_Playback(bytesOf(result));
    answer.__set_Result(0);
}

// How far the entrant at position 4 came in an edition: the stage it went out in.
std::string stageReached(const Championship& cup, int64_t edition) {
    const char* stages[] = {"Last 16", "Quarter-finals", "Semi-finals", "Final", "Champion"};
    int position = 4;
    int round = 0;
    for (const Match* next = nextMatchOf(position); next; next = nextMatchOf(position)) {
        const auto [a, b] = scoreOf(cup.ChampionshipId, edition, next->code);
        const bool won = next->first == position ? a > b : b > a;
        if (!won) break;
        position = next->code;
        ++round;
    }
    return stages[std::min(round, 4)];
}

// 61: the user's editions that are over: those of the history, then the latest sign-up of each
// cup once its edition is over.
void answerHistory(CallContext& context, const ts::getChampionshipHistory::Request&,
                   ts::getChampionshipHistory::Response& answer) {
    const auto cups = worldCups(context);
    auto add = [&](int32_t cupId, int64_t edition) {
        const Championship* cup = cupById(cups, cupId);
        if (!cup || int(cup->CurrentState) == kInvalid) return;
        if (edition >= editionAt(context, *cup, context.now)) return;
        ts::getChampionshipHistory::ChampionshipHistory entry;
        entry.__set_CId(cup->ChampionshipId);
        entry.__set_Name(cup->Name);
        entry.__set_Season(seasonOf(edition));
        entry.__set_Stage(stageReached(*cup, edition));
        answer.History.push_back(entry);
    };
    for (const auto& [cupId, edition] : context.user->cupHistory) add(cupId, edition);
    for (const auto& [cupId, kept] : context.user->cupSignUps) add(cupId, signedEdition(context, kept));
    answer.__set_Result(0);
}

// 62: the cup team's line-ups; a club that never set them plays with its own.
void answerCupFormation(CallContext& context, const ts::getChampionTeamFormation::Request&,
                        ts::getChampionTeamFormation::Response& answer) {
    const UserState& user = *context.user;
    const Userteam& team = user.cupTeam.Formations.empty() ? user.team : user.cupTeam;
    for (const auto& [id, formation] : team.Formations) answer.FormationList[id] = formation;
    answer.__set_currentFormationId(team.CurrentFormationId);
    answer.__set_Result(0);
}

// 66: a sign-up inside the window, for one running edition at a time, paid in diamonds.
void answerSignUp(CallContext& context, const ts::signUpChampion::Request& request,
                  ts::signUpChampion::Response& answer) {
    UserState& user = *context.user;
    const auto cups = worldCups(context);
    const Championship* cup = cupById(cups, request.CpInstanceId);
    auto refuse = [&answer](int result, const std::string& message) {
        answer.__set_Result(int8_t(result));
        answer.__set_Message(message);
    };
    if (!cup) return refuse(-1, "There is no such championship.");
    const CupClock clock = clockOf(context, *cup, context.now);
    if (clock.state != 0) return refuse(1, "Sign-up for " + cup->Name + " is closed.");
    if (signedUpFor(context, user, *cup, clock.edition))
        return refuse(2, "You are already signed up for " + cup->Name + ".");
    if (const Championship* other = otherSignUp(context, cups, user, cup->Id, context.now))
        return refuse(3, "You are signed up for " + other->Name + ".");
    if ((cup->LevelMin > 0 && user.base.Level < cup->LevelMin) ||
        (cup->LevelMax > 0 && user.base.Level > cup->LevelMax))
        return refuse(4, "Your club's level does not fit " + cup->Name + ".");
    if (user.base.HardMoney < cup->HardCost) return refuse(5, "You do not have enough diamonds.");
    user.base.__set_HardMoney(user.base.HardMoney - cup->HardCost);
    // The edition the new sign-up replaces stays in the history once it is over.
    auto kept = user.cupSignUps.find(cup->Id);
    if (kept != user.cupSignUps.end()) {
        const int64_t before = signedEdition(context, kept->second);
        if (before < clock.edition) {
            user.cupHistory.emplace_back(cup->Id, before);
            if (user.cupHistory.size() > kHistoryKept)
                user.cupHistory.erase(user.cupHistory.begin(),
                                      user.cupHistory.end() - long(kHistoryKept));
        }
    }
    user.cupSignUps[cup->Id] = clock.edition;
    context.changed = true;
    answer.__set_CpTeamId(user.id);
    answer.__set_Result(0);
    answer.__set_Message("You are signed up for " + cup->Name + ".");
}

// 67: a sign-up taken back while the sign-up is open; the price is not returned.
void answerSignOut(CallContext& context, const ts::signOutChampion::Request& request,
                   ts::signOutChampion::Response& answer) {
    UserState& user = *context.user;
    const auto cups = worldCups(context);
    const Championship* cup = cupById(cups, request.CpInstanceId);
    if (!cup || !signedUpNow(context, user, *cup, context.now)) {
        answer.__set_Result(1);
        answer.__set_Message("You are not signed up for this championship.");
        return;
    }
    if (clockOf(context, *cup, context.now).state != 0) {
        answer.__set_Result(2);
        answer.__set_Message(cup->Name + " has started; you cannot leave it now.");
        return;
    }
    user.cupSignUps.erase(cup->Id);
    context.changed = true;
    answer.__set_Result(0);
}

// 68: the user's played matches of the running edition, and whether the club is out.
void answerResults(CallContext& context, const ts::getChampionshipResults::Request& request,
                   ts::getChampionshipResults::Response& answer) {
    const UserState& user = *context.user;
    const auto cups = worldCups(context);
    const Championship* cup = cupById(cups, request.ChampionshipInstanceId);
    answer.__set_Result(0);
    if (!cup || !signedUpNow(context, user, *cup, context.now)) return;
    const CupClock clock = clockOf(context, *cup, context.now);
    const int state = clock.state;
    const auto at = bracketOf(context, *cup, clock.edition, true, state, &user);
    int position = 4;
    for (const Match* next = nextMatchOf(position); next; next = nextMatchOf(position)) {
        if (!played(roundOf(next->code), true, state)) break;
        const bool first = next->first == position;
        const Entrant& opponent = at.at(first ? next->second : next->first);
        const auto [a, b] = scoreOf(cup->ChampionshipId, clock.edition, next->code);
        ts::getChampionshipResults::ChampionshipMatchResult line;
        line.__set_Id(matchIdOf(cup->ChampionshipId, seasonOf(clock.edition), next->code));
        line.__set_opId(opponent.id);
        line.__set_opName(opponent.name);
        line.__set_opProfile(opponent.profile);
        line.__set_CalcRound(int16_t(roundOf(next->code)));
        line.__set_myScore(first ? a : b);
        line.__set_opScore(first ? b : a);
        answer.ChampionshipMatchResults.push_back(line);
        if ((first ? a : b) < (first ? b : a)) {
            answer.__set_WashedOut(true);
            break;
        }
        position = next->code;
    }
}

// 79: the guild cup's vote. A member of the guild signs it up for the guild cup's edition running
// (kept with the member, `guildCupVote`); the guild's summary (70) then carries VoteLeague 1 for
// every member until the next edition. A second vote of the edition is answered as the first.
void answerGuildVote(CallContext& context, const ts::voteGuildLeague::Request& request,
                     ts::voteGuildLeague::Response& answer) {
    UserState& user = *context.user;
    if (user.guildId == 0) {
        answer.__set_Result(-1);
        answer.__set_Message("Your club is in no guild.");
        return;
    }
    if (request.GuildId != user.guildId) {
        answer.__set_Result(-2);
        answer.__set_Message("You are not in this guild.");
        return;
    }
    const int64_t edition = guildCupEdition(context);
    if (edition >= 0 && user.guildCupVote != edition) {
        user.guildCupVote = edition;
        context.changed = true;
    }
    answer.__set_Result(0);
}

// 142: the stakes on a match are totals; the difference to the stakes held is charged in
// betting money (a lowered stake gives the difference back). No stake below 0, no charge beyond
// the money.
void answerStake(CallContext& context, const ts::bidGambling::Request& request,
                 ts::bidGambling::Response& answer) {
    UserState& user = *context.user;
    if (request.GamblingMatchId <= 0 || request.AWin < 0 || request.BWin < 0 || request.Draw < 0) {
        answer.__set_Result(-1);
        answer.__set_Message("That is not a stake.");
        return;
    }
    std::vector<int32_t>& held = user.stakes[request.GamblingMatchId];
    held.resize(3, 0);
    const int64_t cost = int64_t(request.AWin) + request.BWin + request.Draw - held[0] - held[1] - held[2];
    if (cost > user.base.GamblingMoney) {
        if (held == std::vector<int32_t>{0, 0, 0}) user.stakes.erase(request.GamblingMatchId);
        answer.__set_Result(1);
        answer.__set_Message("You do not have enough betting money.");
        return;
    }
    held = {request.AWin, request.BWin, request.Draw};
    user.base.__set_GamblingMoney(int32_t(user.base.GamblingMoney - cost));
    context.changed = true;
    answer.__set_GamblingMoneyCost(int32_t(cost));
    answer.__set_Result(0);
}

}  // namespace

int64_t guildCupEdition(CallContext& context) {
    for (const auto& entry : worldCups(context)) {
        const Championship& cup = entry.second;
        if (cup.ChampionshipType == 1 && int(cup.CurrentState) != kInvalid)
            return editionAt(context, cup, context.now);
    }
    return -1;
}

bool guildCupVoted(CallContext& context, int32_t guildId) {
    if (context.state.cupVotedGuilds.count(guildId) != 0) return true;
    const int64_t edition = guildCupEdition(context);
    if (edition < 0) return false;
    for (const auto& entry : context.state.users)
        if (entry.second.guildId == guildId && entry.second.guildCupVote == edition) return true;
    return false;
}

void registerCupCalls(CallTable& table) {
    table.on<56>(answerCups);
    table.on<57>(answerState);
    table.on<58>(answerVsMap);
    table.on<59>(answerSchedule);
    table.on<60>(answerMatchLog);
    table.on<61>(answerHistory);
    table.on<62>(answerCupFormation);
    table.on<66>(answerSignUp);
    table.on<67>(answerSignOut);
    table.on<68>(answerResults);
    table.on<79>(answerGuildVote);
    table.on<142>(answerStake);
}

}  // namespace clubsim::gameserver
