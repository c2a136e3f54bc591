#include "framework/ScriptEngine.h"

#include <cstring>

#include "framework/ScriptEngineInitor.h"
#include "platform/engine/FreedMemory.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/luabind/Number.h"

namespace QuorvelLib {

ScriptEngineInitor* ScriptEngine::s_initor = nullptr;

namespace {

bool crossesIntoLua(int type) {
    switch (type) {
        case Variant::TYPE_INT:
        case Variant::TYPE_FLOAT:
        case Variant::TYPE_BOOL:
        case Variant::TYPE_STRING:
            return true;
        default:
            return false;
    }
}

// A parameter's value into its input; the input's name and key stay.
void setValue(luabind::Input& input, const ScriptSlot& slot) {
    switch (slot.type) {
        case Variant::TYPE_INT:
            input.type = LUA_TNUMBER;
            input.number = slot.intValue;
            break;
        case Variant::TYPE_FLOAT:
            input.type = LUA_TNUMBER;
            input.number = slot.floatValue;
            break;
        case Variant::TYPE_BOOL:
            input.type = LUA_TBOOLEAN;
            input.number = slot.boolValue ? 1 : 0;
            break;
        default:
            // A string parameter ends at its first zero, as a C text does.
            input.type = LUA_TSTRING;
            input.text = slot.stringValue.c_str();
            input.size = std::strlen(input.text);
            break;
    }
}

luabind::Input inputOf(const ScriptSlot& slot) {
    luabind::Input input;
    input.name = slot.name;
    setValue(input, slot);
    return input;
}

luabind::Input cleared(const char* name) {
    luabind::Input input;
    input.name = name;
    return input;
}

// A result read as its slot's type: a number truncated or narrowed, Lua truth, a string's text
// up to its first zero; a value of another type reads as 0, 0.0 or "".
void readResult(ScriptSlot& slot, const luabind::Output& output) {
    const bool number = output.type == LUA_TNUMBER;
    switch (slot.type) {
        case Variant::TYPE_INT:
            slot.intValue = number ? luabind::toInt(output.number) : 0;
            break;
        case Variant::TYPE_FLOAT:
            slot.floatValue = number ? luabind::toFloat(output.number) : 0.0f;
            break;
        case Variant::TYPE_BOOL:
            slot.boolValue =
                !(output.type == LUA_TNIL || (output.type == LUA_TBOOLEAN && output.number == 0));
            break;
        default:
            if (output.type == LUA_TSTRING) {
                slot.stringValue.assign(output.text.c_str());
            } else {
                slot.stringValue.clear();
            }
            break;
    }
}

// What a run that never started hands back: a result that is also a parameter keeps its input.
void answerRefused(ScriptSlot* slots, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        ScriptSlot& slot = slots[i];
        if (!slot.result || slot.parameter) continue;
        slot.intValue = 0;
        slot.floatValue = 0.0f;
        slot.boolValue = false;
        slot.stringValue.clear();
    }
}

// What a run's inputs and outputs depend on of a slot besides its name and value.
unsigned char layoutOf(const ScriptSlot& slot) {
    return static_cast<unsigned char>((slot.type & 0x0f) | (slot.parameter ? 0x10 : 0) |
                                      (slot.result ? 0x20 : 0));
}

bool isParameter(const std::string& name, const ScriptSlot* slots, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (slots[i].parameter && name == slots[i].name) return true;
    }
    return false;
}

ScriptSlot slotOf(const std::string& name, const Variant& value) {
    ScriptSlot slot;
    slot.name = name.c_str();
    slot.type = value.getType();
    switch (slot.type) {
        case Variant::TYPE_INT:
            slot.intValue = value.getIntValue();
            break;
        case Variant::TYPE_FLOAT:
            slot.floatValue = value.getFloatValue();
            break;
        case Variant::TYPE_BOOL:
            slot.boolValue = value.getBoolValue();
            break;
        default:
            slot.stringValue = value.getStringValue();
            break;
    }
    return slot;
}

