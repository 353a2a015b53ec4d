#pragma once
// A small state machine over clips: states (each with an optional clip), transitions
// fired by triggers (from one state or from any state) and exit transitions taken
// when a Once clip ends. SetTrigger sets a trigger that stays set until a transition
// uses it (in the next Update) or ResetTrigger clears it. onTrigger reports every
// SetTrigger, onStateEntered every state change, so game code can react to either.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Animation.h"

namespace engine {

class Animator : public Component {
public:
    // The first state added is the default state, entered on Start.
    void AddState(std::string name, std::optional<AnimationClip> clip = std::nullopt);
    // from empty: from any state. trigger empty: taken when the state's Once clip
    // (or, without a clip, the state) has played to its end.
    void AddTransition(std::string from, std::string trigger, std::string to);

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // Enters a state at once (false when unknown).
    bool Play(std::string_view state);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return stateTime_; }
    bool HasState(std::string_view state) const;

    Event<const std::string&> onTrigger;
    Event<const std::string&> onStateEntered;

    void Start() override;
    void Update() override;

private:
    struct State {
        std::string name;
        std::optional<AnimationClip> clip;
    };
    struct Transition {
        std::string from, trigger, to;
    };
    const State* Find(std::string_view name) const;
    void Enter(const State& state);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    std::string current_;
    float stateTime_ = 0;
};

}  // namespace engine
