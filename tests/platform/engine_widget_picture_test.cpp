// Widget pictures: every picture-showing widget loads through the texture cache, takes the
// picture's size unless a size is given afterwards, names the texture's full path in the draw
// log and holds the texture through a purge; missing pictures are logged once and keep the
// size; button titles are real labels; bars draw their percent; bitmap-font texts take the size
// of their text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/NodeState.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Size;
using engine::ui::Button;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

// Each test starts with a running stage and one real picture file of 120 × 60. Tests put a widget
// through drawn() and compare its log entry with picturePath_, the full path, while the widgets
// themselves are asked for the relative name.
class WidgetPictureTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        scene_ = startStage();
        picturePath_ = picture("res/images/btn.png", 120, 60);
    }

    // Adds the node to the stage and draws one frame.
    const engine::DrawEntry* drawn(engine::Node* node) {
        // A node that already has a parent stays where it is, so the same widget, or one inside a
        // loaded layout, can be drawn again after a change.
        if (!node->getParent()) scene_->addChild(node);
        testsupport::step();
        // The log is read after the step so that it holds the new frame. It is kept in a member
        // because the returned entry belongs to it: use an entry before the next call to drawn(),
        // which replaces the log.
        log_ = testsupport::DrawLogReader();
        return log_.find(node);
    }

    engine::Scene* scene_ = nullptr;
    std::string picturePath_;
    testsupport::DrawLogReader log_;
};

// The kind serves twice, as the kind expected in the draw log and as the label on a failed check.
struct PictureKind {
    const char* kind;
    std::function<engine::Node*(const std::string& path)> make;
};

TEST_F(WidgetPictureTest, EveryPictureWidgetTakesItsPicturesSizeAndDrawsItsFullPath) {
    namespace ui = engine::ui;
    // The loading bar is made at 100 % so that its texture rectangle covers the whole picture like
    // the others; at 40 % it would be 48 wide. The slider's second path is empty, which must not
    // log anything either.
    const std::vector<PictureKind> kinds = {
        {"button", [](const std::string& p) { return Button::create(p); }},
        {"imageView", [](const std::string& p) { return ui::ImageView::create(p); }},
        {"loadingBar", [](const std::string& p) { return ui::LoadingBar::create(p, 100); }},
        {"slider", [](const std::string& p) { return ui::Slider::create(p, ""); }},
        {"scale9Sprite", [](const std::string& p) { return ui::Scale9Sprite::create(p); }},
    };
    for (const PictureKind& k : kinds) {
        engine::Node* node = k.make("res/images/btn.png");
        // The size is checked before the widget is on stage or drawn: it comes from loading the
        // picture, not from a frame.
        EXPECT_EQ(node->getContentSize(), Size(120, 60)) << k.kind;
        const engine::DrawEntry* entry = drawn(node);
        ASSERT_NE(entry, nullptr) << k.kind;
        EXPECT_EQ(entry->kind, k.kind);
        EXPECT_EQ(entry->texture, picturePath_) << k.kind;
        EXPECT_EQ(entry->textureRect, engine::Rect(0, 0, 120, 60)) << k.kind;
        const testsupport::NodeState state = testsupport::describe(node);
        EXPECT_EQ(state.texture, picturePath_) << k.kind;
        EXPECT_TRUE(state.textureLoaded) << k.kind;
    }
    // One check after the loop covers all five widgets: a picture that is found leaves no message.
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(WidgetPictureTest, ALayoutButtonIsAsLargeAsItsPictureUnlessTheLayoutGivesASize) {
    LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
        LayoutNode::button("fromPicture").setText("normal", "res/images/btn.png"),
        LayoutNode::button("sized").setText("normal", "res/images/btn.png").size(200, 80),
    }));
    testsupport::writeLayout(roots(), "res/uis/Pictures.csb", file);
    engine::Node* root = engine::LayoutLoader::createNode("res/uis/Pictures.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByName("fromPicture")->getContentSize(), Size(120, 60));
    // A size given in the layout wins over the picture's 120 × 60, whatever order the loader reads
    // the two in.
    EXPECT_EQ(root->getChildByName("sized")->getContentSize(), Size(200, 80));
}

