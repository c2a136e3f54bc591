/*
 * Places the rows of the guild lists, sizes the scrolling container and wires each row's detail
 * button. rowY and innerHeight rest on the same test, whether n exceeds the rows that fit, so a
 * caller must give both the same n and heights or rows and container disagree.
 */
#include "screens/social/GuildRows.h"

#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/LazyList.h"
#include "ui/ScreenLookup.h"
#include "ui/focus/CBaseKeyState.h"

namespace tq::guildrows {

namespace {

int rowsThatFit(float rowHeight, float listHeight) {
    // The cast drops the fraction, so a partly visible row does not count; a height of zero or
    // less gives 0 instead of dividing by it.
    return rowHeight > 0 ? int(listHeight / rowHeight) : 0;
}

}  // namespace

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

int userId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

bool clicked(engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    return true;
}

float rowY(int i, int n, float rowHeight, float listHeight) {
    // Rows of 100 in a 250 list: two stand at 150 and 50; three no longer fit and stand at 300,
    // 200 and 100.
    return n > rowsThatFit(rowHeight, listHeight) ? rowHeight * float(n - i) : listHeight - rowHeight * float(i + 1);
}

float innerHeight(int n, float rowHeight, float listHeight) {
    return n > rowsThatFit(rowHeight, listHeight) ? rowHeight * float(n + 1) : 0.0f;
}

engine::ui::Button* wireDetail(engine::Node* row, const char* name, CBaseKeyState& focus, const std::string& key,
                               engine::ui::Widget::TouchEventCallback onPress) {
    auto* detail = seek<engine::ui::Button>(row, name);
    if (!detail) return nullptr;
    detail->setSwallowTouches(false);
    detail->addTouchEventListener(std::move(onPress));
    focus.registersimplebutton(key.c_str(), detail, kRowPointer);
    return detail;
}

void placeRow(engine::ui::ScrollView* list, engine::Node* row, const JiLvinfo& at, int tag) {
    row->setTag(tag);
    row->setPosition(engine::Vec2(at.x, at.y));
    list->addChild(row);
}

}  // namespace tq::guildrows
