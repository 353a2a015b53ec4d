#pragma once
// The service's storage: a pool of SQL connections behind one interface. The game
// logic is written once against Tx (placeholders "?1", "?2", ...) and runs on the
// embedded SQLite file or on a shared PostgreSQL database. Every request runs in one
// transaction; nothing of an account lives in a service process between requests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zsvc {

using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;

struct Row {
    std::vector<Value> cells;
    bool IsNull(std::size_t i) const;
    std::int64_t Int(std::size_t i) const;  // 0 for NULL
    std::string Text(std::size_t i) const;  // "" for NULL
};
using Rows = std::vector<Row>;

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A transaction lost a race (busy database, unique key taken meanwhile, serialization
// failure); the whole transaction is run again.
class StorageConflict : public StorageError {
public:
    using StorageError::StorageError;
};

class Tx {
public:
    virtual ~Tx() = default;
    virtual Rows Query(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // Runs a statement; returns the number of rows it changed.
    virtual std::int64_t Exec(std::string_view sql, const std::vector<Value>& params = {}) = 0;

    std::optional<Row> One(std::string_view sql, const std::vector<Value>& params = {});
};

enum class TxMode { Read, Write };

class Storage {
public:
    virtual ~Storage() = default;
    // Runs fn in one transaction and commits it; rolls back when fn throws. A
    // StorageConflict runs fn again (a few times), so fn must not act outside Tx.
    void Transact(TxMode mode, const std::function<void(Tx&)>& fn);
    virtual std::string_view Dialect() const = 0;  // "sqlite" or "postgresql"

protected:
    virtual void RunOnce(TxMode mode, const std::function<void(Tx&)>& fn) = 0;
};

// SQLite file (created when missing), WAL journal.
std::unique_ptr<Storage> OpenSqlite(const std::string& file, int poolSize);
// PostgreSQL through libpqxx; conninfo is libpq's ("host=... dbname=..."). Throws
// StorageError when built without PostgreSQL support.
std::unique_ptr<Storage> OpenPostgres(const std::string& conninfo, int poolSize);
bool PostgresAvailable();

// Creates the tables when missing.
void Migrate(Storage& storage);

}  // namespace zsvc
