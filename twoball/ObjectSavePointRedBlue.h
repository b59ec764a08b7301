#pragma once
// A check point of the two-ball mode. It takes only the colours it accepts; each saves its own
// place here (and the level's shared save point), lighting that colour's mark on its first visit.
// Once every accepted colour has saved, it takes no more. Every one touched in the level puts its
// listed objects back at each revival.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/base/LevelPoses.h"
#include "play/hub/GameController.h"

#include <map>
#include <optional>
#include <vector>

namespace game {

class ObjectSavePointRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSavePointRedBlue, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectSavePointRedBlue>& f);

    using ObjectCache = game::ObjectCache;

    // Authored.
    std::vector<PlayerType> m_acceptablePlayers;
    std::vector<eng::Ref<eng::GameObject>> m_resetObjects;
    eng::TemplateRef m_effect;
    eng::Ref<eng::GameObject> m_text;
    eng::AudioClipRef m_audio;
    bool m_invisible = false;
    eng::Ref<eng::Renderer> m_red, m_blue, m_base;

    bool m_saved = false;
    bool m_active = false;
    std::vector<std::optional<ObjectCache>> m_cache;
    std::map<PlayerType, bool> m_savedPlayer;
    bool m_redTouched = false, m_blueTouched = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnLoadSavePoint(OptVec2 savePoint);
    bool setUp() const { return m_setUp; }

private:
    eng::Routine ISetUp();
    void SetUp();
    void Mark(eng::Renderer* mark);
    bool m_setUp = false;
    eng::Subscriptions m_subs;
};

} // namespace game
