// The chapter map (MenuChapter.h). Layout "res/uis/ccbChapterMenu.csb", cards
// "res/uis/ctrls/CtrlChapterListItem.csb".
#include "screens/story/MenuChapter.h"

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/ServerArithmetic.h"
#include "getChapterTimeRules_types.h"
#include "net/RequestUserData.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStoryFriends.h"
#include "screens/story/StoryRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using clubsim::structs::MatchMode;
using engine::ui::TouchEventType;

// The user data of the time-rules request that the event tab sends with the loading panel.
constexpr const char* kShownTimeRules = "timeRulesShown";

const engine::Vec2 kListOrigin(100, 0);
const engine::Vec2 kTabOrigin(100, 0);

// Where the button group of card i sits and how it tilts, by i mod 5, so the row zig-zags. A
// null position leaves the layout's.
struct CardTilt {
    bool moved;
    engine::Vec2 position;
    float rotation;
};
// Card 7 takes entry 7 % 5 = 2: it tilts by -10 and keeps the layout's position.
const CardTilt kCardTilts[5] = {
    {true, engine::Vec2(0, 65), -12.0f}, {true, engine::Vec2(0, -69), 10.0f}, {false, engine::Vec2(), -10.0f},
    {true, engine::Vec2(0, -64), 10.0f}, {true, engine::Vec2(0, 34), 10.0f},
};

// Indexed by tab: 0 normal, 1 hard, 2 event, the same numbering as modeOfTab and tabButtons.
const char* const kListNames[MenuChapter::kTabCount] = {"map1", "map2", "map3"};

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

MatchMode::type modeOfTab(int tab) {
    return tab == 1 ? MatchMode::MODE_HARD : tab == 2 ? MatchMode::MODE_EVENT : MatchMode::MODE_NORMAL;
}

}  // namespace

MenuChapter::~MenuChapter() = default;

bool MenuChapter::onInit() {
    loadCSB(kLayout);
    initbutton();
    // Indexing the map creates the entry, so all three focuses exist before any handler uses one.
    for (int tab = 0; tab < kTabCount; ++tab) listFocus[tab];

    // The stored mode's tab opens through its handler, with the mode set apart first so the
    // handler does not take the tab as open already.
    GlobalData* store = data();
    // Read before the branches below, which overwrite the stored mode to get past the handlers'
    // "already open" test.
    const MatchMode::type mode = store->getCurGameMode();
    // Silences the click sound while the handlers are called from here instead of by a touch.
    opening = true;
    if (mode == MatchMode::MODE_NORMAL) {
        store->setCurGameMode(MatchMode::MODE_HARD);
        onNormal(nullptr, TouchEventType::Ended);
    } else if (mode == MatchMode::MODE_HARD) {
        store->setCurGameMode(MatchMode::MODE_NORMAL);
        onHard(nullptr, TouchEventType::Ended);
        // The handler returns no result, so success is read from the mode: onHard stores MODE_HARD
        // only once the level gate is passed.
        if (store->getCurGameMode() == MatchMode::MODE_HARD) {
            right();
        } else {
            // Refused by its level gate: the normal tab instead, so the screen is not empty.
            openNormalTab();
        }
    } else {
        store->setCurGameMode(MatchMode::MODE_NORMAL);
        onActivity(nullptr, TouchEventType::Ended);
        if (store->getCurGameMode() == MatchMode::MODE_EVENT) {
            // One right() for each tab past the first: none for normal, one for hard, two for
            // event.
            right();
            right();
        } else {
            openNormalTab();
        }
    }
    opening = false;
    return true;
}

void MenuChapter::initbutton() {
    const char* names[kTabCount] = {"btnNormal", "btnHard", "btnActivity"};
    void (MenuChapter::*handlers[kTabCount])(engine::Ref*, TouchEventType) = {
        &MenuChapter::onNormal, &MenuChapter::onHard, &MenuChapter::onActivity};
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* button = seek<engine::ui::Button>(getRootNode(), names[tab]);
        // A missing button is stored as null to keep the positions equal to the tab indices; the
        // loops over tabButtons check for it.
        tabButtons.push_back(button);
        story::onTouch(button, this, handlers[tab]);
        registersimplebutton("", button, kTabOrigin);
    }
    initex(this);
}

