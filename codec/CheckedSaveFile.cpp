/*
 * Keeps a record in two checksummed files and recovers it from whichever copy still checks. A
 * write takes the higher generation found in the two headers, adds one, and hands the same frame
 * to SaveFileIo for the current file and then for the second. A read loads both files, picks one,
 * sets damaged ones aside and then rewrites the pair where the two do not match. Nothing is
 * remembered between calls except the files themselves.
 */
#include "codec/CheckedSaveFile.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codec/SaveFileIo.h"
#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace Thriftserialize {
namespace {

constexpr char kMagic[4] = {'Q', 'C', 'K', '1'};
constexpr size_t kDigestSize = 32;
// Four magic, eight generation and four length bytes end here. The digest covers exactly these 16
// bytes plus the record, and 16 + 32 gives kHeaderSize.
constexpr size_t kDigestOffset = 16;
// Set-aside copies are numbered up to this; past it the oldest name is reused.
constexpr int kMaxSetAside = 100;

// Writes the low byte first: 0x0102 in 4 bytes becomes 02 01 00 00.
void putLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

uint64_t getLittleEndian(const std::string& in, size_t at, int bytes) {
    uint64_t value = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one. The uint8_t
    // cast keeps a negative char from spreading its sign bits. The caller must have checked that
    // the bytes exist.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | uint8_t(in[at + size_t(i)]);
    return value;
}

// SHA-256 of the header's first 16 bytes and of the record's bytes.
bool digestOf(const std::string& head, const char* bytes, size_t size, unsigned char* digest) {
    // head must hold at least 16 bytes; whatever follows them is ignored, which lets unframe pass
    // the whole file. The context is freed on success and failure alike.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context) return false;
    unsigned int length = 0;
    const bool done = EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                      EVP_DigestUpdate(context, head.data(), kDigestOffset) == 1 &&
                      EVP_DigestUpdate(context, bytes, size) == 1 &&
                      EVP_DigestFinal_ex(context, digest, &length) == 1 && length == kDigestSize;
    EVP_MD_CTX_free(context);
    return done;
}

// What one file held. At most one of checks and legacy is true; an existing file with neither is
// damaged, and read moves it aside. A legacy copy keeps generation 0.
struct Copy {
    bool exists = false;
    std::string file;
    bool checks = false;  // framed, checked and decoded
    bool legacy = false;  // a bare record that decoded
    std::string bytes;
    uint64_t generation = 0;
};

Copy load(const std::string& path, bool legacyAllowed, const std::function<bool(const std::string&)>& decodes) {
    Copy copy;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return copy;
    copy.exists = true;
    const engine::Data data = files->getDataFromFile(path);
    if (!data.isNull()) copy.file.assign(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    // A file that starts like a frame is never tried as a bare record, so a damaged frame cannot
    // be decoded header and all.
    if (CheckedSaveFile::looksFramed(copy.file)) {
        copy.checks = CheckedSaveFile::unframe(copy.file, &copy.bytes, &copy.generation) && decodes(copy.bytes);
        if (!copy.checks) engine::log("save file does not check,,%s", path.c_str());
    } else if (legacyAllowed && !copy.file.empty() && decodes(copy.file)) {
        copy.legacy = true;
        copy.bytes = copy.file;
    } else {
        engine::log("save file does not decode,,%s", path.c_str());
    }
    return copy;
}

// Moves a damaged copy aside without replacing an earlier one: its bytes may hold what no other
// file holds.
void keepAside(const std::string& path) {
    if (!engine::FileUtils::isAbsolutePath(path)) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string aside = SaveFileIo::setAsidePath(path);
    // Takes the first free name: with ".bad" and ".bad.1" present, the file becomes ".bad.2".
    for (int n = 1; n < kMaxSetAside && files->isFileExist(aside); ++n)
        aside = SaveFileIo::setAsidePath(path) + "." + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        engine::log("save file not set aside,,%s", path.c_str());
        return;
    }
    engine::log("save file set aside,,%s", aside.c_str());
}

// The generation a copy's header names, checked or not (0 when it has none).
uint64_t generationOnDisk(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return 0;
    const engine::Data data = files->getDataFromFile(path);
    if (data.isNull() || data.getSize() < CheckedSaveFile::kHeaderSize) return 0;
    // Twelve bytes are enough for the magic and the generation; the digest is not looked at.
    const std::string head(reinterpret_cast<const char*>(data.getBytes()), 12);
    if (std::memcmp(head.data(), kMagic, sizeof kMagic) != 0) return 0;
    return getLittleEndian(head, 4, 8);
}

}  // namespace

std::string CheckedSaveFile::frame(const std::string& bytes, uint64_t generation) {
    std::string out(kMagic, sizeof kMagic);
    putLittleEndian(out, generation, 8);
    putLittleEndian(out, uint64_t(bytes.size()), 4);
    unsigned char digest[kDigestSize] = {};
    // An empty string can only mean failure, since a good frame has at least 48 bytes even for an
    // empty record.
    if (!digestOf(out, bytes.data(), bytes.size(), digest)) return std::string();
    out.append(reinterpret_cast<const char*>(digest), kDigestSize);
    out += bytes;
    return out;
}

