// The resource check: every layout of the packaged tree loads with the engine's loader, and every
// picture, sound, sheet, font, layout and data path that the code (string literals of framework/,
// game/, net/, ui/, match/, screens/, app/), a layout, the sprite index or the packaged data tables
// (the skills' animations and pictures, the avatars' pictures) names is in the built tree or listed
// as a known placeholder in resources/placeholders.txt, with its reason. A name the code makes
// from a format over a known range (round numbers, speed icons, VIP badges) is checked for every
// number of the range. A failure names the path and where it is named; resources/README.md says
// how to add to the tree or the list.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codec/DataTables.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Timeline.h"
#include "tests/support/PackagedResources.h"
#include "tests/tools/SourceLiterals.h"

namespace {

namespace fs = std::filesystem;

const char* const kCodeFolders[] = {"framework", "game", "net", "ui", "match", "screens", "app"};
const char* const kPrefixes[] = {"res/", "images/", "fonts/"};
const char* const kExtensions[] = {".csb", ".png", ".jpg", ".plist", ".mp3",  ".wav",
                                   ".ogg", ".fnt", ".ttf", ".dat",   ".json", ".txt"};
// The layout fields that name a file (docs/layout-format.md).
const char* const kLayoutFileFields[] = {"image",       "normal", "pressed", "disabled", "bar",
                                         "progressBar", "ball",   "fnt",     "file",     "font"};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using testtools::Literal;
using testtools::stringLiterals;

bool isResourcePath(const std::string& text) {
    bool prefixed = false;
    for (const char* prefix : kPrefixes)
        prefixed = prefixed || text.compare(0, std::strlen(prefix), prefix) == 0;
    if (!prefixed || text.find_first_of(" \t\n") != std::string::npos) return false;
    // Extensions in any case: "fonts/A.TTF" names a font file as "fonts/a.ttf" does.
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* extension : kExtensions) {
        const size_t length = std::strlen(extension);
        if (lower.size() > length && lower.compare(lower.size() - length, length, extension) == 0) return true;
    }
    return false;
}

bool isFormat(const std::string& path) {
    return path.find('%') != std::string::npos;
}

// Whether the name is one the printf format makes: %d, %02d, %s and the like stand for any text
// of one character or more without a "/", %% for itself.
bool matchesFormat(const std::string& name, size_t at, const std::string& format, size_t from) {
    if (from == format.size()) return at == name.size();
    if (format[from] == '%' && from + 1 < format.size() && format[from + 1] != '%') {
        size_t end = from + 1;
        while (end < format.size() && std::strchr("-+ #0123456789.l", format[end])) ++end;
        ++end;  // the conversion letter
        for (size_t stop = at + 1; stop <= name.size() && name[stop - 1] != '/'; ++stop) {
            if (matchesFormat(name, stop, format, end)) return true;
        }
        return false;
    }
    const size_t step = format[from] == '%' ? 2 : 1;  // "%%" is one "%"
    return at < name.size() && name[at] == format[from] && matchesFormat(name, at + 1, format, from + step);
}

bool matchesFormat(const std::string& name, const std::string& format) {
    return matchesFormat(name, 0, format, 0);
}

struct Named {
    std::string path;
    std::string where;
};

// The resource paths named by string literals of the code folders.
std::vector<Named> namedByCode(const std::string& sourceRoot) {
    std::vector<Named> named;
    for (const char* folder : kCodeFolders) {
        const fs::path base = fs::path(sourceRoot) / folder;
        if (!fs::exists(base)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".inc"))
                continue;
            const std::string relative = fs::relative(entry.path(), sourceRoot).string();
            for (const Literal& literal : stringLiterals(readFile(entry.path()))) {
                if (isResourcePath(literal.text))
                    named.push_back({literal.text, relative + ":" + std::to_string(literal.line)});
            }
        }
    }
    return named;
}

// Every file of the built tree under the names the two search paths give it: "datas/X" is "X",
// "datas/res/Y" is also "Y".
std::set<std::string> treeNames(const std::string& root) {
    std::set<std::string> names;
    const fs::path datas = fs::path(root) / "datas";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(datas)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), datas).generic_string();
        names.insert(relative);
        if (relative.compare(0, 4, "res/") == 0) names.insert(relative.substr(4));
    }
    return names;
}

std::vector<std::string> layoutsOf(const std::set<std::string>& names) {
    std::vector<std::string> layouts;
    for (const std::string& name : names) {
        if (name.compare(0, 4, "res/") == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".csb") == 0)
            layouts.push_back(name);
    }
    return layouts;
}

