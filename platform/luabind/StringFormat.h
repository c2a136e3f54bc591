#pragma once
// string.format for every state that opens the string library. It formats as Lua 5.1's own
// (the same conversions, flags, width and precision, and the same errors), except that the
// integer conversions (%d %i %o %u %x %X %c) take their number through a 64-bit integer rather
// than the platform's C `long`: on a 32-bit device `long` holds 32 bits, and the library's cast
// would print 3000000000 as 2147483647 (the cast of an out-of-range number is undefined). A
// number is cut toward zero; one beyond the 64-bit range prints as the range's nearest end.
#include <lua.hpp>

namespace luabind {

// Puts the function into the string library table at the given stack index.
void installStringFormat(lua_State* L, int stringTable);

}  // namespace luabind
