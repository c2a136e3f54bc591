// The notice viewer, popped up by the hub the way the login leaves it (new notices stored and
// the new-notice flag set): the markup reader, the page's segments and their places, the title
// colour, the pages, the picture names that may name a file, and the hub's one pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/QvrlWebImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/rewards/MenuAnnouncements.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ScreenLookup.h"

namespace {

using hubtest::Key;
using Notice = clubsim::transport::getSystemNotice::SystemNotice;
using tq::MenuAnnouncements;
using tq::ScreenType;

Notice notice(const std::string& title, const std::string& body, int titleColor = 0xffffff,
              int bodyColor = 0xcccccc) {
    Notice n;
    n.Title.__set_Color(titleColor);
    n.Title.__set_Content(title);
    n.Contents.__set_Color(bodyColor);
    n.Contents.__set_Content(body);
    return n;
}

// A segment opens with a five-character tag: [Txt] gives 1, [Img] gives 2, and whatever else
// stands there gives 0. The match is case-sensitive, so [TXT] is 0, and text shorter than a tag,
// down to an empty string, is 0 as well rather than an error.
TEST(NoticeMarkup, TheSegmentKindIsReadFromTheFirstFiveCharacters) {
    const struct {
        std::string rest;
        int kind;
    } cases[] = {
        {"[Txt]abc[/Txt]", 1}, {"[Img]40,u[/Img]", 2}, {"[TXT]abc", 0}, {"abc", 0}, {"[Tx", 0}, {"", 0}};
    for (const auto& c : cases) {
        std::string rest = c.rest;
        EXPECT_EQ(MenuAnnouncements::hasnextbiaoqian(rest), c.kind) << c.rest;
        EXPECT_EQ(rest, c.rest) << "the text is not changed";
    }
}

// The kind passed in is what hasnextbiaoqian reports. With kind 1 the first row yields Hello and
// leaves the text starting at [Img], ready for the next look. With a missing closing tag, a kind
// that does not match the tag, or kind 0 or 3, the content is empty and the text stays whole, so a
// loop that did not stop on empty content would never advance.
TEST(NoticeMarkup, ASegmentsContentIsTakenOffUpToItsClosingTag) {
    const struct {
        std::string rest;
        int kind;
        std::string content;
        std::string left;
    } cases[] = {
        {"[Txt]Hello[/Txt][Img]80,a/b.png[/Img]", 1, "Hello", "[Img]80,a/b.png[/Img]"},
        {"[Img]80,a/b.png[/Img]", 2, "80,a/b.png", ""},
        {"[Txt]Hello", 1, "", "[Txt]Hello"},
        {"[Txt]Hello[/Txt]", 2, "", "[Txt]Hello[/Txt]"},
        {"[Txt]Hello[/Txt]", 3, "", "[Txt]Hello[/Txt]"},
        {"[Txt]Hello[/Txt]", 0, "", "[Txt]Hello[/Txt]"},
    };
    for (const auto& c : cases) {
        std::string rest = c.rest;
        EXPECT_EQ(MenuAnnouncements::getcontent(rest, c.kind), c.content) << c.rest << " kind " << c.kind;
        EXPECT_EQ(rest, c.left) << c.rest << " kind " << c.kind;
    }
}

class AnnouncementsTest : public hubtest::HubTest {
protected:
    // The hub of a login that stored these notices as new: the viewer pops up over it.
    MenuAnnouncements* popUp(const std::vector<Notice>& list) {
        // The notices and the flag have to be in the store before the hub opens, since the viewer
        // pops up during that opening.
        store().setAnnouncements(list);
        store().setHasNewAnnouncement(true);
        hub_ = openHub();
        auto* viewer = dynamic_cast<MenuAnnouncements*>(top());
        if (viewer) frame();
        return viewer;
    }

    engine::Node* content() { return find("content"); }

    // Gives the drawn segments in child order, which the tests take as reading order. The pointers
    // are borrowed from the page, and a page turn draws the body anew, so fetch them again after
    // each turn.
    std::vector<engine::Node*> segments() {
        std::vector<engine::Node*> out;
        if (engine::Node* node = content())
            for (engine::Node* child : node->getChildren()) out.push_back(child);
        return out;
    }

    // A picture yields the marker instead of a null access, so a comparison with expected texts
    // fails visibly when a picture was drawn.
    static std::string textIn(engine::Node* node) {
        auto* label = dynamic_cast<engine::ui::Text*>(node);
        return label ? label->getString() : std::string("<not a text>");
    }

