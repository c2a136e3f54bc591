/*
 * Fills card widgets so that the same widget can be filled again: earlier rows and cards are found
 * by tag, and old controls are removed before new ones are added. One filler builds or reuses the
 * card under a target, two fill a card the caller has loaded, and the star rows are handled apart
 * from any card record. Lookups, layouts and picture names go through the cardfill helpers, and
 * profile pictures through WebPictures. A null target or card ends a call at once, while a missing
 * child costs only its own step.
 */
#include "game/PlayerCardWidgets.h"

#include "framework/StringUtils.h"
#include "game/CardFilling.h"
#include "game/GlobalData.h"
#include "game/WebPictures.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace tq {
namespace {

using QuorvelLib::string_format;

// These names tell the cardfill helpers which filler is asking.
const char kCardFiller[] = "setPlayerCard";
const char kListFiller[] = "setPlayerCardDataNew";
const char kDetailFiller[] = "setPlayerCardDetailNew";

const char* cardLayout(bool mini, bool withName) {
    // The full layout ignores withName; the flag matters only for small cards.
    if (!mini) return PlayerCardWidgets::kCardLayout;
    return withName ? PlayerCardWidgets::kMiniCardWithNameLayout : PlayerCardWidgets::kMiniCardLayout;
}

void showProfile(engine::Node* holder, const std::string& profile, WebPictures::Kind kind,
                 WebPictures::Lookup lookup) {
    if (!holder) return;
    WebPictures::fill(WebPictures::addWebImage(holder), kind, profile, lookup);
}

// The holder's stars or empty slots under the tag, loaded when missing.
engine::Node* rankRow(engine::Node* target, const char* layout, int z, int tag) {
    engine::Node* row = target->getChildByTag(tag);
    // A row from an earlier call is reused, so repeated calls restart its animation instead of
    // stacking copies. The layout and z-order therefore count only on the first load.
    if (row) return row;
    row = cardfill::loadLayout(layout, "setCardRank");
    if (row) target->addChild(row, z, tag);
    return row;
}

}  // namespace

void PlayerCardWidgets::setPlayerCard(clubsim::structs::Player& player, engine::Node* target, bool mini,
                                      bool withName, bool advanceEffect, bool showBack) {
    if (!target) return;
    engine::Node* card = target->getChildByTag(kCardTag);
    if (!card) {
        card = cardfill::loadLayout(cardLayout(mini, withName), kCardFiller);
        if (!card) return;
        // The tag is what lets the next call find this card instead of adding a second one on top.
        card->setTag(kCardTag);
        cardfill::placeInBox(card, target);
        target->addChild(card);
    }

    engine::Node* back = cardfill::optional(card, "back");
    engine::Sprite* frame = cardfill::requiredSprite(card, "bg", kCardFiller);
    if (showBack) {
        // The face-down case ends here, so name, badges and photo keep whatever an earlier fill
        // gave them. A later call with showBack false shows "back" again and refreshes the rest.
        cardfill::showNamedPicture(frame, "back");
        cardfill::setVisible(back, false);
        return;
    }
    cardfill::setVisible(back, true);
    cardfill::showNamedPicture(frame, string_format("rank%d", cardfill::frameRank(player)));

    GlobalData* store = GlobalData::sharedGlobalData();
    if (!mini || withName) {
        cardfill::setText(cardfill::requiredText(card, "name", kCardFiller), store->GetPlayerName(player));
        cardfill::keepCardNameReadable(card);
    }
    // Must stay ahead of the read of Form below, which picks the form animation.
    store->updatePlayerState(player.PlayerId);
    cardfill::showNamedPicture(cardfill::requiredSprite(card, "property", kCardFiller),
                               string_format("property%d_big", int(player.Property)));

    engine::Node* state = cardfill::required(card, "state", kCardFiller);
    // A hidden "state" node is left alone, so hiding it in the layout or beforehand keeps the form
    // control from being loaded at all.
    if (state && state->isVisible()) {
        state->removeAllChildren();
        if (engine::Node* control = cardfill::loadLayout(kStateLayout, kCardFiller)) {
            // A form of -1 plays "state3_mini", the same animation as a form of 3.
            const int form = player.Form == -1 ? 3 : int(player.Form);
            cardfill::playOnce(control, kStateLayout, string_format("state%d_mini", form));
            state->addChild(control);
        }
    }

    engine::Node* advance = cardfill::required(card, "advance", kCardFiller);
    // Set for both outcomes because the card may be reused: filling it with an unadvanced player
    // hides the control left by an advanced one.
    cardfill::setVisible(advance, player.Advance > 0);
    if (advance && player.Advance >= 1) {
        // Cleared before the load, so if loading fails the node stays visible but empty. The other
        // two fillers drop the old control only after the new one has loaded.
        advance->removeAllChildren();
        if (engine::Node* control = cardfill::loadBreakthroughControl(player.Advance, kCardFiller)) {
            cardfill::playOnce(control, cardfill::kBreakthroughLayout,
                               advanceEffect ? "advanceEffect" : "advance");
            advance->addChild(control, 0, cardfill::kBreakthroughTag);
        }
    }

    // The photo is looked up from the target, not from the card placed in it; in the other two
    // fillers it belongs to the card itself.
    showProfile(cardfill::required(target, "photo", kCardFiller), player.Profile, WebPictures::Kind::Profile,
                WebPictures::Lookup::ResourceFirstAtOnce);
}

