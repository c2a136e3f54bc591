// The friends on a chapter or stage (MenuStoryFriends.h). Layout "res/uis/ccbStoryFriends.csb".
#include "screens/story/MenuStoryFriends.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/story/StoryRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// A badge on a chapter or stage shows how many friends are there, and pressing it calls show,
// which opens the grid popup for several friends or the user detail directly for one. The popup
// hands cell positions to cells, and realcreateinfo builds each friend's node through the bound
// callback. Button tags carry the friend's index from there to onSelect. The chosen friend reaches
// the detail screen through GlobalData, so it has to be stored before the push.
const engine::Vec2 kFocusOrigin(100, 0);

// The strip beside the focused control, when it has one.
bool hasStrip(const buttonInfo* focus) {
    return focus && focus->node->getParent() &&
           focus->node->getParent()->getChildByName(keyControl_SigninReward::kStripName) != nullptr;
}

}  // namespace

// The strip is looked up at each key press, so the same key can move within a strip for one
// control and across plain buttons for the next.
int StoryFriendsFocus::left() {
    return hasStrip(getCurButton()) ? keyControl_SigninReward::left() : keyControl_gezi::left();
}

int StoryFriendsFocus::right() {
    return hasStrip(getCurButton()) ? keyControl_SigninReward::right() : keyControl_gezi::right();
}

// An empty list does nothing.
void MenuStoryFriends::show(const GlobalData::Friends_t& friends) {
    if (friends.size() >= 2) {
        auto* popup = new MenuStoryFriends();
        if (!popup->setInitParams()) {
            delete static_cast<engine::Ref*>(popup);
            return;
        }
        // Set before initChecked, because initFriends takes the number of cells from this list
        // while the popup is being built.
        popup->setFriends(friends);
        if (!popup->initChecked()) {
            delete static_cast<engine::Ref*>(popup);
            return;
        }
        popup->autorelease();
        QuorvelLib::Director::pushScene(popup);
    } else if (friends.size() == 1) {
        GlobalData::sharedGlobalData()->setCurUserBrief(friends.front());
        ScreenCreators::shared().push(ScreenType::MenuUserDetail);
    }
}

engine::ui::Button* MenuStoryFriends::showBadge(engine::Node* group, const GlobalData::Friends_t& friends,
                                                int tag, FriendsOf friendsOf) {
    if (!group) return nullptr;
    // The group's tag holds the number of friends, 0 included; the button's tag further down holds
    // the caller's key instead.
    group->setTag(int(friends.size()));
    auto* button = seek<engine::ui::Button>(group, "btnSelectFriends");
    if (friends.empty()) {
        group->setVisible(false);
        if (button) button->setVisible(false);
        return nullptr;
    }
    if (button) {
        button->setVisible(true);
        button->setTag(tag);
        // The listener keeps its own copy of friendsOf and asks it for the list when pressed,
        // using the button's tag. It doesn't hold the friends reference, which may be gone by
        // then.
        button->addTouchEventListener([friendsOf](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(story::kClickSound);
            if (friendsOf) show(friendsOf(story::tagOf(sender)));
        });
    }
    group->setVisible(true);
    GlobalData* data = GlobalData::sharedGlobalData();
    engine::Node* single = seek<engine::Node>(group, "favatar");
    engine::Node* multi = seek<engine::Node>(group, "nodeMulti");
    if (friends.size() == 1) {
        if (multi) multi->setVisible(false);
        data->setWebimageAvatar(friends.front().Profile, seek<engine::Node>(single, "avatar"));
        story::setLabel(group, "fname", friends.front().Name);
    } else {
        if (single) single->setVisible(false);
        // Several friends share one badge: the first one's picture stands for the group, and the
        // label gives the count instead of a name.
        data->setWebimageAvatar(friends.front().Profile, seek<engine::Node>(multi, "avatar"));
        story::setLabel(group, "fname", textWith(95, int(friends.size())));
    }
    return button;
}

