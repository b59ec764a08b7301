/*
 * Holds the state and the calls of a chest that moves through fixed stages. Init must come before
 * Present, because it sets the controller that Present reports to, and entering has no effect
 * until m_ready is set. The controller and the ball are held as Refs and looked up at each use, so
 * either may be gone by then.
 */
#pragma once
// One chest of the lucky-chest game: a choice the ball stands at and picks with the choose button.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "level/base/ObjectChooseable.h"

#include <vector>

namespace game {

class ObjectLuckyChest;
class PlayerMovement;

class ObjectLuckyChestItem : public ObjectChooseable {
public:
    ENGINE_COMPONENT(ObjectLuckyChestItem, ObjectChooseable)
    static constexpr float kCloseTime = 0.5f, kOpenTime = 0.5f;

    eng::Ref<eng::GameObject> m_reward;
    eng::Ref<eng::GameObject> m_iconCoin, m_iconHeart, m_iconHammer, m_lid;
    eng::TemplateRef m_fxDead, m_fxExplo;
    eng::AudioClipRef m_soundHammerAppear, m_soundHammerSlam;
    // Set when the choice is accepted, before the hammer falls, so it does not mean that the lid
    // is already off.
    bool m_isOpened = false;
    int m_chestRewardID = 0;
    int m_knockDownCount = 1;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::Collider2D> m_col;
    bool m_ready = false;
    eng::Ref<ObjectLuckyChest> m_controller;

    static void DeclareFields(eng::FieldSet<ObjectLuckyChestItem>& f);

    bool IsOpened() const { return m_isOpened; }
    int ChestRewardID() const { return m_chestRewardID; }
    bool hammerShown() const;
    bool chosen() const { return m_chosen; }

    void Init(int rewardId, ObjectLuckyChest* controller);
    void Present();
    // Plays the opening alone, with no hammer, and leaves m_chosen as it is.
    void Open();
    void ChestEntered(eng::Collider2D& other);
    void PlayerOut() override;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override { ChestEntered(other); }
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    eng::Routine IPresent();
    void OnChoice(ChoiceOffer* choice);
    void Puff();
    void Strike();
    void Opened();
    eng::Tween Keep(eng::Tween t);
    bool m_chosen = false;
    // True while this chest's offer stands; OnDestroy reads it to know whether there is an offer
    // to withdraw.
    bool m_offered = false;
    eng::Ref<PlayerMovement> m_player;
    std::vector<eng::Tween> m_tweens;
    eng::Subscriptions m_subs;
};

} // namespace game