TEST_F(WidgetPictureTest, AMissingPictureIsLoggedOnceAndKeepsTheLayoutsSize) {
    // Two different widgets ask for the same missing file, and a third has an empty path, which
    // counts as no picture at all.
    LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
        LayoutNode::button("first").setText("normal", "res/images/gone.png").size(90, 40),
        LayoutNode::imageView("second", "res/images/gone.png").size(30, 30),
        LayoutNode::button("empty").setText("normal", "").size(10, 10),
    }));
    testsupport::writeLayout(roots(), "res/uis/Missing.csb", file);
    // Loading twice makes four requests for the missing file, two in each load, against the single
    // message expected below.
    for (int load = 0; load < 2; ++load) {
        engine::Node* root = engine::LayoutLoader::createNode("res/uis/Missing.csb");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getChildByName("first")->getContentSize(), Size(90, 40));
        EXPECT_EQ(root->getChildByName("second")->getContentSize(), Size(30, 30));
        // Only the second tree goes on stage, so the searches by name below find one copy of each
        // widget.
        if (load == 1) scene_->addChild(root);
    }
    EXPECT_EQ(engine::Log::count("gone.png"), 1);
    // The total of one also shows that the empty path was not reported.
    EXPECT_EQ(engine::Log::captured().size(), 1u);

    // The draw log names the picture as asked, so a renderer can draw its placeholder.
    engine::Node* first = testsupport::findByName(scene_, "first");
    const engine::DrawEntry* entry = drawn(first);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texture, "res/images/gone.png");
    EXPECT_FALSE(testsupport::describe(first).textureLoaded);
    // This reads the frame that drawn() has just logged: a widget with an empty path still has an
    // entry, with an empty texture name.
    EXPECT_EQ(log_.find(testsupport::findByName(scene_, "empty"))->texture, "");

    // The file arrives later (a download): asked again, it loads.
    const std::string arrived = picture("res/images/gone.png", 64, 32);
    auto* image = engine::ui::ImageView::create("res/images/gone.png");
    EXPECT_EQ(image->getContentSize(), Size(64, 32));
    // Once loaded, the widget reports the full path, where the missing picture above was reported
    // by the name asked for. An earlier failure must therefore not be remembered as final.
    EXPECT_EQ(image->getPicture().drawnPath(), arrived);
}

// Widgets showing the same picture share its name; with more names in turn than are shared at
// once, each widget still keeps, reports and draws the name it asked for.
TEST_F(WidgetPictureTest, EveryWidgetKeepsThePictureNameItAskedForAmongManyNames) {
    const auto name = [](int i) { return "res/images/p" + std::to_string(i) + ".png"; };
    // Only p0, p3, p6 and p9 get a file, with widths 10, 13, 16 and 19. The other eight names stay
    // missing, so both loaded and missing pictures go through the checks.
    for (int i = 0; i < 12; i += 3) picture(name(i), 10 + i, 10);
    // Twelve different names come first, then repeats: some long after their first use, and 7
    // twice in a row.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 11, 3, 7, 7, 1};
    std::vector<std::pair<engine::ui::ImageView*, std::string>> views;
    for (int i : order) views.emplace_back(engine::ui::ImageView::create(name(i)), name(i));
    for (const auto& [view, asked] : views) {
        EXPECT_EQ(view->getTexturePath(), asked);
        // All views are on stage before the step, as a node without a parent does not outlast the
        // frame.
        scene_->addChild(view);
    }
    testsupport::step();
    log_ = testsupport::DrawLogReader();
    for (const auto& [view, asked] : views) {
        const engine::DrawEntry* entry = log_.find(view);
        ASSERT_NE(entry, nullptr) << asked;
        EXPECT_EQ(entry->texture, view->getPicture().drawnPath()) << asked;
        // The entry holds the full path for a picture that exists and the bare name for a missing
        // one, and the asked name is part of both. The ".png" keeps p1 from matching p11.
        EXPECT_NE(entry->texture.str().find(asked), std::string::npos) << asked;
    }
}

