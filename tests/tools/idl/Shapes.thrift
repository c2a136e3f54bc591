// Records for the record tool's own tests: every requiredness, a union, sets, defaults of every
// kind, typedefs, maps whose keys are written as pairs, and a record that nests itself.
namespace cpp records.fixture

enum Colour {
  RED = 1,
  GREEN = 2,
  BLUE = 4
}

typedef list<map<string, Colour>> Palettes

struct Inner {
  1: i32 n = 5,
  2: string s = "inner"
}

struct Shape {
  1: required i32 id,
  2: optional string label,
  3: set<i32> corners,
  4: Palettes palettes,
  5: Colour colour = Colour.GREEN,
  6: list<i16> sizes = [3, 1],
  7: map<string, i32> weights = {"a": 1},
  8: map<bool, string> flags,
  9: map<double, i8> scale,
  10: Inner inner,
  11: optional Inner extra,
  12: binary blob,
  13: map<Colour, i64> byColour,
  14: set<string> tags
}

union Choice {
  1: i32 number,
  2: string word
}

struct Chain {
  1: list<Chain> links
}
