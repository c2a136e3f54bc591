// The packaged data tables and the text table: the first byte picks the table, the rest is the
// file's content.
#include <cstddef>
#include <cstdint>

#include "TextSystem_types.h"
#include "codec/DataTables.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSeeds.h"

namespace {

namespace cs = clubsim::structs;
using Decode = void (*)(const char*, int);

// Expanded once for kTables and once for writeSeeds, so a row's position is both its decoder's
// index and its seed's selector byte. Inserting a row in the middle makes inputs saved earlier
// decode as a different table.
#define CLUBSIM_TABLES(X)                \
    X(cs::FormationSystem, formations)   \
    X(cs::TacticsSystem, tactics)        \
    X(cs::SkillSystem, skills)           \
    X(tq::AvatarSystem, avatars)         \
    X(cs::CommandSeqSystem, tacticsflow) \
    X(cs::PackageSpecial, sp)            \
    X(QuorvelLib::Texts, texts)

const Decode kTables[] = {
#define CLUBSIM_DECODE(T, name) [](const char* d, int n) { fuzzcheck::plain<T>(#name, d, n); },
    CLUBSIM_TABLES(CLUBSIM_DECODE)
#undef CLUBSIM_DECODE
};
constexpr size_t kCount = sizeof(kTables) / sizeof(kTables[0]);

void writeSeeds(const char* dir) {
    uint8_t index = 0;
#define CLUBSIM_SEED(T, name) fuzzseeds::write<T>(dir, #name, index++);
    CLUBSIM_TABLES(CLUBSIM_SEED)
#undef CLUBSIM_SEED
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzzseeds::initialize(&writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The remainder makes every selector byte valid: with seven rows, 9 picks index 2, skills,
    // just as 2 does. The early return above keeps data[0] and size - 1 valid.
    kTables[data[0] % kCount](reinterpret_cast<const char*>(data + 1), int(size - 1));
    return 0;
}