TEST_F(WidgetPictureTest, PicturesLoadedInCodeSetTheSizeAndEmptyPathsAreSilent) {
    auto* image = engine::ui::ImageView::create();
    // A size set before loading does not hold: the picture loaded next replaces it. Only a size
    // given afterwards stays.
    image->setContentSize(Size(0, 0));
    image->loadTexture("res/images/btn.png");
    EXPECT_EQ(image->getContentSize(), Size(120, 60));
    image->setContentSize(Size(300, 30));
    // An empty path drops the picture but leaves the size set by hand, and it is no error.
    image->loadTexture("");
    EXPECT_FALSE(image->getPicture().isLoaded());
    EXPECT_EQ(image->getContentSize(), Size(300, 30));
    EXPECT_TRUE(engine::Log::captured().empty());

    const std::string pressed = picture("res/images/btn_p.png", 10, 10);
    const std::string disabled = picture("res/images/btn_d.png", 12, 12);
    // No disabled picture is given yet, which is why the third state below expects the normal one.
    Button* b = Button::create("res/images/btn.png", "res/images/btn_p.png");
    EXPECT_EQ(b->getContentSize(), Size(120, 60));
    struct {
        bool highlighted;
        bool enabled;
        std::string shown;
    } states[] = {{false, true, picturePath_}, {true, true, pressed}, {false, false, picturePath_}};
    for (const auto& s : states) {
        b->setHighlighted(s.highlighted);
        b->setEnabled(s.enabled);
        // The button's own answer and the frame's log entry are checked against the same path, so
        // the two cannot drift apart.
        EXPECT_EQ(b->getCurrentPicture().drawnPath(), s.shown);
        EXPECT_EQ(drawn(b)->texture, s.shown);
    }
    b->loadTextureDisabled("res/images/btn_d.png");
    // The button is still disabled from the last state of the loop, so the picture loaded now
    // shows at once.
    EXPECT_EQ(drawn(b)->texture, disabled);
    // The normal picture alone sets the size: the pressed one is 10 × 10 and the disabled one 12 ×
    // 12, and neither has changed it.
    EXPECT_EQ(b->getContentSize(), Size(120, 60));
}

TEST_F(WidgetPictureTest, ANineSliceSpriteStretchesToTheSizeItIsGiven) {
    // The insets mark the stretching middle of the 120 × 60 picture: 20 is left over at each side
    // and 10 at the top and bottom.
    auto* bubble = engine::ui::Scale9Sprite::create("res/images/btn.png", engine::Rect(20, 10, 80, 40));
    bubble->setPreferredSize(Size(300, 75));
    const engine::DrawEntry* entry = drawn(bubble);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->contentSize, Size(300, 75));
    EXPECT_EQ(entry->texture, picturePath_);
    // The entry carries the whole picture with the stretched size beside it; the slices are not
    // logged as pieces of their own.
    EXPECT_EQ(entry->textureRect, engine::Rect(0, 0, 120, 60));
    EXPECT_EQ(bubble->getCapInsets(), engine::Rect(20, 10, 80, 40));

    // A bubble whose picture is missing is still made, keeps its size and names the picture.
    ASSERT_NE(engine::ui::Scale9Sprite::create("res/images/bubble_gone.png"), nullptr);
    auto* lost = engine::ui::Scale9Sprite::create();
    // The size is set before the load here, and a picture that cannot be found leaves it alone,
    // where a found one would replace it.
    lost->setContentSize(Size(50, 20));
    lost->loadPicture("res/images/bubble_gone.png");
    entry = drawn(lost);
    EXPECT_EQ(entry->contentSize, Size(50, 20));
    EXPECT_EQ(entry->texture, "res/images/bubble_gone.png");
    EXPECT_EQ(testsupport::describe(lost).texture, "res/images/bubble_gone.png");
}

