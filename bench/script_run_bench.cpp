// One skill-effect run through the script engine (the way the club rules rate a card) beside a
// direct lua_pcall of the same chunk precompiled on a restricted state: the engine's parameters,
// compiled-chunk lookup, bounded protected run and reading of results against the bare call.
// Target: an effect run within 4.8 times the direct call, measured side by side in
// BM_SkillEffectRunAgainstDirectPcall (bench/BenchTargets.h). The ratio reads 3.9 to 4.3 on a busy
// machine, so a load does not cross the bound and an effect run 20 % slower does.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchTargets.h"
#include "framework/ScriptEngine.h"
#include "framework/Variant.h"
#include "game/OxScriptEngineInitor.h"
#include "game/ScriptRuns.h"
#include "platform/luabind/State.h"

namespace {

const std::string kFormula = "Attack = Attack + 12.5  Defence = Defence * 1.05 + 3";
constexpr double kTargetRatio = 4.8;

// A restricted state holding the formula compiled once, with its values set as globals.
class DirectChunk {
public:
    DirectChunk() : state_(luabind::Libraries::Restricted) {
        lua_State* L = state_.raw();
        for (const char* name : {"Attack", "Control", "Defence", "Keep"}) state_.setNumber(name, 100.0);
        luaL_loadbuffer(L, kFormula.data(), kFormula.size(), "=chunk");
        ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    void call() {
        lua_State* L = state_.raw();
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
        if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
    }

private:
    luabind::State state_;
    int ref_ = LUA_NOREF;
};

void runEffect(float* values) {
    tq::runEffectScript(
        kFormula,
        {{"Attack", &values[0]}, {"Control", &values[1]}, {"Defence", &values[2]}, {"Keep", &values[3]}});
}

void prepareEngine() {
    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
}

void BM_DirectPcallOfPrecompiledChunk(benchmark::State& state) {
    DirectChunk chunk;
    for (auto _ : state) chunk.call();
}
BENCHMARK(BM_DirectPcallOfPrecompiledChunk);

void BM_SkillEffectRun(benchmark::State& state) {
    prepareEngine();
    for (auto _ : state) {
        float values[4] = {100, 80, 90, 70};
        runEffect(values);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_SkillEffectRun);

// The general entry with Variant maps, as screens and tests call it.
void BM_SkillEffectRunThroughVariantMaps(benchmark::State& state) {
    prepareEngine();
    using QuorvelLib::Variant;
    for (auto _ : state) {
        const QuorvelLib::VariantMap parameters{{"Attack", Variant::create(100.0f)},
                                                {"Control", Variant::create(80.0f)},
                                                {"Defence", Variant::create(90.0f)},
                                                {"Keep", Variant::create(70.0f)}};
        QuorvelLib::VariantMap results{{"Attack", Variant::create(0.0f)},
                                       {"Control", Variant::create(0.0f)},
                                       {"Defence", Variant::create(0.0f)},
                                       {"Keep", Variant::create(0.0f)}};
        QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(kFormula, &parameters, &results);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_SkillEffectRunThroughVariantMaps);

// Both measured in turn inside every iteration (the order turning each time): the median of the
// pairs' ratios compares runs of the same moment.
void BM_SkillEffectRunAgainstDirectPcall(benchmark::State& state) {
    prepareEngine();
    DirectChunk chunk;
    constexpr int kRuns = 2000;
    clubsim_bench::PairedTimes pairs;
    auto timeEffects = [&] {
        const double start = clubsim_bench::threadCpuSeconds();
        for (int i = 0; i < kRuns; ++i) {
            float values[4] = {100, 80, 90, 70};
            runEffect(values);
            benchmark::DoNotOptimize(values);
        }
        return clubsim_bench::threadCpuSeconds() - start;
    };
    auto timeDirect = [&] {
        const double start = clubsim_bench::threadCpuSeconds();
        for (int i = 0; i < kRuns; ++i) chunk.call();
        return clubsim_bench::threadCpuSeconds() - start;
    };
    for (auto _ : state) pairs.time(timeEffects, timeDirect);
    state.counters["effect_ns"] = pairs.measuredMean() / kRuns * 1e9;
    state.counters["baseline_pcall_ns"] = pairs.baselineMean() / kRuns * 1e9;
    clubsim_bench::Targets(state).pairedRatio("ratio", pairs, kTargetRatio, "baseline_pcall_ns");
}
BENCHMARK(BM_SkillEffectRunAgainstDirectPcall);

}  // namespace
