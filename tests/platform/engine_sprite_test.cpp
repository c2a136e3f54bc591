// Sprites, sprite frames and their cache, sprite batch nodes, and the texture-holder walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TextureHolder.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::Vec2;
using testsupport::step;

// Checks which picture, rectangle and size a sprite shows after it is made and after its picture
// changes, how the frame cache and the texture cache hold on to each other's objects, and how
// batch nodes and a walk over the tree treat textures. Pictures come from the two files the
// fixture registers, and load() fetches them through the shared texture cache, so equal paths give
// the same texture. Table tests flatten a sprite into one line of text and compare that. Tests of
// drawing start a stage, add nodes, step once and only then read the draw log.
Texture2D* load(const std::string& path) {
    return engine::TextureCache::shared().addImage(path);
}

// Holds two pictures of different sizes, 120 by 160 and 40 by 30, so that a rectangle left over
// from one can be told from the full size of the other.
class SpriteTest : public testsupport::ResourceTest {
protected:
    // The base SetUp runs first because picture() writes into the resource roots the base
    // provides.
    void SetUp() override {
        ResourceTest::SetUp();
        card_ = picture("res/images/card/card_01.png", 120, 160);
        icon_ = picture("res/images/ui/icon.png", 40, 30);
    }

    // The picture, the rectangle and the size a sprite shows, in one line for table checks.
    static std::string shows(const Sprite* sprite) {
        const Rect& r = sprite->getTextureRect();
        const Size& s = sprite->getContentSize();
        char line[128];
        // With %g whole numbers print without decimals, so 120.0f becomes "120" and the expected
        // texts stay short.
        std::snprintf(line, sizeof line, "%g,%g %gx%g size %gx%g", r.origin.x, r.origin.y, r.size.width,
                      r.size.height, s.width, s.height);
        // The space is added even when the path is empty, so the expected text of a sprite without
        // a texture begins with a blank.
        return sprite->getTexturePath() + " " + line;
    }

    std::string card_;
    std::string icon_;
};

TEST_F(SpriteTest, SpritesAreMadeFromFilesTexturesAndFrames) {
    SpriteFrame* frame = SpriteFrame::create("res/images/ui/icon.png", Rect(10, 5, 20, 10));
    ASSERT_NE(nullptr, frame);
    // The frame gets its name by being filed. That is why the sprite made from the frame object
    // reports "icon_part" just like the one made by name.
    SpriteFrameCache::shared().addSpriteFrame(frame, "icon_part");
    // The rows hold functions, not sprites, so that each sprite is made inside the loop. The
    // expected frame name is empty wherever the sprite was not made from a frame.
    const struct {
        const char* name;
        std::function<Sprite*()> make;
        std::string shows;
        std::string frameName;
    } cases[] = {
        {"file", [] { return Sprite::create("res/images/card/card_01.png"); },
         card_ + " 0,0 120x160 size 120x160", ""},
        // The placeholder of a picture that is still on its way: one pixel at the origin.
        {"file and rectangle", [] { return Sprite::create("res/images/card/card_01.png", Rect(0, 0, 1, 1)); },
         card_ + " 0,0 1x1 size 1x1", ""},
        {"texture", [] { return Sprite::createWithTexture(load("res/images/ui/icon.png")); },
         icon_ + " 0,0 40x30 size 40x30", ""},
        {"texture and rectangle",
         [] { return Sprite::createWithTexture(load("res/images/ui/icon.png"), Rect(20, 0, 20, 30)); },
         icon_ + " 20,0 20x30 size 20x30", ""},
        {"frame", [frame] { return Sprite::createWithSpriteFrame(frame); }, icon_ + " 10,5 20x10 size 20x10",
         "icon_part"},
        {"frame name", [] { return Sprite::createWithSpriteFrameName("icon_part"); },
         icon_ + " 10,5 20x10 size 20x10", "icon_part"},
        {"nothing", [] { return Sprite::create(); }, " 0,0 0x0 size 0x0", ""},
    };
    for (const auto& c : cases) {
        Sprite* sprite = c.make();
        // Even the row "nothing" must give a sprite: one without a texture is valid and differs
        // from the null results checked after the loop.
        ASSERT_NE(nullptr, sprite) << c.name;
        EXPECT_EQ(c.shows, shows(sprite)) << c.name;
        EXPECT_EQ(c.frameName, sprite->getSpriteFrameName()) << c.name;
        EXPECT_EQ(Vec2(0.5f, 0.5f), sprite->getAnchorPoint()) << c.name;
    }

    // Each factory gives null when its picture, texture or frame is missing, so callers have to
    // test the result before they add the sprite to a tree.
    EXPECT_EQ(nullptr, Sprite::create("res/images/none.png"));
    EXPECT_EQ(nullptr, Sprite::createWithTexture(nullptr));
    EXPECT_EQ(nullptr, Sprite::createWithSpriteFrameName("no_such_frame"));
    EXPECT_TRUE(engine::Log::contains("sprite frame \"no_such_frame\" not found"));
    EXPECT_EQ(nullptr, SpriteFrame::create("res/images/none.png", Rect(0, 0, 1, 1)));
}

