#pragma once
// How save files reach the disk: written whole and atomically, so a crash or a power loss in the
// middle of a save leaves the previous file in place, never half a file; and moved aside when
// they turn out not to decode, so the game starts as if the file were absent and the bytes stay
// for inspection.
#include <cstddef>
#include <string>

namespace Thriftserialize {

class SaveFileIo {
public:
    // Writes the bytes to a temporary file beside path (path + ".tmp"), flushes it to the device,
    // reads it back to check it, then renames it over path. The directory must exist; nothing is
    // created. On any failure the old file stays as it was, the temporary file is removed, the
    // line "save file not written,,<path>" is logged and false comes back.
    static bool writeAtomically(const std::string& path, const unsigned char* bytes, size_t size);

    // Renames the file to path + ".bad", replacing an older one, and logs
    // "save file set aside,,<path>.bad". Only absolute paths (save files always are) are moved: a
    // relative name may have been found among the packaged resources, which are never touched.
    static bool setAside(const std::string& path);

    // Removes the temporary file a write that never reached its rename left beside path
    // (logged); called once path itself has been read and decoded.
    static void removeLeftover(const std::string& path);

    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
    static std::string setAsidePath(const std::string& path) { return path + ".bad"; }
};

}  // namespace Thriftserialize
