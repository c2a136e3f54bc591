/*
 * Lets card tests run against small layouts written to disk for each test. The free helpers
 * describe layouts as LayoutNode trees, SetUp writes them under the test's resource root, and a
 * test then loads one by path, hands it to the code under test and reads the outcome back through
 * the static lookups. Those lookups turn a missing child into null, false or a marker string, so
 * the test fails on a comparison. Nodes from holder() and load() stay retained until TearDown.
 */
#pragma once
// Fixture of the card, goods and reward filler tests: a fresh engine, resource root and store;
// the card layouts under the names the fillers load, each holding only the children the
// fillers use; pictures registered in the store's sprite map by name; a picture server base on
// which nothing listens (no test here waits for a download).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/QvrlWebImage.h"
#include "game/GlobalData.h"
#include "game/WebPictures.h"
#include "net/Server.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/WidgetSearch.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ResourceTest.h"

namespace cardtest {

using testsupport::LayoutFile;
using testsupport::LayoutNode;

inline LayoutNode sprite(const std::string& name) {
    return LayoutNode("sprite", name);
}
inline LayoutNode node(const std::string& name) {
    return LayoutNode::node(name);
}
// The fixed string marks a text nothing has written to: textOf() returning "layout text" means the
// filler left it alone.
inline LayoutNode text(const std::string& name) {
    return LayoutNode::text(name, "layout text");
}

// A layout of the children under a plain root node.
inline LayoutFile card(std::initializer_list<LayoutNode> children) {
    return LayoutFile(LayoutNode::node("root").children(children));
}

// A control layout with the named animations, 10 frames each.
inline LayoutFile control(std::initializer_list<LayoutNode> children,
                          const std::vector<std::string>& animations) {
    LayoutFile file(LayoutNode::node("root").children(children));
    // Ranges are laid end to end in list order, and neighbours share their boundary frame: the
    // first animation is 0 to 10, the second 10 to 20.
    int start = 0;
    for (const std::string& name : animations) {
        file.animation(name, start, start + 10);
        start += 10;
    }
    return file;
}

// Both ends are included, so numbered("state", 0, 3, "_mini") gives state0_mini to state3_mini,
// four names. A from above to gives an empty list.
inline std::vector<std::string> numbered(const std::string& prefix, int from, int to,
                                         const std::string& suffix = "") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

class CardTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        // The base runs first because the pictures and layouts below are written under its roots.
        ResourceTest::SetUp();
        store = tq::GlobalData::sharedGlobalData();
        tq::Server::sharedServer()->seturlTex("http://127.0.0.1:" +
                                              std::to_string(testsupport::LoopbackHttpServer::unusedPort()));
        // Keeps the path so that a test can compare it with shownPicture() while no download has
        // arrived.
        placeholder = picture(tq::WebPictures::kPlaceholderFile, 4, 4);
        writeLayouts();
    }

    void writeLayouts() {
        // Deduced as an initializer_list whose nodes live as long as this variable, which lets two
        // layouts be built from it.
        const auto full = {sprite("back"), sprite("bg"),    text("name"), sprite("property"),
                           node("state"),  node("advance"), node("photo")};
        layout("res/uis/card/CardPlayer.csb", card(full));
        layout("res/uis/card/CardPlayerMiniWithName.csb", card(full));
        // The same children as above except the name, so textOf(root, "name") finds nothing in
        // this layout.
        layout("res/uis/card/CardPlayerMini.csb", card({sprite("back"), sprite("bg"), sprite("property"),
                                                        node("state"), node("advance"), node("photo")}));
        // vip2 starts hidden here and in the reward and WN layouts below, so a test that finds it
        // visible knows the filler showed it.
        layout("res/uis/card/CardPlayerWN.csb",
               card({node("photo"), sprite("bg"), sprite("bar"), text("name"), sprite("property"),
                     node("advance"), sprite("vip2").visible(false)}));
        layout("res/uis/test/CardDetail.csb",
               card({text("name"), node("nodeBT"), sprite("bg"), node("photo")}));
        layout("res/uis/ctrls/CtrlPlayerState.csb", control({}, numbered("state", 0, 3, "_mini")));
        layout("res/uis/ctrls/CtrlPlayerBT.csb", control({sprite("BT")}, {"advance", "advanceEffect"}));
        // Eleven animations in one timeline: rank0 to rank5 take frames 0 to 60, then rankUp1 to
        // rankUp5 take 60 to 110. The shadow layout gets only the six rank animations.
        std::vector<std::string> stars = numbered("rank", 0, 5);
        for (const std::string& up : numbered("rankUp", 1, 5)) stars.push_back(up);
        layout("res/uis/ctrls/CtrlRankStars.csb", control({}, stars));
        layout("res/uis/ctrls/CtrlRankStarsShadow.csb", control({}, numbered("rank", 0, 5)));

        layout("res/uis/card/CardGoods.csb", card({node("photo")}));
        layout("res/uis/card/CardFragment.csb", card({text("name"), sprite("fragImage"), node("photo")}));
        layout("res/uis/card/CardGoodsLarge.csb", card({node("nodePiece"), node("Panel_1"), text("name"),
                                                        sprite("fragImage"), node("photobig")}));
        // Built with card() although it lies among the controls, so it has no animations to play.
        layout("res/uis/ctrls/CtrlStageReward.csb",
               card({sprite("icon"), text("num"), text("name"), sprite("vip").visible(false),
                     node("webImage"), sprite("vip2").visible(false)}));
        layout("res/uis/card/CardFragmentWN.csb", card({sprite("fragImage"), node("photo"), text("name"),
                                                        text("num"), sprite("vip2").visible(false)}));
        layout("res/uis/card/CardGoodsWN.csb",
               card({node("photo"), text("num"), sprite("vip2").visible(false)}));
    }

    void layout(const std::string& path, const LayoutFile& file) {
        testsupport::writeLayout(roots(), path, file);
    }

    // A picture in the store's sprite map under the name; returns its full path.
    std::string mapped(const std::string& name) {
        // The map holds the path relative to the resource root, and the picture is written at that
        // same path. Registering a name again replaces its entry.
        store->SpriteMap[name] = "res/images/map/" + name + ".png";
        return picture(store->SpriteMap[name], 2, 2);
    }

    // The full path of a picture that mapped() registered.
    std::string mappedPath(const std::string& name) { return resource("res/images/map/" + name + ".png"); }
    std::string resource(const std::string& relative) { return roots().resourceRoot() + "/" + relative; }

    // A node that owns what the fillers add to it for the whole test.
    engine::Node* holder() {
        // The retain here is matched by the release in TearDown, so a test must not release the
        // node itself.
        engine::Node* holder = engine::Node::create();
        holders_.push_back(holder);
        holder->retain();
        return holder;
    }
    void TearDown() override {
        // Gives back the one retain each entry got in holder() or load(), before the base class
        // tears down. Node pointers a test kept must not be used after this.
        for (engine::Node* h : holders_) h->release();
        holders_.clear();
        ResourceTest::TearDown();
    }

    engine::Node* load(const std::string& path) {
        engine::Node* tree = engine::LayoutLoader::createNode(path);
        EXPECT_NE(tree, nullptr) << path;
        // A loaded tree joins the same list as the holders, so its children stay valid for lookups
        // until TearDown.
        holders_.push_back(tree);
        tree->retain();
        return tree;
    }

    static engine::Node* child(engine::Node* root, const std::string& name) {
        // Accepts a null root, which lets the lookups below be chained on a node that was not
        // found.
        return root ? engine::ui::findNodeByName(root, name, engine::ui::Lookup::Optional) : nullptr;
    }
    // The marker string covers both a missing child and a child that is not a Sprite; use child()
    // to tell them apart.
    static std::string pictureOf(engine::Node* root, const std::string& name) {
        auto* s = dynamic_cast<engine::Sprite*>(child(root, name));
        return s ? s->getTexturePath() : "<none>";
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        auto* t = dynamic_cast<engine::ui::Text*>(child(root, name));
        return t ? t->getString() : "<none>";
    }
    // False for a missing child as well as a hidden one, so a test that expects false should also
    // check that child() finds the node.
    static bool visible(engine::Node* root, const std::string& name) {
        engine::Node* n = child(root, name);
        return n && n->isVisible();
    }
    // The web pictures directly under the node.
    static std::vector<QuorvelLib::QvrlWebImage*> webPictures(engine::Node* node) {
        std::vector<QuorvelLib::QvrlWebImage*> found;
        if (!node) return found;
        // Looks at direct children only; a web picture nested deeper is not counted.
        for (engine::Node* c : node->getChildren()) {
            if (auto* image = dynamic_cast<QuorvelLib::QvrlWebImage*>(c)) found.push_back(image);
        }
        return found;
    }
    static QuorvelLib::QvrlWebImage* webPicture(engine::Node* node) {
        std::vector<QuorvelLib::QvrlWebImage*> found = webPictures(node);
        // Records a failure when a filler added a second picture instead of reusing the first, but
        // the test goes on with the first one found.
        EXPECT_LE(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    static std::string shownPicture(QuorvelLib::QvrlWebImage* image) {
        // A null image, no current image and a current image that is not a Sprite all end in the
        // marker string.
        auto* s = image ? dynamic_cast<engine::Sprite*>(image->getCurrentImage()) : nullptr;
        return s ? s->getTexturePath() : "<none>";
    }

    // Set in SetUp to the shared instance; the fixture does not own it and never deletes it.
    tq::GlobalData* store = nullptr;
    std::string placeholder;

private:
    // Holds one retain per entry, so a node must be added once for each retain, or TearDown
    // releases it too often.
    std::vector<engine::Node*> holders_;
};

}  // namespace cardtest
