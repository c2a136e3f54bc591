// The chat history on a temporary writable root with a fixed clock: which earlier days are kept
// and loaded, the index, several users on one device, saving with failed writes, hostile index
// entries and sender tokens.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "net/TcpClientManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "tests/chat/ChatTestSupport.h"

namespace {

using chattest::kSelf;
using chattest::received;
using chattest::row;
using chattest::texts;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using testsupport::TempRoots;
using Rows = std::vector<std::string>;

// Drives the chat client directly, without opening a connection: records go in through handleData,
// and the outcome is read from the shown lists, the log and the files below chatDir. Tests that
// leave the clock alone run with 3-7 as today. A day's directory is named month-day without
// leading zeros.
class ChatHistory : public chattest::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // Ends in a slash, so the tests append a day or a file name directly.
        chatDir = roots().writablePath() + "Library/Chat/";
    }

    // All users share a day's directory and differ only in the file name: day 3-7 and user 2000
    // give 3-7/2000.bin below chatDir.
    std::string dayFile(const std::string& day, int user = kSelf) const {
        return chatDir + day + "/" + std::to_string(user) + ".bin";
    }

    // A day file whose guild and private lists hold one message each, named after the day.
    void putDay(const std::string& day, int user = kSelf) const {
        // The index is left untouched, so a test decides separately which days are listed and
        // which exist on disk. The world row is there to show that a load leaves it out.
        ChatRequest file;
        file.Messages.GlobalMessages = {row(55, "world " + day, 1)};
        file.Messages.UnionMessages = {row(56, "guild " + day, 2)};
        file.Messages.FriendMessages[77] = {row(77, "private " + day, 3)};
        chattest::writeRecordFile(file, dayFile(day, user));
    }

    // What a registration does around the load: the shown lists emptied, then reloaded.
    void load(int user = kSelf) {
        // The getters hand out the client's own lists, so clearing them here empties what the
        // client shows. Messages still waiting to be saved are not affected by this.
        chat->getWorldMessages().clear();
        chat->getUnionMessages().clear();
        chat->getFriendMessages().clear();
        std::string id = std::to_string(user);
        chat->readhistorymessage(id);
    }

    // Reads the index from disk, so the tests check what a load has written and not what the
    // client holds in memory.
    std::vector<std::string> index() const { return chattest::readIndexFile(chatDir + "sourcelist.bin"); }

    void receive(ChatRequest record) { chat->handleData(record); }

    std::string chatDir;
};

