#pragma once
// One care object of a room (a bowl, a bed, a tub): bought with leaves, it then runs care tasks
// bought with stars on real-time countdowns that survive leaving the room and restarting the game.
// A task pays back its stars as leaves; a step's tasks done offer the step's decor, and the decor
// all bought moves it to its next step. Its first task unlocks the room's next care object.
#include "core/ConfigRecords.h"
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class ObjectCarePet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCarePet, eng::Behaviour)
    enum class Direction { Left = -1, Right = 1 };

    // Authored.
    CareState m_careState = CareState::Eat;
    int m_direction = static_cast<int>(Direction::Right);
    eng::Ref<eng::GameObject> m_skeleton, m_iconLock, m_objectFrameTime, m_objectProcess, m_centerPos;
    eng::Ref<eng::Button> m_buttonBuyLeaf, m_buttonBuyStar, m_buttonSpeedUp;
    eng::Ref<eng::Text> m_textCounterLeaf, m_textCounterStar, m_textTime, m_textProcess;
    eng::Ref<eng::Image> m_barProcess;
    std::vector<eng::Ref<eng::GameObject>> m_effectUnlockDecor;
    std::string m_audioSpeedUp = "switch", m_audioAppear = "popup", m_audioBuy = "collect-star";
    static void DeclareFields(eng::FieldSet<ObjectCarePet>& f);

    void Init(const std::string& mainProcess, const std::string& firstNameObject, eng::GameObject* nextObject, const CarePetConfig* config,
              bool isTutorial);
    void HandTutorial();
    void UpdateUI();

    void BuyObjectDecorOnclick();
    void BeginTaskOnclick();
    void SpeedUpOnclick();
    // From the previous care object once its unlock task is done.
    void AutoBuyObjectCarePet(bool hasFree);
    void UpdateBuyLeaf();

    const std::string& NameObject() const { return m_config.nameCarePet; }
    CareState careState() const { return m_careState; }
    const std::string& careKey() const { return m_mainKeyProcess; }
    eng::Transform* TransformButtonBuy() const;
    int UnitStar() const { return m_config.unitStar; }
    int ExecutionTime() const { return m_config.executionTime; }
    int TimeSpeedUp() const { return m_config.timeSpeedUp; }
    bool IsUnlockObject() const;
    bool HasAutoUnlockBuyObject() const;
    bool HasCooldownTask() const;
    bool HasUnlockFull() const;
    bool HasDoneProcess() const;
    bool HasClearProcess() const;
    // (next ready, the next's star price): ready when there is no next care object.
    std::pair<bool, int> DataNextCarePet() const;
    // What a begin would charge now, and the task's length and speed-up.
    int Price() const;
    double Duration() const;
    float SpeedUpAmount() const;
    int step() const { return m_mapPetDecor; }
    int count() const { return m_processPetDecor; }
    bool unlocked() const { return m_unlockObject; }
    bool inTutorial() const { return m_hasTutorial; }
    const std::string& animation() const { return m_animation; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ObjectCarePet* NextCare() const;
    bool NextPending() const;
    const ProcessInfo* Step() const;
    int Maximum() const;
    void SaveStep();
    void ApplyBuyLeaf(int total);
    void ApplyBuyStar(int total);
    void PlayAnimation(const std::string& name);
    void OnSpeedUpTask(std::string taskId, float time);
    void OnBeginTask(std::string taskId, CareState state);
    void OnCompleteTask(std::string taskId, int price);
    void OnBuyObjectDecor(std::string name);
    void OnBuyObjectCarePetDecor(std::string name);
    void OnViewDecorCompleted();
    void OnBlinkCooldown();
    void RestartCooldown(bool init);
    void AnimateBar();
    eng::Routine ICooldownTask(bool init);
    eng::Routine IBuy();
    eng::Routine IBegin();
    eng::Routine IBlink();
    eng::Routine IAppearEnd();
    eng::Routine IUpdateLater();

    CarePetConfig m_config;
    bool m_hasConfig = false;
    std::string m_keyMain, m_firstNameObject, m_mainKeyProcess;
    eng::Ref<eng::GameObject> m_nextObject;
    bool m_showTutorial = false, m_hasTutorial = false, m_unlockObject = false;
    int m_mapPetDecor = 0, m_processPetDecor = 0;
    int m_priceBuy = 0;
    bool m_lockInput = false, m_showEffectUnlock = false, m_updateUI = true;
    std::string m_animation;
    eng::RoutineHandle m_taskRotinue, m_blinkRoutine;
    eng::Subscriptions m_subs;
};

} // namespace game
