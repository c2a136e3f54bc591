/*
 * Turns a reward bundle into a flat list of entries and deals them out page by page on animated
 * cards. setRewards has to run before the popup is initialised, since onInit takes the page count
 * from s_rewards and showPage builds its cards from that list through buildEntry. Entries for
 * players and goods point into s_rewardsData, so the two statics must be refilled together. The
 * page buttons move currentPage and redraw, while onBack either hands a saved level-up to
 * GlobalData or closes the popup once the deal animation is over.
 */
#include "ui/MenuFragResult.h"

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// buildEntry looks for this tag in the holder that setPlayerCard has filled, so both sides have to
// use the same number.
constexpr int kPlayerCardTag = 255;

// Kinds 0 to 10: the icon sprite and the name's text id (0: the literal of kind 10).
const struct {
    // Rows are indexed by RewardEntry::kind, so moving one would give a reward another's icon and
    // name; kind 4 from setRewards, for example, lands on "stateDrug".
    const char* icon;
    int textId;
} kCurrencies[MenuFragResult::kKindCount] = {
    {"softMoney", 16}, {"HardMoney", 20},   {"energy", 22},    {"ballSoul", 23},
    {"stateDrug", 21}, {"skillLocker", 19}, {"skillDrug", 18}, {"crystal", 17},
    {"exp", 1713},     {"joker", 24},       {"liquan", 0},
};

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name, Seek::Optional)) text->setString(value);
}

void setShown(engine::Node* root, const char* name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(shown);
}

}  // namespace

clubsim::structs::structRewards MenuFragResult::s_rewardsData;
std::vector<MenuFragResult::RewardEntry> MenuFragResult::s_rewards;
bool MenuFragResult::m_islevelup = false;
clubsim::structs::Userbase MenuFragResult::m_userbase;
int MenuFragResult::m_oldlevel = 0;

void MenuFragResult::setRewards(const clubsim::structs::structRewards& rewards) {
    m_islevelup = false;
    // The copy comes first because the entries below store addresses inside s_rewardsData;
    // addresses inside the caller's argument would dangle once that argument is gone.
    s_rewardsData = rewards;
    // The old entries point into the data just overwritten, so they are dropped before new ones
    // are added.
    s_rewards.clear();
    const clubsim::structs::structRewards& r = s_rewardsData;
    auto add = [](int kind, int value, const void* record) {
        s_rewards.push_back(RewardEntry{kind, value, record});
    };
    // The order of the pairs is the order on the cards and differs from the numeric order: kind 10
    // follows kind 3. The casts reread Energy and VIP as signed 16-bit and 8-bit numbers, so a VIP
    // byte of 0xFF becomes -1 and is skipped by the test below.
    const int amounts[][2] = {{0, r.SoftMoney},
                              {1, r.HardMoney},
                              {2, static_cast<int16_t>(r.Energy)},
                              {3, r.BallSoul},
                              {10, r.LiQuan},
                              {5, r.SkillLocker},
                              {7, r.Crystal},
                              {6, r.SkillDrug},
                              {4, r.Stimulant},
                              {9, r.Joker},
                              {12, static_cast<int8_t>(r.VIP)}};
    for (const auto& amount : amounts) {
        if (amount[1] > 0) add(amount[0], amount[1], nullptr);
    }
    // The loop variable must be a reference: &player.second has to be the address inside
    // s_rewardsData, not that of a copy that dies with the iteration.
    for (const auto& player : r.Players) add(13, player.first, &player.second);
    if (r.Exp > 0) add(8, r.Exp, nullptr);
    // Category 7 becomes the plain row of kind 11, other categories the goods card of kind 14.
    // buildEntry draws both from the record, not from the id kept in value.
    for (const auto& goods : r.Goods) add(goods.Category == 7 ? 11 : 14, goods.Id, &goods);
}

void MenuFragResult::save(bool levelUp, const clubsim::structs::Userbase& userbase, int oldLevel) {
    m_islevelup = levelUp;
    if (!levelUp) return;
    m_userbase = userbase;
    m_oldlevel = oldLevel;
}

