// The walk's checks of what is drawn at a focus (tools/walk/DrawnChecks.h), each on a small screen
// of its own that shows the fault, and the same screen without it: the check, run as the walk runs
// it at a focus (the walk rules' focus check, the pictures' own pixels), names the fault's node in
// the one case and finds nothing in the other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Scene.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/support/ScreenTest.h"
#include "tools/walk/DrawnChecks.h"
#include "tools/walk/RemoteWalker.h"
#include "tools/walk/WalkRules.h"

namespace {

namespace walk = clubsim::walk;
using engine::Vec2;

// Placeholder tiles of the packaged resources: opaque, with a darker border.
constexpr const char* kTile = "res/images/card/frame/back.png";
constexpr const char* kBar = "res/images/card/frame/bar_0.png";

// A screen built by the case: every node anchored at its lower-left corner.
class CheckScreen : public QuorvelLib::Scene {
public:
    std::function<void(CheckScreen*)> build;

    bool onInit() override {
        if (build) build(this);
        return true;
    }

    engine::Label* text(const std::string& name, const std::string& shown, const Vec2& at, float size = 20,
                        engine::Node* parent = nullptr) {
        engine::Label* label = engine::Label::createWithSystemFont(shown, engine::Label::kDefaultSystemFont, size);
        label->setName(name);
        label->setAnchorPoint(Vec2());
        label->setPosition(at);
        (parent ? parent : this)->addChild(label);
        return label;
    }
    engine::LayerColor* block(const std::string& name, const Vec2& at, const engine::Size& size) {
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(200, 40, 40, 255), size.width,
                                                               size.height);
        layer->setName(name);
        layer->setPosition(at);
        addChild(layer);
        return layer;
    }
    engine::Sprite* tile(const std::string& name, const Vec2& at, float scale = 1.0f) {
        engine::Sprite* sprite = engine::Sprite::create(kTile);
        sprite->setName(name);
        sprite->setAnchorPoint(Vec2());
        sprite->setPosition(at);
        sprite->setScale(scale);
        addChild(sprite);
        return sprite;
    }
    // A list 400 x 200 from the left corner given, scrolling sideways over 800 points.
    engine::ui::ScrollView* strip(const Vec2& at) {
        engine::ui::ScrollView* list = engine::ui::ScrollView::create();
        list->setName("strip");
        list->setDirection(engine::ui::ScrollView::Direction::Horizontal);
        list->setContentSize(engine::Size(400, 200));
        list->setInnerContainerSize(engine::Size(800, 200));
        list->setPosition(at);
        addChild(list);
        return list;
    }
    // A panel 200 x 60 at (300, 300) that clips what it holds.
    engine::ui::Layout* clippedPanel() {
        engine::ui::Layout* panel = engine::ui::Layout::create();
        panel->setName("strip");
        panel->setClippingEnabled(true);
        panel->setContentSize(engine::Size(200, 60));
        panel->setPosition(Vec2(300, 300));
        addChild(panel);
        return panel;
    }
    // A 120 x 40 button, registered for the focus with the pointer's offset.
    engine::ui::Button* button(const std::string& name, const Vec2& at, const Vec2& offset,
                               const std::string& caption = "Play", engine::Node* parent = nullptr) {
        engine::ui::Button* b = caption.empty() && name == "noPicture" ? engine::ui::Button::create()
                                                                        : engine::ui::Button::create(kBar);
        b->setName(name);
        b->setScale9Enabled(true);
        b->setContentSize(engine::Size(120, 40));
        b->setAnchorPoint(Vec2());
        b->setPosition(at);
        if (!caption.empty()) b->setTitleText(caption);
        b->setTitleFontSize(20);
        (parent ? parent : this)->addChild(b);
        registersimplebutton(name.c_str(), b, offset);
        return b;
    }
};

struct CheckCase {
    const char* name;
    // The check that finds the fault and the node it names.
    const char* check;
    const char* node;
    // Builds the screen with the fault, or without it.
    std::function<void(CheckScreen*, bool fault)> build;
    // Builds the screen that opens it, when the case needs one beneath.
    std::function<void(CheckScreen*)> under = {};
};

