/*
 * Records the place the ball returns to and puts listed objects back on a revival. One frame after
 * Start, SetUp stores the pose of each listed object. The player's first touch reports the
 * position to the hub, makes this point the active one and may hand out a heal. When the load
 * event comes, only an active point restores its stored poses.
 */
#include "level/ObjectSavePoint.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "level/ObjectMoveableGround.h"
#include "objects/base/HealPickup.h"

namespace game {


namespace {
constexpr eng::Color kClearWhite{1, 1, 1, 0};

// Every renderer under the object, for the hidden check point's see-through look.
void MakeClear(eng::GameObject* go) {
    if (!go) return;
    // Particle systems are cleared through their start colour, so the renderer loop below skips
    // them.
    for (auto* ps : go->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->m_main.startColor = kClearWhite;
    for (auto* r : go->GetComponentsInChildren<eng::Renderer>(true))
        if (!dynamic_cast<eng::ParticleSystem*>(r)) r->setColor(kClearWhite);
}
} // namespace

void ObjectSavePoint::Awake() {
    // Cleared here, not in the delayed set-up: a touch in the level's first frame stays reached.
    m_saved = false;
    m_active = false;
    m_subs.Add(GameController::checkedPointEvent, this, &ObjectSavePoint::OnChecked);
    m_subs.Add(GameController::loadSavePointEvent, this, &ObjectSavePoint::OnLoadCheckPoint);
}

void ObjectSavePoint::OnDestroy() { m_subs.Clear(); }

void ObjectSavePoint::Start() { StartRoutine(ISetUp()); }

eng::Routine ObjectSavePoint::ISetUp() {
    co_await eng::Wait::NextFrame();
    SetUp();
}

void ObjectSavePoint::SetUp() {
    eng::SkeletonAnimation* flag = m_skeleton.get();
    // A point touched before set-up is already on its way to the "on" animation, which idle would
    // replace.
    if (flag && flag->valid() && !m_saved) flag->state().SetAnimation(0, "idle", true);
    m_cache.clear();
    for (const auto& entry : m_resetObjects) {
        eng::GameObject* go = entry.get();
        if (!go) {
            // An empty slot keeps m_cache the same length and order as m_resetObjects, since
            // RestorePoses is given both.
            m_cache.emplace_back(std::nullopt);
            continue;
        }
        // Only the listed object itself; a mover that is both kinds resets as a moving ground.
        AllowMechanismReset(go);
        m_cache.push_back(CachePose(go));
    }
    if (m_invisible) {
        if (flag) flag->skeleton().color = kClearWhite;
        MakeClear(m_effect.get());
        MakeClear(m_text.get());
    }
    setUp_ = true;
}

void ObjectSavePoint::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_saved || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    eng::Vec3 at = transform().position();
    if (!m_invisible) SoundManager::PlaySound3D(m_audio.clip, 5, false, at.xy());
    if (m_skeleton.get()) StartRoutine(IPlayOn());
    if (auto* fx = m_effect.get()) fx->SetActive(true);
    if (auto* text = m_text.get()) text->SetActive(true);
    // The hub tells every check point at once; this one is not marked reached yet, so it stays active.
    GameController::SavePoint({at.x, at.y + 1});
    m_saved = true;
    m_active = true;
    // The point counts as reached by now, so a missing or failed heal costs only the pickup.
    if (m_healValue <= 0) return;
    if (m_objectHeal.empty()) {
        eng::Log::Warning("check point '{}' hands out {} health but has no heal template", gameObject().name(), m_healValue);
        return;
    }
    eng::InstantiateOptions opt;
    // The heal becomes a sibling of the check point, one unit above it.
    opt.parent = transform().parent();
    opt.position = at + eng::Vec3{0, 1, 0};
    opt.rotation = 0;
    eng::GameObject* heal = eng::Templates::Instantiate(m_objectHeal.key, opt);
    if (!heal) {
        eng::Log::Warning("check point '{}': heal template '{}' could not be made", gameObject().name(), m_objectHeal.key);
        return;
    }
    if (auto* h = heal->GetComponent<HealPickup>()) h->Init(m_healValue, at, &other.gameObject());
    else eng::Log::Warning("heal template '{}' has no heal pickup", m_objectHeal.key);
}

eng::Routine ObjectSavePoint::IPlayOn() {
    co_await eng::Wait::Frames(3);
    // Fetched only after the wait, as the flag may have gone in those frames.
    eng::SkeletonAnimation* flag = m_skeleton.get();
    if (!flag || !flag->valid()) co_return;
    if (eng::TrackEntryPtr e = flag->state().SetAnimation(0, "on", false)) {
        m_subs.Add(e->Complete, [this](eng::TrackEntry& entry) {
            // The end of a differently named animation is ignored, so it does not start the loop.
            if (entry.animation() && entry.animation()->name != "on") return;
            if (eng::SkeletonAnimation* f = m_skeleton.get(); f && f->valid()) f->state().SetAnimation(0, "on_loop", true);
        });
    }
}

void ObjectSavePoint::OnChecked() {
    // If A is active and B is touched, this clears A; B is not saved yet, so it passes through and
    // sets itself active afterwards.
    if (m_saved) m_active = false;
}

void ObjectSavePoint::OnLoadCheckPoint(OptVec2) {
    if (!m_active) return;
    RestorePoses(m_resetObjects, m_cache);
}

ENGINE_REGISTER(ObjectSavePoint)
} // namespace game
