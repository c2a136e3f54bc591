// The data tables and the text table of the packaged resources, read with the game's own
// loaders: every table decodes, the start-up load takes them all without a failure line, the
// text table answers in the settings' language, and the world the tables describe holds
// together (formations of eleven known positions, tactics whose places can be paid for and
// filled, skills with a value for every level, avatars of every tier).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "codec/DataTables.h"
#include "codec/TextTableFile.h"
#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "tests/support/PackagedResources.h"
#include "tools/records/RecordJson.h"

namespace {

using testsupport::PackagedResourceTest;

// Joins the captured log into one indented block, a line each, for use as an assertion message, so
// a failed load shows what the loaders reported. With nothing captured it returns an empty string.
std::string logText() {
    std::string text;
    for (const std::string& line : engine::Log::captured()) text += "  " + line + "\n";
    return text;
}

// Lines that say something did not load or is missing.
std::vector<std::string> failureLines() {
    // Matched as case-sensitive pieces anywhere in a line, so a loader message worded differently
    // goes unnoticed until its wording is added here. "not find" and "not found" are both needed,
    // since neither contains the other.
    static const char* const kMarks[] = {"failed",    "not loaded", "not find",
                                         "not found", "重复添加",   "no picture list",
                                         "skipped",   "malformed",  "cannot"};
    std::vector<std::string> lines;
    for (const std::string& line : engine::Log::captured()) {
        for (const char* mark : kMarks) {
            if (line.find(mark) != std::string::npos) {
                lines.push_back(line);
                // One mark is enough: a line such as "skipped, malformed" holds two of them and is
                // still listed once.
                break;
            }
        }
    }
    return lines;
}

// Owns the six records that the loader fills. The tests read them directly, apart from the game's
// shared store, so the two can be compared.
struct Tables {
    clubsim::structs::FormationSystem formations;
    clubsim::structs::TacticsSystem tactics;
    clubsim::structs::SkillSystem skills;
    tq::AvatarSystem avatars;
    clubsim::structs::CommandSeqSystem commandSeqs;
    clubsim::structs::PackageSpecial packageSpecial;

    bool load() {
        // Holds only the addresses of the members, so it can go once the loader returns, while the
        // decoded data stays in this object.
        Thriftserialize::DataTableRecords records;
        records.formations = &formations;
        records.tactics = &tactics;
        records.skills = &skills;
        records.avatars = &avatars;
        records.commandSeqs = &commandSeqs;
        records.packageSpecial = &packageSpecial;
        return Thriftserialize::loadDataTables(records);
    }
};

// The text table's source, as the record tool reads it.
rapidjson::Document textSource() {
    const std::string path = testsupport::packagedResourceSources() + "/datas/res/texts/text.json";
    rapidjson::Document json;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // After a failed parse the document is still returned, so the caller has to check its shape
    // before indexing it.
    EXPECT_TRUE(tools::records::parseJsonText(engine::FileUtils::getInstance()->getStringFromFile(path),
                                              &json, &error))
        << path << ": " << error;
    return json;
}

// GoogleTest builds a new fixture for each test, so the tables are decoded afresh each time. The
// text manager and the game's store are shared objects and carry their state from one test to the
// next.
class ResourceTablesTest : public PackagedResourceTest {
protected:
    void SetUp() override {
        PackagedResourceTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can rely on decoded
        // tables.
        ASSERT_TRUE(tables.load()) << logText();
        // Stricter than the loader's result: a single captured line of whatever kind stops the
        // test, even when the load reported success.
        ASSERT_TRUE(engine::Log::captured().empty()) << logText();
    }

    // The text of an id in the settings' language, from the packaged text table.
    QuorvelLib::TextManager* texts() {
        QuorvelLib::TextManager* manager = QuorvelLib::TextManager::sharedTextManager();
        QuorvelLib::loadTextTable(manager, "res/texts/text.dat");
        // The language comes from the decoded package settings and not from a constant, so the
        // texts depend on that table having loaded, which SetUp has checked.
        manager->setLanguage(tables.packageSpecial.Language);
        return manager;
    }

