#pragma once
// A cactus rooted at home: it runs at the ball when it comes near and hugs it, holding the ball
// still; a friendly cactus gives a heart, an angry one takes a health. Then it runs off the
// screen. It cannot be hurt.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class TriggerController;

class ObjectMonsterGroundCatus : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundCatus, ObjectBase)
    enum class State { None = 0, Run1 = 1, Run2 = 2, Hide = 3, Wait = 4, Hug = 5, Return = 6 };
    static constexpr int kHugDrawOrder = 21;

    float m_speed = 5;
    float m_runSpeedRatio = 2.5f;
    float m_hugDuration = 1.5f;
    int m_heartBonus = 1;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::Transform> m_hugPos;
    eng::AudioClipRef m_playerScream;
    eng::TemplateRef m_goldForm;
    bool m_isGold = false;
    eng::TemplateRef m_loseHealthEff;
    eng::Ref<eng::Collider2D> m_colliderRun, m_colliderEscape, m_colliderHug;
    std::string m_skinDumb = "dumb", m_skinAngry = "angry";
    std::string m_animIdle = "idle", m_animRun = "run", m_animFoot = "foot", m_animFootIdle = "foot_idle",
                m_animHug1 = "hug_1", m_animHug2 = "hug_2", m_animHug3End = "hug_3_end";

    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundCatus>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override { ReleaseBall(); }
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;

    void OnPlayerEntry(eng::Collider2D* other);
    void OnRun2(eng::Collider2D* other);
    void OnHug(eng::Collider2D* other);
    void OnPlayerEscape(eng::Collider2D* other);
    void OnWait();
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);

    State state() const { return m_state; }
    bool holdingBall() const { return m_holding; }

private:
    static bool IsBall(eng::Collider2D* c) { return c && c->gameObject().CompareTag("Player"); }
    void UpdateCollision(bool passThrough);
    void Root();
    void StartRun();
    void FaceToward(float x);
    void StopMoves();
    eng::Routine IHug();
    // Gives the ball back everything the hug took: input, a dynamic body, its draw order.
    void ReleaseBall();

    int m_direction = 1;
    int m_playerBaseOrderLayer = 0;
    float m_baseSpeed = 5;
    eng::Ref<PlayerView> m_player;
    eng::Ref<TriggerController> m_triggerController;
    eng::Vec3 m_baseScale{1, 1, 1};
    State m_state = State::None;
    eng::Vec3 m_basePos;
    eng::RoutineHandle m_routineRun, m_hugRoutine;
    bool m_isPlayerEscaped = true;
    bool m_holding = false;
    bool m_hugEnded = false;
    eng::Tween m_move;
};

} // namespace game
