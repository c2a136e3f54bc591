// The chapter map through the screen harness: cards and locks, tabs and their gates, card
// geometry, friends on a chapter, event countdowns, the per-frame and per-second rules, zooms.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "getChapterTimeRules_types.h"
#include "getUserBriefPlayers_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "screens/story/MenuStoryFriends.h"
#include "tests/screens/StoryFixture.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace {

using clubsim::structs::MatchMode;
using clubsim::transport::getChapterTimeRules::ChapterTimeRule;
using storytest::chapter;
using storytest::friendOn;
using storytest::playing;

// Fixture for the chapter map. Tests fill the store and the canned server answers first and open
// the map afterwards, because the map builds its tab and cards from them while it opens. Stage ids
// carry their chapter: 203 is the third stage of chapter 2, so comparing the player's last id with
// a chapter's first stage tells whether that chapter is open.
class StoryChapterTest : public storytest::StoryTest {
protected:
    // Chapters 1 to count, chapter k holding k stages (k01, k02, ...).
    void chapters(int count) {
        std::vector<clubsim::structs::ChapterInfo> list;
        for (int k = 1; k <= count; ++k) list.push_back(chapter(k, k));
        store().setChaptersNormal(list);
    }
    // The index counts cards from 0, so chapter 3 is card 2. The card has to exist, since the
    // result of getCard goes straight into the search.
    engine::ui::Button* cardButton(tq::MenuChapter* menu, int index) {
        return tq::seek<engine::ui::Button>(menu->getCard(index), "chBtn");
    }
    // Pops whatever still lies above the screen, then the screen itself. The check against base()
    // ends the loop when the screen has already left the stack, so the bottom scene stays. The two
    // frames let the removal run before the next screen opens.
    void close(QuorvelLib::Scene* screen) {
        while (top() != screen && top() != base()) QuorvelLib::Director::popScene();
        if (top() == screen) QuorvelLib::Director::popScene();
        frame();
        frame();
    }
    // The times are absolute seconds on the clock that kStartTime and setNow use, not offsets
    // within a day. The chapter is open from start until just before end, and next is when the
    // following window begins.
    static ChapterTimeRule rule(int chapterId, int start, int end, int next) {
        ChapterTimeRule r;
        r.__set_ChapterId(chapterId);
        r.__set_DailyStartTime(start);
        r.__set_DailyEndTime(end);
        r.__set_NextStartTime(next);
        return r;
    }
    // Builds a successful answer with the rules keyed by chapter id, so a second rule for the same
    // chapter would replace the first. An empty list is a valid answer that restricts no chapter.
    static clubsim::transport::getChapterTimeRules::Response rules(std::vector<ChapterTimeRule> list) {
        clubsim::transport::getChapterTimeRules::Response answer;
        answer.__set_Result(0);
        for (const auto& r : list) answer.ChapterTimeRules[r.ChapterId] = r;
        return answer;
    }
    // An event campaign of one chapter (id 51, stage 101) opened on its tab with the rules.
    tq::MenuChapter* openEvent(const ChapterTimeRule& timeRule) {
        // The chapters, the mode and the answer to request 6 must all be in place before open: the
        // stored event mode makes the map ask for the time rules as it opens, and the card is
        // built only once they arrive. Settling first and then running a frame leaves the card
        // ready for the caller.
        store().setChaptersActivity({chapter(51, 1)});
        store().getChaptersActivity()[0].ClubList[0].__set_Id(101);
        store().setCurGameMode(MatchMode::MODE_EVENT);
        server().answer(6, rules({timeRule}));
        auto* menu = open<tq::MenuChapter>();
        settle();
        frame();
        return menu;
    }
};

