#pragma once
// One Lua 5.1 state and the operations the game performs on it from C++: opening it with all,
// none or a restricted set of the standard libraries, setting and reading globals, and running
// chunks in protected mode. Every operation that may raise a Lua error runs protected, so no
// error ever jumps over the caller's C++ frames and a hostile script cannot abort the process.
//
// A restricted state is a sandbox for script text from outside (the server, the cache, the data
// tables). A run is bounded three ways, and a run that passes any bound is stopped with an error
// that Lua code cannot catch for good: once stopped, every further instruction and every further
// allocation of the run fails, so pcall only delays the end by one instruction.
//  - Instructions: kDefaultInstructionLimit per run, counted across the coroutines it starts.
//  - Memory: the whole state may hold kDefaultMemoryLimit bytes. An allocation past it fails;
//    during a run this stops the run ("memory limit reached") and collects its garbage, so the
//    state stays usable. Memory that plain globals keep counts for later runs too.
//  - Time: kDefaultTimeLimit of wall-clock time per run, checked every few hundred instructions
//    and, for library calls that run long without executing Lua instructions, whenever they
//    allocate. string.rep is replaced by a version that allocates its result at once (so an
//    empty text repeated a billion times ends at once and "x" repeated a billion times fails on
//    the memory bound without building it piece by piece).
//    The pattern functions (string.find, match, gmatch, gsub) neither execute Lua instructions
//    nor allocate while they match, so they are replaced by a copy of the library's matcher with a
//    step budget per call (BoundedPatterns.h): a backtracking pattern such as ".-.-.-.-x" over a
//    long subject raises "pattern too complex" within milliseconds, and the time bound holds.
//
// The standard library and the natives of a restricted state are protected: they live in a
// table of their own behind the globals, and neither a global of their name, nor a field of a
// library table (math.floor), nor the metatable of the globals, the library tables or strings can
// be replaced by a chunk; such an attempt is a run-time error. The environment of the thread
// cannot be changed (setfenv(0, ...)), and newproxy, the only way to give Lua code a finaliser,
// is absent, so no code of a chunk runs after its own run. Plain globals a chunk defines stay in
// the globals table for later runs. Library tables are reached through read-only views, so
// pairs(math) lists nothing.
//
// Compiled chunks are kept per state, keyed by their text (kChunkCacheEntries chunks of at most
// kChunkCacheTextBytes bytes of text in all, the least recently run one dropped first), so a
// formula run again is not compiled again. Every run starts its chunk with the state's globals as
// its environment, whatever an earlier run of the same text did to it.
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include <lua.hpp>

namespace luabind {

enum class Libraries {
    All,         // every standard library (trusted code only)
    None,        // no library at all: only what is registered into the state
    Restricted,  // base, string, table and math, protected; no files, no OS, no bytecode; bounded runs
};

// The clock of run deadlines: the monotonic clock as the kernel's tick last set it (a few
// milliseconds), a fraction of the cost of a precise read and exact enough for limits of a tenth
// of a second and more.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};

// Instructions one run may execute in a restricted state unless set otherwise.
constexpr long kDefaultInstructionLimit = 1000000;
// Bytes a restricted state may hold. A fresh state with the game's 82 natives holds about 40 KB
// and a formula run adds a few KB, so this is ample for the game's own scripts, while the
// engine's pool of 32 states stays within what a low-memory TV box can give to scripts.
constexpr size_t kDefaultMemoryLimit = 4 * 1024 * 1024;
// Wall-clock time one run of a restricted state may take: far above any formula (microseconds)
// and above what the instruction limit allows on a slow box, so it only ends what the
// instruction count does not see.
constexpr std::chrono::milliseconds kDefaultTimeLimit{500};
// Compiled chunks kept per state, and the text they may take in all; longer texts than
// kChunkCacheTextBytes / 16 are compiled for every run.
constexpr size_t kChunkCacheEntries = 256;
constexpr size_t kChunkCacheTextBytes = 256 * 1024;
// Names of globals a state keeps handles of (State::nameKey), for the life of the state.
constexpr size_t kNameKeys = 256;

// A global that a run sets before its chunk: a number, a boolean (number 0 or 1), a string, or
// nil to clear it. `key`, when not 0, is State::nameKey(name) and spares the run making the
// name's Lua string again.
struct Input {
    const char* name = nullptr;
    int type = LUA_TNIL;
    double number = 0;
    const char* text = nullptr;
    size_t size = 0;
    int key = 0;
};

// A global that a run reads after its chunk, also when the chunk failed: the Lua type found, a
// number, a boolean as 0 or 1, a string's bytes.
struct Output {
    const char* name = nullptr;
    int type = LUA_TNIL;
    double number = 0;
    std::string text;
    int key = 0;  // as Input::key
};

// One run: inputs set in order (a later one wins), the chunk, then the outputs, all in one
// protected call. `notAfter` ends the run at that time at the latest (an outer run's deadline).
struct Run {
    const std::string* code = nullptr;
    const char* chunkName = "=chunk";
    const Input* inputs = nullptr;
    size_t inputCount = 0;
    Output* outputs = nullptr;
    size_t outputCount = 0;
    Clock::time_point notAfter = Clock::time_point::max();
};

class State {
public:
    explicit State(Libraries libraries = Libraries::All);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // False only when Lua could not allocate the state; every operation is then a no-op.
    bool isOpen() const { return lua_ != nullptr; }
    lua_State* raw() const { return lua_; }
    Libraries libraries() const { return libraries_; }