TEST_F(ChatHistory, DaysAreKeptFromThreeDaysBackToThreeDaysAheadAlsoAcrossTheYearsEnd) {
    struct Case {
        int month, day;     // today
        const char* entry;  // another day in the index
        bool kept;
    };
    // The borders across a month's end fit a count of thirty days to the month: 2-28 seen from 3-1
    // is 30 - 28 + 1 = 3 and stays, 2-27 is 4 and goes. In the other direction, 1-3 seen from
    // 12-30 is 30 - 30 + 3 = 3 and stays, 1-4 is 4 and goes.
    const Case cases[] = {
        {3, 7, "3-4", true},
        {3, 7, "3-3", false},
        {3, 1, "2-28", true},
        {3, 1, "2-27", false},
        {1, 2, "12-30", true},
        {1, 5, "12-31", false},
        {1, 3, "12-31", true},
        {2, 1, "12-31", false},
        {1, 2, "11-28", false},
        {3, 7, "9-14", false},
        // Later days: the clock was moved back up to three days, or the day is from last year.
        {3, 7, "3-8", true},
        {3, 7, "3-10", true},
        {3, 7, "3-11", false},
        {12, 30, "1-3", true},
        {12, 30, "1-4", false},
        {1, 1, "12-31", true},
        {3, 7, "4-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day) + " with " + c.entry);
        // The clock has to be set before the load, which takes today from it both to judge the
        // entry and to start the current day.
        chattest::fixClock(2025, c.month, c.day);
        std::string today = std::to_string(c.month) + "-" + std::to_string(c.day);
        chattest::writeIndexFile({c.entry}, chatDir + "sourcelist.bin");
        putDay(c.entry);
        load();
        EXPECT_EQ(c.kept, TempRoots::exists(chatDir + c.entry));
        // Today has no entry beforehand; the load adds it behind whatever was kept, even when the
        // kept day is a later one such as 3-10.
        const Rows days = c.kept ? Rows{c.entry, today} : Rows{today};
        const Rows loaded = c.kept ? Rows{std::string("guild ") + c.entry} : Rows{};
        EXPECT_EQ(days, index());
        EXPECT_EQ(loaded, texts(chat->getUnionMessages()));
        EXPECT_EQ(!c.kept, engine::Log::contains(std::string("chao guo 3 remove ") + c.entry));
        // Each row must start without files or log lines of the one before. The entry 12-31 comes
        // up several times: the removal logged for 1-5 would otherwise fail the row for 1-3, where
        // the same entry is kept and no such line may appear.
        engine::FileUtils::getInstance()->removeDirectory(chatDir);
        engine::Log::clearCaptured();
    }
}

TEST_F(ChatHistory, ALoadWalksTheWholeIndexAndStartsTheCurrentDay) {
    // The two expired days stand side by side, so a walk that skips the entry after a removed one
    // would leave 2-28 behind.
    chattest::writeIndexFile({"3-6", "3-1", "2-28", "3-5", "3-4"}, chatDir + "sourcelist.bin");
    for (const char* day : {"3-6", "3-1", "2-28", "3-5"}) putDay(day);  // 3-4 has gone from the disk
    // Today has a file but no index entry, as the list above lacks it; the load must add the entry
    // and still read the file.
    putDay("3-7");
    load();
    // 3-4 is exactly three days back and would be kept by its date; it leaves the index because
    // nothing of it is on disk.
    EXPECT_EQ((Rows{"3-6", "3-5", "3-7"}), index());
    EXPECT_FALSE(TempRoots::exists(chatDir + "3-1"));
    EXPECT_FALSE(TempRoots::exists(chatDir + "2-28"));
    // Guild and private messages of the kept days in index order, then today's; no world ones.
    EXPECT_EQ((Rows{"guild 3-6", "guild 3-5", "guild 3-7"}), texts(chat->getUnionMessages()));
    EXPECT_EQ((Rows{"private 3-6", "private 3-5", "private 3-7"}), texts(chat->getFriendMessages()[77]));
    EXPECT_TRUE(chat->getWorldMessages().empty());
    // Both sides are reduced to the part from Library/ on, so the comparison does not depend on
    // how the root in front of it is written.
    EXPECT_EQ(dayFile("3-7").substr(roots().writablePath().size()),
              chat->getHistoryPath().substr(chat->getHistoryPath().find("Library/")));

    // The first load of a device: an index of today only, today's directory and no file yet.
    engine::FileUtils::getInstance()->removeDirectory(chatDir);
    load();
    EXPECT_EQ((Rows{"3-7"}), index());
    EXPECT_TRUE(TempRoots::exists(chatDir + "3-7"));
    // A load creates only the directory. The file appears with the first save that has something
    // to write.
    EXPECT_FALSE(TempRoots::exists(dayFile("3-7")));
    EXPECT_TRUE(chat->getUnionMessages().empty());
}

TEST_F(ChatHistory, ASecondUserOnTheDeviceLeavesTheFirstUsersDaysAlone) {
    chattest::writeIndexFile({"3-5", "3-6"}, chatDir + "sourcelist.bin");
    putDay("3-5");
    putDay("3-6");
    // The days are recent enough to keep, but hold no file for user 2000. That is logged for each
    // day and must not count as a reason to remove the directory or its entry, since the other
    // user's file is in there.
    load(2000);
    EXPECT_TRUE(chat->getUnionMessages().empty());
    EXPECT_TRUE(engine::Log::contains("cant read content 3-5"));
    EXPECT_TRUE(engine::Log::contains("cant read content 3-6"));
    EXPECT_TRUE(TempRoots::exists(dayFile("3-5")));
    // 13 is the length of "/3-7/2000.bin".
    EXPECT_EQ(chat->getHistoryPath().substr(chat->getHistoryPath().size() - 13), "/3-7/2000.bin");

    receive(received(MSG_TYPE::MT_UNION, 56, 0, "for 2000", 9));
    chat->savedatatolocal();
    EXPECT_TRUE(TempRoots::exists(dayFile("3-7", 2000)));

    // Back to the first user: both old days are shown, and "for 2000", now saved in the same
    // directory for today, is not.
    load(kSelf);
    EXPECT_EQ((Rows{"guild 3-5", "guild 3-6"}), texts(chat->getUnionMessages()));
    EXPECT_EQ((Rows{"3-5", "3-6", "3-7"}), index());
}

TEST_F(ChatHistory, SavedMessagesComeBackExceptTheWorldChannel) {
    receive(received(MSG_TYPE::MT_GLOBAL, 55, 0, "early world", 1));
    chat->savedatatolocal();  // no current day file yet: the message waits
    EXPECT_FALSE(TempRoots::exists(chatDir + "3-7"));

    // The load gives the client a day file to write to. "early world" must survive it as unsaved,
    // although the shown lists are cleared, and go out with the next save.
    load();
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "guild", 2));
    receive(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "to me", 3));
    // Private messages are filed under the other party: this one under its receiver 88, the one
    // before under its sender 77.
    receive(received(MSG_TYPE::MT_FRIEND, kSelf, 88, "from me", 4));
    chat->savedatatolocal();
    ChatRequest file = chattest::readRecordFile(dayFile("3-7"));
    // World messages do reach the day file; it is the load that leaves them out, as the check
    // after the reload shows.
    EXPECT_EQ((Rows{"early world"}), texts(file.Messages.GlobalMessages));
    EXPECT_EQ((Rows{"guild"}), texts(file.Messages.UnionMessages));
    EXPECT_EQ((Rows{"to me"}), texts(file.Messages.FriendMessages[77]));
    EXPECT_EQ((Rows{"from me"}), texts(file.Messages.FriendMessages[88]));
    EXPECT_TRUE(file.ClientInfo == clubsim::structs::structClienInfo());  // only the pack has content
    EXPECT_EQ("", file.Message);

    // The second save must add to the rows already in the file. If it wrote only what is new, "to
    // me" would be gone after the reload.
    receive(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "again", 5));
    chat->savedatatolocal();
    load();
    EXPECT_TRUE(chat->getWorldMessages().empty());
    EXPECT_EQ((Rows{"guild"}), texts(chat->getUnionMessages()));
    EXPECT_EQ((Rows{"to me", "again"}), texts(chat->getFriendMessages()[77]));
    EXPECT_EQ((Rows{"from me"}), texts(chat->getFriendMessages()[88]));
}