TEST_F(SpriteTest, ChangingThePictureFollowsTheDocumentedRules) {
    // An 8 by 8 cut from the 40 by 30 picture differs from both full sizes, so a row that shows it
    // proves that the frame's rectangle was taken over.
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create("res/images/ui/icon.png", Rect(0, 0, 8, 8)),
                                              "dot");
    // Each row makes a sprite, applies one change and gives the state expected afterwards. A
    // texture object replaces only the picture when the sprite already has one, while a file name
    // also resets the rectangle to the whole picture. A name that leads to no file clears both,
    // but an unknown frame name leaves the sprite as it was.
    const struct {
        const char* name;
        std::function<Sprite*()> start;
        std::function<void(Sprite*)> change;
        std::string shows;
    } cases[] = {
        {"texture object keeps the rectangle", [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) { s->setTexture(load("res/images/ui/icon.png")); },
         icon_ + " 0,0 120x160 size 120x160"},
        // Swapping a picture and showing all of it, as a picture change does in two calls.
        {"texture object, then its full rectangle",
         [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) {
             Texture2D* texture = load("res/images/ui/icon.png");
             // After this call the sprite still has the card's 120 by 160 rectangle.
             s->setTexture(texture);
             // The size is taken from the new texture, 40 by 30, and becomes both the rectangle
             // and the content size.
             s->setTextureRect(Rect(Vec2(), texture->getContentSize()));
         },
         icon_ + " 0,0 40x30 size 40x30"},
        {"texture object on an empty sprite shows all of it", [] { return Sprite::create(); },
         [](Sprite* s) { s->setTexture(load("res/images/ui/icon.png")); }, icon_ + " 0,0 40x30 size 40x30"},
        {"file shows all of it",
         [] { return Sprite::create("res/images/card/card_01.png", Rect(0, 0, 1, 1)); },
         [](Sprite* s) { s->setTexture("res/images/ui/icon.png"); }, icon_ + " 0,0 40x30 size 40x30"},
        {"empty file name leaves no texture", [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) { s->setTexture(std::string()); }, " 0,0 0x0 size 0x0"},
        {"missing file leaves no texture", [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) { s->setTexture("res/images/none.png"); }, " 0,0 0x0 size 0x0"},
        {"null texture keeps the rectangle", [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) { s->setTexture(static_cast<Texture2D*>(nullptr)); }, " 0,0 120x160 size 120x160"},
        {"frame by name", [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) { s->setSpriteFrame("dot"); }, icon_ + " 0,0 8x8 size 8x8"},
        {"unknown frame name changes nothing", [] { return Sprite::create("res/images/card/card_01.png"); },
         [](Sprite* s) { s->setSpriteFrame("none"); }, card_ + " 0,0 120x160 size 120x160"},
    };
    for (const auto& c : cases) {
        engine::Log::clearCaptured();
        Sprite* sprite = c.start();
        c.change(sprite);
        EXPECT_EQ(c.shows, shows(sprite)) << c.name;
    }
    // Only a name that was asked for and not found is worth a log line.
    engine::Log::clearCaptured();
    // An empty name asks for no picture, so it must not be reported as a missing file.
    Sprite::create("res/images/card/card_01.png")->setTexture(std::string());
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(SpriteTest, ATrimmedFrameShowsItsRectangleAtItsOriginalSizeUntilThePictureChanges) {
    Texture2D* sheet = load("res/images/card/card_01.png");
    // The arguments are the cut rectangle, the turned flag, the offset and the size before
    // trimming. The last one, 56 by 64, is larger than the 50 by 60 cut.
    SpriteFrame* trimmed =
        SpriteFrame::createWithTexture(sheet, Rect(4, 8, 50, 60), true, Vec2(2, -1), Size(56, 64));
    ASSERT_NE(nullptr, trimmed);
    SpriteFrameCache::shared().addSpriteFrame(trimmed, "finger_0001.png");
    Sprite* sprite = Sprite::create();
    sprite->setSpriteFrame("finger_0001.png");
    // The content size is the original 56 by 64, so layout does not depend on how much was
    // trimmed; the rectangle stays the trimmed one.
    EXPECT_EQ(card_ + " 4,8 50x60 size 56x64", shows(sprite));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // While a filed frame is on show, the sprite hands back that same object and not a copy.
    EXPECT_EQ(trimmed, sprite->getSpriteFrame());
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    EXPECT_EQ("finger_0001.png", sprite->getSpriteFrameName());

    // Setting a rectangle by hand ends the link to the frame: the name becomes empty and the frame
    // no longer counts as displayed, although the texture is unchanged.
    sprite->setTextureRect(Rect(0, 0, 10, 10));
    EXPECT_EQ("", sprite->getSpriteFrameName());
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    // The frame of what is shown now is a new one.
    SpriteFrame* current = sprite->getSpriteFrame();
    // It is built from the current texture and rectangle, so it exists without ever having been
    // filed in the cache.
    ASSERT_NE(nullptr, current);
    EXPECT_EQ(sheet, current->getTexture());
    EXPECT_EQ(Rect(0, 0, 10, 10), current->getRect());
    // Without a texture there is nothing to build a frame from, and the result is null.
    EXPECT_EQ(nullptr, Sprite::create()->getSpriteFrame());
}

