#pragma once
// The one place where the game talks HTTP: every operation of the game service
// (GET of baseAddress + path and query, JSON scalar replies), the cloud-save upload,
// the content host, the two time sources and the country lookup.
//
// Every operation is awaitable (RestOperation). A transport failure never raises:
// it writes an error line, calls onError once with "network-error: " + the error
// text, and yields the neutral value (empty text, -2147483648, an absent boolean,
// an absent record, the minimum date). An exception thrown by onError ends the
// operation with that exception, which reaches the awaiting code.
//
// Query values are percent-encoded; log lines name the operation without its query.
// Operations bound to an account send the account token (kept in the encrypted
// store, never logged) in the header "X-Zerafin-Account-Token".
//
// Addresses come from the settings: gameService.baseUrl, gameService.timeoutSeconds,
// contentHost.baseUrl, timeService.baseUrl, timeService.timePageUrl, and
// countryLookup.ipPageUrl / countryLookup.ipApiBaseUrl (the lookup sends the
// player's address to a third party, so it is off while either is empty).
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "online/DateTimeText.h"
#include "online/RemoteConfigFields.h"
#include "online/RestOperation.h"

using OnErrorAction = std::function<void(const std::string&)>;

// The cloud-save upload record, written as a JSON object in this field order.
struct UserData {
    int userID = 0;
    std::string encryptedString;
    std::string firebaseUserID;
    std::string lastVersion;
    std::string appStore = "CafeBazaar";
    std::string ToJson() const;
};

struct UtcTime {
    std::string datetime;
};

// What the country lookup returned (the game only asks whether there is one).
struct IpAddressInfo {
    std::string status;
    std::string country;
    std::string countryCode;
};

class RestClientHandler : public engine::Component {
public:
    static constexpr const char* IP_ADDRESS_REGEX_PATTERN = R"(\b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b)";
    static constexpr int kNoInt = INT_MIN;
    static constexpr const char* kAccountTokenKey = "AccountToken";
    static constexpr const char* kAccountTokenHeader = "X-Zerafin-Account-Token";

    static RestClientHandler* instance;

    int Timeout = 16;
    std::string baseAddress;
    std::string contentBaseAddress;
    std::string timeServiceAddress;
    std::string timePageAddress;
    std::string ipPageAddress;
    std::string ipApiAddress;

    // Reads the addresses from the settings (called by Awake).
    void LoadAddresses();

    // The account token sent on account-bound operations ("" = none stored).
    static std::string AccountToken();
    static void SetAccountToken(std::string_view token);

    // Shared transports.
    RestOperation<std::string> GetDataString(OnErrorAction onError, std::string methodeName, std::string key,
                                             bool accountBound = false);
    RestOperation<int> GetDataInt(OnErrorAction onError, std::string methodeName, bool accountBound = false);
    RestOperation<std::optional<bool>> GetDataBool(OnErrorAction onError, std::string methodeName,
                                                   bool accountBound = false);
    static void printRRLog(std::string_view methodeName, std::string_view key);
    static void printERLog(std::string_view methodeName, std::string_view error, std::string_view key);

    // Game-service operations.
    RestOperation<std::optional<bool>> TestConnection(OnErrorAction onError);
    RestOperation<std::string> RegisterNewUser(std::string_view imei, OnErrorAction onError);
    RestOperation<int> GetUserIDByIMEI(std::string_view imei, OnErrorAction onError);
    RestOperation<std::optional<bool>> IsIMEIExists(std::string_view imei, OnErrorAction onError);
    RestOperation<std::string> GetAccountTokenByIMEI(std::string_view imei, OnErrorAction onError);
    RestOperation<std::string> GetIMEIByUserID(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> IsUserDataExists(int userID, OnErrorAction onError);
    RestOperation<std::string> GetUserData(int userId, OnErrorAction onError);
    RestOperation<std::string> RenewUserFormDB(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> EditIMEI(int userID, std::string_view imei, OnErrorAction onError);
    RestOperation<std::optional<bool>> IsAllowSwitch(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> ReductAllowSwitch(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> InsertUpdateUserData(int userId, std::string_view encryptedString,
                                                            OnErrorAction onError);
    RestOperation<std::string> GetString(std::string_view version, std::string_view key, OnErrorAction onError);
    RestOperation<std::string> GetAllKeyInVersion(std::string_view version, OnErrorAction onError);
    RestOperation<std::string> GetLaststVersion(OnErrorAction onError);
    RestOperation<int> GetUserPresentersCountByUserID(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> RegisterNewReagentByUserID(int presenterUserID, std::string_view presentedID,
                                                                  OnErrorAction onError);
    RestOperation<int> CosumingGiftCode(std::string_view giftCode, int UserID, OnErrorAction onError);
    // The service mails a code and answers 0 (mailed), -1 (not sent) or -2 (limit);
    // the code itself never comes back, it is checked by the service.
    RestOperation<int> SendVerifyEmail(std::string_view email, OnErrorAction onError);
    RestOperation<std::string> GetUserDataWithEmailOrUpdate(std::string_view currentIemi, std::string_view email,
                                                            std::string_view code, OnErrorAction onError);
    RestOperation<std::optional<bool>> IsEmailExists(std::string_view email, OnErrorAction onError);
    RestOperation<std::string> GetLuckySpineTime(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> InsertLuckySpineUserID(int userID, OnErrorAction onError);
    RestOperation<std::optional<bool>> IsUserAllowToGetLuckySpine(int userID, OnErrorAction onError);

    // Content host and other sources. A remote configuration reply that is not a
    // JSON object ends the operation with RemoteConfigError.
    RestOperation<std::optional<RemoteConfigFields>> GetRemoteConfigDate();
    RestOperation<std::string> GetMessagesItemList(OnErrorAction onError);
    RestOperation<std::optional<std::string>> GetMessagesAssetBundle(std::string_view name, OnErrorAction onError);
    RestOperation<ClockDateTime> GetNowUTC();
    RestOperation<ClockDateTime> GetNowUTCFromGameServer();
    RestOperation<std::optional<IpAddressInfo>> IsIpAddressInIran();

    // The shared text checks.
    static bool IsValidVersion(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);

    void Awake() override;
};
