#pragma once
// A box the ball breaks by bumping it; it throws out coins and hearts by chance.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

enum class CrackingChestRewardType { Coin = 0, Heart = 1, HealPotionMini = 2, HealPotionLarge = 3 };

struct CrackingChestReward {
    CrackingChestRewardType rewardType = CrackingChestRewardType::Coin;
    int value = 0;      // objects thrown when the entry comes out
    int spawnRate = 0;  // percent; a draw of 0..99 at or under it throws
    static void DeclareFields(eng::FieldSet<CrackingChestReward>& f) {
        ENGINE_FIELDS(f, rewardType, value, spawnRate);
    }
};

class ObjectCrackingBox : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCrackingBox, eng::Behaviour)
    std::vector<CrackingChestReward> m_rewards;
    eng::Vec2 m_force{};
    float m_brokenDelay = 0.02f;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::TemplateRef m_coinObj;
    eng::TemplateRef m_heartObj;
    std::vector<eng::AudioClipRef> m_audiosBreak;
    bool m_broken = false;
    eng::Ref<eng::BoxCollider2D> m_collider;

    static void DeclareFields(eng::FieldSet<ObjectCrackingBox>& f);

    void Start() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    eng::Routine IBreak();
    void Throw();
};

} // namespace game
