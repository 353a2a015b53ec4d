/*
 * Serves typed settings from memory and keeps them in a one-table SQLite database. Opening checks
 * the file and loads its rows into a map; getters read only that map, while setters change it and
 * note the key as pending. Save() writes the pending changes in one transaction, and closing saves
 * first. One store is open at a time. There is no lock, and the connection is opened without
 * SQLite's own mutex, so calls must not overlap between threads.
 */
#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Stored kinds; the numbers are on disk, never renumber them.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

// The order of Value's alternatives has to match Kind's numbers (int 0, float 1, string 2),
// because the index is what gets stored. Reordering the variant would misread existing files.
Kind KindOf(const Value& v) { return static_cast<Kind>(v.index()); }

struct Store {
    sqlite3* db = nullptr;
    std::filesystem::path path;  // empty: in memory
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
    // Changed keys since the last save; nullopt marks a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    // Set by DeleteAll(): the next save empties the table before it applies pending, so keys set
    // after the clearing survive.
    bool clearAll = false;

    ~Store();
};

Store& S() {
    static Store store;
    return store;
}

std::string Describe(const std::filesystem::path& path) {
    return path.empty() ? std::string("prefs (in memory)") : path.string();
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
    throw PlayerPrefsError(Describe(path) + ": " + what);
}

std::string SqliteWhat(sqlite3* db, int rc) {
    // Extended result codes keep the primary code in the low byte: 1544 (read-only directory) &
    // 0xff is 8, SQLITE_READONLY.
    switch (rc & 0xff) {
        case SQLITE_NOTADB: return "not a SQLite database";
        case SQLITE_CORRUPT: return "damaged SQLite database";
        case SQLITE_CANTOPEN: return "cannot open the file";
        case SQLITE_READONLY: return "the file is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "permission denied";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the store is locked by another process";
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_IOERR:
            return std::string("disk I/O error (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
        default: return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
}

// Owns one prepared statement and finalizes it on every way out, exceptions included. It keeps a
// reference to the path for error messages, so the path must outlive it.
class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::filesystem::path& path) : db_(db), path_(path) {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        // The destructor does not run when a constructor throws, but a failed prepare leaves stmt_
        // null, so nothing leaks.
        if (rc != SQLITE_OK) Fail(path_, SqliteWhat(db, rc));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() { return stmt_; }
    // True while rows come; throws on error.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(path_, SqliteWhat(db_, rc));
    }
    // Both calls are needed: sqlite3_reset() alone keeps the old bindings, which could carry over
    // into the next row.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3* db_;
    const std::filesystem::path& path_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql, const std::filesystem::path& path) {
    Statement st(db, sql, path);
    while (st.Step()) {}
}

// Drops unsaved changes along with everything else; a caller that wants them must save first.
void CloseDb(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.path.clear();
    s.values.clear();
    s.pending.clear();
    s.clearAll = false;
}

// Reads n bytes, highest first, n being at most 4: 0x10 0x00 gives 4096.
std::uint32_t BigEndian(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Looks at the header before SQLite sees the file, so that a file that is not a
// database, or one cut short, is reported and SQLite never gets to write to it.
void CheckExistingFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file is fine, as SQLite will create it. Other status errors are left for SQLite to
    // report on opening.
    if (ec || status.type() == std::filesystem::file_type::not_found) return;
    if (status.type() != std::filesystem::file_type::regular) Fail(path, "not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, std::string("cannot read: ") + std::strerror(errno));
    unsigned char header[100] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto got = in.gcount();
    if (got == 0) return;  // an empty file is a new database
    // Sixteen bytes take in the literal's closing zero, which belongs to the file signature.
    if (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0) Fail(path, "not a SQLite database");
    if (got < static_cast<std::streamsize>(sizeof header)) Fail(path, "damaged SQLite database (truncated)");
    // Opening a database in WAL mode creates its -wal and -shm files; this store never
    // uses WAL, so such a file is somebody else's and is refused before SQLite sees it.
    if (header[18] == 2 || header[19] == 2) Fail(path, "not a settings store (a database in WAL mode)");

    // After a crash mid-save SQLite rolls the journal back on open; until then the
    // sizes below may legitimately disagree.
    std::filesystem::path journal = path;
    journal += "-journal";
    // On failure file_size() returns the largest value, not 0, so a missing journal passes the
    // first test and only ec tells it apart.
    if (std::filesystem::file_size(journal, ec) > 0 && !ec) return;

    std::uint32_t pageSize = BigEndian(header + 16, 2);
    // 65536 does not fit the two-byte field, so the format stores it as 1.
    if (pageSize == 1) pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not.
    const bool pageSizeValid = pageSize >= 512 && (pageSize & (pageSize - 1)) == 0;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec) Fail(path, "cannot read the file size");
    // A whole database is a whole number of pages. With 4096-byte pages, a file of 10000 bytes
    // leaves a remainder of 1808 and is refused.
    if (!pageSizeValid || fileSize % pageSize != 0) Fail(path, "damaged SQLite database (truncated)");
    // The page count in the header is trusted only when its version stamp matches.
    const std::uint32_t changeCounter = BigEndian(header + 24, 4);
    const std::uint32_t pages = BigEndian(header + 28, 4);
    const std::uint32_t validFor = BigEndian(header + 92, 4);
    // Catches a cut that falls on a page boundary: 5 pages of 4096 need 20480 bytes, so a file of
    // 16384 fails although it divides evenly. The product is computed in uintmax_t because it can
    // exceed 32 bits.
    if (pages != 0 && validFor == changeCounter && fileSize < std::uintmax_t(pages) * pageSize)
        Fail(path, "damaged SQLite database (truncated)");
}

