// The wire form of the account, login, club, squad, shop, payment and story call records: the exact
// bytes of one request of each header family, answers that carry unknown or mistyped fields, and
// the values and names of the calls' enumerations.

#include "buyJifenShopItem_types.h"
#include "buySoftMoney_types.h"
#include "calcMatch_types.h"
#include "changePasswd_types.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getPhoneByUUID_types.h"
#include "getPlayer_types.h"
#include "getServerList_types.h"
#include "getUpdatePacks_types.h"
#include "getUserBriefPlayers_types.h"
#include "iapCheck_types.h"
#include "refreshShop_types.h"
#include "tests/protocol/ThriftWire.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using clubsim::structs::structClientInfo;
using wire::Bytes;
namespace ct = clubsim::transport;

structClientInfo header() {
    structClientInfo h;
    h.Token = "game-token-1";
    h.Version = "1.0.3";
    h.UserId = 42;
    h.Channel = "tvbox";
    h.Device = "box,os9";
    h.UDID = "udid-9";
    h.AccountId = "acct-7";
    return h;
}

// The bytes of a header record as header() fills it, or of one at its defaults.
std::string headerBytes(bool filled = true) {
    const structClientInfo h = filled ? header() : structClientInfo();
    // clang-format off
    return Bytes()
        .field(wire::kString, 1).str(h.Token)
        .field(wire::kString, 2).str(h.Version)
        .field(wire::kI32, 3).i32(h.UserId)
        .field(wire::kString, 10).str(h.Channel)
        .field(wire::kString, 15).str(h.Device)
        .field(wire::kString, 100).str(h.UDID)
        .field(wire::kString, 200).str(h.AccountId)
        .stop()
        .bytes();
    // clang-format on
}

struct GoldenCase {
    const char* family;
    std::function<std::string()> encoded;
    std::string expected;
};

// clang-format off
std::vector<GoldenCase> goldenCases() {
    return {
        {"game server: header at 1, user id at 5",
         [] {
             ct::getChapters::Request r;
             r.ClientInfo = header();
             r.UserId = 42;
             return wire::encode(r);
         },
         Bytes().field(wire::kStruct, 1).raw(headerBytes()).field(wire::kI32, 5).i32(42).stop().bytes()},
        {"game server: header at 1, user id at 2",
         [] {
             ct::getGlobalVals::Request r;
             r.ClientInfo = header();
             r.UserId = 42;
             r.ClientMD5 = "0123456789abcdef0123456789abcdef";
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kStruct, 1).raw(headerBytes())
             .field(wire::kI32, 2).i32(42)
             .field(wire::kString, 5).str("0123456789abcdef0123456789abcdef")
             .stop()
             .bytes()},
        {"shops: header at 5, user id at 10",
         [] {
             ct::buyJifenShopItem::Request r;
             r.ClientInfo = header();
             r.UserId = 42;
             r.UniqueID = 3003;
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kStruct, 5).raw(headerBytes())
             .field(wire::kI32, 10).i32(42)
             .field(wire::kI32, 15).i32(3003)
             .stop()
             .bytes()},
        {"card lookup: header at 1, no user id",
         [] {
             ct::getPlayer::Request r;
             r.ClientInfo = header();
             r.UniqueId = 1201;
             r.Rank = 4;
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kStruct, 1).raw(headerBytes())
             .field(wire::kI32, 5).i32(1201)
             .field(wire::kI32, 10).i32(4)
             .stop()
             .bytes()},
        {"purchase receipt: header at 1, user id at 15, the order in the login-server form",
         [] {
             ct::iapCheck::Request r;
             r.ClientInfo = header();
             r.AppleRequest.UserId = 42;
             r.AppleRequest.Receipt = "b2s=";
             r.AppleRequest.OrderGUID = "order-1";
             r.ProductId = "gems.60";
             r.UserId = 42;
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kStruct, 1).raw(headerBytes())
             .field(wire::kStruct, 5)
                 .field(wire::kI32, 5).i32(42)
                 .field(wire::kString, 10).str("b2s=")
                 .field(wire::kString, 15).str("order-1")
                 .field(wire::kStruct, 100).raw(headerBytes(false))
                 .stop()
             .field(wire::kString, 10).str("gems.60")
             .field(wire::kI32, 15).i32(42)
             .stop()
             .bytes()},
        {"login server: user id at 1, header at 100",
         [] {
             ct::getServerList::Request r;
             r.UserId = 0;
             r.ClientInfo = header();
             return wire::encode(r);
         },
         Bytes().field(wire::kI32, 1).i32(0).field(wire::kStruct, 100).raw(headerBytes()).stop().bytes()},
        {"login server: user id at 5, header at 100",
         [] {
             ct::getUpdatePacks::Request r;
             r.Platform = ct::getUpdatePacks::PlatformType::PT_HOTFIXPACKAGE;
             r.UserId = 42;
             r.ClientPackId = 7;
             r.BossId = 3;
             r.ClientInfo = header();
             r.HotFix = true;
             r.LastHotFixTime = 1700000000;
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kI32, 1).i32(255)
             .field(wire::kI32, 5).i32(42)
             .field(wire::kI32, 10).i32(7)
             .field(wire::kI32, 20).i32(3)
             .field(wire::kStruct, 100).raw(headerBytes())
             .field(wire::kBool, 110).byte(1)
             .field(wire::kI32, 120).i32(1700000000)
             .stop()
             .bytes()},
        {"login server: header at 100, no user id",
         [] {
             ct::getPhoneByUUID::Request r;
             r.GUID = "platform-user-5";
             r.ClientInfo = header();
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kString, 5).str("platform-user-5")
             .field(wire::kStruct, 100).raw(headerBytes())
             .stop()
             .bytes()},
        {"account service: no header",
         [] {
             ct::changePasswd::Request r;
             r.Name = "player@example.org";
             r.OldPasswd = "old-secret";
             r.NewPasswd = "new-secret";
             return wire::encode(r);
         },
         Bytes()
             .field(wire::kString, 10).str("player@example.org")
             .field(wire::kString, 20).str("old-secret")
             .field(wire::kString, 30).str("new-secret")
             .stop()
             .bytes()},
    };
}
// clang-format on