// One damaged copy of a day file or of the index, cut or with one bit flipped, a hundred times
// each: the next load shows the day's history whole and unaltered, and both copies are whole again.
TEST_F(ChatHistory, OneDamagedDayOrIndexFileLosesAndAltersNothing) {
    // Saving under two dates gives two day files, so that damage to a past day is tried as well as
    // damage to today's.
    chattest::fixClock(2025, 3, 6);
    load();
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "guild of yesterday", 1));
    chat->savedatatolocal();
    chattest::fixClock(2025, 3, 7);
    load();
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "guild of today", 2));
    receive(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "private of today", 3));
    chat->savedatatolocal();
    const std::string files[] = {dayFile("3-7"), dayFile("3-6"), chatDir + "sourcelist.bin"};
    // A fixed seed makes the damage the same in every run, so a failing trial can be repeated.
    std::mt19937 random(7);
    for (const std::string& file : files) {
        const std::string whole = TempRoots::readFile(file);
        const std::string second = file + ".prev";
        // A save leaves two equal copies, the file and its .prev. The trials rest on this, because
        // one copy has to make up for the other.
        ASSERT_EQ(TempRoots::readFile(second), whole) << file;
        for (const char* kind : {"cut", "flip"}) {
            for (int trial = 0; trial < 100; ++trial) {
                // Even trials damage the file and odd ones the .prev copy, fifty each for every
                // kind of damage.
                const std::string& damagedFile = trial % 2 == 0 ? file : second;
                SCOPED_TRACE(testing::Message() << kind << " " << trial << " of " << damagedFile);
                // Both copies are put back first, so that each trial has exactly one damaged copy
                // whatever the load before it wrote.
                TempRoots::writeFile(file, whole);
                TempRoots::writeFile(second, whole);
                const std::string damaged = TempRoots::damaged(whole, kind, random);
                TempRoots::writeFile(damagedFile, damaged);

                load();
                EXPECT_EQ((Rows{"3-6", "3-7"}), index());
                EXPECT_EQ((Rows{"guild of yesterday", "guild of today"}), texts(chat->getUnionMessages()));
                EXPECT_EQ((Rows{"private of today"}), texts(chat->getFriendMessages()[77]));
                EXPECT_EQ(TempRoots::readFile(second), TempRoots::readFile(file));
                // Stops the whole test at the first trial that fails, instead of repeating the
                // same failure for hundreds of loads.
                ASSERT_FALSE(HasFailure());
            }
        }
    }
}

