#include "platform/luabind/State.h"

#include <cstdio>
#include <cstdlib>

#include "platform/luabind/Number.h"

namespace luabind {

// Reached from the allocator's user pointer, which every coroutine of a state shares, so the
// count hook charges one budget whichever coroutine runs.
struct State::Control {
    long limit = 0;
    long long budget = 0;
    int depth = 0;  // runs in progress on this state (a native may run a chunk on it again)
};

namespace {

const char kBinaryRefused[] = "binary chunks are not accepted";

// How often the count hook runs: every few instructions is cheap and keeps the overshoot small.
int hookStep(long limit) {
    return limit < 1000 ? static_cast<int>(limit) : 1000;
}

void* allocate(void*, void* block, size_t, size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

State::Control* controlOf(lua_State* L) {
    void* user = nullptr;
    lua_getallocf(L, &user);
    return static_cast<State::Control*>(user);
}

void countHook(lua_State* L, lua_Debug*) {
    State::Control* control = controlOf(L);
    if (control->limit <= 0) return;
    control->budget -= lua_gethookcount(L);
    if (control->budget > 0) return;
    // From now on every instruction of this coroutine raises again, so a script that catches
    // the error with pcall cannot keep running: the next instruction outside the pcall fails.
    lua_sethook(L, countHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "instruction limit reached");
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

int openAll(lua_State* L) {
    luaL_openlibs(L);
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

struct ChunkRun {
    const char* code;
    size_t size;
    const char* chunkName;
    int status;
    std::string* message;
};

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

int runProtected(lua_State* L) {
    auto* chunk = static_cast<ChunkRun*>(lua_touserdata(L, 1));
    chunk->status = luaL_loadbuffer(L, chunk->code, chunk->size, chunk->chunkName);
    if (chunk->status == 0) chunk->status = lua_pcall(L, 0, 0, 0);
    if (chunk->status != 0) keepMessage(L, chunk->message);
    return 0;
}

}  // namespace

State::State(Libraries libraries) : libraries_(libraries), control_(new Control) {
    lua_ = lua_newstate(allocate, control_.get());
    if (lua_ == nullptr) return;
    lua_atpanic(lua_, onPanic);
    lua_CFunction open = nullptr;
    if (libraries == Libraries::All) open = openAll;
    if (libraries == Libraries::Restricted) open = openRestricted;
    if (open != nullptr && lua_cpcall(lua_, open, nullptr) != 0) {
        lua_close(lua_);
        lua_ = nullptr;
        return;
    }
    if (libraries == Libraries::Restricted) setInstructionLimit(kDefaultInstructionLimit);
}

State::~State() {
    if (lua_ == nullptr) return;
    // Finalisers that scripts installed run while the state closes: give them one run's budget.
    control_->budget = control_->limit;
    lua_close(lua_);
}

void State::setInstructionLimit(long limit) {
    control_->limit = limit > 0 ? limit : 0;
    if (lua_ == nullptr) return;
    if (control_->limit > 0) {
        lua_sethook(lua_, countHook, LUA_MASKCOUNT, hookStep(control_->limit));
    } else {
        lua_sethook(lua_, nullptr, 0, 0);
    }
}

long State::instructionLimit() const {
    return control_->limit;
}

void State::pushGlobals() {
    if (lua_ != nullptr) lua_pushvalue(lua_, LUA_GLOBALSINDEX);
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

bool State::run(const std::string& code, const char* chunkName) {
    lastError_.clear();
    if (lua_ == nullptr) {
        lastError_ = "no Lua state";
        return false;
    }
    if (!code.empty() && code[0] == LUA_SIGNATURE[0]) {
        lastError_ = kBinaryRefused;
        return false;
    }
    if (control_->depth == 0 && control_->limit > 0) {
        control_->budget = control_->limit;
        lua_sethook(lua_, countHook, LUA_MASKCOUNT, hookStep(control_->limit));
    }
    ChunkRun chunk{code.data(), code.size(), chunkName != nullptr ? chunkName : "=chunk", 0, &lastError_};
    ++control_->depth;
    int status = lua_cpcall(lua_, runProtected, &chunk);
    --control_->depth;
    if (status != 0) {
        keepMessage(lua_, &lastError_);
        lua_pop(lua_, 1);
        return false;
    }
    return chunk.status == 0;
}

}  // namespace luabind
