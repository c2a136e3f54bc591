/*
 * Runs StateMachine through a subclass that writes its solver calls to a list, then compares that
 * list, the final state and the time in state. The first doStep, or initManual before it, calls
 * initMachine and then registerStateSolvers. Each step adds the frame time and calls the update
 * solver of the current state, if it has one. switchState calls the exit solver of the old state
 * and the enter solver of the new one at once, without waiting for a frame.
 */
#include "framework/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/StringUtils.h"

namespace {

using QuorvelLib::StateMachine;

// Values start at 1, while -1 is what getState returns before the first switch. SILENT is never
// given a solver, to test a state that has none.
enum : unsigned short { IDLE = 1, RUN = 2, SILENT = 3 };

// Records every solver call, with the time in state that an update solver sees. What the update
// solvers do besides recording is set per scenario.
class Machine : public StateMachine {
public:
    std::vector<std::string> calls;
    // Called from inside the update solvers, after the record is written, so a switch made here
    // happens in the middle of doStep. An empty function is skipped.
    std::function<void(Machine&)> onIdleUpdate, onRunUpdate;
    // Read in initMachine, so a scenario must change it before its first doStep or initManual.
    bool setsFirstState = true;

    void registerStateSolvers() override {
        calls.push_back("register");
        registerStateSolver(IDLE, PHASE_ENTER, &Machine::enterIdle);
        registerStateSolver(IDLE, PHASE_UPDATE, &Machine::updateIdle);
        registerStateSolver(IDLE, PHASE_EXIT, &Machine::exitIdle);
        registerStateSolver(RUN, PHASE_ENTER, &Machine::enterRun);
        registerStateSolver(RUN, PHASE_UPDATE, &Machine::updateRun);
        registerStateSolver(RUN, PHASE_EXIT, &Machine::exitRun);
    }
    // Runs before any solver is registered, which is why setting IDLE here records no "enter
    // IDLE".
    void initMachine() override {
        calls.push_back("init");
        if (setsFirstState) switchState(IDLE, false);
    }

