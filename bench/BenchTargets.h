#pragma once
// How a benchmark states its targets: one form, read by the programs' shared main
// (bench/BenchMain.cpp), which checks every one and fails the program when one is missed.
//
//     clubsim_bench::Targets targets(state);
//     targets.ratio("ratio", loadSeconds, parseSeconds, 4, "parse_us");  // side by side
//     targets.cpuTime(1, "ms");                        // the CPU time of one iteration
//     targets.bound("peak_rss_mb", peakMiB, 64, "MB");  // an absolute bound
//     targets.wall(walls, clubsim_bench::kFrameWallMs);  // the median wall time of a frame
//
// Each call sets the figure as a counter (a ratio: the measured time over the baseline's, both
// taken in the same run; the baseline's own counter, named in the call, is set by the
// benchmark) and adds "target <figure> <= <bound> <unit>[ baseline <counter>]" to the label.
// The main takes the median of the repetitions (5 unless asked otherwise) of every figure and
// prints a table of figure, value, target, baseline and verdict; "cpu" stands for the CPU time
// of one iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace clubsim_bench {

// The calling thread's CPU time: what side-by-side figures are measured in, so that time the
// thread spends preempted on a busy machine counts for neither side.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The process's resident set now, in MiB (VmRSS of /proc/self/status); 0 when it cannot be read.
inline double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

// The wall time of each frame of a frame benchmark, so that a frame that waits (a sleep, a
// blocking call) shows although its CPU time does not:
//
//     clubsim_bench::FrameWalls walls;
//     for (auto _ : state) {
//         walls.start();
//         director.mainLoop(1.0f / 30);
//         walls.stop();
//     }
//     targets.wall(walls, clubsim_bench::kFrameWallMs);
//
// The figure is the median over every frame of the run: a frame that the machine preempts
// now and then moves it little, one that waits every time moves it by the wait.
class FrameWalls {
public:
    FrameWalls() { walls_.reserve(1 << 16); }
    void start() { started_ = std::chrono::steady_clock::now(); }
    void stop() {
        walls_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count());
    }
    // The median, in milliseconds; 0 without frames.
    double medianMs() {
        if (walls_.empty()) return 0;
        auto middle = walls_.begin() + std::ptrdiff_t(walls_.size() / 2);
        std::nth_element(walls_.begin(), middle, walls_.end());
        return *middle;
    }

private:
    std::chrono::steady_clock::time_point started_;
    std::vector<double> walls_;
};

// The bound of a frame's median wall time: far above what any frame benchmark's CPU time is
// (a tenth of it or less), and below the 5 ms that one sleep or blocking call in a frame adds.
// A machine with every core busy leaves the median near the CPU time, as most frames run
// within one time slice of the scheduler.
constexpr double kFrameWallMs = 2.5;

// Two sides measured in turn in every iteration (the measured one and its baseline), as pairs:
//
//     clubsim_bench::PairedTimes pairs;
//     for (auto _ : state) pairs.time(timeSubject, timeBaseline);  // each returns its seconds
//     targets.pairedRatio("ratio", pairs, 1.2, "stock_us");
//
// The order turns from one pair to the next, so neither side always runs on the cache the
// other left. The figure is the median of the pairs' ratios: a pair that the machine disturbed
// on one side (preempted, its cache taken by another process) moves it little, where it moves a
// ratio of sums by the whole disturbance; a cost added to the measured side in every pair moves
// every ratio, and the median with them.
class PairedTimes {
public:
    PairedTimes() { ratios_.reserve(1 << 12); }
    // Runs both sides once, in this pair's order, and adds the pair; each returns its seconds.
    template <class Measured, class Baseline>
    void time(Measured&& measured, Baseline&& baseline) {
        double measuredSeconds = 0;
        double baselineSeconds = 0;
        if (pairs_ % 2 == 0) {
            baselineSeconds = baseline();
            measuredSeconds = measured();
        } else {
            measuredSeconds = measured();
            baselineSeconds = baseline();
        }
        add(measuredSeconds, baselineSeconds);
    }
    void add(double measured, double baseline) {
        measured_ += measured;
        baseline_ += baseline;
        ++pairs_;
        ratios_.push_back(baseline > 0 ? measured / baseline : 1e9);
    }
    // The median of the pairs' ratios; 0 without pairs.
    double medianRatio() {
        if (ratios_.empty()) return 0;
        auto middle = ratios_.begin() + std::ptrdiff_t(ratios_.size() / 2);
        std::nth_element(ratios_.begin(), middle, ratios_.end());
        return *middle;
    }
    // The sides' mean times, for the counters that show them.
    double measuredMean() const { return pairs_ ? measured_ / double(pairs_) : 0; }
    double baselineMean() const { return pairs_ ? baseline_ / double(pairs_) : 0; }

private:
    double measured_ = 0;
    double baseline_ = 0;
    size_t pairs_ = 0;
    std::vector<double> ratios_;
};

class Targets {
public:
    explicit Targets(benchmark::State& state) : state_(state) {}

    // measured / baseline must stay within factor; baselineCounter names the counter that
    // shows the baseline (set by the benchmark).
    void ratio(const std::string& figure, double measured, double baseline, double factor,
               const std::string& baselineCounter) {
        state_.counters[figure] = baseline > 0 ? measured / baseline : 1e9;
        add(figure, factor, "x", baselineCounter);
    }
    // The median of the pairs' ratios within factor (PairedTimes).
    void pairedRatio(const std::string& figure, PairedTimes& pairs, double factor,
                     const std::string& baselineCounter) {
        ratio(figure, pairs.medianRatio(), 1, factor, baselineCounter);
    }
    // The benchmark's CPU time per iteration ("ms", "us" or "ns") within the bound.
    void cpuTime(double bound, const std::string& unit) { add("cpu", bound, unit, ""); }
    // The median wall time of the frames ("wall_ms") within the bound.
    void wall(FrameWalls& walls, double boundMs) { bound("wall_ms", walls.medianMs(), boundMs, "ms"); }
    // Any figure (a manual time, a resident set, a count) within the bound.
    void bound(const std::string& figure, double value, double bound, const std::string& unit,
               const std::string& baselineCounter = "") {
        state_.counters[figure] = value;
        add(figure, bound, unit, baselineCounter);
    }

private:
    void add(const std::string& figure, double bound, const std::string& unit, const std::string& baseline) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", bound);
        if (!label_.empty()) label_ += "; ";
        label_ += "target " + figure + " <= " + number + " " + unit;
        if (!baseline.empty()) label_ += " baseline " + baseline;
        state_.SetLabel(label_);
    }

    benchmark::State& state_;
    std::string label_;
};

// Benchmarks whose list is known only at run time (one per screen the table of screen creators
// builds) are registered by a function that the shared main runs before it reads the command
// line:  const clubsim_bench::RegisterAtStart registered(&registerScreens);
using Registration = void (*)();
inline std::vector<Registration>& registrations() {
    static std::vector<Registration> list;
    return list;
}
struct RegisterAtStart {
    explicit RegisterAtStart(Registration registration) { registrations().push_back(registration); }
};

}  // namespace clubsim_bench
