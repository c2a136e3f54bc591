// The readable source of the text table, "text.json": its form, its ids, the placeholders of its
// wordings and the wordings whose shape the screens build on; and the sprite index beside it. The
// binary table made from the source is checked where the resources are built.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

const char kSource[] = CLUBSIM_SOURCE_DIR "/resources/datas/res/texts/text.json";
const char kSpriteIndex[] = CLUBSIM_SOURCE_DIR "/resources/datas/res/texts/sprite.json";

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a wording asks of its callers: the printf conversions in order (one letter each, "%%"
// skipped; d covers d and i, f every floating form) and the numbers of its "_VARn_" places.
struct Placeholders {
    bool wellFormed = true;
    std::string error;
    std::string printf;
    std::set<int> vars;
};

bool isOneOf(char c, const char* set) {
    return std::string(set).find(c) != std::string::npos;
}

Placeholders scan(const std::string& text) {
    Placeholders found;
    auto fail = [&found](const std::string& why) {
        found.wellFormed = false;
        found.error = why;
        return found;
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '%') {
            size_t j = i + 1;
            if (j < n && text[j] == '%') {
                i = j;
                continue;
            }
            // No space or '#' flag: "100% done" would otherwise read as the conversion "% d".
            while (j < n && isOneOf(text[j], "-+0")) ++j;
            while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            if (j < n && text[j] == '.') {
                ++j;
                while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            }
            if (text.compare(j, 2, "ll") == 0 || text.compare(j, 2, "hh") == 0) {
                j += 2;
            } else if (j < n && isOneOf(text[j], "hl")) {
                ++j;
            }
            if (j >= n || !isOneOf(text[j], "diuxXfFeEgGcs")) {
                return fail("a '%' at byte " + std::to_string(i) + " starts no conversion");
            }
            char kind = text[j];
            if (kind == 'i') kind = 'd';
            if (isOneOf(kind, "FeEgG")) kind = 'f';
            found.printf += kind;
            i = j;
        } else if (text.compare(i, 4, "_VAR") == 0) {
            size_t j = i + 4;
            while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            if (j == i + 4 || j >= n || text[j] != '_') {
                return fail("\"_VAR\" at byte " + std::to_string(i) + " is not \"_VARn_\"");
            }
            const int number = std::atoi(text.substr(i + 4, j - i - 4).c_str());
            if (number < 1) return fail("place \"_VAR0_\" at byte " + std::to_string(i));
            found.vars.insert(number);
            i = j;
        }
    }
    if (!found.vars.empty() && int(found.vars.size()) != *found.vars.rbegin()) {
        return fail("the \"_VARn_\" places are not numbered 1, 2, 3, ...");
    }
    return found;
}

class TextSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        source_ = new std::string(readFile(kSource));
        document_ = new rapidjson::Document();
        document_->Parse(source_->c_str(), source_->size());
    }

    static void TearDownTestSuite() {
        delete document_;
        delete source_;
        document_ = nullptr;
        source_ = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(source_->empty()) << kSource << " is missing or empty";
        ASSERT_FALSE(document_->HasParseError())
            << kSource << ": " << rapidjson::GetParseError_En(document_->GetParseError()) << " at byte "
            << document_->GetErrorOffset();
        ASSERT_TRUE(document_->IsObject());
        ASSERT_TRUE(document_->HasMember("texts") && (*document_)["texts"].IsObject());
    }

    static const rapidjson::Value& texts() { return (*document_)["texts"]; }

    // The wording of an id; the test fails when the id is missing or not a text.
    static std::string wording(int id) {
        const std::string key = std::to_string(id);
        auto member = texts().FindMember(key.c_str());
        if (member == texts().MemberEnd() || !member->value.IsString()) {
            ADD_FAILURE() << "text " << id << " is missing";
            return std::string();
        }
        return std::string(member->value.GetString(), member->value.GetStringLength());
    }

    static std::string* source_;
    static rapidjson::Document* document_;
};

std::string* TextSourceTest::source_ = nullptr;
rapidjson::Document* TextSourceTest::document_ = nullptr;

