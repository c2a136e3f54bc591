#pragma once
// A fresh writable directory and packaged-resource root for one test, under the system's
// temporary directory. The constructor points the engine's file utilities at them; the
// destructor puts the file utilities back to their start-up state and deletes both.
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class TempRoots {
public:
    TempRoots();
    ~TempRoots();
    TempRoots(const TempRoots&) = delete;
    TempRoots& operator=(const TempRoots&) = delete;

    // The directory that holds both roots.
    const std::string& base() const { return base_; }
    // Ends with "/", as the file utilities report it.
    const std::string& writablePath() const { return writable_; }
    // Without a trailing "/".
    const std::string& resourceRoot() const { return resources_; }

    // Fixture files: write contents below a root (missing directories created) and return the
    // file's full path.
    std::string putResource(const std::string& relativePath, const std::string& contents) const;
    std::string putWritable(const std::string& relativePath, const std::string& contents) const;

    // Plain file helpers that bypass the engine, so tests can check it against the disk.
    static void writeFile(const std::string& fullPath, const std::string& contents);
    static std::string readFile(const std::string& fullPath);
    static bool exists(const std::string& fullPath);

    // Writes a zip archive with the entries in order; a name ending in "/" is a directory entry.
    static void writeZip(const std::string& fullPath,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& comment = "");

    // A damaged copy of a file's bytes for a trial: kind "cut" ends it at a random length short of
    // its own, any other kind flips one random bit. The bytes must not be empty.
    static std::string damaged(const std::string& whole, const std::string& kind, std::mt19937& random);

private:
    std::string base_;
    std::string writable_;
    std::string resources_;
};

}  // namespace testsupport
