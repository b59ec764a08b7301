/*
 * Offers a second chance after a failed run, in two forms. The countdown panels give a limited
 * time to watch a video and revive; the Run and Fly panel animates the progress reached and offers
 * a video for a replay. Rewards act inside the video callback, while closing a panel or letting
 * the countdown run out goes through FailAndLeave. Each click first stops whatever is still
 * running on its panel.
 */
#include "scene/hud/PanelRivive.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudWidgets.h"
#include "play/hub/LevelServices.h"
#include "play/hub/RunRecords.h"

#include <cmath>

namespace game {


namespace {

std::string Percent(int value) { return std::to_string(value) + "%"; }

// The one way out without a revive: the popup closes, then the level is marked failed, then the
// game quits with Fail as the reason.
void FailAndLeave(PopupType popup) {
    MainController::ClosePopup(popup);
    GameController::FailLevel();
    GameController::Quit(QuitGameReason::Fail, true);
}

} // namespace

// ---- Countdown panels.

void RevivePanelCountdown::BindButtons() {
    hud::Bind(m_subs, m_buttonRevive, [this] { RiviveOnclick(); });
    hud::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); });
}

void RevivePanelCountdown::OnDestroy() { m_subs.Clear(); }

void RevivePanelCountdown::StartCountdown() {
    BindButtons();
    // Two countdowns at once would both reach FailAndLeave, so the old one stops first.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(ICountdown());
}

eng::Routine RevivePanelCountdown::ICountdown() {
    int t = kCountdown;
    // Shows the number before waiting, so zero is never displayed from a positive start. Starting
    // at 3 it shows (3), (2) and (1) for a second each, then leaves.
    do {
        timeText = "(" + std::to_string(t) + ")";
        hud::SetText(m_textTime, timeText);
        co_await eng::Wait::Seconds(1.0f);
        --t;
    } while (t > 0);
    FailAndLeave(popup_);
}

void RevivePanelCountdown::RiviveOnclick() {
    LevelAudio::PlaySound("click");
    // Stopped before the video starts; otherwise the count could run out and fail the level while
    // the player is watching.
    StopRoutine(countdown_);
    // Copied to a local so that the callback need not capture this.
    PopupType popup = popup_;
    LevelAds::ShowVideoReward(kPlacement, [popup] {
        GameController::Revive();
        if (MainModel::gameInfo) LevelTracking::Call(LevelTracking::reviveLevel, MainModel::gameInfo->level, MainModel::gameInfo->world);
        MainController::ClosePopup(popup);
    });
}

void RevivePanelCountdown::CloseOnclick() {
    LevelAudio::PlaySound("click");
    StopRoutine(countdown_);
    // Shrinks the panel out of sight at once, ahead of the calls that follow.
    transform().setLocalScale({0, 0, 0});
    FailAndLeave(popup_);
}

void RevivePanelCountdown::DeclareFields(eng::FieldSet<RevivePanelCountdown>& f) {
    ENGINE_FIELDS(f, m_textTime, m_buttonRevive, m_buttonClose);
}

void PanelRivive::DeclareFields(eng::FieldSet<PanelRivive>& f) {
    ENGINE_FIELDS(f, m_ball, m_revive, m_pubScale, m_nativeAdHolderPubscale);
}

void PanelRivive::OnEnable() { GameController::DisableNativeAdPubScale(true); }

void PanelRivive::OnDisable() { GameController::DisableNativeAdPubScale(false); }

void PanelRivive::Start() {
    if (eng::GameObject* pub = m_pubScale.get()) pub->SetActive(RemoteConfig::useAdsPubscale);
    // With the ad block off, the revive block moves to its parent's origin.
    if (!RemoteConfig::useAdsPubscale)
        if (eng::GameObject* block = m_revive.get()) block->transform().setLocalPosition({0, 0, 0});
    ballSkin = MainModel::currentSkin();
    StartCountdown();
}

void PanelRivive::OnAdClicked() {
    if (LevelAds::resumeFromNativeAds) LevelAds::resumeFromNativeAds();
    LevelTracking::Call(LevelTracking::showImpressionPubscaleRivive);
}

// ---- Run and Fly.

void PanelRiviveRunFly::DeclareFields(eng::FieldSet<PanelRiviveRunFly>& f) {
    ENGINE_FIELDS(f, m_ball, m_process, m_rectBox, m_textPercent, m_maxSize, m_buttonReplay, m_buttonClose);
}

void PanelRiviveRunFly::BindButtons() {
    hud::Bind(m_subs, m_buttonReplay, [this] { ReplayOnclick(); });
    hud::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); });
}

void PanelRiviveRunFly::OnDestroy() {
    StopAnimations();
    m_subs.Clear();
}

void PanelRiviveRunFly::Start() {
    BindButtons();
    ballSkin = MainModel::currentSkin();
    // Must precede UpdateProcess, which moves and turns the ball through m_rectBall.
    m_rectBall = m_ball;
    UpdateProcess(M_MAX_DURATION);
}

