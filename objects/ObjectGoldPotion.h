#pragma once
// The gold potion: broken, it sends out a golden wave that grows to its radius in a few seconds
// and turns every monster it reaches that has a gold form into that gold form. Unless free it
// costs a rewarded video and earns one ads token when it breaks.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "objects/base/Dropable.h"

namespace game {

class AudioHelper;

class ObjectGoldPotion : public Dropable {
public:
    ENGINE_COMPONENT(ObjectGoldPotion, Dropable)
    static constexpr const char* kPlacement = "WATCH_AD_INGAME_GOLD_POTION";

    float m_showTime = 3;
    float m_radius = 6;
    bool m_isFree = false;
    eng::Ref<eng::GameObject> m_iconAds;
    eng::Ref<eng::SkeletonAnimation> m_background;
    eng::TemplateRef m_explodeEff;
    eng::Ref<eng::CircleCollider2D> m_effColiider;
    eng::Ref<eng::GameObject> m_spreadEff;  // the wave's look, grown with the circle
    eng::AudioClipRef m_audioCollect, m_audioSpread, m_audioEatItem;
    eng::Ref<eng::GameObject> m_adsTokenIcon;

    static void DeclareFields(eng::FieldSet<ObjectGoldPotion>& f);
    const eng::MessageTable* Messages() const override;

    bool broken() const { return m_broken; }
    void Broken();
    void PlayAnimClaim();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Burst();
    void SetRadius(float r);
    bool m_taken = false;   // paid or free: nothing pays twice
    bool m_broken = false;
    eng::Tween m_wave;
    eng::Ref<AudioHelper> m_collectSound, m_spreadSound;
    eng::Subscriptions m_subs;
};

// The wave's circle: a monster it reaches with a gold form is replaced by it.
class ObjectGoldPotionChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectGoldPotionChild, eng::Behaviour)
    eng::AudioClipRef m_audioTransform;
    std::vector<eng::Ref<AudioHelper>> m_sounds;

    static void DeclareFields(eng::FieldSet<ObjectGoldPotionChild>& f) {
        ENGINE_FIELDS(f, m_audioTransform);
    }

    void PlaySound();
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnDestroy() override;
};

} // namespace game
