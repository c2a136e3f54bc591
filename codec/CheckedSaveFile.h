#pragma once
// Save files that one damaged file must never lose (the pending purchase receipts, the account
// list, the chat days): each is kept twice, "<name>" and "<name>.prev", and each copy carries a
// checksum and a generation number, so a cut or a flipped byte is found and the other copy read.
//
// A copy on disk is a frame around the record's bytes:
//
//     offset  0  "QCK1"
//             4  generation, u64 little-endian (1 for the first write, one more for each write)
//            12  length of the record's bytes, u32 little-endian
//            16  SHA-256 of the 16 bytes before it and of the record's bytes
//            48  the record's bytes (a bare Thrift record); nothing after them
//
// A write replaces "<name>" first and "<name>.prev" second, each atomically (SaveFileIo), so
// "<name>.prev" holds the previous generation while a write is under way and the same
// generation once it is done. A read takes the newest copy that checks and decodes. A copy that
// does not check is set aside ("<name>.bad", "<name>.prev.bad"; an older set-aside file is kept
// under the next free number, ".bad.1", ".bad.2", ...), a stale or missing copy is written again
// from the one read, so the pair is whole again before anything else changes. A file from before
// the frames (a bare record, which never starts with "Q") is read as it is and framed at its next
// write.
#include <cstdint>
#include <functional>
#include <string>

namespace Thriftserialize {

class CheckedSaveFile {
public:
    enum class Source {
        Absent,      // neither copy exists
        Current,     // "<name>" checked
        Previous,    // "<name>" damaged or missing or older: "<name>.prev" was read
        Legacy,      // a bare record from before the frames (framed at its next write)
        Unreadable,  // copies exist but none checks and decodes; they are set aside
    };

    struct Read {
        Source source = Source::Absent;
        std::string bytes;  // the record's bytes (empty unless Current, Previous or Legacy)
        uint64_t generation = 0;
    };

    // Frames the record's bytes and writes both copies. False (logged) when "<name>" could not
    // be written; the files are then as they were. A failure of the second copy alone is logged
    // and still true: "<name>" holds the new generation.
    static bool write(const std::string& path, const std::string& bytes);

    // Reads the newest copy whose frame checks and whose bytes `decodes` accepts, and mends the
    // pair as described above. `decodes` is called for each candidate, newest first.
    static Read read(const std::string& path, const std::function<bool(const std::string&)>& decodes);

    static std::string previousPath(const std::string& path) { return path + ".prev"; }

    // The frame alone, for tests and tools: the framed bytes of a record, and the record's bytes
    // of a framed copy (false when the frame does not check).
    static std::string frame(const std::string& bytes, uint64_t generation);
    static bool unframe(const std::string& file, std::string* bytes, uint64_t* generation);
    // Whether the file is meant to be framed (it starts like a frame), checked or not.
    static bool looksFramed(const std::string& file);

    static constexpr size_t kHeaderSize = 48;
};

}  // namespace Thriftserialize
