// Decoding the three largest answers: the user's data with 300 cards, the configuration record
// and a 90-round match. The codec's bounded decode (every bound check, the memory budget, the
// Result check) against Thrift's stock binary protocol over a memory buffer on the same bytes,
// each into a fresh record. Counters: the input size, the allocations of one decode, and the
// allocations the record's own strings and containers need (those of copying it).
//
// Target: BM_Decode_* measure both decodes in turn in every iteration (thread CPU time, the
// order turning from one iteration to the next), so each pair compares the same moment of the
// machine; the median of the pairs' ratios bounded / stock within 1.2. BM_StockDecode_*
// show the stock decode alone, for its allocations.
#include <benchmark/benchmark.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "GameResult_types.h"
#include "bench/BenchTargets.h"
#include "codec/Thriftserialize.h"
#include "getGlobalVals_types.h"
#include "getUserGameData_types.h"
#include "tests/codec/FilledRecords.h"

namespace {

thread_local size_t allocationCount = 0;

}  // namespace

// Counts allocations so that a decode's can be compared with its record's own.
void* operator new(size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

namespace cs = clubsim::structs;
using clubsim::transport::getGlobalVals::Response;

// Texts of 20 characters: a card's or an item's name, longer than a string holds in place.
const std::string kText = "twenty-letter-text-";

std::string userGameData300Cards() {
    clubsim::transport::getUserGameData::Response answer;
    answer.__set_Result(0);
    answer.__set_Message("ok");
    answer.UserBaseInfo = filled::make<cs::Userbase>(kText);
    answer.UserTeam = filled::make<cs::Userteam>(kText);
    answer.UserTeam.Players.clear();
    for (int id = 1; id <= 300; ++id) {
        cs::Player card = filled::make<cs::Player>(kText);
        card.__set_PlayerId(id);
        answer.UserTeam.Players[id] = card;
        answer.PlayersState[id] = int8_t(id % 3);
    }
    for (int id = 1; id <= 120; ++id) {
        cs::Goods goods = filled::make<cs::Goods>(kText);
        goods.__set_Id(id);
        answer.UserBag[id] = goods;
    }
    for (int id = 1; id <= 200; ++id) answer.UserUnlockedAchievements[id] = id % 2 == 0;
    return filled::ownEncoding(answer);
}

std::string configuration() {
    Response answer;
    answer.__set_Result(0);
    answer.__set_Message("ok");
    cs::structGlobalVals& vals = answer.GlobalVals;
    vals = filled::make<cs::structGlobalVals>(kText);
    for (int id = 1; id <= 400; ++id) {
        cs::Player card = filled::make<cs::Player>(kText);
        card.__set_PlayerId(id);
        vals.PlayersDic[id] = card;
    }
    for (int id = 1; id <= 300; ++id) {
        cs::Goods goods = filled::make<cs::Goods>(kText);
        goods.__set_Id(id);
        vals.GoodsDic[id] = goods;
        vals.CommodityListDef.push_back(goods);
    }
    for (int i = 0; i < 200; ++i) vals.Achievements.push_back(filled::make<cs::AchievementRow>(kText));
    for (int i = 0; i < 100; ++i) vals.ShopDef.push_back(filled::make<cs::ShopItem>(kText));
    for (int i = 0; i < 100; ++i) vals.TipsList.push_back(kText + std::to_string(i));
    for (int i = 0; i < 120; ++i) vals.UserLevelExp.push_back(i * 250);
    return filled::ownEncoding(answer);
}

std::string match90Rounds() {
    cs::GameResult match = filled::make<cs::GameResult>("T");
    match.RoundRecords.clear();
    for (int i = 0; i < 90; ++i) {
        cs::RoundRecord round = filled::make<cs::RoundRecord>("T");
        round.__set_Time(int16_t(i));
        match.RoundRecords.push_back(round);
    }
    for (int id = 1; id <= 22; ++id) match.InitialHps[id] = 100.0 + id;
    return filled::ownEncoding(match);
}

template <class Record>
bool boundedDecode(Record* record, const std::string& bytes) {
    if constexpr (std::is_same_v<Record, cs::GameResult>) {
        return Thriftserialize::deserialize(record, bytes.data(), int(bytes.size()));
    } else {
        return Thriftserialize::deserializeResponse(record, bytes.data(), int(bytes.size()));
    }
}

template <class Record>
void stockDecode(Record* record, const std::string& bytes) {
    using apache::thrift::transport::TMemoryBuffer;
    auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())),
                                                  uint32_t(bytes.size()), TMemoryBuffer::OBSERVE);
    apache::thrift::protocol::TBinaryProtocolT<TMemoryBuffer> protocol(buffer);
    record->read(&protocol);
}

