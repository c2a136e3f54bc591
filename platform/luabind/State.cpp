#include "platform/luabind/State.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/luabind/BoundedPatterns.h"
#include "platform/luabind/Number.h"
#include "platform/luabind/StringFormat.h"

namespace luabind {

enum class Stop { None, Instructions, Memory, Time };

// Reached from the allocator's user pointer, which every coroutine of a state shares, so the
// count hook charges one budget whichever coroutine runs.
struct State::Control {
    lua_State* main = nullptr;
    long limit = 0;  // instructions per run
    long long budget = 0;
    size_t memoryLimit = 0;
    size_t used = 0;
    Clock::duration timeLimit{0};
    Clock::time_point deadline = Clock::time_point::max();
    unsigned allocations = 0;
    int depth = 0;        // runs in progress on this state (a native may run a chunk on it again)
    bool active = false;  // a chunk of the run in progress is being compiled or executed
    Stop stop = Stop::None;
    // Restricted states: a chunk can change an environment only through the guarded setfenv,
    // which marks it here. Kept chunks start their runs as compiled (with the globals) and are
    // dropped after a run that set the mark.
    bool guardsEnvironments = false;
    bool environmentChanged = false;
    // The run the kept runner serves (its RunCall), so the runner takes no argument.
    void* call = nullptr;

