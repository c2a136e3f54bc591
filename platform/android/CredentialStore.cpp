/*
 * Keeps named secrets in one encrypted file inside a directory the caller sets, and encrypts
 * single texts that callers keep elsewhere. A change reads the key, decrypts the whole map, alters
 * it in memory and writes a complete new file, while the store that opened until then stays as the
 * previous generation for load to fall back on. The public methods take mutex_ and the private
 * helpers expect it held, because std::mutex cannot be locked twice by one thread. A directory
 * must be set before any secret can be read or written. Reading is not passive: it may rewrite key
 * files, move damaged files aside and delete leftover temporary ones.
 */
#include "platform/android/CredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace android {
namespace {

const char kStoreFile[] = "credentials.dat";
const char kPreviousFile[] = "credentials.dat.prev";
const char kKeyFile[] = "credentials.key";
const char kKeyCopyFile[] = "credentials.key.copy";
// Four bytes without a terminator, so sizeof gives 4 and the magics are compared with memcmp, not
// as C strings.
const char kMagic[4] = {'C', 'R', 'D', '1'};
const char kKeyMagic[4] = {'C', 'R', 'K', '1'};
// unseal tells sealed text from plain text by this prefix alone; the base64 follows it directly.
const std::string kSealPrefix = "sealed1:";
// With libsodium's sizes (nonce 24, MAC 16, key 32, hash 32) a checked key file is 4 + 32 + 32 =
// 68 bytes, so its length alone tells it from a bare 32-byte one.
constexpr size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t kMacSize = crypto_secretbox_MACBYTES;
constexpr size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr size_t kKeyCheckSize = crypto_generichash_BYTES;
// A key file: "CRK1" | key | BLAKE2b of the 36 bytes before it. A file of the bare 32 key bytes
// is one from before the copies; it is read and rewritten in this form.
constexpr size_t kKeyFileSize = sizeof kKeyMagic + kKeySize + kKeyCheckSize;

// sodium_init returns 1 when the library is already initialized, hence the test for >= 0. The
// result is kept for the life of the process: a failure is not retried, only logged again on each
// call.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) engine::log("CredentialStore: the crypto library failed to start");
    return ready;
}

// Zeroes the contents but keeps the length; a caller that needs an empty string must clear it as
// well.
void wipe(std::string& bytes) {
    if (!bytes.empty()) sodium_memzero(&bytes[0], bytes.size());
}

// Missing is reported only for ENOENT. The difference matters for keys: a missing key may be
// replaced by a new one, a key that failed to read may not.
enum class ReadResult { Ok, Missing, Failed };

// The result must be checked before out is used: after a read error part way, out holds zero bytes
// instead of being empty.
ReadResult readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        engine::log("CredentialStore: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return ReadResult::Failed;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            engine::log("CredentialStore: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            wipe(out);
            return ReadResult::Failed;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // The buffer may have held key bytes. A plain memset just before the return could be dropped
    // as a dead store; sodium_memzero is not.
    sodium_memzero(buffer, sizeof buffer);
    return ReadResult::Ok;
}