TEST_F(ChatHistory, AFailedWriteKeepsTheOldFileAndTheUnsavedMessages) {
    load();
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "first", 1));
    chat->savedatatolocal();
    const std::string saved = TempRoots::readFile(dayFile("3-7"));

    const std::string& path = chat->getHistoryPath();
    // The path is cut after its last slash, so the failure is set for the day's directory and not
    // for one file name.
    engine::FileUtils::getInstance()->injectWriteFailure(path.substr(0, path.rfind('/') + 1));
    chat->savedatatolocal();  // nothing unsaved: no write at all
    // The failure is already in force, so an attempt to write would have left this line in the
    // log. Its absence shows that none was made.
    EXPECT_FALSE(engine::Log::contains("chat history not saved"));
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "second", 2));
    chat->savedatatolocal();
    EXPECT_TRUE(engine::Log::contains("chat history not saved"));
    EXPECT_EQ(saved, TempRoots::readFile(dayFile("3-7")));

    engine::FileUtils::getInstance()->clearFaults();
    // No message has arrived since the failed save, so "second" can only come from what the client
    // kept. It must appear once, after "first".
    chat->savedatatolocal();
    EXPECT_EQ((Rows{"first", "second"}),
              texts(chattest::readRecordFile(dayFile("3-7")).Messages.UnionMessages));
}

TEST_F(ChatHistory, FilesThatDoNotDecodeAreSetAsideAndStartAfresh) {
    TempRoots::writeFile(chatDir + "sourcelist.bin", "\x0F\x00\x0A\x0B\x7F\xFF\xFF\xFF");
    TempRoots::writeFile(dayFile("3-7"), "\x0C\x00\x32\x0F");
    // Neither file has a .prev copy to fall back on here, so the load has to go on without their
    // content.
    load();
    EXPECT_EQ((Rows{"3-7"}), index());
    EXPECT_TRUE(TempRoots::exists(chatDir + "sourcelist.bin.bad"));
    EXPECT_TRUE(TempRoots::exists(dayFile("3-7") + ".bad"));
    EXPECT_TRUE(chat->getUnionMessages().empty());
    // Setting the bad file aside must leave its name usable: the new message is saved under the
    // same path.
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "fresh", 1));
    chat->savedatatolocal();
    EXPECT_EQ((Rows{"fresh"}), texts(chattest::readRecordFile(dayFile("3-7")).Messages.UnionMessages));
}

TEST_F(ChatHistory, IndexEntriesThatAreNotDayNamesNameNoDirectory) {
    const std::string saveFile = roots().putWritable("Library/save/config", "settings");
    // Every entry names a directory that exists, old enough to be dropped were it read as a day.
    struct Case {
        const char* entry;
        std::string directory;  // what the entry points at below the chat directory
    };
    // An empty directory means that the entry is its own directory, except for the empty entry,
    // which stands for the chat directory itself. "../save" leads from Library/Chat/ to
    // Library/save, where the settings file lies; "/tmp" is appended like the others and becomes
    // tmp below the chat directory.
    const Case cases[] = {
        {"../save", "../save"}, {"..", ".."},  {"", ""},     {"3-1/../../save", "../save"},
        {"/tmp", "tmp"},        {"03-01", ""}, {"13-1", ""}, {"3-32", ""},
        {"3-1x", ""},           {"-", ""},     {"2-1 ", ""}, {"+2-1", ""},
    };
    std::vector<std::string> entries;
    for (const Case& c : cases) {
        entries.push_back(c.entry);
        // Its own directory with a file, unless it points elsewhere.
        const std::string target = c.directory.empty() && *c.entry ? c.entry : c.directory;
        TempRoots::writeFile(chatDir + target + "/keep.bin", "kept");
    }
    TempRoots::writeFile(chatDir + "3-1/keep.bin", "kept");  // so that "3-1/../../save" resolves
    chattest::writeIndexFile(entries, chatDir + "sourcelist.bin");
    load();
    EXPECT_EQ("settings", TempRoots::readFile(saveFile));
    for (const Case& c : cases) {
        const std::string target = c.directory.empty() && *c.entry ? c.entry : c.directory;
        EXPECT_TRUE(TempRoots::exists(chatDir + target + "/keep.bin")) << '"' << c.entry << '"';
    }
    // 3-1 is a proper day name and six days old, but only "3-1/../../save" is in the index, not
    // 3-1 itself. With an index that decodes, a directory it does not list is left alone.
    EXPECT_TRUE(TempRoots::exists(chatDir + "3-1/keep.bin"));
    EXPECT_EQ((Rows{"3-7"}), index());
}