    void halt(Stop why);
    bool grant(size_t more);
};

namespace {

const char kBinaryRefused[] = "binary chunks are not accepted";

// Registry key of the protected table of a restricted state.
const char kProtectedKey = 0;

// Marks in the table of guarded tables: writes refused, or only to protected names.
constexpr int kReadOnly = 1;
constexpr int kGlobals = 2;

// Allocations of a run between two looks at the clock; larger blocks always look.
constexpr unsigned kAllocationsPerClockCheck = 64;
constexpr size_t kClockCheckBlock = 4096;

const char* stopMessage(Stop stop) {
    switch (stop) {
        case Stop::Instructions:
            return "instruction limit reached";
        case Stop::Memory:
            return "memory limit reached";
        case Stop::Time:
            return "time limit reached";
        default:
            return "";
    }
}

// How often the count hook runs: every few instructions is cheap and keeps the overshoot small.
int hookStep(long limit) {
    if (limit <= 0) return 1000;
    return limit < 1000 ? static_cast<int>(limit) : 1000;
}

State::Control* controlOf(lua_State* L) {
    void* user = nullptr;
    lua_getallocf(L, &user);
    return static_cast<State::Control*>(user);
}

void countHook(lua_State* L, lua_Debug*) {
    State::Control* control = controlOf(L);
    if (control->depth == 0) return;
    if (control->stop == Stop::None) {
        if (control->limit > 0) {
            control->budget -= lua_gethookcount(L);
            if (control->budget <= 0) control->stop = Stop::Instructions;
        }
        if (control->stop == Stop::None && Clock::now() >= control->deadline) control->stop = Stop::Time;
        if (control->stop == Stop::None) return;
    }
    // From now on every instruction of this coroutine raises again, so a script that catches
    // the error with pcall cannot keep running: the next instruction outside the pcall fails.
    lua_sethook(L, countHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s", stopMessage(control->stop));
}

// The pattern matcher's look at the run between its steps: past the deadline, or once the run
// is stopped, the run's error.
void checkPatternRun(lua_State* L) {
    State::Control* control = controlOf(L);
    if (!control->active) return;
    if (control->stop == Stop::None && Clock::now() >= control->deadline) control->halt(Stop::Time);
    if (control->stop != Stop::None) luaL_error(L, "%s", stopMessage(control->stop));
}

void* allocate(void* user, void* block, size_t oldSize, size_t newSize) {
    auto* control = static_cast<State::Control*>(user);
    if (newSize == 0) {
        std::free(block);
        control->used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && !control->grant(newSize - oldSize)) return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved == nullptr) {
        if (newSize > oldSize) return nullptr;
        moved = block;  // Lua counts on a shrink never failing: the larger block serves
    }
    control->used = control->used - oldSize + newSize;
    return moved;
}

int onPanic(lua_State* L) {
    const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "?";
    std::fprintf(stderr, "lua: unprotected error: %s\n", message);
    return 0;
}

// loadstring for restricted states: source text only.
int loadTextString(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* name = luaL_optstring(L, 2, text);
    if (size > 0 && text[0] == LUA_SIGNATURE[0]) {
        lua_pushnil(L);
        lua_pushstring(L, kBinaryRefused);
        return 2;
    }
    if (luaL_loadbuffer(L, text, size, name) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

struct FragmentReader {
    bool first = true;
};

// Reader of load(): calls the Lua function for every fragment and refuses a binary first fragment.
// Stack slot 3 keeps the current fragment alive while the parser reads it.
const char* readFragment(lua_State* L, void* user, size_t* size) {
    auto* reader = static_cast<FragmentReader*>(user);
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (lua_type(L, -1) != LUA_TSTRING) luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* fragment = lua_tolstring(L, 3, size);
    if (reader->first && *size > 0) {
        reader->first = false;
        if (fragment[0] == LUA_SIGNATURE[0]) luaL_error(L, kBinaryRefused);
    }
    return fragment;
}

// load for restricted states: source text only.
int loadTextFragments(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 3);
    FragmentReader reader;
    if (lua_load(L, readFragment, &reader, name) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// string.rep for restricted states: the result is allocated whole before it is filled, so its
// size meets the memory bound at once and an empty text repeated any number of times costs
// nothing (the library's own loop appends piece by piece without allocating or counting).
int repeatText(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const lua_Number count = luaL_checknumber(L, 2);
    if (size == 0 || !(count >= 1)) {
        lua_pushliteral(L, "");
        return 1;
    }
    const lua_Number times = count < 1e18 ? static_cast<lua_Number>(static_cast<long long>(count)) : 1e18;
    if (times > static_cast<lua_Number>(SIZE_MAX / 4) / static_cast<lua_Number>(size)) {
        return luaL_error(L, "resulting string too large");
    }
    const size_t total = size * static_cast<size_t>(times);
    char* out = static_cast<char*>(lua_newuserdata(L, total));
    std::memcpy(out, text, size);
    size_t filled = size;
    while (filled < total) {
        const size_t step = std::min(filled, total - filled);
        std::memcpy(out + filled, out, step);
        filled += step;
    }
    lua_pushlstring(L, out, total);
    return 1;
}

// setfenv for restricted states: as the library's, but the globals of the thread stay.
int setEnvironment(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    if (lua_isfunction(L, 1)) {
        lua_pushvalue(L, 1);
    } else {
        const int level = luaL_checkint(L, 1);
        if (level == 0) return luaL_error(L, "the globals of the thread are protected");
        luaL_argcheck(L, level > 0, 1, "level must be non-negative");
        lua_Debug ar;
        if (lua_getstack(L, level, &ar) == 0) return luaL_argerror(L, 1, "invalid level");
        lua_getinfo(L, "f", &ar);
        if (lua_isnil(L, -1))
            return luaL_error(L, "no function environment for tail call at level %d", level);
    }
    lua_pushvalue(L, 2);
    controlOf(L)->environmentChanged = true;
    if (lua_iscfunction(L, -2) || lua_setfenv(L, -2) == 0) {
        return luaL_error(L, "'setfenv' cannot change environment of given object");
    }
    return 1;
}

const char* keyText(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        lua_pushvalue(L, index);
        return lua_tostring(L, -1);
    }
    return lua_typename(L, type);
}

int refuseGlobal(lua_State* L, int key) {
    return luaL_error(L, "'%s' is protected and cannot be replaced", keyText(L, key));
}

int refuseLibraryField(lua_State* L, int key) {
    return luaL_error(L, "library field '%s' is protected and cannot be replaced", keyText(L, key));
}

// __newindex of the globals: a name the protected table holds is refused, any other is stored.
int guardNewGlobal(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return refuseGlobal(L, 2);
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// __newindex of the read-only views of the library tables.
int refuseLibraryWrite(lua_State* L) {
    return refuseLibraryField(L, 2);
}

// rawset for restricted states: as the library's, but a view, the protected table and the
// protected names of the globals are refused.
int guardedRawset(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checkany(L, 2);
    luaL_checkany(L, 3);
    lua_settop(L, 3);
    lua_pushvalue(L, 1);
    lua_rawget(L, lua_upvalueindex(1));
    const lua_Number mark = lua_tonumber(L, -1);
    lua_pop(L, 1);
    if (mark == kReadOnly) return refuseLibraryField(L, 2);
    if (mark == kGlobals) {
        lua_pushvalue(L, 2);
        lua_rawget(L, lua_upvalueindex(2));
        if (!lua_isnil(L, -1)) return refuseGlobal(L, 2);
        lua_pop(L, 1);
    }
    lua_rawset(L, 1);
    return 1;
}

void setField(lua_State* L, int table, const char* name) {
    lua_setfield(L, table, name);
}

// Moves every global of a freshly opened restricted state into the protected table behind the
// globals, each library table behind a read-only view, and replaces the library functions that
// could undo that.
void seal(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, "string");
    lua_pushcfunction(L, repeatText);
    setField(L, -2, "rep");
    installBoundedPatterns(L, -1, checkPatternRun);
    installStringFormat(L, -1);
    lua_pop(L, 1);
    lua_pushcfunction(L, setEnvironment);
    setField(L, LUA_GLOBALSINDEX, "setfenv");
    lua_pushnil(L);
    setField(L, LUA_GLOBALSINDEX, "newproxy");
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_pushboolean(L, 0);
        setField(L, -2, "__metatable");
        lua_pop(L, 1);
    }
    lua_pop(L, 1);

    lua_newtable(L);
    const int protectedTable = lua_gettop(L);
    lua_newtable(L);
    const int guarded = lua_gettop(L);
    lua_pushvalue(L, protectedTable);
    lua_pushnumber(L, kReadOnly);
    lua_rawset(L, guarded);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushnumber(L, kGlobals);
    lua_rawset(L, guarded);

    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        if (lua_istable(L, -1) && !lua_rawequal(L, -1, LUA_GLOBALSINDEX)) {
            lua_newtable(L);  // the view
            lua_newtable(L);  // its metatable
            lua_pushvalue(L, -3);
            setField(L, -2, "__index");
            lua_pushcfunction(L, refuseLibraryWrite);
            setField(L, -2, "__newindex");
            lua_pushboolean(L, 0);
            setField(L, -2, "__metatable");
            lua_setmetatable(L, -2);
            lua_replace(L, -2);
            lua_pushvalue(L, -1);
            lua_pushnumber(L, kReadOnly);
            lua_rawset(L, guarded);
        }
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, protectedTable);
    }
    lua_pushnil(L);
    while (lua_next(L, protectedTable) != 0) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }

    lua_pushvalue(L, guarded);
    lua_pushvalue(L, protectedTable);
    lua_pushcclosure(L, guardedRawset, 2);
    setField(L, protectedTable, "rawset");

    lua_newtable(L);
    lua_pushvalue(L, protectedTable);
    setField(L, -2, "__index");
    lua_pushvalue(L, protectedTable);
    lua_pushcclosure(L, guardNewGlobal, 1);
    setField(L, -2, "__newindex");
    lua_pushboolean(L, 0);
    setField(L, -2, "__metatable");
    lua_setmetatable(L, LUA_GLOBALSINDEX);

    lua_pushlightuserdata(L, const_cast<char*>(&kProtectedKey));
    lua_pushvalue(L, protectedTable);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_settop(L, protectedTable - 1);
}

int openAll(lua_State* L) {
    luaL_openlibs(L);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    installStringFormat(L, -1);
    lua_pop(L, 1);
    return 0;
}

int openRestricted(lua_State* L) {
    const luaL_Reg libraries[] = {
        {"", luaopen_base},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
    lua_pushcfunction(L, loadTextString);
    lua_setfield(L, LUA_GLOBALSINDEX, "loadstring");
    lua_pushcfunction(L, loadTextFragments);
    lua_setfield(L, LUA_GLOBALSINDEX, "load");
    seal(L);
    return 0;
}

struct GlobalAccess {
    const char* name;
    int type;
    double number;
    const char* text;
    size_t size;
};

int setGlobalProtected(lua_State* L) {
    auto* access = static_cast<GlobalAccess*>(lua_touserdata(L, 1));
    lua_pushstring(L, access->name);
    switch (access->type) {
        case LUA_TNUMBER:
            lua_pushnumber(L, access->number);
            break;
        case LUA_TBOOLEAN:
            lua_pushboolean(L, access->number != 0);
            break;
        case LUA_TSTRING:
            lua_pushlstring(L, access->text, access->size);
            break;
        default:
            lua_pushnil(L);
            break;
    }
    lua_rawset(L, LUA_GLOBALSINDEX);
    return 0;
}

// Leaves the value where the globals table keeps it: a string's characters stay valid after the
// protected call because the table still refers to it and nothing allocates before the copy.
int getGlobalProtected(lua_State* L) {
    auto* access = static_cast<GlobalAccess*>(lua_touserdata(L, 1));
    lua_pushstring(L, access->name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    access->type = lua_type(L, -1);
    if (access->type == LUA_TNUMBER) {
        access->number = lua_tonumber(L, -1);
    } else if (access->type == LUA_TBOOLEAN) {
        access->number = lua_toboolean(L, -1);
    } else if (access->type == LUA_TSTRING) {
        access->text = lua_tolstring(L, -1, &access->size);
    }
    return 0;
}

GlobalAccess readGlobal(lua_State* L, const char* name) {
    GlobalAccess access{name, LUA_TNIL, 0, nullptr, 0};
    if (L == nullptr || name == nullptr || lua_cpcall(L, getGlobalProtected, &access) != 0) {
        if (L != nullptr && name != nullptr) lua_pop(L, 1);
        access.type = LUA_TNIL;
    }
    return access;
}

void keepMessage(lua_State* L, std::string* message) {
    size_t size = 0;
    const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &size) : nullptr;
    try {
        if (text != nullptr) {
            message->assign(text, size);
        } else {
            *message = "(error object is not a string)";
        }
    } catch (...) {
        message->clear();
    }
}

struct RunCall {
    State::Control* control;
    const Run* run;
    const std::string* code;  // the run's text ("" without one)
    const char* chunkName;
    int ref;                 // the compiled chunk kept in the registry, or LUA_NOREF
    bool keep;               // a chunk compiled now is kept in the registry
    int newRef;              // where it was kept
    int status;              // of compiling and running the chunk
    int names;               // the registry reference of the table of names with a handle
    bool wasActive = false;  // the state's active mark before the run (runs may nest)
    bool outputsRead = false;
};

void pushInput(lua_State* L, const Input& input) {
    switch (input.type) {
        case LUA_TNUMBER:
            lua_pushnumber(L, input.number);
            break;
        case LUA_TBOOLEAN:
            lua_pushboolean(L, input.number != 0);
            break;
        case LUA_TSTRING:
            lua_pushlstring(L, input.text != nullptr ? input.text : "", input.size);
            break;
        default:
            lua_pushnil(L);
            break;
    }
}

// Where a run finds the table of names with a handle: the kept runner (called with no argument)
// pushes its upvalue at stack slot 1; a run through lua_cpcall (no kept runner) and the reading
// of outputs after a failed run push it at slot 2, above their argument (nil without a table).
// Outputs' values go above `base`.
struct NameTable {
    int index;
    int base;
    bool named;  // there is a table: handles count
};

NameTable namesOfRunner(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return {1, 1, true};
}

NameTable pushNames(lua_State* L, const RunCall& call) {
    lua_settop(L, 1);
    if (call.names > 0) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, call.names);
    } else {
        lua_pushnil(L);
    }
    return {2, 2, call.names > 0};
}