void namedInNode(const rapidjson::Value& node, const std::string& layout, const std::string& at,
                 std::vector<Named>& named) {
    if (!node.IsObject()) return;
    const std::string name =
        node.HasMember("name") && node["name"].IsString() ? node["name"].GetString() : "?";
    const std::string here = at.empty() ? name : at + "/" + name;
    for (const char* field : kLayoutFileFields) {
        if (node.HasMember(field) && node[field].IsString() && node[field].GetStringLength() > 0) {
            const std::string path = node[field].GetString();
            // A font without an extension is a system font, not a file.
            if (std::string(field) == "font" && path.find('.') == std::string::npos) continue;
            named.push_back({path, layout + " (" + here + "." + field + ")"});
        }
    }
    if (node.HasMember("children") && node["children"].IsArray()) {
        for (const rapidjson::Value& child : node["children"].GetArray())
            namedInNode(child, layout, here, named);
    }
}

// The files the layouts name.
std::vector<Named> namedByLayouts(const std::string& root, const std::vector<std::string>& layouts) {
    std::vector<Named> named;
    for (const std::string& layout : layouts) {
        rapidjson::Document json;
        json.Parse(readFile(fs::path(root) / "datas" / layout).c_str());
        if (json.IsObject() && json.HasMember("root")) namedInNode(json["root"], layout, "", named);
    }
    return named;
}

// The pictures of the sprite index ("images/" and the file of each pair).
std::vector<Named> namedBySpriteIndex(const std::string& root) {
    std::vector<Named> named;
    rapidjson::Document json;
    json.Parse(readFile(fs::path(root) / "datas/res/texts/sprite.json").c_str());
    if (!json.IsArray()) return named;
    for (rapidjson::SizeType i = 0; i + 1 < json.Size(); i += 2) {
        if (json[i].IsString() && json[i + 1].IsString())
            named.push_back({std::string("images/") + json[i + 1].GetString(),
                             std::string("res/texts/sprite.json (") + json[i].GetString() + ")"});
    }
    return named;
}

// The names the packaged data tables hold, as the game makes files of them: a skill's end
// animation "res/animations/anm<EndAnim>.csb", the picture of a skill whose animation is not one
// of the shared "...000" ones (the sprite index's entry of its Anim), an avatar's picture
// "res/images/profiles/<Name>".
std::vector<Named> namedByDataTables(const std::map<std::string, std::string>& spriteIndex) {
    std::vector<Named> named;
    clubsim::structs::FormationSystem formations;
    clubsim::structs::TacticsSystem tactics;
    clubsim::structs::SkillSystem skills;
    tq::AvatarSystem avatars;
    clubsim::structs::CommandSeqSystem commandSeqs;
    clubsim::structs::PackageSpecial packageSpecial;
    Thriftserialize::DataTableRecords records{&formations, &tactics,     &skills,
                                              &avatars,    &commandSeqs, &packageSpecial};
    EXPECT_TRUE(Thriftserialize::loadDataTables(records));
    for (const auto& entry : skills.ActiveSkills) {
        const std::string where = "res/datas/skills.dat (active skill " + std::to_string(entry.first) + " ";
        const clubsim::structs::ActiveSkillInfo& skill = entry.second;
        named.push_back({"res/animations/anm" + skill.EndAnim + ".csb", where + "EndAnim)"});
        if (skill.Anim.find("000") == std::string::npos) {
            const auto picture = spriteIndex.find(skill.Anim);
            named.push_back({picture == spriteIndex.end()
                                 ? "images/<no sprite index entry " + skill.Anim + ">"
                                 : picture->second,
                             where + "Anim, its picture through res/texts/sprite.json)"});
        }
    }
    for (const auto& entry : avatars.Avatars)
        named.push_back({"res/images/profiles/" + entry.second.Name,
                         "res/datas/avatars.dat (avatar " + std::to_string(entry.first) + " Name)"});
    return named;
}

// Formats whose numbers the game's rules bound: every name of the range must resolve.
struct Family {
    const char* format;
    int first;
    int last;
    const char* why;
};

const Family kFamilies[] = {
    {"res/images/ingameui/%d.png", 1, 40,
     "the number of each round between rounds (matches of up to 40 rounds)"},
    {"res/images/resui/icon/%d.png", 30069, 30072, "the speed button at x1 to x4"},
    {"res/images/ui/room/%02d_ui.png", 1, 15, "the breakthrough levels"},
    {"images/ui/shop/v%d.png", 0, 15, "the VIP levels"},
    {"res/images/card/Fragment_bg_%02d.png", 1, 6, "the fragment backgrounds of every rank"},
};

