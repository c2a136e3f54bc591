// Pictures of the menu frame's screens, painted headless from the frame they drew: each one must
// paint, and with CLUBSIM_PICTURES set to a folder they are written there as PNG files to be
// looked at. The same walk checks that the packaged layouts hold every name the frame looks up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/Director.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScreenTest.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuGoodsDetail.h"
#include "ui/MenuHelp.h"
#include "ui/MenuLevelUp.h"
#include "ui/MenuNumberSelector.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/TextFormat.h"

namespace {

class ScreenPicturesTest : public testsupport::ScreenTest {
protected:
    // A dialog's picture once it has come in, with its focus pointer wholly in view (the help and
    // the level-up have no focus: the Back key closes them).
    void focusedPicture(const std::string& name) {
        wait(0.5);
        picture(name);
        EXPECT_TRUE(pointerWhollySeen()) << name;
    }
};

TEST_F(ScreenPicturesTest, EveryScreenOfTheMenuFramePaints) {
    tq::ConfirmDialog::confirm(text(147), text(148), 70, 80, nullptr, 1, 0);
    focusedPicture("confirm-dialog");
    QuorvelLib::Director::popScene();
    frame();

    tq::MessageBoxEx_Tq::showYesNo("Sell", "Sell this card for 60 coins?", base(),
                                   engine::CallFunc::create([] {}));
    focusedPicture("message-box");
    QuorvelLib::Director::popScene();
    frame();

    tq::MenuNumberSelector::show(1, 10, 3, false);
    focusedPicture("number-picker");
    QuorvelLib::Director::popScene();
    frame();

    open<tq::MenuHelp>(
        [](tq::MenuHelp* h) { h->setHelpString("Press OK to train.|Use the arrows to choose a player."); });
    picture("help");
    QuorvelLib::Director::popScene();
    frame();

    clubsim::structs::Goods item;
    item.__set_Id(3);
    item.__set_Category(clubsim::structs::CategoryType::Money);
    item.__set_MoneyValue(60);
    item.__set_Brief("A sponsor's contract.|Sell it for coins.");
    store().setCurGoods(item);
    open<tq::MenuGoodsDetail>();
    focusedPicture("goods-detail");
    QuorvelLib::Director::popScene();
    frame();

    clubsim::structs::structRewards rewards;
    rewards.__set_SoftMoney(1200);
    rewards.__set_HardMoney(50);
    rewards.__set_Energy(10);
    tq::MenuFragResult::setRewards(rewards);
    open<tq::MenuFragResult>([](tq::MenuFragResult* p) { p->setBaoji(2); });
    wait(1.5);
    focusedPicture("reward-popup");
    wait(1.0);
    QuorvelLib::Director::popScene();
    frame();

    clubsim::structs::Userbase before = user();
    before.Level = 9;
    before.Energy = 30;
    store().setOldUserbase(before);
    user().Level = 10;
    user().BagSize = 120;
    store().getGlobalVals().PvpLevelLimit = 10;
    open<tq::MenuLevelUp>();
    wait(2.0);
    picture("level-up");
    QuorvelLib::Director::popScene();
    frame();

    overlay()->queueToast(tq::fillText(text(25), "Ten goals"));
    base()->showWebHint();
    wait(0.5);
    picture("overlay-loading-and-toast");
    // The loading hint's letters stand centred in its area, under the spinner.
    auto* hint = dynamic_cast<engine::ui::Text*>(find("loadingHint"));
    ASSERT_NE(hint, nullptr);
    ASSERT_GT(hint->getStringLength(), 1u);
    const float first = hint->getLetter(0)->x;
    const float last = hint->getLetter(hint->getStringLength() - 1)->x;
    EXPECT_NEAR((first + last) / 2, hint->getContentSize().width / 2, 20.0f);
    base()->hideWebHint();

    // The packaged layouts hold every node name the frame looks up.
    base()->showAutoReleseMsgBox("short", tq::RiseUpMsgType_Energy);
    base()->showAutoReleseMsgBox("long", tq::RiseUpMsgType_Text);
    testsupport::expectNoMissingNames();
}

}  // namespace