engine::ui::ScrollView* MenuChapter::getList(int tab) const {
    if (tab < 0 || tab >= kTabCount) return nullptr;
    return seek<engine::ui::ScrollView>(getRootNode(), kListNames[tab]);
}

engine::ui::ScrollView* MenuChapter::currentList() const {
    return getList(tabIndex);
}

// Searches the open tab's list by tag, which is the chapter index. Gives null for a chapter past
// the first locked one, because the row of cards ends there.
engine::Node* MenuChapter::getCard(int index) const {
    engine::ui::ScrollView* list = currentList();
    if (!list) return nullptr;
    for (engine::Node* card : list->getChildren()) {
        if (card->getTag() == index) return card;
    }
    return nullptr;
}

// --- Tabs -------------------------------------------------------------------------------------

void MenuChapter::onNormal(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (!opening) QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    // Input is off while a zoom runs, so a tab cannot be switched under the animation.
    if (!inputEnabled) return;
    if (data()->getCurGameMode() == MatchMode::MODE_NORMAL) {
        resetTabs();
        return;
    }
    openNormalTab();
}

// Also the fallback of onInit when the hard or event tab is refused. The mode is stored first
// because resetTabs derives the tab index and highlight from it, and the focus gets its list
// before initChapterMap starts it.
void MenuChapter::openNormalTab() {
    data()->setCurGameMode(MatchMode::MODE_NORMAL);
    tabIndex = 0;
    resetTabs();
    listFocus[0].scrollView = getList(0);
    initChapterMap();
}

void MenuChapter::onHard(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (!opening) QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    if (!inputEnabled) return;
    GlobalData* store = data();
    if (store->getCurGameMode() == MatchMode::MODE_HARD) {
        resetTabs();
        return;
    }
    const int limit = store->getGlobalVals().HardModeLevelLimit;
    // A level equal to the limit passes. The refusal returns before the mode changes, so the tab
    // that was open stays open.
    if (store->getUserbase().Level < limit) {
        showAutoReleseMsgBox(textWith(122, limit), RiseUpMsgType_Text);
        return;
    }
    store->setCurGameMode(MatchMode::MODE_HARD);
    tabIndex = 1;
    resetTabs();
    listFocus[1].scrollView = getList(1);
    initChapterMap();
}

void MenuChapter::onActivity(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (!opening) QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    if (!inputEnabled) return;
    GlobalData* store = data();
    if (store->getCurGameMode() == MatchMode::MODE_EVENT) {
        resetTabs();
        return;
    }
    const auto& limits = store->getGlobalVals();
    const auto& user = store->getUserbase();
    if (user.Level < limits.EventModeLevelLimit) {
        showAutoReleseMsgBox(textWith(123, limits.EventModeLevelLimit), RiseUpMsgType_Text);
        return;
    }
    if (user.LastNormalId < limits.EventModeLastNormalIdLimit) {
        // Stage ids carry the chapter in their hundreds: a limit of 601 puts 601 / 100 - 1 = 5
        // into the message.
        showAutoReleseMsgBox(textWith(124, limits.EventModeLastNormalIdLimit / 100 - 1), RiseUpMsgType_Text);
        return;
    }
    store->setCurGameMode(MatchMode::MODE_EVENT);
    tabIndex = 2;
    resetTabs();
    // Binding the list also lets onUpdate and onUpdatePreSecond work on this tab, since both do
    // nothing while scrollView is null.
    listFocus[2].scrollView = getList(2);
    // The event list is built by the answer.
    requestTimeRules(true);
}

// Brings tab index and highlight back in line with the stored mode. A mode other than the three
// leaves the index as it was, and that tab is highlighted again.
void MenuChapter::resetTabs() {
    for (engine::ui::Button* button : tabButtons) {
        if (button) button->setHighlighted(false);
    }
    switch (data()->getCurGameMode()) {
        case MatchMode::MODE_NORMAL:
            tabIndex = 0;
            break;
        case MatchMode::MODE_HARD:
            tabIndex = 1;
            break;
        case MatchMode::MODE_EVENT:
            tabIndex = 2;
            break;
        default:
            break;
    }
    if (size_t(tabIndex) < tabButtons.size() && tabButtons[size_t(tabIndex)]) {
        tabButtons[size_t(tabIndex)]->setHighlighted(true);
    }
}

// --- The list and its cards -------------------------------------------------------------------

