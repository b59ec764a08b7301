#pragma once
// Messages sent by name to the components of an object. A class lists the names it answers in a
// table next to it:
//   const MessageTable* Messages() const override {
//       static const MessageTable t = MessageTable::Of<ObjectMonster>({
//           {"OnHit", &ObjectMonster::OnHit}, {"ResetState", &ObjectMonster::ResetState}});
//       return &t;
//   }
#include "engine/base/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <any>
#include <variant>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Collider2D;
class Collision2D;

// What a contact passes on: the other collider, the collision record, or the other object.
using ContactArg = std::variant<Collider2D*, Collision2D*, GameObject*>;
// A contact passed on by a forwarder that names who forwarded it.
struct ForwardedContact {
    GameObject* sender = nullptr;
    ContactArg data;
};

class MessageArg;
namespace message_detail {
using Value = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, GameObject*, Collider2D*,
                           Collision2D*, ForwardedContact, std::any>;
template <typename D, std::size_t I = 0> constexpr bool IsKind() {
    if constexpr (I + 1 >= std::variant_size_v<Value>) return false;  // the last one holds the records
    else return std::is_same_v<D, std::variant_alternative_t<I, Value>> || IsKind<D, I + 1>();
}
// A game record (a small struct such as a monster's vision data, or a pointer to one of the
// sender's components) travels whole, by copy.
template <typename D> constexpr bool IsRecord() {
    if constexpr (std::is_same_v<D, MessageArg> || std::is_same_v<D, std::any> || std::is_same_v<D, ContactArg> ||
                  IsKind<D>() || std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
        return false;
    else if constexpr (std::is_pointer_v<D>) return true;  // a component of the sender's, say
    else if constexpr (std::is_class_v<D>) return std::is_copy_constructible_v<D>;
    else return false;
}
} // namespace message_detail

// The argument of a message, one of a closed set of kinds: none, int, float, bool, string, a
// vector, an object, a collider, a collision, a forwarded contact, or a game record passed by
// copy. Delivered at once, never kept.
class MessageArg {
public:
    MessageArg() = default;
    MessageArg(int v) : v_(v) {}
    MessageArg(float v) : v_(v) {}
    // Only a real bool: a pointer of another kind must not turn into one.
    template <typename B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0> MessageArg(B v) : v_(v) {}
    MessageArg(std::string v) : v_(std::move(v)) {}
    MessageArg(const char* v) : v_(std::string(v)) {}
    MessageArg(Vec2 v) : v_(v) {}
    MessageArg(Vec3 v) : v_(v) {}
    MessageArg(GameObject* v) : v_(v) {}
    MessageArg(Collider2D* v) : v_(v) {}
    MessageArg(Collision2D* v) : v_(v) {}
    MessageArg(ContactArg v) { std::visit([this](auto* p) { v_ = p; }, v); }
    MessageArg(ForwardedContact v) : v_(v) {}
    template <typename R, std::enable_if_t<message_detail::IsRecord<std::decay_t<R>>(), int> = 0>
    MessageArg(R&& record) : v_(std::any(std::decay_t<R>(std::forward<R>(record)))) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }

    // The argument as T; false when it is of another kind.
    template <typename T> bool Get(T& out) const {
        using D = std::decay_t<T>;
        static_assert(message_detail::IsKind<D>() || message_detail::IsRecord<D>(),
                      "a message takes none, int, float, bool, std::string, Vec2, Vec3, GameObject*, "
                      "Collider2D*, Collision2D*, ForwardedContact or a copyable game record");
        if constexpr (message_detail::IsRecord<D>()) {
            if (auto a = std::get_if<std::any>(&v_)) {
                if (auto r = std::any_cast<D>(a)) {
                    out = *r;
                    return true;
                }
            }
            return false;
        } else if (auto p = std::get_if<D>(&v_)) {
            out = *p;
            return true;
        }
        if constexpr (std::is_same_v<D, float>) {
            if (auto p = std::get_if<int>(&v_)) { out = static_cast<float>(*p); return true; }
        }
        return false;
    }

private:
    message_detail::Value v_;
};

class MessageTable {
public:
    using Invoker = std::function<bool(Component&, const MessageArg&)>;  // false: argument of the wrong kind
    struct Entry {
        std::string name;
        Invoker call;
        // Whether this component really answers the name (none: always). A base class's empty
        // default handler is no receiver, so a message that needs one is reported.
        std::function<bool(const Component&)> answers;
    };

    struct Binding {
        std::string name;
        Invoker call;
        template <typename C> Binding(std::string n, void (C::*m)()) : name(std::move(n)) {
            call = [m](Component& c, const MessageArg&) {
                (static_cast<C&>(c).*m)();
                return true;
            };
        }
        template <typename C, typename A> Binding(std::string n, void (C::*m)(A)) : name(std::move(n)) {
            call = [m](Component& c, const MessageArg& arg) {
                std::decay_t<A> v{};
                if (!arg.Get(v)) return false;
                (static_cast<C&>(c).*m)(v);
                return true;
            };
        }
    };

    template <typename C> static MessageTable Of(std::initializer_list<Binding> bindings) {
        MessageTable t;
        for (auto& b : bindings) t.entries_.push_back({b.name, b.call});
        return t;
    }
    // A table that also answers everything the base class's table answers.
    MessageTable& Inherit(const MessageTable* base) {
        if (base)
            for (auto& e : base->entries_) entries_.push_back(e);
        return *this;
    }

    // Marks the entry of `name` as answered only where `answers` says so.
    MessageTable& AnswersOnly(std::string_view name, std::function<bool(const Component&)> answers) {
        for (auto& e : entries_)
            if (e.name == name) e.answers = answers;
        return *this;
    }
    const Entry* Find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

} // namespace eng
