/*
 * Tests a credential store that keeps named secrets encrypted in one file, with its key in a
 * second file and a copy of that key in a third. The fixture gives each test its own temporary
 * directory, and the tests work on the real files there: they store entries, cut, alter or remove
 * files, then read back through the same object or a new one. Together they fix the recovery
 * order: a bad key file is repaired from the other, a bad store falls back to the previous
 * generation, and failing that the store reads as empty. Captured log lines show that damage is
 * reported without giving away the secrets.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/CredentialStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/support/TempRoots.h"

namespace {

namespace fs = std::filesystem;
using android::CredentialStore;
using engine::Log;

// Binary mode keeps the bytes exact for comparisons. A file that is missing reads as an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the bytes are on disk before the store
// is asked to read them.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted because a directory iterator promises no order, and the result is compared with a fixed
// list.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A store in a fresh temporary directory, removed afterwards.
class AndroidCredentials : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "credentials-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in pattern itself, so dir can be
        // taken from it only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(store.setDirectory(dir));
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        // The reset makes the shared store forget its directory, so it comes before that directory
        // is deleted.
        engine::Runtime::resetAll();
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    CredentialStore store;
};

TEST_F(AndroidCredentials, SecretsRoundTripAndSurviveANewInstance) {
    // The values cover what a text-based format would spoil. The binary one passes its length, 4,
    // because the NUL after "a" would otherwise end it. The empty one has to come back as an empty
    // string, which differs from the nullopt given for an absent name.
    const std::map<std::string, std::string> secrets = {
        {"account/5f3a", "tok-8c1d2e"},    {"empty", ""},
        {"utf8", "密码-пароль"},           {"binary", std::string("a\0b\xff", 4)},
        {"long", std::string(10000, 'x')},
    };
    for (const auto& [name, value] : secrets) ASSERT_TRUE(store.put(name, value)) << name;

    // A second instance shares no memory with the first, so what it returns must have come from
    // the files.
    CredentialStore reopened;
    ASSERT_TRUE(reopened.setDirectory(dir));
    for (const auto& [name, value] : secrets) {
        EXPECT_EQ(store.get(name), value) << name;
        EXPECT_EQ(reopened.get(name), value) << name;
    }
    EXPECT_EQ(reopened.names(),
              (std::vector<std::string>{"account/5f3a", "binary", "empty", "long", "utf8"}));
    EXPECT_EQ(store.get("absent"), std::nullopt);
}

TEST_F(AndroidCredentials, PutReplacesAndEraseRemoves) {
    ASSERT_TRUE(store.put("a", "1"));
    ASSERT_TRUE(store.put("b", "2"));
    ASSERT_TRUE(store.put("a", "3"));
    EXPECT_EQ(store.get("a"), "3");

    EXPECT_TRUE(store.erase("a"));
    EXPECT_EQ(store.get("a"), std::nullopt);
    EXPECT_EQ(store.get("b"), "2");
    // Erasing a name that is not there counts as success.
    EXPECT_TRUE(store.erase("never-stored"));
    EXPECT_EQ(store.names(), std::vector<std::string>{"b"});
}

TEST_F(AndroidCredentials, FilesHoldNoPlainTextAndTheKeyIsPrivate) {
    // The names are searched for as well as the values, since a list of accounts would also tell
    // something. This is the first write in the directory, so no previous generation appears in
    // the file list below.
    ASSERT_TRUE(store.seed({{"guid-7d41c0", "TOKEN-a9f3e2"}, {"password", "hunter2-remembered"}}));
    std::string contents = readFile(store.storePath());
    for (const char* plain : {"guid-7d41c0", "TOKEN-a9f3e2", "password", "hunter2-remembered"}) {
        EXPECT_EQ(contents.find(plain), std::string::npos) << plain;
    }

    EXPECT_NE(store.keyPath(), store.storePath());
    // "CRK1", the 32 key bytes and their 32-byte check, twice.
    EXPECT_EQ(readFile(store.keyPath()).size(), 68u);
    EXPECT_EQ(readFile(store.keyPath()).compare(0, 4, "CRK1"), 0);
    EXPECT_EQ(readFile(path("credentials.key.copy")), readFile(store.keyPath()));
    struct stat info {};
    for (const std::string& file : {store.keyPath(), path("credentials.key.copy"), store.storePath()}) {
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
        // The mask drops the file type bits of st_mode and leaves the permissions: read and write
        // for the owner, nothing for others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    // The atomic writes leave no temporary file behind.
    EXPECT_EQ(filesIn(dir),
              (std::vector<std::string>{"credentials.dat", "credentials.key", "credentials.key.copy"}));
}

TEST_F(AndroidCredentials, EveryWriteUsesAFreshNonce) {
    ASSERT_TRUE(store.seed({{"a", "same"}}));
    std::string first = readFile(store.storePath());
    ASSERT_TRUE(store.seed({{"a", "same"}}));
    // The entries are identical, so the difference comes from the encryption. Equal bytes would
    // mean that a nonce had been used again under the same key.
    EXPECT_NE(readFile(store.storePath()), first);

    std::string sealedOnce = store.seal("same");
    std::string sealedTwice = store.seal("same");
    EXPECT_NE(sealedOnce, sealedTwice);
    // The two texts differ but both open, with nothing passed to unseal except the text.
    EXPECT_EQ(store.unseal(sealedOnce), "same");
    EXPECT_EQ(store.unseal(sealedTwice), "same");
}

// Each damage makes the store unreadable: it reads as empty with a log line, the old bytes are
// kept beside it, and the next write starts a working store.
TEST_F(AndroidCredentials, DamagedStoreOrKeyReadsEmptyAndRecovers) {
    // The damage functions are plain function pointers, so the lambdas cannot capture and receive
    // both paths as arguments. setAside names the file that must exist after the damage has been
    // noticed.
    struct Case {
        const char* name;
        void (*damage)(const std::string& store, const std::string& key);
        const char* setAside;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& s, const std::string&) { fs::resize_file(s, 20); },
         "credentials.dat.bad"},
        {"flipped byte",
         [](const std::string& s, const std::string&) {
             std::string bytes = readFile(s);
             // Flips the lowest bit of the third byte from the end. The length and the start of
             // the file stay as they were, so an integrity check has to find it.
             bytes[bytes.size() - 3] ^= 0x01;
             writeFile(s, bytes);
         },
         "credentials.dat.bad"},
        {"garbage", [](const std::string& s, const std::string&) { writeFile(s, "not a store at all"); },
         "credentials.dat.bad"},
        {"empty file", [](const std::string& s, const std::string&) { writeFile(s, ""); },
         "credentials.dat.bad"},
        // The key and its copy alike.
        {"another key",
         [](const std::string&, const std::string& k) {
             // 32 bytes is the length of a bare key, so this is accepted as a key but does not
             // open the store, and the store file is set aside. The five bytes of "short" further
             // down cannot be a key, so there the key file is set aside instead. Both files are
             // replaced because one good key would be enough to recover.
             for (const std::string& file : {k, k + ".copy"}) writeFile(file, std::string(32, 'k'));
         },
         "credentials.dat.bad"},
        {"key lost",
         [](const std::string&, const std::string& k) {
             for (const std::string& file : {k, k + ".copy"}) fs::remove(file);
         },
         "credentials.dat.bad"},
        {"key file damaged",
         [](const std::string&, const std::string& k) {
             for (const std::string& file : {k, k + ".copy"}) writeFile(file, "short");
         },
         "credentials.key.bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left. A leftover previous generation would be read in place of
        // the damaged store, and a leftover .bad file would satisfy the exists check by itself.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        Log::clearCaptured();
        // Exactly one write, so there is no previous generation to fall back on. The same store
        // object is used throughout, so it must notice changes made to its files behind its back.
        ASSERT_TRUE(store.put("token", "secret-1"));
        c.damage(store.storePath(), store.keyPath());

        EXPECT_EQ(store.get("token"), std::nullopt);
        EXPECT_TRUE(Log::contains("CredentialStore: ")) << "no log line";
        EXPECT_TRUE(fs::exists(path(c.setAside)));

        ASSERT_TRUE(store.put("other", "secret-2"));
        EXPECT_EQ(store.get("other"), "secret-2");
        // Only the new entry is listed: what was set aside is kept on disk but not merged back in.
        EXPECT_EQ(store.names(), std::vector<std::string>{"other"});
        // Both stored values begin with "secret-", so one search covers them.
        for (const std::string& line : Log::captured())
            EXPECT_EQ(line.find("secret-"), std::string::npos) << line;
    }
}

// With an earlier good write, damage to the store costs only what the last write added: the
// previous generation kept beside it is read instead, and stays the fallback until a good write.
TEST_F(AndroidCredentials, ADamagedStoreFallsBackToThePreviousGeneration) {
    const struct {
        const char* name;
        void (*damage)(const std::string& store);
    } damages[] = {
        {"flipped byte",
         [](const std::string& s) {
             std::string bytes = readFile(s);
             bytes[bytes.size() - 3] ^= 0x01;
             writeFile(s, bytes);
         }},
        {"truncated", [](const std::string& s) { fs::resize_file(s, 20); }},
        // A write stopped after keeping the previous generation, before placing the new store.
        {"missing", [](const std::string& s) { fs::remove(s); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        // The first write makes a store with one entry. The second keeps that as the previous
        // generation and writes a store with two, so damage to the newer file loses "second" but
        // not "first".
        ASSERT_TRUE(store.put("first", "secret-1"));
        ASSERT_TRUE(store.put("second", "secret-2"));
        Log::clearCaptured();
        d.damage(store.storePath());

        EXPECT_EQ(store.get("first"), "secret-1");
        EXPECT_EQ(store.get("second"), std::nullopt);
        EXPECT_TRUE(Log::contains("CredentialStore: reading the previous generation"));

        // The next write starts from the previous generation and keeps it as the fallback.
        ASSERT_TRUE(store.put("third", "secret-3"));
        EXPECT_EQ(store.names(), (std::vector<std::string>{"first", "third"}));
        // Damaging the store a second time shows which file the write kept. Had it moved the
        // damaged store into the fallback's place, "first" would now be lost as well.
        d.damage(store.storePath());
        EXPECT_EQ(store.names(), std::vector<std::string>{"first"});
        for (const std::string& line : Log::captured())
            EXPECT_EQ(line.find("secret-"), std::string::npos) << line;
    }
    // Both generations damaged: the store reads as empty.
    ASSERT_TRUE(store.put("fourth", "secret-4"));
    // The write of "fourth" left two good generations, so both have to be spoiled before the store
    // reads as empty.
    writeFile(store.storePath(), "not a store");
    writeFile(path("credentials.dat.prev"), "not a store either");
    EXPECT_EQ(store.get("first"), std::nullopt);
    EXPECT_TRUE(Log::contains("does not open either"));
}

// One damaged key file, cut or with one bit flipped, a hundred times each: the store still opens
// with the other one, every entry is there, and both key files are whole again.
TEST_F(AndroidCredentials, OneDamagedKeyFileNeverCostsTheStore) {
    ASSERT_TRUE(store.seed({{"account/g1", "token-1"}, {"club/g1/5", "token-5"}}));
    ASSERT_TRUE(store.put("active", "token-5"));
    const std::string key = readFile(store.keyPath());
    ASSERT_EQ(readFile(path("credentials.key.copy")), key);
    // A fixed seed gives the same sequence of random numbers on each run, so a failing trial can
    // be repeated.
    std::mt19937 random(3);
    for (const char* kind : {"cut", "flip"}) {
        for (int trial = 0; trial < 100; ++trial) {
            // Even trials damage the key and odd ones the copy, which makes 50 of each for either
            // kind of damage.
            const std::string damagedFile = trial % 2 == 0 ? store.keyPath() : path("credentials.key.copy");
            SCOPED_TRACE(testing::Message() << kind << " " << trial << " of " << damagedFile);
            // Both files are made whole first, so a trial starts with one damaged file even if the
            // last repair failed.
            for (const std::string& file : {store.keyPath(), path("credentials.key.copy")}) writeFile(file, key);
            writeFile(damagedFile, testsupport::TempRoots::damaged(key, kind, random));

            CredentialStore reopened;
            ASSERT_TRUE(reopened.setDirectory(dir));
            // This first read opens the store and repairs the key files, so their contents are
            // checked after it.
            EXPECT_EQ(reopened.names(), (std::vector<std::string>{"account/g1", "active", "club/g1/5"}));
            EXPECT_EQ(reopened.get("club/g1/5"), "token-5");
            // Equality with the original bytes shows that the file was restored from its partner
            // and not replaced by a new key.
            EXPECT_EQ(readFile(store.keyPath()), key);
            EXPECT_EQ(readFile(path("credentials.key.copy")), key);
            EXPECT_FALSE(fs::exists(path("credentials.dat.bad"))) << "the store never goes aside";
            // Stops at the first failing trial instead of reporting the same fault up to 200
            // times.
            ASSERT_FALSE(HasFailure());
        }
    }
}

// A bare 32-byte key from before the copies still opens the store and is then rewritten checked
// with its copy; one that opens nothing is left as it is.
TEST_F(AndroidCredentials, ABareKeyFromBeforeTheCopiesIsReadAndRewrittenChecked) {
    ASSERT_TRUE(store.put("token", "secret-1"));
    // Skips the 4-byte tag and takes the 32 key bytes, leaving out the 32-byte check that ends the
    // 68-byte file.
    const std::string bare = readFile(store.keyPath()).substr(4, 32);
    writeFile(store.keyPath(), bare);
    // The copy has to go, or the store could open with it and the bare key would not be tested.
    fs::remove(path("credentials.key.copy"));
    // The rewrite happens as part of this read, so the key files are looked at only afterwards.
    EXPECT_EQ(store.get("token"), "secret-1");
    EXPECT_EQ(readFile(store.keyPath()).size(), 68u);
    EXPECT_EQ(readFile(store.keyPath()).substr(4, 32), bare);
    EXPECT_EQ(readFile(path("credentials.key.copy")), readFile(store.keyPath()));

    const std::string wrong(32, 'w');
    writeFile(store.keyPath(), wrong);
    fs::remove(path("credentials.key.copy"));
    EXPECT_EQ(store.get("token"), std::nullopt);
    EXPECT_FALSE(fs::exists(path("credentials.key.copy"))) << "no copy of a key that opens nothing";
}

TEST_F(AndroidCredentials, LeftoverTemporaryFilesGoOnceTheStoreOpens) {
    ASSERT_TRUE(store.put("token", "secret-1"));
    ASSERT_TRUE(store.put("token", "secret-2"));
    // The three names that must go end in a dot and six characters, the form mkstemp produces.
    // "notours" has seven, so that file must stay, as must the shorter endings "prev" and "copy".
    writeFile(path("credentials.dat.Ab12Cd"), "half a write");
    writeFile(path("credentials.key.x9Y8z7"), "half a key");
    writeFile(path("credentials.key.copy.q1W2e3"), "half a copy");
    writeFile(path("credentials.dat.notours"), "kept");

    CredentialStore reopened;
    ASSERT_TRUE(reopened.setDirectory(dir));
    EXPECT_EQ(reopened.get("token"), "secret-2");
    EXPECT_EQ(filesIn(dir),
              (std::vector<std::string>{"credentials.dat", "credentials.dat.notours", "credentials.dat.prev",
                                        "credentials.key", "credentials.key.copy"}));
}

TEST_F(AndroidCredentials, FailedWriteKeepsTheStoreAsItWas) {
    ASSERT_TRUE(store.put("kept", "old-value"));
    std::string before = readFile(store.storePath());

    // A file-size limit makes the write of the bigger store fail, even for a privileged user.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the store can handle.
    auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the saved limits leaves the hard limit alone, so the soft one can be raised
    // again afterwards.
    struct rlimit limited = saved;
    // 64 bytes above the present size leaves room for a store like the current one, but not for
    // one with a 4096-byte value added.
    limited.rlim_cur = before.size() + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked later, because the limit holds for the whole process and must
    // be lifted before anything else writes a file.
    bool stored = store.put("big", std::string(4096, 'b'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(stored);
    EXPECT_TRUE(Log::contains("CredentialStore: cannot write"));
    EXPECT_EQ(readFile(store.storePath()), before);
    EXPECT_EQ(store.get("kept"), "old-value");
    EXPECT_EQ(store.get("big"), std::nullopt);
    // No previous generation is listed either: the write failed before the old store was touched.
    EXPECT_EQ(filesIn(dir),
              (std::vector<std::string>{"credentials.dat", "credentials.key", "credentials.key.copy"}));
}

TEST_F(AndroidCredentials, WithoutADirectoryNothingIsStoredOrSealed) {
    CredentialStore unset;
    EXPECT_FALSE(unset.put("a", "1"));
    EXPECT_TRUE(Log::contains("CredentialStore: no directory set"));
    EXPECT_EQ(unset.get("a"), std::nullopt);
    EXPECT_EQ(unset.seal("token"), "");
    // The text is sealed by a working store, so the missing directory is what keeps it from
    // opening.
    EXPECT_EQ(unset.unseal(store.seal("token")), std::nullopt);

    writeFile(path("plain-file"), "x");
    // A directory cannot be created beneath a regular file, so this fails for any user. The failed
    // call leaves the directory unset.
    EXPECT_FALSE(unset.setDirectory(path("plain-file") + "/sub"));
    EXPECT_TRUE(Log::contains("CredentialStore: cannot create"));
    EXPECT_EQ(unset.directory(), "");
}

TEST_F(AndroidCredentials, MissingDirectoryIsCreatedPrivate) {
    CredentialStore nested;
    ASSERT_TRUE(nested.setDirectory(path("Library/secure")));
    ASSERT_TRUE(nested.put("a", "1"));
    EXPECT_EQ(nested.get("a"), "1");
    // Neither level of the path existed before. The innermost directory must give rights to its
    // owner alone, and the mask drops any special mode bits from the comparison.
    EXPECT_EQ(fs::status(path("Library/secure")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(AndroidCredentials, SealedTextsOpenOnlyUnderTheirKey) {
    for (const std::string text : {"tok-8c1d2e", "", "密码"}) {
        std::string sealed = store.seal(text);
        // rfind with position 0 tries a match at the start only, which makes this a test for the
        // prefix.
        EXPECT_EQ(sealed.rfind("sealed1:", 0), 0u);
        // Searching for an empty string succeeds at position 0, so the check would fail for the
        // empty text.
        if (!text.empty()) {
            EXPECT_EQ(sealed.find(text), std::string::npos);
        }
        EXPECT_EQ(store.unseal(sealed), text);
    }

    std::string sealed = store.seal("tok-8c1d2e");
    std::string tampered = sealed;
    // Changes one character beyond the prefix. An 'A' becomes 'B' and anything else becomes 'A',
    // so the text is sure to differ; writing 'A' regardless would sometimes change nothing.
    tampered[tampered.size() / 2 + 4] = tampered[tampered.size() / 2 + 4] == 'A' ? 'B' : 'A';

    std::string otherDir = path("other");
    CredentialStore other;
    // A store in another directory makes its own key, so its texts are well formed but foreign to
    // this one.
    ASSERT_TRUE(other.setDirectory(otherDir));
    std::string sealedElsewhere = other.seal("tok-8c1d2e");

    Log::clearCaptured();
    // Text without the prefix is turned down silently. The four inputs below carry it, and they
    // log one line each, which gives the count of 4.
    EXPECT_EQ(store.unseal("tok-8c1d2e"), std::nullopt);
    EXPECT_EQ(Log::count("CredentialStore"), 0) << "plain text is an expected input";
    for (const std::string& bad :
         {tampered, sealedElsewhere, std::string("sealed1:"), std::string("sealed1:@@@")}) {
        EXPECT_EQ(store.unseal(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(Log::count("CredentialStore: a sealed text does not open"), 4);
}

TEST_F(AndroidCredentials, ConcurrentWritersLoseNoEntry) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i) store.put("w" + std::to_string(t) + "-" + std::to_string(i), "v");
        });
    }
    for (auto& w : writers) w.join();
    // 4 writers with 10 distinct names each make 40. The entries share one file, so two writers
    // that read it at the same moment and then both wrote would lose one of the additions.
    EXPECT_EQ(store.names().size(), 40u);
}

TEST_F(AndroidCredentials, SharedStoreForgetsItsDirectoryOnReset) {
    CredentialStore& shared = CredentialStore::shared();
    ASSERT_TRUE(shared.setDirectory(dir));
    ASSERT_TRUE(shared.put("a", "1"));

    // The reset clears the directory held in memory but leaves the files, so the entry is back
    // once the same directory is set again.
    engine::Runtime::resetAll();

    EXPECT_EQ(shared.directory(), "");
    EXPECT_EQ(shared.get("a"), std::nullopt);
    ASSERT_TRUE(shared.setDirectory(dir));
    EXPECT_EQ(shared.get("a"), "1");
}

}  // namespace
