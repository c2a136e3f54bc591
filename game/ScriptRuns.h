#pragma once
// The three ways club rules run a Lua chunk from the data tables through the shared script
// engine: a filter that sets the boolean "result", a sorter that sets the number "result",
// and an effect formula that reads and assigns named numbers. Every run starts with "result"
// cleared, so a chunk that fails or assigns nothing admits nothing and rates 0; an effect
// value the formula does not assign, or a formula that fails, keeps its input.
#include <initializer_list>
#include <string>
#include <utility>

namespace tq {

bool runFilterScript(const std::string& code);
float runSorterScript(const std::string& code);

// Name (a literal) and value of one number of an effect formula (six at most); the value is
// read back in place. A run makes no Variant, map or other allocation of its own.
using EffectValues = std::initializer_list<std::pair<const char*, float*>>;
void runEffectScript(const std::string& code, const EffectValues& values);

}  // namespace tq
