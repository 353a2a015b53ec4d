/*
 * Turns game events into lines of the local event log for two services, each behind its own
 * switch. Most public methods build text parameters and pass them to the file-local helpers
 * Firebase and Metrix, which test the switch and drop the event when it is off; nothing is queued
 * for later. The Firebase switch is a flag that FirebaseManager owns, while the Metrix switch is
 * asked for through an installed function on each call, so a change counts from the next event.
 * Error reports also reach the engine log, whatever the switches say.
 */
#include "ads_analytics/GameAnalytics.h"

#include <cctype>

#include "ads_analytics/FirebaseManager.h"
#include "engine/platform/Log.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"

// These two statics belong to FirebaseManager but have their one definition here; a second one in
// another source file would break the link. The flag starts false, so Firebase events sent before
// the service has started are lost.
bool FirebaseManager::FirebaseManagerInitialized = false;
std::string FirebaseManager::UserID;

namespace {

constexpr std::string_view kFirebase = "Firebase";
constexpr std::string_view kCrashlytics = "Crashlytics";
constexpr std::string_view kMetrix = "Metrix";

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Join(std::string_view a, std::string_view separator, std::string_view b) {
    std::string out(a);
    out += separator;
    out += b;
    return out;
}

// The caller builds the parameters before the switch is tested, so anything costly needs its own
// test at the call.
void Firebase(std::string_view event, const AnalyticsEventLog::Params& params = {}) {
    if (GameAnalytics::IsFirebaseOn()) AnalyticsEventLog::Write(kFirebase, event, params);
}

void Metrix(std::string_view slug, const AnalyticsEventLog::Params& attributes) {
    if (GameAnalytics::IsMetrixOn()) AnalyticsEventLog::Write(kMetrix, slug, attributes);
}

AnalyticsEventLog::Params ErrorParams(std::string_view className, std::string_view methodeName,
                                      std::string_view message, std::string_view description) {
    AnalyticsEventLog::Params p{{"Class", std::string(className)},
                                {"Methode", std::string(methodeName)},
                                {"Error_Message", std::string(message)}};
    if (!description.empty()) p["Description"] = std::string(description);
    return p;
}

}  // namespace

bool GameAnalytics::IsFirebaseOn() { return FirebaseManager::FirebaseManagerInitialized; }

namespace {
GameAnalytics::MetrixSwitch& MetrixSwitchReader() {
    // A function-local static is built on first use, so a reader can be installed even from
    // another file's static initialiser, before this file's own globals exist.
    static GameAnalytics::MetrixSwitch read;
    return read;
}
}  // namespace

void GameAnalytics::SetMetrixSwitch(MetrixSwitch read) { MetrixSwitchReader() = std::move(read); }

std::optional<bool> GameAnalytics::MetrixSwitchState() {
    const MetrixSwitch& read = MetrixSwitchReader();
    // There are three answers: no value (no reader installed, or the reader does not know yet),
    // false and true. Callers that must tell "unknown" from "off" use this method instead of
    // IsMetrixOn.
    return read ? read() : std::nullopt;
}

// Unknown counts as off, so Metrix events are dropped until the switch is known to be on.
bool GameAnalytics::IsMetrixOn() { return MetrixSwitchState().value_or(false); }

std::string GameAnalytics::UserIdText() {
    // Reading the store can throw. Methods that send the id call this inside an IsMetrixOn test,
    // so the store is not read for an event that would be dropped.
    try {
        // Before registering this is the store's missing-integer value, -2147483648,
        // which is how the reports tell players without an account apart.
        return std::to_string(SecurePlayerPrefs::GetInt(Enums::SPPKey::UserID));
    } catch (const std::exception& e) {
        // A damaged entry must not stop an analytics call; the event goes out as if
        // there were no account yet.
        engine::Log::Warning(std::string("analytics: user id unreadable: ") + e.what());
        return std::to_string(SecurePlayerPrefs::kAbsentInt);
    }
}

void GameAnalytics::SendMetrixEvent(std::string_view slug, const AnalyticsEventLog::Params& attributes) {
    Metrix(slug, attributes);
}

void GameAnalytics::SendFirebaseEvent(std::string_view name, const AnalyticsEventLog::Params& parameters) {
    Firebase(name, parameters);
}

void GameAnalytics::ViewSetting() { Firebase(FirebaseNames::EventViewItem, {{"settings", "Open Settings"}}); }

void GameAnalytics::OpenStore(StoreLocation storeLocation) {
    Firebase(FirebaseNames::EventSelectContent, {{"open_store", std::string(ToString(storeLocation))}});
}

void GameAnalytics::OpenFreeCoin(FreeCoinLocation freeCoinLocation) {
    Firebase(FirebaseNames::EventSelectContent, {{"open_free_coin", std::string(ToString(freeCoinLocation))}});
}

void GameAnalytics::ShareToFriend() { Firebase(FirebaseNames::EventShare); }

void GameAnalytics::PlayViedoAd(PlayRewardedVideoType playRewardedVideoType, PlayRVLocation playRVLocation,
                                ADPublisher adPublisher) {
    const std::string type(ToString(playRewardedVideoType));
    const std::string location(ToString(playRVLocation));
    // The publisher becomes part of the event name: a publisher whose text is "Admob" gives
    // "admob_play_ad". A new publisher therefore creates a new Firebase event without any change
    // here.
    Firebase(Lower(ToString(adPublisher)) + "_play_ad", {{"play_location", location}, {"ad_callback", type}});
    // Metrix has a separate slug per publisher. Any other publisher leaves the pointer null, and
    // then just the Firebase event goes out.
    const char* slug = adPublisher == ADPublisher::Admob     ? "kquhw"
                       : adPublisher == ADPublisher::Tapsell ? "bivlh"
                                                             : nullptr;
    if (slug) Metrix(slug, {{"Play Result", type}, {"Location", location}});
}

