// The records of the social, guild, championship, league, PvP, ladder, task, achievement, betting and
// notice calls where they depart from the plain shape: declared defaults, enumeration tables, raw
// binary fields, the one record with an equality of its own, and the field ids that break the
// usual numbering, checked on the encoded bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameResult_types.h"
#include "answerWinningQuestions_types.h"
#include "confirmJoinGuild_types.h"
#include "getBroadcasting_types.h"
#include "getChampionshipMatchLog_types.h"
#include "getChampionshipResults_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChampionshipVsMap_types.h"
#include "getChampionships_types.h"
#include "getGamblingMatchs_types.h"
#include "getGuildDetail_types.h"
#include "getGuildList_types.h"
#include "getHelp_types.h"
#include "getLeaderBoard_types.h"
#include "getPvPMatchDetail_types.h"
#include "getPvPMatchLog_types.h"
#include "getSystemNotice_types.h"
#include "getTasks_types.h"
#include "goods_types.h"
#include "promoteGuildManager_types.h"
#include "readPvPMatchLog_types.h"
#include "recommendGuildPlayer_types.h"
#include "responceFriend_types.h"
#include "searchOpponent_types.h"
#include "signUpChampion_types.h"
#include "tests/protocol/ThriftWire.h"
#include "userCamp_types.h"
#include "userQuest_types.h"
#include "userteam_types.h"
#include "voteGuildLeague_types.h"

namespace clubsim::transport::getTasks {
// Defined beside the enumeration by the generated code, in declaration order.
extern int _kTASK_ID_DEFValues[];
// Runs parallel to _kTASK_ID_DEFValues: the same index in both arrays gives one name and its
// number. Neither declaration states a length, so whoever walks them must bring its own bound.
extern const char* _kTASK_ID_DEFNames[];
}  // namespace clubsim::transport::getTasks

namespace {

namespace transport = clubsim::transport;
namespace structs = clubsim::structs;
using wire::decode;
using wire::decodeInto;
using wire::encode;

// The wire types and ids of the top-level fields of one encoding, in the order written.
std::vector<std::pair<int, int>> typesAndIds(const std::string& bytes) {
    // Each pair puts the type before the id, the reverse of how the parsed fields are unpacked, so
    // {8, 5} reads as an i32 numbered 5.
    std::vector<std::pair<int, int>> out;
    for (const auto& [id, value] : wire::parse(bytes).fields) out.emplace_back(value.type, id);
    return out;
}

// The count constructor is needed here: a string made from the literal "\0" alone would end at the
// zero and come out empty.
const std::string kStopOnly(1, '\0');

// A field declared with a default holds it, flag set, in a fresh record and in one decoded from a
// body holding only the stop byte; and a fresh record writes it, so that reading that encoding over
// another value brings the default back.
struct DefaultCase {
    const char* name;
    // Runs only when the test's loop calls it, and returns a result rather than asserting, so that
    // the failure message can tell which of the three stages broke.
    std::function<::testing::AssertionResult()> holds;
};

// One use expands to a whole DefaultCase with its trailing comma, so the rows need nothing between
// them. For the wire check, `other` first gets a value unlike the default: with a default of true,
// F(0) gives false; with a default equal to F(), F(1) is taken. Its flag is lowered too. If the
// encoder left the field out, both would stay that way and the stage would fail. The field's type
// must therefore be constructible from 0 and 1.
#define CLUBSIM_DEFAULT(call, Record, Field, value)                                         \
    DefaultCase{#call "::" #Record "::" #Field, [] {                                        \
                    using R = transport::call::Record;                                      \
                    using F = decltype(R::Field);                                           \
                    const F expected = F(value);                                            \
                    const R fresh;                                                          \
                    if (!(fresh.Field == expected) || !fresh.__isset.Field)                 \
                        return ::testing::AssertionFailure() << "fresh record";             \
                    const R empty = decode<R>(kStopOnly);                                   \
                    if (!(empty.Field == expected) || !empty.__isset.Field)                 \
                        return ::testing::AssertionFailure() << "decoded from a stop byte"; \
                    R other;                                                                \
                    other.Field = F(expected == F() ? 1 : 0);                               \
                    other.__isset.Field = false;                                            \
                    decodeInto(encode(R()), other);                                         \
                    if (!(other.Field == expected) || !other.__isset.Field)                 \
                        return ::testing::AssertionFailure() << "not on the wire";          \
                    return ::testing::AssertionSuccess();                                   \
                }},

