// What the player sees of the duel effects, from the frame's draw log: the words of an end
// effect read the right way on either side, and the legend's raising percentage stands clear of
// the power number it raises.
#include <gtest/gtest.h>

#include <vector>

#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Label.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ui/Text.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"

namespace matchtest {
namespace {

using tq::ScnAmazingBattle;

class EffectPicturesTest : public MatchTest {
protected:
    ScnAmazingBattle* inRound(const clubsim::structs::RoundRecord& round) {
        ScnAmazingBattle* scene = startMatch(smallMatch({round}));
        EXPECT_NE(scene, nullptr);
        EXPECT_GE(stepUntilState(scene, tq::GAME_COACH_LUANRU), 0);
        return scene;
    }
};

// Whether a drawing's picture runs left to right on the screen: its x axis through the
// transform, turned once more when the picture itself is flipped.
bool readsLeftToRight(const engine::DrawEntry& entry) {
    const float x = entry.transform.m[0];
    return entry.flippedX ? x < 0 : x > 0;
}

TEST_F(EffectPicturesTest, EndEffectWordsReadTheRightWayOnEitherSide) {
    constexpr short kSkill = 2001;
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    for (int attackingSide : {0, 1}) {
        SCOPED_TRACE(attackingSide == 0 ? "left attacks and scores" : "right attacks and scores");
        // The shot (duel 2) is won by the attacker, so the winner is the attacking side.
        clubsim::structs::RoundRecord round =
            attackingSide == 0 ? makeRound(0, "none", 102, 103, 104, 202, 203, 201, true, 100)
                               : makeRound(1, "none", 202, 203, 204, 102, 103, 101, true, 100);
        round.AttackSkill2 = kSkill;
        ScnAmazingBattle* scene = inRound(round);
        ASSERT_NE(scene, nullptr);
        store->getSkillSystem().ActiveSkills[kSkill].EndAnim = "EndSlide000";
        store->setShouldShowAnim(true);
        scene->doResultAnim(2);
        testsupport::advance(1.7);
        int words = 0;
        for (const engine::DrawEntry& entry : testsupport::DrawLogReader().onScreen()) {
            if (entry.name != "FT0") continue;
            ++words;
            EXPECT_EQ(entry.kind, "sprite") << "a word of an effect is a text sprite";
            EXPECT_TRUE(readsLeftToRight(entry)) << entry.texture;
        }
        EXPECT_EQ(words, 1);
    }
}

TEST_F(EffectPicturesTest, TheRaisingPercentageStandsClearOfThePowerNumber) {
    for (int attackingSide : {0, 1}) {
        SCOPED_TRACE(attackingSide);
        clubsim::structs::RoundRecord round =
            attackingSide == 0 ? makeRound(0, "none", 102, 103, 104, 202, 203, 201, false, 100)
                               : makeRound(1, "none", 202, 203, 204, 102, 103, 101, false, 100);
        round.Atk0LegendPlayer = attackingSide == 0 ? 102 : 202;
        round.Atk0LegendType = "a:10";
        ScnAmazingBattle* scene = inRound(round);
        ASSERT_NE(scene, nullptr);
        // The first duel's panels come up, then the attacker's legend plays.
        scene->moveHead(0);
        testsupport::advance(1.0);
        scene->doAnim("A0");
        engine::Node* panel = scene->sceneNode(attackingSide == 0 ? tq::NODE_ABILITY_L : tq::NODE_ABILITY_R);
        engine::Node* power = tq::matchNode(panel, "power");
        ASSERT_NE(power, nullptr);
        // Over the whole rise of the percentage.
        int drawnFrames = 0;
        for (int i = 0; i < 40; ++i) {
            testsupport::step();
            const testsupport::DrawLogReader log;
            const std::vector<engine::DrawEntry> drawings = log.onScreen();
            const engine::DrawEntry* raising = nullptr;
            for (const engine::DrawEntry& entry : drawings) {
                if (entry.text == "+10%") raising = &entry;
            }
            if (raising == nullptr) continue;
            ++drawnFrames;
            const engine::Rect number = log.drawnRect(power);
            ASSERT_GT(number.size.width, 0.0f);
            EXPECT_FALSE(testsupport::DrawLogReader::boxOf(*raising).intersectsRect(number)) << "frame " << i;
        }
        EXPECT_GT(drawnFrames, 10);
    }
}

TEST_F(EffectPicturesTest, APowerPanelIsDrawnOnlyOnceItGrowsAndNotAtAllWithoutADefender) {
    // The first duel has no defender (player 0): his panel never grows.
    clubsim::structs::RoundRecord round = makeRound(0, "none", 102, 103, 104, 0, 203, 201, false, 100);
    ScnAmazingBattle* scene = inRound(round);
    ASSERT_NE(scene, nullptr);
    // The labels that draw the numbers.
    auto* attackText = tq::matchNode<engine::ui::Text>(scene->sceneNode(tq::NODE_ABILITY_L), "power");
    auto* defendText = tq::matchNode<engine::ui::Text>(scene->sceneNode(tq::NODE_ABILITY_R), "power");
    ASSERT_NE(attackText, nullptr);
    ASSERT_NE(defendText, nullptr);
    const engine::Node* attackPower = attackText->getVirtualRenderer();
    const engine::Node* defendPower = defendText->getVirtualRenderer();
    scene->moveHead(0);
    // The attacker's panel waits 0.4 s (12 frames) hidden, shows as its growth starts (at no size
    // on that first frame alone) and then stands grown.
    int firstDrawn = -1;
    for (int i = 0; i < 45; ++i) {
        testsupport::step();
        const testsupport::DrawLogReader log;
        EXPECT_FALSE(log.drawn(defendPower)) << "frame " << i;
        if (!log.drawn(attackPower)) {
            EXPECT_EQ(firstDrawn, -1) << "frame " << i << ": hidden again";
            continue;
        }
        if (firstDrawn < 0) firstDrawn = i;
        if (i > firstDrawn) {
            EXPECT_GT(log.drawnRect(attackPower).size.height, 0.0f) << "frame " << i << ": drawn, but at no size";
        }
    }
    EXPECT_GE(firstDrawn, 10) << "not drawn while it waits";
    EXPECT_LE(firstDrawn, 12);
    EXPECT_GE(testsupport::DrawLogReader().drawnRect(attackPower).size.height, 14.0f) << "grown, it reads";
}

}  // namespace
}  // namespace matchtest
