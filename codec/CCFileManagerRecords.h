#pragma once
// The save-file templates of QuorvelLib::CCFileManager: one bare record per file, in the Thrift
// binary encoding with nothing before or after it. Include this header wherever one of them is
// used (it needs the codec library).
//
// Writing is atomic and reports its outcome (see SaveFileIo): false, with a log line, when the
// directory is missing or the write fails, and the old file is then untouched, so a caller marks
// nothing as saved. Reading treats a missing file as absent, silently; a file that gives no bytes
// or does not decode logs "deserializeFromFile failed", is moved aside (name + ".bad") and is
// treated as absent too. In every failing case the record stays exactly as it was. Once a file
// has decoded, the temporary file of an interrupted write beside it (name + ".tmp") is removed.
//
// The checked templates keep the file in two copies with a checksum and a generation each
// (CheckedSaveFile): a damaged copy is set aside and the other one read, and a file from before
// the checksums still loads.
//
// The templates store whatever the record holds. Secrets never belong in a save file: the caller
// blanks or seals them before writing.
#include <climits>
#include <exception>
#include <string>

#include "codec/CheckedSaveFile.h"
#include "codec/SaveFileIo.h"
#include "codec/Thriftserialize.h"
#include "framework/CCFileManager.h"
#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace QuorvelLib {

namespace detail {

// The record's encoding, read back into the record so that it holds exactly what is stored.
template <class T>
bool encodeForFile(T* record, const char* path, std::string* bytes) {
    try {
        Thriftserialize::detail::encodeWith(*record, [&](const unsigned char* data, uint32_t length) {
            bytes->assign(reinterpret_cast<const char*>(data), length);
        });
    } catch (const std::exception& e) {
        engine::log("serializeToFile failed,,%s: %s", path, e.what());
        return false;
    }
    if (bytes->size() > size_t(INT_MAX)) {
        engine::log("serializeToFile failed,,%s: record too large", path);
        return false;
    }
    return Thriftserialize::deserialize(record, bytes->data(), int(bytes->size()));
}

}  // namespace detail

template <class T>
bool CCFileManager::serializeToFile(T* record, const char* path, int* size) {
    if (!record || !path || !*path) {
        engine::log("serializeToFile failed,,no record or path");
        return false;
    }
    // The record is read back from its own bytes, so it holds exactly what the file will hold,
    // every field marked as set.
    std::string bytes;
    if (!detail::encodeForFile(record, path, &bytes)) return false;
    if (!Thriftserialize::SaveFileIo::writeAtomically(
            path, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
        return false;
    }
    if (size) *size = int(bytes.size());
    return true;
}

template <class T>
bool CCFileManager::deserializeFromFile(T* record, const char* path) {
    if (!record || !path) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    const engine::Data data = files->getDataFromFile(path);
    if (!data.isNull() && data.getSize() <= size_t(INT_MAX) &&
        Thriftserialize::deserialize(record, reinterpret_cast<const char*>(data.getBytes()),
                                     int(data.getSize()))) {
        Thriftserialize::SaveFileIo::removeLeftover(path);
        return true;
    }
    engine::log("deserializeFromFile failed");
    Thriftserialize::SaveFileIo::setAside(path);
    return false;
}

template <class T>
bool CCFileManager::serializeToCheckedFile(T* record, const char* path) {
    if (!record || !path || !*path) {
        engine::log("serializeToFile failed,,no record or path");
        return false;
    }
    std::string bytes;
    if (!detail::encodeForFile(record, path, &bytes)) return false;
    return Thriftserialize::CheckedSaveFile::write(path, bytes);
}

template <class T>
bool CCFileManager::deserializeFromCheckedFile(T* record, const char* path, bool* unreadable) {
    if (unreadable) *unreadable = false;
    if (!record || !path) return false;
    // Each candidate is decoded into a fresh record; only the one read reaches the caller's.
    T decoded;
    const Thriftserialize::CheckedSaveFile::Read read =
        Thriftserialize::CheckedSaveFile::read(path, [&decoded](const std::string& bytes) {
            decoded = T();
            return bytes.size() <= size_t(INT_MAX) &&
                   Thriftserialize::deserialize(&decoded, bytes.data(), int(bytes.size()));
        });
    using Source = Thriftserialize::CheckedSaveFile::Source;
    if (read.source == Source::Absent) return false;
    if (read.source == Source::Unreadable) {
        engine::log("deserializeFromFile failed");
        if (unreadable) *unreadable = true;
        return false;
    }
    return Thriftserialize::deserialize(record, read.bytes.data(), int(read.bytes.size()));
}

template <class T>
bool CCFileManager::deserializeFromBuffer(T* record, const char* bytes, int length) {
    return Thriftserialize::deserialize(record, bytes, length);
}

}  // namespace QuorvelLib
