/*
 * Blends a graphic's colour frame by frame towards the same colour with another alpha, in a task
 * that the public function starts with the graphic as its owner.
 */
#include "puzzle/animation/FadeAlphaGraphicUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

engine::Task Fade(engine::ObjectRef<engine::Graphic> target, float alpha, float duration,
                  std::function<void()> callback) {
    engine::Graphic* graphic = target.get();
    if (!graphic) co_return;
    const engine::Color c0 = graphic->color;
    const engine::Color c1 = c0.WithAlpha(alpha);
    float counter = 0;
    while (counter < duration) {
        counter += engine::Time::deltaTime();
        // The cap stops an overshoot: 0.52 s into a 0.5 s fade gives 1, not 1.04.
        graphic->color = engine::Color::Lerp(c0, c1, std::min(counter / duration, 1.f));
        co_await engine::NextFrame{};
        // The graphic may vanish during the wait; the fade then ends without the callback.
        if (!(graphic = target.get())) co_return;
    }
    if (callback) callback();
}

}  // namespace

engine::TaskHandle FadeAlphaGraphicUI::CrossFadeAlphaFixed(engine::Graphic* graphic, float alpha, float duration,
                                                           std::function<void()> callback) {
    if (!graphic) return {};
    return engine::RunTask(Fade(graphic, alpha, duration, std::move(callback)), graphic);
}
