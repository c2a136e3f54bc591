// The text table built from its readable source, by the program and by the build rule, loaded by
// the game's text manager; and the sources it refuses.
#include "tools/records/TextTable.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "framework/TextManager.h"
#include "platform/engine/FileUtils.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"
#include "tests/tools/JsonChecks.h"

namespace {

using QuorvelLib::TextManager;
using testsupport::TempRoots;

// Both tests look texts up through the shared manager, so each loads its own table before its
// first lookup.
class TextTableTest : public testsupport::LoggedTest {
protected:
    // GoogleTest builds a new fixture object for each test, so files put here by one test are not
    // handed on to the next.
    TempRoots roots;
    TextManager* texts() { return TextManager::sharedTextManager(); }
};

TEST_F(TextTableTest, TheProgramsTableAnswersTheGamesLookups) {
    // The "-3" entry shows that the builder takes negative ids, although the shipped text.json is
    // held to positive ones.
    const std::string source = roots.putResource("texts.json", R"({
        "columns": ["KEY", "EN"],
        "texts": {"5": "Play", "12": "Not enough coins.|Buy more?", "-3": "Negative"},
        "names": {"play": 5}})");
    // The path must end in the same "res/texts/text.dat" that loadTexts gets below, because the
    // manager is given only that relative part.
    const std::string out = roots.resourceRoot() + "/res/texts/text.dat";
    TempRoots::writeFile(out, "");
    const std::string command = testsupport::programShellCommand(CLUBSIM_RECORDS_TOOL, {"texts", source, out});
    int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so WEXITSTATUS means something only once
    // WIFEXITED holds. The assertion ends the test here because every lookup below needs the
    // written table.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    texts()->loadTexts("res/texts/text.dat");
    EXPECT_EQ(texts()->getText(5), "Play");
    EXPECT_EQ(texts()->getText(12), "Not enough coins.\nBuy more?");
    EXPECT_EQ(texts()->getText(-3), "Negative");
    // An id without a text is answered with "ND : " and the id, not with an empty string.
    EXPECT_EQ(texts()->getText(6), "ND : 6");
    // The name leads to id 5 through "names", and that id to its wording.
    EXPECT_EQ(texts()->getTextByName("play"), "Play");
    EXPECT_TRUE(texts()->isLangExist("KEY"));
    // Column 0 holds the id as stored, "|" untouched.
    const auto& row = texts()->getTexts().m_id2String.at(12).m_langString;
    // One cell per column, KEY and EN. This must be an assertion, as row[0] on an empty row would
    // be undefined.
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0], "12");
    // The language picks the column that getText reads; with KEY that is column 0, so text 12
    // answers with its own id.
    texts()->setLanguage("KEY");
    EXPECT_EQ(texts()->getText(12), "12");
}

TEST_F(TextTableTest, TheBuildRulesTableLoadsToo) {
    // Moving the resource root makes the same relative path lead to the table made by the build
    // rule.
    engine::FileUtils::getInstance()->setResourceRoot(CLUBSIM_TOOLS_TEST_BUILT);
    texts()->loadTexts("res/texts/text.dat");
    EXPECT_EQ(texts()->getText(42), "Not enough energy.\nBuy some?");
    EXPECT_EQ(texts()->getTextByName("continue"), "Continue");
    EXPECT_EQ(texts()->getText(7001), "Diamond");
}

TEST(TextTableSource, SeveralLanguageColumns) {
    QuorvelLib::Texts table;
    std::string error;
    ASSERT_TRUE(tools::records::buildTextTable(
        R"({"columns": ["KEY", "EN", "FR"], "texts": {"1": ["Yes", "Oui"], "0020": ["No", "Non"]}})", &table,
        &error))
        << error;
    // With two language columns a wording is an array; its entries follow the id in column order.
    EXPECT_EQ(table.m_id2String.at(1).m_langString, (std::vector<std::string>{"1", "Yes", "Oui"}));
    // The id column holds the id in plain decimal, however the source wrote it.
    EXPECT_EQ(table.m_id2String.at(20).m_langString, (std::vector<std::string>{"20", "No", "Non"}));
    // Each column name maps to its index in m_langString, the id column included.
    EXPECT_EQ(table.m_lang2Id, (std::map<std::string, int16_t>{{"KEY", 0}, {"EN", 1}, {"FR", 2}}));
    // "names" may be left out of a source; the build still succeeds and the map stays empty.
    EXPECT_TRUE(table.m_name2Id.empty());
}

// Each message opens with the JSON path of the offending value. Among the edge cases, 2147483648
// is one above the largest i32, and "07" differs from "7" as a key but gives the same id 7.
TEST(TextTableSource, SourcesThatDescribeNoTableAreRefused) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {R"([])", "$: expected an object with \"columns\", \"texts\" and \"names\""},
        {R"({"columns": ["KEY", "EN"], "texts": {}, "langs": 1})", "$.langs: unknown member"},
        {R"({"columns": ["EN"], "texts": {}})", "$.columns: expected an array of at least two column names"},
        {R"({"columns": ["KEY", "EN", "EN"], "texts": {}})", "$.columns[2]: column named twice"},
        {R"({"columns": ["KEY", 1], "texts": {}})", "$.columns[1]: expected a column name"},
        {R"({"columns": ["KEY", "EN"]})", "$.texts: expected an object of texts by id"},
        {R"({"columns": ["KEY", "EN"], "texts": {"a1": "x"}})",
         "$.texts[\"a1\"]: a text id is a decimal i32"},
        {R"({"columns": ["KEY", "EN"], "texts": {"2147483648": "x"}})",
         "$.texts[\"2147483648\"]: a text id is a decimal i32"},
        {R"({"columns": ["KEY", "EN"], "texts": {"7": "x", "07": "y"}})",
         "$.texts[\"07\"]: text id 7 given twice"},
        {R"({"columns": ["KEY", "EN"], "texts": {"7": 7}})",
         "$.texts[\"7\"]: expected the wording as a string"},
        {R"({"columns": ["KEY", "EN", "FR"], "texts": {"7": "x"}})",
         "$.texts[\"7\"]: expected an array of 2 wordings, one per language column"},
        {R"({"columns": ["KEY", "EN"], "texts": {"7": "x"}, "names": {"seven": 8}})",
         "$.names[\"seven\"]: no text has the id 8"},
        {R"({"columns": ["KEY", "EN"], "texts": {"7": "x"}, "names": {"seven": "7"}})",
         "$.names[\"seven\"]: expected a text id (an i32)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The preset value shows whether a refused source wrote to the output; it must come back
        // unchanged.
        std::string binary = "untouched", error;
        EXPECT_FALSE(tools::records::buildTextTableBinary(c.source, &binary, &error));
        // rfind with position 0 can match only at the start, so this checks a prefix and lets the
        // message carry further detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(binary, "untouched");
    }
}

}  // namespace
