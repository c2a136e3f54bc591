// The draw log: the director's drawing order, what a render texture captures, the layered
// snapshot of the screens below, draw hooks, programs and displayed colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using engine::Color4B;
using engine::DrawPhase;
using engine::Node;
using engine::RenderTexture;
using testsupport::DrawLogReader;

// Runs small scenes frame by frame and compares the order and content of the recorded entries with
// what the tree should have drawn. Most tests build a tree, hand it to the shared director, step a
// frame and then read the log; the render texture tests also visit nodes by hand between begin and
// end. A reader holds its own copy of a frame, while pointers into the renderer's log hold good
// only until the next step. Names given to the nodes are what the expected lists are written in,
// so a node left unnamed appears as an empty name or as its kind.
class DrawTest : public testsupport::EngineTest {
protected:
    static engine::Director& director() { return engine::Director::shared(); }

    // The layer is returned so that a test can move it after it has joined its owner; tests that
    // care only for the order drop the result.
    static engine::LayerColor* content(Node* owner, const std::string& name) {
        auto* layer = engine::LayerColor::create(Color4B(10, 20, 30, 255), 100, 100);
        layer->setName(name);
        owner->addChild(layer);
        return layer;
    }

    // A marker is written as its kind, a colon and its name, so one without a name ends in the
    // colon, as "renderTextureBegin:" does. A plain entry gives its name alone, even when that is
    // empty.
    static std::vector<std::string> names(const std::vector<engine::DrawEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back((e.marker ? e.kind + ":" : std::string()) + e.name);
        return out;
    }
};

// A screen that, like the framework's screens, draws the screens below it into a shared
// snapshot once and shows it as the director's background.
class LayeredScene : public engine::Scene {
public:
    // Both pointers are kept as they come, without a retain, so the scene below and the snapshot
    // have to outlive this scene's use of them. A null scene below marks the bottom of the chain
    // and lets the snapshot be null too, since render then leaves it alone.
    static LayeredScene* create(const std::string& name, LayeredScene* below, RenderTexture* snapshot) {
        auto* s = new LayeredScene();
        s->setName(name);
        s->below_ = below;
        s->snapshot_ = snapshot;
        return engine::finishCreate(s, s->init());
    }

    void render(engine::Renderer& renderer, const engine::Mat4& eye,
                const engine::Mat4* projection) override {
        // The capture runs once, on the first render of a scene that has another below it, and
        // comes before the scene draws itself. That is why the snapshot's entries stand ahead of
        // "top" in the first frame's log.
        if (below_ && !captured_) {
            // The links lead downwards, but the lowest screen has to be painted first. For "top"
            // the chain fills as middle, bottom and is walked backwards, giving bottom and then
            // middle.
            std::vector<LayeredScene*> chain;
            for (LayeredScene* s = below_; s; s = s->below_) chain.push_back(s);
            // The last two arguments are the depth and stencil clear values; the test reads them
            // back from the texture along with the colour.
            snapshot_->beginWithClear(0, 0, 0, 1, 0, 0);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                // The pair of markers brackets each screen's entries, so that the log shows where
                // one screen's share of the snapshot begins and ends.
                renderer.addMarker("beforeRenderAsParent", *it);
                (*it)->visit(renderer, eye, 0);
                renderer.addMarker("afterRenderAsParent", *it);
            }
            snapshot_->end();
            // Half of 1364 by 768, the size the test gives the snapshot. A picture centred here
            // has its lower left corner at the origin, so another snapshot size would need another
            // position.
            snapshot_->setPosition(682, 384);
            // This is set while the scene is already being rendered, after the point where a
            // background would have been drawn. The picture therefore shows behind the scene from
            // the next frame on.
            engine::Director::shared().setBackgroundNode(snapshot_);
            // Without this the chain would be drawn into the texture again on each frame, and the
            // begin count the test reads would pass 1.
            captured_ = true;
        }
        Scene::render(renderer, eye, projection);
    }

private:
    LayeredScene* below_ = nullptr;
    RenderTexture* snapshot_ = nullptr;
    bool captured_ = false;
};

