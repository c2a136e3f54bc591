#pragma once
// The process-wide table of native functions registered as Lua globals. A global is a C
// closure whose one upvalue is the index of its entry here; the entry holds the global's name,
// the native function and the dispatcher generated for the native's signature. Entries are
// never removed, and registering the same function under the same name again (for example
// into every state of a pool) reuses its entry.
#include <cstddef>
#include <string>

#include <lua.hpp>

namespace luabind {

class State;

class BindingTable {
public:
    struct Binding;
    // Checks the Lua arguments, calls binding.function and pushes its results.
    using Invoker = int (*)(lua_State* L, const Binding& binding);
    using Function = void (*)();

    struct Binding {
        std::string name;
        Invoker invoker;
        Function function;
    };

    // Sets the global `name` of the state to a closure dispatching to `function` through
    // `invoker`, replacing whatever the global held (in a restricted state the closure joins the
    // protected library, see State.h). False when the state is closed or Lua could
    // not allocate the closure.
    static bool install(State& state, const char* name, Invoker invoker, Function function);

    static size_t size();

    // Raises the Lua argument error "bad argument #<position> to '<name>' (<expected> expected,
    // got <type>)". Does not return.
    static int argumentError(lua_State* L, int position, const char* expected, const Binding& binding);
    // Raises the Lua error that replaces an exception thrown by a native. Does not return.
    static int nativeError(lua_State* L, const char* what, const Binding& binding);

private:
    static long indexOf(const char* name, Invoker invoker, Function function);
    static const Binding* at(lua_Number index);
    static int dispatch(lua_State* L);
    static int installProtected(lua_State* L);
};

}  // namespace luabind
