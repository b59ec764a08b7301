/*
 * Declares the component's authored parts, its two progress flags and the handlers that move them.
 * Init has to run before step, purchase or room events have any effect, because those handlers
 * check m_hasConfig. Subscriptions made in Awake last until OnDestroy, so a disabled decor still
 * takes purchases.
 */
#pragma once
// A decor object of a room: offered once the care step it belongs to is done, bought with leaves.
// Every decor of a room bought completes the room.
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "pets/room/ObjectDecorData.h"

#include <string>
#include <vector>

namespace game {

class ObjectDecor : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDecor, eng::Behaviour)
    eng::Ref<eng::GameObject> m_skeleton, m_iconLock;
    eng::Ref<eng::Button> m_buttonBuy;
    eng::Ref<eng::Text> m_textUnitLeaf;
    std::vector<eng::Ref<eng::GameObject>> m_effectUnlockDecor;
    std::string m_audioAppear = "popup", m_audioBuy = "collect-star";
    static void DeclareFields(eng::FieldSet<ObjectDecor>& f);

    // Copies the config, so the caller's record need not outlive the call.
    void Init(const ObjectDecorData& config);
    void BuyOnclick();
    bool Unlock() const { return m_unlock; }
    bool offered() const { return m_unlockProcess; }
    const ObjectDecorData& config() const { return m_config; }
    const std::string& animation() const { return m_animation; }

    void Awake() override;
    // The callbacks capture this, so they are dropped before the object goes.
    void OnDestroy() override { m_subs.Clear(); }
    // Ends a purchase or appear routine that is still running.
    void OnDisable() override { StopAllRoutines(); }

private:
    void Refresh();
    void ApplyLeaf(int total);
    void OnUpdateObjectDecor(CareState state, std::string processId);
    void OnBuyObjectDecor(std::string name);
    void OnViewDecorCompleted();
    void PlayAnimation(const std::string& name);
    eng::Routine IBuy();
    eng::Routine IAppearEnd();

    ObjectDecorData m_config;
    // m_unlockProcess means the step is done, m_unlock means bought; Refresh derives the whole
    // look from these two.
    bool m_hasConfig = false, m_unlockProcess = false, m_unlock = false, m_showEffectUnlock = false, m_lockInput = false;
    std::string m_animation;
    eng::Subscriptions m_subs;
};

} // namespace game
