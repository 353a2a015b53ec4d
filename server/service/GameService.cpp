/*
 * Runs the account operations that the game calls by name, and the writes behind admin commands.
 * Handle finds the member function in the Handlers table, wraps the call in a Ctx for reading
 * query values, and turns an exception into a 500. An operation checks the form of its input
 * first, then works inside storage_.Transact and fills a Reply. Operations that take a user id go
 * through AsOwner, which checks the token in the same transaction as the work. Rate limits share
 * the attempts table: Over is asked before Record adds a row, or the current request would count
 * against itself.
 */
#include "service/GameService.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

#include "service/Util.h"

namespace zsvc {

Reply StringReply(const std::string& text, int status) { return {status, JsonString(text), 0}; }
Reply IntReply(std::int64_t v) { return {200, std::to_string(v), 0}; }
Reply BoolReply(bool v) { return {200, v ? "true" : "false", 0}; }

namespace {

// Codes players read and type: no 0/O or 1/I look-alikes.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Joins several values in one reply, as in RegisterNewUser and GetAllKeyInVersion. Publish refuses
// values that contain it, as they would break the list apart when a reader splits it.
constexpr const char* kSep = "%@%";
// GetString answers this key from the versions table when nothing is published under it. It is
// compared letter by letter, so the spelling is part of what clients send.
constexpr std::string_view kLatestVersionKey = "LaststVersionCafeBazaar";
constexpr int kTokensPerAccount = 20;

Reply Bad(const std::string& what) { return StringReply("bad-request: " + what, 400); }
Reply Unauthorized() { return StringReply("unauthorized", 401); }

// Has to fit what IssueToken hands out: RandomHex(16) is 16 bytes at two hex digits each, so 32
// characters. Other text is turned away without a hash or a query.
bool IsTokenShape(const std::string& t) {
    if (t.size() != 32) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::int64_t SystemMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

struct GameService::Ctx {
    const Call& call;
    std::optional<std::string> Q(const std::string& key) const {
        auto it = call.query.find(key);
        if (it == call.query.end()) return std::nullopt;
        return it->second;
    }
};

GameService::GameService(Storage& storage, const ServiceConfig& config, Mailer& mailer,
                         std::function<std::int64_t()> nowMicros)
    : storage_(storage), config_(config), mailer_(mailer), now_(nowMicros ? std::move(nowMicros) : SystemMicros) {}

// This table decides what can be called: a name missing here gets 404 from Handle and false from
// IsOperation. The look-up is case-sensitive, and the map is built once, on first use.
const std::map<std::string, GameService::Handler>& GameService::Handlers() {
    static const std::map<std::string, Handler> h = {
        {"TestConnection", &GameService::TestConnection},
        {"RegisterNewUser", &GameService::RegisterNewUser},
        {"GetUserIDByIMEI", &GameService::GetUserIDByIMEI},
        {"IsIMEIExists", &GameService::IsIMEIExists},
        {"GetAccountTokenByIMEI", &GameService::GetAccountTokenByIMEI},
        {"GetIMEIByUserID", &GameService::GetIMEIByUserID},
        {"IsUserDataExists", &GameService::IsUserDataExists},
        {"GetUserData", &GameService::GetUserData},
        {"RenewUserFormDB", &GameService::RenewUserFormDB},
        {"EditIMEI", &GameService::EditIMEI},
        {"IsAllowSwitch", &GameService::IsAllowSwitch},
        {"ReductAllowSwitch", &GameService::ReductAllowSwitch},
        {"InsertUpdateUserData", &GameService::InsertUpdateUserData},
        {"GetString", &GameService::GetString},
        {"GetAllKeyInVersion", &GameService::GetAllKeyInVersion},
        {"GetLaststVersion", &GameService::GetLaststVersion},
        {"GetUserPresentersCountByUserID", &GameService::GetUserPresentersCountByUserID},
        {"RegisterNewReagentByUserID", &GameService::RegisterNewReagentByUserID},
        {"CosumingGiftCode", &GameService::CosumingGiftCode},
        {"SendVerifyEmail", &GameService::SendVerifyEmail},
        {"GetUserDataWithEmailOrUpdate", &GameService::GetUserDataWithEmailOrUpdate},
        {"IsEmailExists", &GameService::IsEmailExists},
        {"GetLuckySpineTime", &GameService::GetLuckySpineTime},
        {"InsertLuckySpineUserID", &GameService::InsertLuckySpineUserID},
        {"IsUserAllowToGetLuckySpine", &GameService::IsUserAllowToGetLuckySpine},
    };
    return h;
}

bool GameService::IsOperation(const std::string& op) { return Handlers().count(op) != 0; }

Reply GameService::Handle(const Call& call) {
    auto it = Handlers().find(call.op);
    if (it == Handlers().end()) return StringReply("not-found", 404);
    Ctx ctx{call};
    try {
        return (this->*(it->second))(ctx);
    } catch (const std::exception& e) {
        // Storage failures roll back; the client sees a plain 500 and may retry.
        std::cerr << "zerafin-service: " << call.op << " failed: " << e.what() << "\n";
        return StringReply("internal-error", 500);
    }
}

// ---- limits ----

bool GameService::Over(Tx& tx, const std::string& limit, const std::string& subject) {
    // Counts rows in a sliding window. With 20 per 3600 seconds, at second 10000 the rows later
    // than 6400 count, and the 21st request finds 20 and is over. A count of 0, which is also what
    // an unknown name gives, returns before any query.
    Limit l = config_.LimitFor(limit);
    if (l.count <= 0) return false;
    // Concurrent requests on PostgreSQL would each count the same rows and all get in;
    // one lock per limited subject makes them take turns (SQLite has one writer anyway).
    if (storage_.Dialect() == "postgresql")
        tx.Query("SELECT pg_advisory_xact_lock(hashtext(?1))", {limit + ":" + subject});
    auto row = tx.One("SELECT COUNT(*) FROM attempts WHERE scope = ?1 AND subject = ?2 AND at > ?3",
                      {limit, subject, NowS() - l.windowSeconds});
    return row && row->Int(0) >= l.count;
}

// Has to run in the transaction that asked Over, so that the PostgreSQL lock taken there is still
// held while the row is added.
void GameService::Record(Tx& tx, const std::string& limit, const std::string& subject) {
    Limit l = config_.LimitFor(limit);
    if (l.count <= 0) return;
    tx.Exec("INSERT INTO attempts (scope, subject, at) VALUES (?1, ?2, ?3)", {limit, subject, NowS()});
    // Old rows are swept now and then by whichever request comes along.
    static std::atomic<unsigned> n{0};
    // Every 512th insert of the process does the sweep. The cut-off uses the longest configured
    // window, because a shorter one would drop rows that another limit still counts.
    if (++n % 512 == 0) {
        int longest = 0;
        for (const auto& [name, lim] : config_.limits) longest = std::max(longest, lim.windowSeconds);
        tx.Exec("DELETE FROM attempts WHERE at <= ?1", {NowS() - longest});
    }
}

Reply GameService::TooMany(const std::string& limit) const {
    Reply r = StringReply("too-many-attempts", 429);
    r.retryAfter = config_.LimitFor(limit).windowSeconds;
    return r;
}

// Stops at the first limit that is reached, so the order of subjects decides which window the
// reply gives. Nothing is recorded here; callers add the rows with RecordAll when the attempt
// turns out wrong.
std::optional<Reply> GameService::FirstOver(Tx& tx, const Subjects& subjects) {
    for (const auto& [limit, subject] : subjects)
        if (Over(tx, limit, subject)) return TooMany(limit);
    return std::nullopt;
}

void GameService::RecordAll(Tx& tx, const Subjects& subjects) {
    for (const auto& [limit, subject] : subjects) Record(tx, limit, subject);
}

// ---- accounts and tokens ----

std::optional<std::int64_t> GameService::LatestAccountForImei(Tx& tx, const std::string& imei) {
    // A device can have several accounts; the one bound last is its current one, and the higher id
    // breaks a tie. BindStamp supplies the bound_us values this order relies on.
    auto row = tx.One("SELECT id FROM accounts WHERE imei = ?1 ORDER BY bound_us DESC, id DESC LIMIT 1", {imei});
    if (!row) return std::nullopt;
    return row->Int(0);
}

// The tokens table holds hashes, so the given token is hashed before the look-up. A token of
// another account is found too, which is why the account id has to match as well.
bool GameService::Authorized(Tx& tx, std::int64_t accountId, const std::string& token) {
    if (!IsTokenShape(token)) return false;
    auto row = tx.One("SELECT account_id FROM tokens WHERE token_hash = ?1", {Sha256Hex(token)});
    return row && row->Int(0) == accountId;
}

// body runs only after the token check, in the same transaction, and has to set the Reply on each
// of its paths. A failed check answers 401 without calling it.
Reply GameService::AsOwner(Ctx& c, std::int64_t accountId, TxMode mode, const std::function<void(Tx&, Reply&)>& body) {
    Reply out;
    storage_.Transact(mode, [&](Tx& tx) {
        if (!Authorized(tx, accountId, c.call.token)) {
            out = Unauthorized();
            return;
        }
        body(tx, out);
    });
    return out;
}

std::int64_t GameService::BindStamp(Tx& tx, const std::string& imei) {
    // Strictly after the device's last binding, so the newest one wins even when the
    // clock gives the same microsecond twice.
    auto row = tx.One("SELECT MAX(bound_us) FROM accounts WHERE imei = ?1", {imei});
    // MAX over no rows still returns one row, holding NULL, which counts as 0 here. If the last
    // stamp is 1000 and the clock says 1000 or less, the result is 1001.
    std::int64_t last = row && !row->IsNull(0) ? row->Int(0) : 0;
    return std::max(NowUs(), last + 1);
}

// Returns the token in clear while the table gets its hash, so it cannot be read back later.
// created_at is in microseconds, unlike the seconds in accounts, and the newest-first order of the
// clean-up depends on it. Needs a write transaction.
std::string GameService::IssueToken(Tx& tx, std::int64_t accountId) {
    std::string token = RandomHex(16);
    std::string hash = Sha256Hex(token);
    tx.Exec("INSERT INTO tokens (token_hash, account_id, created_at) VALUES (?1, ?2, ?3)", {hash, accountId, NowUs()});
    // An account keeps its newest tokens only (one per device it was on, with room to
    // spare), so repeated look-ups cannot pile up credentials.
    tx.Exec(
        "DELETE FROM tokens WHERE account_id = ?1 AND token_hash <> ?2 AND token_hash NOT IN "
        "(SELECT token_hash FROM tokens WHERE account_id = ?1 ORDER BY created_at DESC LIMIT ?3)",
        {accountId, hash, std::int64_t{kTokensPerAccount}});
    return token;
}

// Draws until the code is free. The alphabet has 32 characters, so 8 of them give 2^40 codes and a
// second draw is rare. RegisterNewReagentByUserID accepts exactly this length.
std::string GameService::FreshReferralCode(Tx& tx) {
    for (;;) {
        std::string code = RandomCode(kCodeAlphabet, 8);
        if (!tx.One("SELECT 1 FROM accounts WHERE referral_code = ?1", {code})) return code;
    }
}

// Reads an account id from the query; a malformed one ends the request with 400. The
// token is checked inside each operation's transaction.
#define ZSVC_USER_ID(ctx, key, var)                            \
    std::int32_t var = 0;                                      \
    {                                                          \
        auto text_ = (ctx).Q(key);                             \
        auto id_ = text_ ? ParseUserId(*text_) : std::nullopt; \
        if (!id_) return Bad(key);                             \
        var = *id_;                                            \
    }

// ---- operations ----

Reply GameService::TestConnection(Ctx&) { return BoolReply(true); }

// The reply joins id, referral code, restore code and token, in that order. The restore code and
// the token are stored as hashes, so a client that loses this reply cannot have them read back.
Reply GameService::RegisterNewUser(Ctx& c) {
    auto imei = c.Q("imei");
    if (!imei || !IsValidImei(*imei)) return Bad("imei");
    Reply out;
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        if (Over(tx, "register_per_client", c.call.client)) {
            out = TooMany("register_per_client");
            return;
        }
        // Recorded before the account is made but in the same transaction, so a failed insert
        // takes this row back with it.
        Record(tx, "register_per_client", c.call.client);
        std::string referral = FreshReferralCode(tx);
        std::string restore = RandomCode(kCodeAlphabet, 12);
        auto row = tx.One(
            "INSERT INTO accounts (imei, bound_us, referral_code, restore_hash, moves_left, created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING id",
            {*imei, BindStamp(tx, *imei), referral, Sha256Hex(restore), std::int64_t{config_.deviceMoves}, NowS()});
        std::int64_t id = row->Int(0);
        std::string token = IssueToken(tx, id);
        out = StringReply(std::to_string(id) + kSep + referral + kSep + restore + kSep + token);
    });
    return out;
}

Reply GameService::GetUserIDByIMEI(Ctx& c) {
    auto imei = c.Q("imei");
    if (!imei || !IsValidImei(*imei)) return Bad("imei");
    std::int64_t id = -1;
    storage_.Transact(TxMode::Read, [&](Tx& tx) { id = LatestAccountForImei(tx, *imei).value_or(-1); });
    return IntReply(id);
}

Reply GameService::IsIMEIExists(Ctx& c) {
    auto imei = c.Q("imei");
    if (!imei || !IsValidImei(*imei)) return Bad("imei");
    bool found = false;
    storage_.Transact(TxMode::Read, [&](Tx& tx) { found = LatestAccountForImei(tx, *imei).has_value(); });
    return BoolReply(found);
}

Reply GameService::GetAccountTokenByIMEI(Ctx& c) {
    auto imei = c.Q("imei");
    if (!imei || !IsValidImei(*imei)) return Bad("imei");
    Reply out;
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        // Both limits are tested before either is recorded, so a refused request adds no rows.
        // std::string makes the comparison look at the text; two char pointers would compare
        // addresses.
        for (const char* lim : {"token_per_client", "token_per_imei"}) {
            if (Over(tx, lim, lim == std::string("token_per_imei") ? *imei : c.call.client)) {
                out = TooMany(lim);
                return;
            }
        }
        Record(tx, "token_per_client", c.call.client);
        Record(tx, "token_per_imei", *imei);
        auto id = LatestAccountForImei(tx, *imei);
        out = StringReply(id ? IssueToken(tx, *id) : "");
    });
    return out;
}

