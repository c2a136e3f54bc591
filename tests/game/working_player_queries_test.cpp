// The working context and the Lua queries that read it: answers without a player, the context
// restored after a computation and cleared when its player goes, card and computed values,
// active-skill keys and filters, achievement counters, the registration with its argument
// checks, and the hooks that open screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ClubTest.h"
#include "WorkingPlayerGlobals.h"
#include "game/AClub.h"
#include "game/AchievementManager.h"
#include "game/ScriptScreens.h"
#include "game/WorkingContext.h"

namespace {

using namespace clubtest;

// Two players are enough here: player 1 carries four different ability values, so a query that
// reads the wrong field gives a visibly wrong number, and player 2 serves as the other player to
// switch to.
class WorkingPlayerQueriesTest : public clubtest::ClubTest {
protected:
    void SetUp() override {
        ClubTest::SetUp();
        clubsim::structs::Player card = makeCard(1);
        card.__set_Attack(11.5);
        card.__set_Defence(0.1);
        card.__set_Control(13);
        card.__set_GKAbility(14);
        // The context test expects PPL() to answer "D" for player 2, so a change to this formation
        // can change that answer.
        team = makeTeam({{1, card}, {2, makeCard(2)}}, makeFormation(1, {{150, 1}, {40, 2}}));
        club.reset(new AClub(team));
    }

    // Writes straight into the store's skill table. An id that is already there is overwritten, so
    // two skills in one test need different ids.
    void defineActive(int16_t id, const std::string& keys, clubsim::structs::SkillType::type type) {
        clubsim::structs::ActiveSkillInfo& skill = store->getSkillSystem().ActiveSkills[id];
        skill.__set_ID(id);
        skill.__set_KeyString(keys);
        skill.__set_SType(type);
    }