TEST_F(ChatHistory, ALostIndexIsRebuiltFromTheDayDirectories) {
    const std::string outside = roots().putWritable("outside/keep.bin", "kept");
    for (const char* how : {"does not decode", "is missing"}) {
        SCOPED_TRACE(how);
        for (const char* day : {"3-6", "2-20", "3-5", "3-9"}) putDay(day);
        TempRoots::writeFile(chatDir + "03-01/keep.bin", "kept");  // not a day name
        TempRoots::writeFile(chatDir + "3-2", "a file, not a day");
        // The link has a valid day name, old enough to be dropped. If it were taken for a day, the
        // removal could reach through it to the file outside.
        std::filesystem::create_symlink(roots().writablePath() + "outside", chatDir + "3-1");
        if (std::string(how) == "does not decode") {
            TempRoots::writeFile(chatDir + "sourcelist.bin", "\x0F\x00\x0A\x0B\x7F\xFF\xFF\xFF");
        }
        load();
        // 3-9 comes before 3-7 because the rebuilt days are sorted first and today is then added
        // at the end.
        EXPECT_EQ((Rows{"3-5", "3-6", "3-9", "3-7"}), index()) << "oldest first, the old day dropped";
        EXPECT_FALSE(TempRoots::exists(chatDir + "2-20"));
        EXPECT_EQ((Rows{"guild 3-5", "guild 3-6", "guild 3-9"}), texts(chat->getUnionMessages()));
        EXPECT_TRUE(TempRoots::exists(chatDir + "03-01/keep.bin"));
        EXPECT_TRUE(TempRoots::exists(chatDir + "3-2"));
        EXPECT_TRUE(std::filesystem::is_symlink(chatDir + "3-1")) << "a link is never taken for a day";
        EXPECT_EQ("kept", TempRoots::readFile(outside));
        // Clears the way for the second pass, where create_symlink would throw if the link were
        // still there. That pass then runs without an index and also shows that this removal
        // spared the file behind the link.
        engine::FileUtils::getInstance()->removeDirectory(chatDir);
    }
}

TEST_F(ChatHistory, UnsavedMessagesOfOneUserNeverReachTheNextUsersFile) {
    load(kSelf);
    const std::string& path = chat->getHistoryPath();
    const std::string today = path.substr(0, path.rfind('/') + 1);  // every user's file of the day
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "for 1000", 1));
    receive(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "private to 1000", 2));
    // Set for the directory, as the two users' files differ in name. The substring is a copy, so
    // it still holds after the load for user 2000 changes the history path.
    engine::FileUtils::getInstance()->injectWriteFailure(today);
    chat->savedatatolocal();  // fails: the messages stay unsaved
    engine::FileUtils::getInstance()->clearFaults();

    load(2000);  // another user signs in on the device
    EXPECT_TRUE(engine::Log::contains("chat messages of user 1000 not saved, dropped"));
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "for 2000", 3));
    chat->savedatatolocal();
    const ChatRequest file = chattest::readRecordFile(dayFile("3-7", 2000));
    EXPECT_EQ((Rows{"for 2000"}), texts(file.Messages.UnionMessages));
    EXPECT_TRUE(file.Messages.FriendMessages.empty());

    // The same user loading again keeps what is unsaved for the next save.
    load(2000);
    // Left unsaved by the failure below, this message has to outlast a load for the same user and
    // follow "for 2000" in the file, once.
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "again for 2000", 4));
    engine::FileUtils::getInstance()->injectWriteFailure(today);
    chat->savedatatolocal();
    engine::FileUtils::getInstance()->clearFaults();
    load(2000);
    chat->savedatatolocal();
    EXPECT_EQ((Rows{"for 2000", "again for 2000"}),
              texts(chattest::readRecordFile(dayFile("3-7", 2000)).Messages.UnionMessages));
}

