// Every screen the table of screen creators builds, and every panel an opener opens that no type
// names, played with the remote alone against the stand-in game server's world: each control the
// arrows can reach, the focus where the player sees it, arrows that go the way they point, Back
// as the screen's rules give it on the screen and on every screen its centre key opens, and a
// seeded random walk of keys that leaves the game running. A control the arrows cannot reach
// fails the test unless the walk's rules (tools/walk/WalkRules.cpp) list it with the rule that
// keeps it out of the focus. The screens open through the walk's openers (tools/walk), which the
// desktop host's walk and gallery use too: each screen's walk is played once more by the host
// program, which must reach the same controls and write the same rows.
//
// The walk runs in shards (CTest's screens_remote_walk_test and _shard1 to _shard3); each keeps
// its rows in the build tree, and screens_remote_walk_table, which runs after them, writes the
// table of docs/remote-walk.md from them (build/test/remote-walk.md; CLUBSIM_UPDATE_DOCS=1 writes
// it into the doc itself) and checks that every screen the game defines has its row there, or a
// reason it is not walked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PackagedResources.h"
#include "tests/support/Programs.h"
#include "tests/support/ScreenTest.h"
#include "tools/walk/RemoteWalker.h"
#include "tools/walk/ScreenOpeners.h"
#include "tools/walk/WalkDriver.h"
#include "tools/walk/WalkRules.h"
#include "tools/walk/WalkWorld.h"
#include "ui/ScreenTypes.h"

namespace {

namespace fs = std::filesystem;
namespace walk = clubsim::walk;

constexpr int kRandomKeys = 2000;
constexpr int kDepth = 2;
constexpr const char* kBlock = "#screen ";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shardRowsFile(int shard) {
    return std::string(CLUBSIM_BINARY_DIR) + "/remote-walk.shard" + std::to_string(shard) + ".rows";
}

// The rows of every walked screen of this process, kept by the environment below.
std::map<std::string, std::string>& tableRowsByScreen() {
    static std::map<std::string, std::string> rows;
    return rows;
}

// Each shard keeps its screens' rows in a file of its own, written whole by a rename at its end.
class ShardRowsWriter : public ::testing::Environment {
public:
    void TearDown() override {
        if (tableRowsByScreen().empty()) return;
        const char* index = std::getenv("GTEST_SHARD_INDEX");
        const std::string own = shardRowsFile(index ? std::atoi(index) : 0);
        {
            std::ofstream rows(own + ".new");
            for (const auto& [screen, text] : tableRowsByScreen()) rows << kBlock << screen << "\n" << text;
        }
        std::rename((own + ".new").c_str(), own.c_str());
    }
};
const auto* const kShardRowsWriter = ::testing::AddGlobalTestEnvironment(new ShardRowsWriter());

// What the walk opens: every type the table builds, then every panel.
std::vector<std::string> walkedTargets() {
    std::vector<std::string> names;
    for (tq::ScreenType type : walk::builtScreenTypes()) names.push_back(tq::screenTypeName(type));
    for (const walk::Panel& panel : walk::panels()) names.push_back(panel.name);
    return names;
}

// The host program's walk of the same screen: its rows of the table (without the random walk,
// which the host does not play), or "" with the reason in *output.
std::string hostRows(const std::string& target, const std::string& root, std::string* output) {
    const std::string rows = root + "/host.rows";
    const testsupport::ProgramRun run = testsupport::runProgram(
        CLUBSIM_DESKTOP_HOST, {"--writable", root + "/host-writable", "--walk", target, root + "/host-pictures",
                               "--walk-depth", std::to_string(kDepth), "--walk-rows", rows});
    output->append(run.output);
    if (run.status != 0) return "";
    return readFile(rows);
}

class RemoteWalkTest : public testsupport::ScreenTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(walk::targetNamed(GetParam(), &target_)) << GetParam();
        walk::WalkWorldOptions options;
        options.resourcesDir = testsupport::packagedResourceRoot();
        world_ = std::make_unique<walk::WalkWorld>(options);
        std::string error;
        ASSERT_TRUE(world_->start(&error)) << error;
        world_->wireGame();
        ASSERT_TRUE(walk::logInForWalk(world_->service(), world_->base(), target_, &error)) << error;
        openers_ = std::make_unique<walk::ScreenOpeners>(world_->service());
    }

    void TearDown() override {
        ScreenTest::TearDown();
        openers_.reset();
        world_.reset();
    }

    std::unique_ptr<walk::WalkWorld> world_;
    std::unique_ptr<walk::ScreenOpeners> openers_;
    walk::WalkTarget target_;
};

