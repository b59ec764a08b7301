#pragma once
// The straight bullet of cannons, bosses and shooting monsters. Its position follows the time
// since it was fired; it ends at its first contact: it costs the ball a health, kills a monster
// through its weak point, sends "OnHurt" to a boss, or only bursts. A bullet of a boss that is
// dead or gone does nothing but burst, and a bullet that leaves the level is destroyed.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <optional>

namespace game {

class ObjectBoss;

class ObjectEnemyBullet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectEnemyBullet)
    static constexpr float kLifeTime = 10;      // with m_autoDestroy
    static constexpr float kBoundsMargin = 10;  // how far past the level's ground and walls it may fly

    eng::TemplateRef m_fxExplosion;
    bool m_autoDestroy = false;
    bool m_fromMonster = false;
    bool m_noNeedInit = false;
    eng::AudioClipRef m_audioExplode;

    static void DeclareFields(eng::FieldSet<ObjectEnemyBullet>& f);

    // Fires the bullet from where it stands: `direction` is made a unit vector (zero when too
    // short), `boss` is the boss that shot it, if one did.
    void Init(eng::Vec2 direction, float speed, ObjectBoss* boss = nullptr);
    // Bursts at once: the effect where it is, its sound, the bullet gone.
    void ExplosionEffect();

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    bool flying() const { return m_start; }
    bool isFromBoss() const { return m_isFromBoss; }
    ObjectBoss* boss() const { return m_boss.get(); }
    eng::Vec2 direction() const { return m_direction; }
    float speed() const { return m_speed; }

private:
    // The shooting boss or a part of it: its own shots pass through it.
    bool IsOwnBoss(const eng::GameObject& other) const;

    eng::Vec2 m_direction;
    float m_speed = 0;
    double m_startTime = 0;
    eng::Vec2 m_startPos;
    eng::Ref<ObjectBoss> m_boss;
    bool m_isFromBoss = false;
    bool m_start = false;
    bool m_burst = false;
    std::optional<eng::Bounds> m_bounds;
};

} // namespace game
