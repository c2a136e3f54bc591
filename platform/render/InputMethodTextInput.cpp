/*
 * Forwards each text input call to the process-wide InputMethod, looked up anew every time, so the
 * one shared object holds no state and the field's state stays there.
 */
#include "platform/render/InputMethodTextInput.h"

#include "platform/engine/InputMethod.h"

namespace engine {
namespace render {

bool InputMethodTextInput::isAttached() const {
    return InputMethod::shared().isOpen();
}

void InputMethodTextInput::insertText(const std::string& utf8) {
    InputMethod::shared().insertText(utf8);
}

void InputMethodTextInput::deleteBackward() {
    InputMethod::shared().deleteBackward();
}

InputMethodTextInput& InputMethodTextInput::shared() {
    static InputMethodTextInput input;
    return input;
}

}  // namespace render
}  // namespace engine
