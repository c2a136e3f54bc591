// Loading a screen layout of 200 widgets (25 rows of eight: a row panel, two buttons, two texts,
// a picture, a loading bar and a bitmap-font text) with a timeline of two animations and a
// track per row, from a file found through the search paths.
//
// Figures, each beside its target and its side-by-side baseline:
//  - BM_LayoutTreeVsBareParse: loading the tree from a file the loader has not seen (its cache
//    of parsed files emptied every time), against a bare RapidJSON parse of the same bytes in
//    the same run. Counter "ratio" = load / parse; target 4.
//  - BM_LayoutTreeAndTimelineVsTree: the tree and then the timeline of the same unseen file,
//    against the tree alone in the same run. Counter "ratio"; target 1.2.
//  - BM_LayoutTreeSeenBefore: the tree of a file parsed before (what a screen opened a second
//    time costs), for information.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Timeline.h"

namespace {

const char* const kLayout = "res/uis/BenchRows.csb";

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
        files->writeStringToFile("info face=\"digits\" size=20\n", root_ + "/res/fonts/digits.fnt");
        files->setSearchPaths({root_ + "/"});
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

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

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
    double load = 0;
    double parse = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rapidjson::Document doc;
        doc.Parse(fixture.text().c_str(), fixture.text().size());
        benchmark::DoNotOptimize(doc.IsObject());
        parse += seconds(start);

        forgetParsedFiles();
        start = std::chrono::steady_clock::now();
        loadTree();
        load += seconds(start);
        drain();
    }
    state.counters["parse_us"] = parse / state.iterations() * 1e6;
    state.counters["load_us"] = load / state.iterations() * 1e6;
    state.counters["ratio"] = load / parse;
    state.counters["target"] = 4;
    state.SetLabel("baseline: bare RapidJSON parse; target ratio <= 4");
}
BENCHMARK(BM_LayoutTreeVsBareParse)->Unit(benchmark::kMicrosecond);

void BM_LayoutTreeAndTimelineVsTree(benchmark::State& state) {
    Fixture fixture;
    double tree = 0;
    double both = 0;
    for (auto _ : state) {
        forgetParsedFiles();
        auto start = std::chrono::steady_clock::now();
        loadTree();
        tree += seconds(start);
        drain();

        forgetParsedFiles();
        start = std::chrono::steady_clock::now();
        loadTreeAndTimeline();
        both += seconds(start);
        drain();
    }
    state.counters["tree_us"] = tree / state.iterations() * 1e6;
    state.counters["both_us"] = both / state.iterations() * 1e6;
    state.counters["ratio"] = both / tree;
    state.counters["target"] = 1.2;
    state.SetLabel("baseline: the tree alone; target ratio <= 1.2");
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
