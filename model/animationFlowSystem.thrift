// The command sequence table: the Lua lines that animate a round, per tactic.

namespace cpp clubsim.structs

// Per tactic id, the Lua command lines of a round, in order.
struct CommandSeqSystem {
  10: map<string,list<string>> Seqs
}
