#pragma once
// A background line or area: crossing the line cross-fades the background to the season of the
// side the ball goes to; an area shows its season while the ball is inside.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectChangeBackground : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChangeBackground, eng::Behaviour)
    Season m_startSeason = Season::Spring;
    Season m_endSeason = Season::Spring;
    float m_fadeTime = 1;
    bool m_useArea = false;
    bool m_gameFinished = false;
    bool m_ballDead = false;

    static void DeclareFields(eng::FieldSet<ObjectChangeBackground>& f) {
        ENGINE_FIELDS(f, m_startSeason, m_endSeason, m_fadeTime, m_useArea);
    }

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    eng::Subscriptions m_subs;
};

} // namespace game