template <class Record>
size_t ownAllocations(const std::string& bytes) {
    Record decoded;
    stockDecode(&decoded, bytes);
    const size_t before = allocationCount;
    Record copy(decoded);
    benchmark::DoNotOptimize(copy);
    return allocationCount - before;
}

// Budget bytes one decode of the bytes spends per input byte (docs/codec.md).
template <class Record>
double budgetPerInputByte(const std::string& bytes) {
    Thriftserialize::BoundedDecode decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          uint32_t(bytes.size()));
    Record record;
    record.read(decode.protocol());
    const double spent =
        double(Thriftserialize::decodeBudgetFor(bytes.size()) - decode.protocol()->budgetLeft());
    return spent / double(bytes.size());
}

template <class Record>
void boundedLoop(benchmark::State& state, std::string (*fixture)()) {
    const std::string bytes = fixture();
    {
        Record check;
        if (!boundedDecode(&check, bytes)) {
            state.SkipWithError("the fixture does not decode");
            return;
        }
    }
    size_t allocations = 0;
    clubsim_bench::PairedTimes pairs;
    auto timeStock = [&] {
        Record record;
        const double start = clubsim_bench::threadCpuSeconds();
        stockDecode(&record, bytes);
        benchmark::DoNotOptimize(record);
        benchmark::ClobberMemory();
        return clubsim_bench::threadCpuSeconds() - start;
    };
    auto timeBounded = [&] {
        Record record;
        const size_t before = allocationCount;
        const double start = clubsim_bench::threadCpuSeconds();
        benchmark::DoNotOptimize(boundedDecode(&record, bytes));
        benchmark::ClobberMemory();
        const double spent = clubsim_bench::threadCpuSeconds() - start;
        allocations = allocationCount - before;
        return spent;
    };
    for (auto _ : state) pairs.time(timeBounded, timeStock);
    state.counters["bytes"] = double(bytes.size());
    state.counters["allocs"] = double(allocations);
    state.counters["own_allocs"] = double(ownAllocations<Record>(bytes));
    state.counters["budget_per_byte"] = budgetPerInputByte<Record>(bytes);
    state.counters["bounded_us"] = pairs.measuredMean() * 1e6;
    state.counters["stock_us"] = pairs.baselineMean() * 1e6;
    clubsim_bench::Targets(state).pairedRatio("ratio", pairs, 1.2, "stock_us");
}

template <class Record>
void stockLoop(benchmark::State& state, std::string (*fixture)()) {
    const std::string bytes = fixture();
    size_t allocations = 0;
    for (auto _ : state) {
        Record record;
        const size_t before = allocationCount;
        stockDecode(&record, bytes);
        allocations = allocationCount - before;
        benchmark::DoNotOptimize(record);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["allocs"] = double(allocations);
}

using UserGameData = clubsim::transport::getUserGameData::Response;

void BM_Decode_UserGameData300Cards(benchmark::State& state) {
    boundedLoop<UserGameData>(state, &userGameData300Cards);
}
void BM_StockDecode_UserGameData300Cards(benchmark::State& state) {
    stockLoop<UserGameData>(state, &userGameData300Cards);
}
void BM_Decode_Configuration(benchmark::State& state) {
    boundedLoop<Response>(state, &configuration);
}
void BM_StockDecode_Configuration(benchmark::State& state) {
    stockLoop<Response>(state, &configuration);
}
void BM_Decode_Match90Rounds(benchmark::State& state) {
    boundedLoop<cs::GameResult>(state, &match90Rounds);
}
void BM_StockDecode_Match90Rounds(benchmark::State& state) {
    stockLoop<cs::GameResult>(state, &match90Rounds);
}

BENCHMARK(BM_Decode_UserGameData300Cards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockDecode_UserGameData300Cards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode_Configuration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockDecode_Configuration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode_Match90Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockDecode_Match90Rounds)->Unit(benchmark::kMicrosecond);

}  // namespace
