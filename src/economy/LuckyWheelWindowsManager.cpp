/*
 * Runs a prize wheel whose outcome is drawn before the wheel moves, so the animation only has to
 * end on the chosen segment. Build creates the objects and fills the fields that setUp reads from
 * Awake; Show then supplies the time from which the next wait is counted. A prize spin goes from
 * OnClickSpinWheel through SpiningWheel to turn, whose callback grants the coins and schedules
 * followUp, which closes the window or offers one more spin for an ad. isLock blocks further
 * spins, spinning marks a turn under way, and the shared OnBackEventListener::AllowToBack keeps
 * Hide from closing the window until followUp runs.
 */
#include "economy/LuckyWheelWindowsManager.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "economy/FreeCoinButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"
#include "shell/WindowFrame.h"

LuckyWheelWindowsManager* LuckyWheelWindowsManager::instance = nullptr;

namespace {
using K = Enums::SPPKey;
// The pointer position and the radius of the prize labels in Build are derived from this too, so a
// new size moves them along with the image.
constexpr float kWheelSize = 760.f;
}  // namespace

LuckyWheelWindowsManager::UtcTime LuckyWheelWindowsManager::MinTime() {
    // 0001-01-01T00:00:00: 719162 days before 1970-01-01.
    return UtcTime(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::hours(-24 * 719162)));
}

std::string LuckyWheelWindowsManager::FormatTime(UtcTime value) {
    // floor rather than a truncating cast keeps the time of day non-negative before 1970: one hour
    // before the epoch gives day -1 and 23:00:00, not day 0 and minus one hour. Fractions of a
    // second are dropped below.
    const auto days = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day ymd{std::chrono::sys_days(days.time_since_epoch())};
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(value - days).count();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return text;
}

// In each pair x is the coins and y the weight. The weights add up to 100 here, but CalcPDF
// divides by their sum, so other totals work too.
std::vector<engine::Vec2> LuckyWheelWindowsManager::DefaultPrizes() {
    return {{10, 30}, {20, 25}, {30, 15}, {50, 10}, {75, 8}, {100, 6}, {150, 4}, {250, 2}};
}

// Turns the weights into consecutive inclusive ranges on a scale of 1000. The default prizes give
// {0,300}, {301,550}, {551,700} and so on up to {981,1000}. With a total of zero no division takes
// place and each share is 0.
std::vector<Values2D<int>> LuckyWheelWindowsManager::CalcPDF(const std::vector<engine::Vec2>& items) {
    double total = 0;
    for (const auto& it : items) total += it.y;
    std::vector<Values2D<int>> ranges;
    double cumulative = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const float p = total > 0 ? static_cast<float>(items[k].y / total) : 0.f;  // single precision, as drawn
        cumulative += static_cast<double>(p);
        const int upper = static_cast<int>(std::trunc(cumulative * 1000.0));
        // Starting one past the previous upper bound keeps the ranges from overlapping. After the
        // first item, a weight of zero gives an upper bound one below the lower, which no draw can
        // match.
        const int lower = k == 0 ? 0 : ranges.back().b + 1;
        ranges.push_back({lower, upper});
    }
    return ranges;
}

// Returns the first range that holds the draw: with the default prizes 560 lies in {551,700} and
// gives index 2.
int LuckyWheelWindowsManager::IndexForDraw(const std::vector<Values2D<int>>& ranges, int draw,
                                           const std::function<int(int)>& fallback) {
    for (std::size_t k = 0; k < ranges.size(); ++k)
        if (ranges[k].a <= draw && draw <= ranges[k].b) return static_cast<int>(k);
    // Reached when no range holds the draw, for example when all weights are zero and the draw is
    // above 0. The fallback gets the number of items and picks the index itself.
    return fallback(static_cast<int>(ranges.size()));
}

int LuckyWheelWindowsManager::GetRandomCoinIndex() const {
    const int draw = engine::Random::Range(0, 1000);  // 0..999
    return IndexForDraw(randomRange, draw, [](int n) { return engine::Random::Range(0, n); });
}

