#pragma once
// An interface for objects that want to hear from the script engine. Nothing reports to it
// yet, so it holds only its destructor, kept pure so that the interface stays abstract.

namespace QuorvelLib {

class ScriptEngineDelegate {
public:
    virtual ~ScriptEngineDelegate() = 0;
};

inline ScriptEngineDelegate::~ScriptEngineDelegate() = default;

}  // namespace QuorvelLib