TEST_F(WidgetPictureTest, APictureMayBeASpriteFrame) {
    engine::Texture2D* sheet = engine::TextureCache::shared().addImage("res/images/btn.png");
    engine::SpriteFrameCache::shared().addSpriteFrame(
        engine::SpriteFrame::createWithTexture(sheet, engine::Rect(10, 20, 30, 16)), "icon_star.png");
    // With Plist the name is looked up among the registered sprite frames instead of as a file.
    auto* image = engine::ui::ImageView::create("icon_star.png", engine::ui::TextureResType::Plist);
    // The widget takes the frame's 30 × 16, not the sheet's 120 × 60.
    EXPECT_EQ(image->getContentSize(), Size(30, 16));
    const engine::DrawEntry* entry = drawn(image);
    // The texture names the sheet and the frame is named separately; the rectangle says which part
    // of the sheet to draw.
    EXPECT_EQ(entry->texture, picturePath_);
    EXPECT_EQ(entry->frame, "icon_star.png");
    EXPECT_EQ(entry->textureRect, engine::Rect(10, 20, 30, 16));
    EXPECT_EQ(testsupport::describe(image).spriteFrame, "icon_star.png");

    auto* missing = engine::ui::ImageView::create("icon_none.png", engine::ui::TextureResType::Plist);
    EXPECT_FALSE(missing->getPicture().isLoaded());
    EXPECT_TRUE(engine::Log::contains("sprite frame \"icon_none.png\" not found"));
}

TEST_F(WidgetPictureTest, AWidgetKeepsItsTextureThroughAPurge) {
    auto* image = engine::ui::ImageView::create("res/images/btn.png");
    scene_->addChild(image);
    testsupport::step();
    engine::TextureCache& cache = engine::TextureCache::shared();
    // The call returns how many textures it dropped: none, while the widget on stage holds the
    // only one.
    EXPECT_EQ(cache.removeUnusedTextures(), 0u);
    ASSERT_NE(cache.getTextureForKey("res/images/btn.png"), nullptr);
    image->removeFromParent();
    // The frame has to run before the purge: the removed widget lets go of its texture only once
    // it is destroyed.
    testsupport::step();
    EXPECT_EQ(cache.removeUnusedTextures(), 1u);
    // Asking by key only looks the texture up. It does not load the file again, so the result
    // shows what the purge left.
    EXPECT_EQ(cache.getTextureForKey("res/images/btn.png"), nullptr);
}

