#include "framework/TextManager.h"

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"

namespace {

using QuorvelLib::AString;
using QuorvelLib::TextManager;
using QuorvelLib::Texts;

AString texts(std::vector<std::string> perLanguage) {
    AString entry;
    entry.__set_m_langString(std::move(perLanguage));
    return entry;
}

// Column 0 is CN, column 1 is EN.
Texts sampleTable() {
    Texts table;
    table.__set_m_id2String({{0, texts({"零", "zero"})},
                             {5, texts({"a|b", "a|b|c"})},
                             {7, texts({"七", "seven"})},
                             {8, texts({"short"})}});
    table.__set_m_name2Id({{"seven", 7}, {"nothing", 0}});
    table.__set_m_lang2Id({{"CN", 0}, {"EN", 1}});
    return table;
}

std::string encode(const Texts& table) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    table.write(&protocol);
    return buffer->getBufferAsString();
}

class TextManagerTest : public testsupport::LoggedTest {
protected:
    void load(const std::string& bytes) {
        roots.putResource("res/texts/text.dat", bytes);
        manager->loadTexts("res/texts/text.dat");
    }

    testsupport::TempRoots roots;
    TextManager* manager = TextManager::sharedTextManager();
};

TEST_F(TextManagerTest, EverythingAnswersNotLoadedBeforeATableIsLoaded) {
    EXPECT_EQ(manager, TextManager::sharedTextManager());
    EXPECT_EQ(manager->getText(0), "LANGUAGE NOT LOADED");
    EXPECT_EQ(manager->getText(5), "LANGUAGE NOT LOADED");
    EXPECT_EQ(manager->getTextByName("seven"), "NDID : seven");
    EXPECT_FALSE(manager->idExists(0));
    EXPECT_EQ(manager->getLanguage(), "");
}

TEST_F(TextManagerTest, LookupsAnswerTextsOrMarkers) {
    load(encode(sampleTable()));
    EXPECT_EQ(manager->getLanguage(), "EN");
    const struct {
        const char* language;
        int id;
        const char* text;
    } cases[] = {
        {"EN", 7, "seven"},
        {"CN", 7, "七"},
        {"EN", 0, ""},
        {"CN", 0, ""},
        {"EN", 999999, "ND : 999999"},
        {"FR", 7, "NDL : FR"},
        {"FR", 999999, "ND : 999999"},
        {"EN", 8, ""},  // a list shorter than the language's index
        {"CN", 8, "short"},
    };
    for (const auto& c : cases) {
        manager->setLanguage(c.language);
        EXPECT_EQ(manager->getText(c.id), c.text) << c.language << " " << c.id;
    }
    manager->setLanguage("EN");
    EXPECT_EQ(manager->getTextByName("seven"), "seven");
    EXPECT_EQ(manager->getTextByName("nothing"), "");
    EXPECT_EQ(manager->getTextByName("title"), "NDID : title");
    EXPECT_EQ(manager->getTextByName(nullptr), "NDID : ");
    EXPECT_TRUE(manager->idExists(0));
    EXPECT_FALSE(manager->idExists(6));
    EXPECT_TRUE(manager->isLangExist("CN"));
    EXPECT_FALSE(manager->isLangExist("FR"));
    EXPECT_FALSE(engine::Log::contains("deserialize failed"));
}

TEST_F(TextManagerTest, BarsBecomeLineFeedsInEveryColumnButTheFirst) {
    load(encode(sampleTable()));
    EXPECT_EQ(manager->getText(5), "a\nb\nc");
    manager->setLanguage("CN");
    EXPECT_EQ(manager->getText(5), "a|b");
    EXPECT_EQ(manager->getTexts().m_id2String.at(5).m_langString,
              (std::vector<std::string>{"a|b", "a\nb\nc"}));
}

TEST_F(TextManagerTest, MissingOrDamagedTableLeavesTheTableAsItWas) {
    manager->loadTexts("res/texts/text.dat");
    EXPECT_TRUE(engine::Log::contains("deserialize failed"));
    EXPECT_EQ(manager->getText(7), "LANGUAGE NOT LOADED");

    const std::string full = encode(sampleTable());
    load(full.substr(0, full.size() - 3));
    EXPECT_EQ(manager->getText(7), "LANGUAGE NOT LOADED");
    EXPECT_TRUE(manager->getTexts().m_id2String.empty());

    // A loaded table survives a later load that fails.
    load(full);
    manager->setLanguage("CN");
    engine::Log::clearCaptured();
    load("\x0d\x00\x01garbage");
    EXPECT_TRUE(engine::Log::contains("deserialize failed"));
    EXPECT_EQ(manager->getText(7), "七");
    EXPECT_EQ(manager->getLanguage(), "CN");
}

