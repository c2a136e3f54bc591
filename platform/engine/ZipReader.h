#pragma once
// Reads a zip archive entry by entry, in archive order: global information, the current entry's
// information and name, and its bytes in chunks. Opened through a C-library path (see
// FileUtils::getSuitableFOpen). Closing the reader (or destroying it) closes the archive.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct ZipGlobalInfo {
    unsigned long entryCount = 0;
};

struct ZipEntryInfo {
    unsigned long compressedSize = 0;
    unsigned long uncompressedSize = 0;
    unsigned long crc = 0;
};

class ZipReader {
public:
    static constexpr size_t kNameBufferSize = 512;
    static constexpr unsigned kReadChunkSize = 8192;

    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the archive and positions on its first entry; false when it is no readable archive.
    bool open(const std::string& path);
    bool isOpen() const { return archive_ != nullptr || emptyArchive_; }
    bool getGlobalInfo(ZipGlobalInfo& info) const;
    // The current entry's sizes and its name, NUL-terminated; false when the name does not fit.
    bool getCurrentEntryInfo(ZipEntryInfo& info, char* nameBuffer, size_t bufferSize) const;
    bool openCurrentEntry();
    // Bytes read into buffer; 0 at the end of the entry; negative on a damaged entry.
    int readCurrentEntry(void* buffer, unsigned size);
    // False when the entry's bytes did not match its checksum.
    bool closeCurrentEntry();
    // False at the end of the archive or on a damaged directory.
    bool goToNextEntry();
    void close();

private:
    void* archive_ = nullptr;
    // minizip cannot open an archive without entries; such an archive is recognised here.
    bool emptyArchive_ = false;
    bool entryOpen_ = false;
};

}  // namespace engine
