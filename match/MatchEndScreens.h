#pragma once
// The result screens that a finished match pushes over the playback: the result screen, or the
// replay result screen when the match was a replay. They are built later in the match
// presentation; until they are, a maker installed here stands in for them (the host and the
// tests install one that records the push). Without one the playback logs that it has no end
// screen and stays on its last state.
namespace QuorvelLib {
class Scene;
}

namespace tq {

class MatchEndScreens {
public:
    virtual ~MatchEndScreens() = default;

    // A new screen (not yet initialised; the playback runs setInitParams and onInit, hands it to
    // the autorelease pool and pushes it, or deletes it when either fails), or null.
    virtual QuorvelLib::Scene* createGameEnd() = 0;
    virtual QuorvelLib::Scene* createGameEndReplay() = 0;

    // Not owned; a runtime reset uninstalls it.
    static void install(MatchEndScreens* screens);
    static MatchEndScreens* installed();
};

}  // namespace tq

namespace tq {

// The stand-in used until the result screens exist: each push makes a plain screen named
// "ScnGameEnd" or "ScnGameEndReplay" that logs "match: end screen <name> shown" when it is set
// up, so the host and the tests can see where a match ended.
class LoggedEndScreens : public MatchEndScreens {
public:
    QuorvelLib::Scene* createGameEnd() override;
    QuorvelLib::Scene* createGameEndReplay() override;
    int madeCount() const { return made; }

private:
    int made = 0;
};

}  // namespace tq
