/*
 * Plays one advertisement at a time on a full-screen panel and reports to the caller through the
 * AdShowEvents callbacks. Play creates a game object for the player, builds the panel and starts
 * the countdown task. The countdown sets finished_, which close() reads to decide whether the
 * reward has to be refused. closed_ is shared by close(), OnDestroy and IsPlaying, so that the
 * closed callback goes out once.
 */
#include "ads_analytics/HouseAdPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

HouseAdPlayer* HouseAdPlayer::instance = nullptr;

namespace {
using engine::GameObject;

engine::Text* Label(const char* name, GameObject* parent, engine::Vec2 pos, engine::Vec2 size, int fontSize,
                    engine::Color color) {
    GameObject* t = GameObject::Create(name, parent);
    t->rect().SetSizeDelta(size);
    t->rect().SetAnchoredPosition(pos);
    auto* text = t->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    text->SetWrap(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = color;
    // Labels let taps through; otherwise the caption would cover the close button and take its
    // taps.
    text->raycastTarget = false;
    return text;
}
}  // namespace

void HouseAdPlayer::Play(const AdCreative& creative, AdShowEvents events) {
    if (IsPlaying()) {
        // The refusal goes to the new caller's events; the advertisement already running is not
        // touched.
        if (events.failed) events.failed("another advertisement is playing");
        return;
    }
    auto* go = GameObject::Create(kObjectName);
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<HouseAdPlayer>();
    // The callbacks must be in place before the countdown starts, as it reports through them.
    player->events_ = std::move(events);
    player->build(creative);
    engine::RunTask(player->countdown(), player);
}

// closed_ is part of the test because close() sets it at once, so a closed player no longer counts
// even while its object still exists.
bool HouseAdPlayer::IsPlaying() { return instance && !instance->isDestroying() && !instance->closed_; }

void HouseAdPlayer::Awake() { PublishAs(instance); }

void HouseAdPlayer::OnDestroy() {
    // Taken away without a close (the engine shutting down): the network still answers.
    if (!closed_) {
        closed_ = true;
        if (events_.closed) events_.closed();
    }
}

void HouseAdPlayer::build(const AdCreative& creative) {
    // Sized to the canvas: the panel covers the whole screen and takes every tap.
    gameObject()->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    GameObject* root = GameObject::Create("Panel", gameObject());
    root->rect().Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<engine::Image>()->color = engine::Color{0.06f, 0.05f, 0.09f, 1.f};  // takes every tap

    if (!creative.picture.empty() && creative.width > 0 && creative.height > 0) {
        // Fitted into the upper part of the screen, keeping its proportions.
        const float boxW = 1000.f, boxH = 1080.f;
        // The smaller ratio makes both sides fit. A 2000 by 1080 picture gives min(0.5, 1) = 0.5
        // and is shown at 1000 by 540; small pictures are enlarged by the same rule.
        const float k = std::min(boxW / static_cast<float>(creative.width), boxH / static_cast<float>(creative.height));
        const float w = static_cast<float>(creative.width) * k, h = static_cast<float>(creative.height) * k;
        GameObject* pic = GameObject::Create("Picture", root);
        pic->rect().SetSizeDelta({w, h});
        pic->rect().SetAnchoredPosition({0.f, 260.f});
        auto* image = pic->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Create("file:" + creative.picture, w, h);
        image->raycastTarget = false;
    }
    Label("Title", root, {0.f, -400.f}, {960.f, 120.f}, 60, engine::Color::white())->SetBold(true);
    Label("Text", root, {0.f, -560.f}, {960.f, 200.f}, 44, engine::Color{0.85f, 0.85f, 0.9f, 1.f});
    root->Find("Title")->GetComponent<engine::Text>()->SetText(creative.title);
    root->Find("Text")->GetComponent<engine::Text>()->SetText(creative.text);

    GameObject* badge = GameObject::Create("Countdown", root);
    badge->rect().SetSizeDelta({150.f, 150.f});
    badge->rect().SetAnchoredPosition({420.f, 850.f});
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Create("ad_countdown_disc", 150.f, 150.f);
    disc->raycastTarget = false;
    countdownText_ = Label("Seconds", badge, {0.f, 0.f}, {150.f, 150.f}, 60, engine::Color::white());

    GameObject* b = GameObject::Create("Close", root);
    b->rect().SetSizeDelta({420.f, 140.f});
    b->rect().SetAnchoredPosition({0.f, -800.f});
    b->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_red", 420.f, 140.f);
    close_ = b->AddComponent<engine::Button>();
    close_->onClick.AddListener([this] { close(); });
    closeText_ = Label("Caption", b, {0.f, 0.f}, {400.f, 120.f}, 46, engine::Color::white());
    closeText_->SetText(kCloseText);

    // At least one second, so a creative with zero or negative seconds still shows a countdown
    // before the reward.
    secondsLeft_ = std::max(1, creative.seconds);
    countdownText_->SetText(std::to_string(secondsLeft_));
}

engine::Task HouseAdPlayer::countdown() {
    // Waiting one frame lets Play return to its caller before the opened callback runs.
    co_await engine::NextFrame{};
    if (events_.opened) events_.opened();
    // With 3 seconds the badge shows 3, 2, 1 and 0, and the reward follows directly after the
    // third wait.
    while (secondsLeft_ > 0) {
        // Real time: the game behind it may be paused.
        co_await engine::SecondsRealtime{1.f};
        --secondsLeft_;
        countdownText_->SetText(std::to_string(secondsLeft_));
    }
    // Set before the reward callback, so that if the callback leads to close(), the reward is not
    // refused after being granted.
    finished_ = true;
    if (events_.reward) events_.reward(true);
    // The label's parent is the badge, so the disc disappears together with the number. The panel
    // itself stays until the player taps the button.
    countdownText_->gameObject()->parent()->SetActive(false);
    closeText_->SetText(kRewardText);
    close_->gameObject()->GetComponent<engine::Image>()->sprite = engine::Sprite::Create("button_green", 420.f, 140.f);
}

void HouseAdPlayer::close() {
    if (closed_) return;
    closed_ = true;
    engine::Log::Info(std::string("***:ADM-> House: closed ") + (finished_ ? "after the end" : "early"));
    // Without this the countdown could go on and grant the reward after it has been refused below.
    StopAllTasks();
    if (!finished_ && events_.reward) events_.reward(false);
    // The callbacks are moved to a local so that the last call does not depend on this object,
    // which is already marked for destruction.
    AdShowEvents events = std::move(events_);
    events_ = {};
    engine::Destroy(gameObject());
    // Called last: closed_ is set by now, so IsPlaying answers false and the callback may ask for
    // the next advertisement.
    if (events.closed) events.closed();
}
