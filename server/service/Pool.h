#pragma once
// A fixed number of connections handed out one request at a time. A connection that
// broke is dropped; its place is refilled from the factory when next needed, so a
// database restart costs the requests in flight and no more.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zsvc {

template <typename Conn>
class Pool {
public:
    explicit Pool(std::function<std::unique_ptr<Conn>()> factory, int size)
        : factory_(std::move(factory)), missing_(size) {}

    class Lease {
    public:
        Lease(Pool& p, std::unique_ptr<Conn> c) : pool_(p), conn_(std::move(c)) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), conn_(std::move(o.conn_)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (conn_) pool_.Return(std::move(conn_));
        }
        Conn& operator*() { return *conn_; }
        Conn* operator->() { return conn_.get(); }
        void Discard() {
            conn_.reset();
            pool_.Lost();
        }

    private:
        Pool& pool_;
        std::unique_ptr<Conn> conn_;
    };

    // Adds a connection opened by the caller (beyond the factory's count).
    void Put(std::unique_ptr<Conn> c) { Return(std::move(c)); }

    // Throws what the factory throws when a missing connection cannot be opened.
    Lease Take() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return !free_.empty() || missing_ > 0; });
        if (!free_.empty()) {
            auto c = std::move(free_.back());
            free_.pop_back();
            return Lease(*this, std::move(c));
        }
        --missing_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            Lost();
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Conn> c) {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(c));
        cv_.notify_one();
    }
    void Lost() {
        std::lock_guard lock(mutex_);
        ++missing_;
        cv_.notify_one();
    }

    std::function<std::unique_ptr<Conn>()> factory_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<Conn>> free_;
    int missing_;
};

}  // namespace zsvc
