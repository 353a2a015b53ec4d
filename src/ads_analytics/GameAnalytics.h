#pragma once
// The game's one analytics facade. Each operation turns a game event into the events
// of the two outside services: Firebase (Analytics, and Crashlytics for errors) and
// Metrix. Firebase events go out only once FirebaseManager has started
// (FirebaseManager::FirebaseManagerInitialized); Metrix events only while the remote
// switch MetrixSDK is Activate. Nothing here ever stops the game.
//
// The client libraries are stood in for by AnalyticsEventLog: one JSON line per event
// in "analytics.jsonl", naming the service it is meant for.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ads_analytics/ADPublisher.h"
#include "ads_analytics/AnalyticsEventLog.h"
#include "ads_analytics/AnalyticsTypes.h"

// Firebase's own predefined event and parameter names.
namespace FirebaseNames {
inline constexpr std::string_view EventViewItem = "view_item";
inline constexpr std::string_view EventSelectContent = "select_content";
inline constexpr std::string_view EventShare = "share";
inline constexpr std::string_view EventLevelStart = "level_start";
inline constexpr std::string_view EventLevelEnd = "level_end";
inline constexpr std::string_view EventLogin = "login";
inline constexpr std::string_view EventScreenView = "screen_view";
inline constexpr std::string_view ParameterLevelName = "level_name";
inline constexpr std::string_view ParameterScreenName = "screen_name";
inline constexpr std::string_view ParameterScreenClass = "screen_class";
}  // namespace FirebaseNames

class GameAnalytics {
public:
    static void ViewSetting();
    static void OpenStore(StoreLocation storeLocation);
    static void OpenFreeCoin(FreeCoinLocation freeCoinLocation);
    static void ShareToFriend();
    static void PlayViedoAd(PlayRewardedVideoType playRewardedVideoType, PlayRVLocation playRVLocation,
                            ADPublisher adPublisher);
    static void RegisteringGiftCode(GiftCodeType giftCodeType, std::string_view giftCode);
    static void OpenLuckySpine(LuckSpineType luckSpineType);
    static void OpenSocialMedia(SocialMediaType socialMediaType);
    static void StartLevel(std::string_view seasson, std::string_view level, LevelStartType levelStartType);
    static void EndLevel(std::string_view seasson, std::string_view level, LevelEndType levelEndType);
    static void ContinueLevelWithChance(std::string_view seasson, std::string_view level);
    static void UnlockNewSeasson(std::string_view seasson);
    static void ComplateAllLevelsInDB();
    static void LoginUser(UserLoginType userLoginType);
    static void NativeAD(NativeAdState nativeAdState);

    // The common error report: "error_managment" with Class, Methode, Error_Message
    // and, when not empty, Description. The exception form also goes to Crashlytics.
    static void SaveErrorMessage(std::string_view className, std::string_view methodeName, const std::exception& ex,
                                 std::string_view description = "");
    static void SaveErrorMessage(std::string_view className, std::string_view methodeName, std::string_view message,
                                 std::string_view description = "");

    // Metrix events that other parts send directly ("bfplu" on sharing the invitation,
    // "sushm" for the rating answer); the same switch applies.
    static void SendMetrixEvent(std::string_view slug, const AnalyticsEventLog::Params& attributes);
    // Firebase events of the service's own start-up and screen tracking.
    static void SendFirebaseEvent(std::string_view name, const AnalyticsEventLog::Params& parameters);

    static bool IsFirebaseOn();
    static bool IsMetrixOn();

    // The remote switch MetrixSDK as published: no value until the remote switches
    // are known. The remote configuration installs the reader (it reports its own
    // errors here, so analytics cannot build on it); with none installed the switch
    // is unknown.
    using MetrixSwitch = std::function<std::optional<bool>()>;
    static void SetMetrixSwitch(MetrixSwitch read);
    static std::optional<bool> MetrixSwitchState();
    // The player's numeric id on the game service, in decimal ("-2147483648" before
    // registering).
    static std::string UserIdText();
};
