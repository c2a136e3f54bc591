// The profile: the club card with its VIP and level progress, the music and sound switches
// that rewrite the settings file, the phone lookup, the doors to the account screens and the
// consent withdrawal of the partner channel.
#include <gtest/gtest.h>

#include "codec/Thriftserialize.h"
#include "config_types.h"
#include "framework/CCFileManager.h"
#include "framework/SoundUtils.h"
#include "game/RememberedLogin.h"
#include "getPhoneByUUID_types.h"
#include "net/Iapmgr.h"
#include "platform/android/CredentialStore.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/hub/MenuChangeNickName.h"
#include "screens/hub/MenuChooseAvatar.h"
#include "screens/hub/MenuProfile.h"
#include "screens/login/MenuAccountEnter.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/TempRoots.h"

namespace {

using namespace hubtest;
using tq::ScreenType;

// The expected figures below rest on what HubTest::SetUp stores: 100 experience per level in the
// level table, a name price of kNameCost and 300 hard money. A test that needs other values sets
// them before it opens the profile.
class ProfileTest : public HubTest {
protected:
    // The tests write bossId and userId into the object behind Iapmgr::getme(), which is not part
    // of the fixture. They are emptied here so that a channel or user id set by one test does not
    // decide what the next one sees.
    void TearDown() override {
        Iapmgr::getme()->bossId.clear();
        Iapmgr::getme()->userId.clear();
        HubTest::TearDown();
    }
    // A missing node and a node of another type both give -1, which no expected percentage equals,
    // so the comparison at the caller fails instead of reading a null pointer.
    float percent(const std::string& bar) {
        auto* loading = dynamic_cast<engine::ui::LoadingBar*>(find(bar));
        return loading ? loading->getPercent() : -1.0f;
    }
    // Reads the file again on every call, so a call right after a press shows what that press
    // wrote. A failed decode is recorded but does not stop the test; the caller then compares
    // whatever the settings object holds.
    clubsim::structs::config savedSettings() {
        clubsim::structs::config settings;
        const std::string bytes = savedFile("config");
        EXPECT_TRUE(Thriftserialize::deserialize(&settings, bytes.data(), static_cast<int>(bytes.size())));
        return settings;
    }
    // Looks the button up among the registered entries by node, not by name, and presses the entry
    // directly, so the focus need not be moved there first. It returns straight after the press
    // because the press may open another screen or change the buttons being looped over. An
    // unregistered button fails the test without ending it.
    void pressProfile(tq::MenuProfile* profile, const std::string& button) {
        for (const auto& entry : profile->getKeyState().getButtons()) {
            if (entry.second.node == find(button)) {
                KeyMgr::pressEntry(entry.second);
                frame();
                return;
            }
        }
        ADD_FAILURE() << button << " is not registered";
    }
    // A row's position in the list is its VIP level: {0, 10, 30} means level 1 needs 10 points and
    // level 2 needs 30.
    static std::vector<clubsim::structs::structVipItem> vipTable(std::vector<int> needs) {
        std::vector<clubsim::structs::structVipItem> table;
        for (int need : needs) {
            clubsim::structs::structVipItem item;
            item.__set_HardMoneyNeed(need);
            table.push_back(item);
        }
        return table;
    }
};

TEST_F(ProfileTest, VipProgressCountsTheNextLevelsPointsAndKeepsToTheTable) {
    struct Case {
        const char* name;
        std::vector<int> needs;
        int vip;
        int bought;  // diamonds bought: ten make one point
        // The points still missing, with the fraction cut toward zero after the subtraction: 25
        // diamonds are 2.5 points, 10 - 2.5 = 7.5 reads "7 points", and 0 - 2.5 reads "-2 points".
        std::string points;
        float bar;
    };
    // At VIP 0 the row for level 1 counts: 2.5 of 10 fills 25 %. VIP 2 has no next row, so its own
    // 30 is used and 27.5 are missing. VIP 6 also falls back to 30, and 40 points give -10 and a
    // full bar. A need of 0 must leave the bar at 0 instead of dividing by it, and an empty table
    // leaves the caption empty.
    const Case cases[] = {
        {"the next level", {0, 10, 30}, 0, 25, "7 points", 25.0f},
        {"the last level reads itself", {0, 10, 30}, 2, 25, "27 points", 2.5f / 30 * 100},
        // Past its need the bar is full (a loading bar shows 100 % at most).
        {"past the table reads its last", {0, 10, 30}, 6, 400, "-10 points", 100.0f},
        {"a need of 0", {0, 0}, 0, 25, "-2 points", 0.0f},
        {"no table", {}, 3, 25, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().getGlobalVals().__set_VIPDef(vipTable(c.needs));
        user().__set_VIP(static_cast<int8_t>(c.vip));
        user().__set_HardMoneyBought(c.bought);
        open<tq::MenuProfile>();
        // The level caption does not depend on the table: it reads VIP3 with no rows and VIP6 with
        // three.
        EXPECT_EQ(textOf("viplevel"), "VIP" + std::to_string(c.vip));
        EXPECT_EQ(textOf("jifen"), c.points);
        EXPECT_NEAR(percent("vipjindu"), c.bar, 0.001f);
        // Each case needs a newly opened profile, because the values are set before the screen is
        // built; the old one is removed first so the screens do not pile up.
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(ProfileTest, TheClubCardShowsTheUsersFigures) {
    user().__set_VIP(2);
    user().__set_Level(4);
    user().__set_Exp(100);
    user().__set_Energy(30);
    user().__set_EnergyMax(60);
    user().__set_Fans(812);
    user().__set_Name("Harbour Athletic");
    open<tq::MenuProfile>();
    EXPECT_EQ(textOf("level"), "4");
    // The 400 is the level table's entry for level 4 (100 * 4), so 100 experience fills a quarter
    // of the bar.
    EXPECT_EQ(textOf("exp"), "100 / 400");
    EXPECT_FLOAT_EQ(percent("jingyanbar"), 25.0f);
    EXPECT_EQ(textOf("energy"), "30 / 60");
    EXPECT_FLOAT_EQ(percent("tilibar"), 50.0f);
    EXPECT_EQ(textOf("fensi"), "812");
    EXPECT_EQ(textOf("UserID"), "ID:1001");
    EXPECT_EQ(textOf("playname"), "Harbour Athletic");
    EXPECT_EQ(textOf("strength"), "0");
    EXPECT_TRUE(logged("is not among the line-ups")) << "no current line-up: strength 0";
    auto* badge = dynamic_cast<engine::Sprite*>(find("vip"));
    ASSERT_NE(badge, nullptr);
    // The picture follows the VIP level set above: level 2 shows v2.png. Only a part of the path
    // is compared, so the folder in front of it does not matter.
    EXPECT_NE(badge->getTexturePath().find("images/ui/shop/v2.png"), std::string::npos);

    // The player reads each caption and figure inside the card, clear of its border.
    frame();
    const engine::Rect card = drawnRect("card");
    for (const char* name : {"levelCaption", "energyCaption", "strengthCaption", "fensiCaption", "level",
                             "energy", "strength", "fensi", "playname", "UserID"}) {
        SCOPED_TRACE(name);
        const engine::Rect text = drawnRect(name);
        EXPECT_TRUE(seen(name));
        // The 8 units of clearance are checked to the left and right only; the loop says nothing
        // about the vertical position.
        EXPECT_GE(text.getMinX(), card.getMinX() + 8);
        EXPECT_LE(text.getMaxX(), card.getMaxX() - 8);
    }
}

TEST_F(ProfileTest, TheSwitchesChangeTheSoundAndRewriteTheSettings) {
    tq::MenuProfile* profile = open<tq::MenuProfile>();
    // Each switch holds two pictures, "kai" for on and "guan" for off, so the search starts at the
    // switch's own node; the same names searched from the screen could find the other switch's.
    EXPECT_TRUE(shown("kai", find("yinyue")));
    EXPECT_EQ(focusName(), "yinyue");

    pressProfile(profile, "yinyue");
    // One press has to reach three places: the settings file, the running sound state, and the
    // switch's picture and tag.
    EXPECT_FALSE(savedSettings().MusicOn);
    EXPECT_FALSE(QuorvelLib::SoundUtils::s_musicOn);
    EXPECT_TRUE(shown("guan", find("yinyue")));
    EXPECT_EQ(find("yinyue")->getTag(), 0);
    pressProfile(profile, "yinyue");
    EXPECT_TRUE(savedSettings().MusicOn);
    EXPECT_TRUE(QuorvelLib::SoundUtils::s_musicOn);
    // Switching the music back on must also choose the menu's track again, not just set the flag.
    EXPECT_EQ(QuorvelLib::SoundUtils::s_crtBgMusic, "res/sounds/mainmenu.mp3");

    // Counted after the two music presses, so that their sounds stay out of the sums below.
    const size_t before = sounds().size();
    pressProfile(profile, "yinxiao");  // off: the click plays first, nothing after
    EXPECT_EQ(sounds().size(), before + 1);
    EXPECT_FALSE(savedSettings().SoundOn);
    EXPECT_FALSE(QuorvelLib::SoundUtils::s_sfxOn);
    pressProfile(profile, "yinxiao");  // on: silent click, then the click once effects are on
    EXPECT_EQ(sounds().size(), before + 2);
    EXPECT_EQ(sounds().back(), "res/sounds/Menu_click.mp3");
    EXPECT_TRUE(savedSettings().SoundOn);
}

TEST_F(ProfileTest, ThePhoneLookupLeadsToBindingOrToThePasswordChange) {
    Iapmgr::getme()->userId = "platform-user-42";
    struct Case {
        int result;
        const char* phone;
        ScreenType opens;  // Count: nothing
    };
    // The result decides, not the phone number: 0 leads to the change screen with the number, 64
    // to the binding screen, and 1 opens nothing even though a number came with it.
    const Case cases[] = {{0, "13800000000", ScreenType::MenuXiugaiBangding},
                          {64, "", ScreenType::MenuBangding},
                          {1, "13800000000", ScreenType::Count}};
    // One profile serves all cases, so each case has to end with it on top again.
    tq::MenuProfile* profile = open<tq::MenuProfile>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        clubsim::transport::getPhoneByUUID::Response answer;
        answer.__set_Result(static_cast<int8_t>(c.result));
        answer.__set_PhoneNo(c.phone);
        // The answer is queued before the press, since the press sends the request that takes it.
        server().answer(189, answer);
        const size_t clicks = sounds().size();
        pressProfile(profile, "bangzhanghao");
        EXPECT_EQ(sounds().size(), clicks) << "this button plays no click";
        settle();
        frame();
        if (c.opens == ScreenType::Count) {
            EXPECT_EQ(top(), profile);
            // Nothing was opened here, so the Back at the end of the loop is skipped; it would go
            // to the profile itself.
            continue;
        }
        ASSERT_TRUE(topIs(c.opens));
        EXPECT_EQ(standIn(), nullptr) << "the table makes the account screen itself";
        if (c.opens == ScreenType::MenuXiugaiBangding) EXPECT_EQ(textOf("zhanghao"), "  13800000000");
        press(Key::Back);
    }
    clubsim::transport::getPhoneByUUID::Request sent;
    // The loop has sent several requests of this code by now; the first one is decoded.
    ASSERT_TRUE(server().sent(189).front().decode(sent));
    EXPECT_EQ(sent.GUID, "platform-user-42");
    EXPECT_EQ(sent.ClientInfo.UserId, kUserId);

    clubsim::transport::getPhoneByUUID::Response refused;
    // A negative result with a message is shown to the player in a dialog, unlike the 1 above,
    // which leaves the profile on top.
    refused.__set_Result(-2);
    refused.__set_Message("No such account");
    server().answer(189, refused);
    pressProfile(profile, "bangzhanghao");
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "No such account");
}

TEST_F(ProfileTest, TheAccountDoorsOpenTheirScreens) {
    tq::MenuProfile* profile = open<tq::MenuProfile>();
    pressProfile(profile, "qiezhanghao");
    ASSERT_TRUE(topIs(ScreenType::MenuAccountEnter));
    // Told to refresh, the picker asks for the stored accounts' clubs as it opens.
    settle();
    EXPECT_EQ(server().sent(tq::MenuAccountEnter::kAccountListCode).size(), 1u);
    press(Key::Back);

    pressProfile(profile, "gengtouxiang");
    EXPECT_NE(dynamic_cast<tq::MenuChooseAvatar*>(top()), nullptr);
    settle();  // its catalogue request holds the remote's keys until answered
    press(Key::Back);

    // Replaces the 300 from SetUp so that the comparison is tested at its edge: 100 opens the
    // screen, and 99 below brings the dialog.
    user().__set_HardMoney(kNameCost);
    pressProfile(profile, "gengnicheng");
    EXPECT_NE(dynamic_cast<tq::MenuChangeNickName*>(top()), nullptr) << "exactly the price is enough";
    settle();
    QuorvelLib::Director::popScene();
    frame();

    user().__set_HardMoney(kNameCost - 1);
    pressProfile(profile, "gengnicheng");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(110));
    EXPECT_EQ(dialogMessage(), text(163));
    EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 30}));
}

