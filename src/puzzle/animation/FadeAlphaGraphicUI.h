#pragma once
// Fades a picture's or a text's alpha (its colour otherwise kept) over `duration`
// seconds, running on the graphic's own object, then calls `callback`. A duration
// of 0 calls the callback at once and leaves the colour as it was.
#include <functional>

#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"

class FadeAlphaGraphicUI {
public:
    static engine::TaskHandle CrossFadeAlphaFixed(engine::Graphic* graphic, float alpha, float duration,
                                                  std::function<void()> callback = {});
};