TEST_F(StoryChapterTest, CardsGoUpToTheFirstLockedChapterAndTheFocusStartsOnTheLastUnlockedOne) {
    struct Case {
        int next;
        std::vector<std::string> animations;
        int lastUnlocked;
        std::string focus;
    };
    // Chapter k is open once the next stage reaches k * 100 + 1. With 203, chapters 1 and 2 are
    // open (101 and 201 are reached), chapter 3 gets the locked card because 301 is not, and
    // chapter 4 gets no card at all. The last unlocked card is then index 1.
    const Case cases[] = {
        // Even the first chapter locked: its card alone, shown as open (its stages refuse).
        {100, {"default"}, 0, "0"},
        {101, {"default", "locked"}, 0, "0"},
        {203, {"default", "default", "locked"}, 1, "1"},
        // Every chapter open: no locked card; the focus goes to the one before the last.
        {401, {"default", "default", "default", "default"}, 3, "2"},
    };
    chapters(4);
    for (const Case& c : cases) {
        SCOPED_TRACE("next stage " + std::to_string(c.next));
        user().__set_LastNormalId(int16_t(c.next));
        auto* menu = open<tq::MenuChapter>();
        ASSERT_NE(menu, nullptr);
        // Fatal on a mismatch, because the loop below fetches one card for each expected
        // animation. The count also proves that nothing follows the first locked card.
        ASSERT_EQ(menu->getList(0)->getChildrenCount(), c.animations.size());
        for (size_t i = 0; i < c.animations.size(); ++i)
            EXPECT_EQ(playing(menu->getCard(int(i))), c.animations[i]);
        EXPECT_EQ(menu->getLastUnlocked(0), c.lastUnlocked);
        // The focus is read only after a frame has run on the opened map.
        frame();
        EXPECT_EQ(focusName(), c.focus);
        close(menu);
    }
}

TEST_F(StoryChapterTest, CardsStepAlongTheRowZigZagAndWidenTheListPastThree) {
    // Reaching 601 opens all six chapters, so there are six cards and none is cut off behind a
    // locked one.
    chapters(6);
    user().__set_LastNormalId(601);
    auto* menu = open<tq::MenuChapter>();
    engine::ui::ScrollView* list = menu->getList(0);
    struct Tilt {
        float y;
        float rotation;
    };
    // The layout leaves the button group of every third card of five where it is (y 0).
    const Tilt tilts[6] = {{65, -12}, {-69, 10}, {0, -10}, {-64, 10}, {34, 10}, {65, -12}};
    // Cards stand 455 apart from a first centre at 225, so card 2 is at 225 + 910 = 1135. The card
    // itself stays at height 384; the zigzag comes from its button group, whose offset and tilt
    // repeat after five cards, which is why card 5 expects the values of card 0.
    for (int i = 0; i < 6; ++i) {
        engine::Node* card = menu->getCard(i);
        EXPECT_FLOAT_EQ(card->getPosition().x, 225.0f + 455.0f * float(i));
        EXPECT_FLOAT_EQ(card->getPosition().y, 384.0f);
        auto* buttons = tq::seek<engine::Node>(card, "nodeBtn");
        EXPECT_FLOAT_EQ(buttons->getPosition().y, tilts[i].y) << "card " << i;
        EXPECT_FLOAT_EQ(buttons->getRotation(), tilts[i].rotation) << "card " << i;
    }
    // The scrolled width has one step for each card plus the first offset: 225 + 455 * 6 = 2955.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 225.0f + 455.0f * 6);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 768.0f);
    close(menu);

    // Three cards fit: the list keeps the layout's size.
    chapters(3);
    menu = open<tq::MenuChapter>();
    // The width sum for six cards would give 225 + 455 * 3 = 1590 here, yet the list must stay at
    // 1364 and unscrolled. Widening therefore depends on having more than three cards, not on that
    // sum.
    EXPECT_FLOAT_EQ(menu->getList(0)->getInnerContainerSize().width, 1364.0f);
    EXPECT_FLOAT_EQ(menu->getList(0)->getInnerContainerPosition().x, 0.0f);
}

TEST_F(StoryChapterTest, NoCardReachesUnderTheTabsOrTheHelpLine) {
    // Three cards leave the list at its layout size and six make it scroll, so both arrangements
    // are measured against the fixed controls.
    for (int count : {3, 6}) {
        chapters(count);
        // The first stage of the last chapter, 301 or 601, opens them all, so exactly count cards
        // exist for the loop below.
        user().__set_LastNormalId(100 * count + 1);
        auto* menu = open<tq::MenuChapter>();
        frame();
        for (int i = 0; i < count; ++i) {
            // Measures the tilted button group as drawn, not the card node. A card that draws
            // nothing has an empty rectangle and is passed over by the width check.
            const engine::Rect card = drawnRect(tq::seek<engine::Node>(menu->getCard(i), "nodeBtn"));
            for (const char* name : {"btnNormal", "btnHard", "btnActivity", "fanhui", "helpMsg"})
                EXPECT_FALSE(card.size.width > 0 && card.intersectsRect(drawnRect(name)))
                    << count << " chapters, card " << i << " under " << name;
        }
        close(menu);
    }
}

