#pragma once
// Runs short Lua chunks handed over as text (skill formulas, tactic filters, achievement
// conditions, match command lines) with named inputs and outputs. A fixed pool of Lua states,
// one per level of nesting, lets a native function called from a running chunk run a chunk of
// its own. One process-wide instance, main thread only.
//
// The pool's states are restricted luabind states (platform/luabind/State.h): every run is
// bounded by instructions, memory and time (a nested run also by the time left to the run that
// nests it), the library and the natives cannot be replaced by a chunk, and compiled chunks are
// kept per state by their text, so a formula is compiled once. A run sets its parameters, runs
// and reads its results in one protected call.
#include <boost/shared_ptr.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Variant.h"
#include "platform/luabind/State.h"

namespace QuorvelLib {

class ScriptEngineInitor;

// The named inputs and outputs of one run. Only int, float, bool and string Variants cross
// into Lua; entries of other types are ignored both ways.
using VariantMap = std::map<std::string, boost::shared_ptr<Variant>>;

// One named value of a run, for callers that keep their values without Variants: set as a
// global before the chunk when it is a parameter, replaced by the global's value after it when it
// is a result (converted as excute converts results). `type` is Variant::TYPE_INT, TYPE_FLOAT,
// TYPE_BOOL or TYPE_STRING; the name must stay valid during the run.
struct ScriptSlot {
    const char* name = nullptr;
    // The name is a literal (valid and unchanged for the life of the process), so a run can
    // know it again by its address.
    bool literalName = false;
    int type = Variant::TYPE_FLOAT;
    bool parameter = false;
    bool result = false;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string stringValue;
};

class ScriptEngine {
public:
    // Nesting levels served at once; a deeper run is refused.
    static constexpr int kStatePoolSize = 32;

    // Created on first use: every state of the pool opened with base, string, table and math
    // only, limited to luabind::kDefaultInstructionLimit instructions per run, and prepared by
    // the current initialiser.
    static ScriptEngine* sharedScriptEngine();
    // Installs the initialiser (not owned; null falls back to the default) and runs it on every
    // state of the shared pool.
    static void setInitor(ScriptEngineInitor* initor);

    virtual bool getInExcuting() const { return m_inExcuting; }
    virtual void setInExcuting(bool inExcuting) { m_inExcuting = inExcuting; }
    // Script name to script text; nothing in the framework fills it.
    virtual std::map<std::string, std::string>& getScripts() { return m_scripts; }
    // The text stored under the name; an unknown name gives "" and leaves an empty entry.
    virtual std::string loadScript(const char* name);
    virtual ~ScriptEngine();

    // Collects the garbage of every state of the pool that ran since its last collection (a full
    // cycle each; most runs use the first state); nothing while a run is in progress. The
    // director's release of freed memory after a screen change runs it first.
    void collectGarbage();
    // The bytes the states of the pool hold, garbage included.
    size_t memoryInUse() const;

    // Runs the code as one chunk on the state of the current nesting level; either map may be
    // null. Before the chunk runs, the state forgets the parameters of its earlier run and every
    // result name that is not a parameter of this run, so a chunk that fails or assigns nothing
    // reads back as 0, 0.0, false or "" (a result that is also a parameter reads back its input).
    // Then the parameters become globals, the chunk runs protected (a failure is logged), and
    // each result entry is replaced by a new Variant of its type read from the global of its
    // name. Other globals a chunk defines stay for later runs on the same state. A run nested
    // deeper than the pool is refused with a log line and answers as a chunk that failed.
    // A run that found the state holding more than half its memory limit after a memory stop
    // (plain globals a chunk filled) opens that state again with the initialiser, with a log line.
    virtual void excute(const std::string& code, const VariantMap* parameters, VariantMap* results);

    // The same run with its values in slots: no Variant and no map is made.
    void excuteSlots(const std::string& code, ScriptSlot* slots, size_t count);

