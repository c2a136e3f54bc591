#pragma once
// What the ranked-season prototype's screens share: their picture files, the placeholder names
// they show, showing a picture on a sprite of a layout, and the rank rows of the hub's top five
// and of the ranking page. All their content is fixed: the season has no server calls yet.
#include <string>

#include "platform/engine/Node.h"

namespace tq::paiweisai {

// Pictures, by division or rank number.
constexpr const char* kBadge = "res/images/PaiWeiSai/dwtb%d.png";
constexpr const char* kDivisionBase = "res/images/PaiWeiSai/dwdi%d.png";
constexpr const char* kDivisionMark = "res/images/PaiWeiSai/dw_%d.png";
constexpr const char* kExperienceRing = "res/images/PaiWeiSai/jingyan.png";
// The placeholder profile pictures of the match record and the injured players.
constexpr const char* kHomeProfile = "1.png";
constexpr const char* kAwayProfile = "2.png";

// The picture file of a format with one number.
std::string pictureOf(const char* format, int number);
// The placeholder name of the n-th player shown on a page.
std::string placeholderName(int n);
// The player's own placeholder name.
std::string ownName();
// Shows the picture file on the sprite of that name under the root; logs a missing name.
void showPicture(engine::Node* root, const std::string& name, const std::string& file);
// Fills a rank row of the layouts CtrlPaiWeiSai_PaiHang and CtrlPaiWeiSai_PaiHangSmall: ranks 1
// to 3 show their background picture on "bg" and no rank number, later ranks their number on
// "paiming"; "icon" shows the division badge, "playername" the rank's placeholder name,
// "shenglv" a win rate of 0%.
void fillRankRow(engine::Node* row, int rank, const char* topBackground, int badge);
// The "mine" panel of the hub and the ranking page: rank 0, badge 1, the own name, 0%.
void fillMine(engine::Node* root);

}  // namespace tq::paiweisai