boost::shared_ptr<Variant> variantOf(const ScriptSlot& slot) {
    switch (slot.type) {
        case Variant::TYPE_INT:
            return Variant::create(slot.intValue);
        case Variant::TYPE_FLOAT:
            return Variant::create(slot.floatValue);
        case Variant::TYPE_BOOL:
            return Variant::create(slot.boolValue);
        default:
            return Variant::create(slot.stringValue.c_str());
    }
}

// Keeps the depth right however a run ends.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

ScriptEngine* ScriptEngine::sharedScriptEngine() {
    static ScriptEngine* shared = nullptr;
    if (shared == nullptr) {
        shared = new ScriptEngine(kStatePoolSize);
        // Tests start from fresh states with the default initialiser: an initialiser a test
        // installed may be gone by the next test.
        // A screen left behind leaves its scripts' garbage: collected before the director
        // hands the freed memory back after a screen change.
        engine::addFreedMemoryCollector([] { shared->collectGarbage(); });
        engine::Runtime::onReset([] {
            s_initor = nullptr;
            shared->m_inExcuting = false;
            shared->m_scripts.clear();
            shared->openStates(kStatePoolSize);
        });
    }
    return shared;
}

void ScriptEngine::setInitor(ScriptEngineInitor* initor) {
    s_initor = initor;
    sharedScriptEngine()->initSharedState();
}

ScriptEngineInitor* ScriptEngine::currentInitor() {
    if (s_initor == nullptr) s_initor = ScriptEngineInitor::sharedScriptEngineInitor();
    return s_initor;
}