    // The same run for numbers only (at most kMaxNumbers): each value a float parameter and
    // result under a literal name, read back in place, as excuteSlots runs such slots. A run
    // with the same names as the last one on its state (one formula over many cards) only sets
    // the values before the chunk and reads them after it.
    static constexpr size_t kMaxNumbers = 8;
    using NumberSlot = std::pair<const char*, float*>;  // a literal name and where its value is
    void excuteNumbers(const std::string& code, const NumberSlot* numbers, size_t count);

    // The same run on an engine of its own: one fresh state prepared by the current
    // initialiser, discarded afterwards, so the run shares no globals with the pool.
    void newInstanceExcute(const std::string& code, const VariantMap* parameters, VariantMap* results);

    // Runs the current initialiser on every state of the pool, in pool order. Safe during a run:
    // the depth is not touched.
    void initSharedState();
    // Runs the current initialiser on one state.
    void init(luabind::State& state);

    // Runs in progress on this engine: the pool index the next run takes.
    int getDepth() const { return m_depth; }

private:
    // Names of globals a run set or read, with their handles in the state (luabind nameKey).
    struct NameKeys {
        std::vector<std::string> names;
        std::vector<int> keys;
        std::vector<const char*> literals;  // the address of a literal name, else null
        bool matches(const ScriptSlot* slots, size_t count, bool parameters) const;
        void take(luabind::State& state, const ScriptSlot* slots, size_t count, bool parameters);
        void clear();
    };

    struct PooledState {
        std::unique_ptr<luabind::State> state;
        // Globals the last run on this state set from its parameters, and the results that were
        // not parameters; the next parameters while a run with other ones is prepared.
        NameKeys parameters;
        NameKeys results;
        NameKeys nextParameters;
        // The last run's slots (marks and type, name), and where its parameters begin among its
        // inputs, when the next run with the same slots can take its inputs and outputs as they are.
        struct LastSlot {
            unsigned char layout;
            const char* literal;
            std::string name;
        };
        std::vector<LastSlot> lastSlots;
        size_t firstParameterInput = 0;
        size_t resultCount = 0;
        // With the same slots as the last run: the new values and names' addresses taken into
        // the kept inputs and outputs. False when the slots differ.
        bool takeSameSlots(const ScriptSlot* slots, size_t count);
        // The last run's slots were float parameters and results under these literal names.
        bool sameNumbers(const NumberSlot* numbers, size_t count) const;
        void keepNumberNames(const ScriptSlot* slots, size_t count);
        const char* numberNames[kMaxNumbers] = {};
        size_t numberCount = 0;  // 0 when the last run's slots were not such
        // Kept from run to run so that a run allocates nothing once they have grown.
        std::vector<ScriptSlot> slots;
        std::vector<ScriptSlot> numberSlots;  // excuteNumbers' slots for a run with new names
        std::vector<boost::shared_ptr<Variant>*> resultTargets;
        std::vector<luabind::Input> inputs;
        std::vector<luabind::Output> outputs;
        // A run used the state since its last collection (only those are collected again).
        bool ranSinceCollection = false;
    };

    explicit ScriptEngine(int stateCount);
    // s_initor, or the default initialiser, which then becomes s_initor.
    static ScriptEngineInitor* currentInitor();
    void openStates(int stateCount);
    // The pooled state of this nesting level, or null (with a log line) past the pool.
    PooledState* pooledForRun();
    void runOn(PooledState& pooled, const std::string& code, ScriptSlot* slots, size_t count);
    // The run itself once the pooled inputs and outputs are prepared: false when it failed.
    bool runPrepared(PooledState& pooled, const std::string& code, size_t resultCount);
    void openAgain(PooledState& pooled);
    // After a failed run: opens the state again when a memory stop left it more than half full.
    void reopenAfterMemoryStop(PooledState& pooled);

    static ScriptEngineInitor* s_initor;

    bool m_inExcuting = false;
    std::map<std::string, std::string> m_scripts;
    std::vector<PooledState> m_pool;
    int m_depth = 0;
};

}  // namespace QuorvelLib
