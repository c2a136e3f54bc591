#pragma once
// Starting a playback directly: a stored match read from its three files (the two squads and
// the result, one bare Thrift record each, as the script API's "PLAYMATCH" reads them) and the
// playback scene built by its creation protocol. The desktop host's --match and the tests use
// it until the pre-match screen leads into the playback.
#include <boost/shared_ptr.hpp>
#include <string>

#include "GameResult_types.h"

namespace tq {

class AClub;
class ScnAmazingBattle;

struct StoredMatch {
    boost::shared_ptr<AClub> club0;
    boost::shared_ptr<AClub> club1;
    clubsim::structs::GameResult result;
};

// Reads the squads and the result and builds both match clubs with their HP from the result.
// False, with a log line naming the file, when a file is missing, empty or does not decode.
bool readStoredMatch(const std::string& club0File, const std::string& club1File,
                     const std::string& resultFile, StoredMatch& match);

// new, setInitParams, the clubs, the result, onInit; the scene comes back autoreleased, ready
// for the director, or null (and deleted) when its set-up refused.
ScnAmazingBattle* createAmazingBattle(const StoredMatch& match);

}  // namespace tq
