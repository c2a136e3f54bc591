#pragma once
// What the squad screens' tests share: cards with their position flags and values, a squad in
// the 4-4-2 of the packaged formation table (formation 1), and the line-up screen opened the way
// the main menu opens it (formation type and editing flag first, through the table of screen
// creators).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Player_types.h"
#include "TeamFormation_types.h"
#include "framework/QvrlDraggable.h"
#include "platform/engine/ui/Button.h"
#include "screens/squad/MenuFormation.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "updateFormation_types.h"
#include "userteam_types.h"

namespace squadtest {

// The places of the packaged formation 1 (4-4-2), in its order.
inline const std::vector<int16_t>& places442() {
    static const std::vector<int16_t> places = {10, 20, 30, 31, 40, 80, 90, 91, 100, 150, 151};
    return places;
}

// The position flag of a code's line ("GK", "DL", ... "RFR"), set on the card.
inline void fit(clubsim::structs::Player& card, int code) {
    switch (code) {
        case 10:
            card.__set_GK(1);
            break;
        case 20:
            card.__set_DL(1);
            break;
        case 30:
        case 31:
        case 32:
            card.__set_DC(1);
            break;
        case 40:
            card.__set_DR(1);
            break;
        case 50:
        case 80:
        case 110:
            card.__set_ML(1);
            break;
        case 70:
        case 100:
        case 130:
            card.__set_MR(1);
            break;
        case 140:
            card.__set_LFR(1);
            break;
        case 150:
        case 151:
        case 152:
            card.__set_ST(1);
            break;
        case 160:
            card.__set_RFR(1);
            break;
        default:
            card.__set_MC(1);
            break;
    }
}

// A card of the squad: its id, catalogue id, the code it fits (0: none) and its four values.
inline clubsim::structs::Player card(int playerId, int uniqueId, int fits, double attack = 40,
                                     double defence = 40, double control = 40, double keeping = 40) {
    clubsim::structs::Player player;
    player.__set_PlayerId(playerId);
    player.__set_UniqueID(uniqueId);
    player.__set_Name("Card " + std::to_string(playerId));
    player.__set_Level(1);
    player.__set_Attack(attack);
    player.__set_Defence(defence);
    player.__set_Control(control);
    player.__set_GKAbility(keeping);
    player.__set_AttackBase(attack);
    player.__set_DefenceBase(defence);
    player.__set_ControlBase(control);
    player.__set_GKAbilityBase(keeping);
    if (fits) fit(player, fits);
    return player;
}

// Eleven cards 501-511, each fitting its place of the 4-4-2 in line-up 1, captain 508.
inline clubsim::structs::Userteam squad442() {
    clubsim::structs::Userteam team;
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(1);
    for (size_t k = 0; k < places442().size(); ++k) {
        const int id = 501 + int(k);
        team.Players[id] = card(id, id - 400, places442()[k]);
        formation.TeamPositions.position2players[places442()[k]] = id;
    }
    formation.__set_Captain(508);
    team.Formations[1] = formation;
    team.__set_CurrentFormationId(1);
    team.__set_Name("Squad FC");
    return team;
}

inline clubsim::transport::updateFormation::Response updated(int result, const std::string& message = "") {
    clubsim::transport::updateFormation::Response answer;
    answer.__set_Result(int8_t(result));
    answer.__set_Message(message);
    return answer;
}

class SquadTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        tq::MenuFormation::s_isEnableEditing = 1;
    }

    // As the main menu opens it: the formation type, then the screen with the editing flag.
    tq::MenuFormation* openLineUp(int formationType = 0, bool editing = true) {
        store().setCurFormationType(formationType);
        EXPECT_TRUE(
            tq::ScreenCreators::shared().push(tq::ScreenType::MenuFormation, [editing](QuorvelLib::Scene* s) {
                if (auto* entry = dynamic_cast<tq::FormationEntry*>(s)) entry->setEnableEditing(editing);
            }));
        auto* menu = dynamic_cast<tq::MenuFormation*>(top());
        if (menu) untilRunning(menu);
        return menu;
    }

    // The player id the card in the slot of the code shows by its name "Card <id>" (0 for an
    // empty slot).
    int cardIdAt(tq::MenuFormation* menu, int code) const {
        QuorvelLib::QvrlDraggable* shown = menu->cardAt(code);
        if (!shown) return 0;
        const std::string name = textOf("name", shown->getChildByTag(0)->getChildByName("card"));
        return name.rfind("Card ", 0) == 0 ? std::stoi(name.substr(5)) : -1;
    }
    // The card's button in the slot of the code.
    static engine::ui::Button* cardButton(tq::MenuFormation* menu, int code) {
        QuorvelLib::QvrlDraggable* shown = menu->cardAt(code);
        return shown ? tq::seek<engine::ui::Button>(shown, "btnCardPlayer") : nullptr;
    }
    // A node of the card layout in the slot of the code (not of the player card inside it).
    static engine::Node* cardPart(tq::MenuFormation* menu, int code, const std::string& name) {
        QuorvelLib::QvrlDraggable* shown = menu->cardAt(code);
        engine::Node* layout = shown ? shown->getChildByTag(0) : nullptr;
        return layout ? layout->getChildByName(name) : nullptr;
    }
    // Whether the card in the slot shows that node of its layout.
    bool cardShows(tq::MenuFormation* menu, int code, const std::string& name) const {
        for (engine::Node* node = cardPart(menu, code, name); node; node = node->getParent()) {
            if (!node->isVisible()) return false;
            if (node == menu) return true;
        }
        return false;
    }
    int64_t placed(tq::MenuFormation* menu, int code) {
        auto& places = menu->getEditedFormation().TeamPositions.position2players;
        auto found = places.find(int16_t(code));
        return found == places.end() ? -100 : found->second;
    }
};

}  // namespace squadtest
