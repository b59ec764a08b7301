#pragma once
// A bat that hangs asleep until the ball comes near. One kind never wakes, one wakes and chases
// the ball, and one flies to a point of the screen, opens portals for its allies and then chases
// the ball with them.
#include "engine/assets/Fields.h"
#include "monsters/MonsterBatFlier.h"
#include "monsters/ObjectMonsterBatSleepAlly.h"

#include <vector>

namespace game {

enum class BatType { Sleep = 0, IdleAngry = 1, AngryCallAlly = 2 };

class ObjectMonsterFlyBatSleep : public MonsterBatFlier {
public:
    ENGINE_COMPONENT(ObjectMonsterFlyBatSleep, MonsterBatFlier)
    BatType m_batType = BatType::Sleep;
    eng::Ref<MonsterCoins> m_coinEffect;
    eng::Ref<eng::GameObject> m_areaWakeUp;
    eng::TemplateRef m_monsterAlly;
    eng::TemplateRef m_portalEffect;
    eng::Ref<eng::GameObject> m_coinPhysic;
    float m_ratioTimeWakeUp = 1;
    float m_speedIdleFly = 0.3f;
    eng::Ref<eng::Transform> m_transformBackScreen;
    float m_timeMoveCallAlly = 3;
    float m_delayTimeCallAlly = 1;
    std::vector<MonsterAlly> m_monsterAllys;
    float m_speedAngryCallAlly = 0.3f;
    std::string label;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFlyBatSleep>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void Dead() override;

    void OnAreaWakeUp(eng::Collider2D* other);

    bool following() const { return m_following; }
    bool angry() const { return m_angry; }
    const std::vector<eng::Ref<eng::GameObject>>& allies() const { return m_allMonsterAllys; }

private:
    void NextAction();
    void CallAllies();
    eng::Routine IOpenPortal(eng::Ref<eng::GameObject> ally);
    eng::Routine IChaseAfterCall();
    eng::Routine IAfterDead();
    std::vector<eng::Ref<eng::GameObject>> m_allMonsterAllys;
    eng::Ref<eng::Transform> m_ballTransform;
    float m_speed = 0;
    float m_baseTimeSkeleton = 1;
    bool m_following = false;
    bool m_callAlly = false;
    bool m_angry = false;
    bool m_dying = false;
};

} // namespace game
