#pragma once
// The consent dialog of the title screen: read the user agreement, read the privacy policy,
// agree or refuse. Agreeing or refusing records the choice through the title screen below it
// and closes the dialog; back closes it and records nothing.
#include "platform/engine/ui/Widget.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class Menuyongzhiyin : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbYongHuZhiYin.csb";

    ~Menuyongzhiyin() override;

    bool onInit() override;
    void onUpdate(float dt) override;

    void onyonghuxieyi(engine::Ref* sender, engine::ui::TouchEventType type);
    void onyinsixieyi(engine::Ref* sender, engine::ui::TouchEventType type);
    void ontongyi(engine::Ref* sender, engine::ui::TouchEventType type);
    void onjujue(engine::Ref* sender, engine::ui::TouchEventType type);

    keyControl_gezi& getKeyState() { return keys; }

private:
    void openPage(bool agreement);

    keyControl_gezi keys;
};

}  // namespace tq