Reply GameService::GetIMEIByUserID(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& out) {
        auto row = tx.One("SELECT imei FROM accounts WHERE id = ?1", {std::int64_t{id}});
        out = StringReply(row ? row->Text(0) : "");
    });
}

Reply GameService::IsUserDataExists(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& out) {
        out = BoolReply(tx.One("SELECT 1 FROM saves WHERE account_id = ?1", {std::int64_t{id}}).has_value());
    });
}

Reply GameService::GetUserData(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& out) {
        auto row = tx.One("SELECT data FROM saves WHERE account_id = ?1", {std::int64_t{id}});
        // An empty string means there is no save yet, since InsertUpdateUserData refuses to store
        // an empty one.
        out = StringReply(row ? row->Text(0) : "");
    });
}

// Resets the account under the same id: new codes, no email, no wheel time, no save. The device
// binding and moves_left stay as they are.
Reply GameService::RenewUserFormDB(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        std::string referral = FreshReferralCode(tx);
        std::string restore = RandomCode(kCodeAlphabet, 12);
        std::int64_t aid = id;
        tx.Exec(
            "UPDATE accounts SET referral_code = ?2, restore_hash = ?3, email = NULL, lucky_at = NULL "
            "WHERE id = ?1",
            {aid, referral, Sha256Hex(restore)});
        tx.Exec("DELETE FROM saves WHERE account_id = ?1", {aid});
        // The old tokens, the caller's included, go before the new one is issued; the other way
        // round, this delete would remove the new token as well.
        tx.Exec("DELETE FROM tokens WHERE account_id = ?1", {aid});
        std::string token = IssueToken(tx, aid);
        out = StringReply(referral + kSep + restore + kSep + token);
    });
}

