// Goods and fragment card fillers: fragment backgrounds by rank and drop flag, goods and
// fragment cards created or reused, large cards added at every call, packaged goods pictures,
// fragment cards of lists and rewards, and refills.
#include "game/GoodsCardWidgets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/QvrlWebImage.h"
#include "framework/StringUtils.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "tests/game/CardTest.h"

namespace {

using tq::GoodsCardWidgets;

// Builds a goods record for the fillers. The category comes in as a plain number, so a test can
// also pass those that get no card, such as 0 or 7. The quantity of 1 keeps the count on list
// cards hidden until a test sets a higher one.
clubsim::structs::Goods goods(int category, int rank = 1, int dropOut = 0,
                              const std::string& profile = "g.png") {
    clubsim::structs::Goods g;
    g.__set_Id(3);
    g.__set_Name("Item");
    g.__set_Category(clubsim::structs::CategoryType::type(category));
    g.__set_Rank(int8_t(rank));
    g.__set_DropOut(dropOut);
    g.__set_Profile(profile);
    g.__set_Quantity(1);
    return g;
}

// Provides the six fragment backgrounds and two pictures that are both called g.png, one in the
// profiles folder and one in its hd folder. Since the two paths differ, a filler that reads the
// wrong folder is found out.
class GoodsCardsTest : public cardtest::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // All six must exist: a background that does not load can leave an earlier one showing,
        // and a check would then read the wrong picture.
        for (int n = 1; n <= 6; ++n) picture(background(n), 2, 2);
        packaged = picture("res/images/profiles/g.png", 3, 3);
        packagedLarge = picture("res/images/profiles/hd/g.png", 5, 5);
    }
    static std::string background(int n) {
        // The number is padded to two digits: 3 gives Fragment_bg_03.png.
        return QuorvelLib::string_format("res/images/card/Fragment_bg_%02d.png", n);
    }
    // Finds the card that setGoodsCard makes or reuses. The tests take large cards from the end of
    // the children instead, because each call adds another.
    engine::Node* cardOf(engine::Node* target) { return target->getChildByTag(GoodsCardWidgets::kCardTag); }

    std::string packaged;
    std::string packagedLarge;
};

TEST_F(GoodsCardsTest, FragmentBackgroundsByRankAndDropFlag) {
    struct Case {
        int rank, dropOut;
        int onCards;   // setGoodsCard and setGoodsCardHD
        int onPieces;  // setPieceDataNew, which reads rank 0 as 1
    };
    // Different ranks can share a background: rank 3 shows the first, like rank 1 without the
    // flag, and rank 7 without the flag shows the third, like rank 2. The fillers part at rank 0
    // with flag 1: cards show background 1, while pieces read the rank as 1 and so show 2, as in
    // the row {1, 1}.
    const Case cases[] = {
        {1, 0, 1, 1}, {1, 1, 2, 2}, {2, 0, 3, 3}, {2, 4, 3, 3}, {5, 0, 4, 4}, {7, 0, 3, 3},
        {7, 1, 5, 5}, {9, 1, 6, 6}, {3, 0, 1, 1}, {3, 2, 1, 1}, {0, 1, 1, 2}, {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " drop " << c.dropOut);
        clubsim::structs::Goods fragment = goods(4, c.rank, c.dropOut);
        // A new target for each row, since setGoodsCard refills a card it finds and the picture of
        // the row before could remain.
        engine::Node* target = holder();
        GoodsCardWidgets::setGoodsCard(target, fragment);
        EXPECT_EQ(pictureOf(cardOf(target), "fragImage"), resource(background(c.onCards)));
        // The large card joins the small one on the same target, as its last child.
        GoodsCardWidgets::setGoodsCardHD(target, fragment);
        EXPECT_EQ(pictureOf(target->getChildren().back(), "fragImage"), resource(background(c.onCards)));
        engine::Node* piece = load("res/uis/card/CardFragmentWN.csb");
        GoodsCardWidgets::setPieceDataNew(fragment, piece);
        EXPECT_EQ(pictureOf(piece, "fragImage"), resource(background(c.onPieces)));
    }
}

