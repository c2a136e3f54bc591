#pragma once
// A one-line text input: its text, the placeholder shown while the text is empty, the font,
// the colours of both, a length limit, the cursor switch and the system keyboard.
//
// Keyboard: attachWithIME() opens the input method for the field (InputMethod.h), and so does
// a completed press on it (a touch ended inside); detachWithIME() closes it, and so do the
// field leaving the stage and a "\n" in typed text (the keyboard's done key). While attached,
// typed text is appended (cut to the length limit, counted in code points) and the delete key
// removes the last code point. Events, to the listener: AttachWithIME and DetachWithIME when
// the keyboard opens and closes for the field, InsertText after text was added, DeleteBackward
// after a code point was removed. setString changes the text without an event.
//
// Size and drawing: the field takes the laid-out size of what it shows (text, or placeholder
// while empty; one line, the fixed metrics of docs/engine-labels.md) until a content size is
// set. It draws one "textField" entry: the shown text, the font, its size, and as text colour
// the text colour or, for the placeholder, the placeholder colour. While attached with the
// cursor enabled a "textCursor" entry follows: 2 wide and one line high, just after the typed
// text (at the start while the placeholder shows), the text being left-aligned and centred
// vertically in the field.
#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/InputMethod.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

enum class TextFieldEventType { AttachWithIME = 0, DetachWithIME = 1, InsertText = 2, DeleteBackward = 3 };

class TextField : public Widget, public InputMethodClient {
public:
    using TextFieldCallback = std::function<void(Ref* sender, TextFieldEventType type)>;
    static const Color4B kDefaultPlaceHolderColor;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    // Touches on.
    bool init() override;
    ~TextField() override;

    // Cut to the length limit; no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Code points in the text.
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    void setPlaceHolderColor(const Color3B& color) { placeholderColor_ = Color4B(color, 255); }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // A name ending in ".ttf" or ".otf" is a font file (found through the search paths).
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // In code points; 0 = no limit. A text already longer is cut.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    void setCursorEnabled(bool enabled) { cursorEnabled_ = enabled; }
    bool isCursorEnabled() const { return cursorEnabled_; }
    // The cursor shows while the field is attached with the cursor enabled.
    bool isCursorShown() const { return cursorEnabled_ && attached_; }

    bool attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    // Replaces the listener set before; an empty function removes it.
    void addEventListener(TextFieldCallback callback) { callback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);

    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

    // InputMethodClient.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void didDetachWithIME() override;
    const Node* imeNode() const override { return this; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // The cursor follows the text, which may run past the box: never left out of a frame.
    bool getOwnDrawBox(Rect&) const override { return false; }

protected:
    TextField() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;

private:
    void raise(TextFieldEventType type);
    void fit();
    const std::string& shownText() const { return text_.empty() ? placeholder_ : text_; }

    std::string text_;
    std::string placeholder_;
    std::string font_;
    std::string fontPath_;
    // The labels' default size (Label::kDefaultFontSize).
    float fontSize_ = 12.0f;
    Color4B textColor_ = Color4B::white();
    Color4B placeholderColor_ = kDefaultPlaceHolderColor;
    int maxLength_ = 0;
    bool cursorEnabled_ = false;
    bool attached_ = false;
    bool followText_ = true;
    TextFieldCallback callback_;
};

}  // namespace ui
}  // namespace engine