TEST_F(WidgetPictureTest, AButtonTitleIsALabelCentredOnTheButton) {
    // The file's bytes are no real font; the test needs only a file that can be found and its full
    // path, which the log entry must name.
    const std::string font = roots().putResource("fonts/Title.ttf", "font bytes");
    Button* b = Button::create("res/images/btn.png");
    // A button has no title label until it is given a title, and this call does not make one.
    EXPECT_EQ(b->findTitleLabel(), nullptr);
    b->setPosition(400, 300);
    b->setTitleText("OK");
    b->setTitleFontName("fonts/Title.ttf");
    b->setTitleFontSize(28);
    b->setTitleColor(engine::Color3B(255, 200, 0));
    b->getTitleLabel()->enableOutline(engine::Color4B::black(), 1);
    // The button answers with the font name it was asked for, while the label's log entry further
    // down carries the full path.
    EXPECT_EQ(b->getTitleFontName(), "fonts/Title.ttf");
    EXPECT_EQ(b->getTitleFontSize(), 28.0f);
    EXPECT_EQ(b->getTitleColor(), engine::Color3B(255, 200, 0));

    drawn(b);
    const engine::DrawEntry* title = log_.find(b->getTitleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind, "label");
    EXPECT_EQ(title->text, "OK");
    EXPECT_EQ(title->font, font);
    EXPECT_EQ(title->fontSize, 28.0f);
    // The title colour has no alpha of its own, so it is drawn fully opaque.
    EXPECT_EQ(title->textColor, engine::Color4B(255, 200, 0, 255));
    EXPECT_EQ(title->outlineWidth, 1);
    EXPECT_EQ(title->outlineColor, engine::Color4B::black());
    // "OK" at 28 is 28 × 28, centred on the button's centre (400, 300).
    EXPECT_EQ(title->contentSize, Size(28, 28));
    // (14, 14) is the middle of the 28 × 28 label, taken through the label's transform into world
    // coordinates.
    EXPECT_EQ(title->transform.transformPoint(engine::Vec2(14, 14)), engine::Vec2(400, 300));
    // The label must come after its button in the log, or the button's picture would be drawn over
    // the text.
    EXPECT_LT(log_.indexOf(b), log_.indexOf(b->getTitleLabel()));
    EXPECT_EQ(testsupport::describe(b).title, "OK");

    // The title follows the button's size.
    b->setContentSize(Size(200, 100));
    // The label sits at half the new size, 200 / 2 and 100 / 2, as soon as the size is set, with
    // no frame in between.
    EXPECT_EQ(b->getTitleLabel()->getPosition(), engine::Vec2(100, 50));
}

TEST_F(WidgetPictureTest, ALoadingBarDrawsItsPercentAndTheFilledPartOfItsPicture) {
    auto* bar = engine::ui::LoadingBar::create("res/images/btn.png", 40);
    const engine::DrawEntry* entry = drawn(bar);
    EXPECT_EQ(entry->percent, 40.0f);
    EXPECT_EQ(entry->contentSize, Size(120, 60));
    // Only the texture rectangle shrinks with the percent: 40 % of 120 is 48, from the left edge.
    // The content size stays that of the whole bar.
    EXPECT_EQ(entry->textureRect, engine::Rect(0, 0, 48, 60));
    // From here on the bar fills from its right edge.
    bar->setDirection(engine::ui::LoadingBar::Direction::Right);
    bar->setPercent(150);
    entry = drawn(bar);
    // 150 is clamped to 100.
    EXPECT_EQ(entry->percent, 100.0f);
    bar->setPercent(25);
    entry = drawn(bar);
    // 25 % of 120 is 30, and filling from the right puts its start at 120 − 30 = 90.
    EXPECT_EQ(entry->textureRect, engine::Rect(90, 0, 30, 60));
    EXPECT_EQ(testsupport::describe(bar).percent, 25.0f);
}

