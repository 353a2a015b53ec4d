/*
 * Sends the game's web requests and turns the replies into RestOperation results that complete
 * later with a typed value. Most game-service calls build a method name with its query and go
 * through GetDataString, GetDataInt or GetDataBool, which add the base address, the time limit
 * and, where asked, the account token; InsertUpdateUserData posts a JSON body itself. A network
 * failure there goes to onError as text first and then completes the operation with a neutral
 * value. The remote-config, time and country calls take no onError and report failure by their
 * result alone. LoadAddresses has to run before a request is made.
 */
#include "online/RestClientHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "ads_analytics/FirebaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "persistence/SecurePlayerPrefs.h"

RestClientHandler* RestClientHandler::instance = nullptr;

namespace {

using engine::WebRequest;
using Req = std::shared_ptr<WebRequest>;

// Text placed in a query value passes through here, so that a character such as & in an email is
// not read as the start of the next parameter.
std::string Esc(std::string_view v) { return engine::WebRequestLoop::EscapeURL(v); }
std::string Dec(int v) { return std::to_string(v); }

// Cuts the query, so "IsEmailExists?email=x" is logged as "IsEmailExists" and the query values
// stay out of the line. Without a '?', find gives npos and the whole name is kept.
std::string NameOf(std::string_view methodeName) { return std::string(methodeName.substr(0, methodeName.find('?'))); }

// The casts to unsigned char are needed because std::isspace is undefined for negative char
// values, which bytes above 127 can be.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// The reply is a JSON string literal: the quotes are cut, escapes stay.
std::string CutEnds(const std::string& body) {
    // An empty body would make substr(1) throw, and a single character has no pair to cut. The two
    // end characters are dropped whatever they are: a body of four characters, "ab" with its
    // quotes, gives the two from index 1, ab.
    if (body.size() < 2) return "";
    return body.substr(1, body.size() - 2);
}

// Undoes the escaping that CutEnds leaves in a reply that is JSON inside a JSON string:
// {\"userID\":7} becomes {"userID":7}. Every backslash is removed, not just those before quotes.
std::string WithoutBackslashes(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\\'), s.end());
    return s;
}

// Prepares the request without sending it; the caller still has to call SendWebRequest. The
// timeout is in seconds.
Req NewGet(const std::string& url, int timeout, bool accountBound) {
    auto r = WebRequest::Get(url);
    r->timeout = timeout;
    if (accountBound) {
        // The token is read anew for each request, so a change through SetAccountToken applies
        // from the next one. With no token stored the header is left out instead of being sent
        // empty.
        const std::string token = RestClientHandler::AccountToken();
        if (!token.empty()) r->SetRequestHeader(RestClientHandler::kAccountTokenHeader, token);
    }
    return r;
}

// Calls onError with the network-error text; completes with `neutral`, or with the
// handler's exception.
template <class T>
void FailWith(RestOperation<T>& op, const OnErrorAction& onError, const std::string& error, T neutral) {
    if (onError) {
        try {
            onError("network-error: " + error);
        } catch (...) {
            // The return matters: the operation has now ended with the handler's exception and
            // must not be completed a second time with the neutral value.
            op.Fail(std::current_exception());
            return;
        }
    }
    op.Complete(std::move(neutral));
}

// Derives an operation that ends when `inner` does. An error is passed on without calling f, so f
// sees only real results, including the neutral value that a network failure produces.
template <class T, class F>
RestOperation<T> Map(RestOperation<T> inner, F f) {
    RestOperation<T> outer;
    inner.OnCompleted([outer, f](const typename RestOperation<T>::Outcome& o) mutable {
        if (o.error)
            outer.Fail(o.error);
        else
            outer.Complete(f(o.value));
    });
    return outer;
}

void SendLine(std::string_view name) { engine::Log::Info("*_*: RCH - Send Request - " + std::string(name) + "()"); }

std::string HostOf(std::string_view url) {
    auto p = url.find("://");
    std::string_view rest = p == std::string_view::npos ? url : url.substr(p + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    auto at = rest.rfind('@');
    if (at != std::string_view::npos) rest = rest.substr(at + 1);
    return std::string(rest);
}

// The requests join address and method name directly, so "host/api" must become "host/api/". An
// empty address stays empty, which keeps an unset one recognisable.
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s.push_back('/');
    return s;
}

// The `datetime` of a time reply, or the minimum when it does not parse.
ClockDateTime ReadUtcTime(const std::string& body) {
    try {
        auto j = nlohmann::json::parse(body);
        // A missing `datetime`, or one of another type as in {"datetime":5}, gives the minimum
        // just as broken JSON does, so callers have a single value to test for "no time".
        if (!j.is_object() || !j.contains("datetime") || !j["datetime"].is_string()) return DateTimeText::MinValue();
        UtcTime t{j["datetime"].get<std::string>()};
        return DateTimeText::ParseOrMin(t.datetime);
    } catch (const nlohmann::json::exception&) {
        return DateTimeText::MinValue();
    }
}

}  // namespace

