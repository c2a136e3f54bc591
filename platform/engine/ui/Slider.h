#pragma once
// A slider: a bar, its filled part and a ball, at an integer percent from 0 to 100 (clamped
// when set).
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class Slider : public Widget {
public:
    static Slider* create();
    // Touches on.
    bool init() override;

    void loadBarTexture(const std::string& path) { bar_ = path; }
    void loadProgressBarTexture(const std::string& path) { progress_ = path; }
    void loadSlidBallTextureNormal(const std::string& path) { ball_ = path; }
    const std::string& getBarTexturePath() const { return bar_; }
    const std::string& getProgressBarTexturePath() const { return progress_; }
    const std::string& getBallTexturePath() const { return ball_; }

    void setPercent(int percent);
    int getPercent() const { return percent_; }

protected:
    Slider() = default;

private:
    std::string bar_;
    std::string progress_;
    std::string ball_;
    int percent_ = 0;
};

}  // namespace ui
}  // namespace engine