// Pushes a global's name: its kept string when it has a handle, else a new one. The kept runner
// always has the table (`kRunner`).
template <bool kRunner>
inline void pushName(lua_State* L, const NameTable& names, const char* name, int key) {
    if (key > 0 && (kRunner || names.named)) {
        lua_rawgeti(L, names.index, key);
    } else {
        lua_pushstring(L, name);
    }
}

// Reads the global named by the output; its value stays on the stack.
template <bool kRunner>
inline void readOutput(lua_State* L, const NameTable& names, Output& output) {
    pushName<kRunner>(L, names, output.name, output.key);
    lua_rawget(L, LUA_GLOBALSINDEX);
    const int type = lua_type(L, -1);
    output.type = type;
    if (type == LUA_TNUMBER) {
        output.number = lua_tonumber(L, -1);
    } else if (type == LUA_TBOOLEAN) {
        output.number = lua_toboolean(L, -1);
    } else {
        output.number = 0;
    }
    if (type == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        try {
            output.text.assign(text, size);
        } catch (...) {
            output.text.clear();
        }
    } else {
        output.text.clear();
    }
}

// What a run hands back for an output it did not read.
void clearOutputs(const Run& run) {
    for (size_t i = 0; i < run.outputCount; ++i) {
        Output& output = run.outputs[i];
        output.type = LUA_TNIL;
        output.number = 0;
        output.text.clear();
    }
}

