#pragma once
// Movers a trigger key drives along their node path: key on sends the platform forward, key off
// back. The moving ground and the path elevator take part in check points (a check point that
// lists them sets `canReset`); the arrow elevator rides out on its own plate and creeps back.
#include "engine/assets/Fields.h"
#include "level/base/LevelPoses.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "level/MovingPlatform.h"
#include "level/ObjectSwitch.h"

#include <string>

namespace game {

// The channel side the three share: same key, a change of state, the source remembered.
class KeyDrivenMover : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(KeyDrivenMover, eng::Behaviour)
    bool m_state = false;
    eng::Ref<MovingPlatform> m_movingPlatform;
    eng::Ref<eng::GameObject> m_triggerSource;

    void OnTrigger(std::string key, bool state, eng::GameObject* source);

protected:
    void Subscribe();
    void Unsubscribe();
    virtual const std::string& OwnKey() const = 0;
    virtual void Forward();
    virtual void Backward();
    // Tells the switch or plate that drove this mover to forget its state.
    void ResetSource();
    eng::Subscriptions m_subs;
};

class ObjectMoveableGround : public KeyDrivenMover, public ResettableMechanism {
public:
    ENGINE_COMPONENT(ObjectMoveableGround, KeyDrivenMover)
    std::string m_keyTrigger = "null";
    eng::Ref<eng::GameObject> m_backupTrigger;
    bool canReset = false;
    int resetRank() const override { return 0; }
    void AllowReset() override { canReset = true; }

    static void DeclareFields(eng::FieldSet<ObjectMoveableGround>& f) {
        ENGINE_FIELDS(f, m_keyTrigger, m_backupTrigger);
    }
    void Awake() override;
    void OnDestroy() override;
    void OnBuffHeart(eng::Vec2 checkPoint);

protected:
    const std::string& OwnKey() const override { return m_keyTrigger; }
};

class ObjectElevatorPath : public KeyDrivenMover, public ResettableMechanism {
public:
    ENGINE_COMPONENT(ObjectElevatorPath, KeyDrivenMover)
    std::string m_key;
    bool canReset = false;
    int resetRank() const override { return 1; }
    void AllowReset() override { canReset = true; }

    static void DeclareFields(eng::FieldSet<ObjectElevatorPath>& f) { ENGINE_FIELDS(f, m_key); }
    void Awake() override;
    void OnDestroy() override;
    void OnBuffHeart(eng::Vec2 checkPoint);

protected:
    const std::string& OwnKey() const override { return m_key; }
};

class ObjectElevatorArrow : public KeyDrivenMover {
public:
    ENGINE_COMPONENT(ObjectElevatorArrow, KeyDrivenMover)
    std::string m_key;
    eng::Ref<ObjectSwitchPress> m_press;
    float m_slowSpeedRatio = 0.2f;
    eng::Ref<eng::ShapeRenderer> m_renderer;
    eng::Ref<eng::ShapeRenderer> m_arrowRenderer;
    std::vector<eng::Color> m_sprites{eng::Color{0.55f, 0.6f, 0.65f, 1}, eng::Color{0.2f, 0.8f, 0.45f, 1}};  // idle, riding out
    eng::Ref<eng::GameObject> m_arrow;
    bool m_checkStop = false;

    static void DeclareFields(eng::FieldSet<ObjectElevatorArrow>& f) {
        ENGINE_FIELDS(f, m_key, m_press, m_slowSpeedRatio, m_renderer, m_arrowRenderer, m_sprites);
    }
    void Awake() override;
    void Start() override { PointArrow(true); }
    void Update() override;
    void OnDestroy() override;
    void PointArrow(bool forward);
    // The arrow's angle for a travel direction: counter-clockwise from +x, 0 to 360.
    static float ArrowAngle(eng::Vec2 d);

protected:
    const std::string& OwnKey() const override { return m_key; }
    void Forward() override;
    void Backward() override;

private:
    void ShowLook(int i);
};

} // namespace game