TEST_F(StoryChapterTest, TheFriendsGroupShowsNoneOneOrTheCountAndOpensTheirScreen) {
    store().setChaptersNormal({chapter(1, 3), chapter(2, 2)});
    user().__set_LastNormalId(201);
    struct Case {
        std::vector<clubsim::structs::structUserBriefBase> friends;
        bool shown;
        std::string name;
    };
    // Only friends standing on a stage of the card's own chapter count. In the last case friend 8
    // is on 201, in chapter 2, so the card of chapter 1 counts 7 and 9 and shows 2 instead of 3.
    const Case cases[] = {
        {{}, false, ""},
        {{friendOn(7, 101)}, true, "Friend 7"},
        // Friends on two stages: the first one's picture and the total.
        {{friendOn(7, 101), friendOn(8, 201), friendOn(9, 102)}, true, tq::textWith(95, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.friends.size()) + " friends");
        store().setFriends(c.friends);
        auto* menu = open<tq::MenuChapter>();
        engine::Node* card = menu->getCard(0);
        auto* group = tq::seek<engine::Node>(card, "favatarsnodeparent");
        EXPECT_EQ(group->isVisible(), c.shown);
        // Without friends the button must be hidden along with the group, otherwise an invisible
        // group would still leave something to press.
        if (!c.shown) {
            EXPECT_FALSE(tq::seek<engine::Node>(card, "btnSelectFriends")->isVisible());
            close(menu);
            continue;
        }
        EXPECT_EQ(textOf("fname", card), c.name);
        // Upright against the tilted button group.
        EXPECT_FLOAT_EQ(group->getRotation(), 12.0f);
        // The group has two faces and exactly one of them shows: the single avatar for one friend,
        // the multi node for more. Its rotation of 12 cancels the -12 tilt of the first card's
        // button group.
        const bool single = c.friends.size() == 1;
        EXPECT_EQ(tq::seek<engine::Node>(group, "nodeMulti")->isVisible(), !single);
        EXPECT_EQ(tq::seek<engine::Node>(group, "favatar")->isVisible(), single);
        ASSERT_TRUE(tap(tq::seek<engine::Node>(card, "btnSelectFriends")));
        untilRunning(top());
        // One friend skips the list and goes straight to the user detail, which finds its subject
        // through the store's current user brief. Several friends open the popup instead.
        if (single) {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
            EXPECT_EQ(store().getCurUserBrief().Id, 7);
            // The detail asks for the friend's line-up.
            ASSERT_TRUE(stepUntil([&] { return server().count(82) >= 1; }));
            clubsim::transport::getUserBriefPlayers::Request lineUp;
            ASSERT_TRUE(server().sent(82).back().decode(lineUp));
            EXPECT_EQ(lineUp.UserId, 7);
            // Lets the line-up request finish before the screens are popped, so its answer does
            // not arrive during the next case.
            settle();
        } else {
            auto* popup = dynamic_cast<tq::MenuStoryFriends*>(top());
            ASSERT_NE(popup, nullptr);
            std::vector<int> ids;
            for (const auto& f : popup->getFriends()) ids.push_back(f.Id);
            // The popup holds the friends of this chapter only, in the order of the store's list.
            EXPECT_EQ(ids, (std::vector<int>{7, 9}));
        }
        close(menu);
    }
}