void GameAnalytics::RegisteringGiftCode(GiftCodeType giftCodeType, std::string_view giftCode) {
    // Firebase hears of a gift code when it succeeded; Metrix below gets every attempt, with the
    // result as an attribute.
    if (giftCodeType == GiftCodeType::Success) Firebase("use_gift_code", {{"gift_code", std::string(giftCode)}});
    if (IsMetrixOn()) {
        Metrix("gzdsk", {{"gift_code", std::string(giftCode)},
                         {"gift_code_result", std::string(ToString(giftCodeType))},
                         {"user_id", UserIdText()}});
    }
}

void GameAnalytics::OpenLuckySpine(LuckSpineType luckSpineType) {
    Firebase("open_lucky_spine", {{"open_type", std::string(ToString(luckSpineType))}});
}

void GameAnalytics::OpenSocialMedia(SocialMediaType socialMediaType) {
    const std::string type(ToString(socialMediaType));
    Firebase(FirebaseNames::EventSelectContent, {{"social_name", type}});
    if (IsMetrixOn()) Metrix("zxoil", {{"social_target", type}, {"user_id", UserIdText()}});
}

void GameAnalytics::StartLevel(std::string_view seasson, std::string_view level, LevelStartType levelStartType) {
    // The start type goes into the event name after "level_start_", and season and level share one
    // parameter: "2" and "5" are sent as "2:5".
    Firebase(Join(FirebaseNames::EventLevelStart, "_", ToString(levelStartType)),
             {{std::string(FirebaseNames::ParameterLevelName), Join(seasson, ":", level)}});
}

void GameAnalytics::EndLevel(std::string_view seasson, std::string_view level, LevelEndType levelEndType) {
    // The event name keeps the real ending, including a time-out in the chance window, so the
    // Firebase and Metrix figures for losses can differ.
    Firebase(Join(FirebaseNames::EventLevelEnd, "_", ToString(levelEndType)),
             {{std::string(FirebaseNames::ParameterLevelName), Join(seasson, ":", level)}});
    if (IsMetrixOn()) {
        // Metrix counts a time-out in the chance window as a plain loss.
        const LevelEndType sent =
            levelEndType == LevelEndType::ChanseWindowTimeout ? LevelEndType::GameLoss : levelEndType;
        Metrix("usnmq", {{"level_end_type", std::string(ToString(sent))},
                         {"seasson", std::string(seasson)},
                         {"level", std::string(level)},
                         {"user_id", UserIdText()}});
    }
}

void GameAnalytics::ContinueLevelWithChance(std::string_view seasson, std::string_view level) {
    // Season and level are joined with a dash here, "2-5", while StartLevel and EndLevel send
    // "2:5" under the same parameter name. Reports that match the two must allow for both forms.
    Firebase("continue_level_with_chance", {{"level_name", Join(seasson, "-", level)}});
}

void GameAnalytics::UnlockNewSeasson(std::string_view seasson) {
    Firebase("unlock_new_seasson", {{"seasson_number", std::string(seasson)}});
    if (IsMetrixOn()) Metrix("jfhfx", {{"seasson", std::string(seasson)}, {"user_id", UserIdText()}});
}

void GameAnalytics::ComplateAllLevelsInDB() { Firebase("complate_all_levels_in_db"); }

void GameAnalytics::LoginUser(UserLoginType userLoginType) {
    Firebase(FirebaseNames::EventLogin, {{"login_type", std::string(ToString(userLoginType))}});
}

void GameAnalytics::NativeAD(NativeAdState nativeAdState) {
    Firebase("view_native_ad", {{"native_ad_tapsell", std::string(ToString(nativeAdState))}});
    // The key sent below means "way of clicking"; the values mean "banner" and "special offer",
    // and every other state is sent as "tapsell". These texts are data that reports group by, so
    // rewording one would split its figures.
    const char* way = nativeAdState == NativeAdState::OpenBannerNativeAD   ? "بنر"
                      : nativeAdState == NativeAdState::OpenButtonNativeAD ? "پیشنهاد ویژه"
                                                                           : "tapsell";
    Metrix("eyyey", {{"نحوه کلیک", way}});
}

void GameAnalytics::SaveErrorMessage(std::string_view className, std::string_view methodeName, const std::exception& ex,
                                     std::string_view description) {
    // The message form does the common part first. With Firebase on, one exception thus gives a
    // log warning and two events, "error_managment" and the Crashlytics record; the description
    // goes with the first event and the warning, not with the record.
    SaveErrorMessage(className, methodeName, std::string_view(ex.what()), description);
    if (IsFirebaseOn()) {
        AnalyticsEventLog::Write(
            kCrashlytics, "RecordException",
            {{"Class", std::string(className)}, {"Methode", std::string(methodeName)}, {"message", ex.what()}});
    }
}

void GameAnalytics::SaveErrorMessage(std::string_view className, std::string_view methodeName, std::string_view message,
                                     std::string_view description) {
    // Written before any switch is tested, so errors during start-up still show in the engine log.
    // With a description the line reads "Class.Method: message (description)".
    engine::Log::Warning(std::string(className) + "." + std::string(methodeName) + ": " + std::string(message) +
                         (description.empty() ? "" : " (" + std::string(description) + ")"));
    Firebase("error_managment", ErrorParams(className, methodeName, message, description));
}
