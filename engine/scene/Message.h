#pragma once
// Messages sent by name to the components of an object. A class lists the names it answers in a
// table next to it:
//   const MessageTable* Messages() const override {
//       static const MessageTable t = MessageTable::Of<ObjectMonster>({
//           {"OnHit", &ObjectMonster::OnHit}, {"ResetState", &ObjectMonster::ResetState}});
//       return &t;
//   }
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

class Component;

// The argument of a message: none, int, float, bool, string, or a game record / pointer (std::any).
class MessageArg {
public:
    MessageArg() = default;
    MessageArg(int v) : v_(v) {}
    MessageArg(float v) : v_(v) {}
    MessageArg(bool v) : v_(v) {}
    MessageArg(std::string v) : v_(std::move(v)) {}
    MessageArg(const char* v) : v_(std::string(v)) {}
    template <typename T, typename = std::enable_if_t<!std::is_arithmetic_v<std::decay_t<T>> &&
                                                      !std::is_convertible_v<T, std::string> &&
                                                      !std::is_same_v<std::decay_t<T>, MessageArg>>>
    MessageArg(T&& record) : v_(std::any(std::forward<T>(record))) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }

    // The argument as T; false when it is of another kind.
    template <typename T> bool Get(T& out) const {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                      std::is_same_v<D, std::string>) {
            if (auto p = std::get_if<D>(&v_)) {
                out = *p;
                return true;
            }
            if constexpr (std::is_same_v<D, float>) {
                if (auto p = std::get_if<int>(&v_)) { out = static_cast<float>(*p); return true; }
            }
            return false;
        } else {
            if (auto p = std::get_if<std::any>(&v_)) {
                if (auto q = std::any_cast<D>(p)) {
                    out = *q;
                    return true;
                }
            }
            return false;
        }
    }

private:
    std::variant<std::monostate, int, float, bool, std::string, std::any> v_;
};

class MessageTable {
public:
    using Invoker = std::function<bool(Component&, const MessageArg&)>;  // false: argument of the wrong kind
    struct Entry {
        std::string name;
        Invoker call;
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