TEST_P(RemoteWalkTest, EveryControlIsReachedBackKeepsItsRuleAndARandomWalkLeavesTheGameRunning) {
    walk::ScreenWalkDriver driver(*openers_, target_);
    const walk::WalkOptions options = walk::walkOptions(target_, kDepth, kRandomKeys);
    walk::RemoteWalker walker(driver, options);
    const walk::WalkReport report = walker.walk();
    ASSERT_FALSE(report.screens.empty()) << target_.name << " did not open: " << driver.lastError();
    EXPECT_EQ(report.root, target_.name) << "the walk began on another screen";
    tableRowsByScreen()[report.root] = walk::tableRows(report);
    std::cout << tableRowsByScreen()[report.root];

    for (const std::string& broken : walk::ruleBreaks(report)) ADD_FAILURE() << broken;
    // A screen with tabs is walked from each of them too.
    const auto tabs = options.tabs.find(report.root);
    if (tabs != options.tabs.end()) {
        for (const std::string& tab : tabs->second) {
            const std::string from = report.root + " / " + tab;
            EXPECT_TRUE(std::any_of(report.screens.begin(), report.screens.end(),
                                    [&](const walk::ScreenWalk& screen) {
                                        return screen.screen == report.root && screen.openedFrom == from;
                                    }))
                << "not walked from its tab " << tab;
        }
    }
    EXPECT_EQ(report.random.keys, kRandomKeys);

    // The desktop host walks the screen the same way: the same controls reached, the same rows.
    std::string output;
    const std::string host = hostRows(target_.name, roots().base(), &output);
    ASSERT_FALSE(host.empty()) << "the host's walk failed:\n" << output;
    EXPECT_EQ(host, walk::tableRowsWithoutRandomWalk(report)) << "the host's walk differs:\n" << output;
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, RemoteWalkTest, ::testing::ValuesIn(walkedTargets()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// --- The table, once every shard has walked ------------------------------------------------------

// The screen each row of a table names ("MenuVIP", "MessageBoxEx_Tq", ...).
std::set<std::string> screensOfTable(const std::string& table) {
    std::set<std::string> screens;
    std::istringstream lines(table);
    std::string line;
    const std::regex row(R"(^\| (\*\*)?([A-Za-z_0-9]+)(\*\*)? )");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, row) && match[2] != "screen") screens.insert(match[2]);
    }
    return screens;
}

