#pragma once
// The skills a worn unique skin shows on the ball: a ground trail (fire, ice or rainbow), a crown
// for the bonus coins, and for the free life a heart that follows the ball with a ring above it.
// It rebuilds them whenever the worn skin changes. PassiveSkillHeart is that heart: spent instead
// of a heart of the stock when the ball dies.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"
#include "play/ball/PlayerMovement.h"

#include <string>

namespace game {

class PassiveSkillManager final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PassiveSkillManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<PassiveSkillManager>& f);
    const eng::MessageTable* Messages() const override;

    static constexpr float kCrownHeight = 0.45f;
    static constexpr float kRingHeight = 0.2f;
    static constexpr float kBonusCoinRatio = 1.3f;

    eng::TemplateRef m_trailFire, m_trailIce, m_trailRainbow, m_heart, m_skillIconTemplate;

    eng::GameObject* trail() const { return m_trail.get(); }
    eng::GameObject* skillIcon() const { return m_skillIcon.get(); }
    eng::Vec3 skeletonOffset() const { return m_skeletonOffset; }
    float baseYOffset() const { return m_baseYOffset; }
    // The trail a skin's skills choose: fire before ice before rainbow; Unknown-like -1 for none.
    static int TrailOf(const std::string& skin);

    void SetupSkills();
    void ShowHideIcon(bool toShow);
    void ChangeParent(eng::Transform* playerParent);

    void OnActiveDezEzur(bool active, std::string, std::string);
    void OnCutscene(bool isFull, float duration, bool finish);
    void OnChangeSkin(std::string oldSkin, std::string skin);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void MakeIcon(float height, const char* anim);
    eng::GameObject* Spawn(const eng::TemplateRef& t);

    eng::Ref<PlayerMovement> m_player;
    eng::Vec3 m_skeletonOffset;
    float m_baseYOffset = 0;
    eng::Ref<eng::GameObject> m_skillIcon, m_trail;
    eng::Tween m_iconScale, m_iconHeight;
    eng::Subscriptions m_subs;
};

class PassiveSkillHeart final : public ObjectFollowable {
public:
    ENGINE_COMPONENT(PassiveSkillHeart, ObjectFollowable)
    static void DeclareFields(eng::FieldSet<PassiveSkillHeart>& f);
    const eng::MessageTable* Messages() const override;

    float m_smoothTime = 0.3f;
    eng::Ref<eng::ShapeRenderer> m_sprite;
    float m_offsetY = 1;

    bool ready() const { return m_ready; }
    void Init(PlayerMovement* player);
    void Broken();
    void ShowHideIcon(bool toShow);
    void OnCutscene(bool isFull, float duration, bool finish);
    void OnActiveDezEzur(bool active, std::string, std::string);

    void OnDestroy() override;
    void Update() override;

private:
    void ApplyDezEzur(bool active);
    eng::Ref<PlayerMovement> m_player;
    eng::Vec3 velocity;
    bool m_ready = false, m_broken = false;
    eng::Subscriptions m_subs;
};

} // namespace game
