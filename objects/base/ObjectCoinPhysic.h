#pragma once
// A burst of dynamic coins scattered over the spawn box. Bosses and the angry bat carry one as an
// inactive child and enable it when they die; every enabling scatters a fresh set.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "core/CollisionData.h"
#include "engine/scene/Message.h"
#include "objects/base/ScatteredCoins.h"

#include <vector>

namespace game {

class ObjectCoinPhysic : public ScatteredCoins {
public:
    ENGINE_COMPONENT(ObjectCoinPhysic, ScatteredCoins)
    static constexpr float kHoming = 0.2f;  // share of the remaining distance pulled per frame
    static constexpr float kPullDelay = 2.0f;
    static constexpr float kCollectReach = 0.75f;  // a homing coin this close to the ball's centre touches it

    int m_valueCoins = 100;
    int m_numberCoin = 10;
    bool m_autoCollect = false;
    eng::Ref<eng::GameObject> m_coinObject;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::AudioClipRef m_audioCollect;
    std::vector<eng::Ref<eng::GameObject>> m_coins;
    eng::Ref<eng::GameObject> m_player;
    bool m_activeCollect = false;

    static void DeclareFields(eng::FieldSet<ObjectCoinPhysic>& f);

    // The burst's count from a total of coins: one coin per m_valueCoins.
    void UpdateCoin(int coin) override;
    void OnEnable() override;
    void Update() override;
    void OnCoinTriggerEnter(CollisionData data);
    const eng::MessageTable* Messages() const override;

protected:
    void Begin();
    // The ball the coins fly to when they collect themselves.
    virtual eng::GameObject* PullTarget();

private:
    void Collect(eng::GameObject* coin);
    eng::Routine ICreate();
};

} // namespace game