// Two full turns plus the way to the item, in either direction. For item 3 of 8 at 45 degrees the
// results are 855 and -945, which are both 135 degrees on the circle. The two directions agree
// only while count * perItem is 360, so the number of prizes should divide 360.
float LuckyWheelWindowsManager::TargetAngle(SpinDirection direction, int item, int count, float perItem) {
    if (direction == SpinDirection::Left2Right) return 2 * 360.f + perItem * static_cast<float>(item);
    return -(2 * 360.f) - perItem * static_cast<float>(count - item);
}

void LuckyWheelWindowsManager::Awake() {
    // The first window to wake stays the published one; a later one does not replace it.
    if (!instance) PublishAs(instance);
    WindowManger::Awake();
    setUp();
}

void LuckyWheelWindowsManager::OnDestroy() {
    // The pushed back action captures this, so it must not outlive the window.
    if (backPushed_) OnBackEventListener::PopAction("LuckyWheelWindowsManager");
}

void LuckyWheelWindowsManager::setUp() {
    if (CloseButton) {
        // Clearing first means that a repeated setUp does not leave two handlers on one click.
        CloseButton->onClick.RemoveAllListeners();
        CloseButton->onClick.AddListener([this] { Hide(); });
    }
    // Stops at the shorter of the two lists, so a missing label or prize is skipped. Amounts are
    // cut to whole coins, as they are when the prize is chosen.
    for (std::size_t k = 0; k < NormalWheelText.size() && k < prizeItems.size(); ++k)
        NormalWheelText[k]->SetText(std::to_string(static_cast<int>(prizeItems[k].x)));
    spinning = false;
    // Whole-number division, the same as in Build, so that the target angles match the label
    // positions: 8 prizes give 45 degrees. The empty case avoids a division by zero.
    anglePerItem = prizeItems.empty() ? 0.f : static_cast<float>(360 / static_cast<int>(prizeItems.size()));
    randomRange = CalcPDF(prizeItems);
    if (RotateBatton) {
        RotateBatton->onClick.RemoveAllListeners();
        RotateBatton->onClick.AddListener([this] { OnClickSpinWheel(); });
    }
    nowUTC = MinTime();
}

// Can be called again while the window is open: the back action is pushed only once, while the
// callback, the time and the spin state are replaced.
void LuckyWheelWindowsManager::Show(UtcTime now, std::function<void()> hideCallBack) {
    showMethod_HiddenCallBack = std::move(hideCallBack);
    if (!backPushed_) {
        // The back key gets _hide and not Hide, because by then its entry is already off the stack
        // and Hide would pop a second one.
        OnBackEventListener::PushAction([this] { _hide(); });
        backPushed_ = true;
    }
    nowUTC = now;
    isFirst = true;
    isLock = false;
    // The opening turn: 200 to 399 degrees in one second, no prize.
    engine::StopTask(turnTask_);
    // Without a callback, turn uses the LoadWheel curve. The previous turn is stopped first, since
    // two running turns would both write the wheel's rotation.
    turnTask_ = engine::RunTask(turn(1.f, static_cast<float>(engine::Random::Range(200, 400)), nullptr), this);
    if (ForceRemoteConfig) ForceRemoteConfig();
    WindowManger::Show(true);
}

void LuckyWheelWindowsManager::OnWindowShown() {
    // The hand hint appears only the first time the wheel is opened; the stored flag keeps it away
    // after that.
    if (!SecurePlayerPrefs::GetBool(K::FisrtOpenedLuckyWheel, false)) {
        SecurePlayerPrefs::SetBool(K::FisrtOpenedLuckyWheel, true);
        PlayerDataCommit::SaveOrDefer();
        if (HandFinger) HandFinger->SetActive(true);
    }
}

