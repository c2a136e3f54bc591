/*
 * Resolves the state store's current chapter and stage indexes to records, reads daily and VIP
 * allowances, and does small jobs on named nodes for the story screens. The stage lookup goes
 * through the chapter lookup, and both sweep and refresh allowances go through the same VIP table
 * lookup. Nothing is cached here: each call reads the store afresh, so a changed index or level
 * counts from the next call. Failed lookups are mostly logged and answered with null or a
 * fallback, so callers must check the pointers they get.
 */
#include "screens/story/StoryRules.h"

#include <cstdint>

#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/WidgetSearch.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {
namespace story {

// The pointer leads into the store's own list, so a write through it changes the store, and it
// must not be kept across a change of that list.
clubsim::structs::ChapterInfo* currentChapter() {
    GlobalData* data = GlobalData::sharedGlobalData();
    auto& chapters = data->getChapterList();
    const int index = data->getCurChapter();
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || size_t(index) >= chapters.size()) {
        engine::log("story: chapter %d outside the %zu chapters of mode %d", index, chapters.size(),
                    int(data->getCurGameMode()));
        return nullptr;
    }
    return &chapters[size_t(index)];
}

// Null also when the chapter itself is not found; that case has already been logged by
// currentChapter().
clubsim::structs::clubInfo* currentStage() {
    clubsim::structs::ChapterInfo* chapter = currentChapter();
    if (!chapter) return nullptr;
    const int index = GlobalData::sharedGlobalData()->getCurStage();
    if (index < 0 || size_t(index) >= chapter->ClubList.size()) {
        engine::log("story: stage %d outside the %zu stages of chapter %d", index, chapter->ClubList.size(),
                    chapter->Id);
        return nullptr;
    }
    return &chapter->ClubList[size_t(index)];
}

int dailyLimitOf(const clubsim::structs::ClubBase& base) {
    const int limit = int8_t(base.DailyLimit);
    // A limit of 5 stays 5, while 0 and negative values give 99.
    return limit >= 1 ? limit : 99;
}

int dailyCountOf(const clubsim::structs::ClubBase& base) {
    return int8_t(base.DailyCount);
}

const clubsim::structs::structVipItem* vipItemOf(int vipLevel) {
    const auto& table = GlobalData::sharedGlobalData()->getGlobalVals().VIPDef;
    if (table.empty()) {
        engine::log("story: no VIP table; every allowance is 0");
        return nullptr;
    }
    if (vipLevel < 0 || size_t(vipLevel) >= table.size()) {
        engine::log("story: no VIP entry for level %d (%zu entries); the last one is read", vipLevel,
                    table.size());
        // With 16 entries, level 16 reads index 15 and level -1 reads index 0. The empty table has
        // been ruled out above, so front() and back() are valid.
        return vipLevel < 0 ? &table.front() : &table.back();
    }
    return &table[size_t(vipLevel)];
}

int sweepAllowance() {
    // The level byte is read as signed, so a value above 127 arrives as a negative level.
    const auto* item = vipItemOf(int8_t(GlobalData::sharedGlobalData()->getUserbase().VIP));
    return item ? item->WipeOutCount : 0;
}

int refreshAllowance() {
    const auto* item = vipItemOf(int8_t(GlobalData::sharedGlobalData()->getUserbase().VIP));
    return item ? item->RefreshClubCount : 0;
}

namespace {

std::string wording(int textId) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(textId);
}

}  // namespace

std::string textWith2(int textId, int first, int second) {
    return fillTextsAppending(wording(textId), {std::to_string(first), std::to_string(second)});
}

std::string textWith2(int textId, int first, const std::string& second) {
    return fillTextsAppending(wording(textId), {std::to_string(first), second});
}

// The first matching kind of widget takes the text. An absent node is null, fails every cast and
// ends in the log line, as does a node of another kind. A null root returns without a log.
void setLabel(engine::Node* root, const char* name, const std::string& text) {
    if (!root) return;
    engine::Node* node = engine::ui::findNodeByName(root, name, engine::ui::Lookup::Optional);
    if (auto* widget = dynamic_cast<engine::ui::Text*>(node)) {
        widget->setString(text);
    } else if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        font->setString(text);
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        button->setTitleText(text);
    } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    } else {
        engine::log(node ? "missing node,,%s (found, of another kind)" : "missing node,,%s", name);
    }
}

void setShown(engine::Node* root, const char* name, bool shown) {
    if (!root) return;
    if (engine::Node* node = seek<engine::Node>(root, name)) node->setVisible(shown);
}

engine::Timeline* playTimeline(const char* file, engine::Node* node, const std::string& name, bool loop) {
    if (!node) return nullptr;
    engine::Timeline* timeline = engine::Timeline::findOn(node);
    // A timeline made from another file does not know this file's animations, so a new one is
    // created and attached before play().
    if (!timeline || timeline->getSource() != file) {
        timeline = engine::LayoutLoader::createTimeline(file);
        if (!timeline) return nullptr;
        node->runAction(timeline);
    }
    timeline->play(name, loop);
    return timeline;
}

int tagOf(engine::Ref* sender) {
    // The cast of a null sender gives null, so that too returns -1.
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

}  // namespace story
}  // namespace tq