    Tables tables;
};

TEST_F(ResourceTablesTest, EveryTableDecodesWithTheGamesLoader) {
    // SetUp loaded them without a log line; each holds the world, not an empty record.
    EXPECT_EQ(tables.formations.Id2DefaultFormations.size(), 8u);
    EXPECT_EQ(tables.tactics.Tacticses.size(), 7u);
    // Only a lower bound for skills, so more can be added without touching this test. Formations,
    // tactics and avatars are counted exactly, and adding one means changing its number here.
    EXPECT_GE(tables.skills.PassiveSkills.size(), 10u);
    EXPECT_GE(tables.skills.ActiveSkills.size(), 10u);
    EXPECT_EQ(tables.avatars.Avatars.size(), 12u);
    // Compares counts only. That the ids match one by one is checked with the tactics below.
    EXPECT_EQ(tables.commandSeqs.Seqs.size(), tables.tactics.Tacticses.size());
    EXPECT_EQ(tables.packageSpecial.ChannelName, "desktop");
}

TEST_F(ResourceTablesTest, StartUpLoadTakesEveryTableWithoutAFailureLine) {
    // Cleared before the paths are set up, so lines logged by that step count as well as those of
    // the load.
    engine::Log::clearCaptured();
    QuorvelLib::Director::initResourcePaths(1364, 768, true, "");
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    EXPECT_TRUE(store->loadConfig());
    // Compared with an empty list instead of testing for emptiness, so a failure prints the
    // offending lines. Unlike SetUp, this lets other log lines pass.
    EXPECT_EQ(failureLines(), std::vector<std::string>()) << logText();

    const std::map<int, std::string> names = {{1, "4-4-2"}, {2, "4-3-3"},   {3, "3-5-2"}, {4, "4-5-1"},
                                              {5, "5-3-2"}, {6, "4-2-3-1"}, {7, "3-4-3"}, {8, "4-1-2-1-2"}};
    EXPECT_EQ(store->getFormatioId2NameMap(), names);
    // From here the store's counts are held against the fixture's own decoding of the same tables,
    // so a table that the start-up load leaves empty or partly filled shows up.
    EXPECT_EQ(store->TacticsSystem.Tacticses.size(), tables.tactics.Tacticses.size());
    EXPECT_EQ(store->getSkillSystem().ActiveSkills.size(), tables.skills.ActiveSkills.size());
    EXPECT_EQ(store->getAvatarSystem().Avatars.size(), tables.avatars.Avatars.size());
    EXPECT_EQ(store->getCommandSeqSystem().Seqs.size(), tables.commandSeqs.Seqs.size());
    EXPECT_EQ(store->getPackageSpecial().Language, "EN");
    EXPECT_FALSE(store->getPackageSpecial().UseLDRes) << "full-size resources: content scale 1";
    // Every picture of the sprite index.
    rapidjson::Document index;
    std::string error;
    ASSERT_TRUE(tools::records::parseJsonText(
        engine::FileUtils::getInstance()->getStringFromFile("res/texts/sprite.json"), &index, &error))
        << error;
    // The index is a flat array with two elements to a picture, so an array of 6 elements should
    // give 3 entries in the map.
    EXPECT_EQ(store->SpriteMap.size(), index.Size() / 2);
    EXPECT_EQ(store->getfilepath("rank3_big"), "images/card/frame/rank3_big.png");
}

TEST_F(ResourceTablesTest, TextTableAnswersInTheSettingsLanguage) {
    QuorvelLib::TextManager* manager = texts();
    const rapidjson::Document source = textSource();
    // Has to stop the test here: RapidJSON's operator[] requires the member to exist, and a source
    // that failed to parse may not even be an object.
    ASSERT_TRUE(source.IsObject() && source.HasMember("texts"));
    const rapidjson::Value& wordings = source["texts"];
    for (int id : {16, 20, 22, 110, 1453, 2001}) {
        SCOPED_TRACE(id);
        const std::string key = std::to_string(id);
        ASSERT_TRUE(wordings.HasMember(key.c_str()));
        // The source writes a line break as "|", so a wording "one|two" is expected back from the
        // manager as two lines.
        EXPECT_EQ(manager->getText(id), QuorvelLib::replace(wordings[key.c_str()].GetString(), "|", "\n"));
    }
    // A wording written out here, so the check does not rest on the source file alone.
    EXPECT_EQ(manager->getText(16), "Coins");
    // A formation's description by its name, and the plain text for a formation without one.
    EXPECT_EQ(manager->getTextByName("2003"), tables.formations.Id2DefaultFormations.at(3).Desc);
    EXPECT_EQ(manager->getTextByName("0"), manager->getText(2000));
    EXPECT_EQ(manager->getText(999999), "ND : 999999") << "an unknown id, not an unknown language";
}

TEST_F(ResourceTablesTest, FormationsHoldElevenKnownPositionsWithWeightsAndADescription) {
    QuorvelLib::TextManager* manager = texts();
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    // A card that fits every kind of position: the game's table of position codes says which exist.
    clubsim::structs::Player anyPosition;
    // With every fit set to 1, the answer for a position depends on the code alone, so a false
    // below means the game does not know that code.
    anyPosition.GK = anyPosition.DL = anyPosition.DC = anyPosition.DR = anyPosition.ML = anyPosition.MC =
        anyPosition.MR = anyPosition.LFR = anyPosition.ST = anyPosition.RFR = 1;
    std::set<std::string> shapes;
    for (auto& entry : tables.formations.Id2DefaultFormations) {
        const clubsim::structs::DefaultFormation& formation = entry.second;
        SCOPED_TRACE(formation.Name);
        EXPECT_EQ(formation.UID, entry.first);
        // insert reports false in second when the name is already in the set, which is how a
        // repeated shape is caught.
        EXPECT_TRUE(shapes.insert(formation.Name).second) << "each shape once";
        ASSERT_EQ(formation.FormPoses.size(), 11u);
        // The set drops repeats. As the list has 11 entries, a set of 11 proves that no code
        // occurs twice; one repeated code would leave 10.
        std::set<int16_t> codes(formation.FormPoses.begin(), formation.FormPoses.end());
        EXPECT_EQ(codes.size(), 11u) << "eleven different places";
        EXPECT_EQ(codes.count(10), 1u) << "one goalkeeper";
        for (int16_t code : codes) EXPECT_TRUE(store->isPlayerFitPos(anyPosition, code)) << code;
        std::set<int16_t> weighted;
        for (const auto& weights : formation.Pos2Weights) weighted.insert(weights.first);
        // Comparing whole sets catches both a place without weights and weights for a place the
        // formation does not use.
        EXPECT_EQ(weighted, codes) << "weights for exactly the formation's places";
        // Its shape (the name) counts the outfield lines: 4-2-3-1 is four defenders and so on.
        int outfield = 0;
        for (const std::string& line : QuorvelLib::split(formation.Name.c_str(), '-'))
            outfield += std::stoi(line);
        // For 4-2-3-1 the sum is 4 + 2 + 3 + 1 = 10, which with the goalkeeper makes the eleven
        // positions. A part that is no number makes stoi throw, which also fails the test.
        EXPECT_EQ(outfield, 10);
        EXPECT_EQ(formation.DescId, 2000 + entry.first);
        EXPECT_EQ(manager->getTextByName(std::to_string(formation.DescId).c_str()), formation.Desc);
        // The extra character is the colon: for "4-4-2" the first 6 characters of the description
        // must be "4-4-2:". A shorter description simply compares unequal.
        EXPECT_EQ(formation.Desc.compare(0, formation.Name.size() + 1, formation.Name + ":"), 0)
            << formation.Desc;
    }
}

// The keys a tactic's active-skill filter asks with SHK("...").
std::vector<std::string> askedKeys(const std::string& filter) {
    std::vector<std::string> keys;
    for (size_t at = filter.find("SHK(\""); at != std::string::npos; at = filter.find("SHK(\"", at + 1)) {
        // The mark SHK(" is five characters long, so the key starts 5 further on. In SHK("a1")
        // found at 0, the key starts at 5, the closing quote is at 7, and substr takes 2
        // characters.
        const size_t start = at + 5;
        keys.push_back(filter.substr(start, filter.find('"', start) - start));
    }
    return keys;
}

TEST_F(ResourceTablesTest, TacticsCanBePaidForAndEveryPlaceHasItsScripts) {
    // Gathers the keys of all active skills, as one skill can list several separated by commas. A
    // set is enough, because a filter only needs some skill to have the key it asks for.
    std::set<std::string> skillKeys;
    for (const auto& skill : tables.skills.ActiveSkills) {
        for (const std::string& key : QuorvelLib::split(skill.second.KeyString.c_str(), ','))
            skillKeys.insert(key);
    }
    tq::AClub club;
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    for (auto& entry : tables.tactics.Tacticses) {
        clubsim::structs::TacticsInfo& tactic = entry.second;
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(tactic.ID, entry.first) << "uses are counted by ID, rounds name the key";
        EXPECT_FALSE(tactic.Name.empty());
        EXPECT_GE(tactic.TriggerMax, 1);
        EXPECT_GT(tactic.CostHp, 0.0);
        // Rows are the three places, columns the filter, the sorter and the active-skill filter.
        // The defence table has the same layout, so one loop can check both sides.
        const std::string* attack[3][3] = {{&tactic.Filter0, &tactic.Sorter0, &tactic.TecFilter0},
                                           {&tactic.Filter1, &tactic.Sorter1, &tactic.TecFilter1},
                                           {&tactic.Filter2, &tactic.Sorter2, &tactic.TecFilter2}};
        const std::string* defence[3][3] = {{&tactic.OFilter0, &tactic.OSorter0, &tactic.OTecFilter0},
                                            {&tactic.OFilter1, &tactic.OSorter1, &tactic.OTecFilter1},
                                            {&tactic.OFilter2, &tactic.OSorter2, &tactic.OTecFilter2}};
        for (int place = 0; place < 3; ++place) {
            SCOPED_TRACE(place);
            for (const auto* side : {attack, defence}) {
                const bool used = !side[place][0]->empty();
                EXPECT_EQ(!side[place][1]->empty(), used) << "a sorter exactly where a filter is";
                EXPECT_EQ(!side[place][2]->empty(), used)
                    << "an active-skill filter exactly where a filter is";
                for (const std::string& key : askedKeys(*side[place][2])) {
                    EXPECT_EQ(skillKeys.count(key), 1u) << "no active skill has the key " << key;
                }
            }
            // An attacker place without a player hands its defender the next attacker, so a
            // defended place needs an attacker in it or after it.
            const bool attacked = !attack[place][0]->empty() || (place < 2 && !attack[2][0]->empty());
            if (!defence[place][0]->empty()) {
                EXPECT_TRUE(attacked);
            }
        }
        EXPECT_FALSE(tactic.Filter2.empty()) << "the last place is the shot";
        EXPECT_FALSE(tactic.OFilter2.empty()) << "and a goalkeeper faces it";
        // The stamina each player pays: finite on both sides (a defence without active-skill
        // filters would ask an infinite amount and never find a defender).
        const float attackCost = club.getAttackHpCost2(tactic);
        const float defenceCost = store->getDefendHpCost(tactic);
        // The upper bound would already reject positive infinity; the finite test states the rule
        // outright. The value is streamed because the combined condition would only print as
        // false.
        EXPECT_TRUE(std::isfinite(attackCost) && attackCost > 0 && attackCost <= 1.5f) << attackCost;
        EXPECT_TRUE(std::isfinite(defenceCost) && defenceCost > 0 && defenceCost <= 1.5f) << defenceCost;
        EXPECT_EQ(tables.commandSeqs.Seqs.count(entry.first), 1u) << "the match plays it";
    }
    // The other direction of the check above: each tactic has a sequence, and here each sequence
    // belongs to a tactic, so a stray id is named.
    for (const auto& seq : tables.commandSeqs.Seqs) {
        EXPECT_EQ(tables.tactics.Tacticses.count(seq.first), 1u) << seq.first << " is no tactic";
        EXPECT_FALSE(seq.second.empty()) << seq.first << ": a round needs its first line";
    }
}

// Whether a factor list reads as the game reads it: letter:number entries of the six letters.
bool wellFormedFactors(const std::string& list) {
    for (const std::string& entry : QuorvelLib::split(list.c_str(), ',')) {
        const std::vector<std::string> parts = QuorvelLib::split(QuorvelLib::Trim(entry).c_str(), ':');
        // The length test is needed before the search, because find looks for a substring: "ac"
        // would be found in the letters, and so would an empty string. "a:1:2" fails for having
        // three parts.
        if (parts.size() != 2 || parts[0].size() != 1 ||
            std::string("acdkbr").find(parts[0]) == std::string::npos)
            return false;
        char* end = nullptr;
        std::strtod(parts[1].c_str(), &end);
        // The first test rejects text with no number at its start, the second one with something
        // left over: "1.5" passes, "1.5x" and "x" do not.
        if (end == parts[1].c_str() || *end != '\0') return false;
    }
    return true;
}

TEST_F(ResourceTablesTest, SkillsHaveAValueForEveryLevelAndIdsByKind) {
    struct Range {
        int first, last;
    };
    // Both ends of a range belong to it, and the ranges do not overlap, so an id alone tells the
    // kind of skill.
    const std::map<clubsim::structs::PassiveSkillType::type, Range> passiveIds = {
        {clubsim::structs::PassiveSkillType::TP_PASSIVE, {1001, 1199}},
        {clubsim::structs::PassiveSkillType::TP_CAPTAIN, {1201, 1399}},
        {clubsim::structs::PassiveSkillType::TP_LEGEND, {1401, 1499}}};
    const std::map<clubsim::structs::SkillType::type, Range> activeIds = {
        {clubsim::structs::SkillType::TP_NORMAL, {2001, 2199}},
        {clubsim::structs::SkillType::TP_SPECIAL, {2201, 2299}}};
    std::set<clubsim::structs::PassiveSkillType::type> passiveKinds;
    for (const auto& entry : tables.skills.PassiveSkills) {
        const clubsim::structs::PassiveSkillInfo& skill = entry.second;
        SCOPED_TRACE(skill.Name);
        EXPECT_EQ(skill.ID, entry.first);
        // at throws for a kind that has no range, so a new kind fails the test until it gets a row
        // in the table above.
        const Range range = passiveIds.at(skill.SType);
        EXPECT_TRUE(entry.first >= range.first && entry.first <= range.last) << entry.first;
        passiveKinds.insert(skill.SType);
        EXPECT_EQ(skill.EffectValus.size(), 10u) << "ten levels";
        EXPECT_FALSE(skill.Name.empty() || skill.Description.empty());
        // Only plain scripts are factor lists; a Lua effect is code and would not fit the
        // letter:number form.
        if (!skill.IsLua) {
            EXPECT_TRUE(wellFormedFactors(skill.EffectScript)) << skill.EffectScript;
        }
    }
    // Since the lookup above admits just three kinds, a count of 3 means each is present at least
    // once.
    EXPECT_EQ(passiveKinds.size(), 3u) << "plain, captain and legend skills";
    std::set<clubsim::structs::SkillType::type> activeKinds;
    for (const auto& entry : tables.skills.ActiveSkills) {
        const clubsim::structs::ActiveSkillInfo& skill = entry.second;
        SCOPED_TRACE(skill.Name);
        EXPECT_EQ(skill.ID, entry.first);
        const Range range = activeIds.at(skill.SType);
        EXPECT_TRUE(entry.first >= range.first && entry.first <= range.last) << entry.first;
        activeKinds.insert(skill.SType);
        EXPECT_EQ(skill.EffectValus.size(), 10u);
        EXPECT_EQ(skill.ProbabilityValues.size(), 10u);
        EXPECT_TRUE(skill.IsLua) << "the power computation runs every active effect as Lua";
        EXPECT_FALSE(skill.KeyString.empty() || skill.Anim.empty() || skill.EndAnim.empty());
    }
    EXPECT_EQ(activeKinds.size(), 2u);
}

TEST_F(ResourceTablesTest, AvatarsOfEveryTierWithTheFreeOnesOfClubCreation) {
    const std::map<tq::AvatarType::type, int> firstIds = {{tq::AvatarType::FREE, 10000},
                                                          {tq::AvatarType::ELITE, 10100},
                                                          {tq::AvatarType::STAR, 10200},
                                                          {tq::AvatarType::LENGEND, 10300}};
    std::set<tq::AvatarType::type> tiers;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const auto& entry : tables.avatars.Avatars) {
        const tq::Avatar& avatar = entry.second;
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(avatar.Id, entry.first);
        const int first = firstIds.at(avatar.AType);
        // Each tier has a block of one hundred ids: an ELITE avatar must lie from 10100 to 10199.
        EXPECT_TRUE(avatar.Id >= first && avatar.Id < first + 100) << "ids by tier";
        tiers.insert(avatar.AType);
        const bool free = avatar.AType == tq::AvatarType::FREE;
        // Holds in both directions: a free avatar must cost nothing, and one of another tier must
        // have a price.
        EXPECT_EQ(avatar.Prize == 0, free);
        EXPECT_EQ(avatar.PlayerName.empty(), free) << "a name under every avatar but the free ones";
        EXPECT_TRUE(files->isFileExist("res/images/profiles/" + avatar.Name)) << avatar.Name;
    }
    EXPECT_EQ(tiers.size(), 4u);
    for (int id = 10000; id <= 10003; ++id) {
        // Stops before the lookup below, where at would throw on a missing id without saying which
        // one.
        ASSERT_EQ(tables.avatars.Avatars.count(id), 1u) << "club creation offers " << id;
        EXPECT_EQ(int(tables.avatars.Avatars.at(id).AType), int(tq::AvatarType::FREE));
    }
}

}  // namespace