TEST_F(StoryChapterTest, TabGatesRefuseWithTheirTextsAndOpenTheirLists) {
    chapters(2);
    store().setChaptersHard({chapter(1, 1)});
    // The player starts below both level limits and stands at 201, short of the event's stage
    // limit 301. Each gate can thus be lifted on its own, in the order in which the map checks
    // them.
    auto& limits = store().getGlobalVals();
    limits.__set_HardModeLevelLimit(12);
    limits.__set_EventModeLevelLimit(15);
    limits.__set_EventModeLastNormalIdLimit(301);
    user().__set_LastNormalId(201);
    user().__set_LastHardId(101);
    auto* menu = open<tq::MenuChapter>();

    ASSERT_TRUE(tap("btnHard"));
    EXPECT_EQ(selfMessage(menu), tq::textWith(122, 12));
    // Both event gates are unmet here, and the level is the one reported. The stage gate shows
    // itself only after the level has been raised to 15.
    ASSERT_TRUE(tap("btnActivity"));
    EXPECT_EQ(selfMessage(menu), tq::textWith(123, 15));
    user().__set_Level(15);
    ASSERT_TRUE(tap("btnActivity"));
    // The text takes a chapter number, not the stage id: limit 301 lies in chapter 3, and the 2
    // passed in is the chapter before it.
    EXPECT_EQ(selfMessage(menu), tq::textWith(124, 2));
    // A refused tab must leave no trace: the mode, the visible map and the count of time rule
    // requests stay as they were.
    EXPECT_EQ(int(store().getCurGameMode()), int(MatchMode::MODE_NORMAL));
    EXPECT_EQ(server().count(6), 0u);
    EXPECT_TRUE(shown("map1"));

    // Level 15 also satisfies the hard limit of 12, so the tab that was refused above opens now
    // without further setup.
    ASSERT_TRUE(tap("btnHard"));
    EXPECT_EQ(int(store().getCurGameMode()), int(MatchMode::MODE_HARD));
    EXPECT_EQ(menu->getTabIndex(), 1);
    EXPECT_TRUE(shown("map2"));
    EXPECT_FALSE(shown("map1"));
    EXPECT_TRUE(tq::seek<engine::ui::Button>(menu->getRootNode(), "btnHard")->isHighlighted());
    EXPECT_FALSE(tq::seek<engine::ui::Button>(menu->getRootNode(), "btnNormal")->isHighlighted());
    EXPECT_TRUE(shown("elite", menu->getCard(0)));
    // The open tab is drawn with another picture than the others.
    frame();
    // The highlight flag alone would not prove that the player sees a difference, so the textures
    // in the draw log are compared. The two closed tabs share one picture and the open one has its
    // own.
    const testsupport::DrawLogReader log = drawLog();
    auto picture = [&](const char* tab) {
        const engine::DrawEntry* drawing = log.find(find(tab));
        return drawing ? drawing->texture : std::string("<not drawn>");
    };
    EXPECT_NE(picture("btnHard"), picture("btnNormal"));
    EXPECT_EQ(picture("btnNormal"), picture("btnActivity"));
    EXPECT_TRUE(seen("btnHard"));

    // The event tab asks for the time rules with the panel up; its list comes with the answer.
    store().setChaptersActivity({chapter(51, 1)});
    user().__set_LastNormalId(301);
    // Holding the answer back keeps the map in its waiting state, so the loading panel and the
    // still empty event list can be checked. With an immediate answer that state could pass
    // unseen.
    server().answerHeld(6, rules({}));
    ASSERT_TRUE(tap("btnActivity"));
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(menu->getList(2)->getChildrenCount(), 0u);
    // Releasing makes sense only once the request has reached the server, so the test first waits
    // for one held answer.
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(int(store().getCurGameMode()), int(MatchMode::MODE_EVENT));
    EXPECT_TRUE(shown("map3"));
    // The empty rule answer leaves chapter 51 unrestricted, so its card appears with the event
    // animation. Event cards hide the friends group.
    ASSERT_NE(menu->getCard(0), nullptr);
    EXPECT_EQ(playing(menu->getCard(0)), "activity");
    EXPECT_FALSE(tq::seek<engine::Node>(menu->getCard(0), "favatarsnodeparent")->isVisible());
}

TEST_F(StoryChapterTest, TheStoredTabOpensWithoutAClickAndAPressedTabClicks) {
    chapters(2);
    store().setChaptersHard({chapter(1, 1)});
    user().__set_LastHardId(101);
    for (MatchMode::type mode : {MatchMode::MODE_NORMAL, MatchMode::MODE_HARD}) {
        SCOPED_TRACE(int(mode));
        store().setCurGameMode(mode);
        // Counted before the map opens, so a click played by selecting the stored tab would show
        // up as a difference.
        const size_t before = sounds().size();
        auto* menu = open<tq::MenuChapter>();
        EXPECT_EQ(int(store().getCurGameMode()), int(mode));
        EXPECT_EQ(sounds().size(), before) << "the screen the player opened clicked already";
        ASSERT_TRUE(tap(mode == MatchMode::MODE_NORMAL ? "btnHard" : "btnNormal"));
        // Exactly one sound is added by a real press. The press goes to the tab that is not open,
        // so it causes a switch in both passes.
        ASSERT_EQ(sounds().size(), before + 1);
        EXPECT_EQ(sounds().back(), "res/sounds/Menu_click.mp3");
        close(menu);
    }
}

