#pragma once
// What a sleeping bat and its allies share: the chase at an offset from what they follow, the
// facing, the halt while the ball is stopped, and the touch rule (an airborne ball hurts them, a
// grounded one is hurt, the giant ball kills them at once).
#include "engine/assets/Fields.h"
#include "engine/physics/Effector2D.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class MonsterBatFlier : public ObjectBase {
public:
    ENGINE_COMPONENT_BASE(MonsterBatFlier, ObjectBase)
    int m_healthReduce = 20;  // below 1 a grounded ball is not hurt by a touch
    eng::Vec2 m_distance;     // x kept from the target on the flier's side, y above it
    bool m_ignoreFlip = false;
    eng::Ref<eng::Effector2D> m_bodyEffector;
    eng::AudioClipRef m_audioHurt;
    float m_deadForce = 5000;

    static void DeclareFields(eng::FieldSet<MonsterBatFlier>& f) {
        ENGINE_FIELDS(f, m_healthReduce, m_distance, m_ignoreFlip, m_bodyEffector, m_audioHurt, m_deadForce);
    }
    static const eng::MessageTable* BatMessages();

    void OnBodyTriggerEnter2D(eng::Collider2D* other);
    void OnBodyTriggerExit2D(eng::Collider2D* other);
    void OnHitCount(int damage) override;
    void OnHit(eng::Collider2D*) override { OnHitCount(1); }
    void OnKilled() override { OnHitCount(m_currentHp); }
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);
    void OnStop(bool);
    void OnResume();
    void StartBehaviour() override;

    bool stopped() const { return m_stop; }

protected:
    // Subscribes the giant form and the ball's stop and resume; records scale and x.
    void AwakeFlier();
    // One frame of the chase toward `target` plus the offset, smoothed over `smoothTime`.
    void Follow(eng::Vec2 target, float smoothTime);
    // The facing rule, skipped for a flier that does not move (`smoothTime` nearly 0).
    void FaceFlight(float smoothTime);

    eng::Ref<PlayerView> m_player;
    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec2 m_velocity;
    float m_lastPosX = 0;
    bool m_stop = false;

private:
    eng::Routine IResume();
    eng::RoutineHandle m_resume;
};

} // namespace game
