#pragma once
// The handlers an object has added to events, removed together when it is destroyed or cleared.
// An object holds one as a member and adds through it, so no handler outlives the object whose
// state it touches:
//     subs.Add(GameController::readyPlayEvent, this, &ObjectCoin::OnReadyPlay);
//     subs.Add(button->onClick, [this] { OnClick(); });
// The event's rules still hold: a handler added twice runs twice, and one cleared while its event
// is being raised still runs in that raise. Once the list itself is destroyed its handlers never
// run again, not even later in a raise that is under way, since they would reach a freed owner.
// An event that goes away first is simply skipped when the list clears.
#include "engine/event/Event.h"

#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() {
        if (alive_) *alive_ = false;
        Clear();
    }

    template <typename... Args, typename F> EventToken Add(Event<Args...>& ev, F&& fn) {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        EventToken t = ev.Add([alive = alive_, f = std::forward<F>(fn)](Args... a) mutable {
            if (*alive) f(std::forward<Args>(a)...);
        });
        // Handlers on short-lived events (an animation track's) would otherwise pile up here.
        std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
        entries_.push_back(Entry{ev.LifeToken(), &ev, &RemoveFrom<Args...>, t});
        return t;
    }

    template <typename T, typename... Args> EventToken Add(Event<Args...>& ev, T* owner, void (T::*m)(Args...)) {
        return Add(ev, [owner, m](Args... a) { (owner->*m)(std::forward<Args>(a)...); });
    }

    // Removes the one subscription Add returned this token for; false when it is not in the list.
    bool Remove(EventToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token != token) continue;
            Entry e = *it;
            entries_.erase(it);
            return e.Unsubscribe();
        }
        return false;
    }

    // Removes every handler added through this list. Safe to call again, or from a handler.
    void Clear() {
        auto entries = std::move(entries_);
        entries_.clear();
        for (auto& e : entries) e.Unsubscribe();
    }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const void> life;
        void* event;
        bool (*remove)(void*, EventToken);
        EventToken token;
        bool Unsubscribe() const { return !life.expired() && remove(event, token); }
    };

    template <typename... Args> static bool RemoveFrom(void* ev, EventToken t) {
        return static_cast<Event<Args...>*>(ev)->Remove(t);
    }

    std::vector<Entry> entries_;
    std::shared_ptr<bool> alive_;  // shared with the handlers; false once the list is destroyed
};

} // namespace eng
