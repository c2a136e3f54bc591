#include "platform/luabind/BindingTable.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/luabind/State.h"

namespace luabind {
namespace {

// An entry's identity: its name (a view of the entry's own name), invoker and function.
struct Identity {
    std::string_view name;
    BindingTable::Invoker invoker;
    BindingTable::Function function;
    bool operator==(const Identity& o) const {
        return invoker == o.invoker && function == o.function && name == o.name;
    }
};

struct IdentityHash {
    size_t operator()(const Identity& id) const {
        const size_t h = std::hash<std::string_view>()(id.name);
        return h ^ (reinterpret_cast<size_t>(id.function) * 31 + reinterpret_cast<size_t>(id.invoker));
    }
};

// A deque keeps every entry at its address while later entries are added, so a dispatcher may
// use an entry without holding the lock, and the index may view the entries' names. Every
// state installs the same few hundred natives, so an installation finds its entry by the index.
struct Table {
    std::mutex mutex;
    std::deque<BindingTable::Binding> bindings;
    std::unordered_map<Identity, size_t, IdentityHash> index;
};

Table& table() {
    static Table* instance = new Table;  // never destroyed: closures may outlive static teardown
    return *instance;
}

struct Installation {
    const char* name;
    long index;
};

}  // namespace

long BindingTable::indexOf(const char* name, Invoker invoker, Function function) {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto known = t.index.find(Identity{name, invoker, function});
    if (known != t.index.end()) return static_cast<long>(known->second);
    try {
        t.bindings.push_back(Binding{name, invoker, function});
        const Binding& added = t.bindings.back();
        t.index.emplace(Identity{added.name, invoker, function}, t.bindings.size() - 1);
    } catch (...) {
        if (t.bindings.size() > t.index.size()) t.bindings.pop_back();
        return -1;
    }
    return static_cast<long>(t.bindings.size() - 1);
}

size_t BindingTable::size() {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.bindings.size();
}

const BindingTable::Binding* BindingTable::at(lua_Number index) {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!(index >= 0 && index < static_cast<lua_Number>(t.bindings.size()))) return nullptr;
    return &t.bindings[static_cast<size_t>(index)];
}

int BindingTable::dispatch(lua_State* L) {
    const Binding* binding = at(lua_tonumber(L, lua_upvalueindex(1)));
    if (binding == nullptr) return luaL_error(L, "unknown native function");
    return binding->invoker(L, *binding);
}

int BindingTable::installProtected(lua_State* L) {
    auto* installation = static_cast<Installation*>(lua_touserdata(L, 1));
    lua_pushnumber(L, static_cast<lua_Number>(installation->index));
    lua_pushcclosure(L, dispatch, 1);
    State::storeNative(L, installation->name);
    return 0;
}

bool BindingTable::install(State& state, const char* name, Invoker invoker, Function function) {
    if (!state.isOpen() || name == nullptr || invoker == nullptr || function == nullptr) return false;
    Installation installation{name, indexOf(name, invoker, function)};
    if (installation.index < 0) return false;
    if (lua_cpcall(state.raw(), installProtected, &installation) == 0) return true;
    lua_pop(state.raw(), 1);
    return false;
}

int BindingTable::argumentError(lua_State* L, int position, const char* expected, const Binding& binding) {
    return luaL_error(L, "bad argument #%d to '%s' (%s expected, got %s)", position, binding.name.c_str(),
                      expected, luaL_typename(L, position));
}

int BindingTable::nativeError(lua_State* L, const char* what, const Binding& binding) {
    return luaL_error(L, "error in native '%s': %s", binding.name.c_str(), what);
}

}  // namespace luabind
