#include "objects/ObjectGoldPotion.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/ObjectBase.h"
#include "objects/base/RewardText.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

namespace game {

namespace {
constexpr float kSoundDistance = 5;

} // namespace

void ObjectGoldPotion::DeclareFields(eng::FieldSet<ObjectGoldPotion>& f) {
    ENGINE_FIELDS(f, m_showTime, m_radius, m_isFree, m_iconAds, m_background, m_explodeEff, m_effColiider, m_spreadEff,
        m_audioCollect, m_audioSpread, m_audioEatItem);
}

const eng::MessageTable* ObjectGoldPotion::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectGoldPotion>({{"Broken", &ObjectGoldPotion::Broken}});
    return &t;
}

void ObjectGoldPotion::Awake() {
    if (eng::CircleCollider2D* wave = m_effColiider.get()) wave->gameObject().SetActive(false);
    // Found at creation: the booster breaks its potion before the first frame, and a potion that
    // is not free needs its badge by then.
    if (eng::Transform* token = transform().Find("token")) m_adsTokenIcon = &token->gameObject();
}

void ObjectGoldPotion::Start() {
    hasAds = false;  // what a dropper hands on has no effect here
    if (eng::GameObject* token = m_adsTokenIcon.get(); token && !m_isFree && !m_broken) token->SetActive(true);
    if (eng::SkeletonAnimation* look = m_background.get(); look && look->valid())
        m_subs.Add(look->state().Complete, [this](eng::TrackEntry& e) {
            if (e.animationName() == "close-wings") Burst();
        });
}

void ObjectGoldPotion::OnDestroy() {
    m_subs.Clear();
    m_wave.Kill();
    StopSound(m_collectSound);
    StopSound(m_spreadSound);
}

void ObjectGoldPotion::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_taken || m_broken || !other.gameObject().CompareTag("Player")) return;
    if (m_isFree) {
        m_taken = true;
        SoundManager::PlaySound(m_audioEatItem.clip, false, false, false);
        if (auto* box = GetComponent<eng::BoxCollider2D>()) box->setEnabled(false);
        Burst();
        return;
    }
    // A video that does not pay leaves the potion as it was, to be touched again.
    eng::Ref<ObjectGoldPotion> self = this;
    LevelAds::ShowVideoReward(kPlacement, [self] {
        ObjectGoldPotion* me = self.get();
        if (!me || me->m_taken) return;
        me->m_taken = true;
        SoundManager::PlaySound(me->m_audioEatItem.clip, false, false, false);
        TrackingManager::WatchAds(kPlacement);
        me->PlayAnimClaim();
    });
}

void ObjectGoldPotion::PlayAnimClaim() {
    if (auto* box = GetComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    eng::SkeletonAnimation* look = m_background.get();
    if (look && look->valid()) PlayLook(look, "close-wings", false);
    else Burst();  // a look without wings has nothing to close
}

void ObjectGoldPotion::Burst() {
    if (m_broken) return;
    if (!m_explodeEff.empty())
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_explodeEff.key, {.parent = transform().parent(), .position = transform().position(), .rotation = 0.0f}))
            fx->SetActive(true);
    Broken();
}

void ObjectGoldPotion::SetRadius(float r) {
    eng::CircleCollider2D* wave = m_effColiider.get();
    if (wave) wave->radius = r;
    if (eng::GameObject* look = m_spreadEff.get()) look->transform().setLocalScale({2 * r, 2 * r, 1});
}

void ObjectGoldPotion::Broken() {
    if (m_broken) return;
    m_broken = true;
    if (!m_isFree) {
        eng::GameObject* token = m_adsTokenIcon.get();
        GameController::UpdateAdsToken(1, token ? token->transform().position() : transform().position());
        if (token) token->SetActive(false);
    }
    GameController::EatItem();
    if (eng::SkeletonAnimation* look = m_background.get()) look->gameObject().SetActive(false);
    if (eng::GameObject* badge = m_iconAds.get()) badge->SetActive(false);
    if (eng::GameObject* look = m_spreadEff.get()) look->SetActive(true);
    const eng::Vec2 at = transform().position().xy();
    m_collectSound = SoundManager::PlaySound3D(m_audioCollect.clip, kSoundDistance, false, at);
    m_spreadSound = SoundManager::PlaySound3D(m_audioSpread.clip, kSoundDistance, false, at);
    SetRadius(0);
    if (eng::CircleCollider2D* wave = m_effColiider.get()) {
        // A monster at rest sleeps, and two sleeping bodies never touch: the wave's own body stays
        // awake while it grows, so its circle meets whatever its layers let it touch.
        if (auto* body = wave->gameObject().GetComponent<eng::Rigidbody2D>()) body->setSleepMode(eng::RigidbodySleepMode2D::NeverSleep);
        wave->gameObject().SetActive(true);
    }
    m_wave = eng::Tweens::Float(0, m_radius, m_showTime, [this](float r) { SetRadius(r); })
                 .SetEase(eng::Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([this] {
                     StopSound(m_collectSound);
                     StopSound(m_spreadSound);
                     eng::Destroy(&gameObject());
                 });
}

void ObjectGoldPotionChild::PlaySound() {
    if (AudioHelper* h = SoundManager::PlaySound3D(m_audioTransform.clip, kSoundDistance, false, transform().position().xy()))
        m_sounds.emplace_back(h);
}

void ObjectGoldPotionChild::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed()) return;
    ObjectBase* monster = other.gameObject().GetComponentInParent<ObjectBase>();
    if (!monster || monster->destroyed() || monster->gameObject().destroyMarked()) return;  // turned already
    // No gold form: the monster is left as it is, and asked again when it enters again.
    if (!monster->Transform()) return;
    PlaySound();
    eng::Destroy(&monster->gameObject());
}

void ObjectGoldPotionChild::OnDestroy() {
    for (auto& h : m_sounds) StopSound(h);
    m_sounds.clear();
}

ENGINE_REGISTER(ObjectGoldPotion)
ENGINE_REGISTER(ObjectGoldPotionChild)
} // namespace game
