#pragma once
// A list of listeners invoked in the order they were added (button clicks, scene
// notifications). Listeners added or removed during Invoke take effect for the next
// Invoke; a listener removed during Invoke is not called afterwards in that round.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{++nextId_, std::move(listener), true});
        entries_.push_back(entry);
        return entry->id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        auto round = entries_;  // listeners may change the list
        for (auto& e : round)
            if (e->live && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};

}  // namespace engine