void MenuChapter::initChapterMap() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (engine::ui::ScrollView* list = getList(tab)) list->setVisible(false);
    }
    engine::ui::ScrollView* list = currentList();
    if (!list) return;
    list->setVisible(true);
    // A list is built once per screen.
    if (list->getChildrenCount() > 0) return;

    GlobalData* store = data();
    auto& chapters = store->getChapterList();
    // A negative value switches the lock logic off: no chapter counts as locked, lastUnlocked is
    // not touched and each chapter gets a card.
    const int next = store->getNextStageId();
    int cards = 0;
    for (size_t i = 0; i < chapters.size(); ++i) {
        const auto& stages = chapters[i].ClubList;
        bool firstLocked = false;
        if (next >= 0) {
            // A chapter without stages has nothing to play: it counts as locked.
            if (stages.empty() || stages.front().Id > next) {
                firstLocked = true;
            } else {
                // Ends as the last chapter whose first stage has been reached. With first stages
                // 101, 201, 301, 401 and next = 302 it becomes 2. It is set before realsetdata,
                // which compares the index with it to choose the "locked" look.
                lastUnlocked[tabIndex] = int(i);
            }
        }
        engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
        // Without the card layout the row ends here; the sizes below use the cards really added.
        if (!card) break;
        card->setContentSize(engine::Size(450, 768));
        realsetdata(card, int(i));
        card->setPosition(engine::Vec2(kFirstCardX + kCardStep * float(i), listHeight * 0.5f));
        // The tag ties the card to its chapter: getCard, updateChapterStars and onUpdatePreSecond
        // all find the chapter through it.
        card->setTag(int(i));
        list->addChild(card);
        ++cards;
        // The first locked chapter still gets its card, as a preview of what comes next, and the
        // row ends with it.
        if (firstLocked) break;
    }
    if (tabIndex == 0) {
        keyControl_MenuChapter& focus = listFocus[0];
        focus.start(this, kListOrigin);
        // Buttons are registered under their index as name. When the row ends in a locked card,
        // cards - 2 is the last playable one: with cards 0 to 3 built and 3 locked, the focus goes
        // to "2".
        focus.setkeybyname(QuorvelLib::i2string(cards - 2));
    }
    // A row that fits keeps the layout's inner size. A longer one is widened by one step per card
    // and scrolled to its right end, where the newest chapters are.
    if (cards > visibleCount) {
        list->setInnerContainerSize(engine::Size(kFirstCardX + kCardStep * float(cards), listHeight));
        list->jumpToPercentHorizontal(100.0f);
    }
}

// Fills one new card from its chapter and the current mode, and registers its button with the open
// tab's focus, so mode and tabIndex must already agree. An index outside the chapter list leaves
// the card as the layout made it.
void MenuChapter::realsetdata(engine::Node* card, int index) {
    GlobalData* store = data();
    auto& chapters = store->getChapterList();
    if (index < 0 || size_t(index) >= chapters.size()) return;
    clubsim::structs::ChapterInfo& chapter = chapters[size_t(index)];
    const MatchMode::type mode = store->getCurGameMode();

    engine::Node* buttons = seek<engine::Node>(card, "nodeBtn");
    const CardTilt& tilt = kCardTilts[index % 5];
    if (buttons) {
        if (tilt.moved) buttons->setPosition(tilt.position);
        buttons->setRotation(tilt.rotation);
    }
    story::setLabel(buttons, "chapterName", chapter.Name);
    if (auto* chapterButton = seek<engine::ui::Button>(buttons, "chBtn")) {
        story::onTouch(chapterButton, this, &MenuChapter::onChapter);
        chapterButton->setTag(index);
        listFocus[tabIndex].registersimplebutton(QuorvelLib::i2string(index).c_str(), chapterButton,
                                                 kListOrigin);
    }
    story::setShown(buttons, "elite", mode == MatchMode::MODE_HARD);

    // Picture files count from 1: index 0 loads the "_01" picture of the mode's series.
    const std::string picture =
        mode == MatchMode::MODE_EVENT
            ? QuorvelLib::string_format("res/images/ui/chapter/campaign_ui_%02d.png", index + 1)
            : QuorvelLib::string_format("res/images/ui/chapter/chapterone_ui_%02d.png", index + 1);
    if (auto* image = seek<engine::Sprite>(buttons, "chImage")) {
        // If the picture cannot be loaded, the sprite keeps the one from the layout.
        if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(picture))
            image->setTexture(texture);
    }
    if (auto* rotating = seek<engine::Node>(card, "CCRotatingNode")) QuorvelLib::rotateNode(rotating, 100.0f);

    int stars = 0;
    for (const auto& stage : chapter.ClubList) stars += stage.Stars;
    // Each stage gives up to 3 stars, so 5 stages show "15/15" when full. The reward mark appears
    // then, until the reward has been received; most > 0 keeps it off a chapter without stages.
    const int most = 3 * int(chapter.ClubList.size());
    story::setLabel(card, "starNum", QuorvelLib::string_format("%d/%d", stars, most));
    story::setShown(card, "nodeFullStarReward",
                    most > 0 && stars >= most && !chapter.RewardHardMoneyReceived);

    if (mode == MatchMode::MODE_EVENT) {
        story::playTimeline(kCardLayout, card, "activity", false);
        // A result of 0 means the chapter's rule has run out. The flag keeps several such cards in
        // one list from sending a request each.
        if (updateChapterTimer(card, chapter.Id) == 0 && !timeRulesRequested) requestTimeRules(false);
    } else {
        story::playTimeline(kCardLayout, card, index > lastUnlocked[tabIndex] ? "locked" : "default", false);
    }
    // The tilt is handed on so that the friends group can be turned back by the same angle.
    showFriends(card, index, buttons ? buttons->getRotation() : 0.0f);
}

