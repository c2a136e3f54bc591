#include "platform/android/JavaHelper.h"

#include <cinttypes>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/engine/Runtime.h"

namespace android {
namespace {

constexpr int kDefaultTotalMemory = 2097152;
constexpr int kDefaultDpi = 320;

struct HelperState {
    std::mutex mutex;
    int totalMemory = kDefaultTotalMemory;
    int dpi = kDefaultDpi;
    std::deque<std::string> queued;
    uint64_t seed = 0;
    uint64_t generated = 0;
    int handedOut = 0;
};

HelperState& state() {
    static HelperState s;
    static const bool registered = (engine::Runtime::onReset([] { JavaHelper::reset(); }), true);
    (void)registered;
    return s;
}

// splitmix64: a well-mixed 64-bit value per (seed, counter), so consecutive identifiers do not
// look alike while staying reproducible.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::string generatedIdentifier(uint64_t seed, uint64_t counter) {
    uint64_t hi = mix(seed ^ mix(counter));
    uint64_t lo = mix(hi ^ counter);
    // Version 4 and variant bits, so the text has the form the Java side would produce.
    char text[40];
    std::snprintf(text, sizeof text, "%08" PRIx64 "-%04" PRIx64 "-4%03" PRIx64 "-%04" PRIx64 "-%012" PRIx64,
                  hi >> 32, (hi >> 16) & 0xffff, hi & 0x0fff, 0x8000 | (lo >> 48 & 0x3fff),
                  lo & UINT64_C(0xffffffffffff));
    return text;
}

}  // namespace

int JavaHelper::getTotalMemory() {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.totalMemory;
}

void JavaHelper::setTotalMemory(int kilobytes) {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.totalMemory = kilobytes;
}

int JavaHelper::getDPI() {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.dpi;
}

void JavaHelper::setDPI(int dotsPerInch) {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.dpi = dotsPerInch;
}

std::string JavaHelper::getGUID() {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.handedOut;
    if (!s.queued.empty()) {
        std::string next = std::move(s.queued.front());
        s.queued.pop_front();
        return next;
    }
    return generatedIdentifier(s.seed, ++s.generated);
}

void JavaHelper::setGUIDSequence(std::vector<std::string> identifiers) {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queued.assign(std::make_move_iterator(identifiers.begin()), std::make_move_iterator(identifiers.end()));
}

void JavaHelper::setGUIDSeed(uint64_t seed) {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seed = seed;
    s.generated = 0;
}

int JavaHelper::guidCount() {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.handedOut;
}

void JavaHelper::reset() {
    HelperState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.totalMemory = kDefaultTotalMemory;
    s.dpi = kDefaultDpi;
    s.queued.clear();
    s.seed = 0;
    s.generated = 0;
    s.handedOut = 0;
}

}  // namespace android
