/*
 * Samples the current state's clip each Update and moves between states by trigger or at the
 * clip's end. States are looked up by name, and every change goes through Enter, which restarts
 * the clock, samples the first frame and then reports the change. Triggers wait in triggers_ until
 * Update spends them on the first matching transition, in the order added.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(std::string name, std::optional<AnimationClip> clip) {
    for (auto& s : states_)
        if (s.name == name) {
            s.clip = std::move(clip);
            return;
        }
    states_.push_back({std::move(name), std::move(clip)});
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

void Animator::SetTrigger(std::string_view trigger) {
    std::string name(trigger);
    // Setting a pending trigger again adds no second entry, though onTrigger still reports it.
    if (!IsTriggerSet(trigger)) triggers_.push_back(name);
    onTrigger.Invoke(name);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool Animator::HasState(std::string_view state) const { return Find(state) != nullptr; }

const Animator::State* Animator::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::Play(std::string_view state) {
    const State* s = Find(state);
    if (!s) return false;
    Enter(*s);
    return true;
}

void Animator::Enter(const State& state) {
    current_ = state.name;
    stateTime_ = 0;
    if (state.clip) state.clip->Sample(gameObject(), 0);
    // A copy, so a listener that calls Play and changes current_ does not alter the name passed to
    // the others.
    std::string entered = current_;
    onStateEntered.Invoke(entered);
}

void Animator::Start() {
    // A Play made before Start takes precedence over the default state.
    if (current_.empty() && !states_.empty()) Enter(states_.front());
}

void Animator::Update() {
    if (current_.empty()) return;
    const State* state = Find(current_);
    if (!state) return;
    stateTime_ += Time::deltaTime();
    if (state->clip) state->clip->Sample(gameObject(), state->clip->WrapTime(stateTime_));

    // Triggers are tried before exit transitions, and at most one transition is taken per Update.
    for (const auto& t : transitions_) {
        if (t.trigger.empty() || (!t.from.empty() && t.from != current_) || !IsTriggerSet(t.trigger)) continue;
        const State* to = Find(t.to);
        if (!to) continue;
        // Cleared before Enter, so a listener that sets the same trigger again keeps it for the
        // next Update.
        ResetTrigger(t.trigger);
        Enter(*to);
        return;
    }
    // A state without a clip counts as ended on its first Update.
    const bool ended =
        !state->clip || (state->clip->mode == AnimationClip::PlayMode::Once && stateTime_ >= state->clip->length());
    if (!ended) return;
    for (const auto& t : transitions_) {
        if (!t.trigger.empty() || t.from != current_) continue;
        if (const State* to = Find(t.to)) {
            Enter(*to);
            return;
        }
    }
}

}  // namespace engine