void MenuChapter::showFriends(engine::Node* card, int index, float buttonRotation) {
    auto* group = seek<engine::Node>(card, "favatarsnodeparent");
    if (!group) return;
    // Friends are shown on the normal map only; the other modes hide the group.
    if (data()->getCurGameMode() != MatchMode::MODE_NORMAL) {
        group->setVisible(false);
        return;
    }
    const GlobalData::Friends_t friends = getFriendsOnChapter(data()->getChapterList()[size_t(index)]);
    // The callback gathers the friends by index when it is called and checks the range again, so
    // it holds no reference into the chapter list.
    if (!MenuStoryFriends::showBadge(group, friends, index, [this](int chapter) {
            auto& chapters = data()->getChapterList();
            if (chapter < 0 || size_t(chapter) >= chapters.size()) return GlobalData::Friends_t();
            return getFriendsOnChapter(chapters[size_t(chapter)]);
        }))
        return;
    // Counters the button group's tilt: -12 there becomes 12 here.
    group->setRotation(-buttonRotation);
}

// The stages' friends are joined in stage order, without merging entries that occur twice.
GlobalData::Friends_t MenuChapter::getFriendsOnChapter(clubsim::structs::ChapterInfo& chapter) {
    GlobalData::Friends_t friends;
    for (const auto& stage : chapter.ClubList) {
        GlobalData::Friends_t onStage = data()->getFriendsOnStage(stage.Id);
        friends.insert(friends.end(), onStage.begin(), onStage.end());
    }
    return friends;
}

// The cards are built once per screen, so stars and reward marks are renewed here each time the
// map is entered. Cards whose tag has no chapter are passed over.
void MenuChapter::updateChapterStars() {
    if (data()->getCurGameMode() == MatchMode::MODE_EVENT) return;
    engine::ui::ScrollView* list = currentList();
    if (!list) return;
    auto& chapters = data()->getChapterList();
    for (engine::Node* card : list->getChildren()) {
        const int index = card->getTag();
        if (index < 0 || size_t(index) >= chapters.size()) continue;
        const auto& chapter = chapters[size_t(index)];
        int stars = 0;
        for (const auto& stage : chapter.ClubList) stars += stage.Stars;
        const int most = 3 * int(chapter.ClubList.size());
        story::setLabel(card, "starNum", QuorvelLib::string_format("%d/%d", stars, most));
        story::setShown(card, "nodeFullStarReward",
                        most > 0 && stars >= most && !chapter.RewardHardMoneyReceived);
    }
}

// --- Choosing a chapter -----------------------------------------------------------------------

