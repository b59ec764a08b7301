#pragma once
// The lucky chest: a small game inside a level. Touched, it throws out three chests that show
// what they hold (100 coins, 200 coins, a heart), close and are shuffled; the ball picks one with
// the choose button, a hammer opens it, the other two open too, and the lucky-chest panel pays the
// chosen one, or all three after a rewarded video. The whole game runs on unscaled time.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <random>
#include <vector>

namespace game {

class ObjectLuckyChestItem;

class ObjectLuckyChest : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLuckyChest, eng::Behaviour)
    static constexpr int kChests = 3;
    static constexpr int kShuffleSteps = 25;
    static constexpr float kStepTime = 0.3f, kStepGap = 0.08f, kSettle = 0.5f;

    eng::Ref<eng::GameObject> m_gameField;
    std::vector<eng::Ref<eng::GameObject>> m_chests;
    std::vector<eng::Ref<eng::Transform>> m_finishPos;
    eng::AudioClipRef m_soundChestAppear, m_soundCollectCoin, m_soundCollectHeart, m_soundStart, m_soundSwing;
    bool m_actived = false;
    int m_chestOpened = 0;
    std::vector<int> m_rewards;
    std::vector<eng::Ref<ObjectLuckyChestItem>> m_finalReward;
    int m_heart = 1;
    std::vector<int> shuffleOrder;

    static void DeclareFields(eng::FieldSet<ObjectLuckyChest>& f);

    int HeartValue() const { return m_heart; }
    const std::vector<eng::Ref<ObjectLuckyChestItem>>& RewardList() const { return m_finalReward; }
    ObjectLuckyChestItem* Chest(int i) const;
    bool ready() const { return m_readyRaised; }

    // The places of one shuffle of n steps: n cycling 2, 1, 0, then a random order of the three.
    static std::vector<int> ShuffleOrder(int n, std::mt19937_64& rng);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Called by the chests.
    void ChestPresented();
    void ChestOpened();
    void Pay(ObjectLuckyChestItem& chest);

private:
    void Begin();
    eng::Routine IShuffle();
    eng::Routine IClaimAll();
    void OnShowAll();
    void OnClaimOne();
    void OnClaimAll();
    int m_presented = 0;
    bool m_shuffling = false, m_readyRaised = false;
    std::vector<eng::Tween> m_tweens;
    eng::Subscriptions m_subs;
};

} // namespace game