TEST_F(SpriteTest, TheDrawEntryCarriesTexturePathRectangleMirroringFilterFrameAndProgram) {
    engine::Scene* stage = startStage();
    SpriteFrameCache::shared().addSpriteFrame(
        SpriteFrame::create("res/images/ui/icon.png", Rect(0, 0, 20, 30)), "half");
    Sprite* plain = Sprite::create("res/images/card/card_01.png");
    Sprite* mirrored = Sprite::createWithSpriteFrameName("half");
    mirrored->setFlippedX(true);
    mirrored->setFlippedY(true);
    // The filter belongs to the texture, so it reaches whatever else draws icon.png. The plain
    // sprite uses the other picture and therefore stays linear.
    mirrored->getTexture()->setAliasTexParameters();
    mirrored->setProgramState(engine::ProgramState::create(engine::ProgramState::kGreyScale));
    Sprite* empty = Sprite::create();
    stage->addChild(plain);
    stage->addChild(mirrored);
    stage->addChild(empty);
    // The step draws the stage. The log reader is made after it so that it sees this frame's
    // entries.
    step();

    const testsupport::DrawLogReader log;
    const engine::DrawEntry* a = log.find(plain);
    const engine::DrawEntry* b = log.find(mirrored);
    const engine::DrawEntry* c = log.find(empty);
    // A missing entry ends the test here, before the pointers are used below.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ("sprite", a->kind);
    EXPECT_EQ(card_, a->texture);
    EXPECT_EQ(Rect(0, 0, 120, 160), a->textureRect);
    EXPECT_FALSE(a->flippedX || a->flippedY);
    EXPECT_EQ("linear", a->filter);
    EXPECT_EQ("", a->frame);
    EXPECT_EQ("", a->program);

    EXPECT_EQ(icon_, b->texture);
    EXPECT_EQ(Rect(0, 0, 20, 30), b->textureRect);
    EXPECT_TRUE(b->flippedX && b->flippedY);
    EXPECT_EQ("nearest", b->filter);
    EXPECT_EQ("half", b->frame);
    EXPECT_EQ(engine::ProgramState::kGreyScale, b->program);

    // A sprite without a texture is still drawn as an entry, with both the texture and the filter
    // left empty.
    EXPECT_EQ("sprite", c->kind);
    EXPECT_EQ("", c->texture);
    EXPECT_EQ("", c->filter);
}

