#pragma once
// A mixin that makes a screen a frame-driven state machine: the subclass registers one member
// function (a solver) per state and phase; doStep, called once per frame, runs the current
// state's update solver and tracks how long the state has lasted. The time in state is reset
// only when an update solver's call ends in another state, which the solvers' waits rely on.
#include <map>

namespace QuorvelLib {

class StateMachine {
public:
    using Solver = void (StateMachine::*)();

    enum Phase : unsigned char { PHASE_ENTER = 0, PHASE_UPDATE = 50, PHASE_EXIT = 100 };

    StateMachine() = default;
    virtual ~StateMachine() = default;

    virtual void registerStateSolvers() = 0;
    // Sets the first state, as a rule through switchState. Solvers are registered only after
    // it, so that first state gets no enter call.
    virtual void initMachine() = 0;
    // Runs the solver registered for the pair, if any.
    virtual void doCallFunc(unsigned short state, unsigned char phase);

    // Stores the solver for the pair, replacing an earlier one.
    void registerStateSolver(unsigned short state, unsigned char phase, Solver solver);
    template <class Machine>
    void registerStateSolver(unsigned short state, unsigned char phase, void (Machine::*solver)()) {
        registerStateSolver(state, phase, static_cast<Solver>(solver));
    }

    // initMachine, then registerStateSolvers; runs both again on every call.
    void initManual();
    // One frame: adds the seconds to the time in state, initialises on the first call, runs the
    // current state's update solver and resets the time when that call changed the state.
    void doStep(float seconds);
    // Exit solver of the current state, then enter solver of the new one; the same state does
    // nothing. Never touches the time in state.
    void switchState(unsigned short state, bool flag);

    int getState() const { return m_state; }
    float getTimeInState() const { return m_timeInState; }
    bool getLastSwitchFlag() const { return m_lastSwitchFlag; }

protected:
    std::map<int, Solver> m_solvers;
    float m_timeInState = 0;
    bool m_initialised = false;
    int m_state = -1;
    bool m_lastSwitchFlag = true;
};

}  // namespace QuorvelLib
