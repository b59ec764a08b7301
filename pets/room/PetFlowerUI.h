#pragma once
// The flower pet in the pet room: it wanders between the room's decor, walks to a tapped point,
// and works at a care object (eats, sleeps, bathes) while a care task runs. Its growth is the age
// the levels saved; it shows the chosen trail pet.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class PetFlowerUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PetFlowerUI, eng::Behaviour)
    enum class PetState { Unknown = 0, Idle = 1, Dance = 2, Moving = 3, Processing = 4, Sleep = 5 };
    static constexpr float M_SMOOTH_TIME = 0.95f;
    static constexpr float M_MAX_DISTANCE = 0.001f;

    eng::Ref<eng::GameObject> m_skeleton;
    float m_timeCooldownIdle = 5;
    std::vector<eng::Ref<eng::GameObject>> m_trails;  // by trail-pet id
    std::string m_audioCreatureBath = "splash";
    static void DeclareFields(eng::FieldSet<PetFlowerUI>& f);

    PetState state() const { return m_currentPetState; }
    CareState careState() const { return m_state; }
    int levelSeed() const { return m_levelSeed; }
    const std::string& animation() const { return m_animation; }
    eng::Vec2 targetPos() const { return m_targetPos; }
    const std::vector<eng::Vec3>& wanderPoints() const { return m_pathMoveAround; }
    eng::GameObject* currentTrail() const { return m_currentTrail.get(); }
    bool trailShown() const { return m_hasShowTrail; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { m_subs.Clear(); }

private:
    void Play(const std::string& prefix);
    void Face(eng::Vec2 target);
    void Turn(int direction);
    void WorkAnimation();
    void SelectTrail();
    void RestartWander();
    void StopWander();
    void OnClickPosition(eng::Vec2 position, std::optional<int> direction);
    void OnHotPosition(eng::Vec2 position, CareState state, std::optional<int> direction);
    void OnCompleteTask();
    void OnActionPet(CareState state);
    void OnShowTrail(bool show);
    eng::Routine IStart();
    eng::Routine IMoveAround();

    std::vector<eng::Vec3> m_pathMoveAround;
    eng::RoutineHandle m_moveRoutinue;
    PetState m_currentPetState = PetState::Unknown;
    eng::Vec2 m_targetPos;
    eng::Vec2 m_velocity;
    eng::Vec3 m_baseSkeleton{1, 1, 1};
    bool m_lockInput = false, m_hasShowTrail = true, m_started = false;
    int m_levelSeed = 1;
    std::optional<int> m_direction;
    CareState m_state = CareState::Eat;
    eng::Ref<eng::GameObject> m_currentTrail;
    eng::Ref<eng::Transform> m_parent;
    std::string m_animation;
    eng::Subscriptions m_subs;
};

} // namespace game
