#pragma once
// A monster hanging from a thread that goes down and up forever; the thread is drawn to it.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class ObjectMonsterMoveUpDown : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterMoveUpDown, eng::Behaviour)
    float m_range = 10;
    float m_moveTime = 4;
    int m_healthReduce = 20;
    eng::Ref<eng::Transform> m_monster;
    eng::Ref<eng::SpriteRenderer> m_line;
    eng::Ref<eng::SpriteRenderer> m_lineHead;

    static void DeclareFields(eng::FieldSet<ObjectMonsterMoveUpDown>& f);
    void Start() override;
    void OnDestroy() override;
    void Dead();
    bool dead() const { return m_dead; }

private:
    bool m_dead = false;
    float m_startPosY = 0;
    eng::Tween m_move;
};

// The hanging monster itself: it hurts on touch and dies only through its hit-point bar.
class ObjectMonsterMoveUpDownChild : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterMoveUpDownChild, ObjectBase)
    eng::Ref<eng::GameObject> m_body;
    eng::AudioClipRef m_audioHurt;
    static void DeclareFields(eng::FieldSet<ObjectMonsterMoveUpDownChild>& f) {
        ENGINE_FIELDS(f, m_body, m_audioHurt);
    }
    void Awake() override;
    void Dead() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Ref<ObjectMonsterMoveUpDown> m_mover;
};

} // namespace game
