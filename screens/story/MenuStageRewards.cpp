// The stage map's reward panel (MenuStage.h): while the chapter is unfinished its clear rewards
// (player cards of a normal chapter, goods of a hard one), once it is finished its full-star
// diamonds with a claim button when every stage has three stars. Panel
// "res/uis/ctrls/CtrlChapterReward.csb".
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "receiveChapterHardMoney_types.h"
#include "reward_types.h"
#include "screens/story/MenuStage.h"
#include "screens/story/StoryRules.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using clubsim::structs::MatchMode;

// setRewards decides whether the panel appears and which side it shows, and it wires the claim
// button when the stars are complete. A press goes through onGetReward to the server, and
// answerChapterDiamonds then books the diamonds, marks the chapter as paid and takes the panel
// down. rewardPanel and rewardFocus have to be cleared together with the nodes, since a later
// setRewards reuses a panel that is still set.
const engine::Vec2 kFocusOrigin(100, 0);

// A filled slot's card view: the filler's child of tag 255.
void shapeSlotCard(engine::Node* slot) {
    if (engine::Node* card = slot->getChildByTag(255)) {
        // The anchor is the middle of the card's bottom edge, so the card stands on its position
        // and grows upwards.
        card->setContentSize(engine::Size(258, 326));
        card->setAnchorPoint(engine::Vec2(0.5f, 0));
    }
}

}  // namespace

void MenuStage::setRewards() {
    GlobalData* store = GlobalData::sharedGlobalData();
    const MatchMode::type mode = store->getCurGameMode();
    if (mode == MatchMode::MODE_EVENT) return;
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    if (!chapter) return;
    const int index = store->getCurChapter();
    // Three stars for each stage: a chapter of 8 stages needs 24.
    const int most = 3 * int(chapter->ClubList.size());
    // False only when the diamonds were received and all stars are present.
    const bool starRewardPending = !chapter->RewardHardMoneyReceived || totalStars < most;
    const auto& user = store->getUserbase();
    // The stage id divided by 100 is compared with the chapter's number counted from 1. With
    // LastNormalId 305 the result is 3, so index 2 is unfinished and index 1 is finished. In hard
    // mode both conditions belong to the first branch, and reaching the last stage id makes even
    // the final chapter finished.
    const bool unfinished = mode == MatchMode::MODE_HARD ? index + 1 >= user.LastHardId / 100 &&
                                                               user.LastHardId != store->getLastStageId()
                                                         : index + 1 >= user.LastNormalId / 100;
    if (!unfinished && !starRewardPending) return;

    if (!rewardPanel) {
        engine::Node* holder = seek<engine::Node>(getRootNode(), "nodeRewards");
        rewardPanel = engine::LayoutLoader::createNode(kRewardLayout);
        if (!holder || !rewardPanel) {
            // Cleared so that a later call tries again instead of filling a panel that isn't in
            // the scene.
            rewardPanel = nullptr;
            return;
        }
        holder->addChild(rewardPanel);
    }
    if (unfinished) {
        story::playTimeline(kRewardLayout, rewardPanel, "cards", false);
        // Cards beyond the slots of the layout are left out.
        if (mode == MatchMode::MODE_HARD) {
            // Slots are named from 1, so entry 0 goes to nodeCard1. A slot missing from the layout
            // skips just its own entry.
            for (size_t k = 0; k < chapter->RewardGoodsList.size() && k < size_t(kRewardSlots); ++k) {
                engine::Node* slot =
                    seek<engine::Node>(rewardPanel, QuorvelLib::string_format("nodeCard%zu", k + 1));
                if (!slot) continue;
                store->setGoodsCard(slot, chapter->RewardGoodsList[k]);
                shapeSlotCard(slot);
            }
        } else {
            for (size_t k = 0; k < chapter->RewardPlayerList.size() && k < size_t(kRewardSlots); ++k) {
                engine::Node* slot =
                    seek<engine::Node>(rewardPanel, QuorvelLib::string_format("nodeCard%zu", k + 1));
                if (!slot) continue;
                store->setPlayerCard(chapter->RewardPlayerList[k], slot, false, false, false, false);
                // Follows the filler, because the child that it resizes has to exist first.
                shapeSlotCard(slot);
            }
        }
        // Ends here so that the claim button is not wired while the chapter is unfinished.
        return;
    }
    story::playTimeline(kRewardLayout, rewardPanel, "diamond", false);
    if (auto* shine = seek<engine::Node>(getRootNode(), "shine")) QuorvelLib::rotateNode(shine, 100.0f);
    story::setLabel(rewardPanel, "diamond", QuorvelLib::string_format("x %d", chapter->RewardHardMoney));
    // Getting this far means the star reward is pending, and with all stars present that can only
    // mean it wasn't received yet. So the button is never enabled here for diamonds already paid.
    // At 23 of 24 stars the amount is shown but the button is left alone.
    if (totalStars >= most) {
        if (auto* claim = seek<engine::ui::Button>(rewardPanel, "btnGetReward")) {
            enableoutline(claim);
            claim->setVisible(true);
            story::onTouch(claim, this, &MenuStage::onGetReward);
            rewardFocus.registersimplebutton("", claim, kFocusOrigin);
        }
    }
}

void MenuStage::onGetReward(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    GlobalData* store = GlobalData::sharedGlobalData();
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    if (!chapter) return;
    clubsim::transport::receiveChapterHardMoney::Request request;
    request.__set_ClientInfo(store->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    // The last digit carries the mode: chapter 3 is sent as 30 in normal mode and 31 in hard mode.
    request.__set_ChapterId(
        int16_t(chapter->Id * 10 + (store->getCurGameMode() == MatchMode::MODE_HARD ? 1 : 0)));
    sendBinaryRequestone(kChapterDiamondsCode, &request, nullptr);
    showWebHint();
}

void MenuStage::answerChapterDiamonds(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::receiveChapterHardMoney::Response answer;
    // On failure the panel and its button stay, so the claim can be pressed again.
    if (!takeAnswer(response, answer) || answer.Result != 0) return;
    GlobalData* store = GlobalData::sharedGlobalData();
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    if (!chapter) return;
    // With this flag and all stars, setRewards returns early for a finished chapter and doesn't
    // build the panel again.
    chapter->__set_RewardHardMoneyReceived(true);
    clubsim::structs::structRewards reward;
    reward.__set_HardMoney(chapter->RewardHardMoney);
    store->insertRewardsToUserBase(reward);
    // The reward is handed over statically before the push, which takes no arguments.
    MenuFragResult::setRewards(reward);
    QuorvelLib::pushScreen<MenuFragResult>();
    if (auto* holder = seek<engine::Node>(getRootNode(), "nodeRewards")) holder->removeAllChildren();
    // The node has just been removed from its holder; a pointer kept here would make setRewards
    // fill the removed panel.
    rewardPanel = nullptr;
    rewardFocus.forget();
    up();
}

}  // namespace tq
