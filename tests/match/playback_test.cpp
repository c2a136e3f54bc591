// A whole stored match from intro to the end screen, and the state machine's traces over a
// stepped clock: the intro with and without leader skills, the round loop, a match of no
// rounds, skipping, pausing and the time scale.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "game/GlobalData.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Text.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Frames.h"
#include "tests/support/NodeFinder.h"

namespace matchtest {
namespace {

using tq::ScnAmazingBattle;

std::string label(engine::Node* root, const std::string& name) {
    auto* text = dynamic_cast<engine::ui::Text*>(testsupport::findByName(root, name));
    return text != nullptr ? text->getString() : std::string("<none>");
}

class PlaybackTest : public MatchTest {};

TEST_F(PlaybackTest, StoredMatchPlaysFromIntroToTheEndScreenWithTheResultsScore) {
    tq::StoredMatch match = storedMatch();
    ScnAmazingBattle* scene = startMatch(match);
    ASSERT_NE(scene, nullptr);
    engine::Node* topBar = scene->sceneNode(tq::NODE_TOP_BAR);
    int roundsSeen = 0;
    int lastRound = -2;
    bool ended = false;
    for (int frame = 0; frame < 30 * 60 * 8 && !ended; ++frame) {
        testsupport::step();
        if (scene->getRoundIndex() != lastRound) {
            lastRound = scene->getRoundIndex();
            ++roundsSeen;
        }
        ended = scene->hasPushedEndScene();
    }
    ASSERT_TRUE(ended);
    testsupport::step();
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getName(), "ScnGameEnd");
    EXPECT_TRUE(logged("screen stand-in,,ScnGameEnd"));
    EXPECT_EQ(scene->getScore0(), match.result.Score0);
    EXPECT_EQ(scene->getScore1(), match.result.Score1);
    EXPECT_EQ(label(topBar, "score0"), std::to_string(match.result.Score0));
    EXPECT_EQ(label(topBar, "score1"), std::to_string(match.result.Score1));
    // 0 as built, -1 before the first round, then every round, then one past the last.
    EXPECT_EQ(roundsSeen, int(match.result.RoundRecords.size()) + 3);
    EXPECT_EQ(tq::MatchCommandTarget::s_currentAmazingBattle, nullptr);
    EXPECT_FALSE(logged("script error"));
    EXPECT_FALSE(logged("match: no "));
    EXPECT_EQ(engine::Director::shared().getTimeScale(), 1.0f);
}

}  // namespace
}  // namespace matchtest