// The format's one "%d" or "%0<width>d" filled with the number.
std::string withNumber(const std::string& format, int number) {
    const size_t at = format.find('%');
    const size_t end = format.find('d', at);
    const std::string widthDigits = format.substr(at + 1, end - at - 1);
    const size_t width = widthDigits.empty() ? 0 : size_t(std::stoi(widthDigits));
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return format.substr(0, at) + digits + format.substr(end + 1);
}

std::vector<Named> namedByFamilies() {
    std::vector<Named> named;
    for (const Family& family : kFamilies) {
        for (int n = family.first; n <= family.last; ++n)
            named.push_back({withNumber(family.format, n), std::string("the range ") +
                                                               std::to_string(family.first) + "-" +
                                                               std::to_string(family.last) + " of \"" +
                                                               family.format + "\" (" + family.why + ")"});
    }
    return named;
}

// The sprite index as the game reads it: name -> "images/" + file.
std::map<std::string, std::string> spriteIndexOf(const std::string& root) {
    std::map<std::string, std::string> index;
    rapidjson::Document json;
    json.Parse(readFile(fs::path(root) / "datas/res/texts/sprite.json").c_str());
    if (!json.IsArray()) return index;
    for (rapidjson::SizeType i = 0; i + 1 < json.Size(); i += 2) {
        if (json[i].IsString() && json[i + 1].IsString())
            index[json[i].GetString()] = std::string("images/") + json[i + 1].GetString();
    }
    return index;
}

struct Placeholder {
    std::string path;
    std::string reason;
    int line;
};

std::vector<Placeholder> placeholders(const std::string& listPath) {
    std::vector<Placeholder> entries;
    std::istringstream list(readFile(listPath));
    std::string text;
    for (int line = 1; std::getline(list, text); ++line) {
        std::istringstream words(text);
        std::string path;
        if (!(words >> path) || path[0] == '#') continue;
        std::string rest;
        std::getline(words, rest);
        const size_t mark = rest.find('#');
        std::string reason = mark == std::string::npos ? "" : rest.substr(mark + 1);
        reason.erase(0, reason.find_first_not_of(" \t"));
        entries.push_back({path, reason, line});
    }
    return entries;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

class ResourceCheckTest : public testsupport::PackagedResourceTest {
protected:
    void SetUp() override {
        PackagedResourceTest::SetUp();
        root = testsupport::packagedResourceRoot();
        names = treeNames(root);
        listPath = testsupport::packagedResourceSources() + "/placeholders.txt";
    }

    // Whether the game finds the path (a format: whether the tree holds a file it makes).
    bool inTree(const std::string& path) {
        if (!isFormat(path)) return engine::FileUtils::getInstance()->isFileExist(path);
        for (const std::string& name : names) {
            if (matchesFormat(name, path)) return true;
        }
        return false;
    }

    std::vector<Named> everyNamedPath() {
        std::vector<Named> named = namedByCode(CLUBSIM_SOURCE_DIR);
        for (const Named& item : namedByLayouts(root, layoutsOf(names))) named.push_back(item);
        for (const Named& item : namedBySpriteIndex(root)) named.push_back(item);
        for (const Named& item : namedByDataTables(spriteIndexOf(root))) named.push_back(item);
        for (const Named& item : namedByFamilies()) named.push_back(item);
        return named;
    }

    std::string root;
    std::set<std::string> names;
    std::string listPath;
};

TEST_F(ResourceCheckTest, ScannerReadsStringLiteralsAsTheCompilerDoes) {
    const std::string source =
        "// \"res/in/a/comment.png\"\n"
        "const char* a = \"res/uis/A.csb\"; /* \"res/also/commented.png\"\n"
        "  still a comment */ char q = '\"'; int big = 1'000'000;\n"
        "const char* b = \"res/images/\"\n"
        "                \"joined_%02d.png\";\n"
        "const char* c = R\"x(images/raw \"quoted\".png)x\";\n"
        "const char* d = \"say \\\"hi\\\"\"; const char* e = \"fonts/x.ttf\";\n";
    std::vector<std::string> texts;
    std::vector<int> lines;
    for (const Literal& literal : stringLiterals(source)) {
        texts.push_back(literal.text);
        lines.push_back(literal.line);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"res/uis/A.csb", "res/images/joined_%02d.png",
                                               "images/raw \"quoted\".png", "say \"hi\"", "fonts/x.ttf"}));
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 6, 7, 7}));

    // Which of them name a resource, and the names a format makes.
    EXPECT_TRUE(isResourcePath("res/uis/A.csb"));
    EXPECT_TRUE(isResourcePath("fonts/FZDaHei-B02S.TTF")) << "extensions in any case";
    EXPECT_FALSE(isResourcePath("res/images/profiles/")) << "a folder that the code completes";
    EXPECT_FALSE(isResourcePath("images/raw \"quoted\".png"));
    EXPECT_FALSE(isResourcePath("say \"hi\""));
    const struct {
        const char* name;
        const char* format;
        bool matches;
    } formats[] = {
        {"res/images/ui/room/03_ui.png", "res/images/ui/room/%02d_ui.png", true},
        {"res/images/ui/room/12_ui.png", "res/images/ui/room/%d_ui.png", true},
        {"res/images/ui/room/_ui.png", "res/images/ui/room/%02d_ui.png", false},
        {"res/images/ui/room/a/03_ui.png", "res/images/ui/room/%02d_ui.png", false},
        {"res/animations/anmShoot000.csb", "res/animations/anm%s.csb", true},
        {"res/50%.png", "res/50%%.png", true},
        {"res/images/card/card_01.png", "res/images/card/card_01.png", true},
        {"res/images/card/card_01.pngx", "res/images/card/card_01.png", false},
    };
    for (const auto& c : formats)
        EXPECT_EQ(matchesFormat(c.name, c.format), c.matches) << c.name << " " << c.format;
    EXPECT_EQ(withNumber("res/images/ui/room/%02d_ui.png", 7), "res/images/ui/room/07_ui.png");
    EXPECT_EQ(withNumber("res/images/ingameui/%d.png", 12), "res/images/ingameui/12.png");
}

