// The texts the code writes in Chinese. Each string literal of the code folders that holds a
// Chinese character must be one of:
//  - a fixed text: the whole argument of QuorvelLib::fixedText(...) or the value of a
//    QuorvelLib::FixedText constant, so the game shows it in the current language; the packaged
//    text table names it and words it in English with the same printf conversions;
//  - a key of the time-format table (framework/TimeUtils.cpp), whose rows carry every language;
//  - a log format (engine::log), which no player sees;
//  - an entry of kNotShown below, with its reason.
// So a new Chinese text in the code fails here until it goes through the text table. Fixed texts
// without a Chinese character (a separator that English writes otherwise) are held to the same
// table, and the table names no fixed text that the code does not write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "platform/engine/Log.h"
#include "tests/support/CjkText.h"
#include "tests/support/PackagedResources.h"
#include "tests/tools/SourceLiterals.h"

namespace {

namespace fs = std::filesystem;

using testsupport::holdsCjk;
using testtools::Literal;
using testtools::stringLiterals;

const char* const kCodeFolders[] = {"framework", "game", "net", "codec", "ui", "match", "screens", "app"};
const char kTimeTable[] = "framework/TimeUtils.cpp";

// Chinese literals that no player sees, by file and text.
const struct {
    const char* file;
    const char* text;
    const char* reason;
} kNotShown[] = {
    {"screens/hub/MenuAndroidTest.cpp", "成功", "the developer test screen prints it to standard output"},
    {"screens/hub/MenuAndroidTest.cpp", "失败", "the developer test screen prints it to standard output"},
};

enum class Route { FixedText, LogFormat, Other };

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the code does with the literal, from the source around it.
Route routeOf(const std::string& source, const Literal& literal) {
    size_t before = literal.begin;
    while (before > 0 && std::isspace(static_cast<unsigned char>(source[before - 1]))) --before;
    size_t after = literal.end;
    while (after < source.size() && std::isspace(static_cast<unsigned char>(source[after]))) ++after;
    const std::string lead = source.substr(before > 200 ? before - 200 : 0, before > 200 ? 200 : before);
    const char next = after < source.size() ? source[after] : '\0';
    auto endsWith = [&lead](const std::string& tail) {
        return lead.size() >= tail.size() && lead.compare(lead.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith("engine::log(")) return Route::LogFormat;
    // The whole argument of the lookup: fixedText("...").
    if (endsWith("fixedText(") && next == ')') return Route::FixedText;
    // The value of a constant: FixedText kName{"..."} or FixedText kName("..."), or a temporary.
    static const std::regex constant(R"(FixedText(\s+[A-Za-z_]\w*)?\s*[{(]$)");
    if ((next == '}' || next == ')') && std::regex_search(lead, constant)) {
        const char open = lead.back();
        if ((open == '{') == (next == '}')) return Route::FixedText;
    }
    return Route::Other;
}

struct Found {
    std::string file;  // relative to the source root
    int line;
    std::string text;
    Route route;
};

// The literals that hold a Chinese character, and every fixed text (a few hold none: a separator
// that English writes otherwise).
std::vector<Found> textLiteralsOf(const std::string& file, const std::string& source) {
    std::vector<Found> found;
    for (const Literal& literal : stringLiterals(source)) {
        const Route route = routeOf(source, literal);
        if (holdsCjk(literal.text) || route == Route::FixedText)
            found.push_back({file, literal.line, literal.text, route});
    }
    return found;
}

std::vector<Found> textLiteralsOfTheCode() {
    std::vector<Found> found;
    for (const char* folder : kCodeFolders) {
        const fs::path base = fs::path(CLUBSIM_SOURCE_DIR) / folder;
        if (!fs::exists(base)) continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".inc"))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string relative = fs::relative(path, CLUBSIM_SOURCE_DIR).generic_string();
            for (Found& literal : textLiteralsOf(relative, readFile(path)))
                found.push_back(std::move(literal));
        }
    }
    return found;
}

// The printf conversions of a text in order, one letter each ("%%" is none).
std::string conversionsOf(const std::string& text) {
    std::string letters;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && std::string("-+ #0123456789.lh").find(text[end]) != std::string::npos)
            ++end;
        if (end < text.size()) letters += text[end];
        i = end;
    }
    return letters;
}

std::string where(const Found& found) {
    return found.file + ":" + std::to_string(found.line) + ": \"" + found.text + "\"";
}

