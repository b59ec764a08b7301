#pragma once
// The treasure popup: a row of closed boxes opened one by one, each for a treasure key. One box
// holds a skin, the others coins or hearts. Every opened box, over all visits, fills a bar of 20
// steps; a full bar gives the next special skin of the store's treasure list.
#include "engine/render/SkeletonRenderer.h"
#include "engine/assets/Fields.h"
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One box: a closed cover and, once opened, its gift with a "+amount" text; a spark (the trail)
// flies from an opened box to the special-skin bar and counts the box when it lands.
class PopupTreasureItem : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupTreasureItem, eng::Behaviour)
    eng::Ref<eng::GameObject> m_cover, m_gift, m_trailPartical;
    eng::Ref<eng::Image> m_giftIcon;
    eng::Ref<eng::Text> m_text;
    static constexpr float kTrailLinger = 0.5f;  // the spark rests on the bar before it goes
    static void DeclareFields(eng::FieldSet<PopupTreasureItem>& f);

    void OnEnable() override;
    void OnDisable() override;
    void Init();
    // Opened at once (it takes no second key); the cover lifts after `delay`, when the key is there.
    void Open(eng::Color giftColor, int quantity, float delay = 0);
    bool opened() const { return m_opened; }

    // Shows the trail and flies it through `paths` (world points, a Catmull-Rom curve) in
    // `duration`, easing in; `duration` + 0.5 s after it set off it hides and `onCompleted` runs,
    // once. `delay` holds the flight back (the key is still on its way) while the callback is
    // already kept: a box disabled before the end runs it at once, so a closed popup still counts.
    void MoveTrailEffect(std::vector<eng::Vec3> paths, float duration, std::function<void()> onCompleted, float delay = 0);
    bool trailPending() const { return static_cast<bool>(m_onCompleted); }

private:
    void Reveal();
    eng::Routine ITrail(std::vector<eng::Vec3> paths, float duration, float delay);
    void LandTrail();
    bool m_opened = false;
    std::function<void()> m_onCompleted;
    eng::RoutineHandle m_trailRoutine;
    eng::Tween m_trailTween;
};

// The panel that shows the special skin a full bar gave (it was given before the panel opens).
class PopupClaimSkin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupClaimSkin, eng::Behaviour)
    eng::Ref<eng::SkeletonGraphic> m_skin;
    eng::Ref<eng::Button> m_buttonContinue;
    static void DeclareFields(eng::FieldSet<PopupClaimSkin>& f);
    void Awake() override;
    void OnDestroy() override;
    void Show(const std::string& skinId);
    void ContinueOnClick();
    std::function<void()> onContinue;

private:
    eng::Subscriptions m_subs;
};

class PopupTreasure : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupTreasure, eng::Behaviour)

    static constexpr const char* KEY_OPENED = "treasure-chest-opened";
    static constexpr const char* KEY_CLAIMED = "treasure-special-skin-claimed";
    static constexpr const char* kKeyPlacement = "WATCH_AD_TREASURE_KEY";
    static constexpr int m_specialSkinCondition = 20;
    static const std::vector<int> COIN_REWARDS;
    static const std::vector<int> HEART_REWARDS;

    std::vector<eng::Ref<eng::GameObject>> m_objectItems;  // each with PopupTreasureItem and a Button
    std::vector<eng::Ref<eng::GameObject>> m_imageKeys, m_keyButtonImages;
    eng::Ref<eng::GameObject> m_keyPanel, m_specialProcessObj, m_lightSpecial, m_effectHitSkin;
    eng::Ref<eng::Button> m_buttonGet, m_buttonBack;
    eng::Ref<eng::Image> m_specialSkinProcess;
    eng::Ref<eng::SkeletonGraphic> m_skinSkeleton, m_specialSkinSkeleton;
    eng::Ref<PopupClaimSkin> m_claimSkinPopup;
    eng::Ref<eng::Text> m_textProgress;
    eng::Ref<eng::GameObject> m_keyClone;  // the flying key (a shown key picture's copy when none)
    eng::Ref<eng::GameObject> m_completedPositionTrail;  // where an opened box's trail lands
    static constexpr float kKeyFlight = 0.5f;
    static constexpr float kTrailTime = 2.0f;
    // Trail offsets are authored in scene units; the popup's canvas draws 100 units to one.
    static constexpr float kCanvasUnitsPerUnit = 100.0f;
    static void DeclareFields(eng::FieldSet<PopupTreasure>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ItemOnclick(int box);
    void GetKeyOnclick();
    void BackOnclick();
    void OnUpdateKey();
    void CloseClaimSkinOnClick();

    // What the test reads.
    bool canClick() const { return m_canClick; }
    const std::vector<int>& gifts() const { return m_gifts; }
    const std::optional<std::string>& boxSkin() const { return m_skin; }
    int chestOpened() const { return m_chestOpened; }
    bool claimPanelShown() const;

    // The gift a box gives, drawn from those left; the skin (1) only from the `bestAt`-th box of a
    // visit on, unless nothing else is left. `bestAt` is clamped to the number of boxes.
    static int DrawGift(std::vector<int>& gifts, int openedInVisit, int bestAt, int boxCount);

private:
    eng::Routine IResetUI();
    eng::Routine IDelayShowBack();
    eng::Routine IClaimSpecial();
    void UpdateSpecialSkin();
    // The box's trail flies up and over to the bar in `duration` (after `delay`); the box counts
    // toward the special skin when it lands.
    void TrailEffectSpecialProcess(eng::GameObject* box, float duration, float delay);
    // Adds `value` opened boxes to the bar's count and shows it; a full bar gives the special skin.
    void UpdateSpecialProcess(int value);
    void ShowBar(float target);
    // Sends a key to the box; how long it flies (0 when no key picture is shown).
    float SpawnCloneKey(eng::GameObject* box);
    eng::Tween m_tweener;  // the bar's fill
    std::vector<std::string> m_availableSkins;
    std::optional<std::string> m_skin;
    std::vector<int> m_gifts;
    bool m_canGetAds = false, m_claimingSkin = false, m_canClick = false, m_live = false;
    int m_chestOpened = 0, m_specialSkinClaimed = 0, m_addKeyState = 0, m_chestOpenedInOnce = 0, m_maxGift = 0;
    eng::RoutineHandle m_showClose;
    eng::Subscriptions m_subs, m_keySub;
};

} // namespace game
