// The start of every fuzz target (its LLVMFuzzerInitialize): the game's log is silenced (every
// refused input would log a line), and when the environment names a folder in
// CLUBSIM_FUZZ_SEEDS the target writes its seeds there, one file per record it decodes (the
// selector byte, then the record filled in every field), and exits. scripts/fuzz does that once
// before fuzzing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"
#include "tests/codec/FilledRecords.h"

namespace fuzzseeds {

inline void writeFile(const std::string& path, const std::string& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

template <class T>
void write(const char* dir, const char* name, uint8_t selector, const std::string& prefix = "") {
    writeFile(std::string(dir) + "/" + name,
              std::string(1, char(selector)) + prefix + filled::ownEncoding(filled::make<T>("seed")));
}

// Silences the log; runs writeSeeds(dir) and exits when CLUBSIM_FUZZ_SEEDS is set; otherwise
// returns 0.
inline int initialize(void (*writeSeeds)(const char* dir)) {
    engine::Log::setSink(nullptr);
    if (const char* dir = std::getenv("CLUBSIM_FUZZ_SEEDS")) {
        writeSeeds(dir);
        std::exit(0);
    }
    return 0;
}

}  // namespace fuzzseeds
