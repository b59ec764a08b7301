/*
 * Runs the box's single break: the first bump from a Player object starts a routine that waits,
 * plays a sound, drops the collider, shows the broken look, throws the rewards and then removes
 * the box. m_broken stays set once raised, so a box pays at most once.
 */
#include "objects/ObjectCrackingBox.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"
#include "objects/base/RewardText.h"

namespace game {

void ObjectCrackingBox::DeclareFields(eng::FieldSet<ObjectCrackingBox>& f) {
    ENGINE_FIELDS(f, m_rewards, m_force, m_brokenDelay, m_skeleton, m_coinObj, m_heartObj, m_audiosBreak);
}

void ObjectCrackingBox::Start() {
    m_collider = GetComponent<eng::BoxCollider2D>();
    PlayLook(m_skeleton.get(), "idle", true);
}

void ObjectCrackingBox::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (m_broken || !collision.gameObject() || !collision.gameObject()->CompareTag("Player")) return;
    // Set before the routine's wait, or a second bump during the delay would start another break.
    m_broken = true;
    StartRoutine(IBreak());
}

eng::Routine ObjectCrackingBox::IBreak() {
    co_await eng::Wait::Seconds(m_brokenDelay);
    if (!m_audiosBreak.empty())
        SoundManager::PlaySound(m_audiosBreak[eng::Random::Range(0, static_cast<int>(m_audiosBreak.size()))].clip, false, false, false);
    if (auto* box = m_collider.get()) box->setEnabled(false);
    PlayLook(m_skeleton.get(), "broken2", false);
    Throw();
    eng::Destroy(&gameObject(), 1.0f);
}

void ObjectCrackingBox::Throw() {
    const eng::Vec3 at = transform().position() + eng::Vec3{0, 1, 0};
    for (const CrackingChestReward& reward : m_rewards) {
        if (reward.value <= 0) continue;
        const int r = eng::Random::Range(0, 100);
        // One draw decides the whole entry: with a value of 3, three copies are tried or none.
        if (reward.spawnRate < r) continue;
        // The potions are thrown as coins: only coins and hearts come out of a box.
        const eng::TemplateRef& tpl = reward.rewardType == CrackingChestRewardType::Heart ? m_heartObj : m_coinObj;
        if (tpl.empty()) continue;
        for (int i = 0; i < reward.value; ++i) {
            // The copies hang beside the box, not under it, so they outlive its removal a second
            // later.
            eng::GameObject* copy = eng::Templates::Instantiate(tpl.key, {.parent = transform().parent(), .position = at, .rotation = 0.0f});
            if (!copy) continue;
            copy->SetActive(true);
            if (auto* body = copy->GetComponent<eng::Rigidbody2D>())
                body->AddForce({eng::Random::Range(-m_force.x, m_force.x), m_force.y});
        }
    }
}

ENGINE_REGISTER(ObjectCrackingBox)
} // namespace game
