#include "framework/ScriptEngine.h"

#include "framework/ScriptEngineInitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

ScriptEngineInitor* ScriptEngine::s_initor = nullptr;

namespace {

bool crossesIntoLua(const Variant& value) {
    switch (value.getType()) {
        case Variant::TYPE_INT:
        case Variant::TYPE_FLOAT:
        case Variant::TYPE_BOOL:
        case Variant::TYPE_STRING:
            return true;
        default:
            return false;
    }
}

bool setGlobal(luabind::State& state, const std::string& name, const Variant& value) {
    switch (value.getType()) {
        case Variant::TYPE_INT:
            return state.setNumber(name.c_str(), value.getIntValue());
        case Variant::TYPE_FLOAT:
            return state.setNumber(name.c_str(), value.getFloatValue());
        case Variant::TYPE_BOOL:
            return state.setBool(name.c_str(), value.getBoolValue());
        case Variant::TYPE_STRING:
            return state.setString(name.c_str(), value.getStringValue());
        default:
            return false;
    }
}

boost::shared_ptr<Variant> readGlobal(const luabind::State& state, const std::string& name, int type) {
    switch (type) {
        case Variant::TYPE_INT:
            return Variant::create(state.getInt(name.c_str()));
        case Variant::TYPE_FLOAT:
            return Variant::create(state.getFloat(name.c_str()));
        case Variant::TYPE_BOOL:
            return Variant::create(state.getBool(name.c_str()));
        default:
            return Variant::create(state.getString(name.c_str()).c_str());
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
    }
}

void ScriptEngine::initSharedState() {
    // The depth is left alone: it counts the runs in progress, and an initialiser may be
    // installed from inside one.
    for (PooledState& pooled : m_pool) init(*pooled.state);
}

void ScriptEngine::init(luabind::State& state) {
    currentInitor()->extraInit(state);
}

std::string ScriptEngine::loadScript(const char* name) {
    if (name == nullptr) return std::string();
    return m_scripts[name];
}

void ScriptEngine::excute(const std::string& code, const VariantMap* parameters, VariantMap* results) {
    if (m_depth < 0 || m_depth >= static_cast<int>(m_pool.size())) {
        engine::log("script refused: %d runs are already nested", m_depth);
        // Answers as a chunk that failed at once, on a bare state that runs nothing.
        PooledState scratch{std::unique_ptr<luabind::State>(new luabind::State(luabind::Libraries::None)),
                            {}};
        runOn(scratch, nullptr, parameters, results);
        return;
    }
    PooledState& pooled = m_pool[static_cast<size_t>(m_depth)];
    DepthGuard nested(m_depth);
    runOn(pooled, &code, parameters, results);
}

void ScriptEngine::newInstanceExcute(const std::string& code, const VariantMap* parameters,
                                     VariantMap* results) {
    ScriptEngine instance(1);
    instance.excute(code, parameters, results);
}

void ScriptEngine::runOn(PooledState& pooled, const std::string* code, const VariantMap* parameters,
                         VariantMap* results) {
    luabind::State& state = *pooled.state;

    // Cleared first and then set, so a result that is also a parameter starts with its input.
    for (const std::string& earlier : pooled.parameterNames) state.setNil(earlier.c_str());
    pooled.parameterNames.clear();
    if (results != nullptr) {
        for (const auto& entry : *results) {
            if (entry.second && crossesIntoLua(*entry.second)) state.setNil(entry.first.c_str());
        }
    }
    if (parameters != nullptr) {
        for (const auto& entry : *parameters) {
            if (entry.second && setGlobal(state, entry.first, *entry.second)) {
                pooled.parameterNames.push_back(entry.first);
            }
        }
    }

    if (code != nullptr && !state.run(*code)) engine::log("script error: %s", state.lastError().c_str());

    if (results == nullptr) return;
    for (auto& entry : *results) {
        if (entry.second && crossesIntoLua(*entry.second)) {
            entry.second = readGlobal(state, entry.first, entry.second->getType());
        }
    }
}

}  // namespace QuorvelLib
