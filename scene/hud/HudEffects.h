#pragma once
// Small presentation pieces of the level: the coin burst a killed monster leaves, the floating
// "+N" coin text (which credits its coins), the floating lose-health mark, and the score board
// with the level clock.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "play/hub/LevelContent.h"

#include <string>

namespace game {

class CoinEffect : public MonsterCoins {
public:
    ENGINE_COMPONENT(CoinEffect, eng::Behaviour)

    static constexpr int kCoinsPerText = 20;  // one text shows at most +100

    float timeDelay = 0.2f;
    eng::Ref<eng::GameObject> m_coinEffect;  // object with a CoinSingleEffect, copied per text
    std::string m_audioCollect;

    static void DeclareFields(eng::FieldSet<CoinEffect>& f);

    void Init(int coins, eng::Transform* parent) override;

private:
    eng::Routine IBurst(int coins, eng::Ref<eng::Transform> parent);
};

// Shared by the coin text and the health mark: rise, fade, destroy.
class FloatingMark : public HealthMark {
public:
    ENGINE_COMPONENT_BASE(FloatingMark, eng::Behaviour)
    void OnDestroy() override;

protected:
    void Float(eng::Vec3 position, eng::Transform* parent, float rise);
    eng::Sequence seq_;
};

class CoinSingleEffect : public FloatingMark {
public:
    ENGINE_COMPONENT(CoinSingleEffect, FloatingMark)
    static void DeclareFields(eng::FieldSet<CoinSingleEffect>&) {}
    // The plain mark's Init stays callable beside the coins' own (it shows no figure).
    using FloatingMark::Init;
    void Init(int coins, eng::Vec3 position, eng::Transform* parent);
};

class HealthSingleEffect : public FloatingMark {
public:
    ENGINE_COMPONENT(HealthSingleEffect, FloatingMark)
    static void DeclareFields(eng::FieldSet<HealthSingleEffect>&) {}
    void Init(eng::Vec3 position, eng::Transform* parent) override;
};

class ScoreUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ScoreUI, eng::Behaviour)

    eng::Ref<eng::GameObject> m_textTime;
    eng::Ref<eng::GameObject> m_textScore;

    bool m_init = false;
    eng::RoutineHandle m_timeCountDown;
    int m_currentScoreDisplay = 0;
    eng::Tween m_scoreTextTween;

    // What the board shows.
    std::string timeText, scoreText;

    static void DeclareFields(eng::FieldSet<ScoreUI>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialized(bool active);
    void StopTime();
    bool clockRunning() const { return m_timeCountDown.Running(); }

private:
    void StartClock();
    eng::Routine ITimeCountDown(int seconds);
    void OnUpdateScore();
    void ShowTime(int seconds);
    eng::Subscriptions m_subs;
};

} // namespace game
