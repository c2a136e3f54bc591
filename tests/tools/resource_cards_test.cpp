// The card, fragment, reward-row, player-state and rank-star layouts of the packaged resources,
// filled by the game's own fillers: every child, animation and picture they look up is there (a
// missing one would be logged), and the pictures the server's records name show from the
// packaged tree; the focus pointer's finger finds its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/TextTableFile.h"
#include "framework/QvrlWebImage.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/GoodsCardWidgets.h"
#include "game/PlayerCardWidgets.h"
#include "game/RewardListWidget.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/WidgetSearch.h"
#include "tests/support/Frames.h"
#include "tests/support/PackagedResources.h"
#include "ui/focus/tv_res.h"

namespace {

using clubsim::structs::Goods;
using clubsim::structs::Player;

std::string logText() {
    std::string text;
    for (const std::string& line : engine::Log::captured()) text += "  " + line + "\n";
    return text;
}

Player card(int rank, int rankMax, int form, int advance, const std::string& profile) {
    Player player;
    player.__set_PlayerId(7);
    player.__set_UniqueID(107);
    player.__set_Name("Packaged Player");
    player.__set_Rank(clubsim::structs::RankDef::type(rank));
    player.__set_RankMax(int16_t(rankMax));
    player.__set_Form(int8_t(form));
    player.__set_Advance(int8_t(advance));
    player.__set_Property(clubsim::structs::PLAYER_PROPERTY::PROPERTY_FORCE);
    player.__set_Profile(profile);
    return player;
}

Goods goods(int category, int rank, int dropOut, const std::string& profile, int quantity) {
    Goods item;
    item.__set_Id(40 + category);
    item.__set_Name("Packaged goods");
    item.__set_Category(clubsim::structs::CategoryType::type(category));
    item.__set_Rank(int8_t(rank));
    item.__set_DropOut(dropOut);
    item.__set_Profile(profile);
    item.__set_Quantity(quantity);
    return item;
}

// The picture a holder's web picture shows, or null.
engine::Sprite* webPicture(engine::Node* holder) {
    for (engine::Node* child : holder->getChildren()) {
        if (auto* picture = dynamic_cast<QuorvelLib::QvrlWebImage*>(child))
            return dynamic_cast<engine::Sprite*>(picture->getCurrentImage());
    }
    return nullptr;
}

// The texture of the picture a holder's web picture shows.
std::string webPictureFile(engine::Node* holder) {
    engine::Sprite* shown = webPicture(holder);
    return shown ? shown->getTexturePath() : "";
}

// The world position of a node's centre.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

class ResourceCardsTest : public testsupport::PackagedResourceTest {
protected:
    void SetUp() override {
        PackagedResourceTest::SetUp();
        store = tq::GlobalData::sharedGlobalData();
        ASSERT_TRUE(store->loadConfig()) << logText();
        QuorvelLib::loadTextTable(QuorvelLib::TextManager::sharedTextManager(), "res/texts/text.dat");
        stage = startStage();
        engine::Log::clearCaptured();
    }

    // A holder on the stage, as a screen's layout would give it.
    engine::Node* holder() {
        engine::Node* node = engine::Node::create();
        stage->addChild(node);
        return node;
    }

