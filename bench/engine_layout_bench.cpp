// Loading a screen layout of 200 widgets (25 rows of eight: a row panel, two buttons, two texts,
// a picture, a loading bar and a bitmap-font text) with a timeline of two animations and a
// track per row, from a file found through two search paths (an empty update folder first, as
// the game searches its downloads before the packaged files).
//
// Figures (bench/BenchTargets.h), the times in thread CPU time:
//  - BM_LayoutTreeVsBareParse: loading the tree from a file the loader has not seen (its cache
//    of parsed files emptied every time), against a bare RapidJSON parse of the same bytes in
//    the same iteration: "ratio" = the median of load / parse over the iterations, target
//    kTreeOverParse (below). Beside it the counts that explain a
//    slow machine apart from a regression: the file checks (stat calls) and font-file reads of
//    the first load (names not looked up before: at most one check per search path tried for
//    each distinct name) and of every later load (none).
//  - BM_LayoutTreeAndTimelineVsTree: the tree and then the timeline of the same unseen file,
//    against the tree alone in the same iteration (the order turning each time): "ratio" = the
//    median of the pairs' ratios, target 1.2.
//  - BM_LayoutTreeSeenBefore: the tree of a file parsed before (what a screen opened a second
//    time costs), for information.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/TextBMFont.h"

namespace {

const char* const kLayout = "res/uis/BenchRows.csb";
// The names the layout's load looks up: itself, four pictures and the bitmap font.
constexpr int kDistinctNames = 6;
constexpr int kSearchPaths = 2;

// A PNG signature and IHDR chunk: all the texture cache reads of a picture.
std::string pngHeader(int width, int height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    be32(13);
    bytes += "IHDR";
    be32(static_cast<uint32_t>(width));
    be32(static_cast<uint32_t>(height));
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);
    return bytes;
}

std::string rowsLayout() {
    std::string rows;
    std::string tracks;
    for (int i = 0; i < 25; ++i) {
        const std::string n = std::to_string(i);
        const std::string y = std::to_string(700 - i * 28);
        if (i) {
            rows += ",\n";
            tracks += ",\n";
        }
        rows += "{\"type\": \"panel\", \"name\": \"row" + n + "\", \"position\": [0, " + y +
                "], \"size\": [1364, 28], \"children\": [" + "{\"type\": \"button\", \"name\": \"buy" + n +
                "\", \"tag\": " + n +
                ", \"position\": [100, 14], \"normal\": \"res/images/btn.png\", \"pressed\": "
                "\"res/images/btn_on.png\", \"title\": \"Buy\", \"titleSize\": 20},"
                "{\"type\": \"button\", \"name\": \"info" +
                n +
                "\", \"position\": [220, 14], \"size\": [60, 28], \"normal\": \"res/images/btn.png\"},"
                "{\"type\": \"text\", \"name\": \"title" +
                n +
                "\", \"text\": \"Row title\", \"fontSize\": 20, \"position\": [400, 14], "
                "\"textColor\": [255, 255, 255]},"
                "{\"type\": \"text\", \"name\": \"price" +
                n +
                "\", \"text\": \"1200\", \"fontSize\": 20, \"position\": [600, 14], \"anchor\": [1, 0.5]},"
                "{\"type\": \"imageView\", \"name\": \"icon" +
                n +
                "\", \"image\": \"res/images/icon.png\", \"position\": [700, 14], \"scale\": 0.5},"
                "{\"type\": \"loadingBar\", \"name\": \"bar" +
                n +
                "\", \"image\": \"res/images/bar.png\", \"percent\": 40, \"position\": [900, 14]},"
                "{\"type\": \"textBMFont\", \"name\": \"count" +
                n +
                "\", \"fnt\": \"res/fonts/digits.fnt\", \"text\": \"12\", \"position\": [1100, 14], "
                "\"visible\": false}]}";
        tracks += "{\"node\": \"row" + n +
                  "\", \"property\": \"opacity\", \"frames\": [{\"frame\": 0, \"value\": 0}, {\"frame\": " +
                  std::to_string(10 + i) + ", \"value\": 255}]}";
    }
    return "{\"root\": {\"type\": \"panel\", \"name\": \"root\", \"size\": [1364, 768], \"children\": [\n" +
           rows +
           "]},\n\"timeline\": {\"animations\": [{\"name\": \"fadein\", \"start\": 0, \"end\": 35}, "
           "{\"name\": \"idle\", \"start\": 35, \"end\": 95}],\n\"tracks\": [\n" +
           tracks + "]}}\n";
}

// A resource root in a temporary directory holding the layout and its pictures.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/layout_bench_XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "/tmp";
        engine::Runtime::resetAll();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* dir : {"/res", "/res/uis", "/res/images", "/res/fonts"})
            files->createDirectory(root_ + dir);
        text_ = rowsLayout();
        files->writeStringToFile(text_, root_ + "/" + kLayout);
        for (const char* picture : {"btn", "btn_on", "icon", "bar"}) {
            files->writeStringToFile(pngHeader(120, 28), root_ + "/res/images/" + picture + ".png");
        }
        files->writeStringToFile("info face=\"digits\" size=20\ncommon lineHeight=20 base=16\n",
                                 root_ + "/res/fonts/digits.fnt");
        files->createDirectory(root_ + "/update");
        files->setSearchPaths({root_ + "/update/", root_ + "/"});
    }
    ~Fixture() {
        engine::Runtime::resetAll();
        engine::FileUtils::getInstance()->removeDirectory(root_);
    }
    const std::string& text() const { return text_; }

