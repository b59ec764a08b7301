#pragma once
// The trigger area on top of a cloud platform: tells the cloud what stands on it.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "objects/base/ObjectCloud.h"

namespace game {

class ObjectCloudTop : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCloudTop, eng::Behaviour)
    eng::Ref<ObjectCloud> cloud;
    static void DeclareFields(eng::FieldSet<ObjectCloudTop>& f) { ENGINE_FIELDS(f, cloud); }

    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace game
