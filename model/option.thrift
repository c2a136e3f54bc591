// Optional value wrappers. Every field of a record is always written, so a request that must say
// "no value" wraps the value with an explicit IsDefined switch.

namespace cpp clubsim.structs

struct OptString {
  10: string Value,
  20: bool IsDefined = false
}

struct OptI32 {
  10: i32 Value,
  20: bool IsDefined = false
}

struct OptI16 {
  10: i16 Value,
  20: bool IsDefined = false
}

struct OptByte {
  10: i8 Value,
  20: bool IsDefined = false
}

struct OptBool {
  10: bool Value,
  20: bool IsDefined = false
}

struct OptDouble {
  10: double Value,
  20: bool IsDefined = false
}
