#pragma once
// What the contact forwarders send when a handler names a sender: who forwarded, and the event's
// own data (the other collider, the collision record, or the other object).
#include "engine/scene/Message.h"

namespace game {

using CollisionData = eng::ForwardedContact;

} // namespace game