// Outputs' values are left on the stack a batch at a time, which spares a pop for each. A C
// function has LUA_MINSTACK slots: the run's two and a batch fit without growing the stack.
constexpr int kOutputBatch = 16;
static_assert(kOutputBatch + 2 <= LUA_MINSTACK, "a batch of outputs fits a C function's stack");

template <bool kRunner>
void readOutputs(lua_State* L, const RunCall& call, const NameTable& names) {
    const Run& run = *call.run;
    int kept = 0;
    for (size_t i = 0; i < run.outputCount; ++i) {
        Output& output = run.outputs[i];
        if (output.name == nullptr) {
            output.type = LUA_TNIL;
            output.number = 0;
            output.text.clear();
            continue;
        }
        readOutput<kRunner>(L, names, output);
        if (++kept == kOutputBatch) {
            lua_settop(L, names.base);
            kept = 0;
        }
    }
    // The last batch stays: the protected call that reads the outputs returns nothing, and its
    // return drops what it left on the stack.
}

// The whole run in one protected call: inputs, the chunk, outputs. An error of the chunk ends
// the call; the outputs are then read by readOutputsProtected. Called as the kept runner (the
// table of names its upvalue) or, without one, through lua_cpcall.
template <bool kRunner>
int runProtected(lua_State* L) {
    auto* call = static_cast<RunCall*>(kRunner ? controlOf(L)->call : lua_touserdata(L, 1));
    const Run& run = *call->run;
    State::Control* control = call->control;
    const NameTable names = kRunner ? namesOfRunner(L) : pushNames(L, *call);
    for (size_t i = 0; i < run.inputCount; ++i) {
        const Input& input = run.inputs[i];
        if (input.name == nullptr) continue;
        pushName<kRunner>(L, names, input.name, input.key);
        pushInput(L, input);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }

    control->active = true;
    if (call->ref != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, call->ref);
    } else {
        call->status = luaL_loadbuffer(L, call->code->data(), call->code->size(), call->chunkName);
        if (call->status != 0) return lua_error(L);
        if (call->keep) {
            lua_pushvalue(L, -1);
            call->newRef = luaL_ref(L, LUA_REGISTRYINDEX);
        }
    }
    if (!control->guardsEnvironments) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        lua_setfenv(L, -2);
    }
    lua_call(L, 0, 0);
    control->active = call->wasActive;

    readOutputs<kRunner>(L, *call, names);
    call->outputsRead = true;
    return 0;
}

int readOutputsProtected(lua_State* L) {
    auto* call = static_cast<RunCall*>(lua_touserdata(L, 1));
    // What a run stopped for memory left behind goes first, so the results can be read.
    if (call->control->stop == Stop::Memory && call->control->depth == 1) lua_gc(L, LUA_GCCOLLECT, 0);
    readOutputs<false>(L, *call, pushNames(L, *call));
    return 0;
}

struct Unrefs {
    const std::vector<int>* refs;
};

int unrefProtected(lua_State* L) {
    const auto* unrefs = static_cast<Unrefs*>(lua_touserdata(L, 1));
    for (int ref : *unrefs->refs) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    return 0;
}

