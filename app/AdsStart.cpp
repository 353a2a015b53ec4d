#include "AdsStart.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/AnalyticsUploader.h"
#include "ads_analytics/GameAnalytics.h"
#include "ads_analytics/HouseAdNetwork.h"
#include "economy/FreeCoinButton.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "online/DateTimeText.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/InternetChecker.h"
#include "online/RemoteConfig.h"
#include "online/RestClientHandler.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "texts/GameTexts.h"

namespace {
// Without a remote configuration object (the bot's runs) both networks are on.
bool SwitchOn(bool admob) {
    if (RemoteConfig::loadedData)
        return admob ? RemoteConfig::loadedData->IsAdmobOn() : RemoteConfig::loadedData->IsTapsellOn();
    return RemoteConfig::instance == nullptr;
}
}  // namespace

void StartAds() {
    AdvertiseManager::admobAdManager.SetClient(std::make_shared<HouseAdNetwork>("Admob"));
    AdvertiseManager::tapsellAdManager.SetClient(std::make_shared<HouseAdNetwork>("Tapsell"));
    AdvertiseManager::Environment env;
    env.checkOnline = [](std::function<void(bool)> answer) {
        if (InternetChecker::instance)
            (void)InternetChecker::instance->IsInternetConnection(std::move(answer), true);
        else
            answer(true);  // no probe in this run: the network's own answer decides
    };
    env.connectivityPanel = [](std::function<void(bool)> answer) {
        if (InternetChecker::instance)
            ICPManager::ShowPanel(std::move(answer));
        else
            answer(true);
    };
    env.configLoaded = [] { return RemoteConfig::loadedData.has_value() || RemoteConfig::instance == nullptr; };
    env.forceOldConfig = [] { RemoteConfig::ForceToUseOldData(); };
    env.admobOn = [] { return SwitchOn(true); };
    env.tapsellOn = [] { return SwitchOn(false); };
    env.allowBack = [](bool allow) { OnBackEventListener::AllowToBack = allow; };
    AdvertiseManager::Install(std::move(env));

    // Every analytics event also reaches the service's events collector, in batches.
    if (const std::string base = HouseAdNetwork::BaseUrlFromSettings(); !base.empty())
        AnalyticsUploader::Install(base + "analytics/events");

    // The lucky wheel, opened by the account start-up when its wait is over; a scene
    // without the window answers at once so the start-up goes on.
    LuckyWheelWindowsManager::ForceRemoteConfig = [] {
        if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
    };
    // The free-coin window's codes, checked by the game service.
    FreeCoinWindows::CheckOnline = [](std::function<void(bool)> answer) { ICPManager::ShowPanel(std::move(answer)); };
    FreeCoinWindows::RedeemGiftCode = [](const std::string& code, std::function<void(std::optional<int>)> done) {
        if (!RestClientHandler::instance) return done(std::nullopt);
        const int user = SecurePlayerPrefs::GetInt(Enums::SPPKey::UserID);
        auto op = RestClientHandler::instance->CosumingGiftCode(code, user, [](const std::string&) {});
        op.OnCompleted([done](const auto& outcome) {
            if (outcome.error || outcome.value == RestClientHandler::kNoInt)
                done(std::nullopt);
            else
                done(outcome.value);
        });
    };
    FreeCoinWindows::RegisterReagent = [](const std::string& code, std::function<void(std::optional<bool>)> done) {
        if (!RestClientHandler::instance) return done(std::nullopt);
        const int user = SecurePlayerPrefs::GetInt(Enums::SPPKey::UserID);
        auto op = RestClientHandler::instance->RegisterNewReagentByUserID(user, code, [](const std::string&) {});
        op.OnCompleted([done](const auto& outcome) { done(outcome.error ? std::nullopt : outcome.value); });
    };
    // The lucky-spin offer: network time decides (the device clock never does).
    LuckyWheelWindowsManager::StartFreeCoinCountdown = [](std::chrono::seconds wait) {
        if (FreeCoinWindows::instance && FreeCoinWindows::instance->IsOpened)
            FreeCoinWindows::instance->StartLuckySpinTimer(wait);
    };
    FreeCoinButton::GetNetworkTime = [](std::function<void(FreeCoinButton::UtcTime)> answer) {
        if (!RestClientHandler::instance) return answer(DateTimeText::MinValue());
        auto op = RestClientHandler::instance->GetNowUTC();
        op.OnCompleted(
            [answer](const auto& outcome) { answer(outcome.error ? DateTimeText::MinValue() : outcome.value); });
    };
    FreeCoinButton::OpenLuckySpine = [] {
        if (!RestClientHandler::instance) return;
        auto op = RestClientHandler::instance->GetNowUTC();
        op.OnCompleted([](const auto& outcome) {
            const ClockDateTime now = outcome.error ? DateTimeText::MinValue() : outcome.value;
            const std::string stored = SecurePlayerPrefs::GetString(Enums::SPPKey::SavedLuckySpineTimeout);
            const ClockDateTime until = stored.empty() ? now : DateTimeText::ParseOrMin(stored);
            if (DateTimeText::IsMin(now) || DateTimeText::IsMin(until)) {
                MessageBox::Show(texts::free_coin::kWheelNeedsInternet, MessageBox::MsgButtons::OK,
                                 MessageBox::Mode::MultiLine);
                return;
            }
            FreeCoinWindows* window = FreeCoinWindows::instance;
            if (until <= now && window && window->IsOpened && LuckyWheelWindowsManager::instance) {
                GameAnalytics::OpenLuckySpine(LuckSpineType::Normal);
                LuckyWheelWindowsManager::instance->Show(now, {});
            }
            if (window && window->IsOpened)
                window->StartLuckySpinTimer(std::chrono::duration_cast<std::chrono::seconds>(until - now));
        });
    };
    GameServiceClient::ShowLuckyWheel = [](ClockDateTime now, std::function<void()> hidden) {
        if (LuckyWheelWindowsManager* wheel = LuckyWheelWindowsManager::instance; wheel && !wheel->isDestroying())
            wheel->Show(now, std::move(hidden));
        else if (hidden)
            hidden();
    };
}