TEST(TextPlaceholderScan, ReadsConversionsAndNumberedPlacesAndRefusesStrayMarks) {
    struct Case {
        const char* text;
        bool wellFormed;
        const char* printf;
        std::set<int> vars;
    } cases[] = {
        {"Round %d", true, "d", {}},
        {"Buy %d x %s for %d %s?", true, "dsds", {}},
        {"+%d%% and %.1f%%, %ld, %5s, %lld, %i", true, "dfdsdd", {}},
        {"Buy _VAR3_ for _VAR1_ _VAR2_?", true, "", {1, 2, 3}},
        {"100%", false, "", {}},
        {"50% off", false, "", {}},
        {"100% done", false, "", {}},
        {"%q", false, "", {}},
        {"_VAR_ left", false, "", {}},
        {"_VAR1 left", false, "", {}},
        {"_VAR0_", false, "", {}},
        {"_VAR1_ and _VAR3_", false, "", {}},
    };
    for (const Case& c : cases) {
        const Placeholders found = scan(c.text);
        EXPECT_EQ(found.wellFormed, c.wellFormed) << c.text;
        if (!c.wellFormed) continue;
        EXPECT_EQ(found.printf, c.printf) << c.text;
        EXPECT_EQ(found.vars, c.vars) << c.text;
    }
}

TEST_F(TextSourceTest, SourceHasTheColumnsTextsAndNamesOfTheTable) {
    const rapidjson::Value& root = *document_;
    ASSERT_EQ(root.MemberCount(), 3u);
    const char* order[] = {"columns", "texts", "names"};
    int index = 0;
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member, ++index) {
        EXPECT_STREQ(member->name.GetString(), order[index]);
    }
    const rapidjson::Value& columns = root["columns"];
    ASSERT_TRUE(columns.IsArray());
    ASSERT_EQ(columns.Size(), 2u);
    EXPECT_STREQ(columns[0].GetString(), "KEY");
    EXPECT_STREQ(columns[1].GetString(), "EN");
    EXPECT_TRUE(root["names"].IsObject());
    EXPECT_GT(texts().MemberCount(), 0u);
}

TEST_F(TextSourceTest, IdsArePositiveDecimalNumbersInRisingOrderWithoutRepeats) {
    long previous = 0;
    for (auto member = texts().MemberBegin(); member != texts().MemberEnd(); ++member) {
        const std::string key(member->name.GetString(), member->name.GetStringLength());
        bool digits = !key.empty() && key.size() <= 10 && key[0] != '0';
        for (char c : key) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        ASSERT_TRUE(digits) << "\"" << key << "\" is not a text id";
        const long id = std::atol(key.c_str());
        ASSERT_LE(id, long(INT_MAX)) << key;
        // Rising order also rules out an id given twice: JSON readers keep only one of them.
        EXPECT_GT(id, previous) << "text " << key << " comes after text " << previous;
        previous = id;
    }
}

TEST_F(TextSourceTest, EveryWordingIsANonEmptyTextWithWellFormedPlaceholders) {
    for (auto member = texts().MemberBegin(); member != texts().MemberEnd(); ++member) {
        const char* id = member->name.GetString();
        ASSERT_TRUE(member->value.IsString()) << "text " << id;
        const std::string text(member->value.GetString(), member->value.GetStringLength());
        EXPECT_FALSE(text.empty()) << "text " << id;
        // "|" becomes a line break when the table is loaded; one at an end is an empty line.
        EXPECT_TRUE(text.empty() || (text.front() != '|' && text.back() != '|')) << "text " << id;
        const Placeholders found = scan(text);
        EXPECT_TRUE(found.wellFormed) << "text " << id << ": " << found.error;
    }
}

TEST_F(TextSourceTest, NamesLeadToTextsOfTheTable) {
    const rapidjson::Value& names = (*document_)["names"];
    for (auto member = names.MemberBegin(); member != names.MemberEnd(); ++member) {
        const std::string name(member->name.GetString(), member->name.GetStringLength());
        EXPECT_FALSE(name.empty());
        ASSERT_TRUE(member->value.IsInt()) << "name " << name;
        const std::string id = std::to_string(member->value.GetInt());
        EXPECT_TRUE(texts().HasMember(id.c_str())) << "name " << name << " leads to missing text " << id;
    }
}

