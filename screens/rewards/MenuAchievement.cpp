// The achievement screen (MenuAchievement.h). Layouts "res/uis/ccbAchievement.csb" and
// "res/uis/ctrls/CtrlAchieveListItem.csb".
#include "screens/rewards/MenuAchievement.h"

#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/Variant.h"
#include "game/AchievementManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getAchievementReward_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using clubsim::structs::Achievement;
using clubsim::structs::AchievementGroup;
using clubsim::structs::StarAchievement;
using engine::ui::TouchEventType;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kFocusOrigin(100, 0);
const engine::Vec2 kItemFocusOrigin(200, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// The reference leads into the manager's own tree, so a level marked received after a claim stays
// marked when the screen is closed and opened again.
std::map<int16_t, AchievementGroup>& groups() {
    return AchievementManager::sharedAchievementManager()->getAchievementSystem().AchievementGroups;
}

// The achievement of the tree, or null when its group or itself is missing.
Achievement* findAchievement(int groupId, int achievementId) {
    auto group = groups().find(int16_t(groupId));
    if (group == groups().end()) return nullptr;
    auto achievement = group->second.Achievements.find(int16_t(achievementId));
    return achievement == group->second.Achievements.end() ? nullptr : &achievement->second;
}

void show(engine::Node* root, const char* name, bool visible) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(visible);
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name)) text->setString(value);
}

// The group button's red dot: shown with the count, or hidden.
void setGroupDot(engine::ui::Button* button, int count) {
    // A null button, or one without the dot, is passed over, so callers may hand in the empty
    // slots of typeButtons.
    auto* dot = button ? seek<engine::Node>(button, "count1") : nullptr;
    if (!dot) return;
    dot->setVisible(count > 0);
    if (count <= 0 || dot->getChildren().empty()) return;
    if (auto* text = dynamic_cast<engine::ui::Text*>(dot->getChildren().front()))
        text->setString(QuorvelLib::i2string(count));
}

}  // namespace

// Only the state that is the owner's current one is taken off. With no state attached the screen's
// own buttons have the keys again, which is the condition up() tests before it returns to the
// list.
int keyControl_MenuAchievement::down() {
    if (owner && owner->getState() == this) detach();
    return 0;
}