// The rename is an entry in the directory, so the directory needs its own fsync for the new name
// to survive a power loss. A failure is ignored because the file is already in place.
void syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes beside the target (mkstemp creates the file with mode 0600), flushes, then renames
// over it, so a crash leaves either the old file or the new one, never a mix. With `keepAs`, the
// old file stays under that name (a second link made just before the rename), and only once the
// new file is ready: a failed write leaves the directory as it was.
bool writeFileAtomically(const std::string& path, const std::string& bytes, const std::string& keepAs = "") {
    // The temporary file sits in the target's directory because rename cannot cross file systems.
    // removeLeftovers recognizes this dot and six characters, so the two must change together.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        engine::log("CredentialStore: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from done; an interrupted call is
    // simply repeated.
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename; otherwise a crash could leave the final name pointing
    // at a file whose contents never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is closed even when ok is already
    // false.
    ok = (::close(fd) == 0) && ok;
    // link fails if the name exists, so the older kept file is removed first. A failed link is
    // only logged, and the new file is still put in place.
    if (ok && !keepAs.empty()) {
        ::unlink(keepAs.c_str());
        if (::link(path.c_str(), keepAs.c_str()) != 0) {
            engine::log("CredentialStore: cannot keep %s as %s: %s", path.c_str(), keepAs.c_str(),
                        std::strerror(errno));
        }
    }
    ok = ok && ::rename(name.data(), path.c_str()) == 0;
    if (!ok) {
        engine::log("CredentialStore: cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(name.data());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

// An earlier .bad file of the same name is replaced, so just the latest one is kept. If the rename
// fails the file stays where it is and the callers carry on.
void setAside(const std::string& path, const char* why) {
    std::string aside = path + ".bad";
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        engine::log("CredentialStore: %s %s; moved aside to %s", path.c_str(), why, aside.c_str());
    } else {
        engine::log("CredentialStore: %s %s; cannot move it aside: %s", path.c_str(), why,
                    std::strerror(errno));
    }
}

// Least significant byte first, whatever the machine's byte order: 300 is written as 2c 01 00 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// pos must not exceed in.size(), or the unsigned subtraction would wrap. That holds because pos
// moves only after a length has been checked.
bool takeU32(const std::string& in, size_t& pos, uint32_t& v) {
    if (in.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
    pos += 4;
    return true;
}

// The length is compared with the bytes that remain, not added to pos, so a huge n cannot overflow
// the sum. On failure pos may already be past the length field; decodeEntries then gives up
// altogether.
bool takeText(const std::string& in, size_t& pos, std::string& text) {
    uint32_t n = 0;
    if (!takeU32(in, pos, n) || in.size() - pos < n) return false;
    text.assign(in, pos, n);
    pos += n;
    return true;
}

// Layout: the entry count, then for each entry the name's length, the name, the value's length and
// the value. One entry "a" with value "xy" takes 4 + 4 + 1 + 4 + 2 = 15 bytes. decodeEntries must
// be changed along with it.
template <typename Map>
std::string encodeEntries(const Map& entries) {
    std::string out;
    putU32(out, static_cast<uint32_t>(entries.size()));
    for (const auto& [name, value] : entries) {
        putU32(out, static_cast<uint32_t>(name.size()));
        out += name;
        putU32(out, static_cast<uint32_t>(value.size()));
        out += value;
    }
    return out;
}

// On false, entries may already hold the first few records, so open clears the map. A large count
// reserves no memory; the loop stops at the first record that is cut short.
template <typename Map>
bool decodeEntries(const std::string& in, Map& entries) {
    size_t pos = 0;
    uint32_t count = 0;
    if (!takeU32(in, pos, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name, value;
        if (!takeText(in, pos, name) || !takeText(in, pos, value)) return false;
        entries[std::move(name)] = std::move(value);
    }
    // Bytes left over after the last entry also count as damage.
    return pos == in.size();
}

// nonce | secretbox(plain), with a fresh random nonce.
std::string encrypt(const unsigned char* key, const std::string& plain) {
    // The result is 40 bytes longer than the text, so even an empty text gives a 40-byte box.
    std::string out(kNonceSize + kMacSize + plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(&out[0]);
    // A nonce must not be used twice with one key; at 24 random bytes a repeat is practically
    // impossible, so no counter has to be stored.
    randombytes_buf(bytes, kNonceSize);
    crypto_secretbox_easy(bytes + kNonceSize, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), bytes, key);
    return out;
}

// Fails for a wrong key as well as for altered bytes, and cannot tell the two apart. The size test
// must come first, since the subtraction after it would wrap for a box under 40 bytes.
bool decrypt(const unsigned char* key, const unsigned char* box, size_t size, std::string& plain) {
    if (size < kNonceSize + kMacSize) return false;
    plain.assign(size - kNonceSize - kMacSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&plain[0]);
    if (crypto_secretbox_open_easy(out, box + kNonceSize, size - kNonceSize, box, key) != 0) {
        wipe(plain);
        plain.clear();
        return false;
    }
    return true;
}

// What a key file held: a checked key, the bare key of a file from before the copies, or
// nothing usable.
enum class KeyFile { Missing, Unreadable, Checked, Bare, Damaged };

// Hashes only the first 36 bytes of head, so writeKeyFile can pass the unfinished 36-byte string
// and readKeyFile the whole 68-byte file.
void keyCheck(const std::string& head, unsigned char* check) {
    crypto_generichash(check, kKeyCheckSize, reinterpret_cast<const unsigned char*>(head.data()),
                       sizeof kKeyMagic + kKeySize, nullptr, 0);
}

// key is written only for Checked and Bare; for the other results it keeps what it held.
KeyFile readKeyFile(const std::string& path, unsigned char* key) {
    std::string bytes;
    const ReadResult read = readWholeFile(path, bytes);
    if (read == ReadResult::Missing) return KeyFile::Missing;
    if (read == ReadResult::Failed) return KeyFile::Unreadable;
    KeyFile kind = KeyFile::Damaged;
    // Nothing in 32 bare bytes can be verified, so they are reported as Bare and readKey decides
    // whether to believe them.
    if (bytes.size() == kKeySize) {
        std::memcpy(key, bytes.data(), kKeySize);
        kind = KeyFile::Bare;
    } else if (bytes.size() == kKeyFileSize && std::memcmp(bytes.data(), kKeyMagic, sizeof kKeyMagic) == 0) {
        unsigned char check[kKeyCheckSize];
        keyCheck(bytes, check);
        if (sodium_memcmp(check, bytes.data() + sizeof kKeyMagic + kKeySize, kKeyCheckSize) == 0) {
            std::memcpy(key, bytes.data() + sizeof kKeyMagic, kKeySize);
            kind = KeyFile::Checked;
        }
        sodium_memzero(check, sizeof check);
    }
    wipe(bytes);
    return kind;
}

// The old file is replaced without being kept, so readKey moves a damaged one aside before calling
// this.
bool writeKeyFile(const std::string& path, const unsigned char* key) {
    std::string bytes(kKeyMagic, sizeof kKeyMagic);
    bytes.append(reinterpret_cast<const char*>(key), kKeySize);
    unsigned char check[kKeyCheckSize];
    keyCheck(bytes, check);
    bytes.append(reinterpret_cast<const char*>(check), kKeyCheckSize);
    const bool written = writeFileAtomically(path, bytes);
    wipe(bytes);
    return written;
}

// Registers the reset handler during static initialization; the comma expression only gives the
// constant a value. The store itself is not built then, but on the first call to shared().
const bool registered = (engine::Runtime::onReset([] { CredentialStore::shared().reset(); }), true);

}  // namespace

// The key bytes, wiped when they go out of scope.
class CredentialStore::Key {
public:
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    // Stays zeroed when readKey finds no usable key, so the KeyState, not the bytes, says whether
    // the key may be used.
    unsigned char bytes[kKeySize] = {};
};

CredentialStore& CredentialStore::shared() {
    (void)registered;
    static CredentialStore store;
    return store;
}

// An empty directory switches the store off and counts as success. The old path is dropped before
// the new one is tried, so a failure leaves no directory set. Only a directory created here gets
// mode 0700; an existing one keeps its mode.
bool CredentialStore::setDirectory(const std::string& directory) {
    std::lock_guard<std::mutex> lock(mutex_);
    directory_.clear();
    if (directory.empty()) return true;
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        if (!std::filesystem::create_directories(directory, error) || error) {
            engine::log("CredentialStore: cannot create %s: %s", directory.c_str(), error.message().c_str());
            return false;
        }
        ::chmod(directory.c_str(), S_IRWXU);
    }
    directory_ = directory;
    // The trailing slash lets the other methods build paths by appending a file name.
    if (directory_.back() != '/') directory_ += '/';
    // A new directory gets its own sweep for leftover temporary files.
    leftoversRemoved_ = false;
    return true;
}

std::string CredentialStore::directory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return directory_;
}

std::string CredentialStore::storePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return directory_.empty() ? std::string() : directory_ + kStoreFile;
}

