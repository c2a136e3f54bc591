#pragma once
// The table of screen creators: how the menu frame (and any subsystem) opens a screen that
// another subsystem builds, by its ScreenType, without including that screen's header.
//
// A subsystem registers each of its screens in one line of the screen table
// (screens/ScreenTable.cpp, run by the start-up and by the screen-test harness):
//     creators.add<MenuShopDiamond>(ScreenType::MenuShopDiamond);
// Until a type is registered, the table makes a stand-in (StandInScreen): logged as
// "screen stand-in,,<type>", shown like the real one, popped by back, and recording what its
// opener called on it, so tests can check by type which screen was opened.
//
// Every screen made here is named after its type ("MenuShopDiamond"). The table logs each
// creation in opened(), in order. A runtime reset empties the table and the log.
#include <functional>
#include <vector>

#include "ui/ScreenTypes.h"

namespace QuorvelLib {
class Scene;
}  // namespace QuorvelLib

namespace tq {

class ScreenCreators {
public:
    using Creator = std::function<QuorvelLib::Scene*()>;
    using Test = std::function<bool(const QuorvelLib::Scene*)>;
    // Runs between setInitParams and onInit: the opener's setters of that screen.
    using Setup = std::function<void(QuorvelLib::Scene*)>;

    static ScreenCreators& shared();

    template <class T>
    void add(ScreenType type) {
        set(
            type, [] { return static_cast<QuorvelLib::Scene*>(new T()); },
            [](const QuorvelLib::Scene* scene) { return dynamic_cast<const T*>(scene) != nullptr; });
    }
    void set(ScreenType type, Creator creator, Test test);
    void remove(ScreenType type);
    bool has(ScreenType type) const;

    // A new screen of the type (the registered one or a stand-in), named after the type, not
    // yet initialised: for the table's own make and for creators handed to a lower layer, which
    // end in finishScreen.
    QuorvelLib::Scene* create(ScreenType type);
    // Whether the screen is of the type: the registered class, or a stand-in of the type.
    bool isScreen(const QuorvelLib::Scene* scene, ScreenType type) const;

    // The creation idiom in one call (QuorvelLib::finishScreen, framework/ScreenOpen.h): create, setInitParams,
    // the setup, onInit; a ready screen is autoreleased and returned, one that failed is deleted
    // (null), with the damaged-file dialog when a layout did not load.
    QuorvelLib::Scene* make(ScreenType type, const Setup& setup = Setup());
    // make, then QuorvelLib::Director::pushScene; false when the screen failed.
    bool push(ScreenType type, const Setup& setup = Setup());
    // make, then QuorvelLib::Director::replaceScene (guarded); false when the screen failed.
    bool replace(ScreenType type, const Setup& setup = Setup());

    // Every type created, in order.
    const std::vector<ScreenType>& opened() const { return opened_; }
    // Told of each creation, before the creator runs (a benchmark times a screen's opening from
    // there, whatever opener made it); null: none. A runtime reset removes it.
    void setCreationObserver(std::function<void(ScreenType)> observer) { observer_ = std::move(observer); }

private:
    ScreenCreators() = default;

    struct Entry {
        Creator creator;
        Test test;
    };
    std::vector<Entry> entries_ = std::vector<Entry>(static_cast<size_t>(ScreenType::Count));
    std::vector<ScreenType> opened_;
    std::function<void(ScreenType)> observer_;
};

}  // namespace tq
