// Every include of the game's code points down the house or across a floor, never up: a layer
// names the folders of its own floor and the floors below it, and the two lowest floors read no
// record generated from the game's IDL (the framework has its own, framework/records).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The floors, lowest first; folders of one floor may include each other.
const std::map<std::string, int> kFloor = {
    {"platform", 0}, {"framework", 1}, {"model", 2}, {"protocol", 2}, {"net", 3},     {"codec", 3},
    {"game", 4},     {"ui", 5},        {"match", 6}, {"screens", 7},  {"app", 8},
};

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;  // what is between the quotes
};

std::vector<Include> includesBelow(const fs::path& root, const std::string& folder) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (std::regex_search(text, match, quoted))
                found.push_back({fs::relative(entry.path(), root).string(), number, match[1]});
        }
    }
    return found;
}

// The headers Thrift makes from the IDL files of a folder ("<name>_types.h", "<name>_constants.h").
std::set<std::string> generatedHeaders(const fs::path& folder) {
    std::set<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".thrift") continue;
        const std::string stem = entry.path().stem().string();
        headers.insert(stem + "_types.h");
        headers.insert(stem + "_constants.h");
    }
    return headers;
}

TEST(LayerIncludesTest, EveryIncludeOfALayerNamesItsFloorOrOneBelow) {
    const fs::path root = CLUBSIM_SOURCE_DIR;
    size_t checked = 0;
    for (const auto& layer : kFloor) {
        for (const Include& include : includesBelow(root, layer.first)) {
            const std::string folder = include.target.substr(0, include.target.find('/'));
            const auto floor = kFloor.find(folder);
            if (floor == kFloor.end() || folder == include.target) continue;
            ++checked;
            EXPECT_LE(floor->second, layer.second)
                << include.file << ":" << include.line << " includes \"" << include.target << "\", a floor up";
        }
    }
    EXPECT_GT(checked, 1000u) << "the layers' includes were read";
}

TEST(LayerIncludesTest, ThePlatformAndTheFrameworkReadNoRecordOfTheGamesIdl) {
    const fs::path root = CLUBSIM_SOURCE_DIR;
    std::set<std::string> records = generatedHeaders(root / "model");
    const std::set<std::string> calls = generatedHeaders(root / "protocol");
    records.insert(calls.begin(), calls.end());
    ASSERT_TRUE(records.count("userbase_types.h")) << "the model's records were listed";
    for (const std::string folder : {"platform", "framework"}) {
        for (const Include& include : includesBelow(root, folder)) {
            EXPECT_EQ(records.count(include.target), 0u)
                << include.file << ":" << include.line << " includes the record header \"" << include.target << "\"";
        }
    }
}

}  // namespace
