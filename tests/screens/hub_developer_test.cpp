// The developer's test scene: it unpacks nothing until a developer sets its archive settings,
// opens the chat on the left arrow, starts the chat from a chat address answer, and runs no
// per-frame work.
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "screens/hub/MenuAndroidTest.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/Input.h"
#include "tests/support/TempRoots.h"

namespace {

using namespace hubtest;
using tq::MenuAndroidTest;

// Adds nothing to HubTest; it only gives the scene's cases a group of their own over the shared
// setup.
class DeveloperSceneTest : public HubTest {};

TEST_F(DeveloperSceneTest, NothingIsUnpackedUntilADeveloperSetsTheArchive) {
    // The archive settings are reached through static calls, not through a scene object, so the
    // empty state has to be checked before setTestArchive below fills it in.
    EXPECT_TRUE(MenuAndroidTest::getTestArchivePath().empty());
    EXPECT_TRUE(MenuAndroidTest::getTestTargetFolder().empty());
    EXPECT_FALSE(MenuAndroidTest::test());

    const std::string archive = roots().base() + "/dev/assets.zip";
    const std::string target = roots().base() + "/dev/unpacked";
    MenuAndroidTest::setTestArchive(archive, target);
    // Both paths are set by now but the zip is written only on the next line, so this shows that
    // settings alone are not enough.
    EXPECT_FALSE(MenuAndroidTest::test()) << "no archive there: nothing happens";
    testsupport::TempRoots::writeZip(archive, {{"note.txt", "unpacked"}});
    // test() is not called again after the zip is written, so the unpacked note can only come from
    // opening the scene.
    open<MenuAndroidTest>();
    EXPECT_EQ(testsupport::TempRoots::readFile(target + "/note.txt"), "unpacked");
}

TEST_F(DeveloperSceneTest, TheLeftArrowOpensTheChatAndTheSceneRunsNoFrameWork) {
    auto* scene = open<MenuAndroidTest>();
    wait(0.5);
    EXPECT_EQ(scene->getPointer(), nullptr) << "no key manager update, so no pointer";
    // The right arrow goes first as a control: it must leave the scene on top, so the chat is
    // shown to open on the left arrow and not on just any key.
    testsupport::keyReleased(engine::KeyCode::RightArrow);
    EXPECT_EQ(top(), scene);
    testsupport::keyReleased(engine::KeyCode::LeftArrow);
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuChat));
}

TEST_F(DeveloperSceneTest, AChatAddressAnswerStartsTheChatWhenItSaysOk) {
    // A missing port is logged as 0 and does not stop the start, while a state other than "ok"
    // gives the busy line. The three lines differ, so a line left in the log by an earlier row
    // cannot satisfy a later one.
    const struct {
        const char* body;
        const char* logLine;
    } cases[] = {{R"({"state":"ok","ip":"127.0.0.1","port":6010})", "start connect port: 6010 127.0.0.1"},
                 {R"({"state":"ok","ip":"127.0.0.1"})", "start connect port: 0 127.0.0.1"},
                 {R"({"state":"later"})", "pose server  busy!!!!!!!!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server().http().respond("/chat/address", testsupport::Reply::ok(c.body, "application/json"));
        auto* scene = open<MenuAndroidTest>();
        scene->sendRequest(MenuAndroidTest::kChatAddressCode, server().http().url("/chat/address"));
        settle();
        EXPECT_TRUE(logged(c.logLine));
        QuorvelLib::Director::popScene();
        frame();
    }
}

}  // namespace
