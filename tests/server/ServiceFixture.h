#pragma once
#include <gtest/gtest.h>

#include "service/Util.h"
#include "testkit/ServiceHarness.h"

namespace zsvc::test {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

// Every service test runs once on SQLite and once on a PostgreSQL database of its own.
class ServiceTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("service");
        if (GetParam() == Backend::Postgres) {
            std::string why;
            PgCluster* pg = PgCluster::Get(&why);
            if (!pg) GTEST_SKIP() << "PostgreSQL not available: " << why;
            conninfo_ = pg->FreshDatabase();
        }
    }
    void TearDown() override {
        svc_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Starts the service; tune changes settings first (limits, allowances).
    TestService& Start(std::function<void(ServiceConfig&)> tune = {}) {
        svc_ = std::make_unique<TestService>(dir_ / "data", conninfo_, std::move(tune));
        return *svc_;
    }
    // A second service process (its own storage and HTTP server) on the same database.
    std::unique_ptr<TestService> StartPeer() { return std::make_unique<TestService>(dir_ / "data", conninfo_); }

    std::filesystem::path dir_;
    std::string conninfo_;
    std::unique_ptr<TestService> svc_;
};

inline std::string Str(const std::string& text) { return JsonString(text); }

}  // namespace zsvc::test