// A screen the profile builds itself, whose layout is damaged, is not opened: the profile stays
// on top with its keys, and the log names the file.
TEST_F(ProfileTest, ADoorWhoseLayoutIsDamagedLeavesTheProfileOnTop) {
    const std::string layout = tq::MenuChooseAvatar::kLayout;
    const std::string good = engine::FileUtils::getInstance()->getStringFromFile(layout);
    // Half of an empty string is empty too, so a failed read would test an empty layout instead of
    // one cut in the middle.
    ASSERT_FALSE(good.empty());
    roots().putResource(layout, good.substr(0, good.size() / 2));
    tq::MenuProfile* profile = open<tq::MenuProfile>();
    // Cleared after the profile has opened, so the count of 1 below covers the press alone.
    engine::Log::clearCaptured();
    pressProfile(profile, "gengtouxiang");
    EXPECT_EQ(top(), profile);
    EXPECT_EQ(engine::Log::count("layout \"" + layout + "\" did not load: the screen is not set up"), 1);
    pressProfile(profile, "qiezhanghao");
    EXPECT_TRUE(topIs(ScreenType::MenuAccountEnter)) << "the other doors still open";
    settle();
}

TEST_F(ProfileTest, ANewNameAndAvatarShowWhenTheProfileIsEnteredAgain) {
    tq::MenuProfile* profile = open<tq::MenuProfile>();
    // Changed while the profile is already open, so the new name can only appear if the screen
    // reads the user again when it is entered.
    user().__set_Name("Renamed Rovers");
    tq::ScreenCreators::shared().push(ScreenType::MenuVIP);
    frame();
    press(Key::Back);
    frame();
    // The same object is back on top, which rules out that a newly built profile supplied the
    // name.
    EXPECT_EQ(top(), profile);
    EXPECT_EQ(textOf("playname"), "Renamed Rovers");
}