// ordered_json keeps the members in the order written here, where the library's plain json type
// would sort them by name.
std::string UserData::ToJson() const {
    nlohmann::ordered_json j;
    j["userID"] = userID;
    j["encryptedString"] = encryptedString;
    j["firebaseUserID"] = firebaseUserID;
    j["lastVersion"] = lastVersion;
    j["appStore"] = appStore;
    return j.dump();
}

// The first handler to wake becomes `instance`; a later one leaves that pointer alone but still
// reads the addresses.
void RestClientHandler::Awake() {
    if (!instance) PublishAs(instance);
    LoadAddresses();
}

// The base addresses get a closing slash because a path is appended to them. The two page
// addresses are requested exactly as configured, so they are left untouched.
void RestClientHandler::LoadAddresses() {
    using engine::Settings;
    baseAddress = WithSlash(Settings::GetString("gameService.baseUrl"));
    Timeout = Settings::GetInt("gameService.timeoutSeconds", 16);
    contentBaseAddress = WithSlash(Settings::GetString("contentHost.baseUrl"));
    timeServiceAddress = WithSlash(Settings::GetString("timeService.baseUrl"));
    timePageAddress = Settings::GetString("timeService.timePageUrl");
    ipPageAddress = Settings::GetString("countryLookup.ipPageUrl");
    ipApiAddress = Settings::GetString("countryLookup.ipApiBaseUrl");
    if (!ipApiAddress.empty()) ipApiAddress = WithSlash(ipApiAddress);
}

// Gives an empty string when no token is stored, which the request builders take as "send no
// header".
std::string RestClientHandler::AccountToken() { return SecurePlayerPrefs::GetString(kAccountTokenKey, ""); }

// An empty token removes the entry, so AccountToken() then returns its empty default. Save runs
// after both branches, so a removal is written out as well as a new token.
void RestClientHandler::SetAccountToken(std::string_view token) {
    if (token.empty())
        SecurePlayerPrefs::DeleteKey(kAccountTokenKey);
    else
        SecurePlayerPrefs::SetString(kAccountTokenKey, token);
    SecurePlayerPrefs::Save();
}

// `key` is empty for most calls; GetString passes the requested key so that its log lines can be
// told apart.
void RestClientHandler::printRRLog(std::string_view methodeName, std::string_view key) {
    engine::Log::Info("*_*: RCH - Retrun Result - " + NameOf(methodeName) + "(" + std::string(key) + ")");
}

void RestClientHandler::printERLog(std::string_view methodeName, std::string_view error, std::string_view key) {
    engine::Log::Info("*_*: RCH - Error Result - " + NameOf(methodeName) + "(" + std::string(key) + ") - " +
                      std::string(error));
}

// Accepts the text only when all of it, apart from surrounding white space, is one number that
// fits an int. " 42\n" gives 42; "", "12a" and a number too large for int give nullopt.
std::optional<int> RestClientHandler::ParseInt(std::string_view text) {
    std::string t = Trimmed(text);
    std::string_view v = t;
    // std::from_chars does not accept a leading plus sign, so it is removed first and "+7" reads
    // as 7.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Both tests are needed: for "12a" from_chars reports success with 12 and merely stops at the
    // 'a', which the pointer comparison catches.
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    return out;
}

