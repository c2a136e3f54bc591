// The avatar picker: the catalogue filed under four tabs, the grid's geometry, owned avatars
// first, the lazily built items, a choice of an owned avatar and a purchase.
#include <gtest/gtest.h>

#include "AvatarSystem_types.h"
#include "getAvatarSystem_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuChooseAvatar.h"
#include "setAvatar_types.h"
#include "tests/screens/hub_test_support.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using Picker = tq::MenuChooseAvatar;

// Runs the avatar picker against scripted server answers. A test queues the catalogue as answer
// 107 before the picker opens, then queues answer 108 before the press that sends a choice,
// because the request is answered from what has been queued. Settling and drawing a frame then
// bring the outcome into the user, the store, the dialogs and the scene stack, where the test
// reads it. Avatar ids tie everything together: a built item carries its id as its tag, and a row
// not yet built carries it as its index.
class AvatarTest : public HubTest {
protected:
    struct AvatarEntry {
        int id;
        int type;
        bool owned;
        int prize;
    };
    // Picture and player names are derived from the id, so a test can predict them: choosing 10002
    // must leave "avatar_10002.png" as the profile.
    static tq::Avatar avatar(const AvatarEntry& s) {
        tq::Avatar a;
        a.__set_Id(s.id);
        a.__set_Name("avatar_" + std::to_string(s.id) + ".png");
        a.__set_PlayerName("Player " + std::to_string(s.id));
        // The cast lets a test pass a type that has no tab, such as 7.
        a.__set_AType(static_cast<tq::AvatarType::type>(s.type));
        a.__set_Owned(s.owned);
        a.__set_Prize(s.prize);
        return a;
    }
    Picker* openPicker(const std::vector<AvatarEntry>& entries) {
        clubsim::transport::getAvatarSystem::Response answer;
        std::map<int32_t, tq::Avatar> avatars;
        // The map sorts by id, so the order in which a test lists its entries never reaches the
        // picker. A repeated id would keep only its last entry.
        for (const AvatarEntry& s : entries) avatars[s.id] = avatar(s);
        answer.__set_Avatars(avatars);
        server().answer(107, answer);
        Picker* picker = open<Picker>();
        settle();
        frame();
        return picker;
    }
    // The built items of a tab, by avatar id.
    std::map<int, engine::Node*> items(Picker* picker, int type) {
        std::map<int, engine::Node*> out;
        // Only built rows have a child here. A row still pending is missing from the result, so
        // looking it up with at() throws.
        for (engine::Node* child : picker->list(type)->getChildren()) out[child->getTag()] = child;
        return out;
    }
    // Presses the button of one item by finding the grid entry whose node is a child of that item.
    // The item must already be built, so its tab has to be shown and its row in view.
    void pressSelect(Picker* picker, int type, int avatarId) {
        engine::Node* item = items(picker, type).at(avatarId);
        for (const auto& entry : picker->grid(type).getButtons()) {
            if (entry.second.node->getParent() == item) KeyMgr::pressEntry(entry.second);
        }
        frame();
    }
};