TEST_F(DrawTest, ThePushedScreenShowsTheSnapshotOfTheScreensBelowUnderTheVeil) {
    RenderTexture* snapshot = RenderTexture::create(1364, 768);
    // The scenes hold the snapshot by plain pointer, so the test keeps a reference of its own
    // until the background has been taken down at the end.
    snapshot->retain();
    auto* bottom = LayeredScene::create("bottom", nullptr, snapshot);
    auto* middle = LayeredScene::create("middle", bottom, snapshot);
    auto* top = LayeredScene::create("top", middle, snapshot);
    content(bottom, "bottom.content");
    content(middle, "middle.content");
    content(top, "top.content");
    Node* overlay = Node::create();
    overlay->setName("overlay");
    director().setNotificationNode(overlay);
    director().runWithScene(bottom);
    director().pushScene(middle);
    director().pushScene(top);

    // First frame: the snapshot is drawn inside the running scene's render hook.
    testsupport::step();
    DrawLogReader first;
    // These are the entries in the order they were recorded, whatever they were drawn into: ten of
    // them, markers included, belong to the capture, and the last three go to the screen.
    EXPECT_EQ((std::vector<std::string>{
                  "renderTextureBegin:", "beforeRenderAsParent:bottom", "bottom", "bottom.content",
                  "afterRenderAsParent:bottom", "beforeRenderAsParent:middle", "middle", "middle.content",
                  "afterRenderAsParent:middle", "renderTextureEnd:", "top", "top.content", "overlay"}),
              names(first.entries()));
    EXPECT_EQ((std::vector<DrawPhase>{DrawPhase::Scene, DrawPhase::Notification}), first.phases());
    // The markers are not counted here: two screens with one layer each make four entries.
    EXPECT_EQ(4u, first.into(snapshot).size());

    // From the next frame on it shows behind the running scene, under the veil.
    testsupport::step();
    DrawLogReader second;
    EXPECT_EQ((std::vector<DrawPhase>{DrawPhase::Background, DrawPhase::Veil, DrawPhase::Scene,
                                      DrawPhase::Notification}),
              second.phases());
    // Neither the snapshot nor the veil has a name, so each is listed by its kind.
    EXPECT_EQ((std::vector<std::string>{"renderTexture", "layerColor", "top", "top.content", "overlay"}),
              second.screenNames());
    // The phases checked above put the background first and the veil second, which is what makes
    // the fixed indices 0 and 1 good here.
    const engine::DrawEntry& background = second.entries()[0];
    EXPECT_EQ(snapshot, background.node);
    EXPECT_EQ(snapshot->getTextureName(), background.texture);
    // Centred at half the design size: its lower left lies at the origin.
    EXPECT_FLOAT_EQ(0, background.transform.translationX());
    EXPECT_FLOAT_EQ(0, background.transform.translationY());
    const engine::DrawEntry& veil = second.entries()[1];
    EXPECT_EQ(director().getBackgroundVeil(), veil.node);
    EXPECT_EQ(engine::Color3B(0, 40, 59), veil.color);
    EXPECT_EQ(190, veil.opacity);
    // Far larger than the 1364 by 768 design size, so the veil reaches past the edges of the
    // picture under it.
    EXPECT_EQ(engine::Size(4096, 4096), veil.contentSize);

    // What the snapshot holds: the third screen, then the second, each within its hooks.
    EXPECT_EQ((std::vector<std::string>{"beforeRenderAsParent:bottom", "bottom", "bottom.content",
                                        "afterRenderAsParent:bottom", "beforeRenderAsParent:middle", "middle",
                                        "middle.content", "afterRenderAsParent:middle"}),
              names(snapshot->getCaptured()));
    EXPECT_EQ(engine::Color4F(0, 0, 0, 1), snapshot->getClearColor());
    EXPECT_EQ(0, snapshot->getClearDepth());
    EXPECT_EQ(0, snapshot->getClearStencil());
    // Two frames have been drawn by now, so a count of 1 shows that the second one reused the
    // picture.
    EXPECT_EQ(1, snapshot->getBeginCount());
    EXPECT_EQ(engine::PixelFormat::RGBA8888, snapshot->getPixelFormat());
    EXPECT_EQ(engine::DepthStencilFormat::Depth24Stencil8, snapshot->getDepthStencilFormat());

    // Back to a single screen: the background is not drawn even while it is set.
    director().popScene();
    // Two pops take away "top" and then "middle". What stays has no scene below it, so its render
    // takes no new snapshot either.
    director().popScene();
    testsupport::step();
    EXPECT_EQ((std::vector<DrawPhase>{DrawPhase::Scene, DrawPhase::Notification}), DrawLogReader().phases());
    // The director has to let go of the snapshot before the test gives up its reference on the
    // next line.
    director().setBackgroundNode(nullptr);
    snapshot->release();
}