int collectProtected(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

struct NameKeep {
    const char* name;
    int* table;  // the registry reference of the table of names, made on the first name
    int key;
};

int keepNameProtected(lua_State* L) {
    auto* keep = static_cast<NameKeep*>(lua_touserdata(L, 1));
    if (*keep->table <= 0) {
        lua_newtable(L);
        *keep->table = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, *keep->table);
    const int key = static_cast<int>(lua_objlen(L, -1)) + 1;
    lua_pushstring(L, keep->name);
    lua_rawseti(L, -2, key);
    keep->key = key;
    return 0;
}

struct RunnerKeep {
    int* runner;
    int* names;
};

// The runner of every run, with the table of names with a handle as its upvalue, both made once.
int keepRunner(lua_State* L) {
    auto* keep = static_cast<RunnerKeep*>(lua_touserdata(L, 1));
    lua_newtable(L);
    lua_pushvalue(L, -1);
    *keep->names = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcclosure(L, runProtected<true>, 1);
    *keep->runner = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

}  // namespace

Clock::time_point Clock::now() noexcept {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
#endif
    return time_point(
        std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
}

void State::Control::halt(Stop why) {
    stop = why;
    // The running coroutine's hook fires within a few instructions; the main thread's at once.
    if (main != nullptr) lua_sethook(main, countHook, LUA_MASKCOUNT, 1);
}

bool State::Control::grant(size_t more) {
    if (active && stop != Stop::None) return false;
    if (memoryLimit > 0 && (used > memoryLimit || more > memoryLimit - used)) {
        if (active) halt(Stop::Memory);
        return false;
    }
    if (active && deadline != Clock::time_point::max() &&
        (more >= kClockCheckBlock || ++allocations % kAllocationsPerClockCheck == 0) &&
        Clock::now() >= deadline) {
        halt(Stop::Time);
        return false;
    }
    return true;
}

State::State(Libraries libraries) : libraries_(libraries), control_(new Control) {
    lua_ = lua_newstate(allocate, control_.get());
    if (lua_ == nullptr) return;
    control_->main = lua_;
    lua_atpanic(lua_, onPanic);
    lua_CFunction open = nullptr;
    if (libraries == Libraries::All) open = openAll;
    if (libraries == Libraries::Restricted) open = openRestricted;
    if (open != nullptr && lua_cpcall(lua_, open, nullptr) != 0) {
        lua_close(lua_);
        lua_ = nullptr;
        return;
    }
    RunnerKeep keep{&runner_, &names_};
    if (lua_cpcall(lua_, keepRunner, &keep) != 0) {
        lua_pop(lua_, 1);
        runner_ = LUA_NOREF;
    }
    if (libraries == Libraries::Restricted) {
        control_->guardsEnvironments = true;
        setInstructionLimit(kDefaultInstructionLimit);
        setMemoryLimit(kDefaultMemoryLimit);
        setTimeLimit(kDefaultTimeLimit);
    }
}

State::~State() {
    if (lua_ == nullptr) return;
    // Finalisers that scripts of an unrestricted state installed run while the state closes:
    // they get one run's limits.
    Run closing;
    beginRun(closing);
    ++control_->depth;
    lua_close(lua_);
}

void State::setInstructionLimit(long limit) {
    control_->limit = limit > 0 ? limit : 0;
}

long State::instructionLimit() const {
    return control_->limit;
}

void State::setMemoryLimit(size_t bytes) {
    control_->memoryLimit = bytes;
}

size_t State::memoryLimit() const {
    return control_->memoryLimit;
}

size_t State::memoryInUse() const {
    return control_->used;
}

void State::collectGarbage() {
    if (lua_ == nullptr || control_->depth > 0) return;
    if (lua_cpcall(lua_, collectProtected, nullptr) != 0) lua_pop(lua_, 1);
}

void State::setTimeLimit(std::chrono::milliseconds limit) {
    control_->timeLimit = limit > std::chrono::milliseconds(0) ? limit : std::chrono::milliseconds(0);
}

std::chrono::milliseconds State::timeLimit() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(control_->timeLimit);
}

Clock::time_point State::deadline() const {
    return control_->depth > 0 ? control_->deadline : Clock::time_point::max();
}

void State::pushGlobals() {
    if (lua_ != nullptr) lua_pushvalue(lua_, LUA_GLOBALSINDEX);
}

void State::storeNative(lua_State* L, const char* name) {
    lua_pushlightuserdata(L, const_cast<char*>(&kProtectedKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, name);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 2);
        lua_pushstring(L, name);
        lua_pushnil(L);
    } else {
        lua_pop(L, 1);
        lua_pushstring(L, name);
        lua_insert(L, -2);
    }
    lua_rawset(L, LUA_GLOBALSINDEX);
}

