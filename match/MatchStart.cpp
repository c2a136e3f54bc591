/*
 * Decodes three stored files into a result and two clubs, and hands such a set to a new playback
 * scene. Reading stops at the first file that fails, and the clubs are built only once all three
 * have decoded. The scene builder takes a StoredMatch filled in any way and does not check its
 * clubs itself.
 */
#include "match/MatchStart.h"

#include <boost/make_shared.hpp>
#include <climits>

#include "codec/Thriftserialize.h"
#include "framework/ScreenOpen.h"
#include "game/AClub.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "userteam_types.h"

namespace tq {

namespace {

template <class T>
bool readRecord(const std::string& path, T& record) {
    const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    // An empty file counts as missing, and the size must fit the int that deserialize is given
    // below.
    if (data.isNull() || data.getSize() == 0 || data.getSize() > size_t(INT_MAX)) {
        engine::log("match: no stored match file %s", path.c_str());
        return false;
    }
    if (!Thriftserialize::deserialize(&record, reinterpret_cast<const char*>(data.getBytes()),
                                      int(data.getSize()))) {
        engine::log("match: %s does not decode", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool readStoredMatch(const std::string& club0File, const std::string& club1File,
                     const std::string& resultFile, StoredMatch& match) {
    clubsim::structs::Userteam team0;
    clubsim::structs::Userteam team1;
    // The result decodes straight into match, so when a squad file fails it has already been
    // replaced while both clubs are still the caller's old ones.
    if (!readRecord(resultFile, match.result) || !readRecord(club0File, team0) ||
        !readRecord(club1File, team1)) {
        return false;
    }
    match.club0 = boost::make_shared<AClub>(team0);
    match.club1 = boost::make_shared<AClub>(team1);
    match.club0->initHpsFromServer(match.result.InitialHps);
    match.club1->initHpsFromServer(match.result.InitialHps);
    return true;
}

ScnAmazingBattle* createAmazingBattle(const StoredMatch& match) {
    return QuorvelLib::makeScreen<ScnAmazingBattle>([&](ScnAmazingBattle* scene) {
        scene->setClub_0(match.club0);
        scene->setClub_1(match.club1);
        scene->setGameResult(match.result);
    });
}

}  // namespace tq
