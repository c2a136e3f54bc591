// Player card fillers: the frame by rank, the full and small cards with name, property, form
// and breakthrough controls and picture, refills, the back of a card, detail cards, missing
// children and pictures that do not load, and the rank stars.
#include "game/PlayerCardWidgets.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/QvrlWebImage.h"
#include "framework/StringUtils.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/CardTest.h"

namespace {

using cardtest::card;
using cardtest::node;
using cardtest::text;
using testsupport::timelineOf;
using tq::PlayerCardWidgets;

// UniqueID is 5 and PlayerId is 50, so a lookup by the wrong id shows up: the tests below fill the
// store's name tables under key 5. The int rank is cast to the enum, which lets cases pass numbers
// such as 7 or 9.
clubsim::structs::Player player(int rank, int rankMax) {
    clubsim::structs::Player p;
    p.__set_UniqueID(5);
    p.__set_PlayerId(50);
    p.__set_Name("Own Name");
    p.__set_Rank(clubsim::structs::RankDef::type(rank));
    p.__set_RankMax(int16_t(rankMax));
    p.__set_Property(2);
    p.__set_Form(1);
    p.__set_Profile("p5.png");
    return p;
}

class PlayerCardsTest : public cardtest::CardTest {
protected:
    // Registers the pictures that the cases expect to find. Frames exist for ranks 3 to 5, so a
    // case whose frame rank falls outside that range needs its own entry, or the filler keeps the
    // picture it had.
    void SetUp() override {
        CardTest::SetUp();
        for (int rank = 3; rank <= 5; ++rank) {
            mapped("rank" + std::to_string(rank));
            mapped("rank" + std::to_string(rank) + "_big");
            mapped("bar_" + std::to_string(rank));
        }
        mapped("back");
        mapped("property1_big");
        mapped("property2_big");
        profile = picture("res/images/profiles/p5.png", 3, 3);
        largeProfile = picture("res/images/profiles/hd/p5.png", 6, 6);
        // Breakthrough pictures are named by level with two digits, so level 3 gives 03_ui.png and
        // level 12 gives 12_ui.png. A case with a new positive Advance value needs its level added
        // here.
        for (int level : {2, 3, 12})
            picture(QuorvelLib::string_format("res/images/ui/room/%02d_ui.png", level), 2, 2);
    }

    // The filler hangs the card it builds under the target with this tag and finds it again by the
    // same tag on the next fill. The target itself is the holder, not the card.
    engine::Node* cardOf(engine::Node* target) { return target->getChildByTag(PlayerCardWidgets::kCardTag); }

    // Paths returned by picture() for the normal and the hd file of p5.png. The normal one is
    // expected on full cards, the hd one on detail cards.
    std::string profile;
    std::string largeProfile;
};

TEST_F(PlayerCardsTest, TheFrameRankPicksEveryFramePicture) {
    struct Case {
        int rank, rankMax, frame;
    };
    // The expected frames fit the card's rank plus one, capped at its maximum: 3 of 5 gives 4, 2
    // of 4 gives 3, 5 of 5 stays 5. The case 7 of 5 also gives 5, which rules out a plain mean of
    // the two numbers, since that would be 6.
    for (const Case& c : {Case{3, 5, 4}, Case{5, 5, 5}, Case{7, 5, 5}, Case{2, 4, 3}}) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " of " << c.rankMax);
        clubsim::structs::Player p = player(c.rank, c.rankMax);
        const std::string frame = "rank" + std::to_string(c.frame);

        engine::Node* target = holder();
        // The four flags are, in order: small layout, small layout with a name, the effect
        // animation for the breakthrough control, and the back of the card.
        PlayerCardWidgets::setPlayerCard(p, target, false, false, false, false);
        EXPECT_EQ(pictureOf(cardOf(target), "bg"), mappedPath(frame));

        engine::Node* listCard = load("res/uis/card/CardPlayerWN.csb");
        PlayerCardWidgets::setPlayerCardDataNew(p, listCard);
        EXPECT_EQ(pictureOf(listCard, "bg"), mappedPath(frame));
        EXPECT_EQ(pictureOf(listCard, "bar"), mappedPath("bar_" + std::to_string(c.frame)));

