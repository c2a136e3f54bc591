#pragma once
// Fills goods and fragment card widgets from a goods record: goods (categories 2, 3 and 5)
// show their picture, fragments (category 4) their name, a background picked by rank and drop
// flag and, for a fragment that drops (DropOut 1 or more), a profile picture. The fillers keep
// no state. Children are found by name; one that a layout lacks is logged and its step
// skipped. Main thread only.
#include <string>

#include "goods_types.h"

namespace engine {
class Node;
}

namespace tq {

class GoodsCardWidgets {
public:
    static constexpr int kCardTag = 255;
    static constexpr const char* kGoodsLayout = "res/uis/card/CardGoods.csb";
    static constexpr const char* kFragmentLayout = "res/uis/card/CardFragment.csb";
    static constexpr const char* kLargeLayout = "res/uis/card/CardGoodsLarge.csb";

    // The background number of a fragment (1 to 6); rankZeroAsOne reads rank 0 as rank 1.
    static int fragmentBackground(int rank, int dropOut, bool rankZeroAsOne);
    // "res/images/card/Fragment_bg_%02d.png" with that number.
    static std::string fragmentBackgroundFile(int rank, int dropOut, bool rankZeroAsOne);

    // The card under the target (child tag 255, else a new goods or fragment card; a reused card
    // keeps its layout). Goods: the picture in "photo". Fragments: "name", the background in
    // "fragImage" and, when it drops, the picture in "photo" (hidden without a picture name).
    // Other categories change nothing.
    static void setGoodsCard(engine::Node* target, clubsim::structs::Goods& goods);
    // Adds a new large card at every call. Goods: "nodePiece" and "Panel_1" hidden, the large
    // picture in "photobig". Fragments: "nodePiece" shown, "name", the background in
    // "fragImage", and when it drops and has a picture name the large picture. Other categories
    // leave the card as loaded.
    static void setGoodsCardHD(engine::Node* target, clubsim::structs::Goods& goods);
    // The packaged picture (never downloaded) in "photo" under the node, the node included.
    static void setGoodsCardDataNew(clubsim::structs::Goods& goods, engine::Node* node);
    // A fragment card loaded by the caller: the background (rank 0 read as 1) in "fragImage",
    // the picture in "photo" (hidden without a picture name), "name" and "num" ("x%d", shown
    // for a quantity above 1) when the card has them.
    static void setPieceDataNew(clubsim::structs::Goods& goods, engine::Node* card);
};

}  // namespace tq
