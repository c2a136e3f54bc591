// The sweep result popup (MenuWipeOutResult.h). Layout "res/uis/ccbWipeOutResult.csb".
#include "screens/story/MenuWipeOutResult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/CCLengthTo.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/story/StoryRules.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

const engine::Vec2 kFocusOrigin(100, 0);
const engine::Vec2 kRowFocusOffset(500, 50);

}  // namespace

// The row count is taken from the bundles here, so setRewardsList must be called before this runs.
// A layout that fails to load ends the start-up with false.
bool MenuWipeOutResult::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    rowCount = int(rewards.size());
    list = seek<engine::ui::ScrollView>(getRootNode(), "listBonus");
    expBar = seek<engine::ui::LoadingBar>(getRootNode(), "expBar");
    // Rows stack upward from y 0, 220 apart: three rows need a height of 660. The jump to 100
    // percent shows the bottom, where the first row appears.
    if (rowCount > 1 && list) {
        list->setInnerContainerSize(engine::Size(rowWidth, rowHeight * float(rowCount)));
        list->jumpToPercentVertical(100.0f);
    }
    // Must come before finish(), since this hides OK and finish() shows it again.
    initbutton();
    if (shown >= rowCount) {
        // Nothing to reveal (a sweep without bundles): OK at once.
        finish();
    } else {
        schedule(&MenuWipeOutResult::getResult, 1.0f);
    }
    return true;
}

void MenuWipeOutResult::initbutton() {
    auto* ok = seek<engine::ui::Button>(getRootNode(), "btnOk");
    if (ok) {
        enableoutline(ok);
        story::onTouch(ok, this, &MenuWipeOutResult::onOk);
    }
    // OK is the one entry at first; getResult adds an entry for each row it builds.
    focus.registersimplebutton("btnOk", ok, kFocusOrigin);
    focus.setCenterPos(engine::Vec2(681, 334));
    focus.initex(this, kFocusOrigin);
    focus.scrollView = nullptr;
    if (ok) ok->setVisible(false);
}

// Example: 900 gained over 4 rows is 225 a row, so row 1 gives 225 x 2 x 100 / 900 = 50. The share
// is cut to a whole number first: 100 over 3 rows gives 33, 66 and 99. The 64-bit product keeps
// large gains from overflowing.
int MenuWipeOutResult::barPercent(int gained, int rows, int row) {
    if (gained == 0 || rows == 0) return 0;
    return int(int64_t(gained / rows) * (row + 1) * 100 / gained);
}

// When the row layout or the list is absent, the row is skipped but the count still advances, so
// the popup still reaches finish().
void MenuWipeOutResult::getResult(float) {
    if (shown >= rowCount) return;
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (row && list) {
        story::setLabel(row, "matchCount", QuorvelLib::i2string(shown + 1));
        clubsim::structs::structRewardBrief brief =
            GlobalData::sharedGlobalData()->convertReward(rewards[size_t(shown)]);
        if (auto* strip = seek<engine::ui::ScrollView>(row, "bonusList")) {
            focus.pagePercents[strip] = 0;
            GlobalData::sharedGlobalData()->setRewardList(strip, brief, 0);
            // Lets a touch on the strip reach the vertical list as well, so a drag that begins on
            // the icons can scroll the rows.
            strip->setSwallowTouches(false);
            // The width counts the icons setRewardList has just added, so it must come after that
            // call: 3 icons give 420.
            strip->setInnerContainerSize(engine::Size(kIconWidth * float(strip->getChildrenCount()), 162));
        }
        row->setTag(shown);
        // A lone row gets a fixed place, because onInit leaves the container's size alone below
        // two rows.
        row->setPosition(rowCount < 2 ? engine::Vec2(30, 80) : engine::Vec2(30, rowHeight * float(shown)));
        list->addChild(row);
        focus.scrollView = list;
        focus.registersimplebutton(QuorvelLib::i2string(shown).c_str(),
                                   seek<engine::ui::Button>(row, "btnGetBonus"), kRowFocusOffset);
        // Comes after the registration, so the new row's button is already an entry when the focus
        // moves.
        focus.up();
    }
    if (expBar) {
        // Ends any earlier growth, so one action at a time drives the bar. The row number passed
        // counts from 0, so this has to run before the increment below.
        expBar->stopAllActions();
        expBar->runAction(QuorvelLib::CCLengthTo::create(0.5f, float(barPercent(gotExp, rowCount, shown))));
    }
    ++shown;
    if (shown >= rowCount) {
        unschedule(&MenuWipeOutResult::getResult);
        finish();
    }
}

void MenuWipeOutResult::finish() {
    story::playTimeline(kLayout, getRootNode(), "action", false);
    story::setShown(getRootNode(), "btnOk", true);
}

void MenuWipeOutResult::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // With no rows the inner minimum is 0 and the outer maximum lifts it to 1, so the heading
    // starts at 1.
    story::setLabel(getRootNode(), "matchCount", textWith(1462, std::max(1, std::min(shown, rowCount))));
    if (expBar) {
        // Read from the bar while it moves, so the number climbs with it: 37.5 percent of 900
        // shows 337.
        story::setLabel(getRootNode(), "expCount",
                        QuorvelLib::i2string(int(std::trunc(double(expBar->getPercent()) * gotExp / 100.0))));
    }
}

void MenuWipeOutResult::onOk(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    // Until the last row is there a touch only clicks; the scene stays.
    if (shown < rowCount) return;
    QuorvelLib::Director::popScene();
}

}  // namespace tq
