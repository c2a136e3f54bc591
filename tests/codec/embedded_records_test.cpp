// Records carried encoded inside fields of an accepted answer: a replay's playback and squads, the
// goods of a PvP log entry, the yield of a player's disassembly.
#include "codec/EmbeddedRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/codec/FilledRecords.h"
#include "tests/support/LoggedTest.h"

namespace {

using clubsim::structs::GameResult;
using clubsim::structs::Userteam;
using Thriftserialize::MatchRecords;

// Puts encoded records into the string fields of replay and log structures, decodes them through
// the Thriftserialize helpers and compares the results with the originals. A replay is all or
// nothing: decodeMatchRecords fills the playback and both clubs, or returns false and leaves all
// three at their defaults. decodePieces and decodeDisassemblyYield have no such flag; they return
// the record itself, empty when the bytes cannot be read. The shared home and away teams carry
// different names, so clubs put in the wrong place show up.
class EmbeddedRecordsTest : public testsupport::LoggedTest {
protected:
    static Userteam team(const std::string& name) {
        Userteam t = filled::make<Userteam>();
        t.__set_Name(name);
        return t;
    }

    const GameResult playback = filled::make<GameResult>();
    const Userteam home = team("home");
    const Userteam away = team("away");
};

TEST_F(EmbeddedRecordsTest, AReplayGivesItsPlaybackAndTheTwoClubsInTheirPlaces) {
    clubsim::transport::getChampionshipMatchLog::structChampionshipMatchLog log;
    log.__set_Playback(filled::ownEncoding(playback));
    log.__set_UserTeam0(filled::ownEncoding(home));
    log.__set_UserTeam1(filled::ownEncoding(away));
    MatchRecords bracket;
    ASSERT_TRUE(Thriftserialize::decodeMatchRecords(log, &bracket));
    EXPECT_TRUE(bracket.playback == playback);
    EXPECT_EQ(bracket.club0.Name, "home");
    EXPECT_EQ(bracket.club1.Name, "away");
    EXPECT_TRUE(bracket.club0 == home);

    // In a PvP match the user's own team is club 0.
    clubsim::transport::getPvPMatchDetail::structPvPMatchDetail detail;
    detail.__set_playback(filled::ownEncoding(playback));
    detail.__set_myTeam(filled::ownEncoding(home));
    detail.__set_opTeam(filled::ownEncoding(away));
    MatchRecords pvp;
    ASSERT_TRUE(Thriftserialize::decodeMatchRecords(detail, &pvp));
    EXPECT_EQ(pvp.club0.Name, "home");
    EXPECT_EQ(pvp.club1.Name, "away");
    EXPECT_TRUE(pvp.playback == playback);
}

TEST_F(EmbeddedRecordsTest, AReplayWithAnyPartThatDoesNotDecodeIsRefusedWhole) {
    const std::string good[] = {filled::ownEncoding(playback), filled::ownEncoding(home),
                                filled::ownEncoding(away)};
    for (int broken = 0; broken < 3; ++broken) {
        // Nothing at all, the first half, and the full length with a first byte that is no Thrift
        // type. With three parts to break, that makes nine cases.
        const std::string damages[] = {std::string(), good[broken].substr(0, good[broken].size() / 2),
                                       std::string("\x61") + good[broken].substr(1)};
        for (const std::string& damage : damages) {
            SCOPED_TRACE("part " + std::to_string(broken) + ": " + std::to_string(damage.size()) + " bytes");
            // The parts are copied afresh for each case, so exactly one of them is damaged.
            std::string parts[] = {good[0], good[1], good[2]};
            parts[broken] = damage;
            clubsim::transport::getPvPMatchDetail::structPvPMatchDetail detail;
            detail.__set_playback(parts[0]);
            detail.__set_myTeam(parts[1]);
            detail.__set_opTeam(parts[2]);
            MatchRecords match;
            match.club0 = home;  // left from an earlier replay
            EXPECT_FALSE(Thriftserialize::decodeMatchRecords(detail, &match));
            // With broken at 2 the playback and club 0 are intact, and they still have to come
            // back as defaults.
            EXPECT_TRUE(match.playback == GameResult());
            EXPECT_TRUE(match.club0 == Userteam());
            EXPECT_TRUE(match.club1 == Userteam());
        }
    }
}

TEST_F(EmbeddedRecordsTest, PiecesAndDisassemblyYieldAreEmptyWhenTheirFieldDoesNotDecode) {
    const auto goods = filled::make<clubsim::structs::structGoodsList>();
    const auto yield = filled::make<clubsim::structs::structRewards>();
    ASSERT_EQ(goods.GoodsList.size(), 2u);
    // The filled records must differ from empty ones, or the checks for emptiness below would pass
    // without proving anything.
    ASSERT_NE(yield.SoftMoney, 0);

    clubsim::transport::getPvPMatchLog::structPvPMatchLog entry;
    clubsim::structs::Player player;
    const std::string goodsBytes = filled::ownEncoding(goods);
    const std::string yieldBytes = filled::ownEncoding(yield);
    entry.__set_piecesList(goodsBytes);
    player.__set_preDisGot(yieldBytes);
    EXPECT_TRUE(Thriftserialize::decodePieces(entry) == goods);
    EXPECT_TRUE(Thriftserialize::decodeDisassemblyYield(player) == yield);

    // Empty, a list of more goods than bytes, and one good behind an element type that is no
    // Thrift type.
    for (const std::string& bad : {std::string(), std::string("\x0f\x00\x01\x0c\x7f\xff\xff\xff", 8),
                                   std::string("\x0f\x00\x01\x61\x00\x00\x00\x01\x00\x00", 10)}) {
        // The lengths 8 and 10 are spelled out because the literals hold zero bytes, where a plain
        // string constructor would stop. The first literal declares 0x7fffffff goods, that is
        // 2147483647, with no byte behind the count.
        entry.__set_piecesList(bad);
        player.__set_preDisGot(bad);
        EXPECT_TRUE(Thriftserialize::decodePieces(entry).GoodsList.empty());
        const auto none = Thriftserialize::decodeDisassemblyYield(player);
        EXPECT_TRUE(none == clubsim::structs::structRewards());
        EXPECT_EQ(none.SoftMoney, 0);
    }
    // A player without a yield is no failure; damaged bytes are.
    EXPECT_EQ(engine::Log::count("deserialize failed"), 4);
}

}  // namespace
