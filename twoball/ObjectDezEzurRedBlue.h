#pragma once
// The Big power-up of the two-ball mode: it always flies once it has landed, to the red ball when
// that ball touched a rewarded-ad object last, else to the blue one; eating it grows the ball that ate it.
#include "objects/base/ObjectDezEzur.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

class ObjectDezEzurRedBlue : public ObjectDezEzur {
public:
    ENGINE_COMPONENT(ObjectDezEzurRedBlue, ObjectDezEzur)
    TwoBalls m_balls;

    void Awake() override;

protected:
    eng::GameObject* FlyTarget() const override;
    void Eaten(eng::GameObject& ball) override;
};

} // namespace game
