/*
 * Replaces a save file by writing a temporary one beside it, checking and flushing that, and
 * renaming it over the old name. The old file is untouched until the rename, so each earlier
 * failure only has to delete the temporary. The other methods move a file aside or clear a
 * temporary that an interrupted write left.
 */
#include "codec/SaveFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/CCFileManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace Thriftserialize {
namespace {

// Reads the file back and flushes it to the device; true when it holds exactly the bytes.
bool flushAndCheck(const std::string& path, const unsigned char* bytes, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool same = true;
    std::vector<unsigned char> chunk(8192);
    size_t offset = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            same = false;
            break;
        }
        if (n == 0) break;
        // The size is tested before the comparison, so memcmp never reads past the caller's bytes.
        // A file that is too long fails here; one that is too short fails on the offset below.
        if (offset + size_t(n) > size || std::memcmp(chunk.data(), bytes + offset, size_t(n)) != 0) {
            same = false;
            break;
        }
        offset += size_t(n);
    }
    // The flush comes last and counts as part of the check: bytes that match but cannot be flushed
    // are still a failure.
    same = same && offset == size && ::fsync(fd) == 0;
    ::close(fd);
    return same;
}

// Makes the rename itself durable; a directory that cannot be flushed changes nothing else.
void flushDirectory(const std::string& directory) {
    // An empty directory means the path is a bare file name, so the current directory is flushed.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Returns false so that each failing step can log and leave in one statement.
bool notWritten(const std::string& path, const char* why) {
    engine::log("save file not written,,%s (%s)", path.c_str(), why);
    return false;
}

}  // namespace

bool SaveFileIo::writeAtomically(const std::string& path, const unsigned char* bytes, size_t size) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path.empty()) return notWritten(path, "no path");
    const std::string directory = QuorvelLib::CCFileManager::getParentPath(path.c_str());
    if (!directory.empty() && !files->isDirectoryExist(directory)) return notWritten(path, "no directory");

    const std::string temporary = temporaryPath(path);
    if (!files->writeBytesToFile(bytes, size, temporary)) {
        // A failed write may have left part of a file behind.
        files->removeFile(temporary);
        return notWritten(path, "write failed");
    }
    if (!flushAndCheck(temporary, bytes, size)) {
        files->removeFile(temporary);
        return notWritten(path, "written bytes differ");
    }
    // Both names are in one directory, so the rename stays within one file system and swaps the
    // file in one step. It must follow the flush, or a power loss could leave the new name on
    // incomplete data.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        files->removeFile(temporary);
        return notWritten(path, "rename failed");
    }
    flushDirectory(directory);
    return true;
}

void SaveFileIo::removeLeftover(const std::string& path) {
    if (!engine::FileUtils::isAbsolutePath(path)) return;
    const std::string temporary = temporaryPath(path);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Having no leftover is the normal case and is not logged.
    if (!files->isFileExist(temporary)) return;
    if (files->removeFile(temporary)) engine::log("save file leftover removed,,%s", temporary.c_str());
}

bool SaveFileIo::setAside(const std::string& path) {
    if (!engine::FileUtils::isAbsolutePath(path)) return false;
    const std::string aside = setAsidePath(path);
    // rename replaces an existing ".bad" file, so only the latest one is kept here.
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        engine::log("save file not set aside,,%s", path.c_str());
        return false;
    }
    engine::log("save file set aside,,%s", aside.c_str());
    return true;
}

}  // namespace Thriftserialize
