/*
 * Runs the service's transactions on a SQLite file in WAL mode, where readers go on while one
 * writer works. A transaction borrows a pooled connection, wraps the caller's function in BEGIN
 * and COMMIT, and hands it a thin Tx that binds values, steps a cached statement and copies the
 * rows out. Write transactions queue on one mutex before they touch the database. SQLite's result
 * codes become either StorageConflict, which asks for another run, or StorageError, which does
 * not. A background thread with its own connection moves the WAL into the main file until the
 * storage is destroyed.
 */
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "service/Pool.h"
#include "service/Storage.h"

namespace zsvc {
namespace {

[[noreturn]] void Fail(sqlite3* db, int rc, std::string_view what) {
    std::string msg = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Extended codes carry the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and 261
    // & 0xff is 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    // The two constraint codes are extended ones, so they are seen here only because the
    // connection turns extended codes on. Other constraint failures, such as NOT NULL, would fail
    // again on a rerun and stay plain errors.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || rc == SQLITE_CONSTRAINT_UNIQUE ||
        rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw StorageConflict(msg);
    throw StorageError(msg);
}

// One connection and its prepared statements. It is opened with NOMUTEX, so SQLite does no locking
// of its own for it and two threads must never use it at once.
class SqliteConn {
public:
    SqliteConn(const std::string& file, bool first) {
        int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle that holds the message; it is read
            // before the close, which the handle needs even now.
            std::string msg = "cannot open " + file + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            sqlite3_close(db_);
            throw StorageError(msg);
        }
        sqlite3_extended_result_codes(db_, 1);
        // Writers are serialised in-process; the busy wait only covers another process
        // (the admin command) holding the file for a moment.
        sqlite3_busy_timeout(db_, 5000);
        // The journal mode is kept in the file; switching it takes a lock, so only the
        // first connection does it (later ones would wait on a writer for nothing).
        if (first) Run("PRAGMA journal_mode=WAL");
        // Checkpoints run on a thread of their own (below), not inside a request's commit.
        Run("PRAGMA wal_autocheckpoint=0");
        // NORMAL keeps every committed transaction across a crash of the process; only
        // a power cut can lose the last ones, never corrupt the file.
        Run("PRAGMA synchronous=NORMAL");
    }
    ~SqliteConn() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    // For fixed statements without parameters or results. The error text is allocated by SQLite,
    // so it is copied and then freed before the throw.
    void Run(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            int primary = rc & 0xff;
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                throw StorageConflict(std::string(sql) + ": " + msg);
            throw StorageError(std::string(sql) + ": " + msg);
        }
    }

    // Returns the statement cached under the exact SQL text, compiling it on first use. Entries
    // stay until the connection closes, so values belong in placeholders; writing them into the
    // text would add an entry for each value. The connection keeps ownership, and a failed compile
    // is not cached.
    sqlite3_stmt* Prepare(std::string_view sql) {
        std::string key(sql);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        int rc =
            sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) Fail(db_, rc, "prepare");
        cache_.emplace(std::move(key), st);
        return st;
    }

    sqlite3* db() { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

class SqliteTx final : public Tx {
public:
    explicit SqliteTx(SqliteConn& c) : c_(c) {}

    Rows Query(std::string_view sql, const std::vector<Value>& params) override {
        Rows rows;
        Step(sql, params, &rows);
        return rows;
    }
    std::int64_t Exec(std::string_view sql, const std::vector<Value>& params) override {
        Step(sql, params, nullptr);
        // SQLite counts the latest INSERT, UPDATE or DELETE on the connection, so the number has
        // meaning only after one of these.
        return sqlite3_changes64(c_.db());
    }

private:
    // Binds, runs to the end and resets in one go. As the rows are copied out before it returns,
    // the same SQL can be run again at once although both calls share one cached statement. A null
    // out discards the rows.
    void Step(std::string_view sql, const std::vector<Value>& params, Rows* out) {
        sqlite3_stmt* st = c_.Prepare(sql);
        // Runs on a throw as well, after Fail has read the message. An unreset statement would
        // stay active in the cache, and leftover bindings would leak into a later call that passes
        // fewer parameters.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{st};
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, so params[0] goes to ?1.
            int idx = static_cast<int>(i + 1);
            int rc = std::visit(
                [&](const auto& v) -> int {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>)
                        return sqlite3_bind_null(st, idx);
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        return sqlite3_bind_int64(st, idx, v);
                    else
                        return sqlite3_bind_text(st, idx, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                },
                params[i]);
            if (rc != SQLITE_OK) Fail(c_.db(), rc, "bind");
        }
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(c_.db(), rc, sql);
            if (!out) continue;
            Row row;
            int n = sqlite3_column_count(st);
            row.cells.reserve(n);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL: row.cells.emplace_back(nullptr); break;
                    case SQLITE_INTEGER: row.cells.emplace_back(sqlite3_column_int64(st, c)); break;
                    default: {
                        // Floats and blobs take this branch too and arrive as text. The text call
                        // must precede the byte count, since it may convert the value and so
                        // change its length.
                        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        int len = sqlite3_column_bytes(st, c);
                        row.cells.emplace_back(std::string(p ? p : "", len));
                    }
                }
            }
            out->push_back(std::move(row));
        }
    }

    SqliteConn& c_;
};