// Binding to another device needs a move left, but this call only reads the number;
// ReductAllowSwitch is what lowers it. Naming the device the account is already on works even at
// 0.
Reply GameService::EditIMEI(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    auto imei = c.Q("imei");
    if (!imei || !IsValidImei(*imei)) return Bad("imei");
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        auto row = tx.One("SELECT imei, moves_left FROM accounts WHERE id = ?1", {std::int64_t{id}});
        if (row->Text(0) != *imei && row->Int(1) <= 0) {
            out = BoolReply(false);
            return;
        }
        // Binding again also makes this account the device's newest one.
        tx.Exec("UPDATE accounts SET imei = ?2, bound_us = ?3 WHERE id = ?1",
                {std::int64_t{id}, *imei, BindStamp(tx, *imei)});
        out = BoolReply(true);
    });
}

Reply GameService::IsAllowSwitch(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& out) {
        auto row = tx.One("SELECT moves_left FROM accounts WHERE id = ?1", {std::int64_t{id}});
        out = BoolReply(row && row->Int(0) > 0);
    });
}

Reply GameService::ReductAllowSwitch(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        // The condition sits in the update itself, so the number cannot fall below 0 here and two
        // calls at once cannot both take the last move. The reply is true when a row changed.
        out = BoolReply(tx.Exec("UPDATE accounts SET moves_left = moves_left - 1 "
                                "WHERE id = ?1 AND moves_left > 0",
                                {std::int64_t{id}}) > 0);
    });
}