bool MenuFragResult::onInit() {
    loadCSB(kLayout);
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    for (int kind = 0; kind < kKindCount; ++kind) {
        rewardIconNames[kind] = kCurrencies[kind].icon;
        rewardNames[kind] = kCurrencies[kind].textId ? texts->getText(kCurrencies[kind].textId)
                                                     : QuorvelLib::fixedText("万能礼券");
    }
    // Rounds up to whole pages: 5 entries give 9 / 5 = 1, 6 give 10 / 5 = 2, and an empty list
    // gives 4 / 5 = 0.
    pageCount = static_cast<int>((s_rewards.size() + kPerPage - 1) / kPerPage);

    engine::Node* root = getRootNode();
    struct Wiring {
        const char* name;
        engine::Vec2 offset;
        void (MenuFragResult::*handler)(engine::Ref*, engine::ui::TouchEventType);
    };
    const Wiring buttons[] = {{"btnOk", engine::Vec2(100, 0), &MenuFragResult::onBack},
                              {"btnNext", engine::Vec2(0, 0), &MenuFragResult::onNext},
                              {"btnPrev", engine::Vec2(50, 0), &MenuFragResult::onPrev}};
    for (const Wiring& wiring : buttons) {
        auto* button = seek<engine::ui::Button>(root, wiring.name);
        if (!button) continue;
        // The lambda captures this pointer by value because the wiring table is a local that is
        // gone by the time a button is touched.
        auto handler = wiring.handler;
        button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
            (this->*handler)(sender, type);
        });
        registersimplebutton(wiring.name, button, wiring.offset);
    }
    initex(this);

    const bool paged = pageCount > 1;
    setShown(root, "btnPrev", paged);
    setShown(root, "btnNext", paged);
    setShown(root, "page", paged);
    if (auto* shine = seek<engine::Node>(root, "shine", Seek::Optional)) {
        QuorvelLib::rotateNode(shine, 100.0f);
        QuorvelLib::scaleBounceNode(shine, 1.3f, 1.1f, 2.0f);
    }
    // showPage and showPageNumber both read currentPage, so it is set before either runs.
    currentPage = 0;
    showPage(true);
    showPageNumber();
    setShown(root, "baoji", baoji > 1);
    // The multiplier is read just once, here, so setBaoji has no visible effect after onInit;
    // values of 1 or less leave the text hidden.
    if (baoji > 1) setText(root, "baoji", textWith(1549, baoji));
    QuorvelLib::SoundUtils::playSfx("res/sounds/gotStar5.mp3");
    return true;
}

void MenuFragResult::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuFragResult::showPageNumber() {
    setText(getRootNode(), "page", QuorvelLib::string_format("%d/%d", currentPage + 1, pageCount));
}

// Builds the node for one entry, choosing the layout by kind: a player card, a goods card, or the
// common row whose parts are filled or hidden to suit.
engine::Node* MenuFragResult::buildEntry(const RewardEntry& entry) {
    GlobalData* data = GlobalData::sharedGlobalData();
    if (entry.kind == 13) {
        engine::Node* holder = engine::Node::create();
        // The cast is well defined because the record lies in s_rewardsData, which is not itself
        // const. Anything written through this reference would change the stored rewards.
        auto& player = *static_cast<clubsim::structs::Player*>(const_cast<void*>(entry.record));
        data->setPlayerCard(player, holder, false, false, false, false);
        if (engine::Node* card = holder->getChildByTag(kPlayerCardTag)) {
            card->setContentSize(engine::Size(258, 325));
            card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            setShown(card, "state", false);
            setShown(card, "advance", false);
        }
        QuorvelLib::flowNode(holder, 2, 1);
        return holder;
    }
    if (entry.kind == 14) {
        engine::Node* holder = engine::Node::create();
        if (engine::Node* card = engine::LayoutLoader::createNode(kGoodsCardLayout)) {
            card->setContentSize(engine::Size(258, 325));
            card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            holder->addChild(card);
            auto& goods = *static_cast<clubsim::structs::Goods*>(const_cast<void*>(entry.record));
            data->setGoodsCard(card, goods);
        }
        QuorvelLib::flowNode(holder, 3, 1);
        return holder;
    }
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    // An empty node stands in for a row that failed to load, because showPage calls setName on the
    // result without a null test.
    if (!row) return engine::Node::create();
    row->setContentSize(engine::Size(257, 325));
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // This bound keeps the index within rewardNames and rewardIconNames, which hold kKindCount =
    // 11 elements each.
    if (entry.kind <= 10) {
        setText(row, "num", QuorvelLib::string_format("x%d", entry.value));
        setText(row, "name", rewardNames[entry.kind]);
        loadsprite(seek<engine::Sprite>(row, "icon", Seek::Optional), rewardIconNames[entry.kind]);
    } else if (entry.kind == 11) {
        auto* goods = static_cast<const clubsim::structs::Goods*>(entry.record);
        setShown(row, "icon", false);
        setText(row, "num", QuorvelLib::string_format("x%d", goods->Quantity));
        setText(row, "name", goods->Name);
        if (auto* picture = seek<engine::Node>(row, "webImage", Seek::Optional))
            data->addgoodCommodity(picture, goods->Profile);
    } else if (entry.kind == 12) {
        setShown(row, "icon", false);
        setShown(row, "num", false);
        setShown(row, "vip", true);
        // The level is part of the sprite name: a value of 3 loads "vipb_3" and is labelled
        // "VIP3".
        loadsprite(seek<engine::Sprite>(row, "vip", Seek::Optional),
                   QuorvelLib::string_format("vipb_%d", entry.value));
        setText(row, "name", QuorvelLib::string_format("VIP%d", entry.value));
    }
    return row;
}

