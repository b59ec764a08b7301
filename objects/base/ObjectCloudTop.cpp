/*
 * Relays stay and exit contacts to the linked cloud, which holds all the state; contacts without a
 * cloud or with a destroyed collider are dropped.
 */
#include "objects/base/ObjectCloudTop.h"

#include "engine/scene/GameObject.h"

namespace game {

void ObjectCloudTop::OnTriggerStay2D(eng::Collider2D& other) {
    if (ObjectCloud* c = cloud.get(); c && !other.destroyed()) c->TriggerStay(other.gameObject());
}

void ObjectCloudTop::OnTriggerExit2D(eng::Collider2D& other) {
    if (ObjectCloud* c = cloud.get(); c && !other.destroyed()) c->TriggerExit(other.gameObject());
}

ENGINE_REGISTER(ObjectCloudTop)
} // namespace game
