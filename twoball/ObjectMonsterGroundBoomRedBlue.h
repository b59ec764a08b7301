#pragma once
// The walking bomb of the two-ball levels: woken by either ball, it walks, ticks and blows up;
// its blast kills whichever ball it catches.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectMonsterGroundBoom.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <string>

namespace game {

class ObjectMonsterGroundBoomRedBlue : public ObjectMonsterGroundBoom {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundBoomRedBlue, ObjectMonsterGroundBoom)
    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundBoomRedBlue>& f) { ENGINE_FIELDS(f, m_ballForce); }

    eng::Ref<PlayerViewRedBlue> m_redPlayer, m_bluePlayer;
    float m_ballForce = 3000;

    void Start() override;
    void StartBehaviour() override;

protected:
    AudioHelper* PlayFuse(const eng::AudioClipRef& clip, bool loop) override;
    void PlayDeathSound(const eng::AudioClipRef& clip) override;
    bool DropsWhenKilled() const override { return false; }

public:
    // The contact trigger's touch, and the hit by a given ball.
    void OnTouch(eng::Collider2D* other);
    void OnHit(PlayerViewRedBlue* playerViewRedBlue);
    // A crush sends a wall, not a ball: the two-ball monster takes no hit from it.
    void OnHit(eng::Collider2D*) override {}
    void OnBigChanged(bool isActive, std::string key, std::string secondKey);
    const eng::MessageTable* Messages() const override;

private:
    TwoBalls balls() const { return {m_redPlayer, m_bluePlayer}; }
};

} // namespace game
