#pragma once
// For a component whose contact hooks do nothing while it is set up a certain way (a forwarder
// with no handlers for the event): it says which of its hooks are needed now, and an event that
// no component on either side needs is not delivered at all (one that another component needs
// reaches it too). It is asked again on every step, so the answer may change at any time.
#include <cstdint>

namespace eng {

enum ContactHookBits : std::uint8_t {
    kTriggerEnterHook = 1,
    kTriggerStayHook = 2,
    kTriggerExitHook = 4,
    kCollisionEnterHook = 8,
    kCollisionStayHook = 16,
    kCollisionExitHook = 32,
};

class ContactHookFilter {
public:
    // The hooks (ContactHookBits) this component needs now; hooks it does not override are left
    // out whatever it answers.
    virtual std::uint8_t ContactHooksNeeded() const = 0;

protected:
    ~ContactHookFilter() = default;
};

} // namespace eng