TEST_F(StoryChapterTest, ARefusedTabAtOpeningOpensTheNormalTabWithItsFocus) {
    chapters(2);
    user().__set_LastNormalId(201);
    // A limit of 30 is above the player's level, so the stored hard mode is refused while the map
    // opens, without any press.
    store().getGlobalVals().__set_HardModeLevelLimit(30);
    store().setCurGameMode(MatchMode::MODE_HARD);
    auto* menu = open<tq::MenuChapter>();
    EXPECT_EQ(selfMessage(menu), tq::textWith(122, 30));
    EXPECT_EQ(int(store().getCurGameMode()), int(MatchMode::MODE_NORMAL));
    // Falling back must really build the normal list and not merely switch the mode. Stage 201
    // opens both chapters, and with all chapters open the focus goes to the one before the last,
    // here card 0.
    EXPECT_EQ(menu->getList(0)->getChildrenCount(), 2u);
    EXPECT_TRUE(shown("map1"));
    EXPECT_TRUE(tq::seek<engine::ui::Button>(menu->getRootNode(), "btnNormal")->isHighlighted());
    frame();
    EXPECT_EQ(focusName(), "0");
}

TEST_F(StoryChapterTest, LockedChaptersAreRefusedWithTheTextOfTheirCampaign) {
    chapters(3);
    store().setChaptersHard({chapter(1, 1), chapter(2, 1)});
    user().__set_LastNormalId(201);
    user().__set_LastHardId(101);
    auto* menu = open<tq::MenuChapter>();
    // Card 2 is chapter 3, whose first stage 301 is beyond 201. Input staying enabled shows that
    // the press started no zoom.
    ASSERT_TRUE(tap(cardButton(menu, 2)));
    EXPECT_EQ(selfMessage(menu), text(2101));
    EXPECT_TRUE(menu->isInputEnabled());

    // A locked hard chapter after the first.
    store().getChaptersHard()[1].ClubList[0].__set_Id(201);
    ASSERT_TRUE(tap("btnHard"));
    // In the hard list the player stands at 101, so chapter 2 with its stage 201 is closed. The
    // same refusal uses text 126 here where the normal list uses 2101.
    ASSERT_TRUE(tap(cardButton(menu, 1)));
    EXPECT_EQ(selfMessage(menu), text(126));
    EXPECT_EQ(int(store().getCurGameMode()), int(MatchMode::MODE_HARD));
}