// The order matters: the vectors are sized before initbutton fills slot 0, the loop makes the
// buttons and lists that refreshAchievementList fills, and the closing onType leaves a single list
// visible.
bool MenuAchievement::onInit() {
    loadCSB(kLayout);
    hasClaimable = false;
    std::map<int16_t, AchievementGroup>& tree = groups();
    // One slot for each group, in the key order of the map. A slot stays null when its control is
    // missing or could not be cloned, so each use tests it first.
    typeButtons.assign(tree.size(), nullptr);
    typeLists.assign(tree.size(), nullptr);
    initbutton();

    engine::Node* root = getRootNode();
    auto* firstList = seek<engine::ui::ScrollView>(root, "n0");
    auto* column = seek<engine::ui::ScrollView>(root, "left_btns");
    auto* lists = seek<engine::Node>(root, "right");
    typeColumnKeys.scrollView = column;
    if (tree.empty()) {
        // Nothing to show: no group button and no list, only the claim-all and back.
        engine::log("MenuAchievement: the achievement tree has no group");
        show(root, "checkBox0", false);
        if (firstList) firstList->setVisible(false);
        return true;
    }
    typeLists[0] = firstList;

    const int g = int(tree.size());
    int i = 0;
    for (auto& entry : tree) {
        engine::ui::Button*& button = typeButtons[size_t(i)];
        // Group 0 uses the layout's own button and list, the others use clones of them. The button
        // is cloned after group 0 has received its title, place and tag, so these are set anew for
        // each clone below. The lists are cloned while still without items, as the items are
        // queued only after this loop.
        if (i > 0 && typeButtons[0]) {
            button = dynamic_cast<engine::ui::Button*>(typeButtons[0]->clone());
            if (button) {
                button->setName(QuorvelLib::string_format("checkBox%d", i));
                if (column) column->addChild(button);
            }
            if (firstList) {
                auto* list = dynamic_cast<engine::ui::ScrollView*>(firstList->clone());
                if (list) {
                    list->setName(QuorvelLib::string_format("n%d", i));
                    if (lists) lists->addChild(list);
                }
                typeLists[size_t(i)] = list;
            }
        }
        // References to std::map elements stay valid while other entries are added, so the item
        // callback in refreshAchievementList can keep a reference to this focus state.
        keyControl_MenuAchievement& focus = typeListKeys[i];
        focus.owner = this;
        focus.scrollView = typeLists[size_t(i)];
        if (button) {
            button->setTitleText(entry.second.Name);
            // Below seven groups the column hangs from 600: the first button is at 510, the second
            // at 420. From seven on it is counted up from the bottom: with 8 groups the first is
            // at 720 and the last at 90.
            const float y = g < 7 ? typeColumnTop - typeButtonPitch * float(i + 1)
                                  : typeButtonPitch * float(g) - typeButtonPitch * float(i);
            button->setPosition(engine::Vec2(71, y));
            enableoutline(button);
            // The tag is the group's position in the column, not its id; onType reads it back as
            // curTypeIndex.
            button->setTag(i);
            button->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onType(sender, type); });
            typeColumnKeys.registersimplebutton("", button, kFocusOrigin);
            // The remote starts on the first group button.
            if (i == 0) typeColumnKeys.initex(this, kFocusOrigin);
        }
        ++i;
    }
    // From seven groups on the column stands from 90 up to 90 x g; past seven that is higher than
    // the column, which then scrolls (its focus state keeps the focused button in view).
    if (column && g >= 7) {
        // Half a pitch is left above the centre of the top button: 8 groups give 8 x 90 + 45 =
        // 765.
        const float top = typeButtonPitch * float(g) + typeButtonPitch / 2.0f;
        if (top > column->getContentSize().height)
            column->setInnerContainerSize(engine::Size(column->getContentSize().width, top));
    }
    refreshAchievementList();
    // The first group is selected through the same path as a press, which hides the other lists
    // and sets the highlight.
    if (typeButtons[0]) onType(typeButtons[0], TouchEventType::Ended);
    return true;
}

// Needs typeButtons already sized, since slot 0 is written here. The claim-all button is
// registered with the screen itself, not with the column, and before initex starts the screen's
// own focus.
void MenuAchievement::initbutton() {
    if (!typeButtons.empty()) typeButtons[0] = seek<engine::ui::Button>(getRootNode(), "checkBox0");
    if (auto* all = seek<engine::ui::Button>(getRootNode(), "alllingqu")) {
        all->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { yijianlingqu(sender, type); });
        registersimplebutton("", all, kFocusOrigin);
    }
    initex(this);
}

// An index outside the groups gives null, as does a group whose list could not be made.
engine::ui::ScrollView* MenuAchievement::getTypeList(int group) const {
    return group >= 0 && size_t(group) < typeLists.size() ? typeLists[size_t(group)] : nullptr;
}

