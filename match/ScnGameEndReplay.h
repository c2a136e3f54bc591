#pragma once
// The result screen of a replayed match (watched again from the settlement screen, a
// championship bracket or the notice centre), pushed over the playback instead of ScnGameEnd:
// the same names, scores and goal list under a neutral end animation, no analysis, no music
// change. Its next button goes back to where the replay was started: two screens down to a
// settlement screen still on the stack, otherwise through the return-loading screen in replay
// mode. The back key does nothing.
#include <vector>

#include "match/GoalDetailList.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class ScnGameEndReplay : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/ingames/ccbGameEndReplay.csb";

    bool onInit() override;
    void onUpdate(float dt) override;
    void back() override {}

    void initbutton();
    void initDetailList();
    void realcreateinfo(const JiLvinfo& row);
    void onNext(engine::Ref* sender, engine::ui::TouchEventType type);

    const std::vector<JiLvinfo>& getPendingRows() const { return pendingRows.pending(); }
    engine::ui::ScrollView* getDetailList() const { return detailList; }

private:
    const float listWidth = 700;
    const float viewHeight = 280;
    const int visibleLines = 5;
    const float lineHeight = 55;
    LazyList pendingRows;
    engine::ui::ScrollView* detailList = nullptr;
};

}  // namespace tq
