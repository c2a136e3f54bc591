#pragma once
// Registers free C++ functions as Lua globals with typed argument dispatch:
//
//     luabind::registerFunction(state, "regPoint", &tq::regPoint);  // void(const char*, int)
//
// Parameters may be const char*, std::string (by value or const reference), int, float and
// bool, in any number and order; results may be void, bool, int, float, const char* and
// std::string. Lua arguments are checked left to right before the call: a string parameter
// wants a Lua string (a number is refused), int and float want a Lua number (a numeric string is
// refused), bool wants a Lua boolean (nil and numbers are refused); a missing argument is a
// mismatch and extra arguments are ignored. The first mismatch raises "bad argument #<n> to
// '<global>' (...)" and the native is not called. An int receives the number truncated toward
// zero, a float the number narrowed; a const char* stays valid for the duration of the call.
//
// Lua 5.1 reports errors with longjmp, which skips C++ destructors. The dispatcher therefore
// reads the arguments into plain values before anything with a destructor exists, builds
// std::string arguments only inside the guarded call, and catches every exception a native
// throws, turning it into a Lua error once the C++ objects of the call are gone.
#include <cstddef>
#include <cstring>
#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "platform/luabind/BindingTable.h"
#include "platform/luabind/Number.h"
#include "platform/luabind/State.h"

namespace luabind {
namespace detail {

struct Text {
    const char* data;
    size_t size;
};

template <typename T>
struct Argument;

template <typename T, T (*convert)(double)>
struct NumberArgument {
    using Plain = T;
    static constexpr const char* kExpected = "number";
    static bool read(lua_State* L, int index, T& out) {
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        out = convert(lua_tonumber(L, index));
        return true;
    }
    static T pass(T value) { return value; }
};

template <>
struct Argument<int> : NumberArgument<int, toInt> {};

template <>
struct Argument<float> : NumberArgument<float, toFloat> {};

template <>
struct Argument<bool> {
    using Plain = bool;
    static constexpr const char* kExpected = "boolean";
    static bool read(lua_State* L, int index, bool& out) {
        if (lua_type(L, index) != LUA_TBOOLEAN) return false;
        out = lua_toboolean(L, index) != 0;
        return true;
    }
    static bool pass(bool value) { return value; }
};

struct TextArgument {
    using Plain = Text;
    static constexpr const char* kExpected = "string";
    static bool read(lua_State* L, int index, Text& out) {
        if (lua_type(L, index) != LUA_TSTRING) return false;
        out.data = lua_tolstring(L, index, &out.size);
        return true;
    }
};

template <>
struct Argument<const char*> : TextArgument {
    static const char* pass(Text text) { return text.data; }
};

template <>
struct Argument<std::string> : TextArgument {
    static std::string pass(Text text) { return std::string(text.data, text.size); }
};

template <typename R>
struct Result {  // bool, int and float
    static_assert(std::is_same_v<R, bool> || std::is_same_v<R, int> || std::is_same_v<R, float>,
                  "results may be void, bool, int, float, const char* or std::string");
    using Plain = R;
    static Plain keep(R value) { return value; }
    static void push(lua_State* L, Plain value) {
        if constexpr (std::is_same_v<R, bool>) {
            lua_pushboolean(L, value ? 1 : 0);
        } else {
            lua_pushnumber(L, static_cast<lua_Number>(value));
        }
    }
};

template <>
struct Result<const char*> {
    using Plain = const char*;
    static Plain keep(const char* value) { return value; }
    static void push(lua_State* L, const char* value) { lua_pushstring(L, value != nullptr ? value : ""); }
};

// A std::string result is parked in thread storage while Lua copies it, so no object with a
// destructor sits on the dispatcher's frame if pushing it raises a memory error.
template <>
struct Result<std::string> {
    using Plain = const std::string*;
    static std::string& parking() {
        static thread_local std::string text;
        return text;
    }
    static Plain keep(std::string value) {
        std::string& text = parking();
        text = std::move(value);
        return &text;
    }
    static void push(lua_State* L, Plain value) { lua_pushlstring(L, value->data(), value->size()); }
};

template <>
struct Result<void> {
    using Plain = bool;  // unused
};

template <typename T>
using ArgumentOf = Argument<std::remove_cv_t<std::remove_reference_t<T>>>;

template <typename R>
using ResultOf = Result<std::remove_cv_t<std::remove_reference_t<R>>>;

// Holds what an exception said until the frame that caught it is left.
struct Failure {
    bool failed = false;
    char what[256] = {};
    void set(const char* text) {
        failed = true;
        std::strncpy(what, text != nullptr ? text : "", sizeof what - 1);
    }
};

template <typename R, typename... A>
struct Invoker {
    using Values = std::tuple<typename ArgumentOf<A>::Plain...>;
    static_assert(std::is_trivially_destructible_v<Values>, "argument values must survive a longjmp");

    static int invoke(lua_State* L, const BindingTable::Binding& binding) {
        return call(L, binding, std::index_sequence_for<A...>());
    }

    template <size_t... I>
    static int call(lua_State* L, const BindingTable::Binding& binding, std::index_sequence<I...>) {
        Values values{};
        (void)values;
        int bad = 0;
        const char* expected = nullptr;
        (void)((ArgumentOf<A>::read(L, static_cast<int>(I) + 1, std::get<I>(values)) ||
                (bad = static_cast<int>(I) + 1, expected = ArgumentOf<A>::kExpected, false)) &&
               ...);
        if (bad != 0) return BindingTable::argumentError(L, bad, expected, binding);

        auto function = reinterpret_cast<R (*)(A...)>(binding.function);
        typename ResultOf<R>::Plain result{};
        Failure failure;
        try {
            if constexpr (std::is_void_v<R>) {
                function(ArgumentOf<A>::pass(std::get<I>(values))...);
            } else {
                result = ResultOf<R>::keep(function(ArgumentOf<A>::pass(std::get<I>(values))...));
            }
        } catch (const std::exception& e) {
            failure.set(e.what());
        } catch (...) {
            failure.set("unknown exception");
        }
        if (failure.failed) return BindingTable::nativeError(L, failure.what, binding);
        if constexpr (std::is_void_v<R>) {
            (void)result;
            return 0;
        } else {
            ResultOf<R>::push(L, result);
            return 1;
        }
    }
};

}  // namespace detail

// Sets the global `name` of the state to the native function, replacing what it held.
// Answers false when the state is closed or Lua could not allocate the closure.
template <typename R, typename... A>
bool registerFunction(State& state, const char* name, R (*function)(A...)) {
    return BindingTable::install(state, name, &detail::Invoker<R, A...>::invoke,
                                 reinterpret_cast<BindingTable::Function>(function));
}

template <typename R, typename... A>
bool registerFunction(State& state, const char* name, R (*function)(A...) noexcept) {
    return registerFunction(state, name, static_cast<R (*)(A...)>(function));
}

}  // namespace luabind