bool MenuChapter::isEventChapterOpen(int chapterId) const {
    const auto& rules = data()->getChaptersTimes();
    auto rule = rules.find(chapterId);
    // A chapter without a rule is open at any time.
    if (rule == rules.end()) return true;
    const int now = data()->getCurServerTime();
    // The start belongs to the window and the end does not: with 1000 to 2000, time 1000 is open
    // and 2000 is closed. A start of 0 means closed.
    return rule->second.DailyStartTime != 0 && rule->second.DailyStartTime <= now &&
           now < rule->second.DailyEndTime;
}

void MenuChapter::onChapter(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    if (!inputEnabled) return;
    const int index = story::tagOf(sender);
    auto& chapters = data()->getChapterList();
    if (index < 0 || size_t(index) >= chapters.size()) return;
    const MatchMode::type mode = data()->getCurGameMode();
    // Event chapters are limited by their time window, the other two modes by progress;
    // lastUnlocked plays no part in the event tab.
    if (mode == MatchMode::MODE_EVENT) {
        if (!isEventChapterOpen(chapters[size_t(index)].Id)) {
            showAutoReleseMsgBox(text(125), RiseUpMsgType_Text);
            return;
        }
    } else if (lastUnlocked[tabIndex] < index) {
        if (mode == MatchMode::MODE_HARD) {
            // In hard mode even the first chapter can be locked, and it has a message of its own.
            showAutoReleseMsgBox(text(index == 0 ? 127 : 126), RiseUpMsgType_Text);
        } else {
            showAutoReleseMsgBox(text(2101), RiseUpMsgType_Text);
        }
        return;
    }
    // Stored before the zoom, because startZoomIn takes the chapter from the store and not from
    // the touched button.
    data()->setCurChapter(index);
    startZoomIn();
}

// --- Zooms ------------------------------------------------------------------------------------

void MenuChapter::startZoomIn() {
    GlobalData* store = data();
    engine::Node* card = getCard(store->getCurChapter());
    if (!card) {
        // A chapter without a card (past the first locked one, or before the first): nothing to
        // zoom into, and a jump that asked for it is forgotten.
        engine::log("chapter map: no card for chapter %d", store->getCurChapter());
        store->setDirectStageId(-1);
        return;
    }
    // Stays off until onZoomIn, so a second tap cannot start another zoom or open a second stage
    // screen.
    inputEnabled = false;
    for (engine::ui::Button* button : tabButtons) {
        if (button) button->setVisible(false);
    }
    story::setShown(getRootNode(), "helpMsg", false);

    engine::Timeline* screen = story::playTimeline(kLayout, getRootNode(), "ZoomIn", false);
    for (engine::Node* other : currentList()->getChildren()) {
        if (other != card) other->setVisible(false);
    }
    story::setShown(card, "newChapter", false);
    story::playTimeline(kCardLayout, card, "ZoomIn", false);
    // A quarter of the device width from the left edge, shifted by half the difference between
    // design and device width. With a design width of 1024 and a device width of 960 that is 240 +
    // 32 = 272.
    const engine::Vec2 target(
        QuorvelLib::Director::s_deviceWidth * 0.25f +
            (QuorvelLib::Director::s_designWidth - QuorvelLib::Director::s_deviceWidth) * 0.5f,
        QuorvelLib::Director::s_designHeight * 0.8f);
    if (!card->getChildren().empty()) {
        // The card's first child moves, not the card, so the card's place in the row is kept. The
        // target is converted because the child's position is relative to the card.
        card->getChildren().front()->runAction(
            engine::MoveTo::create(0.5f, card->convertToNodeSpace(target)));
    }
    if (auto* friends = seek<engine::Node>(card, "favatarsnodeparent")) {
        friends->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.0f)));
    }
    // Without the animation the end callback would not come, so the next step is called directly;
    // otherwise input would stay off and the stage screen would not open.
    if (screen && screen->hasAnimation("ZoomIn")) {
        screen->setAnimationEndCallFunc("ZoomIn", [this] { onZoomIn(); });
    } else {
        onZoomIn();
    }
}

void MenuChapter::onZoomIn() {
    inputEnabled = true;
    auto* stage = new MenuStage();
    if (!stage->setInitParams() || !stage->initChecked()) {
        // The new screen has not been handed to autorelease or the director yet, so on failure it
        // must be deleted here. On success autorelease takes over before the push.
        delete static_cast<engine::Ref*>(stage);
        return;
    }
    stage->autorelease();
    QuorvelLib::Director::pushScene(stage);
}

