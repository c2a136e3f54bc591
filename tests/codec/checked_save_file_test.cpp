// Checked save files: two copies with a checksum and a generation each. Every cut and every bit
// flip of a copy is found; the newest copy that checks is read; a damaged, missing or stale copy
// is set aside or written again; a bare record from before the checksums still loads.
#include "codec/CheckedSaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IapReceipts_types.h"
#include "codec/CCFileManagerRecords.h"
#include "platform/engine/Log.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"

namespace {

using QuorvelLib::CCFileManager;
using Thriftserialize::CheckedSaveFile;
using Source = CheckedSaveFile::Source;
using testsupport::TempRoots;

// The same number of orders gives an equal record each time, and different numbers give records
// that can be told apart. receipts(2) holds order-0 with diamonds_60 and order-1 with
// diamonds_120, both under 1001.
clubsim::structs::IapReceipts receipts(int orders) {
    clubsim::structs::IapReceipts record;
    for (int i = 0; i < orders; ++i) {
        clubsim::structs::Receipt receipt;
        receipt.__set_ProductId("diamonds_" + std::to_string(60 * (i + 1)));
        receipt.__set_ReceiptContent("ok");
        record.Receipts[1001]["order-" + std::to_string(i)] = receipt;
    }
    // Filling the map in place does not touch its isset flag, so the flag is set by hand.
    record.__isset.Receipts = true;
    return record;
}

// The record is taken by value, so a temporary can be passed and still be encoded through a
// pointer. The check is an EXPECT because an ASSERT can't be used in a function that returns a
// value.
std::string bareBytes(clubsim::structs::IapReceipts record) {
    std::string bytes;
    EXPECT_TRUE(QuorvelLib::detail::encodeForFile(&record, "memory", &bytes));
    return bytes;
}

// This is the check handed to CheckedSaveFile::read. It decodes into a throwaway record, so the
// answer is yes or no and nothing is kept.
bool decodesAsReceipts(const std::string& bytes) {
    clubsim::structs::IapReceipts record;
    return Thriftserialize::deserialize(&record, bytes.data(), int(bytes.size()));
}

// The helpers take short names: "save1" is the current copy, "save1.prev" the second one, and
// ".bad" is added to either when it is set aside.
class CheckedSaveFileTest : public testsupport::LoggedTest {
protected:
    std::string path(const std::string& name = "save1") const { return saveDir + name; }
    bool exists(const std::string& name) const { return TempRoots::exists(path(name)); }
    std::string file(const std::string& name) const { return TempRoots::readFile(path(name)); }
    void put(const std::string& name, const std::string& bytes) const { TempRoots::writeFile(path(name), bytes); }
    // Although const here, a read can change the disk: it sets damaged copies aside and writes the
    // pair again. Checks of the files before and after it mean different things.
    CheckedSaveFile::Read read() const { return CheckedSaveFile::read(path(), decodesAsReceipts); }
    // A copy that does not check fails the test and gives 0, which can't pass for a written
    // generation since the first write gets 1.
    uint64_t generationOf(const std::string& name) const {
        uint64_t generation = 0;
        EXPECT_TRUE(CheckedSaveFile::unframe(file(name), nullptr, &generation)) << name;
        return generation;
    }