TEST(CoreCallRecords, OneRequestOfEachHeaderFamilyWritesTheseExactBytes) {
    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(wire::hex(c.encoded()), wire::hex(c.expected));
    }
}

// The coin purchase answer: a flagged result, a field of an unknown id after the known ones, and
// two known ids arriving with other wire types (which leave the fields as construction set them,
// the declared default of CritNum included).
TEST(CoreCallRecords, AnswerWithUnknownTrailingFieldAndMistypedFieldsKeepsItsKnownFields) {
    // clang-format off
    const std::string bytes = Bytes()
                                  .field(wire::kByte, 1).byte(0x40)
                                  .field(wire::kString, 2).str("ok")
                                  .field(wire::kBool, 5).byte(1)
                                  .field(wire::kString, 6).str("20")
                                  .field(wire::kI32, 8).i32(5000)
                                  .field(wire::kI32, 12).i32(5500)
                                  .field(wire::kI32, 15).i32(3)
                                  .field(wire::kStruct, 99)
                                      .field(wire::kList, 1).list(wire::kString, 2).str("a").str("b")
                                      .field(wire::kMap, 2).map(wire::kI32, wire::kStruct, 1).i32(4)
                                          .field(wire::kI32, 1).i32(9)
                                          .stop()
                                      .stop()
                                  .stop()
                                  .bytes();
    // clang-format on

    const auto r = wire::decode<ct::buySoftMoney::Response>(bytes);

    EXPECT_EQ(r.Result, 0x40);
    EXPECT_EQ(r.Message, "ok");
    EXPECT_TRUE(r.isCritical);
    EXPECT_EQ(r.thisNewSoftGot, 5000);
    EXPECT_EQ(r.nextNewSoftGot, 5500);
    EXPECT_TRUE(r.__isset.Result && r.__isset.Message && r.__isset.isCritical && r.__isset.thisNewSoftGot &&
                r.__isset.nextNewSoftGot);
    EXPECT_EQ(r.thisHardCost, 0);
    EXPECT_FALSE(r.__isset.thisHardCost);
    EXPECT_EQ(r.CritNum, 1);
    EXPECT_TRUE(r.__isset.CritNum);
    EXPECT_FALSE(r.__isset.nextHardCost);
}