        engine::Node* detail = load("res/uis/test/CardDetail.csb");
        PlayerCardWidgets::setPlayerCardDetailNew(detail, p);
        // The detail card takes the same frame rank but the "_big" variant of the picture, so both
        // names must be in the sprite map for every frame rank in use.
        EXPECT_EQ(pictureOf(detail, "bg"), mappedPath(frame + "_big"));

        EXPECT_EQ(PlayerCardWidgets::getPlayerCardBgAnim(p), frame);
    }
}

TEST_F(PlayerCardsTest, ScreensFillCardsThroughTheStore) {
    // Screens reach the fillers as members of the store; they must give the same cards.
    clubsim::structs::Player p = player(3, 5);
    engine::Node* target = holder();
    // Same arguments as the direct call, so rank 3 of 5 must again give frame 4. Checking the
    // picture as well as the returned name shows that the store's member really fills the card.
    store->setPlayerCard(p, target, false, false, false, false);
    ASSERT_NE(cardOf(target), nullptr);
    EXPECT_EQ(pictureOf(cardOf(target), "bg"), mappedPath("rank4"));
    EXPECT_EQ(store->getPlayerCardBgAnim(p), "rank4");

    engine::Node* stars = holder();
    store->setCardRank(stars, 3, 5, false, false);
    ASSERT_NE(stars->getChildByTag(1), nullptr);
    EXPECT_EQ(timelineOf(stars->getChildByTag(1)).animation, "rank3");
}

