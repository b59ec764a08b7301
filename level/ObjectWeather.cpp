/*
 * Applies rain once, at Start: the controller hears of it even when no rain effect is set.
 */
#include "level/ObjectWeather.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectWeather::Start() {
    if (m_weather != Weather::Rain) return;
    GameController::UpdateWeather(Weather::Rain);
    auto* rain = m_rainEff.get();
    if (!rain) return;
    // Under an inactive parent the effect would stay inactive.
    if (auto* parent = rain->transform().parent()) parent->gameObject().SetActive(true);
    rain->gameObject().SetActive(true);
    rain->Play();
}

ENGINE_REGISTER(ObjectWeather)
} // namespace game