const std::vector<CheckCase>& cases() {
    static const std::vector<CheckCase> all = {
        {"TwoTextsOverlap", "overlap", "txtFans",
         [](CheckScreen* s, bool fault) {
             s->text("txtCoins", "Coins 5400", Vec2(400, 400));
             s->text("txtFans", "Fans 12", fault ? Vec2(480, 405) : Vec2(400, 360));
         }},
        {"ATextUnderALaterPicture", "overlap", "txtFans",
         [](CheckScreen* s, bool fault) {
             s->text("txtFans", "Fans 12", Vec2(400, 400));
             s->block("btnFriendly", fault ? Vec2(440, 395) : Vec2(520, 395), engine::Size(60, 30));
         }},
        {"ATextOverTheEdgeOfAnAvatar", "overlap", "txtCoins",
         [](CheckScreen* s, bool fault) {
             s->tile("imgAvatar", Vec2(600, 300), 0.5f);
             s->text("txtCoins", "Coins 5400", fault ? Vec2(560, 350) : Vec2(450, 350));
         }},
        {"ATextCutByItsClip", "cut", "txtSkill",
         [](CheckScreen* s, bool fault) {
             engine::ui::Layout* strip = s->clippedPanel();
             s->text("txtSkill", "Goalkeeping", fault ? Vec2(120, 20) : Vec2(10, 20), 20, strip);
         }},
        {"ATextPastTheScreensEdge", "cut", "txtDays",
         [](CheckScreen* s, bool fault) {
             s->text("txtDays", "6 days", fault ? Vec2(1330, 700) : Vec2(1200, 700));
         }},
        // The same row of a list at the same place on the screen: partly scrolled out of a list
        // that ends at the screen's edge, or cut by the edge of a list that runs past it.
        {"AListRowPastTheScreensEdge", "cut", "btnShop",
         [](CheckScreen* s, bool fault) {
             engine::ui::ScrollView* list = s->strip(fault ? Vec2(1064, 300) : Vec2(964, 300));
             // The list's first row at its start, so that no part of its view lies past its rows.
             s->text("txtFirst", "Club", Vec2(10, 80), 20, list);
             // Not focused: the list would scroll it into view.
             engine::ui::Button* shop = engine::ui::Button::create(kBar);
             shop->setName("btnShop");
             shop->setScale9Enabled(true);
             shop->setContentSize(engine::Size(120, 40));
             shop->setAnchorPoint(Vec2());
             shop->setPosition(fault ? Vec2(250, 80) : Vec2(350, 80));
             list->addChild(shop);
         }},
        {"AListTextPastTheScreensEdge", "cut", "txtShop",
         [](CheckScreen* s, bool fault) {
             engine::ui::ScrollView* list = s->strip(fault ? Vec2(1064, 300) : Vec2(964, 300));
             s->text("txtFirst", "Club", Vec2(10, 80), 20, list);
             s->text("txtShop", "Shop", fault ? Vec2(270, 80) : Vec2(370, 80), 20, list);
         }},
        {"AButtonPastItsPanel", "cut", "btnBack",
         [](CheckScreen* s, bool fault) {
             engine::Sprite* panel = s->tile("panel", Vec2(300, 200), 1.5f);
             s->button("btnBack", fault ? Vec2(60, 10) : Vec2(10, 10), Vec2(60, 20), "Back", panel);
         }},
        {"ASmallText", "unreadable", "txtName",
         [](CheckScreen* s, bool fault) { s->text("txtName", "Rivera", Vec2(400, 400), fault ? 12 : 16); }},
        {"ANameOnAScaledCard", "unreadable", "txtName",
         [](CheckScreen* s, bool fault) {
             engine::Sprite* card = s->tile("card", Vec2(400, 300), fault ? 0.4f : 1.0f);
             s->text("txtName", "Rivera", Vec2(20, 20), 20, card);
         }},
        {"TheFingerOnTheNeighbour", "finger", "btnFirst",
         [](CheckScreen* s, bool fault) {
             // The neighbour laid over the focused button's right end, under the finger.
             s->button("btnFirst", Vec2(300, 300), fault ? Vec2(110, 20) : Vec2(60, 20));
             s->button("btnSecond", fault ? Vec2(400, 300) : Vec2(440, 300), Vec2(60, 20));
             s->setkeybyname("btnFirst");
         }},
        {"TheFingerOnAControlInTheSamePlace", "finger", "btnBuy",
         [](CheckScreen* s, bool fault) {
             // Two buttons in one place, of which the screen shows one at a time.
             s->button("btnBuy", Vec2(300, 300), Vec2(60, 20), "Buy");
             s->button("btnSign", Vec2(300, 300), Vec2(60, 20), "Sign")->setVisible(fault);
             s->setkeybyname("btnBuy");
         }},
        {"TheFingerOffItsControl", "finger", "btnFirst",
         [](CheckScreen* s, bool fault) {
             // A row of a clipped list scrolled half out of view: the finger on the part cut away.
             engine::ui::Layout* strip = s->clippedPanel();
             s->button("btnFirst", fault ? Vec2(10, -30) : Vec2(10, 10), Vec2(60, 10), "Play", strip);
             s->setkeybyname("btnFirst");
         }},
        {"AFocusedControlWithNoShape", "nothing to see", "noPicture",
         [](CheckScreen* s, bool fault) {
             s->button(fault ? "noPicture" : "btnRewards", Vec2(300, 300), Vec2(60, 20), fault ? "" : "Rewards");
             s->setkeybyname(fault ? "noPicture" : "btnRewards");
         }},
        {"AFramedButtonWithNoCaption", "nothing to see", "btnLock",
         [](CheckScreen* s, bool fault) {
             s->button("btnLock", Vec2(300, 300), Vec2(60, 20), fault ? "" : "Lock");
             s->setkeybyname("btnLock");
         }},
        {"LiveButtonsBesideAnEmptyPanel", "nothing to see", "bodyBack",
         [](CheckScreen* s, bool fault) {
             // A 640 x 440 panel, its page buttons just below it; the page's text on it.
             engine::Sprite* panel = s->tile("bodyBack", Vec2(300, 260));
             panel->setScaleX(4.0f);
             panel->setScaleY(2.0f);
             if (!fault) s->text("txtNotice", "Cup week starts", Vec2(500, 460));
             s->button("btnPrePage", Vec2(420, 200), Vec2(60, 20), "Previous");
             s->button("btnNextPage", Vec2(700, 200), Vec2(60, 20), "Next");
             s->setkeybyname("btnNextPage");
         }},
        {"AListScrollingOnPastItsRows", "nothing to see", "lstBonus",
         [](CheckScreen* s, bool fault) {
             // A 400 x 300 list of 80-point rows: one row in a list as long as eleven, or five
             // rows filling a list just longer than its view.
             engine::ui::ScrollView* list = engine::ui::ScrollView::create();
             list->setName("lstBonus");
             list->setDirection(engine::ui::ScrollView::Direction::Vertical);
             list->setContentSize(engine::Size(400, 300));
             list->setPosition(Vec2(400, 200));
             const int rows = fault ? 1 : 5;
             const float inner = fault ? 880.0f : 400.0f;
             list->setInnerContainerSize(engine::Size(400, inner));
             for (int k = 0; k < rows; ++k) {
                 engine::LayerColor* row = engine::LayerColor::create(engine::Color4B(40, 40, 200, 255), 390, 76);
                 row->setName("row" + std::to_string(k));
                 row->setPosition(Vec2(5, inner - 80.0f * float(k + 1) + 2));
                 list->addChild(row);
             }
             s->addChild(list);
         }},
        {"TheScreenBehindShowsThroughAPanel", "behind", "txtTitle",
         [](CheckScreen* s, bool fault) {
             // The tile is 160 x 220: scaled to the whole screen, or to all but its top strip.
             engine::Sprite* panel = s->tile("panelLadder", Vec2(0, 0));
             panel->setScaleX(1364.0f / 160.0f);
             panel->setScaleY((fault ? 700.0f : 768.0f) / 220.0f);
         },
         [](CheckScreen* s) { s->text("txtTitle", "Choose a game mode", Vec2(500, 730)); }},
        {"ChineseInTheEnglishGame", "language", "txtCountdown",
         [](CheckScreen* s, bool fault) {
             s->text("txtCountdown", fault ? "6\xE5\xA4\xA9" : "6 days", Vec2(400, 400));
         }},
    };
    return all;
}