void LoadRows(Store& s) {
    Statement st(s.db, "SELECT key, kind, value FROM prefs", s.path);
    while (st.Step()) {
        sqlite3_stmt* q = st.get();
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (!keyText) continue;
        // The length is asked for after the text, so it counts the bytes of that UTF-8 text, and a
        // key with a zero byte inside is kept whole.
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        const int kind = sqlite3_column_int(q, 1);
        // Kind has a fixed underlying type, so casting an unknown number is well defined and ends
        // in default.
        switch (static_cast<Kind>(kind)) {
            case Kind::Int: s.values[key] = static_cast<int>(sqlite3_column_int64(q, 2)); break;
            case Kind::Float:
                // SQLite keeps NaN as NULL.
                s.values[key] = sqlite3_column_type(q, 2) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(q, 2));
                break;
            case Kind::String: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                s.values[key] = std::string(p ? p : "", p ? static_cast<size_t>(sqlite3_column_bytes(q, 2)) : 0);
                break;
            }
            default:
                // Left in the file untouched; a newer build may know it.
                Log::Warning("PlayerPrefs: key \"" + key + "\" has unknown kind " + std::to_string(kind) + "; ignored");
        }
    }
}

// Goes from checks that only read, through the schema, to loading the rows. If any step throws,
// the connection is closed and the store is left as if nothing had been opened.
void OpenDb(Store& s, const std::filesystem::path& path, bool inMemory) {
    if (!inMemory) CheckExistingFile(path);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string what = SqliteWhat(db, rc);
        // A failed open can still hand back a connection. It has to be closed, but only after its
        // message has been taken.
        sqlite3_close_v2(db);
        Fail(path, what);
    }
    s.db = db;
    s.path = inMemory ? std::filesystem::path() : path;
    try {
        sqlite3_extended_result_codes(db, 1);
        // Waits up to two seconds for another process's lock before reporting the store as locked.
        sqlite3_busy_timeout(db, 2000);
        // SQLite may fall back to read-only access when it cannot open a file for writing.
        // Refusing here keeps that from surfacing only at the first save.
        if (!inMemory && sqlite3_db_readonly(db, "main") == 1) Fail(path, "the file is read-only");
        // Reads only: a damaged file must be reported before anything is written.
        {
            Statement check(db, "PRAGMA quick_check", s.path);
            // A sound file gives the single row "ok"; any other row describes damage.
            while (check.Step()) {
                const auto* r = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
                if (!r || std::strcmp(r, "ok") != 0) Fail(path, "damaged SQLite database");
            }
        }
        // Rollback journal with a full sync: a transaction is either wholly on disk
        // when COMMIT returns or rolled back on the next open.
        Exec(db, "PRAGMA synchronous=FULL", s.path);
        {
            Statement t(db, "SELECT sql FROM sqlite_schema WHERE type='table' AND name='prefs'", s.path);
            if (t.Step()) {
                // Only prepared, never stepped: preparing already fails if one of the three
                // columns is missing. Additional columns do not matter to this test.
                sqlite3_stmt* cols = nullptr;
                const int crc =
                    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &cols, nullptr);
                sqlite3_finalize(cols);
                if (crc != SQLITE_OK) Fail(path, "not a settings store (table prefs has other columns)");
            } else {
                // Only a new, empty file becomes a store; any other database is left as it is.
                Statement pages(db, "PRAGMA page_count", s.path);
                // A new or empty file has no pages yet; one page or more means that something else
                // made this database.
                if (pages.Step() && sqlite3_column_int64(pages.get(), 0) > 0)
                    Fail(path, "not a settings store (it has no prefs table)");
                Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", s.path);
            }
        }
        LoadRows(s);
    } catch (...) {
        sqlite3_close_v2(db);
        s.db = nullptr;
        s.path.clear();
        s.values.clear();
        throw;
    }
}

Store& Opened() {
    Store& s = S();
    if (!s.db) throw PlayerPrefsError("PlayerPrefs: no store is open");
    return s;
}

