#pragma once
// Multicast callbacks. A raise walks a snapshot of the subscriptions taken when it starts, so
// handlers may add or remove handlers (their own included) while it runs: removed handlers still
// run in that raise, added ones only from the next. Handlers run in subscription order.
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

    // Removes the most recent subscription with this token; false when there was none.
    bool Remove(EventToken token) {
        return RemoveIf([token](const Entry& e) { return e.token == token; });
    }

    // Removes the most recent subscription of this owner and member (one of them, like a delegate's -=).
    template <typename T> bool Remove(T* owner, void (T::*m)(Args...)) {
        auto key = detail::MakeKey(owner, m);
        return RemoveIf([&key](const Entry& e) { return e.key == key; });
    }

    // Removes every subscription of this owner.
    void RemoveOwner(const void* owner) {
        if (!list_ || !owner) return;
        List& list = Writable();
        std::erase_if(list, [owner](const Entry& e) { return e.key.owner == owner; });
        if (list.empty()) list_.reset();
    }

    void Clear() { list_.reset(); }

    // Lives exactly as long as this event; an owner that outlives it holds a weak reference so it
    // never removes from an event that is gone.
    std::weak_ptr<const void> LifeToken() {
        if (!life_) life_ = std::make_shared<char>();
        return life_;
    }
    bool Empty() const { return !list_ || list_->empty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }

    // Runs every handler subscribed when the raise starts; nothing when none is.
    template <typename... A> void Raise(A&&... args) const {
        if (!list_) return;
        std::shared_ptr<const List> snapshot = list_;
        for (const auto& e : *snapshot) e.fn(args...);
    }
    template <typename... A> void operator()(A&&... args) const { Raise(std::forward<A>(args)...); }

private:
    struct Entry {
        EventToken token;
        detail::HandlerKey key;
        Handler fn;
    };
    using List = std::vector<Entry>;

    // The list to change: copied only while a raise walks it (the raise holds a second
    // reference), so adding n handlers outside a raise costs O(n), not O(n^2).
    List& Writable() {
        if (!list_) list_ = std::make_shared<List>();
        else if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
        return *list_;
    }

    EventToken Insert(const detail::HandlerKey& key, Handler h) {
        EventToken t = detail::NextEventToken();
        Writable().push_back(Entry{t, key, std::move(h)});
        return t;
    }

    template <typename P> bool RemoveIf(P pred) {
        if (!list_) return false;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                if (list.empty()) list_.reset();
                return true;
            }
        }
        return false;
    }

    // Copy-on-write while raised: a raise holds the list it walks alive while handlers change a copy.
    std::shared_ptr<List> list_;
    std::shared_ptr<const void> life_;
};

} // namespace eng
