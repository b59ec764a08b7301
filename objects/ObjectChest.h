#pragma once
// A coin chest a weapon opens (the ball itself only bumps it): it pays its coins in "+N" batches,
// one every timeDelay, and is removed after the last.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectChest : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChest, eng::Behaviour)
    static constexpr int kCoinsPerBatch = 20;  // one text shows at most +100

    int coins = 100;
    float timeDelay = 0.2f;
    eng::Ref<eng::GameObject> m_coinEffect;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::AudioClipRef m_audioOpen;
    eng::AudioClipRef m_audioCollect;
    bool m_opened = false;

    static void DeclareFields(eng::FieldSet<ObjectChest>& f);

    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine IPay();
};

} // namespace game
