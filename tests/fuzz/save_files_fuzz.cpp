// Save files and cached answers as the game reads them back: the first byte picks the record, the
// rest is the file's content.
#include <cstddef>
#include <cstdint>

#include "GameResult_types.h"
#include "IapReceipts_types.h"
#include "chatMessage_types.h"
#include "codec/CCFileManagerRecords.h"
#include "config_types.h"
#include "getAccountUserList_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getSystemNotice_types.h"
#include "getTaskRewards_types.h"
#include "getUserGameData_types.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "userteam_types.h"

namespace {

namespace cs = clubsim::structs;
namespace ct = clubsim::transport;

// Runs the shared check with the save file reader in place of the plain decoder. The check calls
// the same lambda on the input and on the record's own encoding, so deserializeFromBuffer has to
// read what filled::ownEncoding writes, and has to leave a fresh record untouched when it refuses
// the input.
template <class T>
void saved(const char* name, const char* data, int length) {
    fuzzcheck::check<T>(name, data, length, [](T* r, const char* d, int n) {
        return QuorvelLib::CCFileManager::deserializeFromBuffer(r, d, n);
    });
}

using Decode = void (*)(const char*, int);

// Row order is the selector: kFiles and writeSeeds both expand this list, so accountsystem is 0
// and chatday is 11. New rows belong at the end, or inputs kept from before select another record.
#define CLUBSIM_SAVE_FILES(X)                               \
    X(ct::getAccountUserList::AccountSystem, accountsystem) \
    X(cs::config, config)                                   \
    X(cs::IapReceipts, receipts)                            \
    X(ct::getChampionshipSchedule::Response, consent)       \
    X(ct::getGlobalVals::Response, glvalue)                 \
    X(ct::getSystemNotice::Response, amsave)                \
    X(ct::getChapters::Response, chapters)                  \
    X(ct::getUserGameData::Response, gamedata)              \
    X(ct::getTaskRewards::Response, taskrewards)            \
    X(cs::GameResult, match)                                \
    X(cs::Userteam, team)                                   \
    X(cs::ChatRequest, chatday)

const Decode kFiles[] = {
#define CLUBSIM_DECODE(T, name) [](const char* d, int n) { saved<T>(#name, d, n); },
    CLUBSIM_SAVE_FILES(CLUBSIM_DECODE)
#undef CLUBSIM_DECODE
};
constexpr size_t kCount = sizeof(kFiles) / sizeof(kFiles[0]);

void writeSeeds(const char* dir) {
    uint8_t index = 0;
#define CLUBSIM_SEED(T, name) fuzzseeds::write<T>(dir, #name, index++);
    CLUBSIM_SAVE_FILES(CLUBSIM_SEED)
#undef CLUBSIM_SEED
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzzseeds::initialize(&writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Twelve rows, so byte 14 picks index 2, receipts, and no byte falls outside the table. A
    // one-byte input still reaches the decoder, with length 0.
    kFiles[data[0] % kCount](reinterpret_cast<const char*>(data + 1), int(size - 1));
    return 0;
}