void PrintTo(const CheckCase& check, std::ostream* out) {
    *out << check.name;
}

class DrawnChecksTest : public testsupport::ScreenTest,
                        public ::testing::WithParamInterface<std::tuple<CheckCase, bool>> {};

TEST_P(DrawnChecksTest, TheCheckNamesTheFaultAndNothingElse) {
    const CheckCase& check = std::get<0>(GetParam());
    const bool fault = std::get<1>(GetParam());
    if (check.under) ASSERT_NE(open<CheckScreen>([&](CheckScreen* s) { s->build = check.under; }), nullptr);
    CheckScreen* screen =
        open<CheckScreen>([&](CheckScreen* s) { s->build = [&](CheckScreen* b) { check.build(b, fault); }; });
    ASSERT_NE(screen, nullptr);
    // The focus placed, the pointer drawn where the focus puts it.
    frame();
    frame();
    walk::FocusSeen seen;
    seen.scene = screen;
    seen.screen = "CheckScreen";
    auto focused = screen->getButtons().find(screen->getCurKey());
    if (focused != screen->getButtons().end()) seen.info = &focused->second;
    std::vector<std::string> findings;
    walk::drawnFocusCheck()(seen, findings);
    const std::string all = ::testing::PrintToString(findings);
    if (fault) {
        bool named = false;
        for (const std::string& line : findings) {
            const walk::FindingKey key = walk::findingKey(line);
            named = named || (key.check == check.check &&
                              std::find(key.nodes.begin(), key.nodes.end(), check.node) != key.nodes.end());
        }
        EXPECT_TRUE(named) << "no " << check.check << " finding of " << check.node << ": " << all;
    } else {
        EXPECT_TRUE(findings.empty()) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DrawnChecksTest, ::testing::Combine(::testing::ValuesIn(cases()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<CheckCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithTheFault" : "WithoutIt");
                         });

// A finding's line gives its check and nodes back to the table of exceptions.
TEST(DrawnFindingKey, ReadsTheCheckAndTheNodesOfALine) {
    struct Row {
        const char* line;
        const char* check;
        std::vector<std::string> nodes;
    };
    for (const Row& row : std::vector<Row>{
             {"overlap [txtCoins, imgAvatar]: label ... (on btnPlay)", "overlap", {"txtCoins", "imgAvatar"}},
             {"nothing to see [btnRewards]: the focused ...", "nothing to see", {"btnRewards"}},
             {"no brackets here", "", {}},
         }) {
        const walk::FindingKey key = walk::findingKey(row.line);
        EXPECT_EQ(key.check, row.check) << row.line;
        EXPECT_EQ(key.nodes, row.nodes) << row.line;
    }
}

}  // namespace
