/*
 * Runs groups of actions by turning the composite's own time into a local time for each part. A
 * group retains its parts when initialised and releases them in its destructor; starting it resets
 * its progress, each update drives the parts, and stop() ends those still open. A part's code may
 * stop the whole group in the middle of an update, so the loops compare a saved start count
 * through stillRunning before they go on. Sequence, Spawn and Repeat work from a fraction of their
 * duration, whereas RepeatForever steps its inner action directly by seconds.
 */
#include "platform/engine/CompositeActions.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Timing.h"

namespace engine {
namespace {

// Retains the non-null parts into out; returns the longest and the total duration.
void collect(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out, const char* owner,
             double& total, double& longest) {
    // Only the sums are reset here; parts are appended to out, so callers empty it first.
    total = 0;
    longest = 0;
    for (FiniteTimeAction* a : in) {
        if (!a) {
            log("%s: null action skipped", owner);
            continue;
        }
        // One reference per entry: an action listed twice is retained twice, and releaseAll gives
        // both back.
        a->retain();
        out.push_back(a);
        total += a->getDuration();
        longest = std::max(longest, static_cast<double>(a->getDuration()));
    }
}

// Local time of a part running from start for length, on the composite's time. A part that
// follows another does not go back before its own start; one that has reached its end (within
// the rounding of timeReached) gets exactly 1, and beyond that keeps what an ease gives.
double partTime(double time, double start, double length, bool clampBelow) {
    // The length must not be zero; callers handle instant parts before they get here. With start
    // 0.5 and length 2, time 1.0 gives 0.25, time 2.6 gives 1.05, and time 0.3 gives -0.1, or 0
    // when clamped.
    double local = (time - start) / length;
    if (clampBelow) local = std::max(0.0, local);
    if (local < 1.0 && timeReached(time, start + length)) local = 1.0;
    return local;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

// Copies every part with the given operation; false when one has no copy.
template <typename Op>
bool copyParts(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out, Op op) {
    // The copies are not retained here: createWithVector does that, and after a failure those
    // already made are left to the autorelease pool.
    for (FiniteTimeAction* a : in) {
        FiniteTimeAction* copy = op(a);
        if (!copy) return false;
        out.push_back(copy);
    }
    return true;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* s = new Sequence();
    return finishCreate(s, s->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(actions_);
    double total = 0;
    double longest = 0;
    collect(actions, actions_, "Sequence", total, longest);
    // starts_ runs parallel to actions_. Parts of 0.5, 0 and 1 seconds start at 0, 0.5 and 0.5,
    // with a total of 1.5. The sums stay in double so that rounding does not build up over many
    // parts.
    starts_.clear();
    double start = 0;
    for (FiniteTimeAction* a : actions_) {
        starts_.push_back(start);
        start += a->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> parts;
    if (!copyParts(actions_, parts, [](FiniteTimeAction* a) { return a->clone(); })) return nullptr;
    return createWithVector(parts);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    std::vector<FiniteTimeAction*> backwards(actions_.rbegin(), actions_.rend());
    if (!copyParts(backwards, parts, [](FiniteTimeAction* a) { return a->reverse(); })) return nullptr;
    return createWithVector(parts);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Progress goes back to the first part, so the same sequence can run again, for example as the
    // inner action of a Repeat.
    current_ = 0;
    currentStarted_ = false;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        currentStarted_ = true;
    }
}

bool Sequence::completeCurrent() {
    // Taken before the part runs, because the part's last update may stop the sequence.
    const unsigned run = startCount();
    FiniteTimeAction* part = actions_[current_];
    if (!currentStarted_) {
        part->startWithTarget(target_);
        currentStarted_ = true;
    }
    part->update(1.0f);
    // If the sequence was stopped, its stop() has already stopped this part; going on would stop
    // it twice and start the next part on a sequence that has ended.
    if (!stillRunning(run)) return false;
    part->stop();
    ++current_;
    currentStarted_ = false;
    if (current_ < actions_.size()) {
        actions_[current_]->startWithTarget(target_);
        currentStarted_ = true;
    }
    return stillRunning(run);
}

void Sequence::update(float t) {
    if (!target_) return;
    const double time = static_cast<double>(t) * duration_;
    // One update may pass several parts. With parts of 0.5, 0 and 1 seconds, t = 0.5 is time 0.75:
    // the first two complete in order, and the third gets (0.75 - 0.5) / 1 = 0.25.
    while (current_ < actions_.size()) {
        const double end = starts_[current_] + actions_[current_]->getDuration();
        const bool last = current_ + 1 == actions_.size();
        const bool instant = actions_[current_]->getDuration() <= 0;
        // The last part with a length keeps running past its end (an ease may overshoot);
        // it is completed by stop().
        if ((last && !instant) || !timeReached(time, end)) break;
        if (!completeCurrent()) return;
    }
    // Reached when the last part is instant and has fired, or when there are no parts.
    if (current_ >= actions_.size()) return;
    FiniteTimeAction* part = actions_[current_];
    const double length = part->getDuration();
    // An instant part waits for its time; it never gets a partial update.
    if (length <= 0) return;
    // Only the first part may see a time below 0, as an ease that pulls back before its start
    // produces.
    part->update(static_cast<float>(partTime(time, starts_[current_], length, current_ > 0)));
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        // Cleared before the call, so that a nested stop() does not stop the part again.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

// --- Spawn ------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    Spawn* s = new Spawn();
    return finishCreate(s, s->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(actions_);
    double total = 0;
    double longest = 0;
    collect(actions, actions_, "Spawn", total, longest);
    // One flag per part, in the order of actions_.
    finished_.assign(actions_.size(), false);
    return ActionInterval::initWithDuration(static_cast<float>(longest));
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> parts;
    if (!copyParts(actions_, parts, [](FiniteTimeAction* a) { return a->clone(); })) return nullptr;
    return createWithVector(parts);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    // Each part is reversed where it stands: a shorter part still begins at time 0 in the reversed
    // spawn.
    if (!copyParts(actions_, parts, [](FiniteTimeAction* a) { return a->reverse(); })) return nullptr;
    return createWithVector(parts);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = startCount();
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) {
        a->startWithTarget(target);
        // A part's start may already stop the spawn; the parts after it must then not start.
        if (!stillRunning(run)) return;
    }
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = startCount();
    const double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i];
        const double length = part->getDuration();
        // Shorter parts complete at their own end; the longest run on with the spawn.
        if (length <= 0 || (length < duration_ && timeReached(time, length))) {
            part->update(1.0f);
            if (!stillRunning(run)) return;
            // Marked before stop(), so that a Spawn::stop() called from there passes over this
            // part.
            finished_[i] = true;
            part->stop();
        } else {
            part->update(static_cast<float>(partTime(time, 0, length, false)));
            if (!stillRunning(run)) return;
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// --- Repeat -----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    Repeat* r = new Repeat();
    return finishCreate(r, r->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return false;
    }
    // Retaining first keeps the action alive when it is the one already held.
    action->retain();
    safeRelease(inner_);
    inner_ = action;
    times_ = times;
    // With times 0 the duration is 0 and the inner action is never started, updated or stopped.
    return ActionInterval::initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() { safeRelease(inner_); }

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? Repeat::create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? Repeat::create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

bool Repeat::completeCycle() {
    const unsigned run = startCount();
    inner_->update(1.0f);
    if (!stillRunning(run)) return false;
    // Each cycle is a full stop and start of the inner action, so it can take its starting values
    // afresh.
    inner_->stop();
    ++completed_;
    if (completed_ < times_) inner_->startWithTarget(target_);
    return stillRunning(run);
}

void Repeat::update(float t) {
    if (!target_) return;
    // Time is counted in cycles, not seconds: with 3 times, t = 0.5 is 1.5 cycles, so the first
    // cycle completes and the second gets 0.5.
    const double cycles = static_cast<double>(t) * times_;
    const bool instant = inner_->getDuration() <= 0;
    while (completed_ < times_) {
        const bool last = completed_ + 1 == times_;
        // The last cycle stays open until stop(), so an ease may overshoot in it. An instant inner
        // action never breaks out here and runs all its cycles in one update.
        if (!instant && (last || !timeReached(cycles, completed_ + 1.0))) break;
        if (!completeCycle()) return;
    }
    if (completed_ >= times_) return;
    inner_->update(static_cast<float>(partTime(cycles, completed_, 1.0, completed_ > 0)));
}

void Repeat::stop() {
    if (completed_ < times_) {
        // Set before the inner stop, so that a second stop() finds nothing left to end.
        completed_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

// --- RepeatForever ----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    RepeatForever* r = new RepeatForever();
    return finishCreate(r, r->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return false;
    }
    action->retain();
    safeRelease(inner_);
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? RepeatForever::create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const unsigned run = startCount();
    inner_->step(dt);
    // A step longer than several cycles runs them all; the bound only stops a runaway loop
    // on a cycle of (almost) no length.
    for (int cycle = 0; cycle < 10000 && stillRunning(run) && inner_->isDone(); ++cycle) {
        // Read before the restart, which begins a new elapsed time. With 2.5 seconds elapsed on a
        // cycle of 1, the remaining 1.5 go into the next cycle.
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A cycle without length restarts once per step instead of spinning in this loop.
        if (!stillRunning(run) || over <= 0 || inner_->getDuration() <= 0) return;
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    // Without a target the inner action is not running and needs no stop.
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

}  // namespace engine