void PanelRiviveRunFly::StopAnimations() {
    // finalTurn_ is included because it starts from turn_'s completion and may be the one still
    // running.
    for (eng::Tween* t : {&fill_, &count_, &move_, &turn_, &finalTurn_}) t->Kill();
}

void PanelRiviveRunFly::UpdateProcess(float maxTime) {
    StopAnimations();
    float p = MainModel::gameInfo ? std::clamp(MainModel::gameInfo->progressMode, 0.0f, 1.0f) : 0.0f;
    // Time grows with progress, so the pace is the same for every run: with maxTime 2, a progress
    // of 0.5 takes 1 second.
    float duration = p * maxTime;
    ShowPercent(0);
    ShowFill(0);
    auto setX = [](const eng::Ref<eng::GameObject>& ref, float x) { hud::SetAnchored(ref, x, std::nullopt); };
    setX(m_rectBall, 0);
    setX(m_rectBox, 0);
    if (duration <= 0) return;  // nothing covered: 0 % at once

    eng::Ref<PanelRiviveRunFly> self(this);
    fill_ = eng::Tweens::Float(0, p, duration, [self](float v) {
        if (auto* s = self.get()) s->ShowFill(v);
    });
    // Cut down, not rounded: 0.456 gives 45.
    int percent = static_cast<int>(p * 100);
    count_ = eng::Tweens::Float(0, static_cast<float>(percent), duration, [self](float v) {
        if (auto* s = self.get()) s->ShowPercent(static_cast<int>(v));
    });
    float x = p * m_maxSize;
    move_ = eng::Tweens::Float(0, x, duration, [self, setX](float v) {
        if (auto* s = self.get()) {
            setX(s->m_rectBall, v);
            setX(s->m_rectBox, v);
        }
    });
    // duration / maxTime is p again, and maxTime cannot be zero here because duration would have
    // been zero too. If the constants were 4 and 360, half the way would give -720.
    float turn = -(duration / maxTime) * M_MAX_AROUND_BALL * M_MAX_ROTATION_BALL;
    auto rotate = [self](float deg) {
        if (auto* s = self.get())
            if (eng::GameObject* ball = s->m_rectBall.get()) ball->transform().setLocalRotation(deg);
    };
    turn_ = eng::Tweens::Float(0, turn, duration, rotate);
    // Wherever the roll stopped, the ball then takes 0.2 seconds to settle at
    // -M_MAX_ROTATION_BALL.
    turn_.OnComplete([self, rotate, turn] {
        if (auto* s = self.get())
            s->finalTurn_ = eng::Tweens::Float(turn, -static_cast<float>(M_MAX_ROTATION_BALL), 0.2f, rotate).SetEase(eng::Ease::Linear);
    });
    // Equal durations and linear easing keep the bar, the number, the ball and the box in step.
    for (eng::Tween* t : {&fill_, &count_, &move_, &turn_}) t->SetEase(eng::Ease::Linear).SetTarget(this);
}

void PanelRiviveRunFly::ShowPercent(int value) {
    percentText = Percent(value);
    hud::SetText(m_textPercent, percentText);
}

void PanelRiviveRunFly::ShowFill(float amount) {
    fillAmount = amount;
    hud::SetFill(m_process, amount);
}

std::string PanelRiviveRunFly::GetPlacementName() {
    PlayMode mode = run::CurrentMode();
    if (mode == PlayMode::Run) return "WATCH_AD_REPLAY_RUN";
    if (mode == PlayMode::Fly) return "WATCH_AD_REPLAY_FLY";
    return "";
}

void PanelRiviveRunFly::ReplayOnclick() {
    LevelAudio::PlaySound("click");
    StopAnimations();
    LevelAds::ShowVideoReward(GetPlacementName(), [] {
        // Set ahead of RestartGame so that the flag is already up while the level restarts.
        MainModel::isReplayMode = true;
        GameController::RestartGame(true);
        // Looked up after the restart, so the tracked level and mode are those the restart left in
        // place.
        if (MainModel::gameInfo) {
            const GameInfo& info = *MainModel::gameInfo;
            if (info.playMode == PlayMode::Fly) LevelTracking::Call(LevelTracking::watchAdReplayFly, info.level);
            else if (info.playMode == PlayMode::Run) LevelTracking::Call(LevelTracking::watchAdReplayRun, info.level);
        }
        MainController::ClosePopup(PopupType::ReviveRunFly);
    });
}

void PanelRiviveRunFly::CloseOnclick() {
    LevelAudio::PlaySound("click");
    // Ends the tweens before the panel shrinks and leaves, including a final turn under way.
    StopAnimations();
    transform().setLocalScale({0, 0, 0});
    FailAndLeave(PopupType::ReviveRunFly);
}

ENGINE_REGISTER(PanelRivive)
ENGINE_REGISTER(PanelReviveRedBlue)
ENGINE_REGISTER(PanelRiviveRunFly)
} // namespace game