TEST_F(AvatarTest, GridsOfNineTenAndTwelveAvatarsAreLaidOutFromTheTop) {
    struct Case {
        int count;
        float innerHeight;
        // The y of each row of three, top row first, looked up with n / 3.
        std::vector<float> rowYs;
    };
    // In each case the top row stands 190 below the inner height and each further row 190 lower:
    // ten avatars need four rows, at 760 - 190 = 570, then 380, 190 and 0.
    const Case cases[] = {
        {9, 580, {390, 200, 10}}, {10, 760, {570, 380, 190, 0}}, {12, 950, {760, 570, 380, 190}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<AvatarEntry> entries;
        // All share one type and are not owned, so ownership cannot reorder them and the ids must
        // come out in ascending order.
        for (int i = 0; i < c.count; ++i) entries.push_back({10200 + i, 2, false, 10});
        Picker* picker = openPicker(entries);
        EXPECT_FLOAT_EQ(picker->list(2)->getInnerContainerSize().height, c.innerHeight);
        // The star tab is not shown: its rows are all still pending, in planned order.
        const auto& rows = picker->pendingRows(2).pending();
        // Stops here on a wrong count, since the loop below indexes rows without a bounds check.
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.count));
        for (int n = 0; n < c.count; ++n) {
            // Three columns 260 apart: avatar 4 is in column 1 of the second row, at x = 50 + 260
            // = 310.
            EXPECT_FLOAT_EQ(rows[n].x, 50.0f + 260.0f * (n % 3)) << n;
            EXPECT_FLOAT_EQ(rows[n].y, c.rowYs[n / 3]) << n;
            EXPECT_EQ(rows[n].index, 10200 + n);
        }
        // Closes this case's picker, so that the next one does not open on top of it.
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(AvatarTest, OwnedAvatarsComeFirstInEveryTabAndOtherTypesAreLeftOut) {
    Picker* picker = openPicker({{10105, 1, false, 5},
                                 {10101, 1, true, 0},
                                 {10103, 1, false, 5},
                                 {10102, 1, true, 0},
                                 {10400, 7, true, 0}});
    std::vector<int> order;
    for (const auto& row : picker->pendingRows(1).pending()) order.push_back(row.index);
    // Owned 10101 and 10102 lead, then 10103 and 10105; within each group the ids ascend.
    EXPECT_EQ(order, (std::vector<int>{10101, 10102, 10103, 10105}));
    for (int type = 0; type < Picker::kTypes; ++type) {
        for (const auto& row : picker->pendingRows(type).pending()) EXPECT_NE(row.index, 10400);
    }
}

TEST_F(AvatarTest, ItemsShowOwnershipPriceAndName) {
    Picker* picker = openPicker({{10000, 0, true, 0}, {10001, 0, false, 0}, {10100, 1, false, 40}});
    const auto free = items(picker, 0);
    ASSERT_EQ(free.size(), 2u) << "the free tab's rows in view are built";
    EXPECT_TRUE(shown("click", free.at(10000)));
    EXPECT_FALSE(shown("secret", free.at(10000)));
    // A free avatar shows a common text as its name, while the elite one below shows its player's
    // name.
    EXPECT_EQ(textOf("name", free.at(10000)), text(142));
    EXPECT_FALSE(shown("prizeNode", free.at(10001))) << "no price of 0 shown";
    EXPECT_TRUE(shown("secret", free.at(10001)));
    EXPECT_TRUE(items(picker, 1).empty()) << "a hidden tab builds nothing";

    // Showing the tab makes its rows due, and the frame after it builds them.
    picker->onElite(find("btnElite"));
    frame();
    const auto elite = items(picker, 1);
    ASSERT_EQ(elite.size(), 1u);
    EXPECT_EQ(textOf("name", elite.at(10100)), "Player 10100");
    EXPECT_TRUE(shown("prizeNode", elite.at(10100)));
    EXPECT_EQ(textOf("prize", elite.at(10100)), tq::textWith(141, 40));
    EXPECT_EQ(picker->getCurrentTab(), 1);
    EXPECT_FLOAT_EQ(find("curChoice")->getPositionY(), find("btnElite")->getPositionY() + 10);
}

TEST_F(AvatarTest, RowsAreBuiltOnlyAsTheyScrollIntoView) {
    std::vector<AvatarEntry> entries;
    for (int i = 0; i < 15; ++i) entries.push_back({10000 + i, 0, true, 0});
    Picker* picker = openPicker(entries);
    engine::ui::ScrollView* list = picker->list(0);
    const size_t first = items(picker, 0).size();
    EXPECT_LT(first, 15u);
    // Fifteen avatars make five rows; at least three of them are built at the start and at least
    // one avatar is left pending.
    EXPECT_GE(first, 9u) << "the rows in view and one row below";
    list->jumpToBottom();
    frame();
    // All fifteen are present at the bottom, so rows built earlier are kept when they scroll out
    // of view.
    EXPECT_EQ(items(picker, 0).size(), 15u);
    EXPECT_TRUE(picker->pendingRows(0).pending().empty());
}

TEST_F(AvatarTest, TheCatalogueAnswerShowsTheFreeTabAgain) {
    clubsim::transport::getAvatarSystem::Response answer;
    answer.__set_Avatars({{10000, avatar({10000, 0, true, 0})}});
    // Holding the answer leaves time to change tabs before the catalogue arrives.
    server().answerHeld(107, answer);
    Picker* picker = open<Picker>();
    ASSERT_TRUE(untilHeld(1));
    picker->onStar(find("btnStar"));
    EXPECT_EQ(picker->getCurrentTab(), 2);
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_EQ(picker->getCurrentTab(), 0);
    EXPECT_TRUE(shown("l0"));
    EXPECT_FALSE(shown("l2"));
    EXPECT_EQ(store().getAvatarSystem().Avatars.size(), 1u) << "the catalogue is the server's";
}

TEST_F(AvatarTest, AnOwnedAvatarIsChosenAtOnceAndBecomesTheClubsPicture) {
    Picker* picker = openPicker({{10000, 0, true, 0}, {10002, 0, true, 0}});
    clubsim::transport::setAvatar::Response accepted;
    server().answer(108, accepted);
    pressSelect(picker, 0, 10002);
    // An owned avatar is sent without a question.
    EXPECT_EQ(dialog(), nullptr);
    settle();
    frame();
    clubsim::transport::setAvatar::Request sent;
    ASSERT_TRUE(server().sent(108).front().decode(sent));
    EXPECT_EQ(sent.AvatarId, 10002);
    EXPECT_EQ(user().Profile, "avatar_10002.png");
    // The choice must reach three places: the current user, the active login in the store and the
    // saved account file.
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.Profile, "avatar_10002.png");
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.ProfileId, 10002);
    EXPECT_NE(savedFile("accountsystem").find("avatar_10002.png"), std::string::npos);
    EXPECT_EQ(user().HardMoney, 300);
    EXPECT_EQ(top(), base()) << "the picker closes";
}