TEST_F(StoryChapterTest, EventCountdownsFollowTheRuleWindow) {
    // The window opens an hour after the harness clock starts, lasts two hours and comes again a
    // day after its start.
    const int start = int(kStartTime) + 3600;
    const int end = start + 7200;
    const int next = start + 86400;
    auto* menu = openEvent(rule(51, start, end, next));
    engine::Node* card = menu->getCard(0);
    ASSERT_NE(card, nullptr);
    struct Case {
        int now;
        int answer;
        bool open;
        std::string timer;
    };
    // Before the start the timer counts to the start, inside the window to the end, and afterwards
    // to the next start: at the end 86400 - 7200 = 79200 seconds are left, which reads 22:00:00.
    // The start second already counts as open and the end second as closed. Below one hour the
    // hours are dropped, so 3599 seconds read 59:59.
    const Case cases[] = {
        {start - 3600, 1, false, "01:00:00"}, {start - 3599, 1, false, "59:59"}, {start, 1, true, "02:00:00"},
        {start + 5400, 1, true, "30:00"},     {end, 1, false, "22:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.now - start));
        setNow(c.now);
        // Called directly with a set clock, so the exact boundary seconds can be hit without
        // waiting for the per-second update.
        EXPECT_EQ(menu->updateChapterTimer(card, 51), c.answer);
        EXPECT_TRUE(shown("nodeTimer", card));
        EXPECT_EQ(textOf("timerName", card), text(c.open ? 129 : 130));
        auto* name = tq::seek<engine::ui::Text>(card, "timerName");
        // The label is red while the chapter is open and counting to its end, and green while it
        // waits for a start.
        EXPECT_EQ(name->getTextColor().r, c.open ? 255 : 0);
        EXPECT_EQ(name->getTextColor().g, c.open ? 0 : 255);
        EXPECT_EQ(textOf("timer", card), c.timer);
    }
    // Run out: the card keeps what it showed.
    setNow(next);
    // An answer of 0 means the rule has run out, reached as soon as the clock equals the next
    // start. The timer text is left alone, so it still reads the value of the last case.
    EXPECT_EQ(menu->updateChapterTimer(card, 51), 0);
    EXPECT_EQ(textOf("timer", card), "22:00:00");
    // A chapter without a rule shows no countdown.
    EXPECT_EQ(menu->updateChapterTimer(card, 52), 1);
    EXPECT_FALSE(shown("nodeTimer", card));
}

TEST_F(StoryChapterTest, EventChaptersOpenOnlyInsideTheirWindow) {
    const int now = int(kStartTime);
    struct Case {
        ChapterTimeRule timeRule;
        bool enters;
    };
    // The current second must be at or after the start and before the end: the third case ends
    // exactly now and is closed. In the last case the rule is for chapter 52, which leaves chapter
    // 51 without one.
    const Case cases[] = {
        {rule(51, now - 10, now + 10, now + 86400), true},
        {rule(51, now + 10, now + 20, now + 86400), false},
        {rule(51, now - 20, now, now + 86400), false},
        // A start of 0 counts as closed, although the countdown reads open.
        {rule(51, 0, now + 10, now + 86400), false},
        // A chapter the rules do not name is open.
        {rule(52, now + 10, now + 20, now + 86400), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.timeRule.DailyStartTime - now));
        auto* menu = openEvent(c.timeRule);
        ASSERT_TRUE(tap(cardButton(menu, 0)));
        // Entering starts the zoom, which takes the input away at once. A refusal leaves input on
        // and shows text 125.
        EXPECT_EQ(menu->isInputEnabled(), !c.enters);
        if (!c.enters) EXPECT_EQ(selfMessage(menu), text(125));
        // Gives a started zoom time to run out before close pops the map and whatever the zoom has
        // put above it.
        wait(1.0);
        close(menu);
    }
}

TEST_F(StoryChapterTest, ARunOutRuleAsksForFreshRulesAtMostOncePerScreen) {
    campaign();
    const int now = int(kStartTime);
    // The next start lies 50 seconds in the past, so the rule has already run out when the first
    // per-second update looks at it.
    store().setChaptersTimes({{1, rule(1, now - 200, now - 100, now - 50)}});
    // The fresh answer is just as run out as the stored rule. A second update would therefore find
    // the same reason to ask, and only the screen's own memory of having asked keeps the count at
    // 1.
    server().answer(6, rules({rule(1, now - 200, now - 100, now - 50)}));
    auto* menu = open<tq::MenuChapter>();
    wait(1.1);
    EXPECT_TRUE(menu->hasRequestedTimeRules());
    // This request runs in the background, so unlike the event tab's it must not raise the loading
    // panel.
    EXPECT_FALSE(loadingShown());
    settle();
    EXPECT_EQ(server().count(6), 1u);
    wait(3.0);
    settle();
    EXPECT_EQ(server().count(6), 1u);
    // The background answer only refreshes the rules: the normal tab stays.
    EXPECT_EQ(int(store().getCurGameMode()), int(MatchMode::MODE_NORMAL));
    EXPECT_TRUE(shown("map1"));
    close(menu);

    // Once the event tab was opened, no rule that runs out asks again.
    store().setChaptersActivity({chapter(51, 1)});
    // Again an expired rule, so that the normal tab would have a reason to ask once more after the
    // event tab has asked.
    server().answer(6, rules({rule(1, now - 200, now - 100, now - 50)}));
    menu = open<tq::MenuChapter>();
    ASSERT_TRUE(tap("btnActivity"));
    settle();
    ASSERT_TRUE(tap("btnNormal"));
    wait(3.0);
    settle();
    // One request came from the first map and one from the event tab of the second. Three more
    // seconds on the normal tab add none.
    EXPECT_EQ(server().count(6), 2u);
}

