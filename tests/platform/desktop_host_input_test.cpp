// The host's typing path with a real text field: a scripted session (--keys) taps the field of a
// fixture layout, which attaches it to the engine's input method; typed text arrives in it and
// Backspace edits it instead of reaching the game as a key; once the field lets go of the
// keyboard, Backspace is a key again and typing goes nowhere. The host runs in this process
// (runHost with an application of the test's own), so the field can be read afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/InputMethod.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/TextField.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::KeyCode;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

// A screen with one text field, "teamName", at (400, 300). Like the game's screens it takes
// the field off the keyboard when back is released, and it records every key it gets.
class NameScreenApplication : public engine::Application {
public:
    explicit NameScreenApplication(std::vector<std::string>* keys) : keys_(keys) {}

    bool onLaunch() override {
        engine::Scene* scene = engine::Scene::create();
        scene->setName("NameScreen");
        engine::Node* root = engine::LayoutLoader::createNode("res/uis/TeamName.csb");
        if (!root) return false;
        scene->addChild(root);
        auto* field = dynamic_cast<engine::ui::TextField*>(testsupport::findByName(root, "teamName"));
        if (!field) return false;
        std::vector<std::string>* keys = keys_;
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [keys](KeyCode code, engine::Event*) {
            keys->push_back("pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [keys, field](KeyCode code, engine::Event*) {
            keys->push_back("released " + std::to_string(static_cast<int>(code)));
            if (code == KeyCode::Back) field->detachWithIME();
        };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener, scene);
        engine::Director::shared().runWithScene(scene);
        return true;
    }

private:
    std::vector<std::string>* keys_;
};

class DesktopHostInputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        roots_ = std::make_unique<testsupport::TempRoots>();
        LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
            LayoutNode("textField", "teamName")
                .setText("placeholder", "Team name")
                .set("fontSize", "30")
                .size(300, 40)
                .position(400, 300),
        }));
        testsupport::writeLayout(*roots_, "res/uis/TeamName.csb", file);
    }
    void TearDown() override {
        roots_.reset();
        EngineTest::TearDown();
    }

    // Runs the host for the frames with the script; the host's exit status.
    int runSession(const std::string& script, long frames) {
        const std::string path = roots_->base() + "/session.txt";
        testsupport::TempRoots::writeFile(path, script);
        desktop::HostOptions options;
        options.frames = frames;
        options.realClock = false;
        options.resourceRoot = roots_->resourceRoot();
        options.writablePath = roots_->writablePath();
        options.keysFile = path;
        desktop::HostHooks hooks;
        hooks.makeApplication = [this] { return std::make_unique<NameScreenApplication>(&keys_); };
        return desktop::runHost(options, hooks);
    }

    static engine::ui::TextField* field() {
        return dynamic_cast<engine::ui::TextField*>(
            testsupport::findByName(engine::Director::shared().getRunningScene(), "teamName"));
    }

    std::unique_ptr<testsupport::TempRoots> roots_;
    std::vector<std::string> keys_;
};

TEST_F(DesktopHostInputTest, ScriptedTypingGoesIntoTheTappedFieldAndBackspaceEditsIt) {
    const int status = runSession(
        "# the tap attaches the field, in time for the text of the same frame\n"
        "3 tap 400 300\n"
        "3 text Harbour FC\n"
        "4 key backspace\n"
        "5 press backspace\n"
        "6 release backspace\n"
        "7 text 1\n",
        8);
    ASSERT_EQ(status, 0);
    ASSERT_NE(field(), nullptr);
    EXPECT_TRUE(field()->isAttachedWithIME());
    EXPECT_EQ(field()->getString(), "Harbour 1");
    EXPECT_TRUE(keys_.empty()) << "Backspace reached the screen as key " << keys_.front();
    EXPECT_EQ(engine::InputMethod::shared().attachCount(), 1u);
}

TEST_F(DesktopHostInputTest, OnceTheFieldLetsGoBackspaceIsAKeyAndTypingIsDropped) {
    const int status = runSession(
        "2 text early\n"
        "3 tap 400 300\n"
        "4 text Rovers\n"
        "5 key back\n"  // the screen takes the field off the keyboard
        "6 key backspace\n"
        "7 text late\n",
        8);
    ASSERT_EQ(status, 0);
    ASSERT_NE(field(), nullptr);
    EXPECT_FALSE(field()->isAttachedWithIME());
    EXPECT_EQ(field()->getString(), "Rovers");
    const std::vector<std::string> expected = {"pressed 6", "released 6", "pressed 7", "released 7"};
    EXPECT_EQ(keys_, expected);
    EXPECT_TRUE(engine::Log::contains("script line 1: no text field is attached; \"early\" is dropped"));
    EXPECT_TRUE(engine::Log::contains("script line 6: no text field is attached; \"late\" is dropped"));
}

}  // namespace