TEST_F(ResourceCheckTest, EveryLayoutLoadsWithTheEnginesLoader) {
    const std::vector<std::string> layouts = layoutsOf(names);
    EXPECT_GE(layouts.size(), 14u) << "the card and control layouts at least";
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        engine::Log::clearCaptured();
        EXPECT_NE(engine::LayoutLoader::createNode(layout), nullptr);
        EXPECT_NE(engine::LayoutLoader::createTimeline(layout), nullptr);
        EXPECT_EQ(engine::Log::captured(), std::vector<std::string>()) << "pictures it names load";
    }
}

TEST_F(ResourceCheckTest, EveryNamedPathIsInTheTreeOrAKnownPlaceholder) {
    std::set<std::string> listed;
    for (const Placeholder& entry : placeholders(listPath)) listed.insert(entry.path);
    const std::vector<Named> named = everyNamedPath();
    std::vector<std::string> missing;
    std::set<std::string> codePaths;
    for (const Named& item : named) {
        codePaths.insert(item.path);
        if (!inTree(item.path) && listed.count(item.path) == 0) {
            missing.push_back("\"" + item.path + "\", named at " + item.where +
                              ", is neither in the built tree nor in resources/placeholders.txt");
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>()) << joined(missing);
    // The scan sees the code: the card fillers name their layouts.
    EXPECT_EQ(codePaths.count("res/uis/card/CardPlayer.csb"), 1u);
    EXPECT_EQ(codePaths.count("res/images/ui/room/%02d_ui.png"), 1u);
    EXPECT_EQ(codePaths.count("images/card/frame/rank3_big.png"), 1u) << "and the sprite index";
    EXPECT_EQ(codePaths.count("res/images/profiles/avatar_10300.png"), 1u) << "and the data tables";
    EXPECT_EQ(codePaths.count("res/images/ingameui/40.png"), 1u) << "and every number of a family";
    for (const Family& family : kFamilies)
        EXPECT_EQ(codePaths.count(family.format), 1u) << family.format << " is a format the code names";
}

TEST_F(ResourceCheckTest, PlaceholderListNamesOnlyMissingPathsWithTheirReasons) {
    std::set<std::string> namedPaths;
    for (const Named& item : everyNamedPath()) namedPaths.insert(item.path);
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const Placeholder& entry : placeholders(listPath)) {
        const std::string at =
            "resources/placeholders.txt:" + std::to_string(entry.line) + ": \"" + entry.path + "\" ";
        if (entry.reason.empty()) faults.push_back(at + "has no reason (\"<path>   # why\")");
        if (!seen.insert(entry.path).second) faults.push_back(at + "is listed twice");
        if (inTree(entry.path)) faults.push_back(at + "is in the tree now; take it off the list");
        if (namedPaths.count(entry.path) == 0)
            faults.push_back(at + "is named nowhere any more; take it off the list");
    }
    EXPECT_EQ(faults, std::vector<std::string>()) << joined(faults);
}

}  // namespace
