#pragma once
// Multicast notification. Subscribing returns a token; unsubscribing takes it.
// Raising is safe while handlers subscribe or unsubscribe: it runs over a snapshot,
// skipping handlers removed in the meantime.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = int;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextToken_++, std::move(handler), true});
        entries_.push_back(entry);
        return entry->token;
    }

    void Unsubscribe(EventToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->alive && entry->handler) entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t HandlerCount() const { return entries_.size(); }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken nextToken_ = 1;
};

}  // namespace engine