TEST_F(SpriteTest, FramesKeepTheirTexturesAndTheCacheLetsGoOfUnusedFrames) {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    frames.addSpriteFrame(SpriteFrame::create("res/images/ui/icon.png", Rect(0, 0, 4, 4)), "used");
    SpriteFrame* twice = SpriteFrame::create("res/images/card/card_01.png", Rect(0, 0, 4, 4));
    frames.addSpriteFrame(twice, "first name");
    // The cache now holds two references to one frame, one for each name.
    frames.addSpriteFrame(twice, "second name");
    frames.addSpriteFrame(nullptr, "null");
    frames.addSpriteFrame(twice, "");
    // Five calls leave three entries, because a null frame and an empty name are both ignored.
    EXPECT_EQ(3u, frames.getSpriteFrameCount());
    // The first name given stays; filing the frame again under another name does not rename it.
    EXPECT_EQ("first name", twice->getName());
    Sprite* user = Sprite::createWithSpriteFrameName("used");
    // The sprite has to survive the step, since its hold on the frame is what keeps "used" in the
    // cache.
    user->retain();
    step();

    // Texture purges keep the textures that frames hold.
    EXPECT_EQ(0u, engine::TextureCache::shared().removeUnusedTextures());
    // The frame filed twice and held by nobody else goes under both names.
    EXPECT_EQ(2u, frames.removeUnusedSpriteFrames());
    // Both references to this frame came from the cache itself, so being unused cannot simply mean
    // a count of one.
    EXPECT_FALSE(frames.hasSpriteFrame("first name"));
    EXPECT_FALSE(frames.hasSpriteFrame("second name"));
    EXPECT_TRUE(frames.hasSpriteFrame("used"));
    // With its frame gone, nothing holds the card's texture any more. The same call removed
    // nothing before the frames were dropped, so frames have to be purged before textures.
    EXPECT_EQ(1u, engine::TextureCache::shared().removeUnusedTextures());
    EXPECT_NE(nullptr, engine::TextureCache::shared().getTextureForKey("res/images/ui/icon.png"));

    // A frame replaced under its name lives on in the sprite that shows it.
    frames.addSpriteFrame(SpriteFrame::create("res/images/card/card_01.png", Rect(0, 0, 2, 2)), "used");
    // This removes the replacement from the cache; the sprite goes on holding the frame it was
    // made with.
    frames.removeSpriteFrameByName("used");
    EXPECT_EQ(0u, frames.getSpriteFrameCount());
    // The sprite still shows the icon although the name was last filed with a frame of the card.
    EXPECT_EQ(icon_, user->getSpriteFrame()->getTexture()->getPath());
    user->release();
}