// The user id comes from the JSON body here instead of the query, so it gets its own checks, with
// the largest 32-bit signed value as the upper bound.
Reply GameService::InsertUpdateUserData(Ctx& c) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(c.call.body);
    } catch (const nlohmann::json::exception&) {
        return Bad("body is not JSON");
    }
    if (!j.is_object()) return Bad("body is not a JSON object");
    auto idIt = j.find("userID");
    if (idIt == j.end() || !idIt->is_number_integer()) return Bad("userID");
    std::int64_t id = idIt->get<std::int64_t>();
    if (id < 1 || id > 2147483647) return Bad("userID");
    // Returns true for a missing or null field and leaves out empty, which makes such fields
    // optional. encryptedString is the exception, through the data.empty() test.
    auto text = [&](const char* key, std::size_t max, std::string& out) -> bool {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return out.size() <= max;
    };
    std::string data, firebase, version, store;
    if (!text("encryptedString", config_.maxBodyBytes, data) || data.empty() || !IsBase64Text(data))
        return Bad("encryptedString");
    if (!text("firebaseUserID", 4096, firebase)) return Bad("firebaseUserID");
    if (!text("lastVersion", 4096, version)) return Bad("lastVersion");
    if (!text("appStore", 4096, store)) return Bad("appStore");
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        // One row per account. A later save replaces the other columns too, so an upload without
        // firebaseUserID overwrites the earlier value with an empty one.
        tx.Exec(
            "INSERT INTO saves (account_id, data, firebase_id, last_version, app_store, updated_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
            "ON CONFLICT (account_id) DO UPDATE SET data = excluded.data, "
            "firebase_id = excluded.firebase_id, last_version = excluded.last_version, "
            "app_store = excluded.app_store, updated_at = excluded.updated_at",
            {id, data, firebase, version, store, NowS()});
        out = BoolReply(true);
    });
}