std::string CredentialStore::keyPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return directory_.empty() ? std::string() : directory_ + kKeyFile;
}

// Forgets the directory only; the files stay on disk, and reads and writes are refused until
// setDirectory is called again.
void CredentialStore::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    directory_.clear();
}

// Reads directory_ without locking, so the caller must already hold mutex_.
bool CredentialStore::ready(const char* what) const {
    if (directory_.empty()) {
        engine::log("CredentialStore: no directory set; cannot %s", what);
        return false;
    }
    return sodiumReady();
}

// Missing means there has never been a key (or the damaged ones were just set aside).
// Unreadable means a key file is there but cannot be read: it must neither be replaced nor cost
// the store. The key is kept twice, "credentials.key" and "credentials.key.copy", each checked,
// so one damaged file never makes the store unreadable: the other is read and the damaged one
// written again.
CredentialStore::KeyState CredentialStore::readKey(Key& key) {
    const std::string path = directory_ + kKeyFile;
    const std::string copyPath = directory_ + kKeyCopyFile;
    const KeyFile main = readKeyFile(path, key.bytes);
    // Returns before the copy is looked at, so a read error that may pass causes no file to be
    // moved or rewritten.
    if (main == KeyFile::Unreadable) return KeyState::Unreadable;
    Key copy;
    const KeyFile second = readKeyFile(copyPath, copy.bytes);
    if (main == KeyFile::Checked) {
        // The key file wins over a checked copy that differs; that copy is set aside and written
        // anew. An unreadable copy is left alone, and a failed rewrite does not matter here
        // because the key is already in hand.
        const bool same = second == KeyFile::Checked && sodium_memcmp(copy.bytes, key.bytes, kKeySize) == 0;
        if (!same && second != KeyFile::Unreadable) {
            if (second != KeyFile::Missing) setAside(copyPath, "does not match the key");
            writeKeyFile(copyPath, key.bytes);
        }
        return KeyState::Ok;
    }
    if (second == KeyFile::Checked) {
        // Whatever the key file holds now, even 32 bytes (a cut one), the checked copy is the key.
        std::memcpy(key.bytes, copy.bytes, kKeySize);
        if (main != KeyFile::Missing) setAside(path, "is damaged; its copy is read");
        engine::log("CredentialStore: the key is read from its copy %s", copyPath.c_str());
        writeKeyFile(path, key.bytes);
        return KeyState::Ok;
    }
    if (main == KeyFile::Bare) {
        // A key from before the copies. A damaged bare key cannot be told from a right one, so it
        // is rewritten checked, with its copy, only once the store opens with it (or there is none).
        if (second != KeyFile::Missing && second != KeyFile::Unreadable)
            setAside(copyPath, "is not a copy of the key");
        Entries probe;
        const Opened opened = open(directory_ + kStoreFile, key, probe);
        // If the store is damaged or unreadable, the bare file stays as it is and Ok is still
        // returned; the caller's own attempt to open the store then decides.
        if (opened == Opened::Ok || opened == Opened::Missing) {
            writeKeyFile(path, key.bytes);
            writeKeyFile(copyPath, key.bytes);
        }
        return KeyState::Ok;
    }
    // The copy might hold the right key. Answering Missing here would let readOrCreateKey make a
    // new key that cannot open the existing store.
    if (second == KeyFile::Unreadable) return KeyState::Unreadable;
    if (main == KeyFile::Damaged) setAside(path, "is not a key file");
    // Even a bare 32-byte copy is set aside, since an unchecked key is accepted only from the main
    // key file.
    if (second != KeyFile::Missing) setAside(copyPath, "is not a key file");
    return KeyState::Missing;
}

