#pragma once
// A check point: where the ball comes back after losing its health. The one reached last puts
// the level objects it lists back where they stood when the level started, at every revival.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/base/LevelPoses.h"
#include "play/hub/GameController.h"

#include <optional>
#include <vector>

namespace game {

class ObjectSavePoint : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSavePoint, eng::Behaviour)
    std::vector<eng::Ref<eng::GameObject>> m_resetObjects;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::GameObject> m_effect;
    eng::Ref<eng::GameObject> m_text;
    eng::AudioClipRef m_audio;
    int m_healValue = 0;
    eng::TemplateRef m_objectHeal;
    bool m_invisible = false;
    bool m_saved = false;
    bool m_active = false;
    std::vector<std::optional<ObjectCache>> m_cache;

    static void DeclareFields(eng::FieldSet<ObjectSavePoint>& f) {
        ENGINE_FIELDS(f, m_resetObjects, m_skeleton, m_effect, m_text, m_audio, m_healValue, m_objectHeal, m_invisible);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void OnChecked();
    void OnLoadCheckPoint(OptVec2 savePoint);
    bool setUp() const { return setUp_; }

private:
    eng::Routine ISetUp();
    eng::Routine IPlayOn();
    void SetUp();
    bool setUp_ = false;
    eng::Subscriptions m_subs;
};

} // namespace game
