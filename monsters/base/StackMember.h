#pragma once
// What a member of either monster stack keeps alike: its death and gold sounds, its gold look,
// where it is in its jump, the x lock its jumps release, and the skin its stack hands it.
#include "engine/assets/Fields.h"
#include "monsters/base/BodyJumpState.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class StackMember : public ObjectBase {
public:
    ENGINE_COMPONENT_BASE(StackMember, ObjectBase)
    eng::AudioClipRef m_audioDead;
    eng::AudioClipRef m_audioDeadCoin;
    eng::AudioClipRef m_audioTransform;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;

    static void DeclareFields(eng::FieldSet<StackMember>& f);
    void OnDestroy() override;
    bool Transform() override;
    void OnKilled() override;
    void OnAttack() override { m_direction = -m_direction; }

    BodyJumpState jumpState() const { return m_jumpState; }

protected:
    void LockX(bool on);
    // The normal skin, or the gold one for a gold member, when the skeleton has it.
    void ApplySkin(const char* normal, const char* gold);

    eng::Ref<PlayerView> m_player;
    BodyJumpState m_jumpState = BodyJumpState::Unknown;
    int m_direction = 1;
    bool m_dying = false;
};

} // namespace game