// A new key is made only for Missing; an unreadable key makes the caller fail instead. The main
// file must be written for success, while a missing copy is written again by the next readKey.
bool CredentialStore::readOrCreateKey(Key& key) {
    KeyState state = readKey(key);
    if (state != KeyState::Missing) return state == KeyState::Ok;
    randombytes_buf(key.bytes, kKeySize);
    if (!writeKeyFile(directory_ + kKeyFile, key.bytes)) return false;
    if (!writeKeyFile(directory_ + kKeyCopyFile, key.bytes))
        engine::log("CredentialStore: the key's copy was not written");
    return true;
}

// Entries are filled only when the result is Ok. The file is "CRD1" followed by the encrypted map,
// so a store without entries has 4 + 24 + 16 + 4 = 48 bytes. Damaged also covers a store written
// under another key.
CredentialStore::Opened CredentialStore::open(const std::string& path, const Key& key, Entries& entries) {
    entries.clear();
    std::string file;
    const ReadResult read = readWholeFile(path, file);
    if (read == ReadResult::Missing) return Opened::Missing;
    if (read == ReadResult::Failed) return Opened::Unreadable;
    std::string plain;
    bool ok = file.size() >= sizeof kMagic && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0 &&
              decrypt(key.bytes, reinterpret_cast<const unsigned char*>(file.data()) + sizeof kMagic,
                      file.size() - sizeof kMagic, plain) &&
              decodeEntries(plain, entries);
    wipe(plain);
    if (ok) return Opened::Ok;
    entries.clear();
    return Opened::Damaged;
}

