#pragma once
// A house advertisement on screen: the picture, the title and text, a countdown of the
// creative's seconds and a close button. Watching to the end reports the reward as
// completed; closing earlier reports it not completed. The panel lives across scene
// changes, so leaving a scene does not cut an advertisement short.
#include <string>

#include "ads_analytics/AdNetworkClient.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class HouseAdPlayer : public engine::Component {
public:
    static constexpr const char* kObjectName = "HouseAdPlayer";
    static constexpr const char* kCloseText = texts::common::kClose;
    static constexpr const char* kRewardText = texts::ads::kReward;
    static constexpr int kSortingOrder = 1200;  // over the loading panel

    static HouseAdPlayer* instance;

    // Plays `creative`; a second call while one plays fails that call.
    static void Play(const AdCreative& creative, AdShowEvents events);
    static bool IsPlaying();
    // Seconds left on the countdown (0 once watched to the end).
    int SecondsLeft() const { return secondsLeft_; }
    bool Finished() const { return finished_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void build(const AdCreative& creative);
    void close();
    engine::Task countdown();

    AdShowEvents events_;
    engine::Text* countdownText_ = nullptr;
    engine::Text* closeText_ = nullptr;
    engine::Button* close_ = nullptr;
    int secondsLeft_ = 0;
    bool finished_ = false;
    bool closed_ = false;
};
