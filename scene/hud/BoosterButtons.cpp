/*
 * Keeps a booster button in step with the stored amount and runs the timed fly bonus offer. The
 * booster button caches the amount, spends from the cache on a tap and writes it back, and reads
 * it anew when the sold-out event fires. The bonus opens when the flower's flight ends and closes
 * on timeout, on the activeDezEzurEvent or after the rewarded video.
 */
#include "scene/hud/BoosterButtons.h"
#include "engine/ui/Selectable.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudText.h"
#include "scene/hud/HudWidgets.h"
#include "play/hub/LevelServices.h"
#include "play/hub/RunRecords.h"
#include "services/TrackingManager.h"

namespace game {


// ---- Booster button.

void ButtonUseBooster::DeclareFields(eng::FieldSet<ButtonUseBooster>& f) {
    ENGINE_FIELDS(f, m_type, m_amountText, m_content);
}

void ButtonUseBooster::Awake() {
    m_subs.Add(GameController::updateSoldOutBoosterEvent, [this] {
        ReadAmount();
        Refresh();
    });
    // The tap is bound once, to whatever object Shown returns at this moment.
    if (eng::Button* b = TapTarget()) m_subs.Add(b->onClick, [this] { UseOnClick(); });
}

eng::GameObject& ButtonUseBooster::Shown() const { return m_content.get() ? *m_content.get() : gameObject(); }

eng::Button* ButtonUseBooster::TapTarget() const { return Shown().GetComponent<eng::Button>(); }

void ButtonUseBooster::OnDestroy() { m_subs.Clear(); }

void ButtonUseBooster::ReadAmount() {
    ConfigLoader* config = ConfigLoader::instance.get();
    // A current skin that contains this booster makes it unlimited. Without a loaded config the
    // button falls back to the counted amount.
    m_unlimit = config && config->uniqueSkinConfig.SkinContainSkill(MainModel::currentSkin(), m_type);
    m_amount = PlayerPrefController::GetBoosterAmount(m_type);
}

void ButtonUseBooster::Start() {
    ReadAmount();
    PlayMode mode = run::CurrentMode();
    // Run and Fly levels hide the button whatever the amount. The mode is read once, here.
    m_hasMode = mode == PlayMode::Run || mode == PlayMode::Fly;
    Refresh();
}

void ButtonUseBooster::Refresh() {
    amountText = m_unlimit ? kUnlimited : std::to_string(m_amount);
    hud::SetAnyText(m_amountText.get(), amountText);
    shown = (m_amount > 0 || m_unlimit) && !m_hasMode;
    // Hiding the button's own object keeps this component alive for the store's next change.
    Shown().SetActive(shown);
}

void ButtonUseBooster::UseOnClick() {
    if (m_amount > 0 || m_unlimit) {
        // Unlimited use leaves the stored amount alone. A counted use is saved before UseBooster
        // runs, so anything reading the amount from there on gets the reduced one.
        if (!m_unlimit) {
            --m_amount;
            PlayerPrefController::SetBoosterAmount(m_type, m_amount);
        }
        GameController::UseBooster(m_type);
    } else {
        m_amount = 0;
        PlayerPrefController::SetBoosterAmount(m_type, 0);
    }
    Refresh();
}

// ---- Fly bonus.

void FlowerPetFlyBonus::DeclareFields(eng::FieldSet<FlowerPetFlyBonus>& f) {
    ENGINE_FIELDS(f, m_time, m_progress, m_processImage);
}

void FlowerPetFlyBonus::Awake() {
    m_actived = false;
    m_subs.Add(GameController::flowerFlyEndEvent, [this] { OnFlyEnd(); });
    m_subs.Add(GameController::activeDezEzurEvent, [this](bool active, std::string, std::string) {
        if (active) Hide();
    });
    if (eng::GameObject* p = m_progress.get())
        if (auto* b = p->GetComponent<eng::Button>()) m_subs.Add(b->onClick, [this] { WatchAdsOnClick(); });
}

void FlowerPetFlyBonus::OnDestroy() {
    m_countdownTween.Kill();
    m_subs.Clear();
}

bool FlowerPetFlyBonus::offered() const { return m_progress.get() && m_progress->activeSelf(); }

void FlowerPetFlyBonus::SetFill(float v) {
    fill = v;
    hud::SetFill(m_processImage, v);
}

void FlowerPetFlyBonus::OnFlyEnd() {
    // Hide doesn't clear this flag, so a second flight doesn't bring the offer back.
    if (m_actived) return;
    m_actived = true;
    hud::Show(m_progress.get(), true);
    SetFill(1);
    m_countdownTween.Kill();
    eng::Ref<FlowerPetFlyBonus> self = this;
    // The fill falls evenly: with m_time at 10, it stands at 0.75 after 2.5 seconds. Both
    // callbacks look the component up through the reference, as it may be gone by then.
    m_countdownTween = eng::Tweens::Float(1, 0, m_time, [self](float v) {
        if (FlowerPetFlyBonus* s = self.get()) s->SetFill(v);
    });
    m_countdownTween.SetEase(eng::Ease::Linear).SetTarget(&gameObject()).OnComplete([self] {
        if (FlowerPetFlyBonus* s = self.get()) s->Hide();
    });
}

void FlowerPetFlyBonus::Hide() {
    m_countdownTween.Kill();
    hud::Show(m_progress.get(), false);
}

void FlowerPetFlyBonus::WatchAdsOnClick() {
    eng::Ref<FlowerPetFlyBonus> self = this;
    LevelAds::ShowVideoReward(kPlacement, [self] {
        // The water is granted even if this component disappeared during the video; only hiding
        // the offer needs it.
        for (int i = 0; i < kWaterPortions; ++i) GameController::CollectFlowerPetWater(false);
        if (FlowerPetFlyBonus* s = self.get()) s->Hide();
        TrackingManager::WatchAds(kPlacement);
    });
}

ENGINE_REGISTER(ButtonUseBooster)
ENGINE_REGISTER(FlowerPetFlyBonus)
} // namespace game
