#pragma once
// A timed action that fills or empties a loading bar: it moves the bar's percent linearly from
// what the bar shows when the action starts to the target over the action's duration. The match
// playback and the result screens animate their bars with it. On a node that is not a loading
// bar it runs for its duration and changes nothing. It clamps nothing; the bar keeps its percent
// within 0 to 100 itself.
#include "platform/engine/Action.h"

namespace QuorvelLib {

class CCLengthTo : public engine::ActionInterval {
public:
    // Autoreleased.
    static CCLengthTo* create(float duration, float length);
    bool initWithDuration(float duration, float length);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "CCLengthTo"; }

    // A new action (autoreleased) of the same duration that empties the bar to 0. The engine's
    // const reverse (null) is left as it is, so composites cannot reverse this action.
    using engine::ActionInterval::reverse;
    virtual CCLengthTo* reverse();

    // The percent to reach (the action's node is getTarget()).
    float getLength() const { return target_; }
    float getStart() const { return start_; }
    float getSpan() const { return span_; }

protected:
    CCLengthTo() = default;
    ~CCLengthTo() override = default;

private:
    float target_ = 0.0f;
    float start_ = 0.0f;
    // start - target
    float span_ = 0.0f;
};

}  // namespace QuorvelLib
