// The doors of the table of screen creators: every screen type whose class is built makes that
// class, and only the types still to be built make a stand-in. A built class is a header
// "<Type>.h" in the game's screen folders that defines the class of the type's name, so a new
// screen left out of the table fails here; the docs' list of stand-ins is kept in step with it.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "framework/Scene.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "ui/StandInScreen.h"

namespace {

namespace fs = std::filesystem;
using tq::ScreenType;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screen types whose class the game's code defines, found by the header of the type's name.
std::set<std::string> builtScreens() {
    std::set<std::string> names;
    for (int i = 0; i < int(ScreenType::Count); ++i) names.insert(tq::screenTypeName(ScreenType(i)));
    std::set<std::string> built;
    for (const char* folder : {"screens", "match", "ui", "game", "app"}) {
        const fs::path root = fs::path(CLUBSIM_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            const std::string name = entry.path().stem().string();
            if (names.count(name) == 0) continue;
            const std::string text = "\n" + readFile(entry.path());
            for (const char* after : {" :", " {", " final"})
                if (text.find("\nclass " + name + after) != std::string::npos) built.insert(name);
        }
    }
    return built;
}

std::string className(const QuorvelLib::Scene& scene) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(scene).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(scene).name());
}

class ScreenTableTest : public testsupport::ScreenTest {};

TEST_F(ScreenTableTest, EveryBuiltScreenIsMadeByItsClassAndOnlyTheRestByAStandIn) {
    const std::set<std::string> built = builtScreens();
    // The scan finds what is built (a scan that found nothing would let every type pass).
    for (const char* known : {"MenuMain", "MenuBangding", "MenuXiugaiBangding", "ScnPreview", "MenuChapter"})
        EXPECT_EQ(built.count(known), 1u) << known;
    tq::ScreenCreators& table = tq::ScreenCreators::shared();
    for (int i = 0; i < int(ScreenType::Count); ++i) {
        const ScreenType type = ScreenType(i);
        const std::string name = tq::screenTypeName(type);
        SCOPED_TRACE(name);
        const bool isBuilt = built.count(name) != 0;
        EXPECT_EQ(table.has(type), isBuilt) << (isBuilt ? "built, but the table opens a stand-in"
                                                        : "registered, but no class of that name is built");
        QuorvelLib::Scene* scene = table.create(type);
        ASSERT_NE(scene, nullptr);
        const bool standIn = dynamic_cast<tq::StandInScreen*>(scene) != nullptr;
        EXPECT_EQ(standIn, !isBuilt);
        if (isBuilt) {
            EXPECT_EQ(className(*scene), "tq::" + name) << "the table makes the type's own class";
        }
        EXPECT_TRUE(table.isScreen(scene, type));
        delete static_cast<engine::Ref*>(scene);
    }
}

// docs/screens.md names the types that still open a stand-in, in one paragraph.
TEST_F(ScreenTableTest, TheDocsListTheStandInsThatRemain) {
    const std::string docs = readFile(fs::path(CLUBSIM_SOURCE_DIR) / "docs" / "screens.md");
    const std::string heading = "The types with stand-ins today";
    const size_t start = docs.find(heading);
    ASSERT_NE(start, std::string::npos);
    const size_t end = docs.find("\n\n", start);
    const std::string paragraph = docs.substr(start, end - start);
    std::set<std::string> listed;
    for (size_t open = paragraph.find('`'); open != std::string::npos; open = paragraph.find('`', open)) {
        const size_t close = paragraph.find('`', open + 1);
        if (close == std::string::npos) break;
        listed.insert(paragraph.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    const std::set<std::string> built = builtScreens();
    std::set<std::string> standIns;
    for (int i = 0; i < int(ScreenType::Count); ++i) {
        const std::string name = tq::screenTypeName(ScreenType(i));
        if (built.count(name) == 0) standIns.insert(name);
    }
    EXPECT_EQ(listed, standIns);
}

}  // namespace
