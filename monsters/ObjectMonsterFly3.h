#pragma once
// A flier on a path that stops to shoot fire, sideways or straight down, on a fixed rhythm.
// Nothing the ball does harms it; a touch costs the ball a health.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

#include <vector>

namespace game {

class ObjectMonsterFly3 : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFly3, ObjectBase)
    std::vector<eng::Vec3> m_path;
    float m_moveTime = 4;
    float m_bulletSpeed = 5;
    float m_timeShoot = 2;  // seconds of flying between attacks; 0 or less never shoots
    int m_damage = 20;
    bool m_ignoreFlip = false;
    bool m_fireDirectionX = false;  // true: sideways shots, false: straight down
    eng::Ref<eng::GameObject> m_body;
    eng::TemplateRef m_bullet;
    eng::AudioClipRef m_audioHurt;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFly3>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Dead() override;
    void DOSlowSpeed() override;
    void DoResumeSpeed() override;
    eng::GameObject* Shoot();

private:
    eng::Routine IShoot();
    eng::Vec3 m_baseScale{1, 1, 1};
    float m_lastPosX = 0;
    eng::Tween m_moveTweener;
    bool m_dying = false;
};

} // namespace game