TEST_F(DrawTest, ARenderTextureCapturesTheSubtreeDrawnIntoIt) {
    Node* tree = Node::create();
    tree->setName("tree");
    tree->setPosition(10, 0);
    content(tree, "leaf")->setPosition(5, 5);
    RenderTexture* rt = RenderTexture::create(200, 100);
    rt->begin();
    // No frame is stepped and the texture is in no scene: visiting between begin and end is all it
    // takes to send the entries into it.
    tree->visit(director().getRenderer(), engine::Mat4(), 0);
    rt->end();
    EXPECT_EQ((std::vector<std::string>{"tree", "leaf"}), names(rt->getCaptured()));
    // The leaf's 5 is added to the 10 of its parent. Index 1 is the leaf, since the parent draws
    // before a child added with the default order.
    EXPECT_FLOAT_EQ(15, rt->getCaptured()[1].transform.translationX());
    EXPECT_EQ(2u, DrawLogReader().into(rt).size());
    // Not cleared: a second capture adds to the first.
    rt->begin();
    tree->visit(director().getRenderer(), engine::Mat4(), 0);
    rt->end();
    // Two entries from the first capture and two from the second.
    EXPECT_EQ(4u, rt->getCaptured().size());
    // Cleared: only the new content.
    rt->beginWithClear(1, 1, 1, 1);
    // Nothing was visited since the clearing begin, so an empty list shows that the clear itself
    // dropped the four older entries.
    rt->end();
    EXPECT_TRUE(rt->getCaptured().empty());
    // This end has no begin to match. It is answered with a log line, which the next check looks
    // for.
    rt->end();
    EXPECT_TRUE(engine::Log::contains("end without begin"));
}

TEST_F(DrawTest, DrawHooksRunForVisibleNodesInVisitOrder) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    struct Mover : Node {
        static Mover* create() {
            auto* m = new Mover();
            return engine::finishCreate(m, m->init());
        }
        // Like a scrolling sprite: moves itself while drawn.
        void draw(engine::Renderer& r, const engine::Mat4& t, uint32_t f) override {
            // The transform was handed in before this shift, so the base call still gets the one
            // for the old place, and the new position counts from the next frame on.
            setPositionX(getPositionX() + 1);
            Node::draw(r, t, f);
        }
    };
    Mover* mover = Mover::create();
    mover->setName("mover");
    scene->addChild(mover);
    Node* hidden = Node::create();
    // Hiding the parent has to keep its child out of the log as well, so "under hidden" is missing
    // from the list below.
    hidden->setVisible(false);
    hidden->setName("hidden");
    content(hidden, "under hidden");
    scene->addChild(hidden);
    Node* behind = Node::create();
    behind->setName("behind");
    // A negative order puts this child before its parent's own draw, and the positive one further
    // down puts the other after it.
    mover->addChild(behind, -1);
    Node* front = Node::create();
    front->setName("front");
    mover->addChild(front, 1);
    testsupport::step();
    testsupport::step();
    // One unit for each of the two frames: the hook ran once a frame.
    EXPECT_FLOAT_EQ(2, mover->getPositionX());
    // The leading "node" is the scene, which has no name and is listed by its kind.
    EXPECT_EQ((std::vector<std::string>{"node", "behind", "mover", "front"}), DrawLogReader().screenNames());
}