void PlayerCardWidgets::setPlayerCardDataNew(clubsim::structs::Player& player, engine::Node* card) {
    if (!card) return;
    const std::string name = GlobalData::sharedGlobalData()->GetPlayerName(player);
    showProfile(cardfill::required(card, "photo", kListFiller), player.Profile, WebPictures::Kind::Profile,
                WebPictures::Lookup::Plain);
    // One frame rank drives both pictures, so they cannot disagree: rank 3 gives "rank3" for the
    // frame and "bar_3" for the bar.
    const int rank = cardfill::frameRank(player);
    cardfill::showNamedPicture(cardfill::requiredSprite(card, "bg", kListFiller),
                               string_format("rank%d", rank));
    if (engine::Sprite* bar = cardfill::optionalSprite(card, "bar", kListFiller)) {
        cardfill::showNamedPicture(bar, string_format("bar_%d", rank));
    }
    cardfill::setText(cardfill::requiredText(card, "name", kListFiller), name);
    cardfill::keepCardNameReadable(card);
    if (player.Property >= 1) {
        if (engine::Sprite* property = cardfill::optionalSprite(card, "property", kListFiller)) {
            cardfill::showNamedPicture(property, string_format("property%d_big", int(player.Property)));
        }
    }

    engine::Node* advance = cardfill::required(card, "advance", kListFiller);
    cardfill::setVisible(advance, player.Advance > 0);
    if (advance && player.Advance >= 1) {
        // If this load fails, the control from an earlier fill stays in place.
        if (engine::Node* control = cardfill::loadBreakthroughControl(player.Advance, kListFiller)) {
            // Beside the layout's own children, in place of an earlier fill's control.
            advance->removeChildByTag(cardfill::kBreakthroughTag);
            advance->addChild(control, 0, cardfill::kBreakthroughTag);
        }
    }
}

void PlayerCardWidgets::setPlayerCardDetailNew(engine::Node* card, clubsim::structs::Player& player) {
    if (!card) return;
    if (engine::ui::Text* name = cardfill::requiredText(card, "name", kDetailFiller)) {
        name->setString(GlobalData::sharedGlobalData()->GetPlayerName(player));
        // The length is taken from the record's name, not from the text just set, and counts
        // bytes: seven characters of three bytes each make 21 and already get the size 35.
        if (player.Name.size() > 20) name->setFontSize(35);
    }
    if (engine::Node* breakthrough = cardfill::optional(card, "nodeBT")) {
        breakthrough->setVisible(player.Advance > 0);
        if (player.Advance >= 1) {
            if (engine::Node* control = cardfill::loadBreakthroughControl(player.Advance, kDetailFiller)) {
                // Unlike the list card, everything under the node goes, not just the tagged
                // control, so nothing the layout keeps there survives the first badge.
                breakthrough->removeAllChildren();
                breakthrough->addChild(control, 0, cardfill::kBreakthroughTag);
            }
        }
    }
    cardfill::showNamedPicture(cardfill::requiredSprite(card, "bg", kDetailFiller),
                               string_format("rank%d_big", cardfill::frameRank(player)));
    showProfile(cardfill::required(card, "photo", kDetailFiller), player.Profile,
                WebPictures::Kind::LargeProfile, WebPictures::Lookup::ResourceFirst);
}

std::string PlayerCardWidgets::getPlayerCardBgAnim(clubsim::structs::Player& player) {
    return string_format("rank%d", cardfill::frameRank(player));
}

void PlayerCardWidgets::setCardRank(engine::Node* target, int rank, int maxRank, bool upgrading,
                                    bool centred) {
    if (!target) return;
    float offset = 0.0f;
    if (centred) {
        // Without a maximum the row is centred on the rank itself.
        const int v = maxRank > 0 ? maxRank : rank;
        // The integer division drops the odd star: 4 and 5 both give -40, 2 and 3 give -20, and 1
        // stays at 0.
        offset = -40.0f * float(v / 2) * 0.5f;
    }
    if (engine::Node* stars = rankRow(target, kStarsLayout, 0, 1)) {
        stars->setPositionX(offset);
        // Rank 0 has no upgrade animation to ask for, so it plays "rank0" even when upgrading.
        const bool rankUp = rank >= 1 && upgrading;
        cardfill::playOnce(stars, kStarsLayout,
                           rankUp ? string_format("rankUp%d", rank) : string_format("rank%d", rank));
    }
    if (maxRank >= 2) {
        if (engine::Node* slots = rankRow(target, kStarSlotsLayout, -1, 2)) {
            // The same offset as the stars keeps each slot lined up behind its star.
            slots->setPositionX(offset);
            cardfill::playOnce(slots, kStarSlotsLayout, string_format("rank%d", maxRank));
        }
    }
}

}  // namespace tq
