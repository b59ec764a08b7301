/*
 * Listens for the quit event so that OnDestroy can tell destruction in play from leaving the
 * level, and creates the replacement only in the first case.
 */
#include "level/ObjectDummy.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectDummy::Awake() {
    m_subs.Add(GameController::quitEvent, [this](QuitGameReason, bool) { m_isQuitting = true; });
}

void ObjectDummy::OnDestroy() {
    m_subs.Clear();
    if (m_isQuitting || dummyObject.empty()) return;
    eng::InstantiateOptions opt;
    // The replacement takes the placeholder's parent and position.
    opt.parent = transform().parent();
    opt.position = transform().position();
    if (!eng::Templates::Instantiate(dummyObject.key, opt))
        eng::Log::Warning("placeholder '{}': replacement '{}' could not be made", gameObject().name(), dummyObject.key);
}

ENGINE_REGISTER(ObjectDummy)
} // namespace game
