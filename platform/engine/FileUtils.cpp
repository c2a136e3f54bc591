/*
 * Turns resource and file names into file-system paths, then reads, writes, creates or removes
 * what they name. File operations start in systemPath, where the access mode decides whether a
 * relative name is looked up or used as it stands. Lookups run through fullPathForFilename, which
 * remembers hits and misses in found_. Whatever can change an answer has to call forgetFoundPaths,
 * or an old path or an old miss would be returned again.
 */
#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

const std::string kAssetsPrefix = "assets/";

// Every file check of the utilities goes through here, so that they can be counted.
uint64_t* fileChecks = nullptr;

bool statPath(const std::string& path, struct stat& st) {
    // An empty path means that a name could not be resolved; it fails without counting as a file
    // check.
    if (path.empty()) return false;
    if (fileChecks) ++*fileChecks;
    // stat follows symbolic links, so a link to a directory passes as a directory.
    return ::stat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return statPath(path, st) && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat st;
    return statPath(path, st);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    // Only a missing slash is added: "datas" and "datas/" both give "datas/a.png" for "a.png".
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string currentDirectory() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string(".") : cwd;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = [] {
        auto* created = new FileUtils();
        Runtime::onReset([created] { created->reset(); });
        return created;
    }();
    return instance;
}

FileUtils::FileUtils() {
    // The free function statPath counts through this pointer. The instance is never deleted, so
    // the pointer stays valid.
    fileChecks = &counts_.fileChecks;
    reset();
}

// The change count is not set back but goes up, so caches that compare it notice a reset as well.
void FileUtils::reset() {
    const std::string cwd = currentDirectory();
    setWritablePath(cwd);
    setResourceRoot(cwd);
    assetsPrefix_ = false;
    searchPaths_ = {""};
    clearFaults();
    forgetFoundPaths();
    counts_ = Counts();
}

void FileUtils::forgetFoundPaths() {
    found_.clear();
    ++changeCount_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // Setting the same list again keeps the remembered lookups and leaves the change count alone.
    if (paths == searchPaths_) return;
    searchPaths_ = paths;
    forgetFoundPaths();
}

void FileUtils::setAssetsPrefixEnabled(bool enabled) {
    if (enabled == assetsPrefix_) return;
    assetsPrefix_ = enabled;
    forgetFoundPaths();
}

void FileUtils::setWritablePath(const std::string& path) {
    // Kept absolute: a relative root would be resolved again against itself by every lookup
    // that goes through a full path.
    writablePath_ = path.empty() ? currentDirectory() : isAbsolutePath(path) ? path : joinPath(currentDirectory(), path);
    // Remembered lookups are kept here because searchFor uses the resource root and the search
    // paths, not the writable path.
    if (writablePath_.back() != '/') writablePath_ += '/';
}

void FileUtils::setResourceRoot(const std::string& path) {
    // With a working directory of "/work", "res/" becomes "/work/res". The trimming loop leaves a
    // lone "/" in place.
    std::string root = path.empty()           ? currentDirectory()
                       : isAbsolutePath(path) ? path
                                              : joinPath(currentDirectory(), path);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (root == resourceRoot_) return;
    resourceRoot_ = std::move(root);
    forgetFoundPaths();
}

// With the root "/app", the entry "datas" gives "/app/datas", the empty entry gives "/app", and
// "/sd" stays "/sd".
std::string FileUtils::resolveSearchPath(const std::string& entry) const {
    if (isAbsolutePath(entry)) return entry;
    return entry.empty() ? resourceRoot_ : joinPath(resourceRoot_, entry);
}

// Absolute names and, with the prefix on, "assets/" names come back unchanged and without an
// existence check, so a result of either form can be passed in again.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return filename;
    if (assetsPrefix_ && startsWith(filename, kAssetsPrefix)) return filename;
    auto known = found_.find(filename);
    if (known != found_.end()) return known->second;
    std::string full = searchFor(filename);
    // A miss is stored as the empty text, so asking again for a missing file costs no further file
    // checks.
    found_.emplace(filename, full);
    return full;
}

std::string FileUtils::searchFor(const std::string& filename) const {
    for (const std::string& entry : searchPaths_) {
        const std::string candidate = joinPath(resolveSearchPath(entry), filename);
        if (!pathExists(candidate)) continue;
        // With the root "/app", the entry "datas" and the file "a.png", the answer is
        // "assets/datas/a.png" with the prefix on and "/app/datas/a.png" with it off. An absolute
        // entry keeps its real path in both cases.
        if (assetsPrefix_ && !isAbsolutePath(entry)) return kAssetsPrefix + joinPath(entry, filename);
        return candidate;
    }
    return "";
}

std::string FileUtils::systemPath(const std::string& path, Access access) const {
    if (path.empty()) return "";
    if (isAbsolutePath(path)) return path;
    if (assetsPrefix_ && startsWith(path, kAssetsPrefix)) {
        // The empty result is how callers learn that the name is read-only; each writing method
        // returns false on it.
        if (access == Access::Write) return "";
        return joinPath(resourceRoot_, path.substr(kAssetsPrefix.size()));
    }
    // A write must not go through the lookup, which would give nothing for a file that does not
    // exist yet.
    if (access == Access::Write) return path;
    const std::string full = fullPathForFilename(path);
    // The lookup may answer with an "assets/" name, so a second pass maps it to a path under the
    // resource root.
    return full.empty() ? "" : systemPath(full, access);
}