// Three results are possible: "True\n" gives true, "false" gives false, and other text, "1" and an
// empty reply included, gives nullopt, so an unreadable reply is not taken for a "no".
std::optional<bool> RestClientHandler::ParseBool(std::string_view text) {
    std::string t = Trimmed(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

bool RestClientHandler::IsValidVersion(std::string_view text) {
    static const std::regex pattern(
        R"(^(((\d+)\.(\d+)\.(\d+)(?:-([\da-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?(?:\.([\da-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?)(?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?)$)");
    return !text.empty() && std::regex_match(text.begin(), text.end(), pattern);
}

// --- shared transports --------------------------------------------------------

RestOperation<std::string> RestClientHandler::GetDataString(OnErrorAction onError, std::string methodeName,
                                                            std::string key, bool accountBound) {
    // The result is an empty string for a network failure, an empty reply and an empty JSON string
    // alike; a caller who must tell the first apart has to pass onError.
    RestOperation<std::string> op;
    Req r = NewGet(baseAddress + methodeName, Timeout, accountBound);
    // Capturing `r` keeps the request alive until its reply is read, and the captured `op` is a
    // second handle to the operation returned below. `this` is not captured, so the callback does
    // not depend on the handler still existing when the reply arrives.
    r->SendWebRequest().OnCompleted([op, r, onError, methodeName, key]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog(methodeName, r->error(), key);
            FailWith(op, onError, r->error(), std::string());
            return;
        }
        const std::string& body = r->text();
        if (body.empty()) {
            op.Complete("");
            return;
        }
        printRRLog(methodeName, key);
        op.Complete(CutEnds(body));
    });
    return op;
}

// An empty or non-numeric reply needs no branch of its own: ParseInt rejects it and the result is
// kNoInt, the same value a network failure gives. Only the failure also calls onError.
RestOperation<int> RestClientHandler::GetDataInt(OnErrorAction onError, std::string methodeName, bool accountBound) {
    RestOperation<int> op;
    Req r = NewGet(baseAddress + methodeName, Timeout, accountBound);
    r->SendWebRequest().OnCompleted([op, r, onError, methodeName]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog(methodeName, r->error(), "");
            FailWith(op, onError, r->error(), kNoInt);
            return;
        }
        printRRLog(methodeName, "");
        op.Complete(ParseInt(r->text()).value_or(kNoInt));
    });
    return op;
}

RestOperation<std::optional<bool>> RestClientHandler::GetDataBool(OnErrorAction onError, std::string methodeName,
                                                                  bool accountBound) {
    // An empty optional stands for both a network failure and a reply that is neither true nor
    // false, so callers must test for a value before reading the answer.
    RestOperation<std::optional<bool>> op;
    Req r = NewGet(baseAddress + methodeName, Timeout, accountBound);
    r->SendWebRequest().OnCompleted([op, r, onError, methodeName]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog(methodeName, r->error(), "");
            FailWith(op, onError, r->error(), std::optional<bool>());
            return;
        }
        printRRLog(methodeName, "");
        op.Complete(ParseBool(r->text()));
    });
    return op;
}

// --- game-service operations -------------------------------------------------------

RestOperation<std::optional<bool>> RestClientHandler::TestConnection(OnErrorAction onError) {
    SendLine("TestConnection");
    return GetDataBool(std::move(onError), "TestConnection");
}

RestOperation<std::string> RestClientHandler::RegisterNewUser(std::string_view imei, OnErrorAction onError) {
    SendLine("RegisterNewUser");
    return GetDataString(std::move(onError), "RegisterNewUser?imei=" + Esc(imei), "");
}

RestOperation<int> RestClientHandler::GetUserIDByIMEI(std::string_view imei, OnErrorAction onError) {
    SendLine("GetUserIDByIMEI");
    return GetDataInt(std::move(onError), "GetUserIDByIMEI?imei=" + Esc(imei));
}

RestOperation<std::optional<bool>> RestClientHandler::IsIMEIExists(std::string_view imei, OnErrorAction onError) {
    SendLine("IsIMEIExists");
    return GetDataBool(std::move(onError), "IsIMEIExists?imei=" + Esc(imei));
}