bool MenuStoryFriends::noticeSurpassed() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const int count = data->getSurpassCount();
    if (count <= 0) return false;
    ConfirmDialog::confirm(
        QuorvelLib::TextManager::sharedTextManager()->getText(121),
        story::textWith2(120, count, priceTimes(count, data->getGlobalVals().SurpassReward)), 40, nullptr, 0,
        0);
    // Clearing the count makes the notice appear once; the next call returns false until a new
    // count is set.
    data->setSurpassCount(0);
    return true;
}

bool MenuStoryFriends::onInit() {
    // The layout has to be loaded first, since initFriends looks up its grid under the root node.
    loadCSB(kLayout);
    initFriends();
    return true;
}

// Cells fill three columns from the top row down, with y measured from the bottom. Friend 4 of 5
// is in column 1, row 1, at (200, 200). Above 9 friends the top row moves up with the count: for
// 10 friends it lies at 600 and friend 9 lands at (0, 0). The 3 and 9 here have to stay in step
// with columns and threshold in initFriends.
engine::Vec2 MenuStoryFriends::cellPosition(int b, int n) {
    const int column = b % 3;
    const int row = b / 3;
    const float x = 200.0f * float(column);
    const float y = n > 9 ? 200.0f * float(n / 3) - 200.0f * float(row) : 600.0f - 200.0f * float(row + 1);
    return engine::Vec2(x, y);
}

void MenuStoryFriends::initFriends() {
    grid = seek<engine::ui::ScrollView>(getRootNode(), "grdFriends");
    if (!grid) return;
    focus.scrollView = grid;
    const int n = int(friends.size());
    // Up to the threshold the container keeps its size from the layout; beyond it, the height
    // grows with the rows so that the upper cells can be scrolled to.
    if (n > threshold)
        grid->setInnerContainerSize(engine::Size(viewWidth, cellHeight * float(n / columns + 1)));
    cells.bind(
        grid, [this](const JiLvinfo& cell) { realcreateinfo(cell); }, cellHeight);
    // No node is created in this loop; it passes on just a position and an index for each friend.
    for (int b = 0; b < n; ++b) {
        const engine::Vec2 at = cellPosition(b, n);
        cells.add(JiLvinfo{at.x, at.y, b, 0, 0});
    }
    cells.update();
}

void MenuStoryFriends::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    cells.update();
}

void MenuStoryFriends::realcreateinfo(const JiLvinfo& cell) {
    // The negative test comes first, because a negative index cast to size_t would turn into a
    // huge number.
    if (cell.index < 0 || size_t(cell.index) >= friends.size()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kCellLayout);
    if (!item) return;
    const auto& person = friends[size_t(cell.index)];
    if (auto* select = seek<engine::ui::Button>(item, "onSelect")) {
        select->setTag(cell.index);
        // Lets the touch pass on to the scroll view, so a drag that begins on a friend can still
        // scroll the grid.
        select->setSwallowTouches(false);
        story::onTouch(select, this, &MenuStoryFriends::onSelect);
        focus.registersimplebutton(QuorvelLib::i2string(cell.index).c_str(), select, kFocusOrigin);
        // The focus starts once, after the first button is registered; cells built later join it
        // without resetting it.
        if (!focusStarted) {
            focus.initex(this, kFocusOrigin);
            focusStarted = true;
        }
    }
    GlobalData::sharedGlobalData()->setWebimageAvatar(person.Profile, seek<engine::Node>(item, "avatar"));
    story::setLabel(item, "name", person.Name);
    item->setTag(cell.index);
    item->setPosition(engine::Vec2(cell.x, cell.y));
    grid->addChild(item);
}

void MenuStoryFriends::onSelect(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    const int index = story::tagOf(sender);
    // The index comes from a tag, so it is checked against the list before use.
    if (index < 0 || size_t(index) >= friends.size()) return;
    GlobalData::sharedGlobalData()->setCurUserBrief(friends[size_t(index)]);
    ScreenCreators::shared().push(ScreenType::MenuUserDetail);
}

}  // namespace tq
