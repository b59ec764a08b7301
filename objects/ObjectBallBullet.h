#pragma once
// A gumball: the gumball machine's projectile. Coloured at its making, carried out of the machine
// still, thrown, and from then on it bursts at every hit, leaving the burst object (what hurts)
// where it met something. Called back, it flies home without touching anything.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class ObjectBallBullet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBallBullet, eng::Behaviour)
    static constexpr int kShotSortingOrder = 100;
    std::vector<eng::Color> m_colors;  // one look per colour index
    eng::Ref<eng::ShapeRenderer> m_renderer;
    eng::TemplateRef m_burst;
    eng::AudioClipRef m_audioBurst;
    float m_burstLifeTime = 1;

    static void DeclareFields(eng::FieldSet<ObjectBallBullet>& f) {
        ENGINE_FIELDS(f, m_colors, m_renderer, m_burst, m_audioBurst, m_burstLifeTime);
    }

    void Init(int colorIndex);
    void UpdateBullet();
    void Shoot();
    void Recall(int sortingOrder);
    bool armed() const { return m_armed; }
    int bursts() const { return m_bursts; }

    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Burst();
    void SetBody(bool dynamic, bool collider);
    bool m_armed = false;
    int m_bursts = 0;
};

} // namespace game
