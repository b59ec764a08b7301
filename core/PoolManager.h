#pragma once
// The live pools: effects by name, audio players and coin-text effects.
#include "core/ObjectPool.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Singleton.h"

#include <map>
#include <memory>
#include <string>

namespace game {

class AudioHelper;

// The side of the coin-text effect the pool calls; the effect itself lives with the monsters.
class EffectCollectCoinBase : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(EffectCollectCoinBase, eng::Behaviour)
    virtual void InitValue(int value) = 0;
};
using EffectCollectCoin = EffectCollectCoinBase;

class PoolManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PoolManager, eng::Behaviour)
    // Templates of the audio player and the coin text; the game configuration's values win when set.
    eng::TemplateRef m_audioHelper;
    eng::TemplateRef m_effectCoin;
    static void DeclareFields(eng::FieldSet<PoolManager>& f) {
        ENGINE_FIELDS(f, m_audioHelper, m_effectCoin);
    }

    static PoolManager* instance() { return s_instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    eng::GameObject* SpawnEffectObject(eng::GameObject* go, const std::string& name);
    eng::GameObject* SpawnEffectObject(const eng::TemplateRef& tpl, const std::string& name);
    void ReleaseEffectObject(eng::GameObject* go, const std::string& name);
    AudioHelper* SpawnAudio();
    void ReleaseAudio(AudioHelper* audio);
    EffectCollectCoin* SpawnCoinEffect(int value);
    void ReleaseCoinEffect(EffectCollectCoin* effect);

    // A copy of the sample at the template's own placement, with no parent.
    eng::GameObject* CreateObject(const PoolSample& sample);

    // Where the configured templates come from (the game configuration, once loaded).
    static std::function<std::string()> audioTemplateSource;
    static std::function<std::string()> coinTemplateSource;

    ObjectPool<eng::GameObject>* EffectPool(const std::string& name);
    ObjectPool<AudioHelper>* AudioPool() { return m_poolAudio.get(); }

private:
    eng::GameObject* SpawnEffect(const PoolSample& sample, const std::string& name);
    std::string AudioTemplate() const;
    std::string CoinTemplate() const;

    static eng::SingletonSlot<PoolManager> s_instance;
    std::map<std::string, std::unique_ptr<ObjectPool<eng::GameObject>>> m_poolEffectObjects;
    std::unique_ptr<ObjectPool<AudioHelper>> m_poolAudio;
    std::unique_ptr<ObjectPool<EffectCollectCoin>> m_poolEffectCollectCoin;
};

// On effect templates: hands the effect back to its pool when its particle system stops.
class ReleaseParticleToPool : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ReleaseParticleToPool, eng::Behaviour)
    std::string m_particleName;
    eng::Ref<eng::GameObject> m_particle;
    static void DeclareFields(eng::FieldSet<ReleaseParticleToPool>& f) {
        ENGINE_FIELDS(f, m_particleName, m_particle);
    }
    // The particle system's stop notification.
    void OnParticleSystemStopped();
    const eng::MessageTable* Messages() const override;
};

} // namespace game