TEST_F(AvatarTest, AnAvatarNotOwnedIsBoughtAfterItsConfirmation) {
    Picker* picker = openPicker({{10000, 0, true, 0}, {10001, 0, false, 50}, {10003, 0, false, 0}});
    pressSelect(picker, 0, 10001);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(140));
    EXPECT_EQ(dialogMessage(), tq::textWith(139, 50));
    EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 10}));
    // Nothing may be sent while the confirmation is still open.
    EXPECT_EQ(server().count(108), 0u);

    pressDialogButton(0);  // closed: no purchase
    EXPECT_EQ(top(), picker);
    // A priced-0 avatar not owned still asks, at price 0.
    pressSelect(picker, 0, 10003);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), tq::textWith(139, 0));
    pressDialogButton(0);

    pressSelect(picker, 0, 10001);
    clubsim::transport::setAvatar::Response accepted;
    server().answer(108, accepted);
    // Code 10 confirms and code 0 closes. The price is taken once the purchase is accepted: 300 -
    // 50 = 250.
    pressDialogButton(10);
    settle();
    frame();
    EXPECT_EQ(user().HardMoney, 250);
    EXPECT_EQ(user().Profile, "avatar_10001.png");
    EXPECT_EQ(top(), base());
}

TEST_F(AvatarTest, ShortOfDiamondsThereIsNoConfirmationAndAnOwnedChoiceCostsNothing) {
    // 40 diamonds against a price of 50 lead to the shortage dialog.
    user().__set_HardMoney(40);
    Picker* picker = openPicker({{10000, 0, true, 0}, {10001, 0, false, 50}});
    pressSelect(picker, 0, 10001);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163)) << "the shortage dialog, not the confirmation";
    pressDialogButton(0);

    clubsim::transport::setAvatar::Response accepted;
    server().answer(108, accepted);
    pressSelect(picker, 0, 10000);
    settle();
    frame();
    EXPECT_EQ(user().HardMoney, 40);
}

TEST_F(AvatarTest, ARefusedChoiceChangesNothing) {
    Picker* picker = openPicker({{10000, 0, true, 0}});
    clubsim::transport::setAvatar::Response refused;
    // The refusal comes as a result code with a message, and the dialog shows the server's message
    // as it is.
    refused.__set_Result(-2);
    refused.__set_Message("Not yours");
    server().answer(108, refused);
    pressSelect(picker, 0, 10000);
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Not yours");
    EXPECT_EQ(user().Profile, "");
}

TEST_F(AvatarTest, TheRemoteMovesOverTheTabsAndIntoAndOutOfTheGrid) {
    // Three avatars fill a single row, so Up has no row to move to and two steps Left from the
    // second item leave the grid.
    Picker* picker = openPicker({{10000, 0, true, 0}, {10001, 0, true, 0}, {10002, 0, true, 0}});
    EXPECT_EQ(focusName(), "btnFree");
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnElite");
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnFree");

    press(Key::Right);
    // An active grid means that the remote is moving among the avatars; null means that it is back
    // on the tabs.
    ASSERT_EQ(picker->activeGrid(), &picker->grid(0));
    const engine::Node* first = picker->grid(0).getCurButton()->node->getParent();
    EXPECT_EQ(first->getTag(), 10000);
    press(Key::Right);
    EXPECT_EQ(picker->grid(0).getCurButton()->node->getParent()->getTag(), 10001);
    press(Key::Up);  // nothing above in the grid: stays
    EXPECT_EQ(picker->activeGrid(), &picker->grid(0));
    press(Key::Left);
    press(Key::Left);  // nothing more to the left: back to the tabs
    EXPECT_EQ(picker->activeGrid(), nullptr);
    EXPECT_EQ(focusName(), "btnFree");

    // An empty tab's grid is not entered.
    picker->onLengend(find("btnLengend"));
    press(Key::Right);
    EXPECT_EQ(picker->activeGrid(), nullptr);
}

}  // namespace