ScriptEngine::ScriptEngine(int stateCount) {
    openStates(stateCount);
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::openStates(int stateCount) {
    m_pool.clear();
    m_pool.resize(static_cast<size_t>(stateCount));
    for (PooledState& pooled : m_pool) {
        pooled.state.reset(new luabind::State(luabind::Libraries::Restricted));
        init(*pooled.state);
        pooled.ranSinceCollection = true;  // what the initialiser left
    }
}

void ScriptEngine::collectGarbage() {
    if (m_depth > 0) return;
    for (PooledState& pooled : m_pool) {
        if (!pooled.ranSinceCollection) continue;
        pooled.state->collectGarbage();
        pooled.ranSinceCollection = false;
    }
}

size_t ScriptEngine::memoryInUse() const {
    size_t bytes = 0;
    for (const PooledState& pooled : m_pool) bytes += pooled.state->memoryInUse();
    return bytes;
}

void ScriptEngine::initSharedState() {
    // The depth is left alone: it counts the runs in progress, and an initialiser may be
    // installed from inside one.
    for (PooledState& pooled : m_pool) {
        init(*pooled.state);
        pooled.ranSinceCollection = true;
    }
}

void ScriptEngine::init(luabind::State& state) {
    currentInitor()->extraInit(state);
}

std::string ScriptEngine::loadScript(const char* name) {
    if (name == nullptr) return std::string();
    return m_scripts[name];
}

ScriptEngine::PooledState* ScriptEngine::pooledForRun() {
    if (m_depth < 0 || m_depth >= static_cast<int>(m_pool.size())) {
        engine::log("script refused: %d runs are already nested", m_depth);
        return nullptr;
    }
    PooledState& pooled = m_pool[static_cast<size_t>(m_depth)];
    pooled.ranSinceCollection = true;
    return &pooled;
}

void ScriptEngine::excute(const std::string& code, const VariantMap* parameters, VariantMap* results) {
    PooledState* pooled = pooledForRun();
    std::vector<ScriptSlot> ownSlots;
    std::vector<boost::shared_ptr<Variant>*> ownTargets;
    std::vector<ScriptSlot>& slots = pooled != nullptr ? pooled->slots : ownSlots;
    std::vector<boost::shared_ptr<Variant>*>& targets =
        pooled != nullptr ? pooled->resultTargets : ownTargets;
    slots.clear();
    targets.clear();
    if (parameters != nullptr) {
        for (const auto& entry : *parameters) {
            if (!entry.second || !crossesIntoLua(entry.second->getType())) continue;
            slots.push_back(slotOf(entry.first, *entry.second));
            slots.back().parameter = true;
            targets.push_back(nullptr);
        }
    }
    if (results != nullptr) {
        for (auto& entry : *results) {
            if (!entry.second || !crossesIntoLua(entry.second->getType())) continue;
            // A parameter of the result's type is read back in place; a result of another type
            // gets a slot of its own, cleared before the parameter is set, so it still starts
            // with the input.
            const int type = entry.second->getType();
            size_t index = 0;
            while (index < slots.size() && !(slots[index].parameter && slots[index].type == type &&
                                             entry.first == slots[index].name)) {
                ++index;
            }
            if (index == slots.size()) {
                slots.push_back(slotOf(entry.first, *entry.second));
                targets.push_back(nullptr);
            }
            slots[index].result = true;
            targets[index] = &entry.second;
        }
    }

    if (pooled != nullptr) {
        runOn(*pooled, code, slots.data(), slots.size());
    } else {
        answerRefused(slots.data(), slots.size());
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        if (targets[i] != nullptr) *targets[i] = variantOf(slots[i]);
    }
}

void ScriptEngine::excuteSlots(const std::string& code, ScriptSlot* slots, size_t count) {
    PooledState* pooled = pooledForRun();
    if (pooled == nullptr) {
        answerRefused(slots, count);
        return;
    }
    runOn(*pooled, code, slots, count);
}

void ScriptEngine::excuteNumbers(const std::string& code, const NumberSlot* numbers, size_t count) {
    if (count > kMaxNumbers) count = kMaxNumbers;
    PooledState* pooled = pooledForRun();
    // A refused run leaves a value that is both parameter and result as it was.
    if (pooled == nullptr) return;
    if (!pooled->sameNumbers(numbers, count)) {
        std::vector<ScriptSlot>& slots = pooled->numberSlots;
        if (slots.size() < count) slots.resize(count);
        for (size_t i = 0; i < count; ++i) {
            ScriptSlot& slot = slots[i];
            slot.name = numbers[i].first;
            slot.literalName = true;
            slot.type = Variant::TYPE_FLOAT;
            slot.parameter = true;
            slot.result = true;
            slot.floatValue = *numbers[i].second;
        }
        runOn(*pooled, code, slots.data(), count);
        for (size_t i = 0; i < count; ++i) *numbers[i].second = slots[i].floatValue;
        return;
    }
    // The inputs are the parameters alone, in order, and so are the outputs. The names are set
    // again: a run through excuteSlots with the same names may have left other addresses.
    DepthGuard nested(m_depth);
    luabind::Input* inputs = pooled->inputs.data();
    luabind::Output* outputs = pooled->outputs.data();
    for (size_t i = 0; i < count; ++i) {
        inputs[i].name = numbers[i].first;
        inputs[i].number = *numbers[i].second;
        outputs[i].name = numbers[i].first;
    }
    const bool ran = runPrepared(*pooled, code, count);
    for (size_t i = 0; i < count; ++i) {
        *numbers[i].second = outputs[i].type == LUA_TNUMBER ? luabind::toFloat(outputs[i].number) : 0.0f;
    }
    if (!ran) reopenAfterMemoryStop(*pooled);
}

void ScriptEngine::newInstanceExcute(const std::string& code, const VariantMap* parameters,
                                     VariantMap* results) {
    ScriptEngine instance(1);
    instance.excute(code, parameters, results);
}

// Names of the slots that are parameters (or results only) are these names, in this order.
bool ScriptEngine::NameKeys::matches(const ScriptSlot* slots, size_t count, bool parameters) const {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!(parameters ? slots[i].parameter : slots[i].result && !slots[i].parameter)) continue;
        if (n == names.size()) return false;
        if (!(slots[i].literalName && literals[n] == slots[i].name) &&
            std::strcmp(names[n].c_str(), slots[i].name) != 0) {
            return false;
        }
        ++n;
    }
    return n == names.size();
}

