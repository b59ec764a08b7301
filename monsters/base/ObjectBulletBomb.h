#pragma once
// The spinning bomb the new crab boss throws: it turns as it flies, passes through monsters and,
// at its first other contact, lets its blast loose there and goes.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/MonsterBomb.h"
#include "monsters/base/ShotHelpers.h"

namespace game {

class ObjectBulletBomb : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBulletBomb, eng::Behaviour)
    eng::Ref<MonsterBomb> m_bomb;  // inactive child until the bomb bursts
    float m_rotateSpeed = 10;      // degrees per physics step
    eng::Ref<eng::Transform> m_skeletonHolder;
    eng::AudioClipRef m_audioExplode;

    static void DeclareFields(eng::FieldSet<ObjectBulletBomb>& f) {
        ENGINE_FIELDS(f, m_bomb, m_rotateSpeed, m_skeletonHolder, m_audioExplode);
    }

    // `direction` is the way it spins: +1 or -1.
    void Init(int direction);
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override { Touch(other.gameObject()); }
    void OnCollisionEnter2D(eng::Collision2D& c) override {
        if (eng::GameObject* g = c.gameObject()) Touch(*g);
    }

    bool flying() const { return m_start; }

private:
    void Touch(eng::GameObject& other);
    bool m_start = false;
    int m_direction = 1;
    ShotBounds m_bounds;
};

} // namespace game
