#pragma once
// Pickups a rewarded video pays: a free one pays at the touch; one that is not free plays the
// video of its kind and pays only once that video has granted its reward, earning one ads token
// besides. The path form runs away from the ball along its points and fires a key when it pays.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectAdsPath : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectAdsPath, eng::Behaviour)
    enum class Type { None = -1, Heart = 0, Coin = 1, Magnet = 2, DezEzur = 3, Teleport = 4 };

    Type m_spriteType = Type::Heart;
    int m_quantity = 1;
    bool m_isFree = false;
    eng::Ref<eng::ShapeRenderer> m_sprite;
    eng::Ref<eng::TextRenderer> m_text;
    eng::Ref<eng::GameObject> m_iconAds;
    std::vector<eng::Color> m_sprites;  // one icon colour per kind, 0 to 4 (the game draws no art)
    eng::Ref<eng::SkeletonAnimation> m_background;
    eng::Ref<eng::TextRenderer> m_textCointEffect;
    std::vector<eng::Vec3> m_path;
    eng::Ref<eng::GameObject> m_virtualCam;
    eng::TemplateRef m_explodeEff;
    eng::Ref<eng::GameObject> m_vision;
    float m_moveTime = 3;
    eng::Vec3 m_destination{};
    eng::AudioClipRef m_audioEatItem;
    std::string m_keyTrigger;
    int m_pointIndex = 0;
    eng::Ref<eng::GameObject> m_adsTokenIcon;
    eng::Ref<eng::BoxCollider2D> m_boxCollider;

    static void DeclareFields(eng::FieldSet<ObjectAdsPath>& f);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // The video placement of a kind, also its analytics event.
    static const char* Placement(Type kind);
    // The amount label of a kind and quantity.
    static std::string LabelFor(Type kind, int quantity);

    virtual void CollectReward();
    void PlayAnimClaim();
    virtual void UpdateForm();
    void UpdateText();
    void UpdateSprite();
    void ShowCoinEffect();
    void DropItemDezEzur();
    // The run to the next point; a run already under way is not restarted, so no point is skipped.
    void MoveToNextPoint();
    bool paid() const { return m_paid; }

protected:
    virtual bool HasPath() const { return true; }
    virtual const char* VideoPlacement() const { return Placement(m_spriteType); }
    virtual void TrackPaid();
    virtual void AfterClaim() {}
    // The badge, the collider and the wings' listener, as every form takes them before its first frame.
    void TakeParts();
    void FindVision();
    // Earns the token of a pickup that is not free, at its badge.
    void EarnToken();

private:
    eng::Routine DelayLoadForm();
    eng::Routine DelayMoveCam();
    void OnAnimComplete(eng::TrackEntry& entry);
    void Payout();
    bool m_claimed = false;  // the video has paid (or the pickup is free): nothing pays twice
    bool m_paid = false;
    bool m_running = false;
    eng::Tween m_run;
    eng::Subscriptions m_subs;
};

// The plain pickup: the first four kinds, no path, no key, the template's own icon.
class ObjectAds : public ObjectAdsPath {
public:
    ENGINE_COMPONENT(ObjectAds, ObjectAdsPath)
    static void DeclareFields(eng::FieldSet<ObjectAds>&) {}
    // In the two-ball mode the ball that touched it is told first ("HitDezEzurAds"), so that a
    // size pickup the ad pays out later flies to that ball.
    void OnTriggerEnter2D(eng::Collider2D& other) override;

protected:
    bool HasPath() const override { return false; }
};

// A trigger area that sends its path pickup on to its next point when the ball enters.
class ObjectAdsPathChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectAdsPathChild, eng::Behaviour)
    eng::Ref<ObjectAdsPath> m_parent;
    static void DeclareFields(eng::FieldSet<ObjectAdsPathChild>& f) { ENGINE_FIELDS(f, m_parent); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

// A plain pickup worth one ads token.
class ObjectAdsTokenIngame : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectAdsTokenIngame, eng::Behaviour)
    bool m_collected = false;
    static void DeclareFields(eng::FieldSet<ObjectAdsTokenIngame>&) {}
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