    tq::MenuMain* hub_ = nullptr;
};

// The flag is already down while the viewer is still open, so closing it returns to a hub with
// nothing left to offer. The single entry in opened() checks the same thing: a second pop-up would
// add another.
TEST_F(AnnouncementsTest, TheHubPopsTheViewerUpOnceAndTheViewerClearsTheFlag) {
    MenuAnnouncements* viewer = popUp({notice("Welcome", "[Txt]The season starts.[/Txt]")});
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(store().getHasNewAnnouncement());
    EXPECT_EQ(focusName(), "btnPrePage");
    EXPECT_TRUE(seenText("Welcome"));
    EXPECT_TRUE(seenText("The season starts."));
    EXPECT_TRUE(seenText("1/1"));
    EXPECT_TRUE(seen("btnPrePage"));
    EXPECT_TRUE(seen("btnNextPage"));

    press(Key::Back);
    wait(1.0);
    EXPECT_EQ(top(), hub_) << "the viewer is not offered again";
    EXPECT_EQ(opened(), std::vector<ScreenType>{ScreenType::MenuAnnouncements});
}

// Previous has the focus on opening, so the first Enter tries to go below page 1. Next then goes
// to 2 and 3, and its third Enter has nowhere to go: the counter stays at 3/3 instead of wrapping.
TEST_F(AnnouncementsTest, PagesRunFromTheFirstToTheLastNoticeAndStopAtBothEnds) {
    MenuAnnouncements* viewer = popUp(
        {notice("One", "[Txt]a[/Txt]"), notice("Two", "[Txt]b[/Txt]"), notice("Three", "[Txt]c[/Txt]")});
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(textOf("curPage"), "1/3");
    press(Key::Enter);  // previous on the first page
    EXPECT_EQ(textOf("curPage"), "1/3");
    EXPECT_EQ(textOf("title"), "One");

    press(Key::Right);
    EXPECT_EQ(focusName(), "btnNextPage");
    press(Key::Enter);
    EXPECT_EQ(textOf("curPage"), "2/3");
    EXPECT_TRUE(seenText("Two"));
    EXPECT_TRUE(seenText("b"));
    press(Key::Enter);
    press(Key::Enter);
    EXPECT_EQ(textOf("curPage"), "3/3");
    EXPECT_EQ(textOf("title"), "Three");
    ASSERT_EQ(segments().size(), 1u) << "each page is drawn anew";
    EXPECT_EQ(textIn(segments()[0]), "c");

    press({Key::Left, Key::Enter});
    EXPECT_EQ(textOf("curPage"), "2/3");
}

// The top byte is dropped: 0x12345678 gives red 0x34, green 0x56 and blue 0x78, and 0xff000000
// gives opaque black. Alpha is 255 whatever the top byte holds.
TEST_F(AnnouncementsTest, TitleColoursTakeTheLowThreeBytesAtFullOpacity) {
    const struct {
        int color;
        engine::Color4B drawn;
    } cases[] = {{0xff8000, engine::Color4B(255, 128, 0, 255)},
                 {int(0xff000000u), engine::Color4B(0, 0, 0, 255)},
                 {0x12345678, engine::Color4B(0x34, 0x56, 0x78, 255)}};
    for (const auto& c : cases) {
        EXPECT_EQ(tq::NoticePage::colourOf(c.color), c.drawn) << std::hex << c.color;
    }
    popUp({notice("Orange", "[Txt]body[/Txt]", 0xff8000, 0x00ff00)});
    auto* title = dynamic_cast<engine::ui::Text*>(find("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(255, 128, 0, 255));
    ASSERT_EQ(segments().size(), 1u);
    auto* body = dynamic_cast<engine::ui::Text*>(segments()[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getTextColor(), engine::Color4B(0, 255, 0, 255));
}

// Text hangs from its top centre, so a text at y 0 fills the space down to minus its height. A
// picture is placed by its middle: with height 200 it goes 100 below the text's lower edge, and
// the next segment starts the full 200 below that edge.
TEST_F(AnnouncementsTest, SegmentsHangOneBelowTheOtherFromTheContentsOrigin) {
    const std::string url = server().base() + "/pics/x/pic.png";
    popUp({notice("Places", "[Txt]First[/Txt][Img]200," + url + "[/Img][Txt]Second[/Txt]")});
    const std::vector<engine::Node*> drawn = segments();
    ASSERT_EQ(drawn.size(), 3u);
    const float first = drawn[0]->getContentSize().height;
    EXPECT_GT(first, 0.0f);
    EXPECT_EQ(drawn[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(drawn[0]->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(drawn[1]->getPosition(), engine::Vec2(0, -first - 100));
    EXPECT_EQ(drawn[2]->getPosition(), engine::Vec2(0, -first - 200));
    auto* picture = dynamic_cast<QuorvelLib::QvrlWebImage*>(drawn[1]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getBoundleFilePath(), "res/images/profiles/pic.png");
    EXPECT_EQ(picture->getUrl(), url);
    const std::string local = picture->getLocalFilePath();
    EXPECT_NE(local.find("datas/res/images/profiles"), std::string::npos) << local;
    EXPECT_EQ(local.substr(local.size() - 8), "/pic.png");
    EXPECT_TRUE(seenText("Second"));
}

// Integer halving puts the middle of a picture 101 high at -50, yet the next segment starts at
// -101. Advancing by twice the half would give -100 and lose a unit for each odd picture.
TEST_F(AnnouncementsTest, AnOddPictureHeightIsHalvedDownAndMovesTheNextSegmentByItsWhole) {
    popUp({notice("Odd", "[Img]101," + server().base() + "/x/y/pic.png[/Img][Txt]After[/Txt]")});
    const std::vector<engine::Node*> drawn = segments();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->getPosition(), engine::Vec2(0, -50));
    EXPECT_EQ(drawn[1]->getPosition(), engine::Vec2(0, -101));
}

// Reading stops for good at the first segment that cannot be used and keeps what was drawn before
// it. An empty text ends it just as a missing closing tag does, and so does a newline between
// segments. A picture needs a plain number before the comma: abc, 12x, nothing at all and the too
// large 99999999999 each end the body, so B is not drawn.
TEST_F(AnnouncementsTest, ReadingEndsAtTheFirstUnreadablePlace) {
    const struct {
        std::string body;
        std::vector<std::string> shown;
    } cases[] = {
        {"[Txt]A[/Txt][Txt][/Txt][Txt]B[/Txt]", {"A"}},
        {"[Txt]A[/Txt]\n[Txt]B[/Txt]", {"A"}},
        {"[Txt][/Txt][Txt]B[/Txt]", {}},
        {"[Txt]A[/Txt][Txt]B", {"A"}},
        {"[Txt]A[/Txt][Img]abc,http://p/pic.png[/Img][Txt]B[/Txt]", {"A"}},
        {"[Txt]A[/Txt][Img]12x,http://p/pic.png[/Img][Txt]B[/Txt]", {"A"}},
        {"[Txt]A[/Txt][Img],http://p/pic.png[/Img][Txt]B[/Txt]", {"A"}},
        {"[Txt]A[/Txt][Img]99999999999,http://p/pic.png[/Img][Txt]B[/Txt]", {"A"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        engine::Node* holder = engine::Node::create();
        tq::NoticePage::drawNoticeBody(holder, notice("", c.body).Contents);
        for (engine::Node* child : holder->getChildren()) shown.push_back(textIn(child));
        EXPECT_EQ(shown, c.shown) << c.body;
    }
}

// The name is what follows the last slash, or the whole address when there is none. An empty name,
// two dots, a backslash or a control character is refused: the picture then gets neither an
// address nor a bundled path.
TEST_F(AnnouncementsTest, OnlyABarePictureNameNamesAFile) {
    const std::string base = server().base() + "/pics/";
    const struct {
        std::string url;
        bool bare;
    } cases[] = {
        {base + "pic.png", true}, {"pic.png", true},          {base, false},
        {base + "..", false},     {base + "a\\b.png", false}, {base + "b\x01.png", false},
    };
    for (const auto& c : cases) {
        engine::Node* holder = engine::Node::create();
        const std::string body = "[Img]60," + c.url + "[/Img][Txt]Below[/Txt]";
        // Both segments are drawn even for a refused name, so a bad picture name, unlike a bad
        // height, does not end the reading.
        ASSERT_EQ(tq::NoticePage::drawNoticeBody(holder, notice("", body).Contents), 2) << c.url;
        auto* picture = dynamic_cast<QuorvelLib::QvrlWebImage*>(holder->getChildren().front());
        ASSERT_NE(picture, nullptr) << c.url;
        EXPECT_EQ(!picture->getUrl().empty(), c.bare) << c.url;
        EXPECT_EQ(!picture->getBoundleFilePath().empty(), c.bare) << c.url;
        if (!c.bare) {
            EXPECT_FALSE(QuorvelLib::QvrlWebImage::isDownloading(c.url)) << "never fetched: " << c.url;
        }
        EXPECT_NE(picture->getCurrentImage(), nullptr) << "the placeholder shows: " << c.url;
        EXPECT_EQ(holder->getChildren().back()->getPosition(), engine::Vec2(0, -60))
            << "the segment keeps its height: " << c.url;
    }
}

// The flag brings the viewer up even when the stored list is empty, so the viewer has to cope with
// zero pages: the counter stays blank, and Back works although no node has the focus.
TEST_F(AnnouncementsTest, WithoutAStoredNoticeTheViewerDrawsNoPageAndBackLeaves) {
    MenuAnnouncements* viewer = popUp({});
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getPageCount(), 0);
    EXPECT_TRUE(segments().empty());
    EXPECT_EQ(textOf("curPage"), "");
    // No page to turn: no live Previous and Next beside the empty page, and the remote stops on
    // neither.
    EXPECT_FALSE(seen("btnPrePage"));
    EXPECT_FALSE(seen("btnNextPage"));
    EXPECT_EQ(focusedNode(), nullptr);
    press({Key::Right, Key::Enter});
    EXPECT_EQ(textOf("curPage"), "");
    EXPECT_EQ(top(), viewer);
    press(Key::Back);
    wait(1.0);
    EXPECT_EQ(top(), hub_);
}

}  // namespace