    std::string joined() const {
        std::string all;
        for (const auto& c : calls) all += (all.empty() ? "" : "|") + c;
        return all;
    }

private:
    void enterIdle() { calls.push_back("enter IDLE"); }
    void updateIdle() {
        // %g drops trailing zeros. The frame times used are sums of powers of two, so the totals
        // are exact and the text can be compared.
        calls.push_back(QuorvelLib::string_format("update IDLE %g", getTimeInState()));
        if (onIdleUpdate) onIdleUpdate(*this);
    }
    void exitIdle() { calls.push_back("exit IDLE"); }
    void enterRun() { calls.push_back("enter RUN"); }
    void updateRun() {
        calls.push_back(QuorvelLib::string_format("update RUN %g", getTimeInState()));
        if (onRunUpdate) onRunUpdate(*this);
    }
    void exitRun() { calls.push_back("exit RUN"); }
};

struct Scenario {
    const char* name;
    std::function<void(Machine&)> drive;
    const char* calls;
    int finalState;
    float finalTime;
};

TEST(StateMachineTest, Scenarios) {
    const Scenario scenarios[] = {
        {"first state set in initMachine gets no enter call; time includes the frame",
         [](Machine& m) {
             m.doStep(0.5f);
             m.doStep(0.25f);
         },
         "init|register|update IDLE 0.5|update IDLE 0.75", IDLE, 0.75f},
        {"a solver's switch resets the time for the next frame",
         [](Machine& m) {
             // The second frame brings the time to 0.5 and the switch happens within the solver.
             // RUN therefore starts from 0 and its first update sees 0.125.
             m.onIdleUpdate = [](Machine& self) {
                 if (self.getTimeInState() >= 0.5f) self.switchState(RUN, true);
             };
             m.doStep(0.25f);
             m.doStep(0.25f);
             m.doStep(0.125f);
         },
         "init|register|update IDLE 0.25|update IDLE 0.5|exit IDLE|enter RUN|update RUN 0.125", RUN, 0.125f},
        {"a switch outside doStep keeps the time running",
         [](Machine& m) {
             m.doStep(0.5f);
             // No solver call is running, so nothing resets the time: RUN's first update sees 0.5
             // + 0.25 = 0.75.
             m.switchState(RUN, true);
             m.doStep(0.25f);
         },
         "init|register|update IDLE 0.5|exit IDLE|enter RUN|update RUN 0.75", RUN, 0.75f},
        {"a switch and back within one solver call keeps the time running",
         [](Machine& m) {
             m.onIdleUpdate = [](Machine& self) {
                 // Ends the second frame, at 0.75, before the switches, so the round trip happens
                 // once, at 0.5. The state is IDLE again when the solver returns, and the time is
                 // not reset.
                 if (self.getTimeInState() > 0.6f) return;
                 self.switchState(RUN, true);
                 self.switchState(IDLE, true);
             };
             m.doStep(0.5f);
             m.doStep(0.25f);
         },
         "init|register|update IDLE 0.5|exit IDLE|enter RUN|exit RUN|enter IDLE|update IDLE 0.75", IDLE,
         0.75f},
        {"switching to the current state calls nothing and keeps the time",
         [](Machine& m) {
             m.doStep(0.5f);
             m.switchState(IDLE, true);
             m.doStep(0.25f);
         },
         "init|register|update IDLE 0.5|update IDLE 0.75", IDLE, 0.75f},
        {"a state without solvers stays current while its time grows",
         [](Machine& m) {
             m.doStep(0.5f);
             m.switchState(SILENT, true);
             m.doStep(0.5f);
             m.doStep(0.5f);
         },
         "init|register|update IDLE 0.5|exit IDLE", SILENT, 1.5f},
        {"a machine whose initMachine sets no state does nothing after initialising",
         [](Machine& m) {
             m.setsFirstState = false;
             m.doStep(0.5f);
             m.doStep(0.5f);
         },
         "init|register", -1, 1.0f},
        {"initManual initialises before the first frame and runs again when called again",
         [](Machine& m) {
             // The second call switches to IDLE while IDLE is current, so neither exit nor enter
             // is recorded. The following doStep does not initialise a third time.
             m.initManual();
             m.initManual();
             m.doStep(0.5f);
         },
         "init|register|init|register|update IDLE 0.5", IDLE, 0.5f},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // A new machine per scenario keeps hooks, calls and time from carrying over.
        Machine m;
        EXPECT_EQ(m.getState(), -1);
        s.drive(m);
        EXPECT_EQ(m.joined(), s.calls);
        EXPECT_EQ(m.getState(), s.finalState);
        EXPECT_FLOAT_EQ(m.getTimeInState(), s.finalTime);
    }
}

TEST(StateMachineTest, SwitchRecordsItsFlagOnlyWhenTheStateChanges) {
    Machine m;
    EXPECT_TRUE(m.getLastSwitchFlag());
    m.doStep(0.f);  // initMachine switches with false
    EXPECT_FALSE(m.getLastSwitchFlag());
    m.switchState(RUN, true);
    EXPECT_TRUE(m.getLastSwitchFlag());
    // RUN is already current, so the false passed here is not stored and the flag stays true.
    m.switchState(RUN, false);
    EXPECT_TRUE(m.getLastSwitchFlag());
    m.switchState(IDLE, false);
    EXPECT_FALSE(m.getLastSwitchFlag());
}

TEST(StateMachineTest, ALaterRegistrationReplacesTheSolver) {
    Machine m;
    m.doStep(0.5f);
    // The solvers are private, so a public method stands in as the replacement. Running it records
    // "register" and also registers updateIdle again, so a third frame would record an IDLE update
    // once more.
    m.registerStateSolver(IDLE, StateMachine::PHASE_UPDATE, &Machine::registerStateSolvers);
    m.doStep(0.5f);
    EXPECT_EQ(m.joined(), "init|register|update IDLE 0.5|register");
}

}  // namespace