void MenuFragResult::showPage(bool firstDeal) {
    if (s_rewards.empty()) return;
    engine::Node* root = getRootNode();
    engine::Node* positions[kPerPage] = {};
    // All five positions are cleared, not just those about to be filled, or a short last page
    // would keep cards of the page before it.
    for (int i = 0; i < kPerPage; ++i) {
        positions[i] = seek<engine::Node>(root, QuorvelLib::string_format("cp%d", i));
        if (positions[i]) positions[i]->removeAllChildren();
    }
    // With 12 entries, page index 2 starts at entry 10 and places 2 cards, which selects
    // "refreshcard2" below.
    const size_t first = static_cast<size_t>(currentPage) * kPerPage;
    int placed = 0;
    for (size_t i = first; i < s_rewards.size() && placed < kPerPage; ++i, ++placed) {
        engine::Node* holder = buildEntry(s_rewards[i]);
        holder->setName(QuorvelLib::string_format("entry%d", placed));
        if (positions[placed]) positions[placed]->addChild(holder);
    }
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kLayout);
    if (!timeline || !root) return;
    const std::string animation = QuorvelLib::string_format(firstDeal ? "card%d" : "refreshcard%d", placed);
    // Cleared before the animation starts, since onBack refuses to close the popup while this is
    // false.
    cardsAnimDone = false;
    timeline->setAnimationEndCallFunc(animation, [this] { cardsAnimDone = true; });
    root->runAction(timeline);
    // An animation that does not start would not report its end either, so the flag is restored
    // here to keep the popup closable.
    if (!timeline->play(animation, false)) cardsAnimDone = true;
}

void MenuFragResult::onNext(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // On the last page the index stays put and nothing is redrawn: with 2 pages and index 1, 2 >=
    // 2 holds. With no pages the index falls back to 0.
    if (currentPage + 1 >= pageCount) {
        currentPage = pageCount > 0 ? pageCount - 1 : 0;
        return;
    }
    ++currentPage;
    showPageNumber();
    showPage(false);
}

void MenuFragResult::onPrev(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (currentPage <= 0) {
        currentPage = 0;
        return;
    }
    --currentPage;
    showPageNumber();
    showPage(false);
}

void MenuFragResult::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (m_islevelup) {
        m_islevelup = false;
        GlobalData* data = GlobalData::sharedGlobalData();
        // The current record must be kept as the old one before it is replaced, because
        // MenuLevelUp::onInit works out its gains from the difference between the two.
        data->setOldUserbase(data->getUserbase());
        data->setUserbase(m_userbase);
        if (m_oldlevel < m_userbase.Level) {
            auto* levelUp = new MenuLevelUp();
            // The popup is not yet in the autorelease pool at this point, so the failure path has
            // to delete it by hand; autorelease follows only after a successful init.
            if (!levelUp->setInitParams() || !levelUp->initChecked()) {
                delete static_cast<engine::Ref*>(levelUp);
                return;
            }
            levelUp->autorelease();
            QuorvelLib::Director::pushScene(levelUp);
        }
        return;
    }
    // A tap during the deal animation is ignored. The level-up branch above does not wait for it.
    if (cardsAnimDone) QuorvelLib::Director::popScene();
}

}  // namespace tq
