// Pictures of the screens around a match, painted headless from the frame they drew, on the
// stored match of the build: each one must paint, and with CLUBSIM_PICTURES set to a folder they
// are written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include "game/AClub.h"
#include "match/MatchStart.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/MenuMatchAnalysis.h"
#include "match/ScnAccount.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "match/ScnPreview.h"
#include "tests/match/MatchScreens.h"

namespace matchtest {
namespace {

// Opens the screens one after another on a stored match, lets each run for a while, takes its
// picture and closes it again. The screens read the match, the stars and the user from the store,
// which SetUp fills and the test changes along the way. The order therefore matters: whatever is
// stored for one screen is still there for the later ones.
class MatchPicturesTest : public MatchScreenTest {
protected:
    void SetUp() override {
        MatchScreenTest::SetUp();
        const std::string dir = std::string(CLUBSIM_STORED_MATCHES) + "/";
        tq::StoredMatch match;
        // A failed read is fatal in SetUp, so GoogleTest skips the test body and no screen opens
        // on an empty match.
        ASSERT_TRUE(tq::readStoredMatch(dir + "club0.bin", dir + "club1.bin", dir + "result.bin", match));
        store().setCurrentClub0(match.club0);
        store().setCurrentClub1(match.club1);
        store().setGameResult(match.result);
        store().setCurGameMode(MatchMode::MODE_NORMAL);
        store().setCurStageStars(2);
    }
    // Pops down to the bottom scene, which stays, then runs one frame so that the next screen
    // starts from a settled stack.
    void close() {
        while (stackNames().size() > 1) QuorvelLib::Director::popScene();
        frame();
    }
};

TEST_F(MatchPicturesTest, EveryScreenAroundAMatchPaints) {
    open<tq::ScnPreview>();
    wait(1.0);
    picture("preview");
    close();

    tq::MenuLoadingMainMenu::returnLoading();
    wait(0.5);
    picture("return-loading");
    close();

    open<tq::ScnGameEnd>();
    wait(8.5);
    picture("result");
    EXPECT_TRUE(pointerWhollySeen()) << "result";
    close();

    // The result is changed in a copy and stored back; the screens opened from here on see the
    // five goals.
    clubsim::structs::GameResult won = store().getGameResult();
    won.__set_Score0(5);
    store().setGameResult(won);
    store().setCurStageStars(3);
    open<tq::ScnGameEnd>();
    wait(12.5);
    picture("result-won");
    EXPECT_TRUE(pointerWhollySeen()) << "result-won";
    press(Key::Right);
    EXPECT_TRUE(pointerWhollySeen()) << "the analysis button";
    close();

    open<tq::ScnGameEndReplay>();
    wait(2.5);
    picture("replay-result");
    EXPECT_TRUE(pointerWhollySeen()) << "replay-result";
    close();

    // The gain is 180 - 120 = 60 experience. Level 5 needs 200, entry 5 of the table below, so no
    // level is completed and no popup covers the picture.
    clubsim::structs::Userbase before = user();
    before.__set_Level(5);
    before.__set_Exp(120);
    clubsim::structs::Userbase after = before;
    after.__set_Exp(180);
    after.__set_Crystal(before.Crystal + 3);
    after.__set_SkillDrug(before.SkillDrug + 2);
    after.__set_HardMoney(before.HardMoney + 15);
    store().setOldUserbase(before);
    store().setUserbase(after);
    store().getGlobalVals().UserLevelExp = {0, 50, 80, 100, 150, 200, 400};
    store().setDeltaSoftMoney(350);
    open<tq::ScnAccount>();
    wait(1.5);
    picture("settlement");
    EXPECT_TRUE(pointerWhollySeen()) << "settlement";
    press(Key::Right);
    EXPECT_TRUE(pointerWhollySeen()) << "the settlement's next button";
    close();

    open<tq::MenuMatchAnalysis>();
    picture("analysis");
    EXPECT_TRUE(pointerWhollySeen()) << "analysis";
    close();
}

}  // namespace
}  // namespace matchtest
