#pragma once
// The one-second loading screen of a replay: the championship screens, their bracket and the
// notice centre's match log store the replay in the state store, push this screen with the
// replay's clubs and result, and after a second it makes the playback of them and puts it in
// its place (no transition). The remote's back key does nothing here.
//
// Opener: new, setInitParams, setClub_0, setClub_1, setGameResult, onInit, autorelease, push.
#include <boost/shared_ptr.hpp>

#include "GameResult_types.h"
#include "ui/MenuCommon.h"

namespace tq {

class AClub;

class MenuLoadingIngame : public MenuCommon {
public:
    bool onInit() override;
    void onUpdate(float dt) override;
    void back() override {}

    virtual clubsim::structs::GameResult& getGameResult() { return gameResult; }
    virtual void setGameResult(const clubsim::structs::GameResult& result) { gameResult = result; }
    virtual boost::shared_ptr<AClub> getClub_0() const { return club0; }
    virtual void setClub_0(boost::shared_ptr<AClub> club) { club0 = std::move(club); }
    virtual boost::shared_ptr<AClub> getClub_1() const { return club1; }
    virtual void setClub_1(boost::shared_ptr<AClub> club) { club1 = std::move(club); }

    float getElapsedTime() const { return elapsedTime; }
    bool hasHandedOver() const { return handedOver; }

private:
    float elapsedTime = 0;
    // The playback took this screen's place; it is made once.
    bool handedOver = false;
    bool setupFailureLogged = false;
    clubsim::structs::GameResult gameResult;
    boost::shared_ptr<AClub> club0;
    boost::shared_ptr<AClub> club1;
};

}  // namespace tq