bool State::setGlobal(const char* name, int type, double number, const char* text, size_t size) {
    if (lua_ == nullptr || name == nullptr) return false;
    GlobalAccess access{name, type, number, text, size};
    if (lua_cpcall(lua_, setGlobalProtected, &access) == 0) return true;
    lua_pop(lua_, 1);
    return false;
}

bool State::setNumber(const char* name, double value) {
    return setGlobal(name, LUA_TNUMBER, value, nullptr, 0);
}

bool State::setBool(const char* name, bool value) {
    return setGlobal(name, LUA_TBOOLEAN, value ? 1 : 0, nullptr, 0);
}

bool State::setString(const char* name, const char* text) {
    if (text == nullptr) text = "";
    return setGlobal(name, LUA_TSTRING, 0, text, std::char_traits<char>::length(text));
}

bool State::setString(const char* name, const std::string& text) {
    return setGlobal(name, LUA_TSTRING, 0, text.data(), text.size());
}

bool State::setNil(const char* name) {
    return setGlobal(name, LUA_TNIL, 0, nullptr, 0);
}

double State::getNumber(const char* name) const {
    GlobalAccess access = readGlobal(lua_, name);
    return access.type == LUA_TNUMBER ? access.number : 0.0;
}

int State::getInt(const char* name) const {
    return toInt(getNumber(name));
}

float State::getFloat(const char* name) const {
    return toFloat(getNumber(name));
}

bool State::getBool(const char* name) const {
    GlobalAccess access = readGlobal(lua_, name);
    if (access.type == LUA_TNIL) return false;
    if (access.type == LUA_TBOOLEAN) return access.number != 0;
    return true;
}

std::string State::getString(const char* name) const {
    GlobalAccess access = readGlobal(lua_, name);
    if (access.type != LUA_TSTRING) return std::string();
    return std::string(access.text, access.size);
}

int State::typeOf(const char* name) const {
    return readGlobal(lua_, name).type;
}

inline void State::beginRun(const Run& run) {
    Control& control = *control_;
    if (control.depth > 0) {
        control.deadline = std::min(control.deadline, run.notAfter);
        return;
    }
    control.budget = control.limit;
    control.stop = Stop::None;
    control.allocations = 0;
    control.deadline = run.notAfter;
    if (control.timeLimit > Clock::duration::zero()) {
        const Clock::time_point now = Clock::now();
        if (control.deadline - now > control.timeLimit) control.deadline = now + control.timeLimit;
    }
    const bool bounded =
        control.limit > 0 || control.memoryLimit > 0 || control.deadline != Clock::time_point::max();
    if (bounded) {
        lua_sethook(lua_, countHook, LUA_MASKCOUNT, hookStep(control.limit));
    } else {
        lua_sethook(lua_, nullptr, 0, 0);
    }
}

inline int State::cachedChunk(const std::string& code) {
    // A filter or sorter is often run over a whole list of cards: the text of the last run is
    // compared before the table is searched.
    if (lastChunk_ != nullptr && lastChunk_->first.size() == code.size() &&
        std::memcmp(lastChunk_->first.data(), code.data(), code.size()) == 0) {
        return lastChunk_->second.ref;
    }
    const auto found = chunks_.find(code);
    if (found == chunks_.end()) return LUA_NOREF;
    chunkUse_.splice(chunkUse_.begin(), chunkUse_, found->second.use);
    lastChunk_ = &*found;
    return found->second.ref;
}

void State::dropChunks(size_t entries, size_t textBytes) {
    std::vector<int> refs;
    try {
        while (!chunkUse_.empty() && (chunks_.size() > entries || chunkTextBytes_ > textBytes)) {
            const auto found = chunks_.find(*chunkUse_.back());
            chunkTextBytes_ -= found->first.size();
            refs.push_back(found->second.ref);
            chunkUse_.pop_back();
            if (lastChunk_ == &*found) lastChunk_ = nullptr;
            chunks_.erase(found);
        }
    } catch (...) {
    }
    if (refs.empty()) return;
    Unrefs unrefs{&refs};
    if (lua_cpcall(lua_, unrefProtected, &unrefs) != 0) lua_pop(lua_, 1);
}

