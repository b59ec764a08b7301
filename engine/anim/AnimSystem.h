#pragma once
// The frame's animation phase for components: animators, clip players, cutscene players and
// skeletons advance here, after routines and before LateUpdate.
#include "engine/assets/Fields.h"

#include <string>

namespace eng {

// Implemented by components only (the system holds them by generation-checked handle).
class Animated {
public:
    virtual ~Animated() = default;
    // `dt` and `unscaledDt` of this frame; the component picks its clock.
    virtual void AnimUpdate(float dt, float unscaledDt) = 0;
};

class AnimSystem {
public:
    static void Add(Animated* a);
    static void Remove(Animated* a);
    // Advances every registered component (the frame does this).
    static void Update(float dt, float unscaledDt);
};

// Reads a record's authored fields outside a template (asset files, code). Problems are logged
// with `where`; references cannot be resolved here and are reported.
template <typename T> bool ReadRecord(T& out, const Json& j, const std::string& where);

namespace detail {
class LoggingFieldContext : public FieldContext {
public:
    explicit LoggingFieldContext(std::string where) : where_(std::move(where)) {}
    GameObject* Resolve(const std::string&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { deferred_.push_back(std::move(fn)); }
    void Report(const std::string& fieldPath, const std::string& problem) override;
    void RunDeferred() {
        auto d = std::move(deferred_);
        for (auto& f : d) f();
    }
    bool ok = true;

private:
    std::string where_;
    std::vector<std::function<void()>> deferred_;
};
} // namespace detail

template <typename T> bool ReadRecord(T& out, const Json& j, const std::string& where) {
    detail::LoggingFieldContext ctx(where);
    bool ok = fields::Read(out, j, ctx);
    ctx.RunDeferred();
    return ok && ctx.ok;
}

} // namespace eng
