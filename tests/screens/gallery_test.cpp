// The gallery as a person makes it (scripts/run --gallery DIR runs the same host option): every
// screen type of the table and every panel walked by the desktop host of this build, a progress
// line per screen, and an index.html that names each of them in the section of its subsystem and
// links only pictures that were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"
#include "tools/walk/ScreenOpeners.h"
#include "ui/ScreenTypes.h"

namespace {

namespace fs = std::filesystem;
namespace walk = clubsim::walk;

using HostRun = testsupport::ProgramRun;

HostRun runHost(const std::vector<std::string>& args) {
    return testsupport::runProgram(CLUBSIM_DESKTOP_HOST, args);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Gallery, TheIndexNamesEveryScreenAndPanelInItsSectionAndLinksOnlyPicturesThatExist) {
    testsupport::TempRoots roots;
    const std::string dir = roots.base() + "/gallery";
    // A picture a gallery made before, which the new one must not link.
    fs::create_directories(dir + "/MenuVIP");
    testsupport::TempRoots::writeFile(dir + "/MenuVIP/999-MenuVIP-old-9.png", "not a picture");
    const HostRun run = runHost({"--writable", roots.writablePath(), "--gallery", dir});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string index = readFile(dir + "/index.html");
    ASSERT_FALSE(index.empty()) << run.output;

    std::vector<std::string> targets;
    for (tq::ScreenType type : walk::builtScreenTypes()) targets.push_back(tq::screenTypeName(type));
    for (const walk::Panel& panel : walk::panels()) targets.push_back(panel.name);
    const std::string rows = readFile(dir + "/rows.md");
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string& target = targets[i];
        SCOPED_TRACE(target);
        EXPECT_NE(index.find("<tr class=\"walked\" id=\"" + target + "\"><td><b>" + target + "</b>"),
                  std::string::npos)
            << "no row of its own in the index";
        EXPECT_NE(rows.find("| **" + target + "** |"), std::string::npos) << "no row in rows.md";
        EXPECT_NE(run.output.find("gallery " + std::to_string(i + 1) + "/" + std::to_string(targets.size()) +
                                  " " + target + ":"),
                  std::string::npos)
            << "no progress line";
    }
    // Every screen stands in the section of its subsystem.
    EXPECT_EQ(index.find("Other screens"), std::string::npos) << "a screen of no known subsystem";
    for (const char* section :
         {"area-login", "area-hub", "area-story", "area-match", "area-squad", "area-cards", "area-social",
          "area-leagues", "area-cups", "area-shops", "area-rewards"})
        EXPECT_NE(index.find("<section id=\"" + std::string(section) + "\">"), std::string::npos) << section;
    const size_t shops = index.find("<section id=\"area-shops\">");
    const size_t vip = index.find("id=\"MenuVIP\"");
    ASSERT_NE(shops, std::string::npos);
    EXPECT_GT(vip, shops) << "the VIP screen belongs to the shops";
    EXPECT_LT(vip, index.find("</section>", shops));

    // Every picture linked exists; the old one is gone and not linked.
    const std::regex link(R"re((?:src|href)="([^"]+)")re");
    std::set<std::string> linked;
    for (std::sregex_iterator it(index.begin(), index.end(), link), end; it != end; ++it) {
        // The sections' own anchors are the index's, not files.
        if ((*it)[1].str().rfind('#', 0) != 0) linked.insert((*it)[1]);
    }
    EXPECT_GT(linked.size(), targets.size());
    for (const std::string& file : linked) EXPECT_TRUE(fs::is_regular_file(dir + "/" + file)) << file;
    EXPECT_FALSE(fs::exists(dir + "/MenuVIP/999-MenuVIP-old-9.png"));
    EXPECT_EQ(linked.count("MenuVIP/999-MenuVIP-old-9.png"), 0u);
    EXPECT_TRUE(std::any_of(linked.begin(), linked.end(), [](const std::string& file) {
        return file.rfind("MenuVIP/001-MenuVIP-", 0) == 0;
    })) << "the VIP screen's first view";
}

}  // namespace