private:
    std::string root_;
    std::string text_;
};

using clubsim_bench::threadCpuSeconds;

// The tree over the bare parse, by CPU time. By instructions (callgrind: a load's count over
// the bare parse's, the same number of each after a first load) a load came to 2.70x before the
// loader read each file's text once for its fingerprint, picked kinds without casts or copies and
// read texts into one buffer per file, to 2.50x after, and to 1.97x once each object's fields
// were found through a table of slots made once, the getters inline up to that look, children
// lists reserved, nodes added to their parents before their children were built, picture and
// font names shared by the widgets showing them and text layouts made without a decode
// allocation or a letter copy. Allocations a load (malloc calls): 1,630 before those last cuts,
// 1,090 after; most of the rest are the widgets' own (their nodes, labels, names, texts, touch
// listeners). The time ratio is higher, as building a tree allocates and the parse streams, and
// it moves with what the machine's other cores do to the caches: 3.7x to 4.2x seen at first,
// 3.4x to 3.8x at 2.50x by instructions, 3.0x at 1.97x. The bound stays where it was, above every
// band seen, so that the load of the machine cannot flip it; a loader that builds the tree twice,
// or reads the file twice, is far past it.
constexpr double kTreeOverParse = 4.6;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// What the file system was asked during a stretch of work.
struct Asked {
    uint64_t checks = 0;
    uint64_t fontReads = 0;
    static Asked now() {
        return {engine::FileUtils::getInstance()->getCounts().fileChecks,
                engine::ui::TextBMFont::fontFileReads()};
    }
    Asked since(const Asked& before) const { return {checks - before.checks, fontReads - before.fontReads}; }
};

// The loads are measured; the pool drain that destroys what they made is not.
void loadTree() {
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    benchmark::DoNotOptimize(root);
}

void loadTreeAndTimeline() {
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kLayout);
    benchmark::DoNotOptimize(root);
    benchmark::DoNotOptimize(timeline);
}

void drain() {
    engine::AutoreleasePool::shared().drain();
}

void forgetParsedFiles() {
    engine::LayoutLoader::clearCache();
}

void BM_LayoutTreeVsBareParse(benchmark::State& state) {
    Fixture fixture;
    // The first load: nothing looked up, no picture or font known.
    const Asked beforeFirst = Asked::now();
    loadTree();
    const Asked first = Asked::now().since(beforeFirst);
    drain();

    double load = 0;
    double parse = 0;
    std::vector<double> ratios;
    const Asked beforeLater = Asked::now();
    for (auto _ : state) {
        double start = threadCpuSeconds();
        rapidjson::Document doc;
        doc.Parse(fixture.text().c_str(), fixture.text().size());
        benchmark::DoNotOptimize(doc.IsObject());
        const double parsed = threadCpuSeconds() - start;
        parse += parsed;

        forgetParsedFiles();
        start = threadCpuSeconds();
        loadTree();
        const double loaded = threadCpuSeconds() - start;
        load += loaded;
        if (parsed > 0) ratios.push_back(loaded / parsed);
        drain();
    }
    const Asked later = Asked::now().since(beforeLater);
    const double loads = double(state.iterations());
    state.counters["parse_us"] = parse / loads * 1e6;
    state.counters["load_us"] = load / loads * 1e6;
    clubsim_bench::Targets targets(state);
    // The median of the pairs' ratios: a pair that the machine disturbed on one side moves it
    // little, where it would move a ratio of sums.
    targets.ratio("ratio", median(ratios), 1, kTreeOverParse, "parse_us");
    targets.bound("checks_first_load", double(first.checks), kSearchPaths * kDistinctNames, "stat");
    targets.bound("font_reads_first_load", double(first.fontReads), 1, "read");
    targets.bound("checks_per_load", double(later.checks) / loads, 0, "stat");
    targets.bound("font_reads_per_load", double(later.fontReads) / loads, 0, "read");
}
BENCHMARK(BM_LayoutTreeVsBareParse)->Unit(benchmark::kMicrosecond);

void BM_LayoutTreeAndTimelineVsTree(benchmark::State& state) {
    Fixture fixture;
    clubsim_bench::PairedTimes pairs;
    auto timeTree = [&] {
        forgetParsedFiles();
        const double start = threadCpuSeconds();
        loadTree();
        const double spent = threadCpuSeconds() - start;
        drain();
        return spent;
    };
    auto timeBoth = [&] {
        forgetParsedFiles();
        const double start = threadCpuSeconds();
        loadTreeAndTimeline();
        const double spent = threadCpuSeconds() - start;
        drain();
        return spent;
    };
    for (auto _ : state) pairs.time(timeBoth, timeTree);
    state.counters["tree_us"] = pairs.baselineMean() * 1e6;
    state.counters["both_us"] = pairs.measuredMean() * 1e6;
    clubsim_bench::Targets(state).pairedRatio("ratio", pairs, 1.2, "tree_us");
}
BENCHMARK(BM_LayoutTreeAndTimelineVsTree)->Unit(benchmark::kMicrosecond);

void BM_LayoutTreeSeenBefore(benchmark::State& state) {
    Fixture fixture;
    loadTree();
    drain();
    for (auto _ : state) {
        loadTree();
        state.PauseTiming();
        drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutTreeSeenBefore)->Unit(benchmark::kMicrosecond);

}  // namespace