    // Members are initialised in the order they are declared, so roots must stay above saveDir,
    // whose path is worked out after the temporary roots are set up.
    TempRoots roots;
    const std::string saveDir = CCFileManager::getPathInLibrary("save");
};

TEST_F(CheckedSaveFileTest, EveryCutAndEveryBitFlipOfACopyIsFound) {
    const std::string bytes = bareBytes(receipts(2));
    const std::string framed = CheckedSaveFile::frame(bytes, 7);
    ASSERT_EQ(framed.size(), CheckedSaveFile::kHeaderSize + bytes.size());
    std::string back;
    uint64_t generation = 0;
    ASSERT_TRUE(CheckedSaveFile::unframe(framed, &back, &generation));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(generation, 7u);
    // The loop stops one short of the full size, which is the one length that must check. Length
    // 0, an empty file, is included.
    for (size_t length = 0; length < framed.size(); ++length) {
        EXPECT_FALSE(CheckedSaveFile::unframe(framed.substr(0, length), nullptr, nullptr)) << "cut at " << length;
    }
    EXPECT_FALSE(CheckedSaveFile::unframe(framed + '\0', nullptr, nullptr)) << "a byte after the record";
    for (size_t at = 0; at < framed.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            // Each round starts from a fresh copy, so exactly one bit differs. The loop also
            // covers the header, so a changed generation is found as well as changed record bytes.
            std::string flipped = framed;
            flipped[at] = char(uint8_t(flipped[at]) ^ (1u << bit));
            EXPECT_FALSE(CheckedSaveFile::unframe(flipped, nullptr, nullptr)) << "byte " << at << " bit " << bit;
            // Still seen as a frame, so never read as a bare record instead.
            EXPECT_TRUE(CheckedSaveFile::looksFramed(flipped)) << "byte " << at << " bit " << bit;
        }
    }
    EXPECT_FALSE(CheckedSaveFile::looksFramed(bytes)) << "a bare record";
}

// A write numbers its copies one above what is on disk, starting at 1 when nothing is there. Both
// copies get the same bytes, generation included, so after a finished write either one can stand
// in for the other.
TEST_F(CheckedSaveFileTest, AWriteFillsBothCopiesWithTheNextGeneration) {
    EXPECT_EQ(read().source, Source::Absent);
    ASSERT_TRUE(CheckedSaveFile::write(path(), bareBytes(receipts(1))));
    EXPECT_EQ(file("save1"), file("save1.prev"));
    EXPECT_EQ(generationOf("save1"), 1u);
    ASSERT_TRUE(CheckedSaveFile::write(path(), bareBytes(receipts(2))));
    EXPECT_EQ(generationOf("save1"), 2u);
    EXPECT_EQ(generationOf("save1.prev"), 2u);
    const CheckedSaveFile::Read got = read();
    EXPECT_EQ(got.source, Source::Current);
    EXPECT_EQ(got.bytes, bareBytes(receipts(2)));
    EXPECT_FALSE(exists("save1.bad"));
}