TEST(SocialRecordDefaults, DeclaredDefaultsStartWithTheirFlagSetAndGoOnTheWire) {
    // The rows are included inside the braces of this initializer, so the macro has to be defined
    // above this point and can be dropped as soon as the test ends.
    const std::vector<DefaultCase> cases = {
#include "tests/protocol/defaults_social.inc"
    };
    // The loop would pass just as well over a table that had lost rows, so the count is pinned.
    // Adding or removing a default means changing this number as well.
    ASSERT_EQ(cases.size(), 17u);
    for (const auto& c : cases) EXPECT_TRUE(c.holds()) << c.name;
}
#undef CLUBSIM_DEFAULT

// The body is built by hand because the encoder would write the defaults itself. It holds field
// 10, a list of one struct, whose only field is 1 with the value 31; the first stop closes the
// entry and the second closes the response.
TEST(SocialRecordDefaults, FieldWithDefaultKeepsItWhenTheAnswerLacksIt) {
    // A log entry sent with its id alone is a defence that has not been revenged yet.
    const std::string body = wire::Bytes()
                                 .field(wire::kList, 10)
                                 .list(wire::kStruct, 1)
                                 .field(wire::kI32, 1)
                                 .i32(31)
                                 .stop()
                                 .stop()
                                 .bytes();
    const auto decoded = decode<transport::getPvPMatchLog::Response>(body);
    // Stops the test here if the list came back empty, since the next line indexes its first
    // element.
    ASSERT_EQ(decoded.PvPMatchLogList.size(), 1u);
    const auto& entry = decoded.PvPMatchLogList[0];
    EXPECT_EQ(entry.Id, 31);
    EXPECT_TRUE(entry.beAttack);
    EXPECT_TRUE(entry.__isset.beAttack);
    EXPECT_FALSE(entry.Revenged);
    EXPECT_TRUE(entry.__isset.Revenged);
    // The contrast to the flags above: opName was not sent either, and its flag stays down. The
    // raised flags on beAttack and Revenged thus come from their declared defaults and not from
    // the reader.
    EXPECT_FALSE(entry.__isset.opName);
}

TEST(SocialRecordDefaults, OptionWrappersStartUndefinedAndAreAlwaysWritten) {
    // The three wrappers are held as named objects because each Request is a temporary and the
    // loop below takes their addresses.
    const structs::OptI32 userQuestClaim = transport::userQuest::Request().ClaimQuestReward;
    const structs::OptI32 userQuestView = transport::userQuest::Request().ViewQuestsOfType;
    const structs::OptI32 campId = transport::userCamp::Request().OptNewCampId;
    for (const structs::OptI32* option : {&userQuestClaim, &userQuestView, &campId}) {
        EXPECT_EQ(option->Value, 0);
        EXPECT_FALSE(option->IsDefined);
        EXPECT_TRUE(option->__isset.IsDefined);
    }
    // Two levels of flags are at work. Inside the wrapper, IsDefined has its flag raised from the
    // start, while the request's own flag for the wrapper is down until something raises it.
    EXPECT_FALSE(transport::userQuest::Request().__isset.ClaimQuestReward);
    EXPECT_FALSE(transport::userCamp::Request().__isset.OptNewCampId);

    // Nothing was set on this request, yet its fields are all on the wire: type 12 is a struct and
    // type 8 an i32. Lowered flags do not keep a wrapper from being written.
    EXPECT_EQ(typesAndIds(encode(transport::userQuest::Request())),
              (std::vector<std::pair<int, int>>{{12, 1}, {8, 5}, {12, 10}, {12, 20}}));
    // With only a stop byte to read, the wrapper's state can come from nowhere but the
    // construction of the request.
    const auto decoded = decode<transport::userQuest::Request>(kStopOnly);
    EXPECT_FALSE(decoded.ViewQuestsOfType.IsDefined);
    EXPECT_TRUE(decoded.ViewQuestsOfType.__isset.IsDefined);
}

