// The chapter rewards popup (MenuChapterRewards.h). Layout "res/uis/ccbChapterReward.csb".
#include "screens/story/MenuChapterRewards.h"

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "receiveChapterReward_types.h"
#include "screens/story/StoryRules.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Turns the announced code into a title and up to three cards, then carries one pick through to
// the claim. onInit reads the code once into a field, which the later steps use. onGetReward
// stores the button's tag in chosen and sends it, and the answer handler either shows the failure
// box or books the rewards and starts playClaim. Both endings leave through popScene, guarded by a
// check that this popup is the current scene.
const engine::Vec2 kFocusOrigin(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string slotName(const char* format, int number) {
    return QuorvelLib::string_format(format, number);
}

// A filled slot's card button becomes the slot's choice.
void tagCardButton(engine::Node* slot, const char* name, int index) {
    if (auto* button = seek<engine::ui::Button>(slot, name)) {
        button->setTouchEnabled(true);
        button->setTag(index);
    }
}

}  // namespace

bool MenuChapterRewards::onInit() {
    loadCSB(kLayout, true, false, "begin");
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    // Keeps the particles quiet while the user is choosing; onEffect restarts them once the chosen
    // card has arrived in the middle.
    if (auto* effect = seek<engine::ParticleSystemQuad>(root, "effect")) effect->stopSystem();
    initbutton();
    GlobalData* store = data();
    code = store->getUserbase().ChapterReward;

    std::vector<clubsim::structs::Player>* players = nullptr;
    std::vector<clubsim::structs::Goods>* goods = nullptr;
    // This test has to come before the chapter arithmetic: 1 % 10 is also 1, so the tutorial code
    // would otherwise count as a hard chapter with index 1 / 10 - 1 = -1 and be refused.
    if (code == 1) {
        if (auto* title = seek<engine::ui::Text>(root, "chapterName")) {
            title->setString(QuorvelLib::TextManager::sharedTextManager()->getText(2102));
            title->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
        }
        players = &store->getGlobalVals().TutorialRewardPlayerList;
    } else {
        // The last digit selects the list and the rest is the one-based chapter number. Code 31
        // gives hard, index 31 / 10 - 1 = 2, the third hard chapter; code 20 gives normal, index
        // 1.
        const bool hard = code % 10 == 1;
        auto& chapters = hard ? store->getChaptersHard() : store->getChaptersNormal();
        const int index = code / 10 - 1;
        // Code 0, meaning nothing is announced, ends here as well, since 0 / 10 - 1 is -1. The
        // sign is tested before the cast because a negative int would turn into a huge size_t.
        if (index < 0 || size_t(index) >= chapters.size()) {
            engine::log("chapter rewards: %d names no chapter (%zu %s chapters)", code, chapters.size(),
                        hard ? "hard" : "normal");
            return false;
        }
        clubsim::structs::ChapterInfo& chapter = chapters[size_t(index)];
        story::setLabel(root, "chapterName", story::textWith2(2103, code / 10, chapter.Name));
        if (hard) {
            goods = &chapter.RewardGoodsList;
        } else {
            players = &chapter.RewardPlayerList;
        }
    }
    // Cards beyond the layout's slots are left out.
    const size_t count = players ? players->size() : goods->size();
    for (size_t k = 0; k < count && k < size_t(kSlots); ++k) {
        engine::Node* slot = seek<engine::Node>(root, slotName("nodeCard%d", int(k) + 1));
        if (!slot) continue;
        slot->setContentSize(engine::Size(258, 326));
        // With the anchor in the middle, playClaim's MoveTo and ScaleTo act on the card's centre
        // rather than on a corner.
        slot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (players) {
            store->setPlayerCard((*players)[k], slot, false, false, false, false);
            // Slot names count from 1 but tags from 0, so the first card sits in nodeCard1 with
            // tag 0. The tag is the index into the reward list.
            tagCardButton(slot, "btnCardPlayer", int(k));
        } else {
            store->setGoodsCard(slot, (*goods)[k]);
            tagCardButton(slot, "btnCardGoods", int(k));
        }
    }
    return true;
}

void MenuChapterRewards::initbutton() {
    for (int number = 1; number <= kSlots; ++number) {
        auto* button = seek<engine::ui::Button>(getRootNode(), slotName("btnGetReward%d", number));
        story::onTouch(button, this, &MenuChapterRewards::onGetReward);
        registersimplebutton(slotName("btnGetReward%d", number).c_str(), button, kFocusOrigin);
    }
    initex(this);
}

