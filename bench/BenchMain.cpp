// The main of every benchmark program: Google Benchmark's console table, then the targets. A
// benchmark whose label says "vs <baseline> within <factor>x" (bench/BenchTargets.h) gets a line
// with its CPU time, the baseline's, the ratio and whether it is within the factor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

double nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
    double scale = 1;
    switch (run.time_unit) {
        case benchmark::kNanosecond:
            scale = 1;
            break;
        case benchmark::kMicrosecond:
            scale = 1e3;
            break;
        case benchmark::kMillisecond:
            scale = 1e6;
            break;
        case benchmark::kSecond:
            scale = 1e9;
            break;
    }
    return run.GetAdjustedCPUTime() * scale;
}

std::string readable(double ns) {
    char text[32];
    if (ns >= 1e6) {
        std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
    } else if (ns >= 1e3) {
        std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f ns", ns);
    }
    return text;
}

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions the median stands for the benchmark; otherwise its one run.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.str();
            if (aggregate || !medians_.count(name)) {
                times_[name] = nanoseconds(run);
                labels_[name] = run.report_label;
                if (aggregate) medians_[name] = true;
            }
        }
    }

    // One line per benchmark with a target; answers how many missed theirs.
    int printTargets() const {
        static const std::regex target("vs (\\S+) within ([0-9.]+)x");
        int missed = 0;
        bool header = false;
        for (const auto& [name, label] : labels_) {
            std::smatch m;
            if (!std::regex_search(label, m, target)) continue;
            if (!header) {
                std::printf("\n%-48s %12s %12s %8s %8s\n", "Target", "Time", "Baseline", "Ratio", "Within");
                header = true;
            }
            const auto baseline = times_.find(m[1].str());
            const double factor = std::stod(m[2].str());
            if (baseline == times_.end() || baseline->second <= 0) {
                std::printf("%-48s %12s %12s %8s %7.2fx  no baseline %s\n", name.c_str(),
                            readable(times_.at(name)).c_str(), "-", "-", factor, m[1].str().c_str());
                ++missed;
                continue;
            }
            const double ratio = times_.at(name) / baseline->second;
            const bool met = ratio <= factor;
            if (!met) ++missed;
            std::printf("%-48s %12s %12s %7.2fx %7.2fx  %s (baseline %s)\n", name.c_str(),
                        readable(times_.at(name)).c_str(), readable(baseline->second).c_str(), ratio, factor,
                        met ? "met" : "MISSED", m[1].str().c_str());
        }
        return missed;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, std::string> labels_;
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTargets();
    benchmark::Shutdown();
    return 0;
}