// The comparison is done in code with CompareVersions because SQL would order the versions as
// text, with 1.10 before 1.9. An empty table gives an empty string.
std::string GameService::LatestVersion(Tx& tx) {
    std::string best;
    for (const Row& r : tx.Query("SELECT version FROM versions")) {
        std::string v = r.Text(0);
        if (best.empty() || CompareVersions(v, best) > 0) best = v;
    }
    return best;
}

Reply GameService::GetString(Ctx& c) {
    auto version = c.Q("version").value_or("");
    auto key = c.Q("key");
    if (!IsValidVersion(version)) return Bad("version");
    if (!key || !IsValidKey(*key)) return Bad("key");
    std::string value;
    storage_.Transact(TxMode::Read, [&](Tx& tx) {
        // At most two rows match, the one for this version and the one for every version; the CASE
        // puts the exact one first and LIMIT drops the other.
        auto row = tx.One(
            "SELECT value FROM published WHERE key = ?2 AND (version = ?1 OR version = '') "
            "ORDER BY CASE WHEN version = ?1 THEN 0 ELSE 1 END LIMIT 1",
            {version, *key});
        if (row)
            value = row->Text(0);
        else if (*key == kLatestVersionKey)
            value = LatestVersion(tx);
    });
    return StringReply(value);
}

Reply GameService::GetAllKeyInVersion(Ctx& c) {
    auto version = c.Q("version").value_or("");
    if (!IsValidVersion(version)) return Bad("version");
    std::map<std::string, std::string> values;
    storage_.Transact(TxMode::Read, [&](Tx& tx) {
        // The version's own values override the ones published for every version.
        for (const Row& r : tx.Query("SELECT key, value FROM published WHERE version = ''"))
            values[r.Text(0)] = r.Text(1);
        if (!version.empty())
            for (const Row& r : tx.Query("SELECT key, value FROM published WHERE version = ?1", {version}))
                values[r.Text(0)] = r.Text(1);
    });
    std::string out;
    // The map is ordered, so the list comes out sorted by key, for example a=1%@%b=2. A value may
    // itself contain an equals sign, so a reader has to split a pair at the first one.
    for (const auto& [k, v] : values) {
        if (!out.empty()) out += kSep;
        out += k + "=" + v;
    }
    return StringReply(out);
}

Reply GameService::GetLaststVersion(Ctx&) {
    std::string v;
    storage_.Transact(TxMode::Read, [&](Tx& tx) { v = LatestVersion(tx); });
    return StringReply(v);
}

// Counts the referrals not yet paid and marks them paid, so asking is also collecting: with 3
// waiting, the first call returns 3 and the next one 0.
Reply GameService::GetUserPresentersCountByUserID(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    std::int64_t waiting = 0;
    Reply out = AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& checked) {
        waiting =
            tx.One("SELECT COUNT(*) FROM accounts WHERE referrer_id = ?1 AND referral_paid = 0", {std::int64_t{id}})
                ->Int(0);
        checked = IntReply(0);
    });
    // Skips the write transaction on a refusal or when nothing is waiting. The update below makes
    // no token check of its own and relies on this line to let only the owner through.
    if (out.status != 200 || waiting == 0) return out;
    // Reported referrals are marked in the same step, so each one is paid once; the
    // count is what this update changed, which holds with several service processes.
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        out = IntReply(tx.Exec("UPDATE accounts SET referral_paid = 1 WHERE referrer_id = ?1 AND referral_paid = 0",
                               {std::int64_t{id}}));
    });
    return out;
}

