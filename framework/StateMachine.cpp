/*
 * Finds solvers in a map keyed by state and phase and runs them from doStep. A solver that calls
 * switchState runs the exit and enter solvers inside its own update call, and doStep notices the
 * change once that call returns.
 */
#include "framework/StateMachine.h"

namespace QuorvelLib {

namespace {

int solverKey(unsigned short state, unsigned char phase) {
    // The phase fills the low 8 bits, so no two pairs share a key: state 3 with PHASE_UPDATE gives
    // 3 * 256 + 50 = 818.
    return (int(state) << 8) | int(phase);
}

}  // namespace

void StateMachine::doCallFunc(unsigned short state, unsigned char phase) {
    auto entry = m_solvers.find(solverKey(state, phase));
    if (entry == m_solvers.end()) return;
    // Copied out: a solver may register or replace solvers while it runs.
    Solver solver = entry->second;
    (this->*solver)();
}

void StateMachine::registerStateSolver(unsigned short state, unsigned char phase, Solver solver) {
    m_solvers[solverKey(state, phase)] = solver;
}

void StateMachine::initManual() {
    initMachine();
    registerStateSolvers();
    m_initialised = true;
}

void StateMachine::doStep(float seconds) {
    m_timeInState += seconds;
    if (!m_initialised) initManual();
    // -1 means that no state has been entered yet.
    if (m_state == -1) return;
    int before = m_state;
    doCallFunc((unsigned short)m_state, PHASE_UPDATE);
    // Only the end points are compared, so leaving a state and returning to it within one update
    // keeps its time.
    if (m_state != before) m_timeInState = 0;
}

void StateMachine::switchState(unsigned short state, bool flag) {
    if (int(state) == m_state) return;
    if (m_state != -1) doCallFunc((unsigned short)m_state, PHASE_EXIT);
    // Set before the enter solver runs, so that solver sees the new state and may itself switch
    // again.
    m_state = state;
    doCallFunc(state, PHASE_ENTER);
    // Written last, so the exit and enter solvers still read the flag of an earlier switch.
    m_lastSwitchFlag = flag;
}

}  // namespace QuorvelLib