// One walk over the tree does three jobs: it queues an item for each achievement, indexes the star
// levels for the claim answer, and counts what waits for the red dots. The counter i follows the
// same map order as in onInit, so it matches the buttons and lists made there.
void MenuAchievement::refreshAchievementList() {
    int i = 0;
    for (auto& entry : groups()) {
        AchievementGroup& group = entry.second;
        std::vector<JiLvinfo> queued;
        int claimable = 0;
        int k = 0;
        for (auto& item : group.Achievements) {
            // Items stand side by side, 230 apart: the third one (k = 2) is at x = 460. The entry
            // carries ids instead of a pointer, and realcreateinfo looks the achievement up when
            // the item is built.
            queued.push_back(JiLvinfo{itemWidth * float(k), 0, group.ID, item.second.ID, 0});
            bool waiting = false;
            for (auto& star : item.second.StarAchievements) {
                // A claim answer names only star ids, so this index is the way back to the group
                // and achievement. Star ids have to be unique over the whole tree, because a
                // repeated one would replace the earlier entry.
                starIndex[star.second.ID] = {group.ID, item.second.ID};
                // A level waits when it is unlocked and not yet received. The dot counts
                // achievements, not levels: two waiting levels of one achievement add 1.
                waiting = waiting || (star.second.IsUnlocked && !star.second.HasReceiveReward);
            }
            if (waiting) ++claimable;
            ++k;
        }
        if (size_t(i) < typeButtons.size()) setGroupDot(typeButtons[size_t(i)], claimable);
        // The flag is only raised here; onInit and a successful claim lower it.
        if (claimable > 0) hasClaimable = true;
        LazyList& items = itemLists[i];
        keyControl_MenuAchievement& focus = typeListKeys[i];
        items.bind(getTypeList(i), [this, &focus](const JiLvinfo& info) { realcreateinfo(info, focus); }, itemWidth,
                   LazyList::Axis::Horizontal);
        for (const JiLvinfo& info : queued) items.add(info);
        const int n = int(group.Achievements.size());
        if (engine::ui::ScrollView* list = getTypeList(i)) {
            // Up to four items (4 x 230 = 920) fit the 1010 wide list and leave it at that size.
            // Five items make the inner width 1150, so the row scrolls.
            list->setInnerContainerSize(n > itemsWithoutScroll
                                            ? engine::Size(itemWidth * float(n), listHeight)
                                            : engine::Size(listWidth, listHeight));
        }
        ++i;
    }
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->setAchievementModified(false);
}

void MenuAchievement::onType(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    curTypeIndex = button->getTag();
    // All lists are hidden before the chosen one is shown, so two groups never overlap, whichever
    // was selected before.
    for (size_t i = 0; i < typeButtons.size(); ++i) {
        if (typeButtons[i]) typeButtons[i]->setHighlighted(false);
        if (typeLists[i]) typeLists[i]->setVisible(false);
    }
    button->setHighlighted(true);
    if (engine::ui::ScrollView* list = getTypeList(curTypeIndex)) list->setVisible(true);
}

void MenuAchievement::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Only the shown group's list builds the items that come into its view.
    if (auto found = itemLists.find(curTypeIndex); found != itemLists.end()) found->second.update();
}

// Called by the group's LazyList for a queued entry. In it, index is the group's id and key the
// achievement's id, not positions on the screen.
void MenuAchievement::realcreateinfo(const JiLvinfo& info, keyControl_MenuAchievement& focus) {
    // An item of a group or an achievement the tree no longer holds is dropped before anything
    // of it is registered, so the focus never lands on a control that is not on the screen.
    Achievement* achievement = findAchievement(info.index, info.key);
    if (!achievement) {
        engine::log("MenuAchievement: achievement %d of group %d is not in the tree, dropped", info.key,
                    info.index);
        return;
    }
    engine::ui::ScrollView* list = focus.scrollView;
    engine::Node* item = engine::LayoutLoader::createNode(kItemLayout);
    if (!item || !list) return;
    if (auto* button = seek<engine::ui::Button>(item, "btnRewards")) {
        // It takes the focus along the row; pressing it does nothing.
        button->setSwallowTouches(false);
        focus.registersimplebutton("", button, kItemFocusOrigin);
    }
    refreshdata(item, *achievement);
    item->setPosition(engine::Vec2(info.x, info.y));
    // The item keeps which achievement it shows (looked up again when it is filled anew).
    item->setName(QuorvelLib::string_format("item%d_%d", info.index, info.key));
    list->addChild(item);
}