TEST_F(SpriteTest, ABatchNodeHoldsSpritesOfItsTextureAndGrowsItsCapacity) {
    engine::Scene* stage = startStage();
    auto* batch = engine::SpriteBatchNode::create("res/images/ui/icon.png", 50);
    ASSERT_NE(nullptr, batch);
    EXPECT_EQ(50u, batch->getCapacity());
    for (int i = 0; i < 56; ++i) {
        // Sharing the batch's own texture is what makes the sprite acceptable as a child.
        Sprite* dot = Sprite::createWithTexture(batch->getTexture());
        // The dots fill 7 columns and 8 rows; dot 55, the last, lands at (6, 7).
        dot->setPosition(float(i % 7), float(i / 7));
        batch->addChild(dot);
    }
    EXPECT_EQ(56u, batch->getChildrenCount());
    // The capacity asked for is a starting size and not a limit: 56 children do not fit into 50,
    // so it has grown to 67, with room for 11 more.
    EXPECT_EQ(67u, batch->getCapacity());

    // A sprite with another texture and a node that is no sprite are both turned away with one log
    // line each, and the count stays at 56.
    batch->addChild(Sprite::create("res/images/card/card_01.png"));
    batch->addChild(engine::Node::create(), 0, 7);
    EXPECT_EQ(56u, batch->getChildrenCount());
    EXPECT_EQ(2, engine::Log::count("SpriteBatchNode"));
    EXPECT_EQ(nullptr, engine::SpriteBatchNode::create("res/images/none.png"));

    stage->addChild(batch);
    step();
    const testsupport::DrawLogReader log;
    const engine::DrawEntry* entry = log.find(batch);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("spriteBatch", entry->kind);
    EXPECT_EQ(icon_, entry->texture);
    EXPECT_EQ(56, log.count("sprite"));
    // The children are drawn right after the batch's own entry, with nothing in between.
    EXPECT_EQ(log.indexOf(batch) + 1, log.indexOf(batch->getChildren()[0]));
}

// The filtering walk over a tree: every node that holds a texture is reached through the
// interface, whatever its kind.
void setFilterOfTree(engine::Node* node, engine::TextureFilter filter) {
    // The cast gives null for a node that is not a holder, and the walk then simply goes on to its
    // children.
    if (auto* holder = dynamic_cast<engine::TextureHolder*>(node)) {
        // A holder may have no texture yet, as an empty sprite does, so the pointer is tested
        // before use. The filter is set on the texture, which changes it for other nodes that
        // share it as well.
        if (Texture2D* texture = holder->getTexture()) texture->setFilter(filter);
    }
    // The children are visited whether or not this node holds a texture; otherwise the sprites
    // below a plain grouping node would be missed.
    for (engine::Node* child : node->getChildren()) setFilterOfTree(child, filter);
}

TEST_F(SpriteTest, TheTextureHolderInterfaceReachesTheTextureOfEveryDrawingNode) {
    engine::Node* root = engine::Node::create();
    Sprite* sprite = Sprite::create("res/images/card/card_01.png");
    auto* batch = engine::SpriteBatchNode::create("res/images/ui/icon.png");
    engine::RenderTexture* target = engine::RenderTexture::create(64, 64);
    engine::Node* inner = engine::Node::create();
    // The card's sprite hangs below a plain node, so it is reached only if the walk passes through
    // nodes that hold nothing.
    root->addChild(inner);
    inner->addChild(sprite);
    root->addChild(batch);
    root->addChild(target);
    // This sprite is a holder without a texture and takes the walk through its null check.
    inner->addChild(Sprite::create());

    setFilterOfTree(root, engine::TextureFilter::Nearest);
    EXPECT_EQ(engine::TextureFilter::Nearest, sprite->getTexture()->getFilter());
    EXPECT_EQ(engine::TextureFilter::Nearest, batch->getTexture()->getFilter());
    // The render texture reports the filter of the texture it draws into, so a change made through
    // the interface shows here too.
    EXPECT_EQ(engine::TextureFilter::Nearest, target->getTextureFilter());
    setFilterOfTree(root, engine::TextureFilter::Linear);
    EXPECT_EQ(engine::TextureFilter::Linear, sprite->getTexture()->getFilter());
    // The plain node does not implement the interface.
    EXPECT_EQ(nullptr, dynamic_cast<engine::TextureHolder*>(inner));
}

}  // namespace
