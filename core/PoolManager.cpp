/*
 * Hands out reusable game objects and takes them back: effects from one pool per name, audio
 * players and coin-text effects from one pool each. A pool is built at the first spawn from a
 * PoolSample, with one callback that switches an object on and one that switches it off. An effect
 * with a ReleaseParticleToPool component is told its pool's name at each spawn, so that the
 * particle system's stop message can send it back through the live manager.
 */
#include "core/PoolManager.h"

#include "core/AudioHelper.h"
#include "core/ConfigLoader.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"

namespace game {

eng::SingletonSlot<PoolManager> PoolManager::s_instance;
// The configuration is looked up at the time of the call. Until a ConfigLoader exists the key is
// empty, and AudioTemplate falls back to the component's own field.
std::function<std::string()> PoolManager::audioTemplateSource = [] {
    return ConfigLoader::instance ? ConfigLoader::instance->config.audioHelper.key : std::string();
};
std::function<std::string()> PoolManager::coinTemplateSource = [] {
    return ConfigLoader::instance ? ConfigLoader::instance->config.effectCoin.key : std::string();
};

namespace detail {
eng::GameObject* CreatePoolCopy(const PoolSample& sample) {
    if (PoolManager* pm = PoolManager::instance()) return pm->CreateObject(sample);
    eng::Log::Warning("pool: no PoolManager to make a copy with");
    return nullptr;
}
} // namespace detail


void PoolManager::Awake() {
    // The first live manager wins; a later one only takes over once that one is gone.
    s_instance.ClaimFirst(this);
}

void PoolManager::OnDestroy() { s_instance.Release(this); }

// The first source present decides: live object, then template key, then make function. If that
// one fails the others are not tried, so the result can be null and callers must check it.
eng::GameObject* PoolManager::CreateObject(const PoolSample& sample) {
    eng::GameObject* go = nullptr;
    if (eng::GameObject* live = sample.live.get()) {
        go = eng::Templates::Clone(live);  // no parent: the template's own placement, in world space
        if (go) go->transform().SetPositionAndRotation(live->transform().position(), live->transform().rotation());
    } else if (!sample.key.empty()) {
        go = eng::Templates::Instantiate(sample.key);
    } else if (sample.make) {
        go = sample.make();
    }
    if (!go) eng::Log::Warning("pool: cannot make a copy of '{}'", sample.live ? sample.live->name() : sample.key);
    return go;
}

// Uses find and not operator[], so asking about an unknown name does not leave an empty slot in
// the map.
ObjectPool<eng::GameObject>* PoolManager::EffectPool(const std::string& name) {
    auto it = m_poolEffectObjects.find(name);
    return it == m_poolEffectObjects.end() ? nullptr : it->second.get();
}

eng::GameObject* PoolManager::SpawnEffect(const PoolSample& sample, const std::string& name) {
    auto& pool = m_poolEffectObjects[name];
    if (!pool) {
        // The first call for a name fixes that name's template.
        eng::Ref<PoolManager> self(this);
        // The return callback reaches the manager through a Ref; if the manager is gone, the
        // effect is switched off and keeps its parent. Otherwise it is parked under the manager.
        // The spawn callback only switches the object on, so a reused effect is still under the
        // manager and the caller must place it.
        pool = std::make_unique<ObjectPool<eng::GameObject>>(
            sample, [](eng::GameObject* go) { go->SetActive(true); },
            [self](eng::GameObject* go) {
                go->SetActive(false);
                if (PoolManager* pm = self.get()) go->transform().SetParent(&pm->transform(), true);
            });
    }
    eng::GameObject* go = pool->Get();
    if (go)
        if (auto* rel = go->GetComponent<ReleaseParticleToPool>()) {
            // The name is written at each spawn because the component needs it to find the pool
            // again. An m_particle that is already set is left alone.
            rel->m_particleName = name;
            if (!rel->m_particle) rel->m_particle = go;
        }
    return go;
}

eng::GameObject* PoolManager::SpawnEffectObject(eng::GameObject* go, const std::string& name) {
    return SpawnEffect(PoolSample{go, {}, {}}, name);
}

eng::GameObject* PoolManager::SpawnEffectObject(const eng::TemplateRef& tpl, const std::string& name) {
    return SpawnEffect(PoolSample{nullptr, tpl.key, {}}, name);
}

// Pass the name used to spawn the effect. For a name with no pool nothing happens, and the object
// stays active.
void PoolManager::ReleaseEffectObject(eng::GameObject* go, const std::string& name) {
    if (ObjectPool<eng::GameObject>* pool = EffectPool(name)) pool->Release(go);
}

std::string PoolManager::AudioTemplate() const {
    std::string k = audioTemplateSource ? audioTemplateSource() : std::string();
    return k.empty() ? m_audioHelper.key : k;
}
std::string PoolManager::CoinTemplate() const {
    std::string k = coinTemplateSource ? coinTemplateSource() : std::string();
    return k.empty() ? m_effectCoin.key : k;
}

namespace {
template <typename C> void ActivateObject(C* c) { c->gameObject().SetActive(true); }
template <typename C> void DeactivateObject(C* c) { c->gameObject().SetActive(false); }
} // namespace

AudioHelper* PoolManager::SpawnAudio() {
    // The template is chosen once, when the pool is built: a configuration loaded after the first
    // SpawnAudio does not change it.
    if (!m_poolAudio)
        m_poolAudio = std::make_unique<ObjectPool<AudioHelper>>(
            // Without an authored player template, a bare player does.
            PoolSample{nullptr, AudioTemplate(),
                       [] {
                           auto* go = eng::GameObject::Create("AudioHelper");
                           go->AddComponent<AudioHelper>();
                           return go;
                       }},
                                                                ActivateObject<AudioHelper>, DeactivateObject<AudioHelper>);
    return m_poolAudio->Get();
}

void PoolManager::ReleaseAudio(AudioHelper* audio) {
    if (m_poolAudio) m_poolAudio->Release(audio);
}

EffectCollectCoin* PoolManager::SpawnCoinEffect(int value) {
    if (!m_poolEffectCollectCoin)
        m_poolEffectCollectCoin = std::make_unique<ObjectPool<EffectCollectCoin>>(
            PoolSample{nullptr, CoinTemplate(), {}}, ActivateObject<EffectCollectCoin>, DeactivateObject<EffectCollectCoin>);
    EffectCollectCoin* e = m_poolEffectCollectCoin->Get();
    // Runs after each Get, so a reused effect shows the new value and not its last one.
    if (e) e->InitValue(value);
    return e;
}

void PoolManager::ReleaseCoinEffect(EffectCollectCoin* effect) {
    if (m_poolEffectCollectCoin) m_poolEffectCollectCoin->Release(effect);
}

void ReleaseParticleToPool::OnParticleSystemStopped() {
    if (PoolManager* pm = PoolManager::instance()) pm->ReleaseEffectObject(m_particle.get(), m_particleName);
}

const eng::MessageTable* ReleaseParticleToPool::Messages() const {
    // One table is built on first use and shared by all instances. The text in it must match the
    // message name for the handler to be found.
    static const eng::MessageTable t = eng::MessageTable::Of<ReleaseParticleToPool>(
        {{"OnParticleSystemStopped", &ReleaseParticleToPool::OnParticleSystemStopped}});
    return &t;
}

ENGINE_REGISTER(PoolManager)
ENGINE_REGISTER(ReleaseParticleToPool)
} // namespace game