    tq::GlobalData* store = nullptr;
    engine::Scene* stage = nullptr;
};

TEST_F(ResourceCardsTest, PlayerCardsHoldEveryChildAnimationAndPicture) {
    struct Layout {
        bool mini, withName;
    };
    for (const Layout layout : {Layout{false, false}, Layout{true, false}, Layout{true, true}}) {
        for (int form : {0, 1, 2, -1}) {
            for (int advance : {0, 1, 12}) {
                SCOPED_TRACE(testing::Message() << "mini " << layout.mini << " name " << layout.withName
                                                << " form " << form << " advance " << advance);
                engine::Node* target = holder();
                Player player = card(3, 5, form, advance, "player_001.png");
                tq::PlayerCardWidgets::setPlayerCard(player, target, layout.mini, layout.withName,
                                                     advance > 1, false);
                EXPECT_NE(target->getChildByTag(tq::PlayerCardWidgets::kCardTag), nullptr);
                // The card's own picture shows from the packaged profiles at once.
                engine::Node* photo =
                    engine::ui::findNodeByName(target, "photo", engine::ui::Lookup::Optional);
                ASSERT_NE(photo, nullptr);
                EXPECT_NE(webPictureFile(photo).find("res/images/profiles/player_001.png"),
                          std::string::npos);
                // It sits in the frame: the picture's centre near the frame's.
                engine::Sprite* picture = webPicture(photo);
                engine::Node* frame = engine::ui::findNodeByName(target, "bg", engine::ui::Lookup::Optional);
                ASSERT_TRUE(picture && frame);
                EXPECT_NEAR(centreOf(picture).x, centreOf(frame).x, 1.0f);
                EXPECT_NEAR(centreOf(picture).y, centreOf(frame).y, 10.0f);
                tq::PlayerCardWidgets::setPlayerCard(player, target, layout.mini, layout.withName, false,
                                                     true);
            }
        }
    }
    for (int rank = 0; rank <= 9; ++rank) {
        SCOPED_TRACE(rank);
        tq::PlayerCardWidgets::setCardRank(holder(), rank, 9, true, true);
        tq::PlayerCardWidgets::setCardRank(holder(), rank, rank, false, false);
    }
    // The reward list's card and a detail view of the same record.
    engine::Node* entry = engine::LayoutLoader::createNode(tq::RewardListWidget::kPlayerLayout);
    ASSERT_NE(entry, nullptr);
    holder()->addChild(entry);
    Player player = card(9, 9, 0, 5, "player_024.png");
    tq::PlayerCardWidgets::setPlayerCardDataNew(player, entry);
    testsupport::advance(0.2);
    EXPECT_EQ(engine::Log::captured(), std::vector<std::string>()) << logText();
}

TEST_F(ResourceCardsTest, GoodsAndFragmentCardsHoldEveryChildAndPicture) {
    for (int category : {2, 3, 5}) {
        Goods item = goods(category, 1, 0, "goods_001.png", 1);
        tq::GoodsCardWidgets::setGoodsCard(holder(), item);
        tq::GoodsCardWidgets::setGoodsCardHD(holder(), item);
    }
    for (int rank : {0, 1, 2, 5, 7, 9}) {
        for (int dropOut : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "rank " << rank << " drop " << dropOut);
            Goods fragment = goods(4, rank, dropOut, "player_002.png", 3);
            tq::GoodsCardWidgets::setGoodsCard(holder(), fragment);
            tq::GoodsCardWidgets::setGoodsCardHD(holder(), fragment);
            engine::Node* piece = engine::LayoutLoader::createNode(tq::RewardListWidget::kFragmentLayout);
            ASSERT_NE(piece, nullptr);
            holder()->addChild(piece);
            tq::GoodsCardWidgets::setPieceDataNew(fragment, piece);
        }
    }
    // A goods card shows its packaged picture.
    engine::Node* target = holder();
    Goods item = goods(2, 1, 0, "goods_012.png", 1);
    tq::GoodsCardWidgets::setGoodsCard(target, item);
    testsupport::advance(0.2);
    engine::Node* photo = engine::ui::findNodeByName(target, "photo", engine::ui::Lookup::Optional);
    ASSERT_NE(photo, nullptr);
    EXPECT_NE(webPictureFile(photo).find("res/images/profiles/goods_012.png"), std::string::npos);
    EXPECT_EQ(engine::Log::captured(), std::vector<std::string>()) << logText();
}

TEST_F(ResourceCardsTest, RewardRowsOfEveryKindHoldEveryChildAndPicture) {
    clubsim::structs::structRewardBrief brief;
    clubsim::structs::structPlayerBrief player;
    player.__set_PlayerId(3);
    player.__set_UniqueID(103);
    player.__set_Name("Rewarded Player");
    player.__set_Rank(clubsim::structs::RankDef::RANK_ELITE);
    player.__set_RankMax(clubsim::structs::RankDef::RANK_ELITE_PLUS);
    player.__set_Profile("player_003.png");
    brief.Players.push_back(player);
    brief.__set_PlayersVip(2);
    for (int32_t* amount : {&brief.SoftMoney, &brief.Crystal, &brief.SkillDrug, &brief.SkillLocker,
                            &brief.HardMoney, &brief.Stimulant, &brief.BallSoul, &brief.Exp, &brief.Joker}) {
        *amount = 25;
    }
    brief.__set_Energy(25);
    brief.__set_VIP(3);
    brief.__set_SoftMoneyVip(2);
    brief.__set_HardMoneyVip(3);
    for (const Goods& item : {goods(2, 1, 0, "goods_003.png", 4), goods(4, 7, 1, "player_004.png", 2),
                              goods(7, 0, 0, "commodity_001.png", 1)}) {
        clubsim::structs::structGoodsBrief entry;
        entry.__set_Id(item.Id);
        entry.__set_Name(item.Name);
        entry.__set_Category(clubsim::structs::CategoryType::type(item.Category));
        entry.__set_Rank(item.Rank);
        entry.__set_DropOut(item.DropOut);
        entry.__set_Profile(item.Profile);
        entry.__set_Quantity(item.Quantity);
        brief.Goods.push_back(entry);
    }
    brief.__set_GoodsVip(2);
    engine::Node* list = holder();
    tq::RewardListWidget::setRewardList(list, brief, 5);
    EXPECT_EQ(list->getChildrenCount(), 1u + 11u + 3u) << "the player, eleven currency rows and three goods";
    testsupport::advance(0.2);
    EXPECT_EQ(engine::Log::captured(), std::vector<std::string>()) << logText();
}

TEST_F(ResourceCardsTest, FocusPointerFingerFindsItsFrames) {
    engine::Node* finger = tq::tv_res::getMe()->createShouzhi();
    ASSERT_NE(finger, nullptr);
    stage->addChild(finger);
    engine::Animation* animation =
        engine::AnimationCache::shared().getAnimation(tq::tv_res::kFingerAnimation);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 4u);
    testsupport::advance(0.3);
    EXPECT_EQ(engine::Log::captured(), std::vector<std::string>()) << logText();
}

}  // namespace
