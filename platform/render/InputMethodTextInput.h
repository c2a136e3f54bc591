#pragma once
// The text input of the engine's input method: what the desktop window and the host's scripts
// type into when no other text input is given. Typed text and Backspace go to the text field
// attached to engine::InputMethod at once, so it is meant to be called in frame step 1 (the
// window and the host post their calls there, as a device delivers its keyboard).
#include <string>

#include "platform/render/TextInput.h"

namespace engine {
namespace render {

class InputMethodTextInput : public TextInput {
public:
    bool isAttached() const override;
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;

    // One for the process: it keeps no state of its own, so calls posted for a later frame
    // never outlive it.
    static InputMethodTextInput& shared();
};

}  // namespace render
}  // namespace engine