TEST_F(StoryChapterTest, TheRewardsPopupGoesUpOncePerChapterMapAndThenTheSurpassNotice) {
    campaign();
    user().__set_ChapterReward(20);
    auto* menu = open<tq::MenuChapter>();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuChapterRewards*>(top()), nullptr);
    // Closed without a claim: the offer stays, but this map does not push it again.
    QuorvelLib::Director::popScene();
    untilRunning(menu);
    wait(0.5);
    EXPECT_EQ(top(), menu);

    // An ASSERT that fails inside a helper only leaves the helper. The wrapper makes such a
    // failure end the test as well.
    ASSERT_NO_FATAL_FAILURE(expectOvertookFriendsNotice());
}

TEST_F(StoryChapterTest, ADirectStageZoomsIntoItsChapterOnTheFirstSecond) {
    campaign();
    user().__set_LastNormalId(202);
    store().setDirectStageId(202);
    // Must be registered before the map opens, since the zoom ends by asking for the club of the
    // direct stage.
    server().answer(8, storytest::clubTeam());
    auto* menu = open<tq::MenuChapter>();
    EXPECT_TRUE(menu->isInputEnabled());
    // Just over one second, so that the first per-second update has run. Up to then the map still
    // accepts input.
    wait(1.05);
    EXPECT_FALSE(menu->isInputEnabled());
    EXPECT_EQ(store().getCurChapter(), 1);
    // During the zoom the tabs and the other cards are hidden, and only the card being entered
    // stays visible.
    EXPECT_FALSE(shown("btnNormal"));
    EXPECT_FALSE(menu->getCard(0)->isVisible());
    EXPECT_TRUE(menu->getCard(1)->isVisible());
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStageDetail*>(top()) != nullptr; }));
    EXPECT_TRUE(menu->isInputEnabled());
    ASSERT_EQ(server().count(8), 1u);
    clubsim::transport::getClubTeam::Request request;
    ASSERT_TRUE(server().sent(8)[0].decode(request));
    EXPECT_EQ(request.ClubId, 202);
    // Stage 202 splits into chapter index 1 and stage index 1, both counted from 0. The stored id
    // goes back to -1, so the jump is used up.
    EXPECT_EQ(store().getCurStage(), 1);
    EXPECT_EQ(store().getDirectStageId(), -1);
}

TEST_F(StoryChapterTest, ADirectJumpToAChapterWithoutACardStartsNoZoomAndIsForgotten) {
    // The two ids miss on either side: 501 belongs to chapter 5, which has no card, and 50 gives
    // 50 / 100 = 0, a chapter before the first.
    for (int direct : {501, 50}) {
        SCOPED_TRACE("direct stage " + std::to_string(direct));
        campaign();
        store().setDirectStageId(direct);
        auto* menu = open<tq::MenuChapter>();
        wait(1.1);
        EXPECT_TRUE(menu->isInputEnabled());
        EXPECT_TRUE(shown("btnNormal"));
        EXPECT_TRUE(menu->getCard(0)->isVisible());
        EXPECT_EQ(store().getDirectStageId(), -1);
        EXPECT_EQ(top(), menu);
        // Later maps do not try it again, and the cards still open.
        ASSERT_TRUE(tap(cardButton(menu, 0)));
        // A normal press must still start its zoom, which shows that the dropped jump left no
        // half-started state behind.
        EXPECT_FALSE(menu->isInputEnabled());
        ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStage*>(top()) != nullptr; }));
        close(menu);
    }
}