void ScriptEngine::NameKeys::take(luabind::State& state, const ScriptSlot* slots, size_t count,
                                  bool parameters) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!(parameters ? slots[i].parameter : slots[i].result && !slots[i].parameter)) continue;
        const char* literal = slots[i].literalName ? slots[i].name : nullptr;
        if (n < names.size()) {
            names[n].assign(slots[i].name);
            keys[n] = state.nameKey(slots[i].name);
            literals[n] = literal;
        } else {
            names.emplace_back(slots[i].name);
            keys.push_back(state.nameKey(slots[i].name));
            literals.push_back(literal);
        }
        ++n;
    }
    names.resize(n);
    keys.resize(n);
    literals.resize(n);
}

void ScriptEngine::NameKeys::clear() {
    names.clear();
    keys.clear();
    literals.clear();
}

bool ScriptEngine::PooledState::sameNumbers(const NumberSlot* numbers, size_t count) const {
    if (count == 0 || count != numberCount) return false;
    for (size_t i = 0; i < count; ++i) {
        if (numberNames[i] != numbers[i].first) return false;
    }
    return true;
}

void ScriptEngine::PooledState::keepNumberNames(const ScriptSlot* slots, size_t count) {
    numberCount = 0;
    // Prepared for excuteNumbers: the inputs are the parameters alone, and so are the outputs.
    if (count == 0 || count > kMaxNumbers || lastSlots.size() != count || firstParameterInput != 0 ||
        inputs.size() != count || resultCount != count) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const ScriptSlot& slot = slots[i];
        if (!slot.literalName || slot.type != Variant::TYPE_FLOAT || !slot.parameter || !slot.result) return;
        numberNames[i] = slot.name;
    }
    numberCount = count;
}

// With the same slots as the last run (marks, type and name of each, in order) only the values
// and the names' addresses change: they are written into the kept inputs and outputs in the same
// pass that compares the slots. False at the first slot that differs; the inputs and outputs are
// then built afresh.
bool ScriptEngine::PooledState::takeSameSlots(const ScriptSlot* slots, size_t count) {
    if (lastSlots.size() != count) return false;
    size_t in = 0;
    size_t parameter = firstParameterInput;
    size_t out = 0;
    for (size_t i = 0; i < count; ++i) {
        const ScriptSlot& slot = slots[i];
        const LastSlot& last = lastSlots[i];
        if (last.layout != layoutOf(slot)) return false;
        if (!(slot.literalName && last.literal == slot.name) &&
            std::strcmp(last.name.c_str(), slot.name) != 0) {
            return false;
        }
        if (slot.parameter) {
            luabind::Input& input = inputs[parameter++];
            input.name = slot.name;
            setValue(input, slot);
        } else if (slot.result) {
            inputs[in++].name = slot.name;
        }
        if (slot.result) outputs[out++].name = slot.name;
    }
    return true;
}

