#pragma once
// The framework's file class: the layout of the writable directory (Library, Library/Cache and
// Documents, each made on demand), text functions that take a path apart, and the save-file
// templates that write records to files and read them back.
//
// Writable layout: the engine's writable path already ends with "/", and the folders are
// appended as "/Library", "/Library/Cache" and "/Documents", so every folder text holds one
// doubled separator before its first level (the file system reads it as one). Save files live
// in getPathInLibrary("save"); getPathInCache(name) is the writable path + "/Library/Cache/" +
// name + "/".
//
// Separators: "/" and "\" both count; the later of the two is the last separator.
//
// Save-file templates: the three member templates at the end are declared here and defined by
// the record codec in codec/CCFileManagerRecords.h, which owns the Thrift protocol and buffer
// objects. Include that header wherever one of them is instantiated; a call without it fails
// at link time.
#include <cstdint>
#include <string>

namespace QuorvelLib {

class CCFileManager {
public:
    virtual ~CCFileManager() = default;

    // From the last "." of the whole text to the end, the "." included; empty when there is none.
    // The last "." counts even inside a folder name: "dir.old/file" gives ".old/file".
    static std::string getFileExt(const char* path);
    // The text cut at its last "." first, then what follows the last separator:
    // "x/y/z.tar.gz" gives "z.tar", "dir.old/file" gives "dir".
    static std::string getFileNameWithoutExt(const char* path);
    // What follows the last separator; the whole text when there is none.
    static std::string getFileName(const char* path);
    // The directory of the name's full path (through the search paths), without the separator;
    // "./" when the full path holds no separator (also when the name is found nowhere).
    static std::string getFileDir(const char* path);
    // Trailing separators removed, then the text before the last separator; empty when there is
    // none ("a", "/a" and "/" all give the empty text).
    static std::string getParentPath(const char* path);

    // Creates the directory, making missing parents first; an empty parent (a relative path of
    // one level, or the root) is never made. True when the directory exists afterwards; a
    // failure is logged.
    static bool makeDir(const char* path);

    // The folders, created when missing, each followed by "/".
    static std::string getLibraryPath();
    static std::string getCachePath();
    static std::string getDocumentPath();
    // The named folder under Library, Cache or Documents, made with every missing level (the
    // name may hold separators), followed by "/". The name always names a folder.
    static std::string getPathInLibrary(const char* name);
    static std::string getPathInCache(const char* name);
    static std::string getPathInDocument(const char* name);

    // Save files, one bare record per file (defined in codec/CCFileManagerRecords.h).
    // Writes the record to the path atomically when the path's directory exists, and then stores
    // the byte count through size when given. False, with a log line and the old file untouched,
    // when nothing was written.
    template <class T>
    static bool serializeToFile(T* record, const char* path, int* size = nullptr);
    // Reads the record from the file. A missing file leaves it untouched (false); so does a file
    // that does not decode, which is logged and moved aside to the name + ".bad".
    template <class T>
    static bool deserializeFromFile(T* record, const char* path);
    // Reads the record from bytes in memory; bytes that do not decode leave it untouched (false).
    template <class T>
    static bool deserializeFromBuffer(T* record, const char* bytes, int length);

    // Save files that one damaged file must not lose, kept as two checked copies (the path and
    // the path + ".prev", each with a checksum and a generation; codec/CheckedSaveFile.h).
    // Writing: as serializeToFile. Reading: the newest copy that checks; a damaged copy is set
    // aside and the pair mended; a bare record from before the checksums is read as it is.
    // False, with the record untouched, when the file is absent or no copy can be read (then
    // *unreadable is set, when given).
    template <class T>
    static bool serializeToCheckedFile(T* record, const char* path);
    template <class T>
    static bool deserializeFromCheckedFile(T* record, const char* path, bool* unreadable = nullptr);
};

}  // namespace QuorvelLib