TEST(FixedTextScan, TellsTheLookupFromEveryOtherUse) {
    const std::string source =
        "// \"注释\" in a comment is no literal\n"
        "a = QuorvelLib::fixedText(\"关闭\");\n"
        "b = QuorvelLib::fixedText( \"关闭\" ) + x;\n"
        "static constexpr QuorvelLib::FixedText kTitle{\"标题\"};\n"
        "constexpr QuorvelLib::FixedText kWord(\"礼券\");\n"
        "c = flag ? fixedText(\"是\") : fixedText(\"否\");\n"
        "engine::log(\"重复添加,%s\", key);\n"
        "d = \"等级: \" + level;\n"
        "e = fixedText(\"等级\" \"%d\");\n"
        "f = fixedText(flag ? \"是\" : \"否\");\n"
        "g = QuorvelLib::FixedText{\"标题\"}.text();\n"
        "h = QuorvelLib::FixedText kMixed{\"标题\");\n"
        "i = std::printf(\"%s\", \"成功\");\n"
        "j = \"plain English\";\n"
        "k = fixedText(\" ,\");\n";
    std::vector<std::pair<std::string, Route>> seen;
    std::vector<int> lines;
    for (const Found& found : textLiteralsOf("x.cpp", source)) {
        seen.emplace_back(found.text, found.route);
        lines.push_back(found.line);
    }
    const std::vector<std::pair<std::string, Route>> expected = {
        {"关闭", Route::FixedText},
        {"关闭", Route::FixedText},
        {"标题", Route::FixedText},
        {"礼券", Route::FixedText},
        {"是", Route::FixedText},
        {"否", Route::FixedText},
        {"重复添加,%s", Route::LogFormat},
        {"等级: ", Route::Other},
        {"等级%d", Route::FixedText},
        {"是", Route::Other},
        {"否", Route::Other},
        {"标题", Route::FixedText},
        {"标题", Route::Other},
        {"成功", Route::Other},
        {" ,", Route::FixedText},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 15}));
    EXPECT_EQ(conversionsOf("VIP%d: %s, %02d%% and %.1f"), "dsdf");
}

class FixedTextsTest : public testsupport::PackagedResourceTest {
protected:
    static void SetUpTestSuite() { literals_ = new std::vector<Found>(textLiteralsOfTheCode()); }
    static void TearDownTestSuite() {
        delete literals_;
        literals_ = nullptr;
    }

    void SetUp() override {
        PackagedResourceTest::SetUp();
        texts()->loadTexts("res/texts/text.dat");
        ASSERT_TRUE(texts()->isLangExist("EN"));
        ASSERT_FALSE(literals_->empty()) << "no Chinese literal found under " << CLUBSIM_SOURCE_DIR;
    }
    static QuorvelLib::TextManager* texts() { return QuorvelLib::TextManager::sharedTextManager(); }

    // The fixed texts of the code, each once.
    static std::set<std::string> fixedTexts() {
        std::set<std::string> keys;
        for (const Found& found : *literals_) {
            if (found.route == Route::FixedText) keys.insert(found.text);
        }
        return keys;
    }

    static std::vector<Found>* literals_;
};

std::vector<Found>* FixedTextsTest::literals_ = nullptr;

TEST_F(FixedTextsTest, EveryChineseTextOfTheCodeGoesThroughTheTextTable) {
    QuorvelLib::initTimeString();
    const auto& timeKeys = QuorvelLib::s_timeStrings.at("CN");
    std::set<size_t> exceptionsUsed;
    for (const Found& found : *literals_) {
        if (found.route == Route::FixedText || found.route == Route::LogFormat) continue;
        if (found.file == kTimeTable) {
            EXPECT_EQ(timeKeys.count(found.text), 1u)
                << where(found) << " is no key of the time-format table";
            continue;
        }
        bool listed = false;
        for (size_t i = 0; i < std::size(kNotShown); ++i) {
            if (found.file == kNotShown[i].file && found.text == kNotShown[i].text) {
                listed = true;
                exceptionsUsed.insert(i);
            }
        }
        EXPECT_TRUE(listed) << where(found)
                            << " is shown in Chinese whatever the language: write it as "
                               "QuorvelLib::fixedText(\"...\") and give it a name in the text table";
    }
    for (size_t i = 0; i < std::size(kNotShown); ++i) {
        EXPECT_EQ(exceptionsUsed.count(i), 1u) << kNotShown[i].file << " no longer writes \""
                                               << kNotShown[i].text << "\": remove it from the list";
    }
}

TEST_F(FixedTextsTest, TheEnglishTableWordsEveryFixedTextInEnglishWithItsConversions) {
    const std::set<std::string> keys = fixedTexts();
    EXPECT_GE(keys.size(), 80u) << "the scan finds far fewer fixed texts than the code writes";
    for (const std::string& key : keys) {
        texts()->setLanguage("EN");
        const std::string english = QuorvelLib::fixedText(key.c_str());
        EXPECT_FALSE(holdsCjk(english)) << "\"" << key << "\" reads \"" << english << "\" in English";
        if (holdsCjk(key)) EXPECT_NE(english, key);
        EXPECT_FALSE(english.empty()) << key;
        EXPECT_EQ(conversionsOf(english), conversionsOf(key)) << key << " -> " << english;
        texts()->setLanguage("CN");
        EXPECT_EQ(QuorvelLib::fixedText(key.c_str()), key);
    }
    EXPECT_FALSE(engine::Log::contains("fixedText: no text named"));
}

TEST_F(FixedTextsTest, TheTableNamesNoFixedTextTheCodeDoesNotWrite) {
    const std::set<std::string> keys = fixedTexts();
    for (const auto& name : texts()->getTexts().m_name2Id) {
        // Names that are numbers belong to the formation descriptions, looked up by their number.
        const bool number =
            !name.first.empty() && std::all_of(name.first.begin(), name.first.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
        if (!number)
            EXPECT_EQ(keys.count(name.first), 1u) << "the table names \"" << name.first << "\" (text "
                                                  << name.second << "), which no code writes";
    }
}

}  // namespace