// Which copy is read, and what is on disk afterwards.
TEST_F(CheckedSaveFileTest, TheNewestCopyThatChecksIsReadAndThePairMended) {
    // The two records differ in content, so the bytes read back show which copy was chosen. In the
    // stopped write, generation 3 beats generation 2, and the older copy is overwritten without
    // being set aside because it was whole, merely stale.
    const std::string older = bareBytes(receipts(1));
    const std::string newer = bareBytes(receipts(2));
    const struct {
        const char* what;
        std::string current;  // "" removes the file
        std::string second;
        Source source;
        std::string bytes;
        // Being set aside is for damaged copies: a missing one, given as "", leaves no .bad file.
        bool currentAside;
        bool secondAside;
    } cases[] = {
        {"both whole", CheckedSaveFile::frame(newer, 2), CheckedSaveFile::frame(newer, 2), Source::Current, newer,
         false, false},
        {"a write stopped before the second copy", CheckedSaveFile::frame(newer, 3),
         CheckedSaveFile::frame(older, 2), Source::Current, newer, false, false},
        {"the current copy cut", CheckedSaveFile::frame(newer, 3).substr(0, 60), CheckedSaveFile::frame(newer, 3),
         Source::Previous, newer, true, false},
        {"the current copy missing", "", CheckedSaveFile::frame(newer, 3), Source::Previous, newer, false, false},
        {"the second copy flipped", CheckedSaveFile::frame(newer, 3),
         CheckedSaveFile::frame(newer, 3).replace(50, 1, "\x7f"), Source::Current, newer, false, true},
        {"both damaged", CheckedSaveFile::frame(newer, 3).substr(0, 10), "garbage", Source::Unreadable, "", true,
         true},
        {"a bare record from before", older, "", Source::Legacy, older, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The .bad files must go too. One left from an earlier case would satisfy the exists
        // checks, and a newly damaged copy would be given another name beside it.
        for (const char* name : {"save1", "save1.prev", "save1.bad", "save1.prev.bad"})
            std::filesystem::remove(path(name));
        if (!c.current.empty()) put("save1", c.current);
        if (!c.second.empty()) put("save1.prev", c.second);
        const CheckedSaveFile::Read got = read();
        EXPECT_EQ(int(got.source), int(c.source));
        EXPECT_EQ(got.bytes, c.bytes);
        EXPECT_EQ(exists("save1.bad"), c.currentAside);
        EXPECT_EQ(exists("save1.prev.bad"), c.secondAside);
        if (c.currentAside) EXPECT_EQ(file("save1.bad"), c.current) << "the damaged bytes are kept";
        if (c.source == Source::Current || c.source == Source::Previous) {
            // Both copies hold what was read, and check.
            std::string first;
            std::string second;
            // The bytes are compared without the header, so this holds whatever generation the
            // mended copies carry.
            ASSERT_TRUE(CheckedSaveFile::unframe(file("save1"), &first, nullptr));
            ASSERT_TRUE(CheckedSaveFile::unframe(file("save1.prev"), &second, nullptr));
            EXPECT_EQ(first, c.bytes);
            EXPECT_EQ(second, c.bytes);
        }
        if (c.source == Source::Legacy) {
            EXPECT_EQ(file("save1"), older) << "a bare record is framed at its next write, not at a read";
            EXPECT_FALSE(exists("save1.prev"));
        }
        if (c.source == Source::Unreadable) {
            EXPECT_FALSE(exists("save1"));
            EXPECT_FALSE(exists("save1.prev"));
            // The logged text has two commas before the path, one ending the message and one
            // separating it from the path.
            EXPECT_TRUE(engine::Log::contains("save file unreadable in both copies," + std::string(",") + path()));
        }
    }
}

// Each read moves the damaged file away, so the next round starts without a current copy. The
// first one keeps the plain .bad name and later ones take the next free number, giving .bad,
// .bad.1 and .bad.2 for rounds 0, 1 and 2.
TEST_F(CheckedSaveFileTest, ASetAsideCopyNeverReplacesAnEarlierOne) {
    for (int round = 0; round < 3; ++round) {
        put("save1", "Qdamaged " + std::to_string(round));
        EXPECT_EQ(read().source, Source::Unreadable);
    }
    EXPECT_EQ(file("save1.bad"), "Qdamaged 0");
    EXPECT_EQ(file("save1.bad.1"), "Qdamaged 1");
    EXPECT_EQ(file("save1.bad.2"), "Qdamaged 2");
}

TEST_F(CheckedSaveFileTest, TheTemplatesReadTheNewestCopyIntoTheRecordAndLeaveItOnFailure) {
    clubsim::structs::IapReceipts written = receipts(3);
    ASSERT_TRUE(CCFileManager::serializeToCheckedFile(&written, path().c_str()));
    // The whole file is read before put writes the shortened bytes back. With the current copy cut
    // to 70 bytes, the record has to come from the second copy, which the write above filled.
    put("save1", file("save1").substr(0, 70));
    clubsim::structs::IapReceipts loaded;
    // Starting from true shows that a successful load clears the flag rather than leaving it
    // alone.
    bool unreadable = true;
    ASSERT_TRUE(CCFileManager::deserializeFromCheckedFile(&loaded, path().c_str(), &unreadable));
    EXPECT_FALSE(unreadable);
    EXPECT_TRUE(loaded == written);

    put("save1", "Q");
    put("save1.prev", "Q");
    // The record holds data before the failing load, so a partial decode or a reset to defaults
    // would show in the comparison.
    clubsim::structs::IapReceipts kept = receipts(1);
    EXPECT_FALSE(CCFileManager::deserializeFromCheckedFile(&kept, path().c_str(), &unreadable));
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(kept == receipts(1)) << "the record stays as it was";
    // The load before moved both copies away, so this one fails for another reason. The return
    // value is false both times, and the flag alone tells a damaged save from no save at all.
    EXPECT_FALSE(CCFileManager::deserializeFromCheckedFile(&kept, path().c_str(), &unreadable));
    EXPECT_FALSE(unreadable) << "absent now: both copies are set aside";
}

}  // namespace