void ScriptEngine::runOn(PooledState& pooled, const std::string& code, ScriptSlot* slots, size_t count) {
    DepthGuard nested(m_depth);
    luabind::State& state = *pooled.state;

    // Cleared first and then set, so a result that is also a parameter starts with its input.
    // A formula run again names the parameters of its last run: none of them is cleared, and the
    // names' handles of the last run serve again; with the same slots as its last run only the
    // values change.
    std::vector<luabind::Input>& inputs = pooled.inputs;
    std::vector<luabind::Output>& outputs = pooled.outputs;
    const bool sameLayout = pooled.takeSameSlots(slots, count);
    bool sameParameters = true;
    size_t resultCount = 0;
    if (sameLayout) {
        resultCount = pooled.resultCount;
    } else {
        sameParameters = pooled.parameters.matches(slots, count, true);
        const bool sameResults = pooled.results.matches(slots, count, false);
        inputs.clear();
        if (!sameParameters) {
            const NameKeys& earlier = pooled.parameters;
            for (size_t n = 0; n < earlier.names.size(); ++n) {
                if (isParameter(earlier.names[n], slots, count)) continue;
                inputs.push_back(cleared(earlier.names[n].c_str()));
                inputs.back().key = earlier.keys[n];
            }
            pooled.nextParameters.take(state, slots, count, true);
        }
        const NameKeys& parameters = sameParameters ? pooled.parameters : pooled.nextParameters;
        if (!sameResults) pooled.results.take(state, slots, count, false);

        for (size_t i = 0; i < count; ++i) resultCount += slots[i].result ? 1 : 0;
        if (outputs.size() < resultCount) outputs.resize(resultCount);
        for (size_t i = 0, p = 0, r = 0, o = 0; i < count; ++i) {
            const ScriptSlot& slot = slots[i];
            int key = 0;
            if (slot.parameter) {
                key = parameters.keys[p++];
            } else if (slot.result) {
                key = pooled.results.keys[r++];
                inputs.push_back(cleared(slot.name));
                inputs.back().key = key;
            }
            if (slot.result) {
                outputs[o].name = slot.name;
                outputs[o++].key = key;
            }
        }
        pooled.firstParameterInput = inputs.size();
        pooled.resultCount = resultCount;
        for (size_t i = 0, p = 0; i < count; ++i) {
            if (!slots[i].parameter) continue;
            inputs.push_back(inputOf(slots[i]));
            inputs.back().key = parameters.keys[p++];
        }
        // A run that cleared earlier parameters does not prepare the next one.
        pooled.lastSlots.clear();
        for (size_t i = 0; i < count && sameParameters; ++i) {
            pooled.lastSlots.push_back(
                {layoutOf(slots[i]), slots[i].literalName ? slots[i].name : nullptr, slots[i].name});
        }
        pooled.keepNumberNames(slots, count);
    }

    const bool ran = runPrepared(pooled, code, resultCount);
    for (size_t i = 0, o = 0; i < count; ++i) {
        if (slots[i].result) readResult(slots[i], outputs[o++]);
    }
    if (!sameParameters) std::swap(pooled.parameters, pooled.nextParameters);
    if (!ran) reopenAfterMemoryStop(pooled);
}

inline bool ScriptEngine::runPrepared(PooledState& pooled, const std::string& code, size_t resultCount) {
    luabind::State& state = *pooled.state;
    luabind::Run run;
    run.code = &code;
    run.inputs = pooled.inputs.data();
    run.inputCount = pooled.inputs.size();
    run.outputs = pooled.outputs.data();
    run.outputCount = resultCount;
    // A nested run ends at the latest when the run that nests it must end.
    if (m_depth >= 2) run.notAfter = m_pool[static_cast<size_t>(m_depth - 2)].state->deadline();
    const bool ran = state.run(run);
    if (!ran) engine::log("script error: %s", state.lastError().c_str());
    return ran;
}

void ScriptEngine::reopenAfterMemoryStop(PooledState& pooled) {
    const luabind::State& state = *pooled.state;
    if (state.memoryLimit() > 0 && state.memoryInUse() > state.memoryLimit() / 2 &&
        state.lastError() == "memory limit reached") {
        openAgain(pooled);
    }
}

void ScriptEngine::openAgain(PooledState& pooled) {
    engine::log("script state %d opened again: %zu bytes stayed in use after a memory stop",
                static_cast<int>(&pooled - m_pool.data()), pooled.state->memoryInUse());
    pooled.state.reset(new luabind::State(luabind::Libraries::Restricted));
    // The new state has none of the old one's globals nor its names' handles.
    pooled.parameters.clear();
    pooled.nextParameters.clear();
    pooled.results.clear();
    pooled.lastSlots.clear();
    pooled.numberCount = 0;
    init(*pooled.state);
    pooled.ranSinceCollection = true;
}

}  // namespace QuorvelLib
