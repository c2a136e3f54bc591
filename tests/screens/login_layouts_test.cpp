// The login road's layouts hold every node and animation its screens look up by name, and the
// title's focus effects find their skeleton files.
#include <gtest/gtest.h>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/login/MenuLoginMain.h"
#include "tests/screens/LoginTest.h"
#include "tests/support/NodeFinder.h"

namespace {

class LoginLayoutsTest : public testsupport::LoginTest {};

TEST_F(LoginLayoutsTest, EveryNameAndAnimationTheScreensLookUpIsThere) {
    struct Layout {
        const char* path;
        std::vector<const char*> nodes;
        std::vector<const char*> animations;
    } layouts[] = {
        {"res/uis/ccbIntro.csb", {}, {"fadein"}},
        {"res/uis/ccbLoginMain.csb", {"btnStart", "btnLogin", "btnLZhuxiao", "btnXieyi"}, {}},
        {"res/uis/ccbLoginMain_dorvel.csb", {"btnStart", "btnLogin", "btnXieyi"}, {}},
        {"res/uis/ccbLoginFlow.csb", {"ball", "progressSize"}, {}},
        {"res/uis/ccbGameIntro.csb", {"btnSkip"}, {"animation"}},
        {"res/uis/ccbLoginBlockByPvP.csb", {"time"}, {}},
        {"res/uis/ccbYongHuZhiYin.csb", {"btnYongHu", "btnYinSi", "btnTongyi", "btnBuTongyi"}, {}},
        {"res/uis/ccbyonghuxieyi.csb", {"Text_1", "ScrollView_1", "btnyongyu", "btnTongyi"}, {}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.path);
        engine::Node* root = engine::LayoutLoader::createNode(layout.path);
        ASSERT_NE(root, nullptr);
        for (const char* name : layout.nodes) EXPECT_NE(testsupport::findByName(root, name), nullptr) << name;
        if (layout.animations.empty()) continue;
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline(layout.path);
        ASSERT_NE(timeline, nullptr);
        for (const char* animation : layout.animations)
            EXPECT_TRUE(timeline->hasAnimation(animation)) << animation;
    }
    // The crash sound plays at frame 50 of the fade-in, so the animation lasts at least that long.
    const engine::TimelineAnimation* fadein =
        engine::LayoutLoader::createTimeline("res/uis/ccbIntro.csb")->findAnimation("fadein");
    ASSERT_NE(fadein, nullptr);
    EXPECT_GE(fadein->endFrame - fadein->startFrame, 50);
    // The progress bar is a loading bar, and the partner title has no cancellation button.
    EXPECT_NE(dynamic_cast<engine::ui::LoadingBar*>(testsupport::findByName(
                  engine::LayoutLoader::createNode("res/uis/ccbLoginFlow.csb"), "progressSize")),
              nullptr);
    EXPECT_EQ(testsupport::findByName(engine::LayoutLoader::createNode("res/uis/ccbLoginMain_dorvel.csb"),
                                      "btnLZhuxiao"),
              nullptr);
}

TEST_F(LoginLayoutsTest, FocusEffectsFindTheirSkeletons) {
    for (const char* name : {"kxyx/ksyxdh", "zhdl/zhdl", "zxzh/zxzhxz"}) {
        SCOPED_TRACE(name);
        const std::string base = std::string(tq::MenuLoginMain::kSkeletonFolder) + name;
        EXPECT_NE(engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas"), nullptr);
    }
}

}  // namespace