// Marks the key as pending even if the value is unchanged. The copy for pending is made first
// because v is moved into values afterwards.
void Put(std::string_view key, Value v) {
    Store& s = Opened();
    s.pending.insert_or_assign(std::string(key), v);
    s.values.insert_or_assign(std::string(key), std::move(v));
}

// Kinds are not converted: a key stored with SetInt() and read with GetFloat() gives the default.
template <class T>
T GetAs(std::string_view key, T def) {
    Store& s = Opened();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* p = std::get_if<T>(&it->second)) return *p;
    return def;  // stored under another kind
}

// Fills ?2 and ?3 of the insert; SaveStore() binds the key as ?1.
void BindValue(sqlite3_stmt* q, const Value& v) {
    switch (KindOf(v)) {
        case Kind::Int: sqlite3_bind_int64(q, 3, std::get<int>(v)); break;
        // A double holds every float exactly, so the value comes back unchanged. NaN is stored as
        // NULL, which LoadRows() turns back into NaN.
        case Kind::Float: sqlite3_bind_double(q, 3, static_cast<double>(std::get<float>(v))); break;
        case Kind::String: {
            const std::string& t = std::get<std::string>(v);
            sqlite3_bind_text(q, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    sqlite3_bind_int(q, 2, static_cast<int>(KindOf(v)));
}

// Writes everything or nothing. pending and clearAll are reset only after COMMIT has succeeded, so
// a failed save keeps the changes and can be tried again.
void SaveStore(Store& s) {
    if (!s.clearAll && s.pending.empty()) return;
    // IMMEDIATE takes the write lock at once, so a lock held by another process shows up before
    // any row is touched.
    Exec(s.db, "BEGIN IMMEDIATE", s.path);
    try {
        // Must come before the pending rows: after DeleteAll() and SetInt("a", 1), the table then
        // holds just "a".
        if (s.clearAll) Exec(s.db, "DELETE FROM prefs", s.path);
        Statement put(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", s.path);
        Statement del(s.db, "DELETE FROM prefs WHERE key = ?1", s.path);
        for (const auto& [key, value] : s.pending) {
            Statement& st = value ? put : del;
            st.Reset();
            sqlite3_bind_text(st.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (value) BindValue(st.get(), *value);
            st.Step();
        }
        Exec(s.db, "COMMIT", s.path);
    } catch (...) {
        // Called directly and its result ignored, because Exec() could throw here and hide the
        // error that caused the rollback.
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    s.pending.clear();
    s.clearAll = false;
}

// A program that ends through exit() without closing still gets its changes saved.
Store::~Store() {
    if (!db) return;
    // An exception leaving a destructor would end the program, so a failed save is dropped here.
    try {
        SaveStore(*this);
    } catch (...) {}
    sqlite3_close_v2(db);
    db = nullptr;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& path) {
    // Saves and closes the store that was open. If that save fails, the exception leaves from here
    // and the new store is not opened.
    Close();
    OpenDb(S(), path, false);
}

void PlayerPrefs::OpenInMemory() {
    Close();
    OpenDb(S(), {}, true);
}

// The store ends up closed even if saving fails; the error is then passed on and the unsaved
// changes are gone. Without an open store it does nothing.
void PlayerPrefs::Close() {
    Store& s = S();
    if (!s.db) return;
    try {
        Save();
    } catch (...) {
        CloseDb(s);
        throw;
    }
    CloseDb(s);
}

bool PlayerPrefs::IsOpen() { return S().db != nullptr; }

// Empty both for an in-memory store and when none is open.
std::filesystem::path PlayerPrefs::Path() { return S().path; }

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetAs<std::string>(key, std::string(defaultValue));
}

// Looks at the key alone: it can be true for a key whose kind makes GetInt() return the default.
bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = Opened();
    return s.values.find(key) != s.values.end();
}

std::vector<std::string> PlayerPrefs::Keys() {
    const Store& s = Opened();
    std::vector<std::string> keys;
    keys.reserve(s.values.size());
    // The map is ordered, so the keys come out sorted. Rows of unknown kind were never loaded and
    // are not listed.
    for (const auto& [key, value] : s.values) keys.push_back(key);
    return keys;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Opened();
    const auto it = s.values.find(key);
    // Nothing is marked for a key that is not loaded, so a row of unknown kind stays in the file.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.pending.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Opened();
    s.values.clear();
    // Earlier changes no longer matter, since the whole table is emptied at the next save, rows of
    // unknown kind included.
    s.pending.clear();
    s.clearAll = true;
}

void PlayerPrefs::Save() { SaveStore(Opened()); }

bool PlayerPrefs::HasUnsavedChanges() {
    // Uses S() and not Opened(), so it answers false instead of throwing when no store is open.
    const Store& s = S();
    return s.db && (s.clearAll || !s.pending.empty());
}

}  // namespace engine
