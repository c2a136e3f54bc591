#pragma once
// Files through the engine's file utilities: full-path lookup, the MD5 digest of a file (the
// login flow sends the digest of the saved configuration with its request) and unpacking a zip
// archive into a directory. The remaining archive and compression entry points do nothing.
#include <string>

namespace QuorvelLib {

// The full path of a name through the search paths; empty when it is found nowhere.
std::string getFullPath(const char* name);

// 32 lowercase hex digits of the MD5 digest of the file's bytes; the empty text when the file
// does not exist (an existing empty file has the digest of no bytes).
std::string getFileMd5(const char* path);

// Unpacks every entry of the archive below targetDir, making folders as the entry names need
// them; targetDir is made when missing, and a "/" is added to it when it has none. True when
// every entry was written whole. An entry name that is absolute or has a ".." component would
// land outside the target: the unpacking stops there with false. Entries written before a
// failure stay on disk. The third argument is not used.
bool unZiptargetDir(const std::string& archivePath, const std::string& targetDir, const std::string& unused);

// No-ops kept for their callers: the two unZip forms answer true and touch nothing, the
// compression pair answers the empty text.
bool unZip(const std::string& archivePath, const std::string& targetDir);
bool unZip(const std::string& archivePath, int flags, const std::string& targetDir);
std::string compress_string(const std::string& text, int level);
std::string decompress_string(const std::string& text);

}  // namespace QuorvelLib