TEST_F(DrawTest, EntriesCarryProgramAndDisplayedColour) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    Node* grey = Node::create();
    grey->setProgramState(engine::ProgramState::create(engine::ProgramState::kGreyScale));
    scene->addChild(grey);
    Node* faded = Node::create();
    faded->setColor(engine::Color3B(200, 100, 50));
    faded->setOpacity(128);
    // With this on, the displayed colour is scaled by the opacity: 200 * 128 / 255 is 100.4 and is
    // kept as 100, and likewise 100 becomes 50 and 50 becomes 25.
    faded->setOpacityModifyRGB(true);
    scene->addChild(faded);
    testsupport::step();
    const DrawLogReader log;
    EXPECT_EQ("grey_scale", log.find(grey)->program);
    EXPECT_EQ(engine::Color3B(100, 50, 25), log.find(faded)->color);
    EXPECT_EQ(128, log.find(faded)->opacity);

    // A name that stands for no program gives null, so callers that take names from elsewhere have
    // to check the result.
    EXPECT_EQ(nullptr, engine::ProgramState::create("sepia"));
    engine::ProgramState* normal = engine::ProgramState::create(engine::ProgramState::kTexturedColoured);
    // The two programs have the same vertex stage and differ in the fragment stage alone.
    EXPECT_EQ(normal->getVertexStage(), engine::ProgramState::create("grey_scale")->getVertexStage());
    EXPECT_NE(normal->getFragmentStage(), engine::ProgramState::create("grey_scale")->getFragmentStage());
}

// The log keeps its entries' storage from frame to frame: an entry drawn where another kind
// stood the frame before carries nothing of it.
TEST_F(DrawTest, AnEntryCarriesNothingOfTheEntryThatStoodInItsPlaceAFrameBefore) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    // The text and the name are both made long on purpose: a string that fits inside the string
    // object itself would not show whether longer storage had been left behind.
    auto* label = engine::Label::createWithSystemFont("A text longer than any short string keeps", "Arial", 20);
    label->setName("a label with a name longer than a short string");
    label->setProgramState(engine::ProgramState::create(engine::ProgramState::kGreyScale));
    scene->addChild(label);
    content(scene, "layer");
    testsupport::step();
    ASSERT_NE(DrawLogReader().find(label), nullptr);
    EXPECT_EQ(DrawLogReader().find(label)->text, "A text longer than any short string keeps");

    // The scene keeps its place in the log, and the two new nodes come after it, where the label
    // and the layer stood.
    scene->removeAllChildren();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    testsupport::step();
    const DrawLogReader log;
    // An unnamed node is listed by its kind, so a name left from the label would show up here in
    // place of "node".
    EXPECT_EQ((std::vector<std::string>{"node", "node", "node"}), log.screenNames()) << "no name left over";
    for (const Node* node : {first, second}) {
        const engine::DrawEntry* e = log.find(node);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, "node");
        EXPECT_TRUE(e->text.empty());
        EXPECT_TRUE(e->font.empty());
        EXPECT_TRUE(e->program.empty());
        EXPECT_TRUE(e->texture.empty());
        EXPECT_EQ(e->fontSize, 0.0f);
        EXPECT_EQ(e->color, engine::Color3B::white());
        EXPECT_FALSE(e->hasClip);
    }
    EXPECT_EQ(director().getRenderer().frameLog().size(), 3u) << "the scene and the two nodes, nothing left over";
}

