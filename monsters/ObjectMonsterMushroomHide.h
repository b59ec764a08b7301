#pragma once
// A mushroom that walks its path (or stands), hurts the ball that bumps into it, and springs the
// ball that lands on its cap: it squashes down, bounces the ball up and pops up again later.
// Nothing kills it.
#include "engine/assets/Fields.h"
#include "engine/physics/Effector2D.h"
#include "monsters/base/ObjectBase.h"

#include <vector>

namespace game {

class ObjectMonsterMushroomHide : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterMushroomHide, ObjectBase)
    std::vector<eng::Vec3> m_path;
    float m_delayTimeDead = 2;
    float m_forceBall = 4500;
    float m_moveTime = 4;
    int m_healthReduce = 20;  // 0 or less: bumping into the body is harmless
    bool m_ignoreFlip = false;
    eng::Ref<eng::Effector2D> m_bodyEffector;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<MonsterCoins> m_coinEffect;
    eng::AudioClipRef m_audioHurt;
    float m_deadForce = 5000;

    static void DeclareFields(eng::FieldSet<ObjectMonsterMushroomHide>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override {}  // no crush check: it cannot be killed
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void DOSlowSpeed() override;
    void DoResumeSpeed() override;
    void StartBehaviour() override;

    void MushroomSpring(eng::Collider2D* other);
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);

    bool hidden() const { return m_hasHide; }
    bool springing() const { return m_hasSpring; }

private:
    eng::Routine IPopUp();
    void LockX(bool on);
    eng::Vec3 m_baseScale{1, 1, 1};
    float m_lastPosX = 0;
    bool m_hasSpring = false;
    bool m_hasHide = false;
    eng::Tween m_moveTweener;
    eng::Ref<PlayerView> m_player;
};

} // namespace game
