/*
 * Builds tweens as coroutine tasks for rectangles, number texts and canvas groups. The public
 * functions only choose what is read and written and return a task; Run starts it with an owner
 * and gives the handle that Stop takes. Three private coroutines share one pattern: note the start
 * value, write an interpolated value on each frame, then write the exact target and call the
 * callback. They hold their targets through ObjectRef and look them up after each wait, so a
 * target that disappears ends the tween quietly.
 */
#include "puzzle/animation/MyAnimationClass.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

using engine::CanvasGroup;
using engine::NextFrame;
using engine::ObjectRef;
using engine::RectTransform;
using engine::Task;
using engine::Vec2;

namespace {

using Curve = MyAnimationClass::Curve;
using Callback = MyAnimationClass::Callback;

// Callers ask only while elapsed < time, so time is above 0 here and p stays below 1. Without a
// curve the motion is linear. A curve's result is not clamped, so it may overshoot the target on
// the way.
float Progress(float elapsed, float time, const Curve& transation) {
    const float p = elapsed / time;
    return transation ? transation->Evaluate(p) : p;
}

// The shared tween of the four rectangle operations: only the property differs.
using Vec2Get = Vec2 (*)(const RectTransform&);
using Vec2Set = void (*)(RectTransform&, Vec2);

// The getter and setter are plain function pointers, so the lambdas passed in must capture
// nothing. A time of 0 or less skips the loop: the target value is set and the callback runs
// without waiting for a frame.
Task TweenVec2(ObjectRef<RectTransform> target, Vec2Get get, Vec2Set set, Vec2 targetValue, float time,
               Curve transation, Callback calback) {
    RectTransform* rt = target.get();
    if (!rt) co_return;
    float elapsed = 0;
    const Vec2 start = get(*rt);
    const Vec2 change = targetValue - start;
    // The value is written before the time is added, so the first pass shows the start value. With
    // time 1 and frames of 0.4 s the progress is 0, 0.4, 0.8, and the line after the loop sets the
    // exact target.
    while (elapsed < time) {
        set(*rt, start + change * Progress(elapsed, time, transation));
        elapsed += engine::Time::deltaTime();
        co_await NextFrame{};
        // The raw pointer must not be used across the wait, so it is fetched again. If the
        // rectangle is gone, the callback is not called.
        if (!(rt = target.get())) co_return;
    }
    set(*rt, targetValue);
    if (calback) calback();
}

// Zero also gets the sign, as "+0"; a negative number brings its own minus.
std::string NumberText(long long value, bool plus) {
    std::string digits = std::to_string(value);
    return plus && value >= 0 ? "+" + digits : digits;
}

// Counting starts from the number the text shows now, so the text itself holds the state between
// two runs. A text that can't be read as a number counts from 0 and logs a warning.
Task TweenNumber(ObjectRef<engine::Text> target, int targetValue, bool plus, float time, Curve transation,
                 Callback calback) {
    engine::Text* text = target.get();
    if (!text) co_return;
    float elapsed = 0;
    int start = 0;
    if (auto parsed = MyAnimationClass::ParseNumberText(text->text())) {
        start = *parsed;
    } else {
        engine::Log::Warning("ChangeNumberInt: \"" + text->text() + "\" on '" +
                             (text->gameObject() ? text->gameObject()->path() : std::string("?")) +
                             "' is not a number; counting from 0");
    }
    // The difference of two ints may not fit an int: from -2000000000 to 2000000000 it is
    // 4000000000.
    const long long change = static_cast<long long>(targetValue) - start;
    while (elapsed < time) {
        // The product is taken in double, since a float can't hold every large int. trunc rounds
        // towards zero: from 10 to 0 at progress 0.25 the value 7.5 shows as 7.
        const double value = start + static_cast<double>(Progress(elapsed, time, transation)) * change;
        text->SetText(NumberText(static_cast<long long>(std::trunc(value)), plus));
        elapsed += engine::Time::deltaTime();
        co_await NextFrame{};
        if (!(text = target.get())) co_return;
    }
    text->SetText(NumberText(targetValue, plus));
    if (calback) calback();
}

// Drives one or two groups with a single value. Either may be null, and if one disappears midway
// the other carries on to the target.
Task TweenAlpha(ObjectRef<CanvasGroup> cg1, ObjectRef<CanvasGroup> cg2, std::optional<float> startNumber,
                float targetValue, float time, Curve transation, Callback calback) {
    CanvasGroup* a = cg1.get();
    CanvasGroup* b = cg2.get();
    if (!a && !b) co_return;
    float elapsed = 0;
    float start;
    if (startNumber) {
        start = *startNumber;
        if (a) a->alpha = start;
        if (b) b->alpha = start;
    } else {
        // Without a given start the first group's alpha counts, or the second's when there is no
        // first. The check above ensures that one of them exists.
        start = a ? a->alpha : b->alpha;
    }
    const float change = targetValue - start;
    while (elapsed < time) {
        const float value = start + Progress(elapsed, time, transation) * change;
        if (a) a->alpha = value;
        if (b) b->alpha = value;
        elapsed += engine::Time::deltaTime();
        co_await NextFrame{};
        a = cg1.get();
        b = cg2.get();
        // Only the loss of both groups ends the tween early and drops the callback.
        if (!a && !b) co_return;
    }
    if (a) a->alpha = targetValue;
    if (b) b->alpha = targetValue;
    if (calback) calback();
}

// No target is watched here, so whatever the callback captures must still be valid when the delay
// ends.
Task Delay(float delay, Callback callback) {
    co_await engine::Seconds{delay};
    if (callback) callback();
}

}  // namespace