Reply GameService::RegisterNewReagentByUserID(Ctx& c) {
    ZSVC_USER_ID(c, "presenterUserID", id);
    auto codeText = c.Q("presentedID");
    auto code = codeText ? NormaliseCode(*codeText, 8, 8) : std::nullopt;
    if (!code) return Bad("presentedID");
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        const Subjects failures = {{"referral_fail_per_account", std::to_string(id)},
                                   {"referral_fail_per_client", c.call.client}};
        if (auto refused = FirstOver(tx, failures)) {
            out = *refused;
            return;
        }
        auto owner = tx.One("SELECT id FROM accounts WHERE referral_code = ?1", {*code});
        if (!owner || owner->Int(0) == id) {
            RecordAll(tx, failures);
            out = BoolReply(false);
            return;
        }
        auto me = tx.One("SELECT referrer_id FROM accounts WHERE id = ?1", {std::int64_t{id}});
        // The referrer is set once. Sending the same code again answers true, so a repeat after a
        // lost reply gets the same answer; a different code answers false and changes nothing.
        if (!me->IsNull(0)) {
            out = BoolReply(me->Int(0) == owner->Int(0));
            return;
        }
        tx.Exec("UPDATE accounts SET referrer_id = ?2, referral_paid = 0 WHERE id = ?1",
                {std::int64_t{id}, owner->Int(0)});
        out = BoolReply(true);
    });
}

// The order of the checks decides the answer: a code this account has used gives 409 even if it
// has expired since. Only an unknown code is recorded as a failed attempt.
Reply GameService::CosumingGiftCode(Ctx& c) {
    auto codeText = c.Q("giftCode");
    auto code = codeText ? NormaliseCode(*codeText, 5, 15) : std::nullopt;
    if (!code) return Bad("giftCode");
    ZSVC_USER_ID(c, "UserID", id);
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        const Subjects failures = {{"gift_fail_per_account", std::to_string(id)},
                                   {"gift_fail_per_client", c.call.client}};
        if (auto refused = FirstOver(tx, failures)) {
            out = *refused;
            return;
        }
        auto gift = tx.One("SELECT coins, expires_at FROM gift_codes WHERE code = ?1", {*code});
        if (!gift) {
            RecordAll(tx, failures);
            out = StringReply("unknown-gift-code", 404);
            return;
        }
        if (tx.One("SELECT 1 FROM gift_uses WHERE code = ?1 AND account_id = ?2", {*code, std::int64_t{id}})) {
            out = StringReply("already-redeemed", 409);
            return;
        }
        if (!gift->IsNull(1) && gift->Int(1) <= NowS()) {
            out = StringReply("gift-code-expired", 410);
            return;
        }
        // Tests and takes a use in one statement. With max_uses at 100, the update that finds 99
        // succeeds and the next one changes no row; 0 means no limit. A used-up code gets the same
        // answer as an expired one.
        if (tx.Exec("UPDATE gift_codes SET uses = uses + 1 WHERE code = ?1 AND (max_uses = 0 OR uses < max_uses)",
                    {*code}) == 0) {
            out = StringReply("gift-code-expired", 410);
            return;
        }
        tx.Exec("INSERT INTO gift_uses (code, account_id, used_at) VALUES (?1, ?2, ?3)",
                {*code, std::int64_t{id}, NowS()});
        out = IntReply(gift->Int(0));
    });
}

// Replies with a number: 0 when the mail was sent, -1 when the mailer fails, -2 when a limit is
// reached, which is not a 429 here. After a failed mail the stored code and the two recorded
// attempts remain.
Reply GameService::SendVerifyEmail(Ctx& c) {
    auto emailText = c.Q("email");
    auto email = emailText ? NormaliseEmail(*emailText) : std::nullopt;
    if (!email) return Bad("email");
    std::string code;
    bool limited = false;
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        limited = Over(tx, "email_send_per_address", *email) || Over(tx, "email_send_per_client", c.call.client);
        if (limited) return;
        Record(tx, "email_send_per_address", *email);
        Record(tx, "email_send_per_client", c.call.client);
        code = RandomCode("0123456789", 6);
        std::string salt = RandomHex(8);
        // One pending code per address: a new request replaces the older code and restores the
        // tries. The hash joins salt, email and code with colons, and GetUserDataWithEmailOrUpdate
        // has to build the same text. By default the code lapses 10 * 60 = 600 seconds from now.
        tx.Exec(
            "INSERT INTO email_codes (email, code_hash, salt, expires_at, tries_left) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT (email) DO UPDATE SET code_hash = excluded.code_hash, salt = excluded.salt, "
            "expires_at = excluded.expires_at, tries_left = excluded.tries_left",
            {*email, Sha256Hex(salt + ":" + *email + ":" + code), salt,
             NowS() + std::int64_t{config_.emailCodeMinutes} * 60, std::int64_t{config_.emailCodeAttempts}});
    });
    if (limited) return IntReply(-2);
    // Sent after the commit: a mail is never sent for a code that was not stored.
    Mail mail{
        config_.mailFrom, *email, "کد تأیید زرافین",
        "کد تأیید شما در بازی زرافین: " + code + "\n\nاین کد تا " + std::to_string(config_.emailCodeMinutes) +
            " دقیقه معتبر است. اگر شما این کد را نخواسته‌اید، این نامه "
            "را "
            "نادیده "
            "بگیرید.\n"};
    return IntReply(mailer_.Send(mail) ? 0 : -1);
}

