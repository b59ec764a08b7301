#pragma once
// The floating bubble and its spawner. The spawner lets a bubble go every few seconds; it grows,
// then rises, some with a coin or a star inside. The ball that touches a rising bubble is taken
// in (collecting what floats at the centre) and steers it: left and right push it sideways, jump
// makes it rise faster. It bursts on anything else on its layers, or when the size power-up meets
// it, and lets the ball go where it is. A magnet pulls a coin out of its bubble.
#include "core/AudioHelper.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "level/base/CarriedBall.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class LumaItemType { None = 0, Coin = 1, Star = 2 };

class ObjectLumaSpawner;

class ObjectLumaBubble : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLumaBubble, eng::Behaviour)
    static constexpr float kCentreTime = 0.5f;

    eng::Ref<eng::CircleCollider2D> m_collider;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::SkeletonAnimation> m_bubbleSkeleton;
    eng::Ref<eng::GameObject> m_explodeEff;
    float m_moveUpSpeed = 2;
    float m_horizontalMoveSpeed = 1;
    float m_ballMoveSpeed = 1;
    std::uint32_t m_layerMask = 0;
    eng::TemplateRef m_coinTemplate, m_starTemplate;
    float m_speedMultiply = 2;
    eng::AudioClipRef m_audioPlayerIn, m_audioExplode;
    int m_moveDir = 0;
    eng::Vec2 m_velocity;
    LumaItemType m_itemType = LumaItemType::None;
    eng::Ref<ObjectLumaSpawner> m_spawner;
    eng::Ref<eng::GameObject> m_coinObj, m_starObj;
    float m_bonusSpeed = 1;

    static void DeclareFields(eng::FieldSet<ObjectLumaBubble>& f);

    bool Ready() const { return m_ready; }
    void setReady(bool ready);
    void Explode();
    void AddCoin();
    void AddStar();
    void PlayerEatItem();
    void DestroyItem();
    PlayerView* player() const { return m_ball.view(); }
    bool burst() const { return m_burst; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Item(LumaItemType type, const eng::TemplateRef& tpl, eng::Ref<eng::GameObject>& slot);
    void OnJump();
    void BoostEnded();
    CarriedBall m_ball;
    bool m_ready = false;
    bool m_burst = false;
    eng::Tween m_moveBallTween, m_boost;
    eng::Ref<AudioHelper> m_soundPlayerIn, m_soundExplode;
    eng::Subscriptions m_subs;
};

class ObjectLumaSpawner : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLumaSpawner, eng::Behaviour)
    struct Item {
        LumaItemType itemType = LumaItemType::None;
        int maxAppearAtATime = 0;
        int maxGetable = 0;
        static void DeclareFields(eng::FieldSet<Item>& f) {
            ENGINE_FIELDS(f, itemType, maxAppearAtATime, maxGetable);
        }
    };
    float m_spawnDuration = 5;
    eng::TemplateRef m_lumaTemplate;
    float m_startSpeed = 2;
    Item m_coinItem, m_starItem;
    int m_currentCoinAppear = 0, m_currentStarAppear = 0;
    int m_takenCoin = 0, m_takenStar = 0;
    float m_timer = 0;

    static void DeclareFields(eng::FieldSet<ObjectLumaSpawner>& f);

    ObjectLumaBubble* SpawnLuma();
    bool AddStar(ObjectLumaBubble& bubble) { return Add(bubble, m_starItem, m_currentStarAppear, m_takenStar, true); }
    bool AddCoin(ObjectLumaBubble& bubble) { return Add(bubble, m_coinItem, m_currentCoinAppear, m_takenCoin, false); }
    void RemoveChild(ObjectLumaBubble& bubble);
    void Taken(LumaItemType type);

    void Start() override;
    void Update() override;

private:
    bool Add(ObjectLumaBubble& bubble, const Item& item, int& appear, int& taken, bool star);
    std::vector<eng::Ref<ObjectLumaBubble>> m_childs;
};

} // namespace game
