#pragma once
// The game service's operations, independent of HTTP: each call validates its input,
// runs in one storage transaction and returns the status and JSON body to send.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "service/Config.h"
#include "service/Mailer.h"
#include "service/Storage.h"

namespace zsvc {

struct Reply {
    int status = 200;
    std::string body;    // JSON scalar
    int retryAfter = 0;  // seconds, for 429
};

struct Call {
    std::string op;                            // "GetUserData"
    std::map<std::string, std::string> query;  // decoded query keys
    std::string token;                         // X-Zerafin-Account-Token
    std::string client;                        // client address, for limits
    std::string body;                          // POST body
};

struct AccountSummary {
    std::int64_t id = 0;
    std::string imei, referralCode, email;
    bool hasSave = false;
    std::int64_t movesLeft = 0, createdAt = 0;
};

class GameService {
public:
    // nowMicros: the clock (microseconds since the epoch); tests pass their own.
    GameService(Storage& storage, const ServiceConfig& config, Mailer& mailer,
                std::function<std::int64_t()> nowMicros = {});

    Reply Handle(const Call& call);
    Storage& storage() { return storage_; }
    std::int64_t NowSeconds() const { return NowS(); }
    static bool IsOperation(const std::string& op);

    // Admin.
    void AddGiftCode(const std::string& code, std::int64_t coins, std::int64_t maxUses,
                     std::optional<std::int64_t> expiresAt);
    void Publish(const std::string& version, const std::string& key, const std::string& value);
    void PublishVersion(const std::string& version);
    std::vector<AccountSummary> ListAccounts();

private:
    struct Ctx;
    using Handler = Reply (GameService::*)(Ctx&);
    static const std::map<std::string, Handler>& Handlers();

    std::int64_t NowUs() const { return now_(); }
    std::int64_t NowS() const { return now_() / 1000000; }

    // Limits, counted inside the request's transaction.
    bool Over(Tx& tx, const std::string& limit, const std::string& subject);
    void Record(Tx& tx, const std::string& limit, const std::string& subject);
    Reply TooMany(const std::string& limit) const;
    // A code's wrong guesses are limited per account and per client address together.
    using Subjects = std::vector<std::pair<std::string, std::string>>;  // limit, subject
    std::optional<Reply> FirstOver(Tx& tx, const Subjects& subjects);
    void RecordAll(Tx& tx, const Subjects& subjects);

    std::optional<std::int64_t> LatestAccountForImei(Tx& tx, const std::string& imei);
    bool Authorized(Tx& tx, std::int64_t accountId, const std::string& token);
    // Runs one of the account's own operations: inside one transaction, only for the
    // holder of the account's token; anyone else gets "unauthorized" and nothing runs.
    Reply AsOwner(Ctx& c, std::int64_t accountId, TxMode mode, const std::function<void(Tx&, Reply&)>& body);
    std::int64_t BindStamp(Tx& tx, const std::string& imei);
    std::string IssueToken(Tx& tx, std::int64_t accountId);
    std::string FreshReferralCode(Tx& tx);

    Reply TestConnection(Ctx&);
    Reply RegisterNewUser(Ctx&);
    Reply GetUserIDByIMEI(Ctx&);
    Reply IsIMEIExists(Ctx&);
    Reply GetAccountTokenByIMEI(Ctx&);
    Reply GetIMEIByUserID(Ctx&);
    Reply IsUserDataExists(Ctx&);
    Reply GetUserData(Ctx&);
    Reply RenewUserFormDB(Ctx&);
    Reply EditIMEI(Ctx&);
    Reply IsAllowSwitch(Ctx&);
    Reply ReductAllowSwitch(Ctx&);
    Reply InsertUpdateUserData(Ctx&);
    Reply GetString(Ctx&);
    Reply GetAllKeyInVersion(Ctx&);
    Reply GetLaststVersion(Ctx&);
    Reply GetUserPresentersCountByUserID(Ctx&);
    Reply RegisterNewReagentByUserID(Ctx&);
    Reply CosumingGiftCode(Ctx&);
    Reply SendVerifyEmail(Ctx&);
    Reply GetUserDataWithEmailOrUpdate(Ctx&);
    Reply IsEmailExists(Ctx&);
    Reply GetLuckySpineTime(Ctx&);
    Reply InsertLuckySpineUserID(Ctx&);
    Reply IsUserAllowToGetLuckySpine(Ctx&);

    std::string LatestVersion(Tx& tx);

    Storage& storage_;
    const ServiceConfig& config_;
    Mailer& mailer_;
    std::function<std::int64_t()> now_;
};

// Reply helpers shared with the HTTP layer.
Reply StringReply(const std::string& text, int status = 200);
Reply IntReply(std::int64_t v);
Reply BoolReply(bool v);

}  // namespace zsvc
