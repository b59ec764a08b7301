#pragma once
// The tiny planet: inside its circle normal gravity is off, the ball is pulled to the centre and
// left and right push it round the planet.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"

namespace game {

struct TinyPlanetData {
    eng::Vec3 planetPosition;
    float suckIntensity = 60;          // pull toward the centre, per physics step
    float ballMovementIntensity = 25;  // sideways push while a direction is held, per 1/60 s
    static void DeclareFields(eng::FieldSet<TinyPlanetData>& f) {
        ENGINE_FIELDS(f, planetPosition, suckIntensity, ballMovementIntensity);
    }
};

class ObjectTinyPlanet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTinyPlanet, eng::Behaviour)

    TinyPlanetData m_data;
    float m_radius = 10;
    float m_particleRate = 6;
    eng::Ref<eng::ParticleSystem> m_bling, m_star, m_circle;
    eng::Ref<eng::GameObject> m_background;
    eng::Ref<eng::CircleCollider2D> m_collider;

    static void DeclareFields(eng::FieldSet<ObjectTinyPlanet>& f) {
        ENGINE_FIELDS(f, m_data, m_radius, m_particleRate, m_bling, m_star, m_circle, m_background, m_collider);
    }

    eng::Rigidbody2D* player() const { return m_player.get(); }
    eng::Vec3 forceDirection() const { return m_forceDirection; }

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void UpdateUI();
    void OnPlayerMoveLeft();
    void OnPlayerMoveRight();

private:
    void Push(eng::Vec2 dir);

    eng::Ref<eng::Rigidbody2D> m_player;
    eng::Vec3 m_forceDirection{};
    eng::Subscriptions m_subs;
};

} // namespace game
