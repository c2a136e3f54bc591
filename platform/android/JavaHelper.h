#pragma once
// The engine's Java helper as the native side sees it: the device's total memory, a device
// identifier and the screen density. On a device these are static Java calls; here they are
// settable values so that tests and the desktop host decide what the device reports.
#include <cstdint>
#include <string>
#include <vector>

namespace android {

class JavaHelper {
public:
    // Total memory in kilobytes (the start-up logs it divided by 1024, i.e. in megabytes, and
    // treats 409600, 400 MB, as the low-memory threshold). Default 2097152 (2 GB).
    static int getTotalMemory();
    static void setTotalMemory(int kilobytes);

    // Screen density in dots per inch. Default 320, a 1080p television box.
    static int getDPI();
    static void setDPI(int dotsPerInch);

    // A fresh identifier per call (the shops use it as order id). Values given to
    // setGUIDSequence come first, in order; after them the helper generates identifiers in
    // the usual 8-4-4-4-12 hexadecimal form from the seed and a counter, so the same seed
    // always yields the same sequence.
    static std::string getGUID();
    static void setGUIDSequence(std::vector<std::string> identifiers);
    static void setGUIDSeed(uint64_t seed);
    // How many identifiers have been handed out since start or the last reset.
    static int guidCount();

    // Back to the defaults: 2097152 KB, 320 dpi, seed 0, no queued identifiers, count 0.
    static void reset();
};

}  // namespace android