// The reverse of startZoomIn, for the chapter in the store. If that chapter has no card, only the
// screen's own animation plays.
void MenuChapter::startZoomOut() {
    inputEnabled = false;
    engine::Timeline* screen = story::playTimeline(kLayout, getRootNode(), "ZoomOut", false);
    if (engine::Node* card = getCard(data()->getCurChapter())) {
        if (auto* friends = seek<engine::Node>(card, "favatarsnodeparent")) {
            friends->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
        }
        story::playTimeline(kCardLayout, card,
                            data()->getCurGameMode() == MatchMode::MODE_EVENT ? "activityZoomOut" : "ZoomOut",
                            false);
        if (!card->getChildren().empty()) {
            // A fixed rest position relative to the card, not one remembered from before the zoom
            // in.
            card->getChildren().front()->runAction(engine::MoveTo::create(0.5f, engine::Vec2(0, 35)));
        }
    }
    if (screen && screen->hasAnimation("ZoomOut")) {
        screen->setAnimationEndCallFunc("ZoomOut", [this] { onZoomOut(); });
    } else {
        onZoomOut();
    }
}

// Undoes the hiding done by startZoomIn: tab buttons, help text and the other cards come back, and
// touches are accepted again.
void MenuChapter::onZoomOut() {
    inputEnabled = true;
    for (engine::ui::Button* button : tabButtons) {
        if (button) button->setVisible(true);
    }
    story::setShown(getRootNode(), "helpMsg", true);
    engine::ui::ScrollView* list = currentList();
    if (!list) return;
    for (engine::Node* card : list->getChildren()) {
        card->setVisible(true);
        story::setShown(card, "nodeStar", true);
    }
    // The flag is played again on the furthest unlocked chapter, which need not be the one just
    // left.
    if (engine::Node* card = getCard(lastUnlocked[tabIndex]))
        story::playTimeline(kCardLayout, card, "flag", false);
}

// --- Frames, seconds and entering -------------------------------------------------------------

void MenuChapter::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Waits until the open tab has its list, so no popup comes up before that.
    if (!listFocus[tabIndex].scrollView) return;
    GlobalData* store = data();
    if (store->getUserbase().ChapterReward >= 2 && !chapterRewardsShown) {
        // Once per chapter map: a refused or failed claim comes back here without a new popup.
        chapterRewardsShown = true;
        auto* rewards = new MenuChapterRewards();
        if (!rewards->setInitParams() || !rewards->initChecked()) {
            delete static_cast<engine::Ref*>(rewards);
            return;
        }
        // Same ownership rule as in onZoomIn: deleted by hand on failure, autoreleased once it is
        // ready to be pushed.
        rewards->autorelease();
        QuorvelLib::Director::pushScene(rewards);
    } else {
        MenuStoryFriends::noticeSurpassed();
    }
}

void MenuChapter::onUpdatePreSecond(float) {
    GlobalData* store = data();
    // A requested jump to a stage is tried on the first tick only; later ticks go straight to the
    // timers.
    if (!firstSecondDone) {
        firstSecondDone = true;
        const int direct = store->getDirectStageId();
        if (direct != -1) {
            // Stage 305 gives 305 / 100 - 1 = 2, the third chapter's index. -1 means that no jump
            // was asked for.
            store->setCurChapter(direct / 100 - 1);
            startZoomIn();
        }
    }
    keyControl_MenuChapter& focus = listFocus[tabIndex];
    if (!focus.scrollView) return;
    auto& chapters = store->getChapterList();
    // Renews the countdowns once a second. Chapters without a time rule just have their timer
    // hidden.
    for (engine::Node* card : focus.scrollView->getChildren()) {
        if (!seek<engine::ui::Button>(card, "chBtn", Seek::Optional)) return;
        const int index = card->getTag();
        if (index < 0 || size_t(index) >= chapters.size()) return;
        if (updateChapterTimer(card, chapters[size_t(index)].Id) == 0) {
            // The first rule that ran out ends this second's pass, and new rules are requested
            // unless a request was already made.
            if (!timeRulesRequested) requestTimeRules(false);
            return;
        }
    }
}

