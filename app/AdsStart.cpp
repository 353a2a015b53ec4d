#include "AdsStart.h"

#include <memory>
#include <string>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/AnalyticsUploader.h"
#include "ads_analytics/GameAnalytics.h"
#include "ads_analytics/HouseAdNetwork.h"
#include "online/FreeCoinServices.h"
#include "online/ICPManager.h"
#include "online/InternetChecker.h"
#include "online/RemoteConfig.h"
#include "shell/OnBackEventListener.h"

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

    // The free-coin offers' online needs: codes, network time, the wheel, the waits.
    InstallFreeCoinServices();
}
