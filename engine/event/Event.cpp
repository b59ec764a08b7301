/*
 * Hands out event tokens from one atomic counter, starting at 1.
 */
#include "engine/event/Event.h"

#include <atomic>

namespace eng::detail {
EventToken NextEventToken() {
    static std::atomic<EventToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace eng::detail