TEST_F(TextSourceTest, FormatsTakeExactlyTheArgumentsTheirScreensPass) {
    // An empty list marks a text shown as it stands or joined into another text: a conversion
    // there would be shown raw, or read an argument nobody passes.
    struct Case {
        int id;
        const char* printf;
    } cases[] = {
        {38, "d"},    {34, "s"},     {25, "s"},    {48, "ds"},   {120, "dd"},   {181, "ds"},   {185, "s"},
        {232, "sdd"}, {337, "sd"},   {344, "sdd"}, {361, "dd"},  {397, "dsds"}, {409, "ds"},   {439, "s"},
        {483, "ds"},  {484, "sd"},   {1469, "d"},  {1474, "dd"}, {1475, "dd"},  {1513, "sdd"}, {1567, "ds"},
        {2103, "ds"}, {2109, "sds"}, {110, ""},    {163, ""},    {408, ""},     {490, ""},     {1453, ""},
        {178, ""},    {179, ""},     {252, ""},    {315, ""},    {325, ""},     {327, ""},     {336, ""},
        {2106, ""},   {16, ""},      {20, ""},     {1725, ""},   {1726, ""},
    };
    for (const Case& c : cases) {
        const Placeholders found = scan(wording(c.id));
        EXPECT_TRUE(found.wellFormed) << "text " << c.id << ": " << found.error;
        EXPECT_EQ(found.printf, c.printf) << "text " << c.id;
    }
    EXPECT_EQ(scan(wording(1725)).vars, (std::set<int>{1, 2}));
    EXPECT_EQ(scan(wording(1726)).vars, (std::set<int>{1, 2, 3}));
}

TEST_F(TextSourceTest, TextsThatScreensJoinKeepTheirSpacing) {
    // Appended to a price ("100 coins" + text 14) or a round name ("Final" + text 92).
    for (int id : {14, 92, 93}) EXPECT_EQ(wording(id).substr(0, 1), " ") << "text " << id;
    // Followed directly by a result or a grade name.
    for (int id : {97, 431, 1569, 1570}) {
        const std::string text = wording(id);
        EXPECT_TRUE(!text.empty() && text.back() == ' ') << "text " << id;
    }
    // The betting-money title is shown on two lines, broken at an inner space.
    const std::string title = wording(1525);
    EXPECT_NE(title.find(' ', 1), std::string::npos) << title;
    EXPECT_LT(title.find(' ', 1), title.size() - 1) << title;
}

TEST(SpriteIndex, PairsEveryPictureNameTheScreensUseWithAFileUnderTheImages) {
    const std::string text = readFile(kSpriteIndex);
    rapidjson::Document index;
    index.Parse(text.c_str(), text.size());
    ASSERT_FALSE(index.HasParseError()) << rapidjson::GetParseError_En(index.GetParseError());
    ASSERT_TRUE(index.IsArray());
    // The store reads the array in pairs; an odd last name would be dropped.
    ASSERT_EQ(index.Size() % 2, 0u);
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i + 1 < index.Size(); i += 2) {
        ASSERT_TRUE(index[i].IsString() && index[i + 1].IsString()) << "pair at " << i;
        const std::string name = index[i].GetString();
        const std::string file = index[i + 1].GetString();
        EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
        // The store puts "images/" in front; the file must stay below that folder.
        EXPECT_FALSE(file.empty() || file[0] == '/' || file.find("..") != std::string::npos) << name;
        EXPECT_TRUE(file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) << name;
    }
    for (const char* name :
         {"softMoney",   "crystal",   "skillDrug",     "skillLocker", "HardMoney",   "stateDrug", "energy",
          "ballSoul",    "exp",       "joker",         "Autoenergy",  "Autodiamond", "back",      "rank0",
          "rank9_big",   "bar_5",     "property4_big", "vip1",        "vipb_0",      "vips_3",    "vip2_big",
          "vipdouble_2", "protected", "noprotected",   "diamond",     "coin"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

}  // namespace