// Picks the level to show: the first one not yet received, or the third when the walk gets that
// far. With level 1 received and 2 open, the item shows level 2. Also called after a claim to move
// the same item on to its next level.
void MenuAchievement::refreshdata(engine::Node* item, Achievement& achievement) {
    StarAchievement* shown = nullptr;
    for (auto& entry : achievement.StarAchievements) {
        StarAchievement& star = entry.second;
        item->setTag(star.ID);
        // The levels passed on the way and the shown one all lead to this item; later ones are not
        // registered yet. When level 2 is claimed, its entry finds the item, and the new walk
        // registers level 3.
        starRows[star.ID] = item;
        if (!star.HasReceiveReward || int8_t(star.Star) == 3) {
            shown = &star;
            break;
        }
    }
    // Every level received and the last not the third: the item keeps what it shows.
    if (!shown) return;
    const StarAchievement& s = *shown;
    const int level = int8_t(s.Star);

    setText(item, "name", achievement.Name);
    setText(item, "desc", s.Description);
    show(item, "icon0", level < 2);
    show(item, "icon2", level >= 2);
    for (int k = 0; k < 3; ++k) {
        // Levels below the shown one count as earned, the shown one only once received. An open
        // level 2 lights star0 alone; a received level 3 lights all three.
        const bool lit = level > k + 1 || (level == k + 1 && s.HasReceiveReward);
        show(item, QuorvelLib::string_format("star%d", k).c_str(), lit);
    }
    show(item, "complete", false);
    show(item, "nodeBonus", true);
    if (auto* button = seek<engine::ui::Button>(item, "btnRewards")) button->setTag(s.ID);

    // True when the numbers must come from the script, false when the level is unlocked and the
    // bar is simply full.
    bool scriptProgress = false;
    if (!s.IsUnlocked) {
        show(item, "btnshow", false);
        show(item, "progressItem", true);
        // The claim marker needs an unlocked level whose bonus is still to be taken. Only the
        // third level can end as complete, since a received lower level gives way to the next one
        // where there is one.
        scriptProgress = true;
    } else if (level != 3) {
        show(item, "btnshow", !s.HasReceiveReward);
        show(item, "progressItem", true);
    } else {
        show(item, "btnshow", !s.HasReceiveReward);
        show(item, "nodeBonus", !s.HasReceiveReward);
        show(item, "complete", s.HasReceiveReward);
        show(item, "progressItem", !s.HasReceiveReward);
        scriptProgress = s.HasReceiveReward;
    }

    setText(item, "bonusvalue", QuorvelLib::i2string(saturatingAdd(s.BonusSoftMoney, s.BonusHardMoney)));
    // Any coin bonus selects the coin icon; the diamond icon is for a bonus without coins.
    if (auto* icon = seek<engine::Sprite>(item, "bonusIcon"))
        icon->setTexture(std::string(s.BonusSoftMoney != 0 ? kCoinIcon : kDiamondIcon));

    // The progress script leaves the value reached in "v" and the maximum in "m"; a script that
    // fails reads back both as 0 (the engine logs the failure).
    QuorvelLib::VariantMap results{{"v", QuorvelLib::Variant::create(0)},
                                   {"m", QuorvelLib::Variant::create(0)}};
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(s.PercentScript, nullptr, &results);
    // A missing entry reads as 0, the same value as the starting one.
    const int v = results["v"] ? results["v"]->getIntValue() : 0;
    const int m = results["m"] ? results["m"]->getIntValue() : 0;
    auto* bar = seek<engine::ui::LoadingBar>(item, "progress");
    if (scriptProgress) {
        // A zero maximum would divide by zero, and a value above the maximum makes no sensible
        // bar, so in both cases the progress part is hidden. With v = 3 and m = 12 the text is
        // "3/12" and the bar stands at 25.
        if (m >= v && m != 0) {
            setText(item, "percent", QuorvelLib::string_format("%d/%d", v, m));
            if (bar) bar->setPercent(float(double(v) / double(m) * 100.0));
        } else {
            show(item, "progressItem", false);
        }
    } else {
        // An unlocked level shows its maximum on both sides, "12/12" for m = 12, whatever value
        // the script reports.
        setText(item, "percent", QuorvelLib::string_format("%d/%d", m, m));
        if (bar) bar->setPercent(100.0f);
    }
}

