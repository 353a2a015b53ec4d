#pragma once
// The online gate. ShowPanel(callback) answers true at once when the device and the
// game service answer; otherwise it shows the internet-connection panel over the
// game, asks for the wireless settings, and keeps checking with a waiting text
// until the connection comes back (true) or the player cancels (false).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class ICPManager : public engine::Component {
public:
    static constexpr const char* kWaitingText = texts::connection::kChecking;
    static constexpr const char* kSuccessText = texts::connection::kConnected;
    static constexpr float kFailAfterSeconds = 6.f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr int kSortingOrder = 1100;  // over the message box

    static ICPManager* instance;

    engine::GameObject* panelRoot = nullptr;
    engine::CanvasGroup* ICP = nullptr;
    engine::Button* TryAgain = nullptr;
    engine::Button* Cancel = nullptr;
    engine::Text* ICPText = nullptr;
    std::function<void(bool)> resultCallback;
    float time = 0;
    engine::TaskHandle textIdel;
    engine::TaskHandle showPanelTask;

    // The gate (creates the panel object when none exists).
    static void ShowPanel(std::function<void(bool)> resultCallback);
    static std::string FailureText();

    void TryAgianAction();
    void CancelAction();
    bool IsPanelShown() const;

    void Awake() override;

private:
    engine::Task gate(std::function<void(bool)> callback);
    engine::Task openPanel(std::function<void(bool)> callback);
    engine::Task checkTask();
    engine::Task waitingText();
    engine::Task fade(float to, std::function<void()> then);
    void cancel();
    void build();

    std::shared_ptr<int> checkGeneration_ = std::make_shared<int>(0);
    engine::TaskHandle fadeTask_;
};