void State::keepChunk(const std::string& code, int ref) {
    bool kept = false;
    dropChunks(kChunkCacheEntries - 1, kChunkCacheTextBytes - code.size());
    try {
        const auto inserted = chunks_.emplace(code, CachedChunk{ref, chunkUse_.end()});
        if (inserted.second) {
            try {
                chunkUse_.push_front(&inserted.first->first);
                inserted.first->second.use = chunkUse_.begin();
                chunkTextBytes_ += code.size();
                kept = true;
            } catch (...) {
                chunks_.erase(inserted.first);
            }
        }
    } catch (...) {
    }
    if (kept) return;
    std::vector<int> refs;
    try {
        refs.push_back(ref);
    } catch (...) {
        return;
    }
    Unrefs unrefs{&refs};
    if (lua_cpcall(lua_, unrefProtected, &unrefs) != 0) lua_pop(lua_, 1);
}

int State::nameKey(const char* name) {
    if (lua_ == nullptr || name == nullptr) return 0;
    try {
        const auto found = nameKeys_.find(name);
        if (found != nameKeys_.end()) return found->second;
        if (nameKeys_.size() >= kNameKeys) return 0;
        NameKeep keep{name, &names_, 0};
        if (lua_cpcall(lua_, keepNameProtected, &keep) != 0) {
            lua_pop(lua_, 1);
            return 0;
        }
        nameKeys_.emplace(name, keep.key);
        return keep.key;
    } catch (...) {
        return 0;
    }
}

bool State::run(const std::string& code, const char* chunkName) {
    Run plain;
    plain.code = &code;
    plain.chunkName = chunkName;
    return run(plain);
}

bool State::run(Run& run) {
    // Every output is read after the chunk (its value or nil), also when the chunk failed; one
    // that cannot be read, or a run that never starts, hands back nil.
    lastError_.clear();
    if (lua_ == nullptr) {
        clearOutputs(run);
        lastError_ = "no Lua state";
        return false;
    }
    static const std::string kEmpty;
    const std::string& code = run.code != nullptr ? *run.code : kEmpty;
    if (!code.empty() && code[0] == LUA_SIGNATURE[0]) {
        clearOutputs(run);
        lastError_ = kBinaryRefused;
        return false;
    }
    RunCall call{control_.get(),
                 &run,
                 &code,
                 run.chunkName != nullptr ? run.chunkName : "=chunk",
                 cachedChunk(code),
                 code.size() <= kChunkCacheTextBytes / 16,
                 LUA_NOREF,
                 0,
                 names_};

    beginRun(run);
    ++control_->depth;
    call.wasActive = control_->active;
    int status = 0;
    if (runner_ > 0) {
        // The same as lua_cpcall, without a new closure for every run.
        void* outer = control_->call;
        control_->call = &call;
        lua_rawgeti(lua_, LUA_REGISTRYINDEX, runner_);
        status = lua_pcall(lua_, 0, 0, 0);
        control_->call = outer;
    } else {
        status = lua_cpcall(lua_, runProtected<false>, &call);
    }
    control_->active = call.wasActive;
    if (status != 0) {
        keepMessage(lua_, &lastError_);
        lua_pop(lua_, 1);
        if (!call.outputsRead && run.outputCount > 0 && lua_cpcall(lua_, readOutputsProtected, &call) != 0) {
            lua_pop(lua_, 1);
            clearOutputs(run);
        }
    }
    --control_->depth;
    if (call.newRef != LUA_NOREF) keepChunk(code, call.newRef);
    // A chunk that changed an environment may have changed its own or that of a chunk below it:
    // none of the kept chunks is trusted to start from the globals any more.
    if (control_->depth == 0 && control_->environmentChanged) {
        control_->environmentChanged = false;
        dropChunks(0, 0);
    }
    const Stop stop = control_->depth == 0 ? control_->stop : Stop::None;
    if (stop == Stop::Memory) {
        // Compiled chunks may be what holds the memory: they are compiled again when next run.
        dropChunks(0, 0);
        if (lua_cpcall(lua_, collectProtected, nullptr) != 0) lua_pop(lua_, 1);
    }
    if (stop != Stop::None) {
        lastError_ = stopMessage(stop);
        return false;
    }
    return status == 0;
}

}  // namespace luabind
