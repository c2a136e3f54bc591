#include "ui/LazyList.h"

#include "platform/engine/IntervalActions.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"

namespace tq {

bool sortMothedDescending(const JiLvinfo& a, const JiLvinfo& b) {
    return a.key > b.key;
}

void LazyList::bind(engine::ui::ScrollView* list, Builder builder, float margin, Axis axis) {
    list_ = list;
    builder_ = std::move(builder);
    extent_ = nullptr;
    margin_ = margin;
    axis_ = axis;
    pending_.clear();
}

int LazyList::update() {
    if (!list_ || !builder_ || pending_.empty()) return 0;
    const bool vertical = axis_ == Axis::Vertical;
    const engine::Vec2 inner = list_->getInnerContainerPosition();
    const float c = vertical ? inner.y : inner.x;
    const float view = vertical ? list_->getContentSize().height : list_->getContentSize().width;
    std::vector<JiLvinfo> inBand;
    std::vector<JiLvinfo> stay;
    for (const JiLvinfo& row : pending_) {
        const float at = vertical ? row.y : row.x;
        const float length = extent_ ? extent_(row) : 0.0f;
        if (-margin_ - c <= at + length && at <= view - c) {
            inBand.push_back(row);
        } else {
            stay.push_back(row);
        }
    }
    // Forget them first: a builder may add rows or bind again.
    pending_.swap(stay);
    for (const JiLvinfo& row : inBand) builder_(row);
    return static_cast<int>(inBand.size());
}

int LazyList::closeUp(const Place& place, const InnerSize& innerSize, float slideSeconds) {
    if (!list_) return 0;
    const std::vector<engine::Node*> built = list_->getInnerContainer()->getChildren();
    const int total = int(built.size() + pending_.size());
    int slot = 0;
    for (engine::Node* row : built) {
        row->stopAllActions();
        row->runAction(engine::MoveTo::create(slideSeconds, place(slot++, total)));
    }
    for (JiLvinfo& row : pending_) {
        const engine::Vec2 at = place(slot++, total);
        row.x = at.x;
        row.y = at.y;
    }
    const float percent = list_->getScrolledPercentVertical();
    list_->setInnerContainerSize(innerSize(total));
    if (percent > 0.0f && percent < 100.0f) list_->jumpToPercentVertical(percent);
    return total;
}

}  // namespace tq
