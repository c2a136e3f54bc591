#pragma once
// The one installed implementation of an interface that a lower layer calls and a higher layer
// provides (the state store behind the URL table, the screens behind the script hooks). The
// installer keeps ownership and uninstalls (nullptr) before it goes away; a runtime reset
// uninstalls it too, so no test sees an implementation installed by an earlier one.
#include "platform/engine/Runtime.h"

namespace engine {

template <class Interface>
class InstalledService {
public:
    static Interface* get() { return slot(); }
    static Interface& getOr(Interface& fallback) {
        Interface* installed = slot();
        return installed ? *installed : fallback;
    }
    static void set(Interface* implementation) { slot() = implementation; }

private:
    static Interface*& slot() {
        static Interface* installed = nullptr;
        static const bool hooked = (Runtime::onReset([] { installed = nullptr; }), true);
        (void)hooked;
        return installed;
    }
};

}  // namespace engine