TEST_F(ChatHistory, EveryListKeepsItsNewestRowsInMemoryAndInTheDayFile) {
    constexpr size_t kKept = tq::TcpClientManager::kMaxRowsPerConversation;
    const size_t flood = kKept + 50;
    // A day file from before the bound, with far more rows than kept, and a day of today.
    ChatRequest legacy;
    for (size_t i = 0; i < 3 * kKept; ++i) {
        legacy.Messages.UnionMessages.push_back(row(56, "old " + std::to_string(i), int64_t(i)));
    }
    chattest::writeIndexFile({"3-6"}, chatDir + "sourcelist.bin");
    chattest::writeRecordFile(legacy, dayFile("3-6"));
    load();
    EXPECT_EQ(kKept, chat->getUnionMessages().size());
    EXPECT_EQ("old " + std::to_string(3 * kKept - 1), chat->getUnionMessages().back().Message);
    // No save has run since the load, so it is the load itself that cut the old day file down to
    // the bound.
    EXPECT_EQ(kKept, chattest::readRecordFile(dayFile("3-6")).Messages.UnionMessages.size());

    // A flood on every channel, one record at a time and in one registration answer.
    for (size_t i = 0; i < flood; ++i) {
        const std::string n = std::to_string(i);
        receive(received(MSG_TYPE::MT_GLOBAL, 55, 0, "world " + n, int64_t(i)));
        receive(received(MSG_TYPE::MT_UNION, 56, 0, "guild " + n, int64_t(i)));
        receive(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "private " + n, int64_t(i)));
        // The final save then adds to a file that already holds kKept / 2 + 1 rows per list, so
        // the bound has to hold for old and new rows together.
        if (i == kKept / 2) chat->savedatatolocal();  // a heartbeat's save in between
    }
    ChatRequest answer;
    // This kind of record brings whole lists at once, so the bound is also tested where many rows
    // are added in one step.
    answer.ReqType = clubsim::structs::REQ_TYPE::REQ_REGISTER;
    for (size_t i = 0; i < flood; ++i) {
        answer.Messages.FriendMessages[5].push_back(row(5, "missed " + std::to_string(i), int64_t(i)));
    }
    receive(answer);
    chat->savedatatolocal();

    // With 50 rows too many, numbers 0 to 49 must go: the first row left is 50 and the last is
    // kKept + 49.
    const std::string first = std::to_string(flood - kKept);
    const std::string last = std::to_string(flood - 1);
    const ChatRequest file = chattest::readRecordFile(dayFile("3-7"));
    struct Case {
        const char* what;
        const std::vector<clubsim::structs::AMessage>& rows;
        std::string prefix;
    };
    // The cases refer to the lists without copying them, so chat and file must stay unchanged
    // while they are checked. The shown guild list was full of "old" rows from 3-6 before the
    // flood; "guild 50" at its front shows that those went first.
    const Case cases[] = {
        {"world shown", chat->getWorldMessages(), "world "},
        {"guild shown", chat->getUnionMessages(), "guild "},
        {"private shown", chat->getFriendMessages()[77], "private "},
        {"missed shown", chat->getFriendMessages()[5], "missed "},
        {"world saved", file.Messages.GlobalMessages, "world "},
        {"guild saved", file.Messages.UnionMessages, "guild "},
        {"private saved", file.Messages.FriendMessages.at(77), "private "},
        {"missed saved", file.Messages.FriendMessages.at(5), "missed "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must stop the test on a wrong size, because front() and back() on an empty list are
        // undefined.
        ASSERT_EQ(kKept, c.rows.size());
        EXPECT_EQ(c.prefix + first, c.rows.front().Message);
        EXPECT_EQ(c.prefix + last, c.rows.back().Message);
    }
    EXPECT_EQ(int(flood), chat->getmsgcount(5)) << "every missed message counts as unread";
}