std::string FileUtils::getSuitableFOpen(const std::string& path) const {
    if (assetsPrefix_ && startsWith(path, kAssetsPrefix)) return systemPath(path, Access::Read);
    // Other names are returned as they are, without a lookup, so a relative name has to go through
    // fullPathForFilename first.
    return path;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(systemPath(path, Access::Read));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return isDirectory(systemPath(path, Access::Read));
}

// For "/a/b/c" the loop handles "/a" and "/a/b", and the last mkdir makes "/a/b/c". The search
// starts at position 1 to skip the leading slash.
bool FileUtils::createDirectory(const std::string& path) {
    const std::string target = systemPath(path, Access::Write);
    if (target.empty()) return false;
    if (isDirectory(target)) return true;
    // Parents first, one level at a time, so that a file in the way stops the walk.
    for (size_t pos = target.find('/', 1); pos != std::string::npos; pos = target.find('/', pos + 1)) {
        const std::string level = target.substr(0, pos);
        if (isDirectory(level)) continue;
        // Forgotten before each mkdir, so parents already created are taken into account even if a
        // deeper level fails.
        forgetFoundPaths();
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    forgetFoundPaths();
    if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST) return false;
    // EEXIST is also reported when a plain file has the name, so the final check decides the
    // result.
    return isDirectory(target);
}

bool FileUtils::removeFile(const std::string& path) {
    const std::string target = systemPath(path, Access::Write);
    if (target.empty() || isDirectory(target)) return false;
    forgetFoundPaths();
    return ::unlink(target.c_str()) == 0;
}

bool FileUtils::removeDirectory(const std::string& path) {
    const std::string target = systemPath(path, Access::Write);
    if (target.empty() || !isDirectory(target)) return false;
    // Forgotten before the removal, because remove_all can fail after deleting part of the tree.
    forgetFoundPaths();
    std::error_code ec;
    std::filesystem::remove_all(target, ec);
    return !ec && !pathExists(target);
}

// Opening with O_NONBLOCK keeps the call from waiting on a pipe that has no writer; the descriptor
// check then rejects the pipe.
Data FileUtils::getDataFromFile(const std::string& path) const {
    Data data;
    const std::string source = systemPath(path, Access::Read);
    if (source.empty()) return data;
    // Opened first, then checked on the descriptor: only a regular file is read (a directory,
    // a pipe or a device gives nothing), and the name is not looked up a second time.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return data;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return data;
    }
    ++counts_.fileReads;
    std::vector<unsigned char> bytes;
    // The reported size only sets the reservation. The loop reads until the end of the file, so a
    // file that changes size meanwhile is read as far as it goes.
    bytes.reserve(static_cast<size_t>(st.st_size));
    unsigned char chunk[8192];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is repeated and does not count as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    // After a read error the bytes gathered so far are dropped, so the caller gets a null block
    // and not a cut-off file.
    if (!failed) data.setBytes(std::move(bytes));
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    return getDataFromFile(path).toString();
}

bool FileUtils::matchesFault(const std::vector<std::string>& patterns, const std::string& path) const {
    for (const std::string& p : patterns) {
        // The pattern "/w/save/" matches "/w/save/a.dat", while "/w/save" matches only that exact
        // path. An empty pattern must not reach back(), hence the check before it.
        if (p == path || (!p.empty() && p.back() == '/' && startsWith(path, p))) return true;
    }
    return false;
}

bool FileUtils::writeBytesToFile(const unsigned char* bytes, size_t size, const std::string& path) {
    const std::string target = systemPath(path, Access::Write);
    if (target.empty() || matchesFault(failingWrites_, target)) return false;
    // Every matching entry can lower the size, so the smallest limit wins: 20 bytes with limits of
    // 10 and 4 write 4. The checks below compare with the reduced size.
    for (const auto& t : truncatedWrites_) {
        if (matchesFault({t.first}, target) && t.second < size) size = t.second;
    }
    FILE* f = std::fopen(target.c_str(), "wb");
    if (!f) return false;
    // Opening with "wb" has already created or emptied the file, so a remembered miss may be wrong
    // even if the write then fails.
    forgetFoundPaths();
    // With size 0 fwrite is not called, so bytes may be null; the file is left empty.
    const bool written = size == 0 || std::fwrite(bytes, 1, size, f) == size;
    // Buffered data may reach the file only on closing, so the result of fclose counts, and the
    // file is closed even after a failed write.
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) {
    return writeBytesToFile(data.getBytes(), data.getSize(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeBytesToFile(reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
}

void FileUtils::injectWriteFailure(const std::string& pathOrPrefix) {
    failingWrites_.push_back(pathOrPrefix);
}

void FileUtils::injectTruncatedWrite(const std::string& pathOrPrefix, size_t keepBytes) {
    truncatedWrites_.emplace_back(pathOrPrefix, keepBytes);
}

void FileUtils::clearFaults() {
    failingWrites_.clear();
    truncatedWrites_.clear();
}

}  // namespace engine