TEST_F(ProfileTest, OnlyThePartnerChannelOffersTheConsentWithdrawal) {
    struct Case {
        const char* bossId;
        const char* panel;
        const char* other;
        size_t registered;
    };
    for (const Case& c : {Case{"", "common", "dorvel", 6}, Case{"101", "dorvel", "common", 7}}) {
        SCOPED_TRACE(c.bossId);
        // Set before the profile opens, as the panel and its registered buttons are expected to
        // match the channel from the start.
        Iapmgr::getme()->bossId = c.bossId;
        tq::MenuProfile* profile = open<tq::MenuProfile>();
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown(c.other));
        EXPECT_EQ(profile->getKeyState().getButtons().size(), c.registered);
        if (c.registered == 7) {
            // The seventh button is the withdrawal, and it must come first in the order of the
            // registered entries.
            EXPECT_EQ(profile->getKeyState().getButtons().begin()->second.node, find("chexiao"));
        }
        // Every registered button stands inside the club card, clear of its framed border.
        frame();
        const engine::Rect card = drawnRect("card");
        for (const auto& entry : profile->getKeyState().getButtons()) {
            const engine::Rect button = drawnRect(entry.second.node);
            EXPECT_GE(button.getMinX() - card.getMinX(), 20) << entry.second.node->getName();
            EXPECT_GE(card.getMaxX() - button.getMaxX(), 20) << entry.second.node->getName();
            EXPECT_GE(button.getMinY() - card.getMinY(), 20) << entry.second.node->getName();
            EXPECT_GE(card.getMaxY() - button.getMaxY(), 20) << entry.second.node->getName();
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(ProfileTest, WithdrawingTheConsentForgetsTheRememberedLoginAndEndsTheGame) {
    Iapmgr::getme()->bossId = "101";
    const std::string record = tq::RememberedLogin::path();
    testsupport::TempRoots::writeFile(record, "remembered");
    android::CredentialStore& credentials = android::CredentialStore::shared();
    // The store is shared, so a directory that is already set is kept.
    if (credentials.directory().empty()) {
        credentials.setDirectory(QuorvelLib::CCFileManager::getLibraryPath() + "secure");
    }
    // Has to succeed, or the check that the entry is gone would pass without anything having been
    // removed.
    ASSERT_TRUE(credentials.put(tq::RememberedLogin::kPasswordEntry, "phone-password"));
    // A second entry beside the password shows that the withdrawal removes that one entry and does
    // not empty the store.
    credentials.put("accountsystem/other", "kept");

    tq::MenuProfile* profile = open<tq::MenuProfile>();
    pressProfile(profile, "chexiao");
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), tq::MenuProfile::kWithdrawalQuestion.text());
    press(Key::Back);  // the box's back only closes it
    EXPECT_TRUE(testsupport::TempRoots::exists(record));

    // The question is asked afresh after Back, and this time Enter confirms it with the box's
    // focused button.
    pressProfile(profile, "chexiao");
    press(Key::Enter);
    EXPECT_FALSE(testsupport::TempRoots::exists(record));
    EXPECT_FALSE(credentials.get(tq::RememberedLogin::kPasswordEntry).has_value());
    EXPECT_EQ(credentials.get("accountsystem/other").value_or(""), "kept");
    // The end of the game is observed through its log line, as the test itself has to go on
    // running.
    EXPECT_TRUE(logged("exit game"));
}

}  // namespace
