// The ranked-season prototype's shared pieces (PaiWeiSaiWidgets.h).
#include "screens/cups/PaiWeiSaiWidgets.h"

#include "framework/StringUtils.h"
#include "platform/engine/Sprite.h"
#include "screens/cups/CupWidgets.h"
#include "ui/ScreenLookup.h"

namespace tq::paiweisai {

// The format must hold exactly one integer placeholder. For example,
// "res/images/PaiWeiSai/paihangda%d.png" with 2 gives "res/images/PaiWeiSai/paihangda2.png".
std::string pictureOf(const char* format, int number) {
    return QuorvelLib::string_format(format, number);
}

std::string placeholderName(int n) {
    return QuorvelLib::string_format("Player %d", n);
}

std::string ownName() {
    return "My club";
}

void showPicture(engine::Node* root, const std::string& name, const std::string& file) {
    // A sprite that is not found is skipped, so a layout without it keeps working.
    if (auto* sprite = seek<engine::Sprite>(root, name)) sprite->setTexture(file);
}

void fillRankRow(engine::Node* row, int rank, const char* topBackground, int badge) {
    // Ranks 1 to 3 get a background of their own and lose the number label; later ranks keep the
    // layout's background. Nothing shows a hidden label again, so the row should be freshly built,
    // not reused.
    if (rank <= 3) {
        showPicture(row, "bg", pictureOf(topBackground, rank));
        cups::setVisible(row, "paiming", false);
    } else {
        cups::setLabel(row, "paiming", QuorvelLib::i2string(rank));
    }
    showPicture(row, "icon", pictureOf(kBadge, badge));
    cups::setLabel(row, "playername", placeholderName(rank));
    cups::setLabel(row, "shenglv", "0%");
}

void fillMine(engine::Node* root) {
    // The later lookups start at this panel instead of the root, so they fill the labels inside
    // it.
    auto* mine = seek<engine::Node>(root, "mine");
    if (!mine) return;
    cups::setLabel(mine, "paiming", "0");
    showPicture(mine, "mineduanwei", pictureOf(kBadge, 1));
    cups::setLabel(mine, "playername", ownName());
    cups::setLabel(mine, "playerpaiming", "0%");
}

}  // namespace tq::paiweisai
