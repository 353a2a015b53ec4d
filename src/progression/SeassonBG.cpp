/*
 * Covers the screen with the current season's picture and reports back when a fade has ended.
 * Awake installs Show as the scene manager's cover, so scene changes can wait for the picture
 * before they go on. Show and Hide share one task handle and one fade coroutine, each stopping the
 * fade before it.
 */
#include "progression/SeassonBG.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "persistence/LevelProfileStore.h"
#include "shell/SceneManagment.h"

SeassonBG* SeassonBG::instance = nullptr;

int SeassonBG::CurrentSeasonNumber() {
    std::string group;
    try {
        group = LevelProfileStore::CurrentGroupName();
    } catch (const std::exception&) {
        return 1;
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(group.data(), group.data() + group.size(), n);
    // The whole name has to be a number: "12" gives 12, while "12a", an empty name or a value too
    // large for int gives 1.
    if (ec != std::errc() || end != group.data() + group.size()) return 1;
    return n;
}

engine::Sprite SeassonBG::PictureFor(const std::vector<engine::Sprite>& sprites, int number) {
    if (sprites.empty()) return {};
    // Numbers count from 1. With four pictures, 3 picks index 2, while 0 or 5 falls back to the
    // first.
    if (number < 1 || static_cast<std::size_t>(number) > sprites.size()) return sprites[0];
    return sprites[static_cast<std::size_t>(number) - 1];
}

void SeassonBG::Awake() {
    PublishAs(instance);
    if (group) group->alpha = 0;
    if (content) content->SetActive(false);
    shown_ = false;
    SceneManagment::cover = [](std::function<void()> whenShown) { Show(std::move(whenShown)); };
}

void SeassonBG::OnDestroy() {
    // If another cover has become the instance, its hook is left in place.
    if (instance == this || !instance) SceneManagment::cover = nullptr;
}

bool SeassonBG::IsShown() { return instance && instance->shown_; }

void SeassonBG::Show(std::function<void()> actionCallback) {
    SeassonBG* self = instance;
    // An inactive object cannot be relied on to run a task, so the callback is called directly and
    // a waiting scene change still goes on.
    if (!self || !self->gameObject()->activeInHierarchy()) {
        if (actionCallback) actionCallback();
        return;
    }
    if (self->image) self->image->sprite = PictureFor(self->Sprites, CurrentSeasonNumber());
    if (self->content) self->content->SetActive(true);
    self->shown_ = true;
    // Stopped first so that two fades do not write the alpha in turn.
    engine::StopTask(self->task_);
    self->task_ = self->StartTask(self->fade(1.f, kShowSeconds, std::move(actionCallback), false));
}

void SeassonBG::Hide(std::function<void()> actionCallback) {
    SeassonBG* self = instance;
    if (!self || !self->gameObject()->activeInHierarchy()) {
        if (actionCallback) actionCallback();
        return;
    }
    engine::StopTask(self->task_);
    self->task_ = self->StartTask(self->fade(0.f, kHideSeconds, std::move(actionCallback), true));
}

engine::Task SeassonBG::fade(float target, float seconds, std::function<void()> callback, bool hideAtEnd) {
    if (group) {
        // Starts from the present alpha, so a hide that interrupts a show at 0.6 goes down from
        // 0.6 without a jump. Unscaled time keeps the fade moving while the game is paused.
        const float from = group->alpha;
        for (float t = 0; t < seconds; t += engine::Time::unscaledDeltaTime()) {
            group->alpha = from + (target - from) * (t / seconds);
            co_await engine::NextFrame{};
        }
        group->alpha = target;
    }
    if (hideAtEnd) {
        if (content) content->SetActive(false);
        shown_ = false;
    }
    // Runs last, so after a hide the callback already finds the content inactive and IsShown
    // false.
    if (callback) callback();
}

void SeassonConfig::UpdateBG() {
    if (image) image->sprite = SeassonBG::PictureFor(Sprites, SeassonBG::CurrentSeasonNumber());
}
