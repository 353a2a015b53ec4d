#pragma once
// The free-coin window: the free-coin offers, the input panel in which the player
// redeems a gift code or registers the referral code of the friend who invited them,
// and the lucky wheel's countdown. Codes are checked here for their form and then by
// the game service (through the hooks, set by the app, since the service client sits
// in a layer above); a gift code grants what the service answers, a referral code
// grants PresenterCoinUnit once per installation. Each grant is one commit.
//
// Tree made by Build:
//   FreeCoinWindow            this component
//     Dim, Panel              "window_dim", "window_panel" 900 x 1400
//       Title, Offers/<type>  the offer buttons (FreeCoinButton)
//       LuckySpinTimerPanel   countdown (its second child holds the text)
//       InputPanel            Field (InputField), ReagentLabel, Submit, Cancel
//       Close
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "shell/WindowManger.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class InputField;
class Text;
}  // namespace engine

enum class IFPType : int { none = 0, GiftCode = 1, ReagentID = 2 };

class FreeCoinWindows : public WindowManger {
public:
    static constexpr const char* kEnterGiftCode = texts::free_coin::kEnterGiftCode;
    static constexpr const char* kGiftCodeInvalidLocal = texts::free_coin::kGiftCodeInvalidLocal;
    static constexpr const char* kGiftCodeRefused = texts::free_coin::kGiftCodeRefused;
    static constexpr const char* kEnterReagentCode = texts::free_coin::kEnterReagentCode;
    static constexpr const char* kReagentIncomplete = texts::free_coin::kReagentIncomplete;
    static constexpr const char* kReagentRefused = texts::free_coin::kReagentRefused;
    static constexpr const char* kGiftCodeFailed = texts::free_coin::kGiftCodeFailed;
    static constexpr const char* kReagentFailed = texts::free_coin::kReagentFailed;
    static constexpr const char* kReagentQuestion = texts::free_coin::kReagentQuestion;
    static constexpr const char* kReagentUsedText = texts::free_coin::kReagentUsed;
    static constexpr int kGiftMin = 5, kGiftMax = 15, kReagentLength = 8;
    static constexpr float kInputFadeSeconds = 0.5f;  // the code panel fades in

    static FreeCoinWindows* instance;

    engine::GameObject* LuckySpinTimerPanel = nullptr;
    engine::Text* LuckySpinTimerText = nullptr;
    engine::GameObject* inputFieldPanel = nullptr;
    engine::InputField* inputField_TextBox = nullptr;
    engine::Text* reagentIDLable = nullptr;
    engine::Button* SubmitIFP = nullptr;
    engine::Button* CancelIFP = nullptr;
    engine::Button* CloseButton = nullptr;
    // The referral offer in this window, and the one switched to "registered" after a
    // successful referral (the same button here).
    engine::GameObject* InputPresentCode = nullptr;
    engine::GameObject* RegisterReagentButton = nullptr;
    IFPType activeIFP = IFPType::none;

    // The service's answers: coins for a gift code (no value: refused), and whether a
    // referral code was recorded (no value: no answer). Errors of the transport come
    // back as no value. The online gate and the wait for the account are ServerWait's.
    static inline std::function<void(const std::string&, std::function<void(std::optional<int>)>)> RedeemGiftCode;
    static inline std::function<void(const std::string&, std::function<void(std::optional<bool>)>)> RegisterReagent;

    void Show(bool playUISound = true) override;
    void Hide() override;
    void _hide();
    void ShowGiftCodeIFP();
    void ShowReagentCodeIFP();
    void HideIFP();
    void CosumingGiftCode(const std::string& code);
    void RegisterNewReagent(const std::string& code);
    void StartLuckySpinTimer(std::chrono::seconds duration);
    void StopLuckySpinTimer();
    // "11:49:59" under a day, "2D 03:04" from a day on.
    static std::string CountdownText(std::chrono::seconds remaining);
    bool SubmitUsable() const;

    static FreeCoinWindows* Build(engine::GameObject* parent);
    void Awake() override;

protected:
    void OnWindowHidden() override;

private:
    // The prompt the empty code field shows.
    void setPrompt(const char* text);
    void showIFP();
    void showReagentInput();
    void submitDone();
    // The gate, then (for a device never registered) the wait for the account; `ask`
    // runs when the code may go to the service.
    void whenServerReady(const char* failedText, std::function<void()> ask);
    engine::Task countdown(std::chrono::seconds duration);
    bool backPushed_ = false;
    bool ifpBackPushed_ = false;
    engine::GameObject* emailOffer_ = nullptr;
    engine::GameObject* inputBlock_ = nullptr;  // over the offers while the code panel is open
    bool submitting_ = false;
    engine::TaskHandle countdownTask_;
};