engine::TaskHandle MyAnimationClass::Run(engine::Task enumerator, engine::Component* owner) {
    return engine::RunTask(std::move(enumerator), owner);
}

// The handle alone identifies the task; the owner argument is ignored.
void MyAnimationClass::Stop(engine::TaskHandle enumerator, engine::Component*) { engine::StopTask(enumerator); }

engine::Task MyAnimationClass::DelayAction(float delay, Callback callback) { return Delay(delay, std::move(callback)); }

engine::Task MyAnimationClass::MoveRectTransform(RectTransform* rectTransform, Vec2 targetPosition, float time,
                                                 Curve transation, Callback calback) {
    return TweenVec2(
        rectTransform, [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, targetPosition, time, std::move(transation),
        std::move(calback));
}

engine::Task MyAnimationClass::MoveRectTransformPosition(RectTransform* rectTransform, Vec2 targetPosition, float time,
                                                         Curve transation, Callback calback) {
    return TweenVec2(
        rectTransform, [](const RectTransform& r) { return r.position().xy(); },
        [](RectTransform& r, Vec2 v) {
            r.SetPosition(engine::Vec3{v, 0.f});
        },
        targetPosition, time, std::move(transation), std::move(calback));
}

engine::Task MyAnimationClass::ChangeSizeRectTransform(RectTransform* rectTransform, Vec2 targetSize, float time,
                                                       Curve transation, Callback calback) {
    return TweenVec2(
        rectTransform, [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); }, targetSize, time, std::move(transation),
        std::move(calback));
}

engine::Task MyAnimationClass::ChangeScaleRectTransform(RectTransform* rectTransform, Vec2 targetScale, float time,
                                                        Curve transation, Callback calback) {
    return TweenVec2(
        rectTransform, [](const RectTransform& r) { return r.localScale().xy(); },
        [](RectTransform& r, Vec2 v) {
            r.SetLocalScale(engine::Vec3{v.x, v.y, 0.f});
        },
        targetScale, time, std::move(transation), std::move(calback));
}

engine::Task MyAnimationClass::ChangeNumberInt(engine::Text* text, int target, float time, Curve transation,
                                               Callback calback) {
    return TweenNumber(text, target, false, time, std::move(transation), std::move(calback));
}

// The pointer's static type picks the overload: an RtlText passed as a Text* would count without
// the plus sign.
engine::Task MyAnimationClass::ChangeNumberInt(engine::RtlText* text, int posiveTarget, float time, Curve transation,
                                               Callback calback) {
    return TweenNumber(static_cast<engine::Text*>(text), posiveTarget, true, time, std::move(transation),
                       std::move(calback));
}

// Starts from the alpha the group has at that moment, so a fade that follows an interrupted one
// does not jump.
engine::Task MyAnimationClass::ChangeCanvasGroupAlpha(CanvasGroup* canvasGroup, float target, float time,
                                                      Curve transation, Callback calback) {
    return TweenAlpha(canvasGroup, nullptr, std::nullopt, target, time, std::move(transation), std::move(calback));
}

// Sets the group to startNumber first, whatever its alpha was.
engine::Task MyAnimationClass::ChangeCanvasGroupAlpha(CanvasGroup* cg1, float startNumber, float target, float time,
                                                      Curve transation, Callback calback) {
    return TweenAlpha(cg1, nullptr, startNumber, target, time, std::move(transation), std::move(calback));
}

engine::Task MyAnimationClass::Change2CanvasGroupAlpha(CanvasGroup* cg1, CanvasGroup* cg2, float startNumber,
                                                       float target, float time, Curve transation, Callback calback) {
    return TweenAlpha(cg1, cg2, startNumber, target, time, std::move(transation), std::move(calback));
}

// Reads back what NumberText writes, so "+12" gives 12. Blanks and tabs around the number are
// allowed; an empty text or a lone "+" gives nullopt.
std::optional<int> MyAnimationClass::ParseNumberText(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    // from_chars accepts a minus but no plus, so the plus is skipped by hand.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // The whole text must be used up: "12a" and "1 000" fail here, and so does "3000000000", which
    // is out of range for an int.
    if (ec != std::errc() || ptr != text.data() + e) return std::nullopt;
    return value;
}