TEST_F(GoodsCardsTest, AGoodsCardIsMadeOnceAndShowsItsPackagedPicture) {
    engine::Node* target = holder();
    clubsim::structs::Goods item = goods(3);
    GoodsCardWidgets::setGoodsCard(target, item);
    engine::Node* shown = cardOf(target);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(engine::LayoutRecord::originOf(shown), "res/uis/card/CardGoods.csb");
    QuorvelLib::QvrlWebImage* photo = webPicture(child(shown, "photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getLocalFilePath(), packaged) << "loaded like a cached file";
    EXPECT_EQ(photo->getUrl(), "");

    // A fragment on the same target reuses the goods card, which has no fragment children.
    clubsim::structs::Goods fragment = goods(4, 7, 1);
    GoodsCardWidgets::setGoodsCard(target, fragment);
    EXPECT_EQ(target->getChildrenCount(), 1u);
    EXPECT_EQ(cardOf(target), shown);
    EXPECT_TRUE(engine::Log::contains("setGoodsCard: no fragImage"));

    // For these categories the target stays without children; no empty card is left on it.
    for (int category : {0, 1, 6, 7}) {
        SCOPED_TRACE(category);
        engine::Node* other = holder();
        clubsim::structs::Goods unknown = goods(category);
        GoodsCardWidgets::setGoodsCard(other, unknown);
        EXPECT_EQ(other->getChildrenCount(), 0u);
    }
}

TEST_F(GoodsCardsTest, AFragmentCardShowsItsPictureOnlyWhenItDrops) {
    engine::Node* target = holder();
    // The record does name a picture, g.png, so it is the drop flag alone that keeps the photo
    // node empty.
    clubsim::structs::Goods fragment = goods(4, 1, 0);
    GoodsCardWidgets::setGoodsCard(target, fragment);
    engine::Node* shown = cardOf(target);
    EXPECT_EQ(engine::LayoutRecord::originOf(shown), "res/uis/card/CardFragment.csb");
    EXPECT_EQ(textOf(shown, "name"), "Item");
    EXPECT_TRUE(webPictures(child(shown, "photo")).empty()) << "a fragment that does not drop";

    fragment = goods(4, 1, 1, "");
    GoodsCardWidgets::setGoodsCard(target, fragment);
    // An empty picture name still makes the image, only hidden. The refill below must find this
    // same object and show it, not add a second one.
    QuorvelLib::QvrlWebImage* photo = webPicture(child(shown, "photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->isVisible()) << "no picture name";

    fragment = goods(4, 1, 1, "g.png");
    GoodsCardWidgets::setGoodsCard(target, fragment);
    EXPECT_EQ(webPicture(child(shown, "photo")), photo);
    EXPECT_TRUE(photo->isVisible()) << "shown again by the refill";
    EXPECT_EQ(photo->getLocalFilePath(), packaged);
}

TEST_F(GoodsCardsTest, ALargeCardIsAddedAtEveryCall) {
    engine::Node* target = holder();
    clubsim::structs::Goods item = goods(2);
    GoodsCardWidgets::setGoodsCardHD(target, item);
    GoodsCardWidgets::setGoodsCardHD(target, item);
    ASSERT_EQ(target->getChildrenCount(), 2u) << "stacked";
    engine::Node* large = target->getChildren().back();
    // Goods hide the fragment part of the large layout; a fragment shows nodePiece again, with its
    // name, as checked below.
    EXPECT_FALSE(visible(large, "nodePiece"));
    EXPECT_FALSE(visible(large, "Panel_1"));
    QuorvelLib::QvrlWebImage* photo = webPicture(child(large, "photobig"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getLocalFilePath(), packagedLarge);

    clubsim::structs::Goods fragment = goods(4, 9, 1, "g.png");
    GoodsCardWidgets::setGoodsCardHD(target, fragment);
    large = target->getChildren().back();
    EXPECT_TRUE(visible(large, "nodePiece"));
    EXPECT_EQ(textOf(large, "name"), "Item");
    EXPECT_EQ(webPicture(child(large, "photobig"))->getLocalFilePath(), packagedLarge);

    struct Case {
        const char* what;
        clubsim::structs::Goods record;
    };
    // In all four cases the large card is still added and only photobig stays empty. This differs
    // from setGoodsCard, which adds no card for category 6 and makes a hidden image for a dropping
    // fragment without a picture name.
    const Case withoutPicture[] = {
        {"goods without a picture name", goods(5, 1, 0, "")},
        {"fragment that drops without a picture name", goods(4, 1, 1, "")},
        {"fragment that does not drop", goods(4, 1, 0, "g.png")},
        {"another category", goods(6)},
    };
    // Each row is copied out of the constant table, so the filler gets a record that is not const.
    for (Case c : withoutPicture) {
        SCOPED_TRACE(c.what);
        engine::Node* other = holder();
        GoodsCardWidgets::setGoodsCardHD(other, c.record);
        ASSERT_EQ(other->getChildrenCount(), 1u);
        EXPECT_TRUE(webPictures(child(other->getChildren().front(), "photobig")).empty());
    }
}

TEST_F(GoodsCardsTest, PackagedGoodsPicturesAreNeverDownloaded) {
    engine::Node* photo = holder();
    // The name decides: a node called photo is itself taken as the holder, while for another node,
    // like the entry loaded below, the holder is looked up beneath it.
    photo->setName("photo");
    clubsim::structs::Goods item = goods(3, 1, 0, "absent.png");
    GoodsCardWidgets::setGoodsCardDataNew(item, photo);
    QuorvelLib::QvrlWebImage* image = webPicture(photo);
    ASSERT_NE(image, nullptr) << "the node itself is the holder";
    EXPECT_EQ(image->getUrl(), "");
    EXPECT_EQ(image->getBoundleFilePath(), "res/images/profiles/absent.png");
    EXPECT_EQ(image->getLocalFilePath(), "res/images/profiles/absent.png");
    // The file does not exist, so the placeholder is shown, while both paths above still name the
    // packaged file and no address is set to fetch it from.
    EXPECT_EQ(shownPicture(image), placeholder);

    engine::Node* entry = load("res/uis/card/CardGoodsWN.csb");
    item.__set_Profile("g.png");
    GoodsCardWidgets::setGoodsCardDataNew(item, entry);
    EXPECT_EQ(shownPicture(webPicture(child(entry, "photo"))), packaged) << "found under the node";
}

TEST_F(GoodsCardsTest, AListFragmentCardShowsCountNameAndPicture) {
    engine::Node* piece = load("res/uis/card/CardFragmentWN.csb");
    clubsim::structs::Goods fragment = goods(4, 2, 0, "");
    fragment.__set_Quantity(1);
    GoodsCardWidgets::setPieceDataNew(fragment, piece);
    // A single piece shows no count; the text is written all the same, and only the node is
    // hidden.
    EXPECT_FALSE(visible(piece, "num"));
    EXPECT_EQ(textOf(piece, "num"), "x1");
    EXPECT_EQ(textOf(piece, "name"), "Item");
    // Here the photo node itself is hidden, whereas setGoodsCard hides the image inside it. The
    // refill therefore has to make the node visible again.
    EXPECT_FALSE(visible(piece, "photo")) << "no picture name";

    fragment = goods(4, 2, 0, "g.png");
    fragment.__set_Quantity(3);
    GoodsCardWidgets::setPieceDataNew(fragment, piece);
    EXPECT_TRUE(visible(piece, "num"));
    EXPECT_EQ(textOf(piece, "num"), "x3");
    EXPECT_TRUE(visible(piece, "photo")) << "shown again by the refill";
    QuorvelLib::QvrlWebImage* photo = webPicture(child(piece, "photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(shownPicture(photo), packaged);

    // A background that does not load keeps the one shown; "name" and "num" are optional.
    layout("res/uis/test/Piece.csb",
           cardtest::card({cardtest::sprite("fragImage"), cardtest::node("photo")}));
    engine::Node* bare = load("res/uis/test/Piece.csb");
    GoodsCardWidgets::setPieceDataNew(fragment, bare);
    const std::string shown = pictureOf(bare, "fragImage");
    // Rank 2 without the drop flag gives background 3, as in the table of the first test.
    EXPECT_EQ(shown, resource(background(3)));
    std::remove(resource(background(6)).c_str());
    fragment.__set_Rank(9);
    GoodsCardWidgets::setPieceDataNew(fragment, bare);
    EXPECT_EQ(pictureOf(bare, "fragImage"), shown);
    // The layout made above has neither name nor num, and filling it must not report them as
    // missing.
    testsupport::expectNoMissingNames();
}

}  // namespace
