#pragma once
// Subscribers run when the device comes online. A subscriber is named by a key, so
// subscribing again replaces the earlier entry and unsubscribing needs only the key.
// Invoke() runs a copy of the list, so subscribers may change it while they run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ConnectedCallbackList {
public:
    using Callback = std::function<void()>;

    void Add(std::string key, Callback callback) {
        Remove(key);
        entries_.emplace_back(std::move(key), std::move(callback));
    }
    void Remove(const std::string& key) {
        std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
    }
    bool Has(const std::string& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return true;
        return false;
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    void Invoke() {
        auto run = entries_;
        for (auto& [key, cb] : run)
            if (cb) cb();
    }

private:
    std::vector<std::pair<std::string, Callback>> entries_;
};
