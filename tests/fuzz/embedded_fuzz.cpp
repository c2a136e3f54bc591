// Records carried encoded inside accepted answers: a replay's three parts, a PvP log entry's
// goods and a player's disassembly yield. The input is cut in three at the two offsets its first
// two bytes give (as fractions of the rest).
#include <cstddef>
#include <cstdint>
#include <string>

#include "codec/EmbeddedRecords.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSeeds.h"

namespace {

void writeSeeds(const char* dir) {
    const std::string playback = filled::ownEncoding(filled::make<clubsim::structs::GameResult>("seed"));
    const std::string team = filled::ownEncoding(filled::make<clubsim::structs::Userteam>("seed"));
    const std::string all = playback + team + team;
    const auto at = [&](size_t offset) { return char(offset * 255 / all.size()); };
    fuzzseeds::writeFile(std::string(dir) + "/replay",
                         std::string(1, at(playback.size())) + at(playback.size() + team.size()) + all);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzzseeds::initialize(&writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    size_t first = rest.size() * data[0] / 255;
    size_t second = rest.size() * data[1] / 255;
    if (second < first) std::swap(first, second);
    const std::string parts[] = {rest.substr(0, first), rest.substr(first, second - first),
                                 rest.substr(second)};

    clubsim::transport::getPvPMatchDetail::structPvPMatchDetail detail;
    detail.__set_playback(parts[0]);
    detail.__set_myTeam(parts[1]);
    detail.__set_opTeam(parts[2]);
    Thriftserialize::MatchRecords match;
    if (!Thriftserialize::decodeMatchRecords(detail, &match)) {
        if (!(match.playback == clubsim::structs::GameResult()) ||
            !(match.club0 == clubsim::structs::Userteam()))
            fuzzcheck::fail("a refused replay left records behind", "replay");
    }

    clubsim::transport::getPvPMatchLog::structPvPMatchLog entry;
    entry.__set_piecesList(rest);
    Thriftserialize::decodePieces(entry);
    clubsim::structs::Player player;
    player.__set_preDisGot(rest);
    Thriftserialize::decodeDisassemblyYield(player);
    return 0;
}
