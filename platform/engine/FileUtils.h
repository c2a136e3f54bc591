#pragma once
// The engine's file utilities: the writable directory, the packaged-resource root, the resource
// search paths with full-path lookup, whole-file reads and writes, and directory management.
// Main thread only. A process-wide singleton; Runtime::resetAll() restores the start-up state.
//
// Lookup rules:
//  - An absolute name ("/...") is its own full path and is not looked up.
//  - A relative name is tried under each search path in order; the first entry that exists (file
//    or directory) wins; a name found nowhere gives the empty text.
//  - An absolute search path is used as given (a missing "/" is added before the name, nothing
//    else is normalised). A relative one ("datas", "datas/res", or "" for the root itself) lies
//    inside the packaged-resource root.
//  - With the assets prefix on, a name found inside the resource root comes back as "assets/"
//    followed by its path inside the root, the way packaged resources are named on the device;
//    every read and existence test maps such a name back into the resource root. Packaged
//    resources are read-only: writes and removals of an "assets/" name fail.
//  - Reads and existence tests of other relative names go through the lookup; writes, directory
//    creation and removals take relative paths as the C library does (from the working directory).
//
// Remembered lookups: the full path found for a relative name, and that a name was found
// nowhere, are kept, so a name is looked up (one file check per search path tried, in order)
// once. They are forgotten together whenever what they depend on changes: the search paths, the
// resource root or the assets prefix; a write, a directory creation or a removal through these
// utilities; and forgetFoundPaths(), which whoever changes files by other means calls (a
// download that lands, an archive unpacked, a file renamed into place). So a file that appears
// later through any of those is found by the next lookup. getChangeCount() rises with every
// forgetting: caches built on lookups (textures by name, bitmap fonts) compare it to know that
// their entries may be stale.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Data.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Back to the start-up state: writable path and resource root are the working directory,
    // the search-path list is {""} (the resource root itself), assets prefix off, no faults.
    void reset();

    // The writable directory; always ends with "/" (one is added when missing).
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // The directory that holds the packaged resources (kept without a trailing "/").
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    void setAssetsPrefixEnabled(bool enabled);
    bool isAssetsPrefixEnabled() const { return assetsPrefix_; }

    // Replaces the whole list.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets every remembered lookup (files changed without going through these utilities).
    void forgetFoundPaths();
    // Rises each time the remembered lookups are forgotten.
    uint64_t getChangeCount() const { return changeCount_; }

    // What the file system was asked, since start-up or the last reset: file checks (stat
    // calls) and whole-file reads.
    struct Counts {
        uint64_t fileChecks = 0;
        uint64_t fileReads = 0;
    };
    const Counts& getCounts() const { return counts_; }
    // The path to hand to fopen() for a name that the lookup returned (maps "assets/" names).
    std::string getSuitableFOpen(const std::string& path) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Creates the directory and every missing parent; true when the directory exists afterwards.
    bool createDirectory(const std::string& path);
    // Removes one file (not a directory).
    bool removeFile(const std::string& path);
    // Removes a directory with everything below it (symbolic links are removed, not followed).
    bool removeDirectory(const std::string& path);

    // The whole file; a null block (or empty text) when it cannot be read or is empty.
    Data getDataFromFile(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;

    // Replaces the file's contents. False when the file cannot be opened (for example when its
    // directory is missing: nothing is created) or when writing it fails.
    bool writeDataToFile(const Data& data, const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path);
    bool writeBytesToFile(const unsigned char* bytes, size_t size, const std::string& path);

    // Fault injection for tests. A path ending in "/" matches everything below it.
    // A failing write leaves the file untouched and reports failure.
    void injectWriteFailure(const std::string& pathOrPrefix);
    // A truncated write keeps only the first keepBytes bytes and still reports success, as when
    // the device loses power after a partial write.
    void injectTruncatedWrite(const std::string& pathOrPrefix, size_t keepBytes);
    void clearFaults();

private:
    FileUtils();
    enum class Access { Read, Write };
    // The file-system path for a name, or empty when the name cannot be used for this access.
    std::string systemPath(const std::string& path, Access access) const;
    std::string resolveSearchPath(const std::string& entry) const;
    bool matchesFault(const std::vector<std::string>& patterns, const std::string& path) const;
    std::string searchFor(const std::string& filename) const;

    std::string writablePath_;
    std::string resourceRoot_;
    bool assetsPrefix_ = false;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> failingWrites_;
    std::vector<std::pair<std::string, size_t>> truncatedWrites_;
    // Relative name -> what the lookup answered ("" for a name found nowhere).
    mutable std::unordered_map<std::string, std::string> found_;
    uint64_t changeCount_ = 0;
    mutable Counts counts_;
};

}  // namespace engine
