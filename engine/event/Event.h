#pragma once
// Multicast callbacks. A raise walks a snapshot of the subscriptions taken when it starts, so
// handlers may add or remove handlers (their own included) while it runs: removed handlers still
// run in that raise, added ones only from the next. Handlers run in subscription order.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using EventToken = std::uint64_t;

namespace detail {
EventToken NextEventToken();

struct HandlerKey {
    const void* owner = nullptr;
    unsigned char member[16] = {};
    bool hasMember = false;
    bool operator==(const HandlerKey& o) const {
        return owner == o.owner && hasMember == o.hasMember && std::memcmp(member, o.member, sizeof member) == 0;
    }
};

template <typename M> HandlerKey MakeKey(const void* owner, M m) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    HandlerKey k;
    k.owner = owner;
    std::memcpy(k.member, &m, sizeof(M));
    k.hasMember = true;
    return k;
}
} // namespace detail

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler h) { return Insert(detail::HandlerKey{}, std::move(h)); }

    // A handler bound to an owner object; `owner` identifies it for Remove and RemoveOwner.
    EventToken Add(const void* owner, Handler h) {
        detail::HandlerKey k;
        k.owner = owner;
        return Insert(k, std::move(h));
    }

    template <typename T> EventToken Add(T* owner, void (T::*m)(Args...)) {
        return Insert(detail::MakeKey(owner, m), [owner, m](Args... a) { (owner->*m)(std::forward<Args>(a)...); });
    }

    // Removes the subscription with this token; false when there was none. Tokens grow, so the
    // list is in token order and the entry is found by halving, not by a scan.
    bool Remove(EventToken token) {
        if (!list_) return false;
        const auto& entries = list_->entries;
        auto it = std::lower_bound(entries.begin(), entries.end(), token,
                                   [](const Entry& e, EventToken t) { return e.token < t; });
        if (it == entries.end() || it->token != token || it->removed) return false;
        Drop(static_cast<std::size_t>(it - entries.begin()));
        return true;
    }

    // Removes the most recent subscription of this owner and member (one of them, like a delegate's -=).
    template <typename T> bool Remove(T* owner, void (T::*m)(Args...)) {
        if (!list_) return false;
        auto key = detail::MakeKey(owner, m);
        const auto& entries = list_->entries;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (!entries[i].removed && entries[i].key == key) {
                Drop(i);
                return true;
            }
        }
        return false;
    }

    // Removes every subscription of this owner.
    void RemoveOwner(const void* owner) {
        if (!list_ || !owner) return;
        List& list = Writable();
        std::erase_if(list.entries, [owner](const Entry& e) { return e.removed || e.key.owner == owner; });
        list.dropped = 0;
        if (list.entries.empty()) list_.reset();
    }

    void Clear() { list_.reset(); }

    // Lives exactly as long as this event; an owner that outlives it holds a weak reference so it
    // never removes from an event that is gone.
    std::weak_ptr<const void> LifeToken() {
        if (!life_) life_ = std::make_shared<char>();
        return life_;
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const { return list_ ? list_->entries.size() - list_->dropped : 0; }

    // Runs every handler subscribed when the raise starts; nothing when none is.
    template <typename... A> void Raise(A&&... args) const {
        if (!list_) return;
        std::shared_ptr<const List> snapshot = list_;
        for (const auto& e : snapshot->entries)
            if (!e.removed) e.fn(args...);
    }
    template <typename... A> void operator()(A&&... args) const { Raise(std::forward<A>(args)...); }

private:
    struct Entry {
        EventToken token;
        detail::HandlerKey key;
        Handler fn;
        bool removed = false;  // its handler let go, the entry kept until the list is compacted
    };
    // Removed entries stay in place, emptied, until they are as many as the live ones: removing
    // each of n handlers costs O(1) amortised instead of shifting the rest of the list.
    struct List {
        std::vector<Entry> entries;
        std::size_t dropped = 0;
    };

    // The list to change: copied only while a raise walks it (the raise holds a second
    // reference), so adding n handlers outside a raise costs O(n), not O(n^2).
    List& Writable() {
        if (!list_) list_ = std::make_shared<List>();
        else if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
        return *list_;
    }

    EventToken Insert(const detail::HandlerKey& key, Handler h) {
        EventToken t = detail::NextEventToken();
        Writable().entries.push_back(Entry{t, key, std::move(h)});
        return t;
    }

    void Drop(std::size_t i) {
        List& list = Writable();
        list.entries[i].fn = nullptr;
        list.entries[i].removed = true;
        if (++list.dropped == list.entries.size()) {
            list_.reset();
        } else if (list.dropped * 2 > list.entries.size()) {
            std::erase_if(list.entries, [](const Entry& e) { return e.removed; });
            list.dropped = 0;
        }
    }

    // Copy-on-write while raised: a raise holds the list it walks alive while handlers change a copy.
    std::shared_ptr<List> list_;
    std::shared_ptr<const void> life_;
};

} // namespace eng