// Example with both key files lost: put makes a new key, the store does not open with it and is
// moved to .bad, the previous generation fails too, and the entry goes into a fresh store.
CredentialStore::Entries CredentialStore::load(KeyState state, const Key& key) {
    Entries entries;
    if (state == KeyState::Unreadable) return entries;
    const std::string path = directory_ + kStoreFile;
    if (state == KeyState::Missing) {
        std::string file;
        if (readWholeFile(path, file) == ReadResult::Ok) setAside(path, "cannot be opened without its key");
        return entries;
    }
    switch (open(path, key, entries)) {
        case Opened::Ok:
            // Temporary files are deleted only once the store has opened, so nothing is removed
            // while its state is in doubt.
            removeLeftovers();
            return entries;
        case Opened::Unreadable:
            return entries;
        case Opened::Damaged:
            setAside(path, "is damaged or was written under another key");
            break;
        case Opened::Missing:
            // A write stopped between keeping the previous generation and placing the new one.
            break;
    }
    // The previous generation lacks the last change: after storing A, B and C in turn it holds A
    // and B, and those are what a damaged store falls back to.
    const std::string previous = directory_ + kPreviousFile;
    const Opened fallback = open(previous, key, entries);
    if (fallback == Opened::Ok) {
        engine::log("CredentialStore: reading the previous generation %s", previous.c_str());
    } else if (fallback == Opened::Damaged) {
        engine::log("CredentialStore: the previous generation %s does not open either", previous.c_str());
    }
    return entries;
}

void CredentialStore::removeLeftovers() {
    if (leftoversRemoved_) return;
    // Set before the scan, so the sweep runs once per setDirectory even if the directory cannot be
    // listed.
    leftoversRemoved_ = true;
    // Temporary files of writes that never reached their rename: the name of the store or the
    // key followed by a dot and the six characters of mkstemp.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& base : {std::string(kStoreFile) + ".", std::string(kKeyFile) + ".",
                                        std::string(kKeyCopyFile) + "."}) {
            // The exact length protects the real files: "credentials.key.copy" begins with
            // "credentials.key." but has four characters after it, not six.
            if (name.size() == base.size() + 6 && name.compare(0, base.size(), base) == 0 &&
                name != kPreviousFile) {
                std::error_code ignored;
                std::filesystem::remove(entry.path(), ignored);
                engine::log("CredentialStore: removed the leftover temporary file %s", name.c_str());
            }
        }
    }
}

// For the reading methods: it never creates a key, so without one the result is an empty map.
CredentialStore::Entries CredentialStore::loadWithKeyFile() {
    Key key;
    KeyState state = readKey(key);
    return load(state, key);
}

// entries becomes the whole content of the store, so callers must pass the full map and not just a
// change.
bool CredentialStore::writeStore(const Key& key, const Entries& entries) {
    std::string plain = encodeEntries(entries);
    std::string file(kMagic, sizeof kMagic);
    file += encrypt(key.bytes, plain);
    wipe(plain);
    // The store that opens now becomes the previous generation, so a new file damaged later
    // still leaves the last good one; a store that does not open never replaces it.
    const std::string path = directory_ + kStoreFile;
    Entries current;
    // Opened again from disk because load may have moved the store aside; in that case nothing is
    // linked and the existing previous generation survives.
    const bool good = open(path, key, current) == Opened::Ok;
    return writeFileAtomically(path, file, good ? directory_ + kPreviousFile : std::string());
}

