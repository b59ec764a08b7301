/*
 * Moves the pet around a room and poses it for care tasks, driven by m_currentPetState. A routine
 * waits, picks a random point and sets Moving; Update then does the walking and, on arrival,
 * either starts the next wait or, while input is locked, settles the pet into its work pose.
 * DecorController events can replace the target or put the pet straight at a task, and a completed
 * task sends it back to wandering. Animation names are a prefix plus the growth stage worked out
 * once in Awake.
 */
#include "pets/room/PetFlowerUI.h"

#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/base/Math.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "pets/room/PetRoomRules.h"

#include <charconv>
#include <cmath>

namespace game {

using namespace petroom;

void PetFlowerUI::DeclareFields(eng::FieldSet<PetFlowerUI>& f) {
    ENGINE_FIELDS(f, m_skeleton, m_timeCooldownIdle, m_trails, m_audioCreatureBath);
}

void PetFlowerUI::Awake() {
    m_currentTrail.reset();
    m_lockInput = false;
    m_hasShowTrail = true;
    m_levelSeed = GrowthStage(MainModel::SavedAgeFlowerPet());
    if (eng::GameObject* s = m_skeleton.get()) {
        // Parent and scale are remembered here because bathing changes the parent and facing
        // changes the scale's sign.
        m_parent = s->transform().parent();
        m_baseSkeleton = s->transform().localScale();
        // The drawing grows with the stage the levels' age gives.
        if (eng::Transform* look = s->transform().Find("look")) {
            // Stage 3 gives a scale of 0.9, and each further stage adds 0.1.
            const float grown = 0.6f + 0.1f * static_cast<float>(m_levelSeed);
            look->setLocalScale({grown, grown, 1});
        }
    }
    const int saved = eng::PrefStore::GetInt(kCurrentStatePet, 0);
    // The range is checked before the cast, so a stored 7 or -1 becomes Eat.
    m_state = saved >= 0 && saved <= 2 ? static_cast<CareState>(saved) : CareState::Eat;
    using D = DecorController;
    m_subs.Add(D::onInitPathAroundEvent, [this](const std::vector<eng::Vec3>& paths) {
        // Points are appended, so several senders add to one list.
        m_pathMoveAround.insert(m_pathMoveAround.end(), paths.begin(), paths.end());
    });
    m_subs.Add(D::updateClickPositionPetEvent, this, &PetFlowerUI::OnClickPosition);
    m_subs.Add(D::hotUpdatePositionPetEvent, this, &PetFlowerUI::OnHotPosition);
    m_subs.Add(D::updateLockInputEvent, [this](bool lock) { m_lockInput = lock; });
    m_subs.Add(D::onBeginTaskEvent, [this](const std::string&, CareState state) {
        // Stopping the routine keeps it from picking a new random target; a walk already under way
        // goes on in Update. The state stored next chooses the pose on arrival.
        StopWander();
        m_state = state;
    });
    m_subs.Add(D::onCompleteTaskEvent, [this](const std::string&, int) { OnCompleteTask(); });
    m_subs.Add(D::onActionPetEvent, this, &PetFlowerUI::OnActionPet);
    m_subs.Add(D::showTrailPetUiDecorEvent, this, &PetFlowerUI::OnShowTrail);
    m_subs.Add(MainController::updatePassiveSkillPetUiEvent, [this] { SelectTrail(); });
}

void PetFlowerUI::Start() {
    // Until this is set, OnEnable leaves the wandering to Start.
    m_started = true;
    StartRoutine(IStart());
    if (!m_lockInput) RestartWander();
}

eng::Routine PetFlowerUI::IStart() {
    co_await eng::Wait::Frames(2);
    // A task may have placed the pet during the two frames, and its work pose must not be
    // overwritten by idle.
    if (m_currentPetState != PetState::Processing) Play("idle_");
    SelectTrail();
}

void PetFlowerUI::OnEnable() {
    ShowPart(m_currentTrail, m_hasShowTrail);
    // The routines stopped with the screen: a pet that was waiting wanders again.
    if (m_started && !m_lockInput && m_currentPetState != PetState::Processing && m_currentPetState != PetState::Moving) RestartWander();
}

void PetFlowerUI::OnDisable() {
    ShowPart(m_currentTrail, false);
    StopAllRoutines();
    // The routine has just been stopped, so its handle is emptied as well.
    m_moveRoutinue = {};
    eng::PrefStore::SetInt(kCurrentStatePet, static_cast<int>(m_state));
    eng::PrefStore::Save();
}

void PetFlowerUI::Play(const std::string& prefix) { m_animation = prefix + std::to_string(m_levelSeed); }

void PetFlowerUI::Face(eng::Vec2 target) {
    eng::GameObject* s = m_skeleton.get();
    if (!s) return;
    eng::Vec3 scale = s->transform().localScale();
    // A target to the left flips the sign of the remembered width; a target at the same x uses it
    // unchanged.
    scale.x = target.x < s->transform().position().x ? -m_baseSkeleton.x : m_baseSkeleton.x;
    s->transform().setLocalScale(scale);
}

void PetFlowerUI::Turn(int direction) {
    eng::GameObject* s = m_skeleton.get();
    if (!s) return;
    eng::Vec3 scale = s->transform().localScale();
    // The direction is -1 or 1 and the size comes from the remembered scale: -1 with a width of
    // 0.5 gives -0.5, whichever way the pet faced before.
    scale.x = static_cast<float>(direction) * std::fabs(m_baseSkeleton.x);
    s->transform().setLocalScale(scale);
}

// Eat has no pose of its own here, so the current animation stays.
void PetFlowerUI::WorkAnimation() {
    if (m_state == CareState::Sleep) Play("sleep_");
    else if (m_state == CareState::TakeAShower) {
        SoundManager::PlaySound(m_audioCreatureBath);
        Play("swim_");
    }
}

void PetFlowerUI::StopWander() { StopRoutine(m_moveRoutinue); }

void PetFlowerUI::RestartWander() {
    StopRoutine(m_moveRoutinue);
    // With the object inactive nothing starts; OnEnable makes up for it later.
    if (isActiveAndEnabled()) m_moveRoutinue = StartRoutine(IMoveAround());
}

// Covers one wait and one choice of target, then ends. Update starts the next round on arrival, so
// waiting and walking never overlap.
eng::Routine PetFlowerUI::IMoveAround() {
    m_currentPetState = PetState::Unknown;
    co_await eng::Wait::Seconds(m_timeCooldownIdle);
    // No point to go to: the pet stays where it stands and looks again later.
    while (m_pathMoveAround.empty()) co_await eng::Wait::Seconds(m_timeCooldownIdle);
    const eng::Vec3 p = m_pathMoveAround[eng::Random::Range(0, static_cast<int>(m_pathMoveAround.size()))];
    m_targetPos = {p.x, p.y};
    m_currentPetState = PetState::Moving;
    Face(m_targetPos);
}

void PetFlowerUI::Update() {
    if (m_currentPetState != PetState::Moving) return;
    eng::GameObject* s = m_skeleton.get();
    if (!s) return;
    const eng::Vec3 at = s->transform().position();
    // m_velocity carries the speed from one frame to the next, which is what makes the motion
    // smooth.
    const eng::Vec2 next = eng::Mathf::SmoothDamp(eng::Vec2{at.x, at.y}, m_targetPos, m_velocity, M_SMOOTH_TIME, eng::Time::deltaTime());
    s->transform().setPosition({next.x, next.y, 0});
    // Each axis is checked separately and both must be within the limit: with a limit of 0.1,
    // offsets of 0.05 and 0.2 keep the pet walking.
    if (std::fabs(next.x - m_targetPos.x) > M_MAX_DISTANCE || std::fabs(next.y - m_targetPos.y) > M_MAX_DISTANCE) return;
    // Without this the next walk would begin with leftover speed.
    m_velocity = {0, 0};
    if (m_lockInput) {
        m_currentPetState = PetState::Processing;
        if (m_direction) Turn(*m_direction);
        // The direction serves one arrival only, so a later task does not inherit it.
        m_direction.reset();
        WorkAnimation();
    } else {
        m_currentPetState = PetState::Idle;
        RestartWander();
    }
}

void PetFlowerUI::OnClickPosition(eng::Vec2 position, std::optional<int> direction) {
    // A pet at work ignores clicks until its task completes or a hot position moves it.
    if (m_currentPetState == PetState::Processing) return;
    StopWander();
    m_currentPetState = PetState::Moving;
    m_targetPos = position;
    // A click without a direction keeps the one given earlier.
    if (direction) m_direction = direction;
    Face(position);
}

// Skips the walk and sets at once what an arrival under locked input would: position, facing,
// Processing and the work pose.
void PetFlowerUI::OnHotPosition(eng::Vec2 position, CareState state, std::optional<int> direction) {
    StopWander();
    m_targetPos = position;
    m_currentPetState = PetState::Processing;
    m_state = state;
    if (direction) Turn(*direction);
    m_direction.reset();
    if (eng::GameObject* s = m_skeleton.get()) s->transform().setPosition({position.x, position.y, 0});
    WorkAnimation();
}

void PetFlowerUI::OnCompleteTask() {
    // Idle is set before the restart: if the object is inactive no routine starts, and OnEnable
    // later finds Idle and begins the wandering.
    m_currentPetState = PetState::Idle;
    m_state = CareState::Eat;
    RestartWander();
    // Undoes the move under the pool made for a bath.
    if (eng::GameObject* s = m_skeleton.get(); s && m_parent.get()) s->transform().SetParent(m_parent.get(), true);
    Play("idle_");
}

void PetFlowerUI::OnActionPet(CareState state) {
    // Only bathing puts the pet under the object tagged "decor-pool".
    if (state != CareState::TakeAShower) return;
    eng::GameObject* pool = eng::Scene::FindWithTag("decor-pool");
    if (eng::GameObject* s = m_skeleton.get(); s && pool) s->transform().SetParent(&pool->transform(), true);
}

void PetFlowerUI::SelectTrail() {
    const std::string& text = MainModel::currentPassiveSkillPet();
    int id = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number: "2" selects trail 2, while "2a" or an empty text gives -1
    // and no trail.
    if (ec != std::errc() || end != text.data() + text.size()) id = -1;
    // Cleared first, so an id beyond the list leaves no trail selected.
    m_currentTrail.reset();
    for (int i = 0; i < static_cast<int>(m_trails.size()); ++i) {
        ShowPart(m_trails[i], i == id);
        if (i == id) m_currentTrail = m_trails[i];
    }
    // The loop shows the chosen trail whatever m_hasShowTrail says, so the flag is sent out
    // afterwards.
    DecorController::ShowTrailPetUiDecor(m_hasShowTrail);
}

void PetFlowerUI::OnShowTrail(bool show) {
    // The flag is kept so that OnEnable can restore the same visibility.
    m_hasShowTrail = show;
    ShowPart(m_currentTrail, show);
}

ENGINE_REGISTER(PetFlowerUI)
} // namespace game
