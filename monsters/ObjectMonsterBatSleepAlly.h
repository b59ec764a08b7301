#pragma once
// A bat that a sleeping bat calls through a portal: it chases the ball for its lifetime, tires
// for the last 4.8 s of it and then dies by itself.
#include "engine/assets/Fields.h"
#include "monsters/MonsterBatFlier.h"

#include <string>

namespace game {

// One ally as authored on the bat that calls it.
struct MonsterAlly {
    std::string name;
    eng::Vec3 position;
    float timeLife = 10;
    eng::Vec2 distance;
    int coin = 0;
    int health = 1;
    int healthReduce = 0;
    float force = 2000;
    static void DeclareFields(eng::FieldSet<MonsterAlly>& f) {
        ENGINE_FIELDS(f, name, position, timeLife, distance, coin, health, healthReduce, force);
    }
};

class ObjectMonsterBatSleepAlly : public MonsterBatFlier {
public:
    ENGINE_COMPONENT(ObjectMonsterBatSleepAlly, MonsterBatFlier)
    static constexpr float M_TIME_ATTENUATE = 4.8f;
    float m_timeLife = 10;

    static void DeclareFields(eng::FieldSet<ObjectMonsterBatSleepAlly>& f) {
        ENGINE_FIELDS(f, m_timeLife);
    }
    const eng::MessageTable* Messages() const override { return BatMessages(); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void Hurt(int hpToReduce, const std::string& hurtAnim) override;
    void Dead() override;

    // Takes the record's values; its hit points start full at the record's health.
    void InitMonsterAlly(const MonsterAlly& record, float speed);
    void ResumeFollow(eng::Transform* target, bool follow);

    bool following() const { return m_following; }
    bool overTimeLife() const { return m_overTimeLife; }
    float speedFollow() const { return m_speedFollow; }

private:
    eng::Routine ILifeTimeAlly(float lifeTime);
    eng::Routine IAfterDead();
    eng::Ref<eng::Transform> m_target;
    float m_speedFollow = 0;
    bool m_following = false;
    bool m_overTimeLife = false;
    bool m_dying = false;
    bool m_removing = false;
};

} // namespace game