void LuckyWheelWindowsManager::OnWindowHidden() {
    if (showMethod_HiddenCallBack) {
        // The member is emptied before the call, so a callback that calls Show again can store a
        // new callback without having it wiped here.
        auto callback = std::move(showMethod_HiddenCallBack);
        showMethod_HiddenCallBack = {};
        callback();
    }
}

void LuckyWheelWindowsManager::Hide() {
    // Does nothing from the start of a prize spin until followUp, so the window cannot be closed
    // this way before the prize is granted.
    if (!OnBackEventListener::AllowToBack) return;
    if (backPushed_) {
        // Popping has to come before _hide, which clears the flag that tells whether there is an
        // entry to pop.
        OnBackEventListener::PopAction("LuckyWheelWindowsManager");
        backPushed_ = false;
    }
    _hide();
}

void LuckyWheelWindowsManager::_hide() {
    backPushed_ = false;  // popped by the back key, or by Hide
    nowUTC = MinTime();
    if (HandFinger) HandFinger->SetActive(false);
    WindowManger::Hide();
}

void LuckyWheelWindowsManager::OnClickSpinWheel() {
    if (isLock || !IsOpened) return;
    // The wait starts now, from the network time the window was opened with, and is
    // kept before the prize is granted: closing the game mid-spin gives no free spin.
    SecurePlayerPrefs::SetString(K::SavedLuckySpineTimeout, FormatTime(nowUTC + std::chrono::hours(kWaitHours)));
    PlayerDataCommit::SaveOrDefer();
    FreeCoinButton::timerTimeout = std::chrono::hours(kWaitHours);
    FreeCoinButton::timerActiving = std::chrono::system_clock::now();
    if (StartFreeCoinCountdown) StartFreeCoinCountdown(std::chrono::hours(kWaitHours));
    if (HandFinger) HandFinger->SetActive(false);
    // Integer division of 100..49999 by 100..199; only the parity of the quotient matters. 25000 /
    // 150 is 166, which is even and gives Right2Left. The direction has no influence on the prize.
    const int q = engine::Random::Range(100, 50000) / engine::Random::Range(100, 200);
    const SpinDirection direction = q % 2 == 1 ? SpinDirection::Left2Right : SpinDirection::Right2Left;
    // Runs when the wheel has stopped. selectedCoin was set by SpiningWheel before the turn began,
    // and the lock keeps another spin from changing it meanwhile.
    SpiningWheel(direction, [this] {
        // One prize, one commit of the store.
        PlayerDataCommit outcome;
        // Without a live CoinManager the coins go straight to the stored balance, so the prize is
        // not lost.
        if (CoinManager::instance)
            CoinManager::instance->AddCoin(selectedCoin);
        else
            CoinManager::AddToStoredBalance(selectedCoin);
        outcome.Commit();
    });
}

// Draws the prize, locks the window and starts the turn that ends on it. The callback runs at the
// end of the turn, and followUp comes kFollowUpSeconds later. The lock stays on after the turn;
// only Show or a fully watched ad lifts it.
void LuckyWheelWindowsManager::SpiningWheel(SpinDirection direction, std::function<void()> callback) {
    if (spinning || prizeItems.empty()) return;
    spinning = true;
    OnBackEventListener::AllowToBack = false;
    randomTime = 2;
    isLock = true;
    itemNumber = GetRandomCoinIndex();
    selectedCoin = static_cast<int>(prizeItems[static_cast<std::size_t>(itemNumber)].x);
    const float target = TargetAngle(direction, itemNumber, static_cast<int>(prizeItems.size()), anglePerItem);
    engine::StopTask(turnTask_);
    turnTask_ = engine::RunTask(turn(kPrizeSpinSeconds, target,
                                     [this, callback = std::move(callback)] {
                                         if (callback) callback();
                                         // The window is passed as a parameter rather than
                                         // captured: parameters are copied into the coroutine's
                                         // frame, while captures would vanish with the temporary
                                         // lambda at the first wait. This task is not kept in
                                         // turnTask_, so stopping a turn does not cancel it.
                                         engine::RunTask(
                                             [](LuckyWheelWindowsManager* self) -> engine::Task {
                                                 co_await engine::SecondsRealtime{kFollowUpSeconds};
                                                 self->followUp();
                                             }(this),
                                             this);
                                     }),
                                this);
}