TEST_F(PlayerCardsTest, AFullCardShowsNamePropertyFormBreakthroughAndPicture) {
    clubsim::structs::Player listed = player(3, 5);
    listed.__set_Name("Catalogue Name");
    // The entry is keyed by UniqueID, and its name wins over the name in the card's own record.
    // Without such an entry, as in the refill and back tests, "Own Name" is shown.
    store->getPlayersDic()[5] = listed;

    struct Case {
        int form;
        int advance;
        bool effect;
        const char* formAnimation;
        const char* breakthroughPicture;
        const char* breakthroughAnimation;
    };
    // A form of -1 selects animation 3, while 0 and 2 select the animation of their own number. An
    // advance of 0 hides the breakthrough node and leaves it empty. The effect flag changes the
    // animation of the breakthrough control, not its picture.
    const Case cases[] = {
        {-1, 0, false, "state3_mini", nullptr, nullptr},
        {2, 3, false, "state2_mini", "res/images/ui/room/03_ui.png", "advance"},
        {0, 12, true, "state0_mini", "res/images/ui/room/12_ui.png", "advanceEffect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formAnimation);
        clubsim::structs::Player p = player(3, 5);
        p.__set_Form(int8_t(c.form));
        p.__set_Advance(int8_t(c.advance));
        engine::Node* target = holder();
        PlayerCardWidgets::setPlayerCard(p, target, false, false, c.effect, false);
        engine::Node* shown = cardOf(target);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(engine::LayoutRecord::originOf(shown), "res/uis/card/CardPlayer.csb");
        EXPECT_TRUE(visible(shown, "back"));
        EXPECT_EQ(textOf(shown, "name"), "Catalogue Name") << "the display name";
        EXPECT_EQ(pictureOf(shown, "property"), mappedPath("property2_big"));

        engine::Node* state = child(shown, "state");
        // The count is asserted before front() is called, because front() needs at least one
        // child. It also catches a second control stacked on the first.
        ASSERT_EQ(state->getChildrenCount(), 1u);
        EXPECT_EQ(timelineOf(state->getChildren().front()).animation, c.formAnimation);
        EXPECT_FALSE(timelineOf(state->getChildren().front()).loop);

        engine::Node* advance = child(shown, "advance");
        EXPECT_EQ(advance->isVisible(), c.advance > 0);
        if (c.breakthroughPicture) {
            ASSERT_EQ(advance->getChildrenCount(), 1u);
            engine::Node* control = advance->getChildren().front();
            EXPECT_EQ(pictureOf(control, "BT"), resource(c.breakthroughPicture));
            EXPECT_EQ(timelineOf(control).animation, c.breakthroughAnimation);
        } else {
            EXPECT_EQ(advance->getChildrenCount(), 0u);
        }

        QuorvelLib::QvrlWebImage* photo = webPicture(child(target, "photo"));
        EXPECT_EQ(shownPicture(photo), profile) << "a packaged picture shows at once";
    }
    testsupport::expectNoMissingNames({"back"});
}

TEST_F(PlayerCardsTest, ARefilledCardReplacesItsControlsInsteadOfStackingThem) {
    clubsim::structs::Player p = player(3, 5);
    p.__set_Advance(2);
    engine::Node* target = holder();
    PlayerCardWidgets::setPlayerCard(p, target, false, false, false, false);
    p.__set_Advance(3);
    p.__set_Form(2);
    // This refill asks for the small layout although the first one built the full card. Level,
    // form and effect flag change too, so a leftover control from the first fill would show in the
    // checks.
    PlayerCardWidgets::setPlayerCard(p, target, true, false, true, false);
    EXPECT_EQ(target->getChildrenCount(), 1u) << "the card with tag 255 is reused";
    engine::Node* shown = cardOf(target);
    EXPECT_EQ(engine::LayoutRecord::originOf(shown), "res/uis/card/CardPlayer.csb") << "and keeps its layout";
    EXPECT_EQ(child(shown, "state")->getChildrenCount(), 1u);
    EXPECT_EQ(timelineOf(child(shown, "state")->getChildren().front()).animation, "state2_mini");
    ASSERT_EQ(child(shown, "advance")->getChildrenCount(), 1u);
    EXPECT_EQ(pictureOf(child(shown, "advance")->getChildren().front(), "BT"),
              resource("res/images/ui/room/03_ui.png"));
    EXPECT_EQ(webPictures(child(target, "photo")).size(), 1u);

    // A list card is filled in place, without a holder or tag, so its old controls have to be
    // replaced inside the layout itself. The level goes from 3 to 12 between the two fills.
    engine::Node* listCard = load("res/uis/card/CardPlayerWN.csb");
    PlayerCardWidgets::setPlayerCardDataNew(p, listCard);
    p.__set_Advance(12);
    PlayerCardWidgets::setPlayerCardDataNew(p, listCard);
    engine::Node* advance = child(listCard, "advance");
    ASSERT_EQ(advance->getChildrenCount(), 1u) << "one breakthrough control";
    EXPECT_EQ(pictureOf(advance->getChildren().front(), "BT"), resource("res/images/ui/room/12_ui.png"));
    EXPECT_EQ(webPictures(child(listCard, "photo")).size(), 1u);
}

TEST_F(PlayerCardsTest, TheBackOfACardChangesOnlyItsFrame) {
    clubsim::structs::Player front = player(3, 5);
    engine::Node* target = holder();
    PlayerCardWidgets::setPlayerCard(front, target, false, false, false, false);
    engine::Node* shown = cardOf(target);
    QuorvelLib::QvrlWebImage* photo = webPicture(child(target, "photo"));

    // Rank, name, property and profile all differ from the front's card, so any of them leaking
    // through while the back is shown would fail a check below.
    clubsim::structs::Player other = player(5, 5);
    other.__set_Name("Other");
    other.__set_Property(1);
    other.__set_Profile("other.png");
    PlayerCardWidgets::setPlayerCard(other, target, false, false, false, true);
    EXPECT_EQ(pictureOf(shown, "bg"), mappedPath("back"));
    EXPECT_FALSE(visible(shown, "back"));
    EXPECT_EQ(textOf(shown, "name"), "Own Name");
    EXPECT_EQ(pictureOf(shown, "property"), mappedPath("property2_big"));
    // Comparing pointers shows that the picture node was left in place, not rebuilt with the same
    // file.
    EXPECT_EQ(webPicture(child(target, "photo")), photo);
    EXPECT_EQ(shownPicture(photo), profile);

    // Filling the front makes the "back" child visible again and brings in the data that the fill
    // with the back flag had skipped.
    PlayerCardWidgets::setPlayerCard(other, target, false, false, false, false);
    EXPECT_TRUE(visible(shown, "back")) << "the front again";
    EXPECT_EQ(textOf(shown, "name"), "Other");
}

TEST_F(PlayerCardsTest, SmallCardsAndMissingChildren) {
    clubsim::structs::Player p = player(3, 5);
    engine::Node* small = holder();
    PlayerCardWidgets::setPlayerCard(p, small, true, false, false, false);
    EXPECT_EQ(engine::LayoutRecord::originOf(cardOf(small)), "res/uis/card/CardPlayerMini.csb");
    EXPECT_EQ(child(cardOf(small), "state")->getChildrenCount(), 1u);
    testsupport::expectNoMissingNames({"back"});

    engine::Node* named = holder();
    PlayerCardWidgets::setPlayerCard(p, named, true, true, false, false);
    EXPECT_EQ(engine::LayoutRecord::originOf(cardOf(named)), "res/uis/card/CardPlayerMiniWithName.csb");
    EXPECT_EQ(textOf(cardOf(named), "name"), "Own Name");

    // A hidden "state" gets no form control.
    child(cardOf(named), "state")->removeAllChildren();
    child(cardOf(named), "state")->setVisible(false);
    // The earlier fill had already put a control into "state". It was emptied first, so a count of
    // 0 now means that this fill added none.
    PlayerCardWidgets::setPlayerCard(p, named, true, true, false, false);
    EXPECT_EQ(child(cardOf(named), "state")->getChildrenCount(), 0u);

    // A card without most children: each missing one is logged and the rest is filled.
    layout("res/uis/test/Bare.csb", card({text("name"), node("state")}));
    engine::Node* bare = holder();
    engine::Node* bareCard = engine::LayoutLoader::createNode("res/uis/test/Bare.csb");
    // Attaching the card under the filler's tag beforehand makes the filler treat it as an
    // existing card, so it fills this bare layout instead of loading its own.
    bare->addChild(bareCard, 0, PlayerCardWidgets::kCardTag);
    PlayerCardWidgets::setPlayerCard(p, bare, false, false, false, false);
    EXPECT_EQ(textOf(bareCard, "name"), "Own Name");
    EXPECT_EQ(child(bareCard, "state")->getChildrenCount(), 1u);
    for (const char* missing : {"bg", "property", "advance", "photo"}) {
        EXPECT_TRUE(engine::Log::contains(std::string("setPlayerCard: no ") + missing)) << missing;
    }
    // The reused small card lacks "name": logged, not filled.
    engine::Log::clearCaptured();
    // The flags now ask for the full card, which has a name, but the card found by tag keeps the
    // small layout it was created with. The captured log was cleared just before, so the message
    // must come from this call.
    PlayerCardWidgets::setPlayerCard(p, small, false, false, false, false);
    EXPECT_TRUE(engine::Log::contains("setPlayerCard: no name"));
}

TEST_F(PlayerCardsTest, ADetailCardShowsTheLargeFrameAndPicture) {
    struct Case {
        const char* ownName;
        int advance;
        float fontSize;
    };
    // The length that counts is that of the record's own name in bytes, not of the text shown:
    // both cases display "Short". At 21 bytes the font becomes 35, at 20 it keeps the layout's
    // size, which -1 stands for here.
    const Case cases[] = {
        {"Twenty-one bytes long", 2, 35.0f},
        {"Twenty bytes exactly", 0, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownName);
        clubsim::structs::Player p = player(3, 5);
        p.__set_Name(c.ownName);
        p.__set_Advance(int8_t(c.advance));
        store->getChangeNameDic()[5] = "Short";
        engine::Node* detail = load("res/uis/test/CardDetail.csb");
        auto* name = dynamic_cast<engine::ui::Text*>(child(detail, "name"));
        // Read before the fill, because the filler may overwrite the size and the second case must
        // compare with the untouched value.
        const float layoutSize = name->getFontSize();
        PlayerCardWidgets::setPlayerCardDetailNew(detail, p);
        EXPECT_EQ(name->getString(), "Short");
        EXPECT_EQ(name->getFontSize(), c.fontSize > 0 ? c.fontSize : layoutSize);
        EXPECT_EQ(visible(detail, "nodeBT"), c.advance > 0);
        EXPECT_EQ(child(detail, "nodeBT")->getChildrenCount(), c.advance > 0 ? 1u : 0u);
        QuorvelLib::QvrlWebImage* photo = webPicture(child(detail, "photo"));
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->getLocalFilePath(), largeProfile)
            << "the packaged large picture, loaded as a cached one";
        // An empty URL together with the local path shows that the picture was taken from the
        // package, with no download requested.
        EXPECT_EQ(photo->getUrl(), "");
    }
}

