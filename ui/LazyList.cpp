#include "ui/LazyList.h"

#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"

namespace tq {

size_t answerRowsTaken(size_t n, const char* what) {
    if (n <= kMaxAnswerRows) return n;
    engine::log("%s: %zu entries, the first %zu shown", what, n, kMaxAnswerRows);
    return kMaxAnswerRows;
}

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
    changed_ = true;
}

int LazyList::update() {
    if (!list_ || !builder_ || pending_.empty()) return 0;
    const bool vertical = axis_ == Axis::Vertical;
    const engine::Vec2 inner = list_->getInnerContainerPosition();
    const float c = vertical ? inner.y : inner.x;
    const float view = vertical ? list_->getContentSize().height : list_->getContentSize().width;
    // The extent is the screen's to change, so a list with one always looks.
    if (!changed_ && !extent_ && c == lastPlace_ && view == lastView_) return 0;
    changed_ = false;
    lastPlace_ = c;
    lastView_ = view;
    // The rows in the band leave the queue in place (the others keep their order); they are
    // forgotten before any is built, as a builder may add rows or bind again.
    std::vector<JiLvinfo> inBand;
    inBand.swap(inBand_);
    inBand.clear();
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const JiLvinfo& row = pending_[i];
        const float at = vertical ? row.y : row.x;
        const float length = extent_ ? extent_(row) : 0.0f;
        if (-margin_ - c <= at + length && at <= view - c) {
            inBand.push_back(row);
        } else {
            if (kept != i) pending_[kept] = row;
            ++kept;
        }
    }
    pending_.resize(kept);
    for (const JiLvinfo& row : inBand) builder_(row);
    const int built = static_cast<int>(inBand.size());
    // A builder that bound again or updated from within left its own storage; keep the larger.
    if (inBand.capacity() > inBand_.capacity()) inBand_.swap(inBand);
    return built;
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
    changed_ = true;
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
