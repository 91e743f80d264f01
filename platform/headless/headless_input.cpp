/*
 * Replays a parsed key script one step at a time, each step first owing a number of empty polls.
 * read_key runs through pen, joystick and break steps until it reaches a key or the end.
 * break_requested consumes a step only when a break step is next. Both share next_, polls_owed_
 * and step_started_, so idle polls count across either kind of call.
 */
#include "platform/headless/headless_input.h"

#include <utility>

#include "platform/failure.h"

namespace dova {

HeadlessInput::HeadlessInput(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {
    // A final end step is guaranteed, so steps_[next_] never runs past the vector. An empty script
    // ends on the first poll.
    if (steps_.empty() || steps_.back().kind != ScriptStep::Kind::end) steps_.push_back({});
}

std::optional<Key> HeadlessInput::read_key() {
    for (;;) {
        const ScriptStep& step = steps_[next_];
        // The owed polls are loaded once per step, and step_started_ keeps later polls from
        // reloading them. A step with 2 owed polls makes the next two polls return nothing and the
        // third act on it.
        if (!step_started_) {
            polls_owed_ = step.empty_polls_before;
            step_started_ = true;
        }
        if (polls_owed_ > 0) {
            --polls_owed_;
            ++empty_polls_;
            return std::nullopt;
        }
        switch (step.kind) {
            case ScriptStep::Kind::end:
                // next_ is not advanced, so every later poll throws again.
                throw ProgramEnd{ProgramEnd::Reason::script_finished};
            case ScriptStep::Kind::key:
                step_started_ = false;
                ++next_;
                return step.key;
            case ScriptStep::Kind::pen:
                // Like the hardware latch: a press counts only while capture is on.
                if (pen_events_on_) pen_latch_ = PenPress{step.x, step.y};
                // Device steps take no poll of their own; once their owed polls are used up, the
                // loop goes straight on to the next step.
                break;
            case ScriptStep::Kind::joystick:
                joystick_ = {step.x, step.y};
                break;
            case ScriptStep::Kind::ctrl_break:
                break_latch_ = true;
                break;
        }
        step_started_ = false;
        ++next_;
    }
}

bool HeadlessInput::break_requested() {
    // A break latched by read_key is answered first, and only once.
    if (std::exchange(break_latch_, false)) return true;
    const ScriptStep& step = steps_[next_];
    // A key ahead of the break must be read by read_key before this can reach it.
    if (step.kind != ScriptStep::Kind::ctrl_break) return false;
    if (!step_started_) {
        polls_owed_ = step.empty_polls_before;
        step_started_ = true;
    }
    if (polls_owed_ > 0) {
        --polls_owed_;
        ++empty_polls_;
        return false;
    }
    step_started_ = false;
    ++next_;
    return true;
}

void HeadlessInput::light_pen_events(bool on) {
    pen_events_on_ = on;
    // Turning capture off drops any press already latched.
    if (!on) pen_latch_.reset();
}

std::optional<PenPress> HeadlessInput::light_pen_query() {
    return std::exchange(pen_latch_, std::nullopt);
}

}  // namespace dova
