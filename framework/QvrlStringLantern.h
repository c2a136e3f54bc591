#pragma once
// A one-line marquee: each string of a list enters at the right edge of the lantern's box,
// vertically centred, moves 2 units left per frame until it has left the box on the left, and the
// next string starts in the frame after. With random set the list repeats for ever; without, the
// lantern stays empty after the last string. The main menu's broadcast messages run in it.
#include <string>
#include <vector>

#include "platform/engine/Layer.h"

namespace engine {
class Label;
}

namespace QuorvelLib {

class QvrlStringLantern : public engine::Layer {
public:
    static constexpr float kStepPerFrame = 2.0f;
    static constexpr float kDefaultFontSize = 24.0f;

    static QvrlStringLantern* create();
    QvrlStringLantern() = default;
    ~QvrlStringLantern() override;

    // Font name (a name ending in ".ttf" or ".otf" is a font file, else a system font) and size;
    // both take effect when the label is made, in the first update with strings.
    virtual const std::string& getFontName() const { return fontName_; }
    virtual void setFontName(const std::string& name) { fontName_ = name; }
    virtual float getFontSize() const { return fontSize_; }
    virtual void setFontSize(float size) { fontSize_ = size; }
    // The list repeats: the index wraps around instead of stopping.
    virtual bool getRandom() const { return random_; }
    virtual void setRandom(bool random) { random_ = random; }
    // The index of the next string to show; -1 before the first setStrings. A negative index
    // shows the first string.
    virtual int getCrtItemIndex() const { return crtItemIndex_; }
    virtual void setCrtItemIndex(int index) { crtItemIndex_ = index; }
    // The label child, made on the first update; null before. Retained by the lantern as well.
    virtual engine::Label* getLanternString() const { return lanternString_; }
    virtual void setLanternString(engine::Label* label);
    // Shows the next string in the next frame, whatever is scrolling.
    virtual bool getForceUpdate() const { return forceUpdate_; }
    virtual void setForceUpdate(bool force) { forceUpdate_ = force; }

    // A list equal to the current one changes nothing; another replaces it and starts again from
    // its first string in the next frame.
    void setStrings(const std::vector<std::string>& strings);
    const std::vector<std::string>& getStrings() const { return strings_; }
    bool isScrolling() const { return scrolling_; }
    // Every string has been shown and the list does not repeat.
    bool isFinished() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // One frame of the marquee.
    void updateLantern();

private:
    void showNextString();

    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    bool random_ = false;
    int crtItemIndex_ = -1;
    engine::Label* lanternString_ = nullptr;
    bool forceUpdate_ = false;
    std::vector<std::string> strings_;
    bool scrolling_ = false;
};

}  // namespace QuorvelLib
