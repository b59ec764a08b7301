#pragma once
// The salesman: greets the ball, opens the booster store, and when the store closes hops four
// times and vanishes in a puff.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "level/ObjectNPC.h"

namespace game {

class ObjectNPCSaler : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCSaler, ObjectNPC)
    static constexpr float M_TIME_DELAY_SHOW_STORE = 0.25f;
    eng::TemplateRef m_fxExplosion;
    eng::AudioClipRef m_audioWelcome, m_audioBye;
    static void DeclareFields(eng::FieldSet<ObjectNPCSaler>& f) {
        ENGINE_FIELDS(f, m_fxExplosion, m_audioWelcome, m_audioBye);
    }
    void Awake() override;
    void OnDestroy() override;
    void PlayerIn() override;
    bool leaving() const { return leaving_; }

private:
    eng::Routine IShowStore();
    void Leave();
    eng::Tween hops_;
    bool leaving_ = false;
};

} // namespace game
