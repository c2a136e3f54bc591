#include "platform/luabind/StringFormat.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace luabind {
namespace {

constexpr const char* kFlags = "-+ #0";
// Room for one conversion: a number with a 99-character width or precision, or a long double.
constexpr size_t kItemSize = 512;

// The number as a 64-bit integer, cut toward zero; NaN is 0, a number past either end of the
// range is that end.
long long integerOf(lua_Number n) {
    if (std::isnan(n)) return 0;
    if (n >= 9223372036854775807.0) return INT64_MAX;
    if (n <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<long long>(n);
}

// Appends a string in a form that reads back as the same string ("%q").
void addQuoted(lua_State* L, luaL_Buffer* out, int arg) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, arg, &size);
    luaL_addchar(out, '"');
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        switch (c) {
            case '"':
            case '\\':
            case '\n':
                luaL_addchar(out, '\\');
                luaL_addchar(out, c);
                break;
            case '\r':
                luaL_addlstring(out, "\\r", 2);
                break;
            case '\0':
                luaL_addlstring(out, "\\000", 4);
                break;
            default:
                luaL_addchar(out, c);
                break;
        }
    }
    luaL_addchar(out, '"');
}

// Reads the flags, width and precision of one conversion from `spec` (just past its '%') into
// `form` as "%<flags><width><precision>"; returns the position of the conversion character.
const char* readSpec(lua_State* L, const char* spec, std::string& form) {
    const char* p = spec;
    while (*p != '\0' && std::strchr(kFlags, *p) != nullptr) ++p;
    if (static_cast<size_t>(p - spec) > std::strlen(kFlags)) luaL_error(L, "invalid format (repeated flags)");
    for (int digits = 0; digits < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++digits) ++p;
    if (*p == '.') {
        ++p;
        for (int digits = 0; digits < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++digits) ++p;
    }
    if (std::isdigit(static_cast<unsigned char>(*p))) luaL_error(L, "invalid format (width or precision too long)");
    form = "%";
    form.append(spec, static_cast<size_t>(p - spec));
    return p;
}

int format(lua_State* L) {
    const int top = lua_gettop(L);
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* end = text + size;
    int arg = 1;
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    const char* p = text;
    while (p < end) {
        if (*p != '%') {
            luaL_addchar(&out, *p++);
            continue;
        }
        if (*++p == '%') {
            luaL_addchar(&out, *p++);
            continue;
        }
        if (++arg > top) luaL_argerror(L, arg, "no value");
        std::string form;
        p = readSpec(L, p, form);
        const char conversion = *p++;
        char item[kItemSize];
        int written = 0;
        switch (conversion) {
            case 'c':
                form += 'c';
                written = std::snprintf(item, sizeof item, form.c_str(),
                                        static_cast<int>(integerOf(luaL_checknumber(L, arg))));
                break;
            case 'd':
            case 'i':
                form += "ll";
                form += conversion;
                written = std::snprintf(item, sizeof item, form.c_str(), integerOf(luaL_checknumber(L, arg)));
                break;
            case 'o':
            case 'u':
            case 'x':
            case 'X':
                // A negative number prints as its two's complement, as on a 64-bit device.
                form += "ll";
                form += conversion;
                written = std::snprintf(item, sizeof item, form.c_str(),
                                        static_cast<unsigned long long>(integerOf(luaL_checknumber(L, arg))));
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G':
                form += conversion;
                written = std::snprintf(item, sizeof item, form.c_str(), static_cast<double>(luaL_checknumber(L, arg)));
                break;
            case 'q':
                addQuoted(L, &out, arg);
                continue;
            case 's': {
                size_t length = 0;
                const char* s = luaL_checklstring(L, arg, &length);
                if (form.find('.') == std::string::npos && length >= 100) {
                    // No precision and a long string: kept whole, as it is.
                    lua_pushvalue(L, arg);
                    luaL_addvalue(&out);
                    continue;
                }
                form += 's';
                written = std::snprintf(item, sizeof item, form.c_str(), s);
                break;
            }
            default:
                return luaL_error(L, "invalid option '%%%c' to 'format'", conversion);
        }
        // As the library: the item up to its first zero byte (so "%c" of 0 adds nothing).
        if (written > 0) luaL_addlstring(&out, item, std::strlen(item));
    }
    luaL_pushresult(&out);
    return 1;
}

}  // namespace

void installStringFormat(lua_State* L, int stringTable) {
    const int table = stringTable < 0 && stringTable > LUA_REGISTRYINDEX ? lua_gettop(L) + stringTable + 1 : stringTable;
    lua_pushcfunction(L, format);
    lua_setfield(L, table, "format");
}

}  // namespace luabind
