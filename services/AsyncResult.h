#pragma once
// One answer of an asynchronous outside call, for a routine to wait on:
//   AsyncResult<std::string> r;  service->Ask(r.Callback());  co_await r.Done();  use(r.value());
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>

namespace game {

template <typename T> class AsyncResult {
public:
    std::function<void(const T&)> Callback() const {
        auto r = result_;
        return [r](const T& v) { *r = v; };
    }
    // Built in a function rather than inside the co_await expression: some compilers destroy a
    // braced temporary of a co_await operand twice.
    eng::Wait::Until Done() const {
        auto r = result_;
        return eng::Wait::Until{[r] { return r->has_value(); }};
    }
    bool ready() const { return result_->has_value(); }
    const T& value() const { return **result_; }

private:
    std::shared_ptr<std::optional<T>> result_ = std::make_shared<std::optional<T>>();
};

} // namespace game
