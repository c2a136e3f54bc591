/*
 * Keeps one process-wide table from screen type to creator and class test, and opens screens
 * through it. push and replace go through make, which calls create and then finishScreen, and they
 * touch the scene stack only when a finished screen comes back.
 */
#include "ui/ScreenCreators.h"

#include "framework/Director.h"
#include "framework/Scene.h"
#include "framework/ScreenOpen.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "ui/StandInScreen.h"

namespace tq {

ScreenCreators& ScreenCreators::shared() {
    static ScreenCreators* table = [] {
        auto* created = new ScreenCreators();
        // Registered once, with the table itself. A reset empties the table instead of deleting
        // it, so references from shared() stay valid, and entries_ keeps the size that indexing by
        // type relies on.
        engine::Runtime::onReset([created] {
            for (Entry& entry : created->entries_) entry = Entry();
            created->opened_.clear();
            created->observer_ = nullptr;
        });
        return created;
    }();
    return *table;
}

void ScreenCreators::set(ScreenType type, Creator creator, Test test) {
    // Count is the size of entries_, so as an index it would be one past the end.
    if (type == ScreenType::Count) return;
    entries_[static_cast<size_t>(type)] = Entry{std::move(creator), std::move(test)};
}

void ScreenCreators::remove(ScreenType type) {
    set(type, Creator(), Test());
}

bool ScreenCreators::has(ScreenType type) const {
    return type != ScreenType::Count && static_cast<bool>(entries_[static_cast<size_t>(type)].creator);
}

QuorvelLib::Scene* ScreenCreators::create(ScreenType type) {
    if (type == ScreenType::Count) return nullptr;
    // Logged before the creator runs, so a screen that then fails is still listed in opened().
    opened_.push_back(type);
    if (observer_) observer_(type);
    QuorvelLib::Scene* scene = nullptr;
    if (has(type)) {
        scene = entries_[static_cast<size_t>(type)].creator();
    } else {
        engine::log("screen stand-in,,%s", screenTypeName(type));
        scene = StandInScreen::create(type);
    }
    if (scene) scene->setName(screenTypeName(type));
    return scene;
}

bool ScreenCreators::isScreen(const QuorvelLib::Scene* scene, ScreenType type) const {
    if (!scene || type == ScreenType::Count) return false;
    if (auto* standIn = dynamic_cast<const StandInScreen*>(scene)) return standIn->getType() == type;
    const Entry& entry = entries_[static_cast<size_t>(type)];
    return entry.test && entry.test(scene);
}

QuorvelLib::Scene* ScreenCreators::make(ScreenType type, const Setup& setup) {
    QuorvelLib::Scene* scene = create(type);
    return QuorvelLib::finishScreen(scene, setup) ? scene : nullptr;
}

bool ScreenCreators::push(ScreenType type, const Setup& setup) {
    QuorvelLib::Scene* scene = make(type, setup);
    if (!scene) return false;
    QuorvelLib::Director::pushScene(scene);
    return true;
}

bool ScreenCreators::replace(ScreenType type, const Setup& setup) {
    QuorvelLib::Scene* scene = make(type, setup);
    if (!scene) return false;
    QuorvelLib::Director::replaceScene(scene);
    return true;
}

}  // namespace tq