// Ties the email to the device's current account or, if an account already holds that email, binds
// that account to this device and returns its save. The caller needs a token for the device's
// current account as well as the mailed code.
Reply GameService::GetUserDataWithEmailOrUpdate(Ctx& c) {
    auto imei = c.Q("currentIemi");
    if (!imei || !IsValidImei(*imei)) return Bad("currentIemi");
    auto emailText = c.Q("email");
    auto email = emailText ? NormaliseEmail(*emailText) : std::nullopt;
    if (!email) return Bad("email");
    auto code = c.Q("code");
    if (!code || !IsSixDigits(*code)) return Bad("code");
    Reply out;
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        auto current = LatestAccountForImei(tx, *imei);
        if (!current || !Authorized(tx, *current, c.call.token)) {
            out = Unauthorized();
            return;
        }
        if (Over(tx, "email_code_fail_per_address", *email)) {
            out = TooMany("email_code_fail_per_address");
            return;
        }
        if (Over(tx, "email_code_fail_per_client", c.call.client)) {
            out = TooMany("email_code_fail_per_client");
            return;
        }
        auto pending =
            tx.One("SELECT code_hash, salt, expires_at, tries_left FROM email_codes WHERE email = ?1", {*email});
        // Needs a pending, unexpired code with tries left. With the default of 5, after five wrong
        // codes even the right one is refused.
        bool right = pending && pending->Int(2) > NowS() && pending->Int(3) > 0 &&
                     ConstantTimeEquals(pending->Text(0), Sha256Hex(pending->Text(1) + ":" + *email + ":" + *code));
        if (!right) {
            if (pending)
                tx.Exec("UPDATE email_codes SET tries_left = tries_left - 1 WHERE email = ?1 AND tries_left > 0",
                        {*email});
            Record(tx, "email_code_fail_per_address", *email);
            Record(tx, "email_code_fail_per_client", c.call.client);
            out = StringReply("wrong-code");
            return;
        }
        // The code is spent from here on, also when the steps below end in failed-get-data or
        // not-allwed; another try needs a new code.
        tx.Exec("DELETE FROM email_codes WHERE email = ?1", {*email});
        auto bound = tx.One("SELECT id, imei, moves_left FROM accounts WHERE email = ?1", {*email});
        if (!bound) {
            tx.Exec("UPDATE accounts SET email = ?2 WHERE id = ?1", {*current, *email});
            out = StringReply("email-updated");
            return;
        }
        std::int64_t owner = bound->Int(0);
        // Without a save there is nothing to hand over, so the account stays where it is and no
        // move is used.
        auto save = tx.One("SELECT data FROM saves WHERE account_id = ?1", {owner});
        if (!save) {
            out = StringReply("failed-get-data");
            return;
        }
        // Only a change of device costs a move: an account with 3 left goes to 2. On the same
        // device just the stamp is renewed. Either way the account becomes the one
        // LatestAccountForImei returns.
        if (bound->Text(1) != *imei) {
            if (bound->Int(2) <= 0) {
                out = StringReply("not-allwed");
                return;
            }
            tx.Exec("UPDATE accounts SET imei = ?2, bound_us = ?3, moves_left = moves_left - 1 WHERE id = ?1",
                    {owner, *imei, BindStamp(tx, *imei)});
        } else {
            tx.Exec("UPDATE accounts SET bound_us = ?2 WHERE id = ?1", {owner, BindStamp(tx, *imei)});
        }
        out = StringReply(save->Text(0));
    });
    return out;
}

Reply GameService::IsEmailExists(Ctx& c) {
    auto emailText = c.Q("email");
    auto email = emailText ? NormaliseEmail(*emailText) : std::nullopt;
    if (!email) return Bad("email");
    Reply out;
    // A look-up within the limit is recorded whether the address exists or not, which is why a
    // plain question runs in a write transaction.
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        if (Over(tx, "email_exists_per_client", c.call.client)) {
            out = TooMany("email_exists_per_client");
            return;
        }
        Record(tx, "email_exists_per_client", c.call.client);
        out = BoolReply(tx.One("SELECT 1 FROM accounts WHERE email = ?1", {*email}).has_value());
    });
    return out;
}