TEST_F(StoryChapterTest, ZoomsTakeInputAwayUntilTheyEnd) {
    campaign();
    auto* menu = open<tq::MenuChapter>();
    ASSERT_TRUE(tap(cardButton(menu, 0)));
    EXPECT_FALSE(menu->isInputEnabled());
    // A second press during the zoom changes nothing.
    tq::MenuChapter* chapterMap = menu;
    // Calls the handler directly, because a tap could not reach the button while input is off. The
    // handler itself has to ignore the press.
    chapterMap->onChapter(cardButton(menu, 0), engine::ui::TouchEventType::Ended);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStage*>(top()) != nullptr; }));
    auto* stageMap = top();
    wait(1.0);
    // If the second press had started another zoom, a further stage map would lie on top by now.
    EXPECT_EQ(top(), stageMap);
    EXPECT_TRUE(menu->isInputEnabled());

    // Leaving the stage map zooms out: input comes back at its end, with the tabs, every card
    // and the flag on the last unlocked chapter.
    press(testsupport::Key::Back);
    untilRunning(menu);
    // The map is running again but still zooming out, so input and tabs stay away until the zoom
    // ends.
    EXPECT_FALSE(menu->isInputEnabled());
    EXPECT_FALSE(shown("btnNormal"));
    ASSERT_TRUE(stepUntil([menu] { return menu->isInputEnabled(); }));
    EXPECT_TRUE(shown("btnNormal"));
    EXPECT_TRUE(shown("helpMsg"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(menu->getCard(i)->isVisible());
        EXPECT_TRUE(shown("nodeStar", menu->getCard(i)));
    }
    // The last unlocked card plays the flag animation after the return, and the locked card behind
    // it keeps its own.
    EXPECT_EQ(playing(menu->getCard(0)), "flag");
    EXPECT_EQ(playing(menu->getCard(1)), "locked");
}

TEST_F(StoryChapterTest, DownAndUpMoveBetweenTheTabsAndTheCards) {
    chapters(3);
    user().__set_LastNormalId(301);
    auto* menu = open<tq::MenuChapter>();
    frame();
    // All three chapters are open, so the focus starts on the one before the last, index 1.
    EXPECT_EQ(focusName(), "1");
    press(testsupport::Key::Right);
    EXPECT_EQ(focusName(), "2");
    press(testsupport::Key::Up);
    // A null state means that the keys belong to the tabs. While a row has them, the state is that
    // list's own focus.
    EXPECT_EQ(menu->getState(), nullptr);
    press(testsupport::Key::Right);
    press(testsupport::Key::Down);
    // The Right press above moved among the tabs only, so coming back down lands on the card that
    // was left.
    EXPECT_EQ(menu->getState(), &menu->getListFocus(0));
    // The row keeps the card it had.
    EXPECT_EQ(focusName(), "2");
    press(testsupport::Key::Enter);
    EXPECT_FALSE(menu->isInputEnabled());
    EXPECT_EQ(store().getCurChapter(), 2);
    // Lets the zoom started by Enter finish before the test ends.
    wait(1.0);
}

TEST_F(StoryChapterTest, StarsAndTheFullStarBadgeFollowTheChapterList) {
    // Each stage counts for up to three stars, so two stages make 6: 3 + 3 fills chapter 1, while
    // 3 + 1 = 4 leaves chapter 2 without its badge.
    store().setChaptersNormal({chapter(1, 2, {3, 3}), chapter(2, 2, {3, 1})});
    user().__set_LastNormalId(203);
    auto* menu = open<tq::MenuChapter>();
    EXPECT_EQ(textOf("starNum", menu->getCard(0)), "6/6");
    EXPECT_TRUE(tq::seek<engine::Node>(menu->getCard(0), "nodeFullStarReward")->isVisible());
    EXPECT_EQ(textOf("starNum", menu->getCard(1)), "4/6");
    EXPECT_FALSE(tq::seek<engine::Node>(menu->getCard(1), "nodeFullStarReward")->isVisible());

    // Back from a match: the stars are read again on entering; a received reward hides the badge.
    store().getChaptersNormal()[1].ClubList[1].__set_Stars(3);
    store().getChaptersNormal()[0].__set_RewardHardMoneyReceived(true);
    ASSERT_TRUE(tap(cardButton(menu, 1)));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStage*>(top()) != nullptr; }));
    press(testsupport::Key::Back);
    untilRunning(menu);
    // Checked as soon as the map runs again, before input returns, so the stars must be read on
    // entering and not at the end of the zoom.
    EXPECT_EQ(textOf("starNum", menu->getCard(1)), "6/6");
    EXPECT_TRUE(tq::seek<engine::Node>(menu->getCard(1), "nodeFullStarReward")->isVisible());
    EXPECT_FALSE(tq::seek<engine::Node>(menu->getCard(0), "nodeFullStarReward")->isVisible());
    ASSERT_TRUE(stepUntil([menu] { return menu->isInputEnabled(); }));
}

}  // namespace
