/*
 * Plays short effects over the level and keeps the score board up to date. A coin burst reports
 * its points at once, then spawns texts one after another; each text credits its own share and
 * floats away through FloatingMark, which destroys the object at the end. The score board counts
 * the level time down in a routine that may start only after Initialized(true), and moves its
 * score number towards the model's value with a tween.
 */
#include "scene/hud/HudEffects.h"

#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "engine/assets/Template.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudText.h"
#include "play/hub/LevelServices.h"

namespace game {


// ---- Monster coin burst.

void CoinEffect::DeclareFields(eng::FieldSet<CoinEffect>& f) {
    ENGINE_FIELDS(f, timeDelay, m_coinEffect, m_audioCollect);
}

void CoinEffect::Init(int coins, eng::Transform* parent) {
    // Without coins there is nothing to show or credit, so the effect removes itself before
    // reporting points.
    if (coins <= 0) {
        eng::Destroy(&gameObject());
        return;
    }
    gameObject().SetActive(true);
    transform().SetParent(parent, true);
    GameController::UpdatePointMonster(coins);
    StartRoutine(IBurst(coins, parent));
}

// The parent is held as a Ref because it can be destroyed during the waits; it is looked up again
// for each text.
eng::Routine CoinEffect::IBurst(int coins, eng::Ref<eng::Transform> parent) {
    // One coin is shown as 5. For 47 coins, shown is 235, full 2, rest 35 and count 3, so the
    // texts get 20, 20 and 35 / 5 = 7 coins, 47 in total. The division leaves no remainder, as
    // shown and 100 are both multiples of 5. With 40 coins rest is 0 and no third text appears.
    const int shown = coins * 5;
    int full = shown / 100;
    const int rest = shown % 100;
    int count = full + (rest > 0 ? 1 : 0);
    while (count >= 1) {
        LevelAudio::PlaySound(m_audioCollect);
        if (eng::GameObject* tpl = m_coinEffect.get()) {
            eng::GameObject* text = eng::Templates::Clone(tpl, {.parent = parent.get()});
            if (text) {
                text->SetActive(true);
                if (auto* single = text->GetComponent<CoinSingleEffect>())
                    single->Init(full >= 1 ? kCoinsPerText : rest / 5, transform().position(), parent.get());
            }
        }
        --count;
        --full;
        co_await eng::Wait::Seconds(timeDelay);
    }
    eng::Destroy(&gameObject());
}

// ---- Floating marks.

void FloatingMark::OnDestroy() { seq_.Kill(); }

void FloatingMark::Float(eng::Vec3 position, eng::Transform* parent, float rise) {
    gameObject().SetActive(true);
    transform().SetParent(parent, false);
    // Set after SetParent, which keeps the local values here and would otherwise shift the mark
    // with its new parent.
    transform().setPosition(position);
    transform().setLocalScale({1, 1, 1});
    transform().setLocalRotation(0);
    seq_.Kill();
    seq_ = eng::Tweens::NewSequence();
    seq_.SetTarget(&gameObject());
    seq_.Append(eng::DOMoveY(transform(), position.y + rise, 0.5f));
    eng::Tintable* text = hud::WorldTextOf(gameObject());
    eng::Tintable* sprite = gameObject().GetComponentInChildren<eng::SpriteRenderer>();
    // The first half second is the rise, the second the fade. Without a text the interval fills
    // that second half, so the sprite's fade joins there and not during the rise.
    if (text) seq_.Append(eng::DOFade(*text, 0, 0.5f, &gameObject()));
    else seq_.AppendInterval(0.5f);
    if (sprite) seq_.Join(eng::DOFade(*sprite, 0, 0.5f, &gameObject()));
    eng::Ref<eng::GameObject> self = &gameObject();
    seq_.OnComplete([self] {
        if (eng::GameObject* g = self.get()) {
            // The fades carry this object as their target, so they are ended before it is
            // destroyed.
            eng::Tweens::Kill(g);
            eng::Destroy(g);
        }
    });
}

void CoinSingleEffect::Init(int coins, eng::Vec3 position, eng::Transform* parent) {
    gameObject().SetActive(true);
    // The text shows five times the amount credited: 20 coins read "+100", while UpdateCoin gets
    // 20.
    hud::SetAnyText(gameObject(), "+" + std::to_string(coins * 5));
    // Credited at once, not when the text has faded.
    Float(position, parent, 1.0f);
    GameController::UpdateCoin(coins);
}

void HealthSingleEffect::Init(eng::Vec3 position, eng::Transform* parent) { Float(position, parent, 3.0f); }

// ---- Score board.

void ScoreUI::DeclareFields(eng::FieldSet<ScoreUI>& f) { ENGINE_FIELDS(f, m_textTime, m_textScore); }

void ScoreUI::Awake() {
    // Keeps OnEnable from starting the clock until Initialized(true) has been called.
    m_init = false;
    m_subs.Add(GameController::updateScoreEvent, [this] { OnUpdateScore(); });
}

void ScoreUI::OnDestroy() {
    m_subs.Clear();
    m_scoreTextTween.Kill();
}

void ScoreUI::OnEnable() {
    if (m_init) StartClock();
}

// The clock holds while the board is hidden.
void ScoreUI::OnDisable() { StopAllRoutines(); }

void ScoreUI::Initialized(bool active) {
    // A false value is ignored; it does not stop a clock that is running.
    if (!active) return;
    m_init = true;
    StartClock();
}

void ScoreUI::StartClock() {
    // Stops the previous routine first, so two clocks never count side by side. The seconds come
    // from the model, not from where the old routine stood, and default to 300 when there is no
    // leaderboard score.
    StopRoutine(m_timeCountDown);
    int left = MainModel::leaderboardScore ? MainModel::leaderboardScore->times : 300;
    m_timeCountDown = StartRoutine(ITimeCountDown(left));
}

void ScoreUI::StopTime() { StopRoutine(m_timeCountDown); }

void ScoreUI::ShowTime(int seconds) {
    timeText = TimeExtension::FormatTime(FormatTimeType::MinSec, seconds);
    hud::SetAnyText(m_textTime.get(), timeText);
}

eng::Routine ScoreUI::ITimeCountDown(int seconds) {
    // The starting value is shown but not reported. From 3, the loop reports 2, 1 and 0; from 0 it
    // reports nothing.
    ShowTime(seconds);
    while (seconds > 0) {
        co_await eng::Wait::Seconds(1.0f);
        --seconds;
        ShowTime(seconds);
        GameController::UpdateTimePlaying(seconds);
    }
}

void ScoreUI::OnUpdateScore() {
    m_scoreTextTween.Kill();
    int target = MainModel::leaderboardScore ? MainModel::leaderboardScore->DisplayScore() : 0;
    eng::Ref<ScoreUI> self = this;
    // Starts from the number on screen, so an update in mid-count carries on without a jump. If
    // 150 is showing and the target becomes 200, it runs from 150 to 200.
    m_scoreTextTween = eng::Tweens::Float(static_cast<float>(m_currentScoreDisplay), static_cast<float>(target), 0.5f, [self](float v) {
        ScoreUI* s = self.get();
        if (!s) return;
        s->m_currentScoreDisplay = static_cast<int>(v);
        s->scoreText = std::to_string(s->m_currentScoreDisplay);
        hud::SetAnyText(s->m_textScore.get(), s->scoreText);
    });
    m_scoreTextTween.SetTarget(&gameObject());
}

ENGINE_REGISTER(CoinEffect)
ENGINE_REGISTER(CoinSingleEffect)
ENGINE_REGISTER(HealthSingleEffect)
ENGINE_REGISTER(ScoreUI)
} // namespace game