// A frame's entry stands where the same kind of drawing stood the frame before is taken over
// without a reset: what the node no longer has (an outline, a program, a clip, a title, a
// texture) is gone from it all the same, whether the node changed or another node of the kind
// took its place.
TEST_F(DrawTest, AnEntryTakenOverFromTheLastFrameShowsOnlyWhatItsNodeHasNow) {
    // One case is three steps run by the loop at the end: draw something, change or replace it,
    // and check the entry found in the same place. The node that next returns has to be of the
    // same kind as the first and drawn at the same point of the visit, or the loop's own
    // assertions stop the test before check runs.
    struct Case {
        const char* what;
        // Adds the drawing to the scene: the node whose entry is read.
        std::function<Node*(engine::Scene*)> first;
        // Changes it (or replaces it by another node of the kind): the node read in frame two.
        std::function<Node*(engine::Scene*, Node*)> next;
        std::function<void(const engine::DrawEntry&)> check;
    };
    const auto label = [](engine::Scene* scene) {
        auto* l = engine::Label::createWithSystemFont("Full time", "Arial", 20);
        // Well inside the screen, because a node wholly outside it is left out of the visit and
        // would have no entry to look at.
        l->setPosition(300, 300);
        scene->addChild(l);
        return l;
    };
    const std::vector<Case> cases = {
        {"a label's new text", label,
         [](engine::Scene*, Node* n) {
             static_cast<engine::Label*>(n)->setString("Extra time");
             return n;
         },
         [](const engine::DrawEntry& e) { EXPECT_EQ(e.text, "Extra time"); }},
        {"an outline taken off",
         [&](engine::Scene* scene) {
             auto* l = static_cast<engine::Label*>(label(scene));
             l->enableOutline(Color4B(1, 2, 3, 255), 3);
             return l;
         },
         [](engine::Scene*, Node* n) {
             static_cast<engine::Label*>(n)->disableOutline();
             return n;
         },
         [](const engine::DrawEntry& e) {
             EXPECT_EQ(e.outlineWidth, 0);
             EXPECT_EQ(e.outlineColor, Color4B());
         }},
        {"a program taken off",
         [&](engine::Scene* scene) {
             Node* n = label(scene);
             n->setProgramState(engine::ProgramState::create(engine::ProgramState::kGreyScale));
             return n;
         },
         [](engine::Scene*, Node* n) {
             n->setProgramState(nullptr);
             return n;
         },
         [](const engine::DrawEntry& e) { EXPECT_TRUE(e.program.empty()); }},
        {"a clip taken off",
         [](engine::Scene* scene) {
             auto* panel = engine::ui::Layout::create();
             panel->setContentSize(engine::Size(400, 400));
             // The clip belongs to the panel, but the entry read is the label's: an entry carries
             // the clip that its parents put on it.
             panel->setClippingEnabled(true);
             scene->addChild(panel);
             auto* l = engine::Label::createWithSystemFont("Inside", "Arial", 20);
             l->setPosition(100, 100);
             panel->addChild(l);
             return l;
         },
         [](engine::Scene*, Node* n) {
             // The panel stays where it is and only its clipping ends, so the label keeps its
             // place in the log.
             static_cast<engine::ui::Layout*>(n->getParent())->setClippingEnabled(false);
             return n;
         },
         [](const engine::DrawEntry& e) {
             EXPECT_FALSE(e.hasClip);
             EXPECT_EQ(e.clipRect.size.width, 0.0f);
             EXPECT_EQ(e.clipRect.size.height, 0.0f);
         }},
        {"a button with a title replaced by one without",
         [](engine::Scene* scene) {
             auto* b = engine::ui::Button::create();
             b->setTitleText("Play");
             b->setPosition(engine::Vec2(300, 300));
             scene->addChild(b);
             return b;
         },
         [](engine::Scene* scene, Node* n) {
             // The old button goes before the new one is added, so that the new one is visited at
             // the same point and lands in the same place. Its pointer must not be followed after
             // this, as nothing here keeps the node alive.
             n->removeFromParent();
             auto* b = engine::ui::Button::create();
             b->setPosition(engine::Vec2(300, 300));
             scene->addChild(b);
             return b;
         },
         [](const engine::DrawEntry& e) { EXPECT_TRUE(e.text.empty()); }},
        {"a sprite with a texture replaced by one without",
         [](engine::Scene* scene) {
             auto* s = engine::Sprite::createWithTexture(engine::Texture2D::create("crest.png", 32, 32));
             s->setPosition(300, 300);
             scene->addChild(s);
             return s;
         },
         [](engine::Scene* scene, Node* n) {
             // The same exchange as for the buttons, this time to see the texture and the filter
             // go.
             n->removeFromParent();
             auto* s = engine::Sprite::create();
             s->setPosition(300, 300);
             scene->addChild(s);
             return s;
         },
         [](const engine::DrawEntry& e) {
             EXPECT_TRUE(e.texture.empty());
             EXPECT_TRUE(e.filter.empty());
         }},
    };
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a frame with the scene alone in it, so that nothing the previous
        // case drew takes part in the comparison.
        scene->removeAllChildren();
        testsupport::step();
        Node* drawn = c.first(scene);
        // The name tells the two sorts of case apart later on: a changed node still has it, a
        // replacement does not.
        drawn->setName("first");
        testsupport::step();
        // This object refers to the renderer's own storage and does not copy the entries; the
        // comparison of addresses further down depends on that. After the next step the same
        // places hold the new frame, so whatever is needed from this one must be taken out first.
        const engine::DrawEntries before = director().getRenderer().frameLog();
        // The size stands for "not found": it is no valid index, and the assertion after the loop
        // fails on it.
        size_t slot = before.size();
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i].node == drawn && !before[i].marker) slot = i;
        ASSERT_LT(slot, before.size());
        const engine::DrawEntry* place = &before[slot];
        // Copied out now, because the step that follows writes over the entry that place points
        // to.
        const std::string kind = place->kind;

        // In the replacing cases the node in drawn may be gone after this call, so from here on
        // only the returned node is used.
        Node* now = c.next(scene, drawn);
        testsupport::step();
        const engine::DrawEntries after = director().getRenderer().frameLog();
        ASSERT_LT(slot, after.size());
        // The same place in the log, of the same kind: the entry was taken over.
        ASSERT_EQ(&after[slot], place);
        ASSERT_EQ(after[slot].node, now);
        EXPECT_EQ(after[slot].kind, kind);
        c.check(after[slot]);
        // True only for a replacement, whose name is empty. The name of the node it replaced has
        // to be gone from that entry and from the whole log.
        if (now->getName() != "first") {
            EXPECT_EQ(after[slot].name, "");
            EXPECT_FALSE(DrawLogReader().seen("first")) << "the node that left is not in the log";
        }
    }
}

