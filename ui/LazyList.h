#pragma once
// The lazily built list every list screen shares: the screen queues one pending row per list
// entry (where the row goes in the list's inner container and which data it shows) and builds
// a row's widgets only when the row comes into the visible band of the list, each row exactly
// once. A long list therefore costs no more at opening than a short one.
//
//   // in onInit, after sizing the inner container:
//   rows.bind(list, [this](const tq::JiLvinfo& row) { buildRow(row); }, 55);
//   for (...) rows.add(tq::JiLvinfo{0, y, index, 0, 0});
//   rows.update();                       // the rows already in view
//   // in onUpdate, after MenuCommon::onUpdate:
//   rows.update();
//
// Band (vertical list): with c the y of the inner container's position, a row at y is built
// when -margin - c <= y <= viewHeight - c, so rows up to one margin below the view are ready
// before they show. A horizontal list does the same along x with the view's width.
//
// Rows that stand on their place and reach up from it (or right, in a horizontal list) give
// their length with setExtent: such a row is built as soon as any part of it comes within the
// band, -margin - c <= y + length and y <= viewHeight - c, so a tall row does not wait until
// its foot is near the view.
#include <functional>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// The most entries of one server answer that a list screen makes rows for. A list the game
// shows is a few dozen long; an answer of more (broken or hostile) is cut to its first
// kMaxAnswerRows entries with a log line, so that building and registering its rows cannot
// hold the main thread.
constexpr size_t kMaxAnswerRows = 500;
// How many of n entries a screen takes: n, or kMaxAnswerRows with "<what>: <n> entries, the
// first <cap> shown" logged.
size_t answerRowsTaken(size_t n, const char* what);

// One pending row: its place in the inner container, the index of its data in the list's
// source, a sort key (rank, tag) and a spare word.
struct JiLvinfo {
    float x = 0;
    float y = 0;
    int index = 0;
    int key = 0;
    int extra = 0;
};

// Orders rows by key, larger first (a strict weak order).
bool sortMothedDescending(const JiLvinfo& a, const JiLvinfo& b);

class LazyList {
public:
    enum class Axis { Vertical, Horizontal };
    using Builder = std::function<void(const JiLvinfo&)>;
    // The length of a row along the list's axis.
    using Extent = std::function<float(const JiLvinfo&)>;

    // The list is not owned: the screen owns both. Binding again forgets the pending rows and
    // the extent.
    void bind(engine::ui::ScrollView* list, Builder builder, float margin, Axis axis = Axis::Vertical);
    // After bind: the rows' lengths (none: every row is tested at its place alone).
    void setExtent(Extent extent) { extent_ = std::move(extent); }
    void add(const JiLvinfo& row) {
        pending_.push_back(row);
        changed_ = true;
    }
    void clear() { pending_.clear(); }

    // Builds, in queue order, every pending row inside the band and forgets it; returns how
    // many were built. Nothing without a list. A frame in which the list neither scrolled nor
    // changed size and no row was queued looks at no row: nothing can have come into the band.
    int update();

    // After a row left a vertical list: the rows close up. The built rows (the inner
    // container's children, in child order) take places 0, 1, ... and slide there in
    // slideSeconds; the pending rows take the next places in queue order and keep their data
    // index. The inner container takes innerSize(total) and a scroll percentage strictly
    // between 0 and 100 is kept. Returns the total of built and pending rows.
    using Place = std::function<engine::Vec2(int place, int total)>;
    using InnerSize = std::function<engine::Size(int total)>;
    int closeUp(const Place& place, const InnerSize& innerSize, float slideSeconds = 0.3f);

    const std::vector<JiLvinfo>& pending() const { return pending_; }
    // The pending rows, for a screen whose source lost an entry: their data indexes follow it.
    std::vector<JiLvinfo>& pendingRows() {
        changed_ = true;
        return pending_;
    }
    engine::ui::ScrollView* list() const { return list_; }

private:
    engine::ui::ScrollView* list_ = nullptr;
    Builder builder_;
    Extent extent_;
    float margin_ = 0;
    Axis axis_ = Axis::Vertical;
    std::vector<JiLvinfo> pending_;
    // The rows built by the current update (kept for its storage).
    std::vector<JiLvinfo> inBand_;
    // What the last update looked at: the inner container's place along the axis and the view's
    // length; a queued or changed row looks again.
    bool changed_ = true;
    float lastPlace_ = 0;
    float lastView_ = 0;
};

}  // namespace tq
