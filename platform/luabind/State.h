#pragma once
// One Lua 5.1 state and the operations the game performs on it from C++: opening it with all,
// none or a restricted set of the standard libraries, setting and reading globals, and running
// chunks in protected mode. Every operation that may raise a Lua error runs protected, so no
// error ever jumps over the caller's C++ frames and a hostile script cannot abort the process.
#include <memory>
#include <string>

#include <lua.hpp>

namespace luabind {

enum class Libraries {
    All,         // every standard library (trusted code only)
    None,        // no library at all: only what is registered into the state
    Restricted,  // base, string, table and math; no files, no OS, no bytecode; limited runs
};

// Instructions one run may execute in a restricted state unless set otherwise.
constexpr long kDefaultInstructionLimit = 1000000;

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

    // Pushes the table of globals onto the stack (for callers working with the raw state).
    void pushGlobals();

    // Globals are set and read raw: a metatable that a script put on the globals table does
    // not run. Setters answer false when Lua could not store the value.
    bool setNumber(const char* name, double value);
    bool setBool(const char* name, bool value);
    bool setString(const char* name, const char* text);  // null stores ""
    bool setString(const char* name, const std::string& text);
    bool setNil(const char* name);

    // Readers: a global of another type reads as 0, 0.0f or "" (strings are not converted to
    // numbers nor numbers to strings); getBool follows Lua truth (only nil and false are false).
    double getNumber(const char* name) const;
    int getInt(const char* name) const;      // truncated toward zero
    float getFloat(const char* name) const;  // narrowed to single precision
    bool getBool(const char* name) const;
    std::string getString(const char* name) const;
    int typeOf(const char* name) const;  // LUA_TNIL, LUA_TNUMBER, ...

    // Compiles the text as one chunk and calls it with no arguments in protected mode.
    // Answers false when it does not compile, raises an error or is stopped by the instruction
    // limit; lastError() then holds Lua's message. Binary (precompiled) chunks are refused.
    bool run(const std::string& code, const char* chunkName = "=chunk");
    const std::string& lastError() const { return lastError_; }

    struct Control;  // shared with the allocator and the count hook

private:
    bool setGlobal(const char* name, int type, double number, const char* text, size_t size);

    Libraries libraries_;
    std::unique_ptr<Control> control_;
    lua_State* lua_ = nullptr;
    std::string lastError_;
};

}  // namespace luabind