// An entry holds its node's strings by reference: recording copies no characters, and what the
// entry read stays as it was when its node changes its text or name, or is gone, in a reader's
// copy, in the frame's own log until the next frame and in what a render texture captured.
TEST_F(DrawTest, AnEntryKeepsWhatItsNodeShowedAfterTheNodeChangesOrGoes) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    auto* label = engine::Label::createWithSystemFont("Score: 3 to 1 after extra time", "Arial", 20);
    label->setName("the score line of the match summary");
    scene->addChild(label);
    auto* target = RenderTexture::create(200, 100);
    scene->addChild(target);
    auto* captured = engine::Label::createWithSystemFont("Captured before the whistle", "Arial", 20);
    captured->setName("the caption drawn into the picture");
    // This label is never added to a parent, so the retain is what keeps it alive through the step
    // below.
    captured->retain();
    // Captured outside any frame, and with no clearing begin later on, so the entries stay in the
    // texture while the frames go by.
    target->begin();
    captured->visit(director().getRenderer(), engine::Mat4(), 0);
    target->end();
    testsupport::step();

    // Points into the renderer's log itself, not into a copy, and may be read only until the next
    // step. The reader made a few lines down is the copy to compare it with.
    const engine::DrawEntry* live = nullptr;
    for (const auto& e : director().getRenderer().frameLog())
        if (e.node == label) live = &e;
    ASSERT_NE(live, nullptr);
    // This asks whether both sides are the same stored string, where an equality check would also
    // pass for a copy with the same characters.
    EXPECT_TRUE(live->text.sameAs(label->sharedString())) << "the text is the label's own, not a copy";
    EXPECT_TRUE(live->name == label->getName());
    const DrawLogReader before;

    label->setString("Score: 4 to 1 after extra time");
    label->setName("renamed");
    captured->setString("Changed after the capture");
    captured->setName("renamed too");
    // Both ways of holding an entry are tried after the change: the live log, which no new frame
    // has touched yet, and the reader's copy.
    for (const engine::DrawEntry* e : {live, before.find(label)}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, "Score: 3 to 1 after extra time");
        EXPECT_EQ(e->name, "the score line of the match summary");
    }
    // Looks the entry up afresh on each call and compares addresses only, so it can still be used
    // once the label it is looking for has been released.
    const auto caption = [&]() -> const engine::DrawEntry* {
        for (const auto& e : target->getCaptured())
            if (e.node == captured) return &e;
        return nullptr;
    };
    ASSERT_NE(caption(), nullptr);
    EXPECT_EQ(caption()->text, "Captured before the whistle");
    captured->release();  // gone: the capture keeps its strings
    EXPECT_EQ(caption()->name, "the caption drawn into the picture");

    // From here the live pointer is finished with, since the new frame has taken its place. Only
    // the readers and the capture still hold the old strings.
    testsupport::step();
    const DrawLogReader after;
    ASSERT_NE(after.find(label), nullptr);
    EXPECT_EQ(after.find(label)->text, "Score: 4 to 1 after extra time");
    EXPECT_EQ(after.find(label)->name, "renamed");
    label->removeFromParent();  // gone
    // The removed label serves as a key to look up by and is not followed. The older reader still
    // gives the first text, the newer one the second.
    EXPECT_EQ(before.find(label)->text, "Score: 3 to 1 after extra time");
    EXPECT_EQ(after.find(label)->name, "renamed");
}

