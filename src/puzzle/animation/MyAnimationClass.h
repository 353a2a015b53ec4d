#pragma once
// Every timed movement of the screen: tweens of rectangles, numbers in texts and
// panel opacity, and delayed callbacks. Each operation only builds a frame task; the
// caller starts it with Run(task, owner), usually on itself, so the tween stops when
// the owner's object goes away (its callback then never runs).
//
// A tween: on its first step it takes the start value (or applies the given one),
// then each frame sets start + p * change with p = elapsed / time (through the easing
// curve when one is given), adds the frame time and waits a frame; once elapsed
// reaches time it sets the exact target and calls the callback. A time of 0 jumps to
// the target in the first step. A tween whose target element is freed ends quietly.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class MyAnimationClass {
public:
    using Callback = std::function<void()>;
    using Curve = std::optional<engine::AnimationCurve>;

    static engine::TaskHandle Run(engine::Task enumerator, engine::Component* owner);
    static void Stop(engine::TaskHandle enumerator, engine::Component* owner = nullptr);

    // Waits `delay` seconds of game time, then calls `callback` once.
    static engine::Task DelayAction(float delay, Callback callback);

    // Anchored position (x, y).
    static engine::Task MoveRectTransform(engine::RectTransform* rectTransform, engine::Vec2 targetPosition, float time,
                                          Curve transation = std::nullopt, Callback calback = {});
    // World position (x, y); z is set to 0.
    static engine::Task MoveRectTransformPosition(engine::RectTransform* rectTransform, engine::Vec2 targetPosition,
                                                  float time, Curve transation = std::nullopt, Callback calback = {});
    // Size of the rectangle (its sizeDelta: width, height).
    static engine::Task ChangeSizeRectTransform(engine::RectTransform* rectTransform, engine::Vec2 targetSize,
                                                float time, Curve transation = std::nullopt, Callback calback = {});
    // Local scale (x, y); z is set to 0.
    static engine::Task ChangeScaleRectTransform(engine::RectTransform* rectTransform, engine::Vec2 targetScale,
                                                 float time, Curve transation = std::nullopt, Callback calback = {});
    // A plain text showing an integer: counts to `target`, written in decimal.
    static engine::Task ChangeNumberInt(engine::Text* text, int target, float time, Curve transation = std::nullopt,
                                        Callback calback = {});
    // A right-to-left text showing "+N": counts to "+" followed by posiveTarget.
    static engine::Task ChangeNumberInt(engine::RtlText* text, int posiveTarget, float time,
                                        Curve transation = std::nullopt, Callback calback = {});
    // Opacity of a panel, from its current value.
    static engine::Task ChangeCanvasGroupAlpha(engine::CanvasGroup* canvasGroup, float target, float time,
                                               Curve transation = std::nullopt, Callback calback = {});
    // Opacity of a panel, from startNumber (set at once).
    static engine::Task ChangeCanvasGroupAlpha(engine::CanvasGroup* cg1, float startNumber, float target, float time,
                                               Curve transation = std::nullopt, Callback calback = {});
    // Opacity of two panels together, both from startNumber (set at once).
    static engine::Task Change2CanvasGroupAlpha(engine::CanvasGroup* cg1, engine::CanvasGroup* cg2, float startNumber,
                                                float target, float time, Curve transation = std::nullopt,
                                                Callback calback = {});

    // The integer a number text holds ("12", "+12", "-3", surrounding spaces
    // allowed); empty when it holds something else.
    static std::optional<int> ParseNumberText(const std::string& text);
};