    // Instructions one run may execute before it is stopped with an error; 0 means no limit.
    // The count covers coroutines started by the run and begins afresh with every run.
    void setInstructionLimit(long limit);
    long instructionLimit() const;
    // Bytes the state may hold; 0 means no limit. A limit below what the state holds already
    // only refuses growth.
    void setMemoryLimit(size_t bytes);
    size_t memoryLimit() const;
    size_t memoryInUse() const;
    // Collects all the state's garbage now (a full cycle); nothing while a run is in progress.
    // Between cycles the collector lets a state grow to twice what it held after the last one.
    void collectGarbage();
    // Wall-clock time one run may take; 0 means no limit.
    void setTimeLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds timeLimit() const;
    // When the run in progress is stopped for time; Clock::time_point::max() without one.
    Clock::time_point deadline() const;

    // Pushes the table of globals onto the stack (for callers working with the raw state).
    void pushGlobals();

    // Globals are set and read raw: a metatable on the globals table does not run. Setters
    // answer false when Lua could not store the value.
    bool setNumber(const char* name, double value);
    bool setBool(const char* name, bool value);
    bool setString(const char* name, const char* text);  // null stores ""
    bool setString(const char* name, const std::string& text);
    bool setNil(const char* name);

    // Readers: a global of another type reads as 0, 0.0f or "" (strings are not converted to
    // numbers nor numbers to strings); getBool follows Lua truth (only nil and false are false).
    // The library and natives of a restricted state are not globals and read as nil.
    double getNumber(const char* name) const;
    int getInt(const char* name) const;      // truncated toward zero
    float getFloat(const char* name) const;  // narrowed to single precision
    bool getBool(const char* name) const;
    std::string getString(const char* name) const;
    int typeOf(const char* name) const;  // LUA_TNIL, LUA_TNUMBER, ...

    // Runs the text as one chunk with no arguments in protected mode. Answers false when it does
    // not compile, raises an error or is stopped by a limit; lastError() then holds Lua's
    // message ("instruction limit reached", "memory limit reached", "time limit reached" for the
    // limits). Binary (precompiled) chunks are refused. The chunk name of a text is the one of
    // its first run while it stays compiled.
    bool run(const std::string& code, const char* chunkName = "=chunk");
    bool run(Run& run);
    const std::string& lastError() const { return lastError_; }

    // A handle of the name for Input::key and Output::key, valid for the life of the state: the
    // name's Lua string is kept, so runs that name it by its handle push no new string. 0 when no
    // handle can be had (kNameKeys names have one already, or Lua could not allocate).
    int nameKey(const char* name);

    // Stores the value on top of the stack of L under the name where natives belong, popping it:
    // in a restricted state the protected table (a plain global of the name is removed), in
    // others the globals. A raw Lua call for code already running protected on L.
    static void storeNative(lua_State* L, const char* name);

    struct Control;  // shared with the allocator and the count hook

private:
    struct CachedChunk {
        int ref;
        std::list<const std::string*>::iterator use;
    };

    bool setGlobal(const char* name, int type, double number, const char* text, size_t size);
    void beginRun(const Run& run);
    int cachedChunk(const std::string& code);
    void keepChunk(const std::string& code, int ref);
    void dropChunks(size_t entries, size_t textBytes);

    Libraries libraries_;
    std::unique_ptr<Control> control_;
    lua_State* lua_ = nullptr;
    int runner_ = LUA_NOREF;  // the protected body of a run, kept so that a run allocates no closure
    std::string lastError_;
    std::unordered_map<std::string, CachedChunk> chunks_;
    std::list<const std::string*> chunkUse_;                                // most recently run first
    const std::pair<const std::string, CachedChunk>* lastChunk_ = nullptr;  // the last one found
    size_t chunkTextBytes_ = 0;
    int names_ = LUA_NOREF;  // the table of names with a handle, in the registry
    std::unordered_map<std::string, int> nameKeys_;
};

}  // namespace luabind
