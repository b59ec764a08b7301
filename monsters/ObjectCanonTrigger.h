#pragma once
// A cannon that fires one enemy bullet each time its trigger key arrives with state true; it may
// be drawn fully transparent, a hidden gun in the wall.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

class ObjectEnemyBullet;

class ObjectCanonTrigger : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCanonTrigger, eng::Behaviour)
    std::string m_key;
    float m_bulletSpeed = 1;
    eng::TemplateRef m_bullet;
    eng::Ref<eng::SkeletonAnimation> m_gun;
    eng::Ref<eng::Transform> m_head;
    bool m_invisible = false;

    static void DeclareFields(eng::FieldSet<ObjectCanonTrigger>& f) {
        ENGINE_FIELDS(f, m_key, m_bulletSpeed, m_bullet, m_gun, m_head, m_invisible);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    ObjectEnemyBullet* Shot();

private:
    eng::Subscriptions m_subs;
};

} // namespace game