RestOperation<std::string> RestClientHandler::GetAccountTokenByIMEI(std::string_view imei, OnErrorAction onError) {
    SendLine("GetAccountTokenByIMEI");
    return GetDataString(std::move(onError), "GetAccountTokenByIMEI?imei=" + Esc(imei), "");
}

RestOperation<std::string> RestClientHandler::GetIMEIByUserID(int userID, OnErrorAction onError) {
    SendLine("GetIMEIByUserID");
    // The closing `true` is accountBound, which makes NewGet add the stored account token. The
    // empty string before it is the key for the log.
    return GetDataString(std::move(onError), "GetIMEIByUserID?userID=" + Dec(userID), "", true);
}

RestOperation<std::optional<bool>> RestClientHandler::IsUserDataExists(int userID, OnErrorAction onError) {
    SendLine("IsUserDataExists");
    return GetDataBool(std::move(onError), "IsUserDataExists?userID=" + Dec(userID), true);
}

RestOperation<std::string> RestClientHandler::GetUserData(int userId, OnErrorAction onError) {
    SendLine("GetUserData");
    // The reply is a JSON text wrapped in a JSON string. GetDataString cuts the outer quotes and
    // WithoutBackslashes then frees the inner ones, so the caller receives plain JSON, or an empty
    // string on failure.
    return Map(GetDataString(std::move(onError), "GetUserData?userID=" + Dec(userId), "", true), WithoutBackslashes);
}

RestOperation<std::string> RestClientHandler::RenewUserFormDB(int userID, OnErrorAction onError) {
    SendLine("RenewUserFormDB");
    return GetDataString(std::move(onError), "RenewUserFormDB?userID=" + Dec(userID), "", true);
}

RestOperation<std::optional<bool>> RestClientHandler::EditIMEI(int userID, std::string_view imei,
                                                               OnErrorAction onError) {
    SendLine("EditIMEI");
    return GetDataBool(std::move(onError), "EditIMEI?userID=" + Dec(userID) + "&imei=" + Esc(imei), true);
}

RestOperation<std::optional<bool>> RestClientHandler::IsAllowSwitch(int userID, OnErrorAction onError) {
    SendLine("IsAllowSwitch");
    return GetDataBool(std::move(onError), "IsAllowSwitch?userID=" + Dec(userID), true);
}

RestOperation<std::optional<bool>> RestClientHandler::ReductAllowSwitch(int userID, OnErrorAction onError) {
    SendLine("ReductAllowSwitch");
    return GetDataBool(std::move(onError), "ReductAllowSwitch?userID=" + Dec(userID), true);
}

RestOperation<std::optional<bool>> RestClientHandler::InsertUpdateUserData(int userId, std::string_view encryptedString,
                                                                           OnErrorAction onError) {
    SendLine("InsertUpdateUserData");
    // `appStore` is not set here and goes out with the default that UserData gives it.
    UserData data;
    data.userID = userId;
    data.encryptedString = std::string(encryptedString);
    data.firebaseUserID = FirebaseManager::UserID;
    data.lastVersion = engine::Application::version();
    RestOperation<std::optional<bool>> op;
    // The shared transports only send GET requests, so this call repeats their steps for a POST:
    // time limit, token header and error handling have to be kept in line with NewGet and
    // GetDataBool.
    Req r = WebRequest::Post(baseAddress + "InsertUpdateUserData", data.ToJson(), "application/json");
    r->timeout = Timeout;
    const std::string token = AccountToken();
    if (!token.empty()) r->SetRequestHeader(kAccountTokenHeader, token);
    r->SendWebRequest().OnCompleted([op, r, onError]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog("InsertUpdateUserData", r->error(), "");
            FailWith(op, onError, r->error(), std::optional<bool>());
            return;
        }
        printRRLog("InsertUpdateUserData", "");
        const auto value = ParseBool(r->text());
        // The log merges a "false" reply and an unreadable one into "Failed"; the operation's
        // value still keeps them apart as false and nullopt.
        engine::Log::Info(std::string("*_*: Save to Server is ") + (value && *value ? "Success" : "Failed"));
        op.Complete(value);
    });
    return op;
}

