#pragma once
// The inscription: a plaque that slides in from above the screen with the given word
// and a badge telling whether its synonym or its antonym is wanted. It plays one clip
// when the timer starts ("MainTextLoading_MainScene") and another when the level ends
// ("MainTextUnloading_MainScene"), the latter only if the former was played.
//
// Scene values fill the fields before Awake; clips the animation player lacks are
// replaced by small ones of our own so both calls always have something to play.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Sprite.h"
#include "puzzle/animation/MyAnimationCurve.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class RtlText;
}  // namespace engine

class MainTextScript : public engine::Component {
public:
    static constexpr const char* kLoadingClip = "MainTextLoading_MainScene";
    static constexpr const char* kUnloadingClip = "MainTextUnloading_MainScene";

    engine::RtlText* MainText = nullptr;
    engine::Sprite MotaradefSprite;  // synonym badge
    engine::Sprite MotazadSprite;    // antonym badge
    engine::Image* MotaradefAndMotazadImage = nullptr;
    engine::RectTransform* KatibeRectTransform = nullptr;  // the plaque
    float KatibeOutPosition_x = 0.f;
    float KatibeOutPosition_y = 0.f;
    MyAnimationCurve KatibeGoToGameAnimation{nullptr, std::nullopt, 0.6f};
    MyAnimationCurve GoToOutGameAnimation{nullptr, std::nullopt, 0.4f};
    engine::Animation* animation = nullptr;  // on the plaque when unset
    bool isLoaded = false;

    const std::string& Text() const { return text; }
    void Text(std::string_view value);

    void SetMotaradefImage();
    void SetMotazadfImage();
    // Parks the plaque, then after `delay` seconds slides it to (0, 0). `secendWord`
    // is accepted for the callers' sake and not shown.
    void KatibeGoToGame(float delay, std::string_view secendWord);
    void GoOutOfGame();
    void PlayStartTimerAnimation();
    void PlayEndTimerAnimation();

    void Awake() override;

private:
    engine::Task goToGame(float delay);
    void ensureClips();

    std::string text;
    engine::TaskHandle moveTask_;
};
