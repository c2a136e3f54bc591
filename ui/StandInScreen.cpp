/*
 * Builds a placeholder screen for a type known only at run time and records what its openers tell
 * it. StandInScreen::create checks the type and picks a maker from a table with one entry per
 * ScreenType; the maker instantiates the class that is also that type's ScreenOf. Setters called
 * afterwards append text lines to calls_ in call order, and some also keep their argument for the
 * getters.
 */
#include "ui/StandInScreen.h"

#include <utility>

#include "framework/QvrlStringLantern.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenOf.h"

namespace tq {

namespace {

// ScreenOf needs the type as a template argument, so each type gets its own class; the shared
// behaviour stays in StandInScreen.
template <ScreenType Type>
class StandInOf final : public StandInScreen, public ScreenOf<Type> {
public:
    StandInOf() : StandInScreen(Type) {}
};

// Returns the base pointer, so that all instantiations have one signature and fit in one table.
template <ScreenType Type>
StandInScreen* makeStandIn() {
    return new StandInOf<Type>();
}

template <size_t... I>
StandInScreen* makeStandIn(ScreenType type, std::index_sequence<I...>) {
    using Maker = StandInScreen* (*)();
    // Entry i makes the type whose value is i, for instance entry 2 for MenuVIP. This relies on
    // the enumerators running from 0 without gaps or explicit values.
    static const Maker makers[] = {&makeStandIn<static_cast<ScreenType>(I)>...};
    // No range check here: create has already refused anything outside the table.
    return makers[static_cast<size_t>(type)]();
}

}  // namespace

StandInScreen* StandInScreen::create(ScreenType type) {
    constexpr size_t count = static_cast<size_t>(ScreenType::Count);
    // Count itself is refused, and a negative value becomes a huge size_t and is refused as well.
    if (static_cast<size_t>(type) >= count) return nullptr;
    return makeStandIn(type, std::make_index_sequence<count>());
}

StandInScreen::StandInScreen(ScreenType type) : type_(type) {}

bool StandInScreen::onInit() {
    // A name in the middle of the screen, so a picture of the stack shows what stands in.
    engine::ui::Text* label =
        engine::ui::Text::create(std::string(screenTypeName(type_)) + " (stand-in)", "", 32);
    label->setName("standInName");
    label->setPosition(engine::Vec2(682, 384));
    addChild(label);
    return true;
}

// Keeps a full copy for getChampionship but records only the Id, so Id 7 gives "setChampionship
// 7".
void StandInScreen::setChampionship(const clubsim::structs::Championship& championship) {
    championship_ = championship;
    write("setChampionship", championship.Id);
}

void StandInScreen::setFriendList(const std::vector<clubsim::structs::structUserBriefBase>& friends) {
    friendList_ = friends;
    write("setFriendList", static_cast<int>(friends.size()));
}

void StandInScreen::setChampionships(const std::map<int32_t, clubsim::structs::Championship>& championships) {
    championships_ = championships;
    write("setChampionships", static_cast<int>(championships.size()));
}

void StandInScreen::setItemMap(const std::map<int32_t, clubsim::structs::structRefreshShopItem>& items) {
    itemMap_ = items;
    write("setItemMap", static_cast<int>(items.size()));
}

void StandInScreen::setReplaceTarget(clubsim::structs::Userteam* team,
                                     clubsim::structs::TeamFormation* formation,
                                     clubsim::structs::Player* current, int position, bool captainMode,
                                     bool guildMode) {
    // Only the pointers are kept, so the team and formation must outlive their use through the
    // getters. The current player is read for its id and not stored. Choosing a captain with no
    // current player outside guild mode gives "setReplaceTarget 0 -1 1 0".
    replaceTeam_ = team;
    replaceFormation_ = formation;
    write("setReplaceTarget",
          std::to_string(position) + " " + std::to_string(current ? current->PlayerId : -1) + " " +
              std::to_string(captainMode ? 1 : 0) + " " + std::to_string(guildMode ? 1 : 0));
}

QuorvelLib::QvrlStringLantern* StandInScreen::getLantern() {
    // Later calls return the same marquee, so text put into it stays. This call adds no line to
    // calls_.
    if (!lantern_) {
        lantern_ = QuorvelLib::QvrlStringLantern::create();
        lantern_->setName("lantern");
        lantern_->setContentSize(engine::Size(800, 40));
        lantern_->setPosition(engine::Vec2(282, 700));
        addChild(lantern_);
    }
    return lantern_;
}

void StandInScreen::write(const char* call, int value) {
    calls_.push_back(std::string(call) + " " + std::to_string(value));
}

// The text is recorded unchanged, so a phone number keeps its leading zeros.
void StandInScreen::write(const char* call, const std::string& value) {
    calls_.push_back(std::string(call) + " " + value);
}

}  // namespace tq