// What the platform puts over the app draws last, over the app's own overlay, while it is set;
// it is entered when set and let go of when taken off (and by a reset).
TEST_F(DrawTest, ThePlatformOverlayDrawsLastOverTheAppsOverlay) {
    // A null snapshot is fine here: with no scene below, render goes straight on to the base
    // class.
    auto* scene = LayeredScene::create("screen", nullptr, nullptr);
    content(scene, "screen.content");
    Node* overlay = Node::create();
    overlay->setName("overlay");
    director().setNotificationNode(overlay);
    Node* platform = Node::create();
    platform->setName("platform");
    content(platform, "platform.dialog");
    director().setPlatformOverlay(platform);
    // Asked before any scene runs or any frame is stepped, so it is the setter itself that enters
    // the node.
    EXPECT_TRUE(platform->isRunning());
    director().runWithScene(scene);
    testsupport::step();
    DrawLogReader shown;
    EXPECT_EQ((std::vector<std::string>{"screen", "screen.content", "overlay", "platform", "platform.dialog"}),
              names(shown.entries()));
    EXPECT_EQ((std::vector<DrawPhase>{DrawPhase::Scene, DrawPhase::Notification, DrawPhase::Platform}),
              shown.phases());

    // The director is about to drop the node, and the test still has to ask whether it is running;
    // this reference keeps it alive for that.
    platform->retain();
    director().setPlatformOverlay(nullptr);
    EXPECT_FALSE(platform->isRunning());
    EXPECT_EQ(director().getPlatformOverlay(), nullptr);
    platform->release();
    testsupport::step();
    DrawLogReader gone;
    EXPECT_EQ((std::vector<std::string>{"screen", "screen.content", "overlay"}), names(gone.entries()));
}

}  // namespace

// A node that counts its draw-hook calls.
class CountingNode : public Node {
public:
    // Name and size are set before init is called, so an init that reset either of them would undo
    // what the test asked for.
    static CountingNode* create(const std::string& name, engine::Size size) {
        auto* n = new CountingNode();
        n->setName(name);
        n->setContentSize(size);
        return engine::finishCreate(n, n->init());
    }
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override {
        // Counted in the draw hook, which a left-out subtree does not reach, so 0 means that the
        // visit stopped before this node. The base call still records the entry.
        ++draws;
        Node::draw(renderer, transform, flags);
    }
    int draws = 0;
};

