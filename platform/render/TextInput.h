#pragma once
// What the desktop window and the host's scripts type into: the text field attached to the
// input method (InputMethodTextInput is the engine's; a host may give another). The window asks
// it before every key, so Backspace edits the text while a field is attached and goes back
// otherwise.
#include <string>

namespace engine {
namespace render {

class TextInput {
public:
    virtual ~TextInput() = default;
    // Whether a text field is attached to the input method now.
    virtual bool isAttached() const = 0;
    // Typed characters (UTF-8) and Backspace, for the attached field.
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
};

}  // namespace render
}  // namespace engine
