#pragma once
// What a rider of a node-path platform asks of it: to hold still, to set off, and which way along
// its nodes it runs. The sheep cloud (a content object of another folder) drives its platform so.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class PathPlatform : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(PathPlatform, eng::Behaviour)
    ~PathPlatform() override;
    virtual void StopMoving() = 0;
    virtual void StartMoving() = 0;
    // +1 while it runs forward along its nodes, -1 while it runs back.
    virtual int Direction() const = 0;
};

} // namespace game