TEST_F(DrawTest, ASubtreeWhollyOffTheScreenIsLeftOutUntilAChangeBringsItBack) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    CountingNode* holder = CountingNode::create("holder", engine::Size(100, 100));
    CountingNode* leaf = CountingNode::create("leaf", engine::Size(10, 10));
    // One of the steps takes the leaf out of its parent and a later one puts it back. Without this
    // reference nothing would be sure to keep it alive in between.
    engine::RefGuard keepLeaf(leaf);
    holder->addChild(leaf);
    scene->addChild(holder);
    // Clears both counts first, so the result is for one frame alone: holder first, then leaf.
    auto frame = [&] {
        holder->draws = 0;
        leaf->draws = 0;
        testsupport::step();
        return std::vector<int>{holder->draws, leaf->draws};
    };
    // Each change that moves what the subtree draws reaches the box the visit tests.
    struct Step {
        const char* label;
        std::function<void()> change;
        std::vector<int> draws;
    };
    // The steps build on one another: each change starts from the state the last one left, so
    // moving or removing a step alters what the later ones test. Turning on anchor (1, 0) at x
    // 1400, for instance, puts the holder at 1300 to 1400; a width of 30 makes it 1370 to 1400,
    // off a screen 1364 wide; scale 2 makes it 1340 to 1400, back on; a half turn sends it to 1400
    // to 1460.
    const Step steps[] = {
        {"on the screen", [] {}, {1, 1}},
        {"moved past the right edge", [&] { holder->setPosition(1400, 100); }, {0, 0}},
        {"a child reaching back onto the screen", [&] { leaf->setPosition(-300, 0); }, {1, 1}},
        {"the child taken away", [&] { leaf->removeFromParent(); }, {0, 0}},
        {"a child added on the screen",
         [&] {
             holder->addChild(leaf);
             leaf->setPosition(-300, 0);
         },
         {1, 1}},
        {"the child moved off with it", [&] { leaf->setPosition(0, 0); }, {0, 0}},
        {"anchored at its right side", [&] { holder->setAnchorPoint(engine::Vec2(1, 0)); }, {1, 1}},
        {"shrunk off the screen", [&] { holder->setContentSize(engine::Size(30, 100)); }, {0, 0}},
        {"scaled back onto it", [&] { holder->setScale(2); }, {1, 1}},
        {"turned away about its anchor", [&] { holder->setRotation(180); }, {0, 0}},
        {"touching the edge",
         [&] {
             holder->setRotation(0);
             holder->setScale(1);
             holder->setAnchorPoint(engine::Vec2(0, 0));
             holder->setContentSize(engine::Size(100, 100));
             // The left side lies exactly on the right edge of the screen, and touching counts as
             // on it. In the last step the holder spans -101 to -1 in height; at -100 it would
             // touch the lower edge and be drawn.
             holder->setPosition(1364, 100);
         },
         {1, 1}},
        {"below the screen", [&] { holder->setPosition(100, -101); }, {0, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(frame(), step.draws) << step.label;
    }
    // Left out, it stays in the tree and shown.
    EXPECT_EQ(holder->getParent(), scene);
    EXPECT_TRUE(holder->isVisible());
    // The last step leaves the holder out, so the count for that frame is at least 1.
    EXPECT_GE(director().getRenderer().culledOut(), 1u);
}

TEST_F(DrawTest, WhatDrawsBeyondItsBoxAndWhatGoesIntoARenderTextureIsNeverLeftOut) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    // A node whose drawing has no box it knows keeps itself and its parents in every frame.
    struct Unbounded : CountingNode {
        static Unbounded* create() {
            auto* n = new Unbounded();
            n->setName("unbounded");
            return engine::finishCreate(n, n->init());
        }
        // False means that the node cannot say where it draws. Its parents then have no box to be
        // tested by either, which is why the holder is drawn at 5000, 5000.
        bool getOwnDrawBox(engine::Rect&) const override { return false; }
    };
    CountingNode* holder = CountingNode::create("holder", engine::Size(10, 10));
    Unbounded* wide = Unbounded::create();
    holder->addChild(wide);
    holder->setPosition(5000, 5000);
    scene->addChild(holder);
    testsupport::step();
    EXPECT_EQ(holder->draws, 1);
    EXPECT_EQ(wide->draws, 1);

    // Off the screen but into a texture, whose picture goes wherever it is drawn.
    CountingNode* far = CountingNode::create("far", engine::Size(10, 10));
    far->setPosition(3000, 3000);
    RenderTexture* rt = RenderTexture::create(200, 100);
    // Given by hand, as no frame is being drawn here. With a screen in force, a node at 3000 would
    // be left out, so its being drawn comes from the texture being the target.
    director().getRenderer().setScreen(engine::Rect(0, 0, 1364, 768));
    rt->begin();
    far->visit(director().getRenderer(), engine::Mat4(), 0);
    rt->end();
    EXPECT_EQ(far->draws, 1);
    EXPECT_EQ((std::vector<std::string>{"far"}), names(rt->getCaptured()));
    // Without a screen only the clips leave things out.
    engine::Renderer bare;
    bare.beginFrame();
    far->visit(bare, engine::Mat4(), 0);
    // The count is not reset between the two visits: one draw into the texture and one with the
    // bare renderer.
    EXPECT_EQ(far->draws, 2);
    EXPECT_EQ(bare.culledOut(), 0u);
}