// The server list answer with its map arriving as a list: the whole container is skipped, the
// field after it and an unknown trailing map are read past.
TEST(CoreCallRecords, ContainerOfTheWrongKindIsSkippedWhole) {
    // clang-format off
    const std::string bytes = Bytes()
                                  .field(wire::kByte, 1).byte(0)
                                  .field(wire::kList, 5).list(wire::kStruct, 2)
                                      .field(wire::kI16, 10).i16(2).stop()
                                      .field(wire::kI16, 10).i16(5).field(wire::kString, 20).str("north").stop()
                                  .field(wire::kI16, 6).i16(7)
                                  .field(wire::kMap, 77).map(wire::kString, wire::kList, 1).str("k")
                                      .list(wire::kI32, 2).i32(1).i32(2)
                                  .stop()
                                  .bytes();
    // clang-format on

    const auto r = wire::decode<ct::getServerList::Response>(bytes);

    EXPECT_EQ(r.Result, 0);
    EXPECT_TRUE(r.ServerList.empty());
    EXPECT_FALSE(r.__isset.ServerList);
    EXPECT_EQ(r.DefaultServerId, 7);
    EXPECT_TRUE(r.__isset.DefaultServerId);
}

TEST(CoreCallRecords, EnumerationsHaveTheirValuesAndNames) {
    struct Case {
        const std::map<int, const char*>& names;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {ct::calcMatch::_MatchTeamType_VALUES_TO_NAMES, 0, "MTT_USER"},
        {ct::calcMatch::_MatchTeamType_VALUES_TO_NAMES, 1, "MTT_STORY"},
        {ct::calcMatch::_MeOp_VALUES_TO_NAMES, 0, "ME"},
        {ct::calcMatch::_MeOp_VALUES_TO_NAMES, 1, "OP"},
        {ct::calcMatch::_FansMoney_VALUES_TO_NAMES, 0, "FANS"},
        {ct::calcMatch::_FansMoney_VALUES_TO_NAMES, 1, "MONEY"},
        {ct::getUpdatePacks::_PlatformType_VALUES_TO_NAMES, 0, "PT_IOS"},
        {ct::getUpdatePacks::_PlatformType_VALUES_TO_NAMES, 1, "PT_ANDROID"},
        {ct::getUpdatePacks::_PlatformType_VALUES_TO_NAMES, 255, "PT_HOTFIXPACKAGE"},
        {ct::getUserBriefPlayers::_BRIEF_TEAM_TYPE_VALUES_TO_NAMES, 0, "BTT_CURRENT_TEAM"},
        {ct::getUserBriefPlayers::_BRIEF_TEAM_TYPE_VALUES_TO_NAMES, 1, "BTT_CHAMPION_TEAM"},
        {ct::refreshShop::_RefreshShopType_VALUES_TO_NAMES, 1, "RefreshShopNormal"},
        {ct::refreshShop::_RefreshShopType_VALUES_TO_NAMES, 2, "RefreshShopVIP"},
        {ct::refreshShop::_RefreshShopType_VALUES_TO_NAMES, 3, "RefreshShopPVP"},
        {ct::refreshShop::_RefreshType_VALUES_TO_NAMES, 1, "RefreshAuto"},
        {ct::refreshShop::_RefreshType_VALUES_TO_NAMES, 2, "RefreshManual"},
    };
    for (const Case& c : cases) {
        const auto it = c.names.find(c.value);
        ASSERT_NE(it, c.names.end()) << c.name;
        EXPECT_STREQ(it->second, c.name);
    }
    // Each table holds exactly the enumerators listed above.
    EXPECT_EQ(ct::calcMatch::_MatchTeamType_VALUES_TO_NAMES.size() +
                  ct::calcMatch::_MeOp_VALUES_TO_NAMES.size() +
                  ct::calcMatch::_FansMoney_VALUES_TO_NAMES.size() +
                  ct::getUpdatePacks::_PlatformType_VALUES_TO_NAMES.size() +
                  ct::getUserBriefPlayers::_BRIEF_TEAM_TYPE_VALUES_TO_NAMES.size() +
                  ct::refreshShop::_RefreshShopType_VALUES_TO_NAMES.size() +
                  ct::refreshShop::_RefreshType_VALUES_TO_NAMES.size(),
              std::size(cases));
}

}  // namespace