void MenuChapterRewards::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuChapterRewards::onGetReward(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    // Zero-based, as the tags are. The request sends it as ItemIndex, and playClaim later compares
    // it with number - 1 to find the card to keep.
    chosen = story::tagOf(sender);
    engine::log("send ChapterReward %d,ItemIndex %d", code, chosen);
    clubsim::transport::receiveChapterReward::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    request.__set_ChapterReward(int16_t(code));
    request.__set_ItemIndex(int8_t(chosen));
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

// The pop runs only from the box's OK and only if this popup is the current scene by then;
// otherwise popScene would take away whichever scene is on top.
void MenuChapterRewards::showFailure(const std::string& message) {
    MessageBoxEx_Tq::showOk("", message, this, engine::CallFunc::create([this] {
                                if (QuorvelLib::Director::getCurrentScene() == this)
                                    QuorvelLib::Director::popScene();
                            }));
}

void MenuChapterRewards::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests can reach this handler too; only the claim's own code may change
    // the user's data here.
    if (requestCode(response) != kClaimCode) return;
    if (!response->isSucceed()) {
        showFailure(QuorvelLib::TextManager::sharedTextManager()->getText(3));
        return;
    }
    hideWebHint();
    clubsim::transport::receiveChapterReward::Response answer;
    Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    // Bit 0x40 is a flag on top of the result: 64 asks for the achievement check and becomes 0, a
    // success, while 65 becomes 1 and still fails. The test for at least 1 keeps negative results
    // out, because -1 as a signed number has that bit set as well.
    int result = int8_t(answer.Result);
    if (result >= 1 && (result & 0x40)) {
        askAchievementCheck();
        result -= 0x40;
    }
    if (result != 0) {
        showFailure(answer.Message);
        return;
    }
    GlobalData* store = data();
    auto& squad = store->getUserTeam().Players;
    // Writes by key, so a player already in the squad under the same key is replaced by the
    // server's entry and not added twice.
    for (const auto& entry : answer.Rewards.Players) squad[entry.first] = entry.second;
    if (!answer.Rewards.Goods.empty()) store->insertGoodsToBag(answer.Rewards.Goods);
    // Reached only after a successful claim. The field code keeps its old value, so getCode still
    // reports what was claimed.
    store->getUserbase().__set_ChapterReward(0);
    playClaim();
}

void MenuChapterRewards::playClaim() {
    engine::Node* root = getRootNode();
    story::setShown(root, "nodeTitle", false);
    const engine::Vec2 centre(QuorvelLib::Director::s_designWidth * 0.5f,
                              QuorvelLib::Director::s_designHeight * 0.5f);
    for (int number = 1; number <= kSlots; ++number) {
        story::setShown(root, slotName("btnGetReward%d", number).c_str(), false);
        if (number - 1 != chosen) {
            story::setShown(root, slotName("nodeReward%d", number).c_str(), false);
            continue;
        }
        if (auto* card = seek<engine::Node>(root, slotName("nodeCard%d", number))) {
            // Timeline of the chosen card: 0.5 seconds of moving and scaling together, then the
            // particles, then 1.5 seconds of rest before onEnd closes the popup, about 2 seconds
            // in all.
            card->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, centre)),
                                      engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))),
                engine::CallFunc::create([this] { onEffect(); }), engine::DelayTime::create(1.5f),
                engine::CallFunc::create([this] { onEnd(); })));
        }
        if (auto* shine = seek<engine::Node>(root, "nodeShine")) {
            // Starts at nothing, waits 0.2 seconds and grows for 0.3, so the shine reaches full
            // size at 0.5 seconds, just as the card arrives. The other slots have left the loop
            // body through continue, so this runs once.
            shine->setScale(0);
            shine->setVisible(true);
            QuorvelLib::rotateNode(seek<engine::Node>(shine, "shine"), 100.0f);
            shine->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f),
                                         engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
        }
    }
}

void MenuChapterRewards::onEffect() {
    if (auto* effect = seek<engine::ParticleSystemQuad>(getRootNode(), "effect")) effect->resetSystem();
}

void MenuChapterRewards::onEnd() {
    // The delay before this call leaves time for another scene to come on top, hence the check
    // before popping.
    if (QuorvelLib::Director::getCurrentScene() == this) QuorvelLib::Director::popScene();
}

}  // namespace tq
