#pragma once
// An attention animation on an aid button: the timer-reset button while stars are
// being lost (clip 0 at two stars, clip 1 at one), the undo button when the word on
// the dish is wrong (clip 0). Hiding puts the button back as it was: white, scale 1.
//
// `clips` are scene values; when the scene gives none, two looping clips of our own
// are used (0: a slow pulse, 1: a quicker, larger pulse with a warm tint).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Animation.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class GameUIButtonAllert : public engine::Component {
public:
    std::vector<engine::AnimationClip> clips;
    engine::Animation* animation = nullptr;          // on the button; added when unset
    engine::Image* image = nullptr;                  // the button's image
    engine::RectTransform* rectTransform = nullptr;  // the button's rectangle
    bool AllertIsShow = false;
    int currentIndexClip = 0;

    // Nothing when the same clip already plays; an index with no clip is refused
    // (logged) and changes nothing.
    void ShowAllert(int clipIndex);
    void HideAllert();

    // The two clips used when the scene gives none.
    static std::vector<engine::AnimationClip> DefaultClips();

    void Awake() override;
};