class SqliteStorage final : public Storage {
public:
    SqliteStorage(const std::string& file, int poolSize)
        : pool_([file] { return std::make_unique<SqliteConn>(file, false); }, poolSize - 1) {
        // Opened now so a bad path fails at start-up, not at the first request.
        pool_.Put(std::make_unique<SqliteConn>(file, true));
        // Started in the constructor body, when the mutex, condition variable and flag declared
        // after the thread member already exist. The lambda owns its copy of the path, as the
        // parameter is gone once the constructor returns.
        checkpointer_ = std::thread([this, file] { Checkpoints(file); });
    }
    ~SqliteStorage() override {
        {
            // The thread has to be joined before the members it uses are destroyed; destroying a
            // joinable std::thread would also end the process.
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stopCv_.notify_all();
        checkpointer_.join();
    }
    std::string_view Dialect() const override { return "sqlite"; }

protected:
    void RunOnce(TxMode mode, const std::function<void(Tx&)>& fn) override {
        // Taken before a connection is borrowed, so writers waiting in line do not empty the pool
        // for readers.
        std::unique_lock<std::mutex> writer(writeMutex_, std::defer_lock);
        if (mode == TxMode::Write) writer.lock();
        auto conn = pool_.Take();
        // IMMEDIATE takes the write lock up front, so a transaction that reads first cannot fail
        // later when it turns to writing. A failure here leaves nothing to roll back, hence it
        // stands outside the try.
        conn->Run(mode == TxMode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
        try {
            SqliteTx tx(*conn);
            fn(tx);
            conn->Run("COMMIT");
        } catch (...) {
            // The result is ignored because SQLite may have rolled back by itself already; the
            // first exception is the one to report.
            sqlite3_exec(conn->db(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    // Copies the WAL back into the database file now and then. PASSIVE never waits for
    // readers or the writer, so requests are not held up by the file sync it does.
    void Checkpoints(const std::string& file) {
        std::unique_ptr<SqliteConn> conn;
        try {
            conn = std::make_unique<SqliteConn>(file, false);
        } catch (const std::exception& e) {
            // Only logged, since an exception leaving a thread function terminates the process.
            std::fprintf(stderr, "zerafin-service: checkpoint thread: %s\n", e.what());
            return;
        }
        std::unique_lock lock(stopMutex_);
        while (!stopping_) {
            // Wakes after 250 ms or on shutdown; an early wake merely brings a checkpoint forward.
            // The result is not checked, as the next round tries again.
            stopCv_.wait_for(lock, std::chrono::milliseconds(250));
            sqlite3_wal_checkpoint_v2(conn->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    }

    Pool<SqliteConn> pool_;
    std::mutex writeMutex_;
    std::thread checkpointer_;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

}  // namespace

std::unique_ptr<Storage> OpenSqlite(const std::string& file, int poolSize) {
    return std::make_unique<SqliteStorage>(file, poolSize);
}

}  // namespace zsvc
