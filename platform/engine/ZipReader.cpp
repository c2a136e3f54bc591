/*
 * Walks a zip archive through minizip, one current entry at a time. open() drops any earlier
 * archive, and moving on or closing first shuts an entry that is still open, which entryOpen_
 * tracks. An archive without entries is a state of its own: isOpen() is true and the entry count
 * is 0, but archive_ is null, so the entry calls all refuse.
 */
#include "platform/engine/ZipReader.h"

#include <unzip.h>

#include <cstdio>

namespace engine {
namespace {

// True for a file that holds nothing but an end-of-central-directory record of zero entries
// (with its comment), which is how every writer stores an archive without entries.
bool isEmptyArchive(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char record[22];
    const bool read = std::fread(record, 1, sizeof record, f) == sizeof record;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    if (!read) return false;
    // Both fields are stored low byte first: the bytes 0x2C 0x01 mean 300.
    const unsigned entries = record[10] | (record[11] << 8);
    const long commentLength = record[20] | (record[21] << 8);
    return record[0] == 'P' && record[1] == 'K' && record[2] == 5 && record[3] == 6 && entries == 0 &&
           size == 22 + commentLength;
}

}  // namespace

ZipReader::~ZipReader() {
    close();
}

bool ZipReader::open(const std::string& path) {
    close();
    archive_ = unzOpen(path.c_str());
    // Tried only after minizip has refused the file, so an ordinary archive isn't read twice.
    if (!archive_) emptyArchive_ = isEmptyArchive(path);
    return isOpen();
}

bool ZipReader::getGlobalInfo(ZipGlobalInfo& info) const {
    if (emptyArchive_) {
        info.entryCount = 0;
        return true;
    }
    if (!archive_) return false;
    unz_global_info global;
    if (unzGetGlobalInfo(archive_, &global) != UNZ_OK) return false;
    info.entryCount = global.number_entry;
    return true;
}

bool ZipReader::getCurrentEntryInfo(ZipEntryInfo& info, char* nameBuffer, size_t bufferSize) const {
    if (!archive_ || !nameBuffer || bufferSize == 0) return false;
    unz_file_info entry;
    if (unzGetCurrentFileInfo(archive_, &entry, nameBuffer, static_cast<uLong>(bufferSize), nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
        nameBuffer[0] = '\0';
        return false;
    }
    // A name that fills the buffer came back cut short and without its terminator.
    if (entry.size_filename >= bufferSize) {
        nameBuffer[0] = '\0';
        return false;
    }
    nameBuffer[entry.size_filename] = '\0';
    info.compressedSize = entry.compressed_size;
    info.uncompressedSize = entry.uncompressed_size;
    info.crc = entry.crc;
    return true;
}

bool ZipReader::openCurrentEntry() {
    if (!archive_) return false;
    if (entryOpen_) closeCurrentEntry();
    entryOpen_ = unzOpenCurrentFile(archive_) == UNZ_OK;
    return entryOpen_;
}

int ZipReader::readCurrentEntry(void* buffer, unsigned size) {
    if (!archive_ || !entryOpen_) return -1;
    return unzReadCurrentFile(archive_, buffer, size);
}

bool ZipReader::closeCurrentEntry() {
    if (!archive_ || !entryOpen_) return false;
    // Cleared before the close, so the entry counts as closed even when minizip reports a checksum
    // mismatch.
    entryOpen_ = false;
    return unzCloseCurrentFile(archive_) == UNZ_OK;
}

bool ZipReader::goToNextEntry() {
    if (!archive_) return false;
    // The checksum result is dropped here; a caller who wants it calls closeCurrentEntry() first.
    if (entryOpen_) closeCurrentEntry();
    return unzGoToNextFile(archive_) == UNZ_OK;
}

void ZipReader::close() {
    // Must come before the early return, since an empty archive has no archive_ to close.
    emptyArchive_ = false;
    if (!archive_) return;
    if (entryOpen_) closeCurrentEntry();
    unzClose(archive_);
    archive_ = nullptr;
}

}  // namespace engine
