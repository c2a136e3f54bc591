#pragma once
// How a benchmark states its target (see bench/CMakeLists.txt): its label names the baseline it
// is measured against, side by side in the same program, and the factor it must stay within.
//
//     state.SetLabel(clubsim_bench::versus("BM_StockDecode/UserGameData", 1.2));
//
// gives the label "vs BM_StockDecode/UserGameData within 1.2x". The programs' shared main
// (bench/BenchMain.cpp) prints, after the usual table, one line per such benchmark: its time, the
// baseline's time, the ratio and the target, and whether the target is met.
#include <cstdio>
#include <string>

namespace clubsim_bench {

inline std::string versus(const std::string& baseline, double factor) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", factor);
    return "vs " + baseline + " within " + text + "x";
}

}  // namespace clubsim_bench