TEST_F(PlayerCardsTest, PicturesThatDoNotLoadKeepTheOldOne) {
    clubsim::structs::Player p = player(3, 5);
    engine::Node* target = holder();
    PlayerCardWidgets::setPlayerCard(p, target, false, false, false, false);
    const std::string shown = pictureOf(cardOf(target), "bg");

    // The name is in the map but its file was never created. Rank 7 of 7 stays at frame 7 because
    // of the cap, so this entry is the one looked up.
    store->SpriteMap["rank7"] = "res/images/map/gone.png";
    PlayerCardWidgets::setPlayerCard(p = player(7, 7), target, false, false, false, false);
    EXPECT_EQ(pictureOf(cardOf(target), "bg"), shown) << "a file that does not load";
    PlayerCardWidgets::setPlayerCard(p = player(9, 9), target, false, false, false, false);
    EXPECT_EQ(pictureOf(cardOf(target), "bg"), shown) << "a name the sprite map lacks";
    EXPECT_TRUE(engine::Log::contains("not find rank9"));
    // The failed lookup itself adds the name to SpriteMap, so finding a key there does not prove
    // that a picture exists for it.
    EXPECT_EQ(store->SpriteMap.count("rank9"), 1u) << "entered, so it is logged once";
}

TEST_F(PlayerCardsTest, RankStarsAndEmptySlots) {
    struct Case {
        int rank, maxRank;
        bool upgrading, centred;
        const char* stars;
        const char* slots;  // null: no empty slots drawn
        float x;
    };
    // The centred offsets fit -20 times half the star count, rounded down, where the count is the
    // maximum, or the rank if the maximum is -1: 5 and 4 give -40, 3 gives -20, 1 gives 0. Slots
    // are left out for a maximum of -1 or 1, yet drawn for 4 of 4. Upgrading selects the "rankUp"
    // animations, except at rank 0, which keeps "rank0".
    const Case cases[] = {
        {3, 5, false, true, "rank3", "rank5", -40.0f},  {4, 4, true, true, "rankUp4", "rank4", -40.0f},
        {2, 3, true, true, "rankUp2", "rank3", -20.0f}, {3, -1, false, true, "rank3", nullptr, -20.0f},
        {1, 1, false, true, "rank1", nullptr, 0.0f},    {0, -1, true, false, "rank0", nullptr, 0.0f},
        {2, 5, false, false, "rank2", "rank5", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        engine::Node* target = holder();
        PlayerCardWidgets::setCardRank(target, c.rank, c.maxRank, c.upgrading, c.centred);
        // The second identical call would double the children if the nodes were not found again by
        // their tags, 1 for the stars and 2 for the slots.
        PlayerCardWidgets::setCardRank(target, c.rank, c.maxRank, c.upgrading, c.centred);
        engine::Node* stars = target->getChildByTag(1);
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->getLocalZOrder(), 0);
        EXPECT_EQ(timelineOf(stars).animation, c.stars);
        EXPECT_FALSE(timelineOf(stars).loop);
        EXPECT_EQ(stars->getPositionX(), c.x);
        engine::Node* slots = target->getChildByTag(2);
        EXPECT_EQ(target->getChildrenCount(), c.slots ? 2u : 1u) << "reused by tag";
        if (c.slots) {
            ASSERT_NE(slots, nullptr);
            // The lower order draws the empty slots behind the stars, which sit at the same x, so
            // filled stars cover their slots.
            EXPECT_EQ(slots->getLocalZOrder(), -1);
            EXPECT_EQ(timelineOf(slots).animation, c.slots);
            EXPECT_EQ(slots->getPositionX(), c.x);
        }
    }
}

}  // namespace