    // Declared before club, so at the end of a test the club reference is released first and the
    // record it was built from goes after it.
    clubsim::structs::Userteam team;
    boost::shared_ptr<AClub> club;
};

TEST_F(WorkingPlayerQueriesTest, WithoutContextQueriesAnswerAsForAPlayerWithoutPosition) {
    EXPECT_EQ(tq::getWorkingPlayer(), nullptr);
    EXPECT_EQ(tq::getWorkingOppoPlayer(), nullptr);
    EXPECT_EQ(tq::getWorkingActiveSkill(), nullptr);
    EXPECT_EQ(tq::getActiveSkillFilter(), "");
    // Four empty answers leave just the three separators. A nil from one of them would make the
    // concatenation raise an error instead.
    EXPECT_EQ(runText("r = PPL() .. '|' .. OPPL() .. '|' .. PPS() .. '|' .. OPPS()"), "|||");
    // Adding in Lua also checks the type: a nil among the five answers would raise an error.
    EXPECT_EQ(runNumber("r = HP() + PP('Attack') + PFP('Attack') + ASP('wins') + TTP('x')"), 0.0f);
    EXPECT_FALSE(runBool("r = HS('') or SHK('')"));
}

TEST_F(WorkingPlayerQueriesTest, TheContextIsRestoredByScopesAndForgetsPlayersThatGo) {
    std::string filter = "result = true";
    tq::setActiveSkillFilter(filter.c_str());
    // Changing the caller's buffer shows that the setter took a copy; with a kept pointer the
    // filter would now read "Xesult = true".
    filter[0] = 'X';
    EXPECT_EQ(tq::getActiveSkillFilter(), "result = true");
    tq::setActiveSkillFilter(nullptr);
    EXPECT_EQ(tq::getActiveSkillFilter(), "");

    APlayer* first = club->getPlayer(1);
    tq::setWorkingPlayer(first);
    {
        // At this point the context holds first, no opponent and an empty filter. All three are
        // changed inside the block, and the lines after it expect exactly these values back.
        tq::WorkingContextScope scope;
        tq::setWorkingPlayer(club->getPlayer(2));
        tq::setWorkingOppoPlayer(first);
        tq::setActiveSkillFilter("inner");
        EXPECT_EQ(runText("r = PPL()"), "D");
    }
    EXPECT_EQ(tq::getWorkingPlayer(), first);
    EXPECT_EQ(tq::getWorkingOppoPlayer(), nullptr);
    EXPECT_EQ(tq::getActiveSkillFilter(), "");

    // A club that goes takes its players out of the context, also out of what an open scope
    // would put back.
    {
        tq::WorkingContextScope scope;
        tq::setWorkingOppoPlayer(club->getPlayer(2));
        // This has to drop the last reference, so that the players really go. From here on first
        // points to a destroyed player and may only be compared, not used.
        club.reset();
        EXPECT_EQ(tq::getWorkingPlayer(), nullptr);
        EXPECT_EQ(tq::getWorkingOppoPlayer(), nullptr);
    }
    // Checked again once the scope has closed: if it still held the player saved on entry, its end
    // would put a dangling pointer back into the context.
    EXPECT_EQ(tq::getWorkingPlayer(), nullptr);
    EXPECT_EQ(runText("r = PPL()"), "");
}

TEST_F(WorkingPlayerQueriesTest, CardAndComputedValuesOfTheWorkingPlayer) {
    APlayer* player = club->getPlayer(1);
    player->setHP(3.5f);
    // Planted next to the HP of 3.5 so that the sources can be told apart: HP() gives 3.5,
    // PFP('HP') gives 6 and PP('HP') gives 0.
    player->HpBySkill[-1] = 6.0f;
    tq::WorkingContextScope scope;
    tq::setWorkingPlayer(player);
    EXPECT_FLOAT_EQ(runNumber("r = PP('Attack')"), 11.5f);
    EXPECT_FLOAT_EQ(runNumber("r = PP('Defence')"), 0.1f);
    EXPECT_FLOAT_EQ(runNumber("r = PP('Control')"), 13.0f);
    EXPECT_FLOAT_EQ(runNumber("r = PP('Keep')"), 14.0f);
    EXPECT_FLOAT_EQ(runNumber("r = PP('HP')"), 0.0f);
    EXPECT_FLOAT_EQ(runNumber("r = HP()"), 3.5f);
    // "PFP" reads the computed tables under the skill of the stored filter (none here: -1).
    tq::setActiveSkillFilter("result = true");
    EXPECT_FLOAT_EQ(runNumber("r = PFP('HP')"), 6.0f);
    // The card's keeping value is 14, yet the computed one is 0, so PFP does not fall back to the
    // card. After the read, the table has an entry for -1.
    EXPECT_FLOAT_EQ(runNumber("r = PFP('Keep')"), 0.0f);
    EXPECT_EQ(player->KeepBySkill.count(-1), 1u);
}

TEST_F(WorkingPlayerQueriesTest, ActiveSkillsByKeysAndByFilter) {
    defineActive(30, "fast,long", clubsim::structs::SkillType::TP_SPECIAL);
    defineActive(31, "short", clubsim::structs::SkillType::TP_SPECIAL);
    APlayer* player = club->getPlayer(1);
    // Skill 31 comes before 30 on purpose: where both match, the answer must follow the player's
    // own order and not the ids.
    player->PlayerData.ActiveSkills = {skillEntry(31), skillEntry(30)};
    tq::WorkingContextScope scope;
    tq::setWorkingPlayer(player);

    struct Case {
        const char* keys;
        int16_t found;  // 0: none
    };
    // Empty pieces put no condition on a skill, so "" and "," give the first one, 31. "fast,,long"
    // needs both words and finds 30, "fast,short" fails because no single skill has both, and
    // "Fast" fails because case counts.
    for (const Case& c : {Case{"", 31}, Case{",", 31}, Case{"fast,,long", 30}, Case{"long", 30},
                          Case{"fast,short", 0}, Case{"Fast", 0}}) {
        clubsim::structs::ActiveSkillInfo* skill = player->getActiveSkillByKeys(c.keys);
        EXPECT_EQ(skill != nullptr ? skill->ID : 0, c.found) << c.keys;
        EXPECT_EQ(runBool(std::string("r = HS('") + c.keys + "')"), c.found != 0) << c.keys;
    }
    // Every piece empty: true exactly when the player has an active skill.
    tq::setWorkingPlayer(club->getPlayer(2));
    EXPECT_FALSE(runBool("r = HS('')"));
    tq::setWorkingPlayer(player);

    // The filter sees each skill as the working active skill; own skills first.
    EXPECT_EQ(player->getActiveSkillByFilter("result = SHK('long')")->ID, 30);
    EXPECT_EQ(player->getActiveSkillByFilter("result = SHK('')")->ID, 31);
    // The filter run sets the working active skill for each candidate and must leave none behind.
    EXPECT_EQ(tq::getWorkingActiveSkill(), nullptr);

    // Failing that, one of the table's normal skills that pass, drawn at random.
    defineActive(20, "wide", clubsim::structs::SkillType::TP_NORMAL);
    defineActive(21, "wide", clubsim::structs::SkillType::TP_NORMAL);
    // Has the same key as 20 and 21 but is not a normal skill, so it must never be drawn.
    defineActive(22, "wide", clubsim::structs::SkillType::TP_SPECIAL);
    for (long seed : {1, 2, 3, 4, 5, 6}) {
        // The same seed is set twice: the first draw predicts the choice, the second lets the
        // filter repeat it. An even number means 20, an odd one 21. This holds only while the
        // filter makes one draw and takes its candidates in id order.
        srand48(seed);
        const int16_t expected = lrand48() % 2 == 0 ? 20 : 21;
        srand48(seed);
        EXPECT_EQ(player->getActiveSkillByFilter("result = SHK('wide')")->ID, expected);
    }
    // A filter that never assigns accepts nothing.
    EXPECT_EQ(player->getActiveSkillByFilter("local unused = SHK('wide')"), nullptr);
}

TEST_F(WorkingPlayerQueriesTest, AchievementCountersAreReadWithoutBeingAdded) {
    tq::AchievementManager::sharedAchievementManager()->getAchievementParams()["wins"] = 2.5;
    EXPECT_FLOAT_EQ(runNumber("r = ASP('wins')"), 2.5f);
    EXPECT_FLOAT_EQ(runNumber("r = ASP('losses')"), 0.0f);
    // Reading a missing counter through the map's operator[] would have inserted it, and the count
    // would be 1.
    EXPECT_EQ(tq::AchievementManager::sharedAchievementManager()->getAchievementParams().count("losses"), 0u);
}

TEST_F(WorkingPlayerQueriesTest, EveryGlobalIsRegisteredWithItsArgumentChecks) {
    for (const std::string& name : clubtest::workingPlayerGlobals())
        EXPECT_EQ(runText("r = type(" + name + ")"), "function") << name;

    // The tutorial hooks do nothing and accept their arguments.
    EXPECT_EQ(runText("StartResultParticle('p'); CallFight0(); CallFight1(); CallFight2(); RESET_TTP('a');"
                      "SETTID(3); SET_CHECKD('a', true); SCROLLTO('a', 1.5); SCROLL_TO_RIGHT('a');"
                      "LOCKSCROLL('a'); UNLOCKSCROLL('a'); UNLOCKSCROLL2('a', 2); TUTORAIL_SCROLLTO('a');"
                      "SET_DRAG_DRAGGABLE('a', false); SET_DRAG_TAPPABLE('a', true); UNFOLD_MANAGE_BTNS();"
                      "r = 'done' .. TTP('step')"),
              "done0");
    // A wrong argument type stops the chunk.
    EXPECT_EQ(runText("r = 'before'; PP(1); r = 'after'"), "before");
    EXPECT_TRUE(engine::Log::contains("bad argument #1 to 'PP'"));
    // Lua treats nil as false in a condition, but the argument check does not accept it as a
    // boolean.
    EXPECT_EQ(runText("r = 'before'; SET_CHECKD('a', nil); r = 'after'"), "before");
}

class RecordingScreens : public tq::ScriptScreens {
public:
    void openNickNameScreen() override { calls.push_back("nickname"); }
    void popToMainMenu() override { calls.push_back("main menu"); }
    std::vector<std::string> calls;
};

TEST_F(WorkingPlayerQueriesTest, ScreenHooksGoThroughTheInstalledScreens) {
    // Relies on no screens being installed when the test starts, so a test that installs some has
    // to take them out again.
    runText("POPTOMAINMENU(); INPUT_NICK_NAME()");
    EXPECT_TRUE(engine::Log::contains("POPTOMAINMENU: no screens installed"));
    EXPECT_TRUE(engine::Log::contains("INPUT_NICK_NAME: no screens installed"));

    RecordingScreens screens;
    tq::ScriptScreens::install(&screens);
    runText("INPUT_NICK_NAME(); POPTOMAINMENU()");
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"nickname", "main menu"}));
    // The object is local to this test, so the pointer must be withdrawn before it goes out of
    // scope.
    tq::ScriptScreens::install(nullptr);
}

}  // namespace