// maxAngle is the final rotation, not the distance: a wheel resting at 300 and sent to 855 turns
// by 555 degrees. The presence of a callback marks a prize spin and selects the SpineWheel curve;
// without a curve the motion is linear.
engine::Task LuckyWheelWindowsManager::turn(float time, float maxAngle, std::function<void()> callback) {
    const float start = circle ? circle->localRotation() : 0.f;
    spinning = true;
    float elapsed = 0;
    const std::optional<engine::AnimationCurve>& curve = callback ? SpineWheel : LoadWheel;
    while (elapsed < time) {
        const float k = elapsed / time;
        const float eased = curve ? curve->Evaluate(k) : k;
        if (circle) circle->SetLocalRotation(start + (maxAngle - start) * eased);
        co_await engine::NextFrame{};
        // Unscaled time keeps the spin at its normal length when the game's time scale is changed
        // or set to zero.
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // The loop ends before it draws the last step, so the exact target is set here. Otherwise the
    // wheel would rest slightly short of the chosen segment.
    if (circle) circle->SetLocalRotation(maxAngle);
    spinning = false;
    if (callback) callback();
}

void LuckyWheelWindowsManager::followUp() {
    if (!isFirst || !IsOpened) {
        // Must be set before Hide, which returns at once while going back is not allowed.
        OnBackEventListener::AllowToBack = true;
        Hide();
        return;
    }
    MessageBox::Show(kSecondSpinText, MessageBox::MsgButtons::YesNo, MessageBox::Mode::SingleLine,
                     {[this] { ShowAD(); }, [this] { Hide(); }});
    OnBackEventListener::AllowToBack = true;
}

void LuckyWheelWindowsManager::ShowAD() {
    // Cleared before the ad's result is known, so after the extra spin followUp closes the window
    // instead of offering another ad.
    isFirst = false;
    // The ad and the message boxes may answer after the window is gone, so each callback looks it
    // up again through this reference and does nothing if it is null.
    engine::ObjectRef<LuckyWheelWindowsManager> self(this);
    AdvertiseManager::ShowRewardVidoeAD([self](std::optional<bool> result, ADPublisher publisher) {
        LuckyWheelWindowsManager* w = self.get();
        if (!w) return;
        // No value means there was no ad to show, and the window closes after the message. False
        // means the ad was not watched to the end, and the player may try again. True unlocks the
        // wheel.
        if (!result) {
            MessageBox::Show(kNoAdContentText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine, {[self] {
                                 if (auto* x = self.get()) x->Hide();
                             }});
            return;
        }
        if (!*result) {
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Unsuccess, PlayRVLocation::LuckySpine, publisher);
            MessageBox::Show(kAdNotCompletedText, MessageBox::MsgButtons::TryCancel, MessageBox::Mode::SingleLine,
                             {[self] {
                                  if (auto* x = self.get()) x->ShowAD();
                              },
                              [self] {
                                  if (auto* x = self.get()) x->Hide();
                              }});
            return;
        }
        w->isLock = false;  // one more spin
        GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::LuckySpine, publisher);
    });
}

