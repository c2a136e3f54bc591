// The main of every benchmark program: Google Benchmark's console table, then the table of
// targets (bench/BenchTargets.h): every figure that a benchmark's label states a target for,
// its value (the median of the repetitions), the target, its baseline and the verdict. The
// program exits 1 when a target is missed or a benchmark failed, 0 otherwise.
//
// Unless the command line says otherwise, every benchmark runs 5 repetitions and the console
// shows their aggregates (and any failed run). With CLUBSIM_BENCH_TABLE set to a file, the rows of the target
// table are also appended to it, tab-separated (scripts/bench prints them all at the end).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"

namespace {

double scaleToNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
    }
    return 1;
}

// The run's CPU time per iteration in the unit ("ns", "us", "ms" or "s"); for a benchmark
// with manual time, the time it reported.
double cpuTimeIn(const benchmark::BenchmarkReporter::Run& run, const std::string& unit) {
    const double ns = run.GetAdjustedCPUTime() * scaleToNanoseconds(run.time_unit);
    const double manualNs = run.GetAdjustedRealTime() * scaleToNanoseconds(run.time_unit);
    const double value = run.run_name.str().find("/manual_time") != std::string::npos ? manualNs : ns;
    if (unit == "us") return value / 1e3;
    if (unit == "ms") return value / 1e6;
    if (unit == "s") return value / 1e9;
    return value;
}

std::string number(double value) {
    char text[32];
    const char* format = value >= 100               ? "%.1f"
                         : value >= 10              ? "%.2f"
                         : value >= 1 || value == 0 ? "%.3f"
                                                    : "%.3g";
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The benchmark's name and arguments, without the run settings ("/iterations:1/manual_time").
std::string shortName(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

struct Row {
    std::string figure;
    std::string value;
    std::string target;
    std::string baseline;
    std::string verdict;
};

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // The console shows the aggregates of repeated runs, and every failed run.
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.error_occurred) {
                failed_[shortName(run)] = run.error_message;
                continue;
            }
            // With repetitions the median stands for the benchmark; otherwise its one run.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            if (aggregate || !medians_.count(name)) {
                if (!runs_.count(name)) order_.push_back(name);
                runs_.erase(name);
                runs_.emplace(name, run);
                if (aggregate) medians_[name] = true;
            }
        }
    }

    // The rows of the target table, in benchmark order; missed counts the misses and failures.
    std::vector<Row> rows(int& missed) const {
        static const std::regex target("target ([^\\s;]+) <= ([^\\s;]+) ([^\\s;]+)(?: baseline ([^\\s;]+))?");
        std::vector<Row> rows;
        missed = 0;
        for (const auto& [name, message] : failed_) {
            rows.push_back({name, "-", "-", "-", "FAILED: " + message});
            ++missed;
        }
        for (const std::string& name : order_) {
            const Run& run = runs_.at(name);
            const std::string& label = run.report_label;
            for (auto it = std::sregex_iterator(label.begin(), label.end(), target);
                 it != std::sregex_iterator(); ++it) {
                const std::smatch& m = *it;
                const std::string figure = m[1].str();
                const double bound = std::strtod(m[2].str().c_str(), nullptr);
                const std::string unit = m[3].str();
                Row row;
                row.figure = shortName(run) + " " + figure;
                row.target = "<= " + m[2].str() + " " + unit;
                row.baseline = "-";
                if (m[4].matched) {
                    auto b = run.counters.find(m[4].str());
                    row.baseline =
                        m[4].str() + " " + (b == run.counters.end() ? "?" : number(b->second.value));
                }
                double value = 0;
                bool known = true;
                if (figure == "cpu") {
                    value = cpuTimeIn(run, unit);
                } else {
                    auto c = run.counters.find(figure);
                    known = c != run.counters.end();
                    if (known) value = c->second.value;
                }
                if (!known) {
                    row.value = "-";
                    row.verdict = "MISSED (no figure)";
                    ++missed;
                } else {
                    row.value = number(value) + " " + unit;
                    const bool met = value <= bound;
                    row.verdict = met ? "met" : "MISSED";
                    if (!met) ++missed;
                }
                rows.push_back(row);
            }
        }
        return rows;
    }

private:
    std::map<std::string, Run> runs_;
    std::vector<std::string> order_;
    std::map<std::string, bool> medians_;
    std::map<std::string, std::string> failed_;
};

void printTable(const std::vector<Row>& rows) {
    if (rows.empty()) return;
    std::printf("\n%-64s %14s %14s %26s  %s\n", "Figure", "Value", "Target", "Baseline", "Verdict");
    for (const Row& r : rows) {
        std::printf("%-64s %14s %14s %26s  %s\n", r.figure.c_str(), r.value.c_str(), r.target.c_str(),
                    r.baseline.c_str(), r.verdict.c_str());
    }
}

void appendTable(const char* program, const std::vector<Row>& rows) {
    const char* path = std::getenv("CLUBSIM_BENCH_TABLE");
    if (!path || !*path) return;
    FILE* out = std::fopen(path, "a");
    if (!out) return;
    for (const Row& r : rows) {
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\n", program, r.figure.c_str(), r.value.c_str(),
                     r.target.c_str(), r.baseline.c_str(), r.verdict.c_str());
    }
    std::fclose(out);
}

bool given(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (clubsim_bench::Registration registration : clubsim_bench::registrations()) registration();
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    if (!given(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int missed = 0;
    const std::vector<Row> rows = reporter.rows(missed);
    printTable(rows);
    const char* slash = std::strrchr(argv[0], '/');
    appendTable(slash ? slash + 1 : argv[0], rows);
    benchmark::Shutdown();
    return missed == 0 ? 0 : 1;
}