void MenuAchievement::yijianlingqu(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // Nothing is sent when no level waits; the player gets a message instead.
    if (!hasClaimable) {
        MessageBoxEx_Tq::showOk(QuorvelLib::fixedText("领取失败"), QuorvelLib::fixedText("没有成就可以领取!"),
                                this, nullptr);
        return;
    }
    clubsim::transport::getAchievementReward::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_AchievementId(0);
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

// The base class sees each response first; only a successful answer to the claim code goes on.
// When takeAnswer refuses it, the tree, the money and hasClaimable stay as they were.
void MenuAchievement::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kClaimCode) return;
    hideWebHint();
    clubsim::transport::getAchievementReward::Response answer;
    if (!takeAnswer(response, answer)) return;
    hasClaimable = false;

    // A copy taken before the new user data replaces it. The gains and the level-up below are
    // worked out from this old and new pair.
    const clubsim::structs::Userbase before = data()->getUserbase();
    data()->setOldUserbase(before);
    data()->setUserbase(answer.UserBase);

    // All granted levels are marked before an item is redrawn. refreshdata looks for the first
    // level not received, so a redraw between two marks could show a level as open that this same
    // answer grants.
    for (int32_t id : answer.AchievementIdList) {
        auto place = starIndex.find(int16_t(id));
        // The range test catches ids that the cast would wrap: 65541 becomes 5 and could otherwise
        // match another level.
        if (id < INT16_MIN || id > INT16_MAX || place == starIndex.end()) continue;
        Achievement* achievement = findAchievement(place->second.first, place->second.second);
        if (!achievement) continue;
        auto star = achievement->StarAchievements.find(int16_t(id));
        if (star != achievement->StarAchievements.end()) star->second.__set_HasReceiveReward(true);
    }
    for (int32_t id : answer.AchievementIdList) {
        // A level whose item has not been built yet has no row. It needs no redraw, because the
        // item reads the received mark from the tree when it is built.
        auto row = starRows.find(int16_t(id));
        auto place = starIndex.find(int16_t(id));
        if (id < INT16_MIN || id > INT16_MAX || row == starRows.end() || place == starIndex.end()) continue;
        if (Achievement* achievement = findAchievement(place->second.first, place->second.second))
            refreshdata(row->second, *achievement);
    }
    // The claim covers all groups, so the dots are cleared on all the buttons, not just the
    // selected one.
    for (engine::ui::Button* button : typeButtons) setGroupDot(button, 0);

    const clubsim::structs::Userbase& old = data()->getOldUserbase();
    const clubsim::structs::Userbase& now = data()->getUserbase();
    const int dHard = saturatingSub(now.HardMoney, old.HardMoney);
    const int dSoft = saturatingSub(now.SoftMoney, old.SoftMoney);
    // Without a gain in coins or diamonds there is no popup; the marks and redrawn items above
    // stand all the same.
    if (dHard <= 0 && dSoft <= 0) return;
    clubsim::structs::structRewards gains;
    gains.__set_SoftMoney(dSoft);
    gains.__set_HardMoney(dHard);
    // The gains, the level-up flag and the user data are handed over by static calls before the
    // popup is created.
    MenuFragResult::setRewards(gains);
    MenuFragResult::save(old.Level < now.Level, answer.UserBase, old.Level);
    auto* popup = new MenuFragResult();
    // Until autorelease the popup belongs to this method, so a failed set-up has to delete it
    // here.
    if (!popup->setInitParams() || !popup->initChecked()) {
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

// Moves the keys to the group column. Nothing happens when the column has no button or already
// holds the keys.
void MenuAchievement::left() {
    if (typeColumnKeys.getButtons().empty() || getState() == &typeColumnKeys) return;
    typeColumnKeys.attach(this);
}

void MenuAchievement::right() {
    // The index operator creates an empty focus state when there is none for this group; the test
    // for buttons then ends the call.
    keyControl_MenuAchievement& focus = typeListKeys[curTypeIndex];
    if (getState() == &focus || focus.getButtons().empty()) return;
    // The first visit binds the list, which sets its starting focus. Later visits only attach it,
    // so the item focused before keeps the focus.
    if (focus.wasBound()) {
        focus.attach(this);
    } else {
        focus.bind(this, kFocusOrigin);
    }
}

void MenuAchievement::up() {
    // Acts only while no state is attached, when the screen's own buttons hold the keys; it is the
    // way back after the list's down().
    if (getState()) return;
    keyControl_MenuAchievement& focus = typeListKeys[curTypeIndex];
    // A list with no item yet has nothing to focus; the keys stay on the claim-all button.
    if (focus.getButtons().empty()) return;
    if (focus.wasBound()) {
        focus.attach(this);
    } else {
        focus.bind(this, kFocusOrigin);
    }
}

}  // namespace tq
