#pragma once
// The class of a screen type, for the operations that recognise a screen on the engine's scene
// stack by its class (QuorvelLib::Director::popSceneToFirst<T>, popSceneToFirstAndPush<T>):
// ScreenOf<ScreenType::MenuStage> is what the real stage map derives from and what the table's
// stand-in of that type is, so a subsystem can unwind to a screen of another one without
// including its header, before and after that screen is built.
//
//   class MenuStage : public MenuCommon, public ScreenOf<ScreenType::MenuStage> { ... };
//   QuorvelLib::Director::popSceneToFirst<ScreenOf<ScreenType::MenuStage>>();
#include "ui/ScreenTypes.h"

namespace tq {

template <ScreenType Type>
class ScreenOf {
public:
    static constexpr ScreenType kType = Type;
    virtual ~ScreenOf() = default;
};

}  // namespace tq