bool CredentialStore::put(const std::string& name, const std::string& secret) {
    std::lock_guard<std::mutex> lock(mutex_);
    Key key;
    if (!ready("store") || !readOrCreateKey(key)) return false;
    Entries entries = load(KeyState::Ok, key);
    entries[name] = secret;
    return writeStore(key, entries);
}

// nullopt means an unknown name or a store that could not be read. A secret stored as an empty
// string comes back as an empty string.
std::optional<std::string> CredentialStore::get(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ready("read")) return std::nullopt;
    Entries entries = loadWithKeyFile();
    auto it = entries.find(name);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::erase(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ready("erase")) return false;
    Key key;
    KeyState state = readKey(key);
    Entries entries = load(state, key);
    // load gives an empty map for an unreadable key, which would look like a name that is already
    // gone, so this test must come before the erase.
    if (state == KeyState::Unreadable) return false;
    // An absent name is a success without a write. With no key at all the map is empty, so the
    // method returns here and writeStore is not reached with an unset key.
    if (entries.erase(name) == 0) return true;
    return writeStore(key, entries);
}

// Replaces the content without loading it first: names not in entries disappear from the current
// store.
bool CredentialStore::seed(const std::map<std::string, std::string>& entries) {
    std::lock_guard<std::mutex> lock(mutex_);
    Key key;
    if (!ready("store") || !readOrCreateKey(key)) return false;
    return writeStore(key, entries);
}

std::vector<std::string> CredentialStore::names() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> result;
    if (!ready("read")) return result;
    // The returned map lives until the loop ends, since a range-for extends the life of its
    // temporary.
    for (const auto& entry : loadWithKeyFile()) result.push_back(entry.first);
    return result;
}

// Uses the key but not the store file, so sealed texts depend on the key files alone. An empty
// result means failure, as a sealed text has at least the prefix. Sealing one text twice gives
// different results because of the nonce.
std::string CredentialStore::seal(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    Key key;
    if (!ready("seal") || !readOrCreateKey(key)) {
        engine::log("CredentialStore: no key; a text was not sealed");
        return std::string();
    }
    std::string box = encrypt(key.bytes, text);
    // The length macro counts a terminating zero: an empty text makes a 40-byte box, 56 base64
    // characters and a 57-byte buffer. The resize below drops the terminator.
    std::string encoded(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(&encoded[0], encoded.size(), reinterpret_cast<const unsigned char*>(box.data()),
                      box.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(std::strlen(encoded.c_str()));
    return kSealPrefix + encoded;
}

std::optional<std::string> CredentialStore::unseal(const std::string& sealed) {
    // Plain text is a normal input here (values written before sealing was used): no log.
    if (sealed.compare(0, kSealPrefix.size(), kSealPrefix) != 0) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ready("unseal")) return std::nullopt;
    const char* encoded = sealed.c_str() + kSealPrefix.size();
    size_t encodedSize = sealed.size() - kSealPrefix.size();
    // Decoded bytes are fewer than base64 characters, so this is large enough; the extra byte
    // keeps the buffer non-empty when nothing follows the prefix.
    std::vector<unsigned char> box(encodedSize + 1);
    size_t boxSize = 0;
    Key key;
    std::string plain;
    // The base64 is decoded first, so malformed text is refused before the key files are read. No
    // characters are ignored, which means that even a line break in the text makes it fail. A
    // missing key is not created here, since a new one could not open the text.
    if (sodium_base642bin(box.data(), box.size(), encoded, encodedSize, nullptr, &boxSize, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        readKey(key) != KeyState::Ok || !decrypt(key.bytes, box.data(), boxSize, plain)) {
        engine::log("CredentialStore: a sealed text does not open");
        return std::nullopt;
    }
    return plain;
}

}  // namespace android