RestOperation<std::string> RestClientHandler::GetString(std::string_view version, std::string_view key,
                                                        OnErrorAction onError) {
    engine::Log::Info("*_*: RCH - Send Request - GetString(" + std::string(key) + ")");
    // The key is passed twice: escaped as part of the query, and unescaped as the text for the log
    // lines.
    return GetDataString(std::move(onError), "GetString?version=" + Esc(version) + "&key=" + Esc(key),
                         std::string(key));
}

RestOperation<std::string> RestClientHandler::GetAllKeyInVersion(std::string_view version, OnErrorAction onError) {
    SendLine("GetAllKeyInVersion");
    return GetDataString(std::move(onError), "GetAllKeyInVersion?version=" + Esc(version), "");
}

RestOperation<std::string> RestClientHandler::GetLaststVersion(OnErrorAction onError) {
    SendLine("GetLaststVersion");
    // A reply that is not a version number, such as an error text, becomes an empty string, so the
    // caller has one value to test for "no version known".
    return Map(GetDataString(std::move(onError), "GetLaststVersion", ""),
               [](const std::string& v) { return IsValidVersion(v) ? v : std::string(); });
}

RestOperation<int> RestClientHandler::GetUserPresentersCountByUserID(int userID, OnErrorAction onError) {
    SendLine("GetUserPresentersCountByUserID");
    return GetDataInt(std::move(onError), "GetUserPresentersCountByUserID?userID=" + Dec(userID), true);
}

RestOperation<std::optional<bool>> RestClientHandler::RegisterNewReagentByUserID(int presenterUserID,
                                                                                 std::string_view presentedID,
                                                                                 OnErrorAction onError) {
    SendLine("RegisterNewReagentByUserID");
    return GetDataBool(
        std::move(onError),
        "RegisterNewReagentByUserID?presenterUserID=" + Dec(presenterUserID) + "&presentedID=" + Esc(presentedID),
        true);
}

RestOperation<int> RestClientHandler::CosumingGiftCode(std::string_view giftCode, int UserID, OnErrorAction onError) {
    SendLine("CosumingGiftCode");
    return GetDataInt(std::move(onError), "CosumingGiftCode?giftCode=" + Esc(giftCode) + "&UserID=" + Dec(UserID),
                      true);
}

RestOperation<int> RestClientHandler::SendVerifyEmail(std::string_view email, OnErrorAction onError) {
    SendLine("SendVerifyEmail");
    return GetDataInt(std::move(onError), "SendVerifyEmail?email=" + Esc(email));
}

RestOperation<std::string> RestClientHandler::GetUserDataWithEmailOrUpdate(std::string_view currentIemi,
                                                                           std::string_view email,
                                                                           std::string_view code,
                                                                           OnErrorAction onError) {
    SendLine("GetUserDataWithEmailOrUpdate");
    // As in GetUserData, the inner JSON needs its backslashes removed after the outer quotes are
    // cut.
    return Map(GetDataString(std::move(onError),
                             "GetUserDataWithEmailOrUpdate?currentIemi=" + Esc(currentIemi) + "&email=" + Esc(email) +
                                 "&code=" + Esc(code),
                             "", true),
               WithoutBackslashes);
}

RestOperation<std::optional<bool>> RestClientHandler::IsEmailExists(std::string_view email, OnErrorAction onError) {
    SendLine("IsEmailExists");
    return GetDataBool(std::move(onError), "IsEmailExists?email=" + Esc(email));
}

// The time is handed on as the server's text without its quotes; nothing here parses it or checks
// its form.
RestOperation<std::string> RestClientHandler::GetLuckySpineTime(int userID, OnErrorAction onError) {
    SendLine("GetLuckySpineTime");
    return GetDataString(std::move(onError), "GetLuckySpineTime?userID=" + Dec(userID), "", true);
}

RestOperation<std::optional<bool>> RestClientHandler::InsertLuckySpineUserID(int userID, OnErrorAction onError) {
    SendLine("InsertLuckySpineUserID");
    return GetDataBool(std::move(onError), "InsertLuckySpineUserID?userID=" + Dec(userID), true);
}