TEST_F(WidgetPictureTest, ABitmapFontTextIsSizedByItsTextAtTheFontsLineHeight) {
    const std::string font = roots().putResource("fonts/num.fnt",
                                                 "info face=\"num\" size=32\n"
                                                 "common lineHeight=30 base=26 scaleW=256\n"
                                                 "page id=0 file=\"num.png\"\n");
    auto* text = engine::ui::TextBMFont::create("1234", "fonts/num.fnt");
    // The height comes from the file's lineHeight entry, not from its size entry of 32.
    EXPECT_EQ(text->getLineHeight(), 30.0f);
    // Four ASCII letters of half the line height each.
    EXPECT_EQ(text->getContentSize(), Size(60, 30));
    text->setString("12\n345");
    // The longest line sets the width, "345" at 3 × 15 = 45, and the two lines set the height, 2 ×
    // 30 = 60.
    EXPECT_EQ(text->getContentSize(), Size(45, 60));
    const engine::DrawEntry* entry = drawn(text);
    EXPECT_EQ(entry->font, font);
    EXPECT_EQ(entry->fontSize, 30.0f);
    EXPECT_EQ(entry->text, "12\n345");

    // A size set by hand stays; a missing font counts the default line height, said once.
    text->setContentSize(Size(100, 40));
    text->setString("1");
    // Without the size set by hand, the single letter would have made the text 15 × 30.
    EXPECT_EQ(text->getContentSize(), Size(100, 40));
    for (int i = 0; i < 2; ++i) {
        auto* lost = engine::ui::TextBMFont::create("12", "fonts/lost.fnt");
        // The default line height is 24, so two letters of 12 each make 24 × 24.
        EXPECT_EQ(lost->getContentSize(), Size(24, 24));
        EXPECT_EQ(lost->getFntFile(), "fonts/lost.fnt");
        // As with pictures, a missing font is named in the log entry as it was asked for.
        EXPECT_EQ(drawn(lost)->texture, "fonts/lost.fnt");
    }
    EXPECT_EQ(engine::Log::count("fonts/lost.fnt"), 1);
    // The font as asked and its full path go with the font: one text changing its font
    // leaves the others theirs, and no font leaves none.
    EXPECT_EQ(text->getFntFile(), "fonts/num.fnt");
    auto* other = engine::ui::TextBMFont::create("1", "fonts/num.fnt");
    scene_->addChild(other);
    other->setFntFile("fonts/lost.fnt");
    EXPECT_EQ(text->getFntFile(), "fonts/num.fnt");
    // Both texts started with the same font; the change to the other one must not reach this one
    // through anything they share.
    EXPECT_EQ(drawn(text)->font, font);
    EXPECT_EQ(drawn(other)->font, "fonts/lost.fnt");
    other->setFntFile("");
    EXPECT_EQ(other->getFntFile(), "");
    EXPECT_EQ(drawn(other)->font, "");
}

// A font file is read once for every text that uses it; when the file changes through the file
// utilities (a download that lands, a write) the next text reads it again.
TEST_F(WidgetPictureTest, BitmapFontTextsShareOneReadOfTheirFontFile) {
    // Builds a minimal font description in which only the line height varies, so the height a text
    // reports tells which version of the file it was made from.
    const auto fontFile = [](int lineHeight) {
        return "info face=\"num\" size=32\ncommon lineHeight=" + std::to_string(lineHeight) + " base=26\n";
    };
    const std::string font = roots().putResource("fonts/num.fnt", fontFile(30));
    // The counter is shared by all texts and other tests may have raised it, so the checks below
    // use the difference from this starting value.
    const uint64_t reads = engine::ui::TextBMFont::fontFileReads();
    std::vector<engine::ui::TextBMFont*> texts;
    for (int i = 0; i < 25; ++i)
        texts.push_back(engine::ui::TextBMFont::create(std::to_string(i), "fonts/num.fnt"));
    texts.push_back(static_cast<engine::ui::TextBMFont*>(texts[0]->clone()));
    // Twenty-five texts and one clone, 26 in all, cost a single read.
    EXPECT_EQ(engine::ui::TextBMFont::fontFileReads() - reads, 1u);
    for (auto* text : texts) EXPECT_EQ(text->getLineHeight(), 30.0f);

    // The write goes through the file utilities because that is how the shared font data learns
    // that its file has changed.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(fontFile(40), font));
    auto* later = engine::ui::TextBMFont::create("7", "fonts/num.fnt");
    EXPECT_EQ(later->getLineHeight(), 40.0f);
    EXPECT_EQ(engine::ui::TextBMFont::fontFileReads() - reads, 2u);
    texts[1]->setFntFile("fonts/num.fnt");
    // A text made before the write takes up the new height when it is given the same font name
    // again, so an unchanged name must not be skipped as nothing to do.
    EXPECT_EQ(texts[1]->getLineHeight(), 40.0f);
    // Still two reads: the text made after the write had already read the new file, and this one
    // shares the result.
    EXPECT_EQ(engine::ui::TextBMFont::fontFileReads() - reads, 2u);
}

}  // namespace