TEST_F(TextManagerTest, MapsTheFileLacksStayAsTheyWere) {
    load(encode(sampleTable()));
    Texts languagesOnly;
    languagesOnly.__set_m_lang2Id({{"VI", 0}});
    load(encode(languagesOnly));
    // The written record carries every field, empty ones included: only an absent field keeps
    // the old map. A bare stop byte carries none.
    EXPECT_TRUE(manager->getTexts().m_id2String.empty());
    load(encode(sampleTable()));
    load(std::string(1, '\0'));
    EXPECT_EQ(manager->getTexts().m_id2String.size(), 4u);
    EXPECT_EQ(manager->getLanguage(), "EN");
}

TEST_F(TextManagerTest, SetTextsCopiesTheMapsAndTheirFlags) {
    Texts table = sampleTable();
    table.__isset.m_name2Id = true;
    manager->setTexts(table);
    manager->setLanguage("EN");
    EXPECT_TRUE(manager->getTexts() == table);
    EXPECT_TRUE(manager->getTexts().__isset.m_name2Id);
    EXPECT_FALSE(manager->getTexts().__isset.m_lang2Id);
    // setTexts does no "|" conversion; that belongs to loading.
    EXPECT_EQ(manager->getText(5), "a|b|c");
    manager->getTexts().m_id2String[9] = texts({"九", "nine"});
    EXPECT_EQ(manager->getText(9), "nine");
}

// A table as the build makes it: the first column holds the id, and texts the code writes in
// Chinese are named by that Chinese text.
Texts fixedTextsTable() {
    Texts table;
    table.__set_m_id2String(
        {{3001, texts({"3001", "Close|now", "Fermer"})}, {3002, texts({"3002", "Level: "})}});
    table.__set_m_name2Id({{"关闭", 3001}, {"等级: ", 3002}});
    table.__set_m_lang2Id({{"KEY", 0}, {"EN", 1}, {"FR", 2}});
    return table;
}

TEST_F(TextManagerTest, FixedTextsAreLookedUpByTheirChineseWording) {
    // Before a table is loaded every fixed text is shown as written, and nothing is logged for it.
    manager->setLanguage("EN");
    EXPECT_EQ(QuorvelLib::fixedText("关闭"), "关闭");
    EXPECT_FALSE(engine::Log::contains("fixedText"));

    load(encode(fixedTextsTable()));
    const struct {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"EN", "关闭", "Close\nnow"}, {"FR", "关闭", "Fermer"},
        {"CN", "关闭", "关闭"},      // the text itself, though the table has no such column
        {"CN", "未知", "未知"},      // and without asking the table at all
        {"VI", "关闭", "关闭"},      // a language the table lacks
        {"FR", "等级: ", "等级: "},  // a list without the language's wording
        {"EN", "等级: ", "Level: "},  {"EN", "", ""},
        {"EN", nullptr, ""},
    };
    for (const auto& c : cases) {
        manager->setLanguage(c.language);
        EXPECT_EQ(QuorvelLib::fixedText(c.key), c.text) << c.language << " " << (c.key ? c.key : "null");
    }
    EXPECT_FALSE(engine::Log::contains("fixedText"));

    // A text the table does not name is shown as written and logged once, however often it is asked.
    manager->setLanguage("EN");
    EXPECT_EQ(QuorvelLib::fixedText("未知"), "未知");
    EXPECT_EQ(QuorvelLib::fixedText("未知"), "未知");
    EXPECT_EQ(engine::Log::count("fixedText: no text named 未知 in the table, shown as written"), 1);
}

TEST_F(TextManagerTest, AFixedTextConstantTurnsIntoTheTextOfTheLanguageWhereItIsUsed) {
    static constexpr QuorvelLib::FixedText kClose{"关闭"};
    load(encode(fixedTextsTable()));
    const std::string english = kClose;
    EXPECT_EQ(english, "Close\nnow");
    manager->setLanguage("CN");
    EXPECT_EQ(kClose.text(), "关闭");
    EXPECT_STREQ(kClose.key, "关闭");
}

}  // namespace