LuckyWheelWindowsManager* LuckyWheelWindowsManager::Build(engine::GameObject* parent,
                                                          std::vector<engine::Vec2> prizes) {
    using engine::GameObject;
    // Declared first and therefore destroyed last, after the fields that setUp needs have been
    // assigned.
    engine::AwakeBatch batch;
    const WindowFrame frame = MakeWindowFrame("LuckyWheelWindow", parent, {900, 1300});
    engine::GameObject* root = frame.root;
    engine::GameObject* dim = frame.dim;
    engine::GameObject* panel = frame.panel;

    engine::Text* title = CentredLabel("Title", panel, {0, 560}, {700, 110}, 64);
    title->SetText(kTitle);
    title->SetBold(true);

    auto* wheel = GameObject::Create("Wheel", panel);
    wheel->rect().SetSizeDelta({kWheelSize, kWheelSize});
    wheel->rect().SetAnchoredPosition({0, 60});
    auto* wheelImage = wheel->AddComponent<engine::Image>();
    wheelImage->sprite = engine::Sprite::Create("lucky_wheel", kWheelSize, kWheelSize);
    wheelImage->raycastTarget = false;

    // Third child of the panel: the close button.
    auto* close = GameObject::Create("Close", panel);
    close->rect().SetSizeDelta({110, 110});
    close->rect().SetAnchoredPosition({380, 590});
    close->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_close_small", 110, 110);
    auto* closeButton = close->AddComponent<engine::Button>();

    auto* pointer = GameObject::Create("Pointer", panel);
    pointer->rect().SetSizeDelta({90, 120});
    // Centred on the top of the wheel's rim: the wheel's centre is at y = 60 and its radius is
    // 380, which gives 440.
    pointer->rect().SetAnchoredPosition({0, 60 + kWheelSize / 2});
    auto* pointerImage = pointer->AddComponent<engine::Image>();
    pointerImage->sprite = engine::Sprite::Create("lucky_wheel_pointer", 90, 120);
    pointerImage->raycastTarget = false;

    auto* spin = GameObject::Create("RotateBatton", panel);
    spin->rect().SetSizeDelta({460, 150});
    spin->rect().SetAnchoredPosition({0, -480});
    spin->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_green", 460, 150);
    auto* spinButton = spin->AddComponent<engine::Button>();
    CentredLabel("Caption", spin, {0, 0}, {420, 130}, 56)->SetText(kSpinText);

    auto* hand = GameObject::Create("HandFinger", panel);
    hand->rect().SetSizeDelta({140, 140});
    hand->rect().SetAnchoredPosition({170, -560});
    auto* handImage = hand->AddComponent<engine::Image>();
    handImage->sprite = engine::Sprite::Create("hand_finger", 140, 140);
    // The hand partly covers the spin button, so it must not take the taps meant for it.
    handImage->raycastTarget = false;
    hand->SetActive(false);

    auto* window = root->AddComponent<LuckyWheelWindowsManager>();
    // An empty list is replaced by the default prizes, so a window made here always has something
    // to draw.
    window->prizeItems = prizes.empty() ? DefaultPrizes() : std::move(prizes);
    const int count = static_cast<int>(window->prizeItems.size());
    const float per = static_cast<float>(360 / std::max(1, count));
    for (int k = 0; k < count; ++k) {
        // Segment k sits under the pointer (the top) when the wheel is turned by k segments.
        const float a = (90.f - per * static_cast<float>(k)) * 3.14159265f / 180.f;
        // Labels are children of the wheel and turn with it, a third of its size from the centre.
        // With 8 prizes, label 0 is at the top and label 2 at 0 degrees, on the right.
        engine::Text* t =
            CentredLabel(("Prize" + std::to_string(k)).c_str(), wheel,
                         {std::cos(a) * kWheelSize * 0.33f, std::sin(a) * kWheelSize * 0.33f}, {170, 80}, 48);
        // This comes to -per * k, so a label stands upright once its segment is at the top: label
        // 2 is turned by -90 and the wheel by +90.
        t->gameObject()->rect().SetLocalRotation(90.f - per * static_cast<float>(k) - 90.f);
        t->SetBold(true);
        t->color = engine::Color::white();
        window->NormalWheelText.push_back(t);
    }
    window->circle = &wheel->rect();
    window->RotateBatton = spinButton;
    window->CloseButton = closeButton;
    window->HandFinger = hand;
    window->SpineWheel = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    window->LoadWheel = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    window->SetContent(panel, dim);
    return window;
}