bool CheckedSaveFile::unframe(const std::string& file, std::string* bytes, uint64_t* generation) {
    // The size test must come first: the fixed offsets and the subtraction below rely on a full
    // header.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
    const uint64_t length = getLittleEndian(file, 12, 4);
    // The match must be exact, so both a cut file and one with extra bytes fail. A 51-byte file
    // must name a length of 3.
    if (length != file.size() - kHeaderSize) return false;
    unsigned char digest[kDigestSize] = {};
    if (!digestOf(file, file.data() + kHeaderSize, size_t(length), digest)) return false;
    if (std::memcmp(digest, file.data() + kDigestOffset, kDigestSize) != 0) return false;
    // The outputs are filled only once the digest matches, so a failed call leaves them untouched.
    // Either pointer may be null.
    if (bytes) bytes->assign(file, kHeaderSize, std::string::npos);
    if (generation) *generation = getLittleEndian(file, 4, 8);
    return true;
}

bool CheckedSaveFile::looksFramed(const std::string& file) {
    // A bare record starts with a field's type byte (0 to 16), never 'Q'; and its first field
    // id is never 0x434B. One flipped byte therefore still leaves a frame recognisable.
    if (file.empty()) return false;
    // Either the first byte or the other three are enough: "QxK1" and "PCK1" both count as framed,
    // though unframe then refuses them.
    if (file[0] == kMagic[0]) return true;
    return file.size() >= 4 && std::memcmp(file.data() + 1, kMagic + 1, 3) == 0;
}

bool CheckedSaveFile::write(const std::string& path, const std::string& bytes) {
    // The header's length field has only four bytes, so a larger size would be cut off.
    if (bytes.size() > UINT32_MAX) {
        engine::log("save file not written,,%s (record too large)", path.c_str());
        return false;
    }
    const std::string previous = previousPath(path);
    // Taking the higher of both headers keeps the new frame ahead of either copy: 7 and 6 on disk
    // give 8, and two missing files give 1.
    const uint64_t generation = std::max(generationOnDisk(path), generationOnDisk(previous)) + 1;
    const std::string framed = frame(bytes, generation);
    if (framed.empty()) {
        engine::log("save file not written,,%s (no checksum)", path.c_str());
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(framed.data());
    if (!SaveFileIo::writeAtomically(path, data, framed.size())) return false;
    if (!SaveFileIo::writeAtomically(previous, data, framed.size()))
        engine::log("save file's second copy not written,,%s", previous.c_str());
    return true;
}

CheckedSaveFile::Read CheckedSaveFile::read(const std::string& path,
                                            const std::function<bool(const std::string&)>& decodes) {
    const std::string previous = previousPath(path);
    // Both copies are decoded before one is chosen, so decodes can run twice and its last call may
    // not be for the chosen copy. Only the current file may be a bare record.
    Copy current = load(path, true, decodes);
    Copy second = load(previous, false, decodes);
    Read result;
    if (!current.exists && !second.exists) return result;

    const Copy* chosen = nullptr;
    // On equal generations the current file wins. With 5 in the current file and 6 in the second,
    // the second is read.
    if (current.checks && (!second.checks || current.generation >= second.generation)) {
        chosen = &current;
        result.source = Source::Current;
    } else if (second.checks) {
        chosen = &second;
        result.source = Source::Previous;
    } else if (current.legacy) {
        chosen = &current;
        result.source = Source::Legacy;
    }

    // This has to happen before the write further down, which would replace the damaged bytes. The
    // chosen copy is already in memory.
    if (current.exists && !current.checks && !current.legacy) keepAside(path);
    if (second.exists && !second.checks) keepAside(previous);
    if (!chosen) {
        engine::log("save file unreadable in both copies,,%s; what it held is kept set aside", path.c_str());
        result.source = Source::Unreadable;
        return result;
    }
    result.bytes = chosen->bytes;
    result.generation = chosen->generation;
    if (result.source == Source::Previous) engine::log("save file read from its second copy,,%s", previous.c_str());

    // Both copies hold the chosen generation again before anything else is written. A bare
    // record stays as it is until its next write: it may hold what its owner moves elsewhere
    // first (tokens in an old account list), which a copy must not carry.
    const bool whole = current.checks && second.checks && current.generation == second.generation;
    // The rewrite goes through write, so the pair on disk gets a generation above the headers
    // still there. Its result does not change what is returned, because the record has already
    // been read.
    if (!whole && result.source != Source::Legacy) write(path, result.bytes);
    // Reached only when a copy was chosen; with both unreadable, the temporary files stay where
    // they are.
    SaveFileIo::removeLeftover(path);
    SaveFileIo::removeLeftover(previous);
    return result;
}

}  // namespace Thriftserialize