// The enumerations of these calls, as value-to-name maps.
struct EnumCase {
    const char* name;
    // Points at the generated map itself, so the test reads what the program reads.
    const std::map<int, const char*>* valuesToNames;
    // Holds std::string and not const char*, so that names are compared by their text. The order
    // of the rows in the table does not matter, as the map sorts them by value.
    std::map<int, std::string> expected;
};

// Whole maps are compared, so a missing, an added and a renamed value each make the case fail.
TEST(SocialEnumerations, ValueToNameMapsHoldEveryDistinctValue) {
    const std::vector<EnumCase> cases = {
        {"FriendResponceType",
         &transport::responceFriend::_FriendResponceType_VALUES_TO_NAMES,
         {{0, "FRP_PASS"}, {1, "FRP_REFUSE"}}},
        {"GUILD_LIST_TYPE",
         &transport::getGuildList::_GUILD_LIST_TYPE_VALUES_TO_NAMES,
         {{0, "GLT_ALL"}, {1, "GLT_RECOMMEND"}, {2, "GLT_SEARCH"}}},
        {"CONFIRM_RESULT",
         &transport::confirmJoinGuild::_CONFIRM_RESULT_VALUES_TO_NAMES,
         {{1, "ACCEPT"}, {0, "REJECT"}}},
        {"PROMOTE_RESULT",
         &transport::promoteGuildManager::_PROMOTE_RESULT_VALUES_TO_NAMES,
         {{1, "UPGRADE"}, {0, "DEGRADE"}}},
        {"RECOMMEND_RESULT",
         &transport::recommendGuildPlayer::_RECOMMEND_RESULT_VALUES_TO_NAMES,
         {{1, "RECOMMEND"}, {0, "REMOVE"}}},
        {"LeadBoardDef",
         &transport::getLeaderBoard::_LeadBoardDef_VALUES_TO_NAMES,
         {{0, "PLAYER"}, {1, "GUILD"}, {2, "TOP_PLAYER"}, {3, "CREDIT"}, {4, "REPUTATION"}}},
        {"FansMoney", &transport::searchOpponent::_FansMoney_VALUES_TO_NAMES, {{0, "FANS"}, {1, "MONEY"}}},
        {"WinLose", &transport::searchOpponent::_WinLose_VALUES_TO_NAMES, {{0, "WIN"}, {1, "LOSE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The generated map holds const char*, and comparing two such maps would compare
        // addresses. Copying the names into strings first makes the comparison one of text.
        std::map<int, std::string> actual;
        for (const auto& [value, name] : *c.valuesToNames) actual[value] = name;
        EXPECT_EQ(actual, c.expected);
    }
}

// Two tables are checked against one list. The arrays keep a place for each declared name, the
// repeated value included, while the map can hold only one name for 277.
TEST(SocialEnumerations, TaskIdsKeepDeclarationOrderAndTheRepeatedValueNamesTheFirst) {
    namespace gt = transport::getTasks;
    // Every task id in declaration order; LEVEL_GIFT_55 and LEVEL_GIFT_60 share 277.
    const std::vector<std::pair<std::string, int>> declared = {
        {"FIRST_DEPOSIT", 1},      {"DAILY_SIGN", 2},       {"DAILY_ENERGY_NOON", 3},
        {"DAILY_ENERGY_NIGHT", 4}, {"NEWBIE", 6},           {"VIP_WEEKLY_START", 257},
        {"VIP_WEEKLY_2", 258},     {"VIP_WEEKLY_3", 259},   {"VIP_WEEKLY_4", 260},
        {"VIP_WEEKLY_5", 261},     {"VIP_WEEKLY_6", 262},   {"VIP_WEEKLY_7", 263},
        {"VIP_WEEKLY_8", 264},     {"VIP_WEEKLY_9", 265},   {"VIP_WEEKLY_END", 266},
        {"LEVEL_GIFT_START", 267}, {"LEVEL_GIFT_10", 268},  {"LEVEL_GIFT_15", 269},
        {"LEVEL_GIFT_20", 270},    {"LEVEL_GIFT_25", 271},  {"LEVEL_GIFT_30", 272},
        {"LEVEL_GIFT_35", 273},    {"LEVEL_GIFT_40", 274},  {"LEVEL_GIFT_45", 275},
        {"LEVEL_GIFT_50", 276},    {"LEVEL_GIFT_55", 277},  {"LEVEL_GIFT_60", 277},
        {"LEVEL_GIFT_65", 279},    {"LEVEL_GIFT_70", 280},  {"LEVEL_GIFT_75", 281},
        {"LEVEL_GIFT_80", 282},    {"LEVEL_GIFT_85", 283},  {"LEVEL_GIFT_90", 284},
        {"LEVEL_GIFT_95", 285},    {"LEVEL_GIFT_END", 286},
    };
    // This count is the only bound on the loop below, which indexes arrays of undeclared length. A
    // longer list here would read past their end.
    ASSERT_EQ(declared.size(), 35u);
    for (size_t i = 0; i < declared.size(); ++i) {
        SCOPED_TRACE(declared[i].first);
        // The right-hand side is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(gt::_kTASK_ID_DEFNames[i], declared[i].first);
        EXPECT_EQ(gt::_kTASK_ID_DEFValues[i], declared[i].second);
    }

    const auto& names = gt::_TASK_ID_DEF_VALUES_TO_NAMES;
    // The 35 declared names share 34 distinct values, because 277 occurs twice.
    EXPECT_EQ(names.size(), 34u);
    // Must hold before the next line, since at() throws for a key that is not there.
    ASSERT_EQ(names.count(277), 1u);
    EXPECT_STREQ(names.at(277), "LEVEL_GIFT_55");
    // LEVEL_GIFT_60 takes 277 again and LEVEL_GIFT_65 goes on at 279, so no name has the number
    // 278.
    EXPECT_EQ(names.count(278), 0u);
    std::map<int, std::string> firstNames;
    // emplace leaves an existing key alone, so the first name wins: 277 gets LEVEL_GIFT_55, and
    // the later LEVEL_GIFT_60 changes nothing. Assigning through operator[] would keep the last
    // name instead.
    for (const auto& [name, value] : declared) firstNames.emplace(value, name);
    // Both maps have 34 keys, so agreement on each name in the generated one means that they are
    // equal. A value that was never declared makes at() throw, which also fails the test.
    for (const auto& [value, name] : names) EXPECT_EQ(firstNames.at(value), name) << value;
}

// Raw bytes with zeros, a high byte and the encoding of a whole record behind them.
std::string blobWith(const std::string& record) {
    // The zero at the front catches a reader that treats the field as a C string, since it would
    // return nothing at all. The three zeros at the end catch one that trims the tail.
    return wire::Bytes().byte(0x00).byte(0xFF).byte(0x00).byte(0x00).byte(0x7F).raw(record).bytes() +
           std::string(3, '\0');
}

TEST(SocialBinaryFields, BytesWithZerosComeBackUnchanged) {
    structs::GameResult game;
    // A negative key and a zero value belong to the sample on purpose of coverage: 0.0 is encoded
    // as eight zero bytes, which gives the payload its zeros.
    game.InitialHps[3] = 87.5;
    game.InitialHps[-2] = 0.0;
    structs::Userteam side0;
    // The length is spelled out so that the zero inside the name survives; without it the string
    // would be just "a".
    side0.Name = std::string("a\0b", 3);
    structs::Userteam side1;
    structs::structGoodsList goods;
    goods.GoodsList.resize(2);
    const std::string gameBytes = encode(game);
    // Guards the sample itself: without a zero byte in it, the round trips below would say nothing
    // about zeros.
    ASSERT_NE(gameBytes.find('\0'), std::string::npos);

    transport::getChampionshipMatchLog::Response cup;
    // Here an encoded record travels as the content of a string field in another record. A value
    // from blobWith is compared by its bytes only, because it starts with a stop byte and would
    // decode as an empty record. Plain encodings are also decoded again and compared as records.
    cup.ChampionshipMatchLog.UserTeam0 = blobWith(encode(side0));
    cup.ChampionshipMatchLog.UserTeam1 = encode(side1);
    cup.ChampionshipMatchLog.Playback = gameBytes;
    const auto cupBack = decode<transport::getChampionshipMatchLog::Response>(encode(cup));
    EXPECT_EQ(cupBack.ChampionshipMatchLog.UserTeam0, cup.ChampionshipMatchLog.UserTeam0);
    EXPECT_EQ(cupBack.ChampionshipMatchLog.UserTeam1, cup.ChampionshipMatchLog.UserTeam1);
    EXPECT_EQ(cupBack.ChampionshipMatchLog.Playback, gameBytes);
    EXPECT_TRUE(decode<structs::GameResult>(cupBack.ChampionshipMatchLog.Playback) == game);
    EXPECT_TRUE(decode<structs::Userteam>(cupBack.ChampionshipMatchLog.UserTeam1) == side1);

    // The plain and the wrapped side change places against the cup record above, so opTeam is the
    // one that can be decoded at the end.
    transport::getPvPMatchDetail::Response pvp;
    pvp.PvPMatchDetail.opTeam = encode(side0);
    pvp.PvPMatchDetail.myTeam = blobWith(encode(side1));
    pvp.PvPMatchDetail.playback = blobWith(gameBytes);
    const auto pvpBack = decode<transport::getPvPMatchDetail::Response>(encode(pvp));
    EXPECT_EQ(pvpBack.PvPMatchDetail.opTeam, pvp.PvPMatchDetail.opTeam);
    EXPECT_EQ(pvpBack.PvPMatchDetail.myTeam, pvp.PvPMatchDetail.myTeam);
    EXPECT_EQ(pvpBack.PvPMatchDetail.playback, pvp.PvPMatchDetail.playback);
    EXPECT_TRUE(decode<structs::Userteam>(pvpBack.PvPMatchDetail.opTeam) == side0);

    // The log entry is encoded on its own, without a response around it. Its list holds two goods
    // left at their initial values, so the count must survive as well.
    transport::getPvPMatchLog::structPvPMatchLog entry;
    entry.piecesList = encode(goods);
    const auto entryBack = decode<transport::getPvPMatchLog::structPvPMatchLog>(encode(entry));
    EXPECT_EQ(entryBack.piecesList, entry.piecesList);
    EXPECT_TRUE(decode<structs::structGoodsList>(entryBack.piecesList) == goods);
}

// An empty binary field must not vanish from the encoding. The test looks for its header followed
// by a length of zero anywhere in the bytes.
TEST(SocialBinaryFields, EmptyBytesAreWrittenAsZeroLength) {
    const std::string bytes = encode(transport::getChampionshipMatchLog::structChampionshipMatchLog());
    for (int16_t id : {45, 50, 55}) {
        // For id 45 this is seven bytes, 0B 00 2D 00 00 00 00: the string type, the id in two
        // bytes and the length in four.
        const std::string header = wire::Bytes().field(wire::kString, id).i32(0).bytes();
        EXPECT_NE(bytes.find(header), std::string::npos) << id;
    }
    const auto back = decode<transport::getChampionshipMatchLog::structChampionshipMatchLog>(bytes);
    EXPECT_TRUE(back.Playback.empty());
    // The flag is what tells a field that arrived empty from one that never arrived.
    EXPECT_TRUE(back.__isset.Playback);
}

transport::getSystemNotice::SystemNotice notice(int titleColor, const std::string& title, int bodyColor,
                                                const std::string& body) {
    // The members are assigned directly and not through setters, so the flags stay as construction
    // left them. The equality tests below depend on being able to raise them separately.
    transport::getSystemNotice::SystemNotice n;
    n.Title.Color = titleColor;
    n.Title.Content = title;
    n.Contents.Color = bodyColor;
    n.Contents.Content = body;
    return n;
}

TEST(SystemNoticeEquality, ComparesColoursAndTextsButNotFlags) {
    const auto base = notice(0xFF0000, "News", 0x00FF00, std::string("line\0one", 8));
    // Flags are raised at three places, in the notice itself, in its title and in its contents, so
    // that a comparison of flags at any of these levels would show.
    auto flagged = base;
    flagged.__isset.Title = true;
    flagged.Contents.__isset.Content = true;
    flagged.Title.__isset.Color = true;
    EXPECT_TRUE(base == flagged);

    struct Case {
        const char* what;
        transport::getSystemNotice::SystemNotice other;
    };
    // Each case departs from the base in one respect, so a failure names the part that was
    // ignored. The last two changes lie behind the zero byte: "line", the zero and "one" make 8
    // bytes, and the ninth is one more zero. A comparison that stopped at the first zero would
    // miss both.
    const std::vector<Case> differing = {
        {"title colour", notice(0xFF0001, "News", 0x00FF00, std::string("line\0one", 8))},
        {"title text", notice(0xFF0000, "Newz", 0x00FF00, std::string("line\0one", 8))},
        {"body colour", notice(0xFF0000, "News", 0x00FF01, std::string("line\0one", 8))},
        {"one byte of the body", notice(0xFF0000, "News", 0x00FF00, std::string("line\0onf", 8))},
        {"body length", notice(0xFF0000, "News", 0x00FF00, std::string("line\0one\0", 9))},
    };
    for (const auto& c : differing) EXPECT_FALSE(base == c.other) << c.what;
}

// The saved notices are filled by plain assignment and the others by the reader, which raises
// flags as it goes. They can match only because equality looks at the contents.
TEST(SystemNoticeEquality, SavedNoticesReadBackEqual) {
    transport::getSystemNotice::Response saved;
    saved.SystemNotices = {notice(1, "A", 2, "first|line"), notice(0xABCDEF, "", 0, "")};
    const auto back = decode<transport::getSystemNotice::Response>(encode(saved));
    // The loop indexes both lists by the same counter, so their lengths have to agree first.
    ASSERT_EQ(back.SystemNotices.size(), saved.SystemNotices.size());
    for (size_t i = 0; i < back.SystemNotices.size(); ++i)
        EXPECT_TRUE(back.SystemNotices[i] == saved.SystemNotices[i]) << i;
}

// Records whose field ids break the usual pattern: the top-level fields in the order written.
struct IdCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, int>> typesAndIds;
    // A field header with its value behind it, which ties the value to one id and type; the list
    // of pairs alone does not show values.
    std::string mustContain;
};

TEST(SocialFieldIds, UnusualIdsStandOnTheWireAsDeclared) {
    // The sample values are chosen to be recognisable in the bytes: 0x01020304 and 0x1234 have a
    // different value in each byte, so a swapped byte order would show. The -1 of answerId is a
    // single byte on the wire, 0xFF.
    transport::getSystemNotice::Request notices;
    notices.UserId = 0x01020304;
    transport::recommendGuildPlayer::Request recommend;
    recommend.PositionId = 0x1234;
    recommend.RecommendResult = transport::recommendGuildPlayer::RECOMMEND_RESULT::RECOMMEND;
    transport::voteGuildLeague::Request vote;
    vote.GuildId = 77;
    transport::answerWinningQuestions::Request answer;
    answer.answerId = -1;

    const std::vector<IdCase> cases = {
        {"getSystemNotice::Request",
         encode(notices),
         {{12, 1}, {8, 2}},
         wire::Bytes().field(wire::kI32, 2).i32(0x01020304).bytes()},
        {"recommendGuildPlayer::Request",
         encode(recommend),
         {{12, 1}, {8, 5}, {8, 10}, {6, 12}, {8, 15}, {8, 20}},
         wire::Bytes().field(wire::kI16, 12).i16(0x1234).bytes()},
        {"recommendGuildPlayer::Response",
         encode(transport::recommendGuildPlayer::Response()),
         {{3, 1}, {11, 2}, {13, 10}},
         ""},
        {"voteGuildLeague::Request",
         encode(vote),
         {{12, 1}, {8, 5}, {8, 15}},
         wire::Bytes().field(wire::kI32, 15).i32(77).bytes()},
        {"answerWinningQuestions::Request",
         encode(answer),
         {{12, 1}, {8, 5}, {8, 10}, {8, 15}, {3, 20}},
         wire::Bytes().field(wire::kByte, 20).byte(0xFF).bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the complete list also catches a field too many or a changed order, such as
        // the i16 numbered 12 leaving its place between 10 and 15.
        EXPECT_EQ(typesAndIds(c.bytes), c.typesAndIds);
        EXPECT_NE(c.bytes.find(c.mustContain), std::string::npos);
    }
}

TEST(SocialFieldIds, SignUpAnswerCarriesItsTeamAsFieldThree) {
    transport::signUpChampion::Response response;
    // No flag is raised for these assignments, yet the three fields are expected in the encoding
    // below.
    response.Result = 0;
    response.Message = "ok";
    response.CpTeamId = 0x0A0B0C0D;
    const std::string expected = wire::Bytes()
                                     .field(wire::kByte, 1)
                                     .byte(0)
                                     .field(wire::kString, 2)
                                     .str("ok")
                                     .field(wire::kI32, 3)
                                     .i32(0x0A0B0C0D)
                                     .stop()
                                     .bytes();
    // The whole encoding is compared, stop byte included. On a mismatch the bytes are printed in
    // hex, as they are not readable as text.
    EXPECT_EQ(encode(response), expected) << wire::hex(encode(response));
    // Reads the bytes built by hand and not the encoder's output, so a mistake shared by writer
    // and reader cannot cancel out.
    const auto back = decode<transport::signUpChampion::Response>(expected);
    EXPECT_EQ(back.CpTeamId, 0x0A0B0C0D);
    EXPECT_TRUE(back.__isset.CpTeamId);
}

TEST(SocialFieldIds, ReadersSkipIdsTheyDoNotDeclare) {
    // A notice request carries UserId as field 2: a request that numbers it 5 does not take it.
    transport::getSystemNotice::Request notices;
    notices.UserId = 42;
    // Decoding one call's request as another's works because both put ClientInfo first. The i32 at
    // id 2 is unknown to this reader, so it is passed over and UserId keeps its 0.
    const auto asHelp = decode<transport::getHelp::Request>(encode(notices));
    EXPECT_EQ(asHelp.UserId, 0);
    EXPECT_FALSE(asHelp.__isset.UserId);
    EXPECT_TRUE(asHelp.__isset.ClientInfo);

    // A field 10 in a guild sign-up is skipped and the guild still arrives.
    const std::string body =
        wire::Bytes().field(wire::kI32, 10).i32(9).field(wire::kI32, 15).i32(77).stop().bytes();
    // Skipping field 10 has to consume exactly its four bytes of value; otherwise the reader would
    // not land on the header of field 15 and the 77 would be lost.
    const auto vote = decode<transport::voteGuildLeague::Request>(body);
    EXPECT_EQ(vote.GuildId, 77);
    EXPECT_FALSE(vote.__isset.UserId);
}

}  // namespace