// Returns 0 when the rule is used up and new ones are needed, else 1, also for a chapter without a
// rule. With a window of 1000 to 2000 and the next start at 5000: time 900 counts to 1000, 1500 to
// 2000, 3000 to 5000, and from 5000 on the result is 0.
int MenuChapter::updateChapterTimer(engine::Node* card, int chapterId) {
    const auto& rules = data()->getChaptersTimes();
    auto found = rules.find(chapterId);
    engine::Node* timer = seek<engine::Node>(card, "nodeTimer");
    if (found == rules.end()) {
        if (timer) timer->setVisible(false);
        return 1;
    }
    const auto& rule = found->second;
    const int now = data()->getCurServerTime();
    bool open = false;
    int target = 0;
    if (now < rule.DailyStartTime) {
        target = rule.DailyStartTime;
    } else if (now < rule.DailyEndTime) {
        open = true;
        target = rule.DailyEndTime;
    } else if (now >= rule.NextStartTime) {
        // Leaves before any label is written, so the card keeps its last text until new rules
        // arrive.
        return 0;
    } else {
        target = rule.NextStartTime;
    }
    if (auto* name = seek<engine::ui::Text>(card, "timerName")) {
        name->setString(text(open ? 129 : 130));
        // Red while the chapter is open and the time to its end runs, green while it waits for its
        // start.
        name->setTextColor(open ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 255, 0, 255));
    }
    story::setLabel(card, "timer", QuorvelLib::time2String(float(secondsUntil(target, now))));
    if (timer) timer->setVisible(true);
    return 1;
}

void MenuChapter::requestTimeRules(bool withHint) {
    clubsim::transport::getChapterTimeRules::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    // The user data marks the request whose answer should open the event list; a background
    // refresh carries none, and onHttpRequestCompleted tells the two apart by it.
    void* userData = withHint ? RequestUserData::keep(*this, kShownTimeRules, "1") : nullptr;
    sendBinaryRequestone(kTimeRulesCode, &request, userData);
    if (withHint) showWebHint();
    // Set for both kinds of request, and it holds back further background refreshes. The event
    // tab's own request does not look at it.
    timeRulesRequested = true;
}

void MenuChapter::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kTimeRulesCode) return;
    // Only the event tab's own request shows the panel and opens the event list; a background
    // refresh (a rule that ran out) only brings the rules up to date.
    const engine::HttpRequest* request = response->getHttpRequest();
    const bool shown = request && RequestUserData::text(*this, request->getUserData()) != nullptr;
    if (shown) hideWebHint();
    clubsim::transport::getChapterTimeRules::Response answer;
    Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    int result = int8_t(answer.Result);
    // Bit 0x40 of a positive result is a side signal to check achievements and is taken off before
    // the result is judged: 64 becomes 0, a success, and 65 becomes 1, an error. Negative results
    // are left alone, since their bit pattern may hold the bit as well.
    if (result > 0 && (result & 0x40)) {
        askAchievementCheck();
        result -= 0x40;
    }
    // On an error the rules already stored stay in use and no list is built.
    if (result != 0) {
        MessageBoxEx_Tq::showOk("", answer.Message, nullptr, nullptr);
        resetTabs();
        return;
    }
    data()->setChaptersTimes(answer.ChapterTimeRules);
    if (!shown) return;
    // Another tab may have been opened while the answer was on its way, so tab and mode are set
    // again; initChapterMap reads both.
    tabIndex = 2;
    data()->setCurGameMode(modeOfTab(2));
    initChapterMap();
}

void MenuChapter::onEnterExt() {
    // Paired with onExitExt, so the one-second tick runs only between entering and leaving.
    schedule(&MenuChapter::onUpdatePreSecond, 1.0f);
    QuorvelLib::SoundUtils::switchMusic(story::kMenuMusic, -1);
    updateChapterStars();
}

void MenuChapter::onExitExt() {
    unschedule(&MenuChapter::onUpdatePreSecond);
}

// --- Remote -----------------------------------------------------------------------------------

void MenuChapter::up() {
    // Stops the focus of each list that is installed, not just the open tab's, so no list keeps
    // the remote.
    for (auto& [tab, focus] : listFocus) {
        if (focus.isInstalled()) focus.stop();
    }
}

void MenuChapter::down() {
    keyControl_MenuChapter& focus = listFocus[tabIndex];
    // Nothing to do if the list already has the remote or has no buttons yet, as on the event tab
    // before its answer has come.
    if (getState() == &focus || focus.getButtons().empty()) return;
    focus.start(this, kListOrigin);
}

}  // namespace tq