RestOperation<std::optional<bool>> RestClientHandler::IsUserAllowToGetLuckySpine(int userID, OnErrorAction onError) {
    SendLine("IsUserAllowToGetLuckySpine");
    return GetDataBool(std::move(onError), "IsUserAllowToGetLuckySpine?userID=" + Dec(userID), true);
}

// --- content host, time, country ---------------------------------------------------

RestOperation<std::optional<RemoteConfigFields>> RestClientHandler::GetRemoteConfigDate() {
    SendLine("GetRemoteConfigDate");
    RestOperation<std::optional<RemoteConfigFields>> op;
    // The 1 in the name is written out here and again in the origin text below. It equals
    // RemoteConfig::Version, so a new version has to change all three. The limit is a fixed 5
    // seconds instead of the configured Timeout.
    Req r = NewGet(contentBaseAddress + "RemoteConfigData(1).json", 5, false);
    r->SendWebRequest().OnCompleted([op, r]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog("GetRemoteConfigDate", r->error(), "");
            op.Complete(std::nullopt);
            return;
        }
        // An empty reply counts as no reply and gives nullopt, whereas a damaged one ends the
        // operation with an error further down. RemoteConfigSource::FetchResult draws the same
        // line between Failed and Malformed.
        if (r->text().empty()) {
            op.Complete(std::nullopt);
            return;
        }
        printRRLog("GetRemoteConfigDate", "");
        try {
            // FromJson throws for text that is not a JSON object or holds a bad member. The
            // exception is stored in the operation, so it reaches whoever waits for the result
            // instead of leaving the network callback.
            op.Complete(RemoteConfigFields::FromJson(r->text(), "RemoteConfigData(1).json"));
        } catch (...) {
            op.Fail(std::current_exception());
        }
    });
    return op;
}

RestOperation<std::string> RestClientHandler::GetMessagesItemList(OnErrorAction onError) {
    SendLine("GetMessagesItemList");
    RestOperation<std::string> op;
    Req r = NewGet(contentBaseAddress + "MessagesItemList.json", Timeout, false);
    r->SendWebRequest().OnCompleted([op, r, onError]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog("GetMessagesItemList", r->error(), "");
            FailWith(op, onError, r->error(), std::string());
            return;
        }
        if (r->text().empty()) {
            op.Complete("");
            return;
        }
        printRRLog("GetMessagesItemList", "");
        // The list is a text file: the line break an editor leaves at its end is not
        // one of the two wrapping characters.
        std::string text = r->text();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        // With "abc" in quotes and a line break after it, cutting without the trim would remove
        // the break and leave abc with its closing quote; after the trim it gives abc.
        op.Complete(CutEnds(text));
    });
    return op;
}

RestOperation<std::optional<std::string>> RestClientHandler::GetMessagesAssetBundle(std::string_view name,
                                                                                    OnErrorAction onError) {
    SendLine("GetMessagesAssetBundle");
    RestOperation<std::optional<std::string>> op;
    Req r = NewGet(contentBaseAddress + Esc(name), Timeout, false);
    r->SendWebRequest().OnCompleted([op, r, onError]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            printERLog("GetMessagesAssetBundle", r->error(), "");
            FailWith(op, onError, r->error(), std::optional<std::string>());
            return;
        }
        printRRLog("GetMessagesAsset", "");
        // The body is passed on whole, with no end characters cut. An empty body gives an empty
        // string, so nullopt here means the request failed.
        op.Complete(r->text());
    });
    return op;
}

namespace {

// Completes with the minimum time when the request fails or the reply has no readable `datetime`.
// It never ends with an error of its own making, which GetNowUTC relies on when it forwards the
// value.
RestOperation<ClockDateTime> TimeFromPage(const std::string& address) {
    RestOperation<ClockDateTime> op;
    Req r = NewGet(address, 4, false);
    r->SendWebRequest().OnCompleted([op, r]() mutable {
        if (r->result() != WebRequest::Result::Success) {
            op.Complete(DateTimeText::MinValue());
            return;
        }
        const ClockDateTime t = ReadUtcTime(r->text());
        engine::Log::Info("*_*: RCH - Get Now UTC - From Game-Service");
        op.Complete(t);
    });
    return op;
}

}  // namespace

