/*
 * Fills the callback slots of the free-coin windows, the lucky wheel and ServerWait with functions
 * that ask the online services. A missing client or a failed request reaches the caller as
 * nullopt, or as MinValue() for the time, so the caller always has a failure value to test. Client
 * and windows are looked up through their instance pointers at the moment of the call, because
 * they may come and go between installation and use.
 */
#include "online/FreeCoinServices.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ads_analytics/GameAnalytics.h"
#include "economy/FreeCoinButton.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/ServerWait.h"
#include "online/DateTimeText.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/RemoteConfig.h"
#include "online/RestClientHandler.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "texts/GameTexts.h"

namespace {

using K = Enums::SPPKey;

// The user id the service knows this device by (the no-value integer when none).
int UserId() { return SecurePlayerPrefs::GetInt(K::UserID); }

// kNoInt is the client's "no number" value; it is folded into nullopt together with errors, so
// `done` sees one form of failure.
void RedeemGiftCode(const std::string& code, std::function<void(std::optional<int>)> done) {
    if (!RestClientHandler::instance) return done(std::nullopt);
    auto op = RestClientHandler::instance->CosumingGiftCode(code, UserId(), [](const std::string&) {});
    op.OnCompleted([done](const auto& outcome) {
        if (outcome.error || outcome.value == RestClientHandler::kNoInt)
            done(std::nullopt);
        else
            done(outcome.value);
    });
}

void RegisterReagent(const std::string& code, std::function<void(std::optional<bool>)> done) {
    if (!RestClientHandler::instance) return done(std::nullopt);
    auto op = RestClientHandler::instance->RegisterNewReagentByUserID(UserId(), code, [](const std::string&) {});
    // The value is optional already: nullopt means no answer, while false is a real answer from
    // the service and is passed on as such.
    op.OnCompleted([done](const auto& outcome) { done(outcome.error ? std::nullopt : outcome.value); });
}

// MinValue() stands for "no network time"; callers must test for it before they compare dates.
void NetworkTime(std::function<void(FreeCoinButton::UtcTime)> answer) {
    if (!RestClientHandler::instance) return answer(DateTimeText::MinValue());
    auto op = RestClientHandler::instance->GetNowUTC();
    op.OnCompleted([answer](const auto& outcome) { answer(outcome.error ? DateTimeText::MinValue() : outcome.value); });
}

// The lucky-spin offer: network time decides (the device clock never does).
void OpenLuckySpine() {
    NetworkTime([](ClockDateTime now) {
        const std::string stored = SecurePlayerPrefs::GetString(K::SavedLuckySpineTimeout);
        // With nothing stored the offer is due at once: `until` equals `now` and the remaining
        // time is 0. A stored text that does not parse gives MinValue() and ends in the message
        // below.
        const ClockDateTime until = stored.empty() ? now : DateTimeText::ParseOrMin(stored);
        if (DateTimeText::IsMin(now) || DateTimeText::IsMin(until)) {
            MessageBox::Show(texts::free_coin::kWheelNeedsInternet, MessageBox::MsgButtons::OK,
                             MessageBox::Mode::MultiLine);
            return;
        }
        FreeCoinWindows* window = FreeCoinWindows::instance;
        // The time request takes a while and the player may have closed the window meanwhile, so
        // it is checked here and not before the request.
        if (until <= now && window && window->IsOpened && LuckyWheelWindowsManager::instance) {
            GameAnalytics::OpenLuckySpine(LuckSpineType::Normal);
            LuckyWheelWindowsManager::instance->Show(now, {});
        }
        const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(until - now);
        // The length comes from network time; the device clock just marks when the count began.
        FreeCoinButton::timerTimeout = remaining;
        FreeCoinButton::timerActiving = std::chrono::system_clock::now();
        if (window && window->IsOpened) window->StartLuckySpinTimer(remaining);
    });
}

}  // namespace

void InstallServerWait() {
    ServerWait::CheckOnline = [](std::function<void(bool)> answer) { ICPManager::ShowPanel(std::move(answer)); };
    ServerWait::IsFirstConnected = [] { return GameServiceClient::IsFisrtConnectedServer; };
    ServerWait::ClientTimeoutSeconds = [] {
        // Read at each call, so a client created after installation is picked up; 16 applies while
        // there is none.
        return static_cast<float>(RestClientHandler::instance ? RestClientHandler::instance->Timeout : 16);
    };
}

// Plain assignments, so installing twice leaves the same state.
void InstallFreeCoinServices() {
    InstallServerWait();
    LuckyWheelWindowsManager::ForceRemoteConfig = [] {
        // Switches that are already loaded are left alone.
        if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
    };
    FreeCoinWindows::RedeemGiftCode = RedeemGiftCode;
    FreeCoinWindows::RegisterReagent = RegisterReagent;
    LuckyWheelWindowsManager::StartFreeCoinCountdown = [](std::chrono::seconds wait) {
        if (FreeCoinWindows::instance && FreeCoinWindows::instance->IsOpened)
            FreeCoinWindows::instance->StartLuckySpinTimer(wait);
    };
    FreeCoinButton::GetNetworkTime = NetworkTime;
    FreeCoinButton::OpenLuckySpine = OpenLuckySpine;
    // Opened by the account start-up when its wait is over; a scene without the window
    // answers at once so the start-up goes on.
    GameServiceClient::ShowLuckyWheel = [](ClockDateTime now, std::function<void()> hidden) {
        // A wheel that is being destroyed counts as none. luckyWheelStep() waits for `hidden`, so
        // it must run on this path or the other.
        if (LuckyWheelWindowsManager* wheel = LuckyWheelWindowsManager::instance; wheel && !wheel->isDestroying())
            wheel->Show(now, std::move(hidden));
        else if (hidden)
            hidden();
    };
}
