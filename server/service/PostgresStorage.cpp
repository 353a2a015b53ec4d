/*
 * Runs the shared SQL on PostgreSQL through libpqxx. RunOnce borrows a connection from the pool,
 * opens a transaction on it and passes the callback a PgTx, which prepares each distinct statement
 * once per connection and converts values to and from text. Errors from libpqxx are sorted into
 * StorageConflict, where another run may succeed, and StorageError, where it should not be tried
 * blindly. Without the build macro, stubs take the place of all this.
 */
#include "service/Storage.h"

#ifdef ZERAFIN_SERVICE_WITH_PG
#include <pqxx/pqxx>

#include <unordered_map>

#include "service/Pool.h"

namespace zsvc {
namespace {

// "?1" -> "$1": the shared SQL uses SQLite's numbered placeholders.
std::string ToPg(std::string_view sql) {
    // Every question mark is replaced, even inside a quoted literal, so the shared SQL may use the
    // character for placeholders only.
    std::string out;
    out.reserve(sql.size());
    for (char c : sql) out += (c == '?') ? '$' : c;
    return out;
}

// Prepared statements belong to one server session, so the name table lives and dies with its
// connection. A replacement connection starts empty and prepares again.
struct PgConn {
    explicit PgConn(const std::string& conninfo) : conn(conninfo) {}
    pqxx::connection conn;
    std::unordered_map<std::string, std::string> prepared;  // sql -> statement name

    const std::string& Prepared(std::string_view sql) {
        std::string key(sql);
        auto it = prepared.find(key);
        if (it != prepared.end()) return it->second;
        // The table size gives the next name: s0, s1 and so on. The entry is added only after
        // prepare succeeds, so a rejected statement is not remembered as ready.
        std::string name = "s" + std::to_string(prepared.size());
        conn.prepare(name, ToPg(sql));
        return prepared.emplace(std::move(key), std::move(name)).first->second;
    }
};

class PgTx final : public Tx {
public:
    PgTx(PgConn& c, pqxx::transaction_base& t) : c_(c), t_(t) {}

    Rows Query(std::string_view sql, const std::vector<Value>& params) override {
        pqxx::result r = Run(sql, params);
        Rows rows;
        rows.reserve(r.size());
        for (const auto& rr : r) {
            Row row;
            row.cells.reserve(rr.size());
            for (const auto& f : rr) {
                // Every cell that is not NULL arrives as text, number columns included; the reader
                // of the row has to convert it.
                if (f.is_null())
                    row.cells.emplace_back(nullptr);
                else
                    row.cells.emplace_back(std::string(f.c_str(), f.size()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }
    std::int64_t Exec(std::string_view sql, const std::vector<Value>& params) override {
        return static_cast<std::int64_t>(Run(sql, params).affected_rows());
    }

private:
    pqxx::result Run(std::string_view sql, const std::vector<Value>& params) {
        // Sized up front so that the strings never move while ptrs points into them. String
        // parameters are not copied, so params must outlive the call. A value that is neither
        // integer nor string keeps its null pointer and is bound as SQL NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> ptrs(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto p = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*p);
                ptrs[i] = texts[i].c_str();
            } else if (auto s = std::get_if<std::string>(&params[i])) {
                ptrs[i] = s->c_str();
            }
        }
        const std::string& name = c_.Prepared(sql);
        return t_.exec_prepared(name, pqxx::prepare::make_dynamic_params(ptrs));
    }

    PgConn& c_;
    pqxx::transaction_base& t_;
};

class PostgresStorage final : public Storage {
public:
    // Borrows one connection at once, so a wrong address fails at startup and not at the first
    // request. The lease gives it back for later use. poolSize must be at least 1, or Take would
    // wait forever.
    PostgresStorage(const std::string& conninfo, int poolSize)
        : pool_([conninfo] { return std::make_unique<PgConn>(conninfo); }, poolSize) {
        try {
            auto lease = pool_.Take();
        } catch (const pqxx::broken_connection& e) {
            // libpq's text names host and port, never the password.
            throw StorageError(std::string("cannot connect to PostgreSQL: ") + e.what());
        }
    }
    std::string_view Dialect() const override { return "postgresql"; }

protected:
    void RunOnce(TxMode mode, const std::function<void(Tx&)>& fn) override {
        // Declared outside the try block so the handlers can still reach the lease. By then
        // unwinding has destroyed the transaction, so Discard never closes a connection beneath a
        // live one.
        std::optional<Pool<PgConn>::Lease> conn;
        try {
            conn.emplace(pool_.Take());
        } catch (const pqxx::broken_connection& e) {
            throw StorageError(std::string("PostgreSQL unreachable: ") + e.what());
        }
        try {
            if (mode == TxMode::Read) {
                // Reads skip BEGIN/COMMIT: two round trips fewer for most requests. Each
                // statement sees committed data; a reader makes no decision that a
                // second statement could contradict.
                pqxx::nontransaction t((*conn)->conn);
                PgTx tx(**conn, t);
                fn(tx);
                t.commit();
            } else {
                // If the callback throws, the commit is skipped and the destructor of the
                // transaction rolls back.
                pqxx::work t((*conn)->conn);
                PgTx tx(**conn, t);
                fn(tx);
                t.commit();
            }
        } catch (const pqxx::broken_connection& e) {
            // Frees the place in the pool, so a later Take opens a new connection instead of
            // getting the dead one.
            conn->Discard();
            throw StorageConflict(std::string("PostgreSQL connection lost: ") + e.what());
        } catch (const pqxx::in_doubt_error& e) {
            // The server may or may not have committed. This is no StorageConflict, because a
            // second run could apply the same change twice.
            conn->Discard();
            throw StorageError(std::string("PostgreSQL commit in doubt: ") + e.what());
        } catch (const pqxx::transaction_rollback& e) {
            // Serialization failure or deadlock: run the transaction again.
            throw StorageConflict(e.what());
        } catch (const pqxx::unique_violation& e) {
            // Another transaction may have inserted the same key first; a new run can see that
            // row. This handler and the one above must precede sql_error, their base class, which
            // would otherwise catch both.
            throw StorageConflict(e.what());
        } catch (const pqxx::sql_error& e) {
            throw StorageError(e.what());
        }
    }

private:
    Pool<PgConn> pool_;
};

}  // namespace

std::unique_ptr<Storage> OpenPostgres(const std::string& conninfo, int poolSize) {
    return std::make_unique<PostgresStorage>(conninfo, poolSize);
}
bool PostgresAvailable() { return true; }

}  // namespace zsvc

#else

namespace zsvc {
// Lets the program link without libpqxx; the error appears only when this storage is actually
// opened.
std::unique_ptr<Storage> OpenPostgres(const std::string&, int) {
    throw StorageError("this build of zerafin-service has no PostgreSQL support (libpqxx-dev)");
}
bool PostgresAvailable() { return false; }
}  // namespace zsvc

#endif
