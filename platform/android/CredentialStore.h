#pragma once
// The device's protected credential storage: the only place where tokens and passwords are
// kept at rest. Secrets are filed under names and encrypted with a key that lives in a separate
// file readable only by the user; sealed texts carry a secret inside another file instead.
//
// Files, in the directory the caller sets: "credentials.dat", the encrypted store, and
// "credentials.key" with its copy "credentials.key.copy", made with mode 0600 on the first
// write: "CRK1" | 32 random key bytes | BLAKE2b (32 bytes) of the 36 before. A key file that does
// not check is set aside as name + ".bad" and written again from the other one, so one damaged key
// file never costs the store; a bare 32-byte key file (from before the copies) is read and, once
// the store opens with it, rewritten checked with its copy. The store is
//   "CRD1" | nonce (24 bytes, fresh for every write) | secretbox(entries)
// where entries are a little-endian u32 count followed by (u32 length, name, u32 length, value)
// pairs. Nothing in either file is readable without the key, names included.
//
// Every write keeps the store it replaces, when that store opens, as "credentials.dat.prev": the
// previous good generation. A store that does not open (damaged, truncated, or written under
// another key) is logged, moved aside as "credentials.dat.bad", and the previous generation is
// read in its place (logged); without one that opens the store reads as empty. A store that is
// missing while the previous generation is there (a write stopped between its renames) reads the
// previous generation too. With neither key file usable, both are moved aside and a new key is
// made at the next write. Writes go to a temporary file in the same directory, are
// flushed, then renamed over the old store; temporary files that a stopped write left behind
// are removed once the store has opened (once per directory set).
//
// Sealed texts are "sealed1:" followed by the standard Base64 of nonce | secretbox(text),
// under the same key. unseal() fails on anything else, plain text included.
//
// Every operation reads the files afresh and is safe to call from any thread. No secret and
// no entry name is ever written to the log.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace android {

class CredentialStore {
public:
    // The process-wide store; a reset hook forgets its directory between tests.
    static CredentialStore& shared();

    CredentialStore() = default;
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // Where the store and its key live. The directory is created (mode 0700) when missing.
    // Returns false, with a log line, when it cannot be created. An empty path unsets it.
    bool setDirectory(const std::string& directory);
    std::string directory() const;
    std::string storePath() const;
    std::string keyPath() const;

    // Files a secret under a name, replacing an earlier one. False (and a log line) when
    // there is no directory or the write fails; the store on disk is then unchanged.
    bool put(const std::string& name, const std::string& secret);
    // The secret filed under the name, or nothing.
    std::optional<std::string> get(const std::string& name);
    // Removes the entry; true when it is gone afterwards (also when there was none).
    bool erase(const std::string& name);

    // Test and host support: replaces the whole contents, and lists the names in order.
    bool seed(const std::map<std::string, std::string>& entries);
    std::vector<std::string> names();

    // A sealed form of the text for files that must carry a secret. Returns an empty text,
    // with a log line, when no key can be had: a secret is never handed back in the clear.
    std::string seal(const std::string& text);
    // The text inside a sealed form; nothing for plain text, tampering or another key.
    std::optional<std::string> unseal(const std::string& sealed);

    // Forgets the directory. The files stay where they are.
    void reset();

private:
    using Entries = std::map<std::string, std::string>;
    class Key;
    enum class KeyState { Ok, Missing, Unreadable };
    enum class Opened { Ok, Missing, Unreadable, Damaged };

    bool ready(const char* what) const;
    KeyState readKey(Key& key);
    bool readOrCreateKey(Key& key);
    Opened open(const std::string& path, const Key& key, Entries& entries);
    Entries load(KeyState state, const Key& key);
    void removeLeftovers();
    Entries loadWithKeyFile();
    bool writeStore(const Key& key, const Entries& entries);

    mutable std::mutex mutex_;
    std::string directory_;
    bool leftoversRemoved_ = false;
};

}  // namespace android