// The screen classes the game defines: every class of the game's screen folders that derives,
// through its bases, from the framework's screen (QuorvelLib::Scene).
std::set<std::string> screenClasses() {
    std::map<std::string, std::set<std::string>> bases;
    const std::regex head(R"(\nclass ([A-Za-z_0-9]+)(?: final)? :([^{;]*)\{)");
    const std::regex base(R"(public (?:[A-Za-z_0-9]+::)*([A-Za-z_0-9]+))");
    for (const char* folder : {"screens", "match", "ui", "framework"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(CLUBSIM_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            const std::string text = "\n" + readFile(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), head), end; it != end; ++it) {
                const std::string list = (*it)[2];
                for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b)
                    bases[(*it)[1]].insert((*b)[1]);
            }
        }
    }
    std::set<std::string> screens{"Scene"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, of] : bases) {
            if (screens.count(name)) continue;
            for (const std::string& b : of) {
                if (screens.count(b)) {
                    screens.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    screens.erase("Scene");
    return screens;
}

// The table's part of docs/remote-walk.md: from its head line to the end of the file.
constexpr const char* kDocTableHead = "| screen | controls | reached |";

TEST(RemoteWalkTable, EveryScreenTheGameDefinesHasItsRowAndTheDocHasTheTable) {
    // Only once every shard has walked (screens_remote_walk_table, after the shards).
    if (std::getenv("GTEST_TOTAL_SHARDS")) GTEST_SKIP() << "run after the shards of the walk";
    const char* total = std::getenv("CLUBSIM_WALK_SHARDS");
    const int shards = total ? std::max(1, std::atoi(total)) : 1;
    std::map<std::string, std::string> all;
    for (int shard = 0; shard < shards; ++shard) {
        const std::string path = shardRowsFile(shard);
        ASSERT_TRUE(fs::exists(path)) << "shard " << shard << " of the walk left no rows (" << path << ")";
        std::ifstream rows(path);
        std::string line, screen;
        while (std::getline(rows, line)) {
            if (line.rfind(kBlock, 0) == 0) {
                screen = line.substr(std::string(kBlock).size());
            } else if (!screen.empty()) {
                all[screen] += line + "\n";
            }
        }
    }
    std::string table = walk::tableHead();
    for (const auto& [screen, rows] : all) table += rows;
    {
        const std::string out = std::string(CLUBSIM_BINARY_DIR) + "/remote-walk.md";
        std::ofstream file(out + ".new");
        file << table;
        file.close();
        std::rename((out + ".new").c_str(), out.c_str());
    }

    // Every target has its walk, and every screen class of the game a row, or a reason.
    const std::set<std::string> rows = screensOfTable(table);
    for (const std::string& target : walkedTargets())
        EXPECT_EQ(all.count(target), 1u) << target << " was not walked (no bold row)";
    const std::set<std::string> classes = screenClasses();
    for (const char* known :
         {"MenuMain", "ConfirmDialog", "ScnPreview", "MenuUnionIconSet", "MenuChatTouXiang"})
        EXPECT_EQ(classes.count(known), 1u) << "the scan of the screen classes misses " << known;
    for (const std::string& screen : classes) {
        const walk::UnwalkedScreen* reason = walk::unwalkedScreen(screen);
        if (reason) {
            EXPECT_EQ(rows.count(screen), 0u) << screen << " has a row; its reason for none is out of date";
        } else {
            EXPECT_EQ(rows.count(screen), 1u) << screen << " has no row in the walk's table, nor a reason";
        }
    }
    for (const walk::UnwalkedScreen& listed : walk::unwalkedScreens())
        EXPECT_EQ(classes.count(listed.screen), 1u) << listed.screen << " has a reason but no class";

    // The doc holds the table the walk writes (its rows by screen; the counts may move with the
    // screens), regenerated in place with CLUBSIM_UPDATE_DOCS=1.
    const std::string doc = std::string(CLUBSIM_SOURCE_DIR) + "/docs/remote-walk.md";
    std::string text = readFile(doc);
    const size_t at = text.find(kDocTableHead);
    ASSERT_NE(at, std::string::npos) << "docs/remote-walk.md has no table";
    if (std::getenv("CLUBSIM_UPDATE_DOCS")) {
        text = text.substr(0, at) + table;
        std::ofstream out(doc);
        out << text;
    }
    const std::set<std::string> documented = screensOfTable(text.substr(at));
    std::vector<std::string> missing, stale;
    std::set_difference(rows.begin(), rows.end(), documented.begin(), documented.end(),
                        std::back_inserter(missing));
    std::set_difference(documented.begin(), documented.end(), rows.begin(), rows.end(),
                        std::back_inserter(stale));
    EXPECT_TRUE(missing.empty() && stale.empty())
        << "docs/remote-walk.md's table is not the walk's (CLUBSIM_UPDATE_DOCS=1 writes it): missing "
        << ::testing::PrintToString(missing) << ", no longer walked " << ::testing::PrintToString(stale);
    const size_t documentedRows = size_t(std::count(text.begin() + long(at), text.end(), '\n'));
    const size_t walkedRows = size_t(std::count(table.begin(), table.end(), '\n'));
    EXPECT_EQ(documentedRows, walkedRows)
        << "docs/remote-walk.md's table has another number of rows than the walk's";
}

}  // namespace