Reply GameService::GetLuckySpineTime(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& out) {
        auto row = tx.One("SELECT lucky_at FROM accounts WHERE id = ?1", {std::int64_t{id}});
        // An empty string means no turn has been stored since registration or the last
        // RenewUserFormDB.
        out = StringReply(row && !row->IsNull(0) ? IsoUtc(row->Int(0)) : "");
    });
}

Reply GameService::InsertLuckySpineUserID(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Write, [&](Tx& tx, Reply& out) {
        std::int64_t due = NowS() - std::int64_t{config_.luckyWheelHours} * 3600;
        // Test and stamp are one statement, so two calls at once cannot both succeed. With 12
        // hours, due is now minus 43200 seconds, and a turn taken exactly that long ago no longer
        // blocks a new one.
        out = BoolReply(
            tx.Exec("UPDATE accounts SET lucky_at = ?2 WHERE id = ?1 AND (lucky_at IS NULL OR lucky_at <= ?3)",
                    {std::int64_t{id}, NowS(), due}) > 0);
    });
}

Reply GameService::IsUserAllowToGetLuckySpine(Ctx& c) {
    ZSVC_USER_ID(c, "userID", id);
    return AsOwner(c, id, TxMode::Read, [&](Tx& tx, Reply& out) {
        auto row = tx.One("SELECT lucky_at FROM accounts WHERE id = ?1", {std::int64_t{id}});
        std::int64_t due = NowS() - std::int64_t{config_.luckyWheelHours} * 3600;
        // Has to stay the same test as in InsertLuckySpineUserID. This one only reads, so a true
        // can be out of date by the time the turn is taken.
        out = BoolReply(row->IsNull(0) || row->Int(0) <= due);
    });
}

// ---- admin ----

void GameService::AddGiftCode(const std::string& codeText, std::int64_t coins, std::int64_t maxUses,
                              std::optional<std::int64_t> expiresAt) {
    auto code = NormaliseCode(codeText, 5, 15);
    if (!code) throw std::invalid_argument("a gift code is 5 to 15 letters or digits");
    if (coins <= 0) throw std::invalid_argument("a gift code grants at least one coin");
    if (maxUses < 0) throw std::invalid_argument("--max-uses must be 0 (no limit) or more");
    Value expires = expiresAt ? Value{*expiresAt} : Value{nullptr};
    // Adding a known code again changes its coins, limit and expiry but keeps uses: a code used up
    // at 50 of 50 and then set to 80 has 30 left. Accounts that redeemed it before still get 409.
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        tx.Exec(
            "INSERT INTO gift_codes (code, coins, max_uses, uses, expires_at, created_at) VALUES (?1, ?2, ?3, 0, ?4, "
            "?5) "
            "ON CONFLICT (code) DO UPDATE SET coins = excluded.coins, max_uses = excluded.max_uses, "
            "expires_at = excluded.expires_at",
            {*code, coins, maxUses, expires, NowS()});
    });
}

// Rows with an empty version apply to every version, which is how GetString and GetAllKeyInVersion
// read them. Publishing the same version and key again replaces the value.
void GameService::Publish(const std::string& version, const std::string& key, const std::string& value) {
    if (!IsValidVersion(version)) throw std::invalid_argument("malformed version");
    if (!IsValidKey(key)) throw std::invalid_argument("a key is 1 to 64 of [0-9A-Za-z_.-]");
    if (value.find(kSep) != std::string::npos) throw std::invalid_argument("a value cannot hold %@%");
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        tx.Exec(
            "INSERT INTO published (version, key, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (version, key) DO UPDATE SET value = excluded.value",
            {version, key, value});
    });
}

void GameService::PublishVersion(const std::string& version) {
    if (version.empty() || !IsValidVersion(version)) throw std::invalid_argument("malformed version");
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        tx.Exec("INSERT INTO versions (version, published_at) VALUES (?1, ?2) ON CONFLICT (version) DO NOTHING",
                {version, NowS()});
    });
}

std::vector<AccountSummary> GameService::ListAccounts() {
    std::vector<AccountSummary> out;
    storage_.Transact(TxMode::Read, [&](Tx& tx) {
        out.clear();
        // The left join keeps accounts without a save, and the CASE turns the presence of one into
        // the flag at index 4. The column order has to match the fields of AccountSummary.
        for (const Row& r : tx.Query("SELECT a.id, a.imei, a.referral_code, a.email, "
                                     "CASE WHEN s.account_id IS NULL THEN 0 ELSE 1 END, a.moves_left, a.created_at "
                                     "FROM accounts a LEFT JOIN saves s ON s.account_id = a.id ORDER BY a.id")) {
            out.push_back({r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Int(4) != 0, r.Int(5), r.Int(6)});
        }
    });
    return out;
}

}  // namespace zsvc