RestOperation<ClockDateTime> RestClientHandler::GetNowUTCFromGameServer() { return TimeFromPage(timePageAddress); }

// Asks the time service first and the configured time page second. The two requests run one after
// the other, each limited to 4 seconds, so a caller may wait about 8 seconds before getting the
// minimum.
RestOperation<ClockDateTime> RestClientHandler::GetNowUTC() {
    RestOperation<ClockDateTime> op;
    Req r = NewGet(timeServiceAddress + "api/timezone/etc/utc", 4, false);
    // Host and page address are copied before sending, so the callback uses the values in force at
    // the time of the request and does not need the handler.
    const std::string host = HostOf(timeServiceAddress);
    const std::string page = timePageAddress;
    r->SendWebRequest().OnCompleted([op, r, host, page]() mutable {
        ClockDateTime t = DateTimeText::MinValue();
        if (r->result() == WebRequest::Result::Success) t = ReadUtcTime(r->text());
        // One test covers both a failed request and a reply without a usable time, because `t`
        // starts at the minimum and ReadUtcTime returns it for bad text.
        if (DateTimeText::IsMin(t)) {
            // The operation is completed from the second request's callback. The return below
            // keeps it from also being completed with the minimum here.
            TimeFromPage(page).OnCompleted(
                [op](const RestOperation<ClockDateTime>::Outcome& o) mutable { op.Complete(o.value); });
            return;
        }
        engine::Log::Info("*_*: RCH - Get Now UTC - From " + host);
        op.Complete(t);
    });
    return op;
}

// Reports where the device's public address is located and leaves the decision to the caller, who
// has to look at `status` and `countryCode`. It takes two requests: one page to learn the address,
// then a lookup of that address. A failure at either step gives nullopt.
RestOperation<std::optional<IpAddressInfo>> RestClientHandler::IsIpAddressInIran() {
    RestOperation<std::optional<IpAddressInfo>> op;
    // The operation returned from this branch is already complete, so handlers attached by the
    // caller afterwards must still run for a finished operation.
    if (ipPageAddress.empty() || ipApiAddress.empty()) {
        op.Complete(std::nullopt);  // off: no address was set for the lookup
        return op;
    }
    Req page = NewGet(ipPageAddress, 15, false);
    const std::string api = ipApiAddress;
    page->SendWebRequest().OnCompleted([op, page, api]() mutable {
        if (page->result() != WebRequest::Result::Success) {
            op.Complete(std::nullopt);
            return;
        }
        static const std::regex ipPattern(IP_ADDRESS_REGEX_PATTERN);
        std::smatch m;
        // The match results hold iterators into this string, so it has to be a named object that
        // lives until m.str(0) has been read.
        const std::string body = page->text();
        // The first match anywhere in the page is used, so the address may be surrounded by other
        // text or markup.
        if (!std::regex_search(body, m, ipPattern)) {
            op.Complete(std::nullopt);
            return;
        }
        // `fields` limits the answer to the three members read below; a member added to the
        // reading code has to be added here as well.
        Req lookup = NewGet(api + "json/" + Esc(m.str(0)) + "?fields=status,country,countryCode", 15, false);
        lookup->SendWebRequest().OnCompleted([op, lookup]() mutable {
            if (lookup->result() != WebRequest::Result::Success) {
                op.Complete(std::nullopt);
                return;
            }
            engine::Log::Info("*_*: RCH - Is Ip Address In Iran");
            try {
                auto j = nlohmann::json::parse(lookup->text());
                // Valid JSON may also be an array or a bare number, and value() works on objects
                // only, so such a reply is turned away first.
                if (!j.is_object()) {
                    op.Complete(std::nullopt);
                    return;
                }
                IpAddressInfo info;
                // A missing member leaves an empty string. A member of another type, a null
                // included, makes value() throw, and the handler below turns the whole reply into
                // nullopt.
                info.status = j.value("status", "");
                info.country = j.value("country", "");
                info.countryCode = j.value("countryCode", "");
                op.Complete(info);
            } catch (const nlohmann::json::exception&) {
                op.Complete(std::nullopt);
            }
        });
    });
    return op;
}