TEST_F(ChatHistory, RowsAreKeptAndSavedWithoutTheSendersToken) {
    load();
    receive(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "private", 1));
    receive(received(MSG_TYPE::MT_UNION, 56, 0, "guild", 2));
    ChatRequest answer;
    answer.ReqType = clubsim::structs::REQ_TYPE::REQ_REGISTER;
    answer.Messages.GlobalMessages = {row(55, "world", 3, "token-of-55")};
    receive(answer);
    chat->savedatatolocal();
    // Searches the raw bytes for the common start of the tokens, so one left in any field of any
    // row is found.
    EXPECT_EQ(std::string::npos, TempRoots::readFile(dayFile("3-7")).find("token-of-"));

    // A day file from before tokens were kept out is rewritten without them when it is loaded.
    ChatRequest legacy;
    legacy.Messages.UnionMessages = {row(56, "old guild", 4, "token-of-56")};
    legacy.Messages.FriendMessages[77] = {row(77, "old private", 5, "token-of-77")};
    chattest::writeIndexFile({"3-6", "3-7"}, chatDir + "sourcelist.bin");
    chattest::writeRecordFile(legacy, dayFile("3-6"));
    load();
    // Read before any further save, so the rewriting is the work of the load.
    EXPECT_EQ(std::string::npos, TempRoots::readFile(dayFile("3-6")).find("token-of-"));
    EXPECT_EQ((Rows{"old guild", "guild"}), texts(chat->getUnionMessages()));
    for (const auto& message : chat->getUnionMessages()) EXPECT_EQ("", message.ClientInfo.Token);
    for (const auto& message : chat->getFriendMessages()[77]) EXPECT_EQ("", message.ClientInfo.Token);
}

TEST_F(ChatHistory, SensitiveWordsBecomeOneStarEach) {
    struct Case {
        const char* what;
        const char* list;  // nullptr: no word list at all
        std::string text;
        std::string filtered;
        bool found;
    };
    // Words are applied in list order, each on the result of the one before. With "bad" first, "a
    // badword" becomes "a *word" and "badword" no longer matches; the other way round the whole
    // word becomes one star. Matching runs from left to right without overlap: "aaa" with "aa"
    // gives "*a". A character of three bytes also becomes a single star.
    const Case cases[] = {
        {"a shorter word first", "bad\nbadword", "a badword", "a *word", true},
        {"a longer word first", "badword\nbad", "a badword", "a *", true},
        {"overlapping occurrences", "aa", "aaa aa", "*a *", true},
        {"carriage returns", "bad\r\nworse\r\n", "worse bad", "* *", true},
        {"a trailing line feed", "bad\n", "nothing here", "nothing here", false},
        {"UTF-8 bytes", "\xE5\x9D\x8F", "\xE5\xA5\xBD\xE5\x9D\x8F", "\xE5\xA5\xBD*", true},
        {"no word list", nullptr, "bad", "bad", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the list of the row before, without which the row with no word list would still
        // find one.
        engine::FileUtils::getInstance()->removeFile(roots().resourceRoot() + "/res/texts/filter.txt");
        if (c.list) roots().putResource("res/texts/filter.txt", c.list);
        chat->loadFilterWords();
        // isinpingbici replaces the words in the string it is given and returns whether it found
        // one, so it gets a copy of the constant text.
        std::string text = c.text;
        EXPECT_EQ(c.found, chat->isinpingbici(text));
        EXPECT_EQ(c.filtered, text);
    }
    roots().putResource("res/texts/filter.txt", "bad\n");
    chat->loadFilterWords();
    EXPECT_EQ((Rows{"bad", ""}), chat->getFilterWords());  // the empty last word never matches
    engine::Log::clearCaptured();
    std::string text = "bad";
    chat->isinpingbici(text);
    // Compares the whole log: one line for "bad" and none for the empty word.
    EXPECT_EQ((std::vector<std::string>{"send mingan ci,bad"}), engine::Log::captured());
}

}  // namespace
