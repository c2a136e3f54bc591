// The sixteen-team bracket: items by position code, the empty bracket, the lit side, the
// mirrored replay buttons, emblems or pictures, the focus, and the replay request and its answer.
#include <gtest/gtest.h>

#include "game/AClub.h"
#include "getChampionshipMatchLog_types.h"
#include "match/MenuLoadingIngame.h"
#include "screens/cups/MenuChart16.h"
#include "tests/screens/cups_test_support.h"

namespace {

using namespace cupstest;
using Info = ts::getChampionshipVsMap::ChampionshipVsInfo;

// Shared base of the bracket tests. openChart fills a chart from a map of position codes to
// entries, entry builds one such side, and itemAt tells which layout landed under a position's
// anchor.
class CupBracketTest : public CupTest {
protected:
    tq::MenuChart16* openChart(const tq::MenuChart16::VsMap& map, bool guild = false) {
        return open<tq::MenuChart16>([&](tq::MenuChart16* chart) {
            chart->setIsGuild(guild);
            chart->setVsMap(map);
            chart->setChampionshipName("Harbour");
            chart->setChampionshipNameIcon("title");
            chart->setChampionshipIcon("cup1");
            // The season is counted from zero here: 2 shows as "Season 3" in the cup's title.
            chart->setSeason(2);
        });
    }
    // The picture follows from the id modulo 4, so ids 1 and 41 both get avatar1.png and 42 gets
    // avatar2.png. The score is narrowed to int8_t, so keep it within 127.
    static Info entry(int id, const std::string& name, int score, int matchId) {
        Info info;
        info.__set_UserId(id);
        info.__set_UserName(name);
        info.__set_UserProfile("avatar" + std::to_string(id % 4) + ".png");
        info.__set_Score(int8_t(score));
        info.__set_MatchId(matchId);
        return info;
    }
    // The item under a position's anchor: its layout's root name.
    std::string itemAt(int code) {
        // A missing anchor and an anchor without children both give the empty string, so callers
        // can compare names without a null check.
        engine::Node* anchor = find("t" + std::to_string(code));
        if (!anchor || anchor->getChildren().empty()) return "";
        return anchor->getChildren()[0]->getName();
    }
};

TEST_F(CupBracketTest, EachCodeTakesItsItemAndPlace) {
    tq::MenuChart16::VsMap map;
    // Code 12 is left out on purpose; the check for a position without an entry relies on it.
    for (int code : {4, 16, 48, 60, 64, 256, 1024, 68, 80, 112, 192})
        map[code] = entry(code, "Club " + std::to_string(code), 1, 0);
    openChart(map);
    struct Case {
        int code;
        const char* item;
        engine::Vec2 at;
    };
    // The side follows the code, not the round: 4, 16, 48 and 60 take the left item, 64 and up the
    // right one, and 1024 has a layout of its own. Positions are relative to the anchor.
    const Case cases[] = {
        {4, "Ctrl16ChartItemLeft", {0, -25}},       {16, "Ctrl16ChartItemLeft", {0, -25}},
        {48, "Ctrl16ChartItemLeft", {0, -25}},      {60, "Ctrl16ChartItemLeft", {0, -25}},
        {64, "Ctrl16ChartItemRight", {-220, -25}},  {80, "Ctrl16ChartItemRight", {-220, -25}},
        {112, "Ctrl16ChartItemRight", {-220, -25}}, {192, "Ctrl16ChartItemRight", {-220, -25}},
        {256, "Ctrl16ChartItemRight", {-220, -25}}, {68, "Ctrl16ChartItemRight", {-220, -25}},
        {1024, "Ctrl16ChartItemChampion", {-80, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // This has to be an ASSERT, because the next statement takes the anchor's first child
        // without checking that there is one.
        ASSERT_EQ(itemAt(c.code), c.item);
        engine::Node* item = find("t" + std::to_string(c.code))->getChildren()[0];
        EXPECT_EQ(item->getPosition(), c.at);
        EXPECT_EQ(textOf("name", item), "Club " + std::to_string(c.code));
    }
    EXPECT_EQ(itemAt(12), "") << "no entry, no item";
    EXPECT_EQ(textOf("cupName"), "Season 3 Harbour");
    frame();
    EXPECT_TRUE(seenText("Club 1024"));
    EXPECT_TRUE(seenText("Club 4"));
}

TEST_F(CupBracketTest, AnEmptyBracketShowsSixteenEmptyItemsAndNoButton) {
    auto* chart = openChart({});
    for (int code : tq::chartMapTree16) {
        SCOPED_TRACE(code);
        EXPECT_EQ(itemAt(code), code > 60 ? "Ctrl16ChartItemRightEmpty" : "Ctrl16ChartItemLeftEmpty");
    }
    EXPECT_EQ(itemAt(16), "");
    EXPECT_TRUE(chart->getKeyControl().getButtons().empty());
    picture("cups-bracket-empty");
}

TEST_F(CupBracketTest, TheWinnerIsLitTheMirroredButtonReadsAndTheFocusStartsLowest) {
    tq::MenuChart16::VsMap map;
    // Codes 4 and 12 meet at 16. The winner's entry at 16 has score 0 and match id 0, so the
    // line's result and the match to replay must come from the two sides.
    map[4] = entry(1, "A", 1, 501);  // 16: 1 : 3, the second side lit
    map[12] = entry(2, "B", 3, 501);
    map[16] = entry(2, "B", 0, 0);
    map[68] = entry(3, "C", 2, 502);  // 144: 2 : 2, the first side lit
    map[76] = entry(4, "D", 2, 502);
    map[144] = entry(3, "C", 0, 0);
    auto* chart = openChart(map);
    engine::Node* line16 = find("l16")->getChildren().back();
    engine::Node* line144 = find("l144")->getChildren().back();
    // The light is flipped vertically to point at the winner: -1 for the second side (1 : 3), 1
    // for the first (2 : 2).
    EXPECT_FLOAT_EQ(find("light", line16)->getScaleY(), -1.0f);
    EXPECT_FLOAT_EQ(find("light", line144)->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(find("l144")->getScaleX(), -1.0f) << "the layout mirrors the right half";
    // The button's own -1 cancels the -1 of its mirrored parent, so its face reads the right way
    // round.
    EXPECT_FLOAT_EQ(find("btnReplay", line144)->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(find("btnReplay", line16)->getScaleX(), 1.0f);
    EXPECT_EQ(chart->getKeyControl().getButtons().size(), 2u) << "first-stage codes have no line";
    frame();
    EXPECT_EQ(focusedNode(), find("btnReplay", line16));
    // The button's tag is the code where the winner goes, not the match id.
    EXPECT_EQ(focusedNode()->getTag(), 16);
    EXPECT_EQ(store().getId2Profile()[1], "avatar1.png");
    EXPECT_FALSE(find("Node_emblem", find("t4"))->isVisible());
    picture("cups-bracket-lines");

    // The replay asks for the first side's match.
    server().answer(60, matchLog(501));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    ts::getChampionshipMatchLog::Request sent;
    ASSERT_TRUE(server().sent(60).back().decode(sent));
    EXPECT_EQ(sent.MatchId, 501);
    // Outside a guild bracket the request carries -1 as the guild id.
    EXPECT_EQ(sent.GuildId, -1);
    EXPECT_EQ(sent.UserId, kUserId);
    auto* loading = dynamic_cast<tq::MenuLoadingIngame*>(top());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getClub_0()->getTeamData().Name, "Home side");
    EXPECT_EQ(loading->getClub_1()->getTeamData().Name, "Away side");
    // The score comes from the answered log, not from the bracket, where this match stands at 1 :
    // 3.
    EXPECT_EQ(loading->getGameResult().Score0, 2);
    EXPECT_TRUE(store().getReplayMode());
    EXPECT_FALSE(store().getReplayGuild());
}

TEST_F(CupBracketTest, AGuildBracketShowsEmblemsAndAsksWithTheGuild) {
    // The id the replay request must carry later; it is set before the chart opens.
    store().getMyGuild().GuildBase.__set_Id(808);
    tq::MenuChart16::VsMap map;
    map[4] = entry(41, "Guild A", 2, 900);
    map[12] = entry(42, "Guild B", 1, 900);
    map[16] = entry(41, "Guild A", 0, 0);
    openChart(map, true);
    EXPECT_FALSE(find("Node_avatar", find("t4"))->isVisible());
    EXPECT_EQ(store().getId2Emblem()[42], "avatar2.png");
    server().answer(60, matchLog(900));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    ts::getChampionshipMatchLog::Request sent;
    ASSERT_TRUE(server().sent(60).back().decode(sent));
    EXPECT_EQ(sent.GuildId, 808);
    EXPECT_TRUE(store().getReplayGuild());
}

TEST_F(CupBracketTest, AMatchLogThatDoesNotDecodeStartsNoReplay) {
    tq::MenuChart16::VsMap map;
    map[4] = entry(1, "A", 2, 77);
    map[12] = entry(2, "B", 1, 77);
    map[16] = entry(1, "A", 0, 0);
    auto* chart = openChart(map);
    // Sets a known starting value, so the check at the end shows that the failed replay did not
    // switch the mode on.
    store().setReplayMode(false);
    auto broken = matchLog(77);
    // Only the first team's data is spoiled; the rest of the log stays as matchLog built it.
    broken.ChampionshipMatchLog.__set_UserTeam1("\x0b\xff\xff");
    server().answer(60, broken);
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    EXPECT_EQ(top(), chart);
    EXPECT_FALSE(store().getReplayMode());
    // A failed decode must also leave no club behind in the store.
    EXPECT_EQ(store().CurrentClub0, nullptr);
}

}  // namespace
