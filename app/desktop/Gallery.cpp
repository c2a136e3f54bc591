/*
 * Walks the targets one after another, each over a reset game, and turns the results into one HTML
 * page and one table of rows. runGallery collects a WalkedScreen per target; galleryIndex groups
 * them by subsystemOf and has writeRow print two table rows for each screen in a report. folderOf
 * gives the folder names on disk as well as the links and row anchors in the page, so the two stay
 * in step only while both go through it. The index and the table are written after the last walk,
 * so an early return leaves pictures without a new index.
 */
#include "app/desktop/Gallery.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/desktop/DesktopHost.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tools/walk/ScreenOpeners.h"
#include "tools/walk/WalkRules.h"

namespace desktop {

namespace walk = clubsim::walk;

namespace {

// The subsystem of every screen class by the folder of its header, written by CMake from the
// source tree.
const std::map<std::string, std::string>& areas() {
    // The included text lands between these braces, so it must consist of initialiser entries,
    // each a pair of strings: the screen's class, then its folder.
    static const std::map<std::string, std::string> byScreen = {
#include "app/desktop/ScreenAreas.inc"
    };
    return byScreen;
}

// The area is matched against what subsystemOf returns and becomes part of the section's anchor;
// the title is only shown. An area with no entry here still gets a section, which galleryIndex
// adds after these.
struct Section {
    const char* area;
    const char* title;
};
// The sections in the order a player meets them.
const Section kSections[] = {
    {"login", "Start-up and login"},
    {"hub", "The hub"},
    {"story", "The story"},
    {"match", "The match"},
    {"squad", "Squad"},
    {"cards", "Cards"},
    {"social", "Social and guilds"},
    {"leagues", "Leagues"},
    {"cups", "Cups"},
    {"shops", "Shops"},
    {"rewards", "Rewards"},
    {"ui", "The menu frame"},
};

// The result goes into element text and into attributes, so the double quote is replaced too.
// Single quotes stay as they are, which means an attribute holding this text must be written with
// double quotes. Reading from the source one character at a time keeps the ampersand of a
// replacement from being replaced again.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A name fit for a folder and an anchor.
std::string folderOf(const std::string& target) {
    std::string name;
    for (char c : target) {
        // Plain ranges keep the result independent of the locale. Each other byte becomes one
        // underscore, so "Shop-A b" gives "Shop_A_b" and a two-byte UTF-8 letter gives two
        // underscores.
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        name += kept ? c : '_';
    }
    return name;
}

// The row of one screen's walk: its name, its counts, what it found against the rules and its
// pictures.
void writeRow(std::ostringstream& html, const WalkedScreen& walked, const walk::ScreenWalk& screen,
              const std::vector<std::string>& breaks) {
    // An empty openedFrom marks the target itself; the other screens of the report were opened
    // from another screen. Only the target's row carries the anchor and the random walk's faults.
    const bool root = screen.openedFrom.empty();
    const std::string where = screen.screen + (root ? "" : " (from " + screen.openedFrom + ")");
    std::vector<std::string> found;
    for (const std::string& line : breaks) {
        // The added 2 stands for the colon and the space. With "Shop (from Hub)" as the place, the
        // line "Shop (from Hub): no focus" is kept as "no focus", while "Shop: no focus" belongs
        // to another row and does not match. A line shorter than the prefix compares unequal.
        if (line.compare(0, where.size() + 2, where + ": ") == 0)
            found.push_back(line.substr(where.size() + 2));
    }
    // These faults belong to the report as a whole, so they are listed once, in the target's row,
    // and not again under each screen opened from it.
    if (root && !walked.report.random.faults.empty()) {
        for (const std::string& fault : walked.report.random.faults) found.push_back("random walk: " + fault);
    }
    // The sizes are unsigned, so the unreached controls must be a subset of the controls or the
    // difference wraps. With 12 controls and 3 unreached the row shows 9.
    const size_t reached = screen.controls.size() - screen.unreachedControls.size();
    html << "<tr" << (root ? " class=\"walked\" id=\"" + folderOf(walked.target) + "\"" : std::string())
         << "><td>"
         << (root ? "<b>" + escaped(screen.screen) + "</b>"
                  : escaped(screen.screen) + " <span class=\"from\">from " + escaped(screen.openedFrom) +
                        "</span>");
    // The wide cell takes the place of the controls, reached and farthest columns, so the row
    // still fills the five columns of the header.
    if (!screen.givesWayTo.empty()) {
        html << "</td><td colspan=\"3\">hands over to " << escaped(screen.givesWayTo) << " by itself</td>";
    } else {
        html << "</td><td>" << screen.controls.size() << "</td><td>" << reached;
        if (!screen.unreachedControls.empty()) {
            html << "<br><span class=\"not\">not: ";
            for (size_t i = 0; i < screen.unreachedControls.size(); ++i) {
                // A null result means that no rule lists the control as one the arrows may miss;
                // the page then says so instead of quoting a rule.
                const walk::ListedControl* rule =
                    walk::listedControl(screen.screen, screen.unreachedControls[i]);
                html << (i ? ", " : "") << escaped(screen.unreachedControls[i])
                     << (rule ? " (" + escaped(rule->rule) + ")" : std::string(" (not listed)"));
            }
            html << "</span>";
        }
        html << "</td><td>"
             << (screen.farthest.empty()
                     ? std::string("—")
                     : escaped(screen.farthest) + " (" + std::to_string(screen.farthestPresses) + ")")
             << "</td>";
    }
    html << "<td>";
    if (found.empty()) {
        html << "—";
    } else {
        html << "<ul class=\"found\">";
        for (const std::string& line : found) html << "<li>" << escaped(line) << "</li>";
        html << "</ul>";
    }
    html << "</td></tr>\n<tr><td colspan=\"5\" class=\"pictures\">";
    for (const WalkPicture& picture : walked.pictures) {
        // The walk keeps the pictures of all its screens in one list. Both names are compared
        // because the same screen can be opened from different places, and each row shows only its
        // own pictures.
        if (picture.screen != screen.screen || picture.openedFrom != screen.openedFrom) continue;
        // The path is relative to the gallery directory, where index.html lies, so the whole
        // directory can be moved without breaking the links.
        const std::string file = folderOf(walked.target) + "/" + picture.file;
        const std::string label = picture.entry.empty()
                                      ? std::string("no focus")
                                      : picture.entry + " (" + std::to_string(picture.presses) + ")";
        html << "<a href=\"" << escaped(file) << "\"><img src=\"" << escaped(file)
             << "\" loading=\"lazy\" alt=\"" << escaped(label) << "\"><span>" << escaped(label)
             << "</span></a>";
    }
    html << "</td></tr>\n";
}

// The pictures an earlier gallery left in a screen's folder ("001-MenuVIP-v1-8.png"); nothing else
// there is touched.
void removeOldPictures(const std::string& dir) {
    std::error_code error;
    // With the error code passed in, a directory that cannot be opened yields an empty range
    // instead of an exception, and the function then does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        // The length is tested first because the following tests index the first four characters.
        // More than 8 asks for at least one character between the dash and the extension:
        // "001-.png" has 8 and stays, "001-A.png" has 9 and is removed. The casts are needed
        // because isdigit is undefined for negative values.
        const bool picture = name.size() > 8 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                             std::isdigit(static_cast<unsigned char>(name[1])) &&
                             std::isdigit(static_cast<unsigned char>(name[2])) && name[3] == '-' &&
                             entry.path().extension() == ".png";
        if (picture && entry.is_regular_file()) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

std::string subsystemOf(const std::string& screen) {
    const auto found = areas().find(screen);
    return found == areas().end() ? std::string() : found->second;
}

std::string galleryIndex(const std::vector<WalkedScreen>& walked) {
    // The map holds pointers into the caller's vector, which must stay unchanged until the page is
    // built. Within a section the screens keep the order of that vector.
    std::map<std::string, std::vector<const WalkedScreen*>> bySection;
    size_t pictures = 0;
    for (const WalkedScreen& screen : walked) {
        bySection[subsystemOf(screen.target)].push_back(&screen);
        pictures += screen.pictures.size();
    }
    std::vector<std::pair<std::string, std::string>> sections;
    for (const Section& section : kSections) sections.emplace_back(section.area, section.title);
    for (const auto& [area, screens] : bySection) {
        // Areas that the fixed list lacks follow it in alphabetical order, the order of the map.
        // Without this step their screens would be counted in the heading but have no section.
        bool known = false;
        for (const auto& section : sections) known = known || section.first == area;
        if (!known) sections.emplace_back(area, area.empty() ? "Other screens" : area);
    }

    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
            "<title>Every screen, walked with the remote</title>\n<style>\n"
            "body{font-family:sans-serif;margin:1em 2em;background:#fafafa}\n"
            "table{border-collapse:collapse;width:100%;margin-bottom:1.5em}\n"
            "td,th{border:1px solid #ccc;padding:4px 6px;vertical-align:top;text-align:left}\n"
            "tr.walked td{background:#eef3fb}\n"
            ".from{color:#666}.not{color:#666;font-size:90%}\n"
            "ul.found{margin:0;padding-left:1.2em;color:#a00}\n"
            ".pictures a{display:inline-block;margin:2px;text-align:center;font-size:80%;color:#333;"
            "text-decoration:none;width:232px}\n"
            ".pictures img{width:228px;border:1px solid #999;display:block}\n"
            "nav a{margin-right:1em}\n"
            "</style></head><body>\n"
            "<h1>Every screen, walked with the remote</h1>\n"
            "<p>"
         << walked.size()
         << " screens and panels, opened as their openers open them over the stand-in world and "
         << "walked with the arrows one level deep (the centre key pressed on every control reached), "
         << pictures
         << " pictures: the first view and each focus position the arrows reach, with the fewest presses "
            "to it. Counts: the controls a finger could use, those the arrows reach, and the farthest "
            "control with its presses. Found: what the walk finds against its rules "
            "(docs/remote-walk.md).</p>\n<nav>";
    for (const auto& [area, title] : sections) {
        // The same test decides below whether the section is written, so each link here has an
        // anchor to lead to.
        if (bySection.count(area))
            html << "<a href=\"#area-" << escaped(area) << "\">" << escaped(title) << "</a>";
    }
    html << "</nav>\n";
    for (const auto& [area, title] : sections) {
        const auto screens = bySection.find(area);
        if (screens == bySection.end()) continue;
        html << "<section id=\"area-" << escaped(area) << "\"><h2>" << escaped(title) << "</h2>\n"
             << "<table><tr><th>screen</th><th>controls</th><th>reached</th><th>farthest (presses)</th>"
                "<th>found</th></tr>\n";
        for (const WalkedScreen* screen : screens->second) {
            // A target that did not open has no walk to show, so it gets a single row with the
            // reason in the last column.
            if (!screen->opened) {
                html << "<tr class=\"walked\" id=\"" << folderOf(screen->target) << "\"><td><b>"
                     << escaped(screen->target)
                     << "</b></td><td colspan=\"3\">—</td><td><ul class=\"found\"><li>"
                     << "did not open: " << escaped(screen->error) << "</li></ul></td></tr>\n";
                continue;
            }
            // The breaks are worked out once for the whole report; writeRow then picks out the
            // lines that start with its own screen.
            const std::vector<std::string> breaks = walk::ruleBreaks(screen->report);
            for (const walk::ScreenWalk& each : screen->report.screens) writeRow(html, *screen, each, breaks);
        }
        html << "</table></section>\n";
    }
    html << "</body></html>\n";
    return html.str();
}

int runGallery(const HostOptions& options) {
    engine::Log::useStandardOutput();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->createDirectory(options.galleryDir)) {
        engine::log("desktop host: cannot make the gallery directory \"%s\"", options.galleryDir.c_str());
        return 1;
    }
    std::vector<walk::WalkTarget> targets;
    for (tq::ScreenType type : walk::builtScreenTypes()) {
        walk::WalkTarget target;
        walk::targetNamed(tq::screenTypeName(type), &target);
        targets.push_back(target);
    }
    for (const walk::Panel& panel : walk::panels()) {
        walk::WalkTarget target;
        walk::targetNamed(panel.name, &target);
        targets.push_back(target);
    }
    const auto began = std::chrono::steady_clock::now();
    std::vector<WalkedScreen> walked;
    int status = 0;
    std::string rows;
    for (size_t i = 0; i < targets.size(); ++i) {
        const walk::WalkTarget& target = targets[i];
        // Each screen on a fresh game and a fresh world, as each test of the remote walk starts.
        engine::Runtime::resetAll();
        // Set again after the reset, so that the log's route does not depend on what the reset
        // keeps.
        engine::Log::useStandardOutput();
        const std::string dir = options.galleryDir + "/" + folderOf(target.name);
        files->createDirectory(dir);
        // Done before the walk, since a picture whose name does not come up again would otherwise
        // stay among the new ones.
        removeOldPictures(dir);
        // The setup lives for one turn of the loop and is destroyed before the next reset. If it
        // fails to start, the whole gallery ends; a failed login is only recorded against this
        // target.
        WalkSetup setup(options);
        if (!setup.start()) return 1;
        WalkedScreen screen;
        screen.target = target.name;
        if (!setup.logIn(target)) {
            screen.error = "the club could not log in";
        } else {
            screen = setup.walk(target, dir, 1);
        }
        // A failed picture changes the exit status, but the remaining targets are still walked and
        // the index is still written.
        if (screen.picturesFailed) status = 1;
        const size_t found = screen.opened ? walk::ruleBreaks(screen.report).size() : 1;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (screen.opened) {
            // An opened report must hold at least one screen, with the target's own first.
            const walk::ScreenWalk& root = screen.report.screens.front();
            engine::log(
                "desktop host: gallery %zu/%zu %s: %zu controls, %zu reached, %zu screens walked, %zu "
                "pictures, "
                "%zu found (%.0f s)",
                i + 1, targets.size(), target.name.c_str(), root.controls.size(),
                root.controls.size() - root.unreachedControls.size(), screen.report.screens.size(),
                screen.pictures.size(), found, seconds);
            rows += walk::tableRowsWithoutRandomWalk(screen.report);
        } else {
            engine::log("desktop host: gallery %zu/%zu %s did not open: %s (%.0f s)", i + 1, targets.size(),
                        target.name.c_str(), screen.error.c_str(), seconds);
        }
        // The screen is moved from here, so the log line and the table rows have to be made before
        // this point.
        walked.push_back(std::move(screen));
    }
    std::ofstream index(options.galleryDir + "/index.html");
    index << galleryIndex(walked);
    std::ofstream table(options.galleryDir + "/rows.md");
    table << walk::tableHeadWithoutRandomWalk() << rows;
    if (!index || !table) {
        engine::log("desktop host: cannot write the gallery's index into \"%s\"", options.galleryDir.c_str());
        return 1;
    }
    engine::log("desktop host: gallery of %zu screens written to %s/index.html", walked.size(),
                options.galleryDir.c_str());
    return status;
}

}  // namespace desktop
