#pragma once
// The level's weather: rain dims the background and falls over the level.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectWeather : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectWeather, eng::Behaviour)
    Weather m_weather = Weather::None;
    eng::Ref<eng::ParticleSystem> m_rainEff;
    float m_radius = 100;
    float m_rate = 3000;

    static void DeclareFields(eng::FieldSet<ObjectWeather>& f) {
        ENGINE_FIELDS(f, m_weather, m_rainEff, m_radius, m_rate);
    }

    void Start() override;
};

} // namespace game
