/*
 * Keeps one decor's lock icon, price button and drawing in line with two flags: its care step is
 * done, and it is bought. Init reads both flags from saved progress, and events from
 * DecorController change them afterwards. A click only sends a purchase request; the decor turns
 * bought when the buy event comes back with its own name. The purchase then plays out as a timed
 * routine, or is applied at once when the object is inactive.
 */
#include "pets/room/ObjectDecor.h"

#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "pets/room/PetRoomRules.h"
#include "services/TrackingManager.h"

#include <fmt/format.h>

namespace game {

using namespace petroom;

void ObjectDecor::DeclareFields(eng::FieldSet<ObjectDecor>& f) {
    ENGINE_FIELDS(f, m_skeleton, m_iconLock, m_buttonBuy, m_textUnitLeaf, m_effectUnlockDecor, m_audioAppear,
        m_audioBuy);
}

void ObjectDecor::Awake() {
    using D = DecorController;
    m_subs.Add(D::onBuyObjectDecorEvent, this, &ObjectDecor::OnBuyObjectDecor);
    m_subs.Add(D::onUpdateObjectDecorEvent, this, &ObjectDecor::OnUpdateObjectDecor);
    m_subs.Add(D::updateLockInputEvent, [this](bool lock) { m_lockInput = lock; });
    m_subs.Add(D::onViewDecorCompletedEvent, this, &ObjectDecor::OnViewDecorCompleted);
    m_subs.Add(D::updateTotalLeafEvent, this, &ObjectDecor::ApplyLeaf);
    if (eng::Button* b = m_buttonBuy.get()) m_subs.Add(b->onClick, [this] { BuyOnclick(); });
}

void ObjectDecor::Init(const ObjectDecorData& config) {
    m_config = config;
    m_hasConfig = true;
    auto [step, count] = SavedStep(CareKey(config.mapDecorId, config.state));
    m_unlockProcess = StepPassed(config.indexId, config.maxProcess, step, count);
    m_unlock = PlayerPrefController::IsUnlockObjectDecor(config.data.nameDecor);
    Refresh();
    if (m_unlock) PlayAnimation("idle");
}

// Both flags false hides everything; step done shows icon, price and button; bought leaves only
// the drawing and the price text.
void ObjectDecor::Refresh() {
    SetLabel(m_textUnitLeaf, "");
    ShowPart(m_buttonBuy, false);
    ShowPart(m_iconLock, m_unlockProcess && !m_unlock);
    ShowPart(m_skeleton, m_unlock);
    if (m_unlockProcess) {
        SetLabel(m_textUnitLeaf, std::to_string(m_config.data.unitLeaf));
        ShowPart(m_buttonBuy, !m_unlock);
        // An exact match is enough: 50 leaves against a price of 50 passes true.
        Payable(m_buttonBuy, MainModel::totalCoinLeaf >= m_config.data.unitLeaf);
    }
}

void ObjectDecor::ApplyLeaf(int total) {
    // Leaf totals also arrive before the step is done and during the purchase routine; without
    // this return they would bring back a button that should stay hidden.
    if (!m_unlockProcess || m_unlock) return;
    ShowPart(m_buttonBuy, true);
    Payable(m_buttonBuy, total >= m_config.data.unitLeaf);
}

void ObjectDecor::OnUpdateObjectDecor(CareState state, std::string processId) {
    // State and step must both match, and a decor already offered ignores repeats, so the zoom
    // plays once.
    if (!m_hasConfig || state != m_config.state || processId != m_config.processId || m_unlockProcess) return;
    m_unlockProcess = true;
    // Refresh comes first so that the icon and button are shown before their zoom starts.
    Refresh();
    GameExtension::ZoomOutObject(m_iconLock.get(), 0.3f, 0.5f);
    if (eng::Button* b = m_buttonBuy.get()) GameExtension::ZoomOutObject(&b->gameObject(), 0.3f, 0.5f);
}

void ObjectDecor::BuyOnclick() {
    if (m_lockInput || m_unlock) {
        DecorController::BlinkTextCooldown();
        return;
    }
    SoundManager::PlaySound("click");
    DecorController::BuyObjectDecor(m_config.data.nameDecor, m_config.data.unitLeaf);
}

void ObjectDecor::OnBuyObjectDecor(std::string name) {
    // A repeated event stops at m_unlock, so the leaf update and the tracking calls go out once
    // per purchase.
    if (!m_hasConfig || name != m_config.data.nameDecor || m_unlock) return;
    m_unlock = true;
    // A decor priced 0 sends no leaf update.
    if (m_config.data.unitLeaf > 0)
        if (eng::Button* b = m_buttonBuy.get())
            DecorController::UpdatePointLeaf(m_config.data.unitLeaf, std::nullopt, b->transform().position(), false);
    DecorController::UpdateCompleteAllMapDecor(m_config.mapDecorId);
    // An inactive object gets its final look directly, with no sound or appear animation.
    if (isActiveAndEnabled()) StartRoutine(IBuy());
    else Refresh();
    const std::string map = MapIndex(m_config.mapDecorId);
    TrackingManager::PetDecorUnlock(map, m_config.data.nameDecor);
    TrackingManager::PetDecorUnlock(fmt::format("{}_{}", map, Underscored(m_config.data.nameDecor)));
}

// The icon and button stay for 1.2 seconds, zoom for 0.3, and at 1.5 seconds Refresh swaps them
// for the drawing. m_unlock is already true by then, which is what makes Refresh hide them.
eng::Routine ObjectDecor::IBuy() {
    SoundManager::PlaySound(m_audioBuy);
    co_await eng::Wait::Seconds(1.2f);
    GameExtension::ZoomInObject(m_iconLock.get(), 0.3f, 0);
    if (eng::Button* b = m_buttonBuy.get()) GameExtension::ZoomInObject(&b->gameObject(), 0.3f, 0);
    co_await eng::Wait::Seconds(0.3f);
    Refresh();
    m_showEffectUnlock = true;
    PlayAnimation("xuathien");
    SoundManager::PlaySound(m_audioAppear);
}

void ObjectDecor::OnViewDecorCompleted() {
    // The event names no room, so each decor checks whether its own room is complete.
    if (!m_hasConfig || !RoomComplete(m_config.mapDecorId)) return;
    m_showEffectUnlock = true;
    PlayAnimation("xuathien");
    SoundManager::PlaySound(m_audioAppear);
}

void ObjectDecor::PlayAnimation(const std::string& name) {
    m_animation = name;
    // Only this name starts work; for others, such as "idle", just the name is kept for
    // animation().
    if (name == "xuathien") {
        PlayAppear(m_skeleton.get(), 0.6f);
        if (isActiveAndEnabled()) StartRoutine(IAppearEnd());
    }
}

eng::Routine ObjectDecor::IAppearEnd() {
    return AppearEnd(m_effectUnlockDecor, &m_showEffectUnlock, [this] { PlayAnimation("idle"); });
}

ENGINE_REGISTER(ObjectDecor)
} // namespace game
