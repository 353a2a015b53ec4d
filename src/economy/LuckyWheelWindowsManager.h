#pragma once
// The lucky wheel: a popup with a wheel of coin prizes, spun once for free every 12
// hours (from network time, so the device clock cannot shorten the wait), with one more
// spin for a rewarded advertisement. The prize is drawn by weight before the wheel
// turns, and the turn is computed so that the wheel stops on the drawn prize.
//
// Tree made by Build:
//   LuckyWheelWindow       this component
//     Dim                  "window_dim"
//     Panel                "window_panel" 900 x 1300
//       Title              text
//       Wheel              "lucky_wheel" 760 x 760, turns (the labels turn with it)
//       Close              "button_close", closes when back navigation is allowed
//       Pointer            "lucky_wheel_pointer", fixed at the top
//       RotateBatton       "button_green" with texts::lucky_wheel::kSpin
//       HandFinger         "hand_finger", the first opening's hint
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/AnimationCurve.h"
#include "shell/WindowManger.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

template <class T>
struct Values2D {
    T a{};
    T b{};
};

enum class SpinDirection : int { Left2Right = 0, Right2Left = 1 };

class LuckyWheelWindowsManager : public WindowManger {
public:
    // The network time's clock date and time (UTC), as the online parts give it.
    using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;
    static UtcTime MinTime();  // year 1, January 1: no time known
    // "2026-12-30T19:10:17", the form the online parts read back.
    static std::string FormatTime(UtcTime value);

    static constexpr const char* kTitle = texts::lucky_wheel::kTitle;
    static constexpr const char* kSpinText = texts::lucky_wheel::kSpin;
    static constexpr const char* kSecondSpinText = texts::lucky_wheel::kSecondSpin;
    static constexpr const char* kAdNotCompletedText = texts::ads::kNotCompleted;
    static constexpr const char* kNoAdContentText = texts::ads::kNoContent;
    static constexpr int kWaitHours = 12;
    static constexpr float kPrizeSpinSeconds = 4.f;
    static constexpr float kFollowUpSeconds = 3.f;

    static LuckyWheelWindowsManager* instance;

    // Scene data: x = prize in coins, y = weight, one entry per segment in order.
    std::vector<engine::Vec2> prizeItems;
    std::vector<Values2D<int>> randomRange;
    float anglePerItem = 0;
    engine::RectTransform* circle = nullptr;
    std::vector<engine::Text*> NormalWheelText;
    std::optional<engine::AnimationCurve> SpineWheel;
    std::optional<engine::AnimationCurve> LoadWheel;
    engine::Button* RotateBatton = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::GameObject* HandFinger = nullptr;
    bool spinning = false;
    int randomTime = 2;
    int itemNumber = 0;
    int selectedCoin = 0;
    bool isFirst = false;
    bool isLock = false;
    UtcTime nowUTC = MinTime();
    std::function<void()> showMethod_HiddenCallBack;

    // What the window needs of others: the remote configuration's fallback, and the
    // free-coin window's countdown (started with the new waiting time when it is open).
    static inline std::function<void()> ForceRemoteConfig;
    static inline std::function<void(std::chrono::seconds)> StartFreeCoinCountdown;

    void Show(UtcTime now, std::function<void()> hideCallBack);
    void Hide() override;
    void _hide();
    void OnClickSpinWheel();
    void ShowAD();
    void SpiningWheel(SpinDirection direction, std::function<void()> callback);

    // The draw table: cumulative ranges within 0..999 from the weights.
    static std::vector<Values2D<int>> CalcPDF(const std::vector<engine::Vec2>& items);
    // The segment whose range holds `draw`; a draw outside every range picks a
    // segment uniformly (fallback(count)).
    static int IndexForDraw(const std::vector<Values2D<int>>& ranges, int draw,
                            const std::function<int(int)>& fallback);
    int GetRandomCoinIndex() const;
    // Where a prize spin ends, in degrees.
    static float TargetAngle(SpinDirection direction, int item, int count, float anglePerItem);

    static LuckyWheelWindowsManager* Build(engine::GameObject* parent, std::vector<engine::Vec2> prizes = {});
    static std::vector<engine::Vec2> DefaultPrizes();

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowShown() override;
    void OnWindowHidden() override;

private:
    void setUp();
    engine::Task turn(float time, float maxAngle, std::function<void()> callback);
    void followUp();
    bool backPushed_ = false;
    engine::TaskHandle turnTask_;
};
