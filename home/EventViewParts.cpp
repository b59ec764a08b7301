/*
 * Lays out the widgets of a side view, moves balls between its islands and animates a level's
 * coins into the purse. BuildPanel returns plain pointers to what it made and hands the CoinRain
 * the holder, start point and coin icon it has just placed. A rain is one routine: the coins drop
 * first, then leave one after another, and each landing passes a total to
 * MainController::SimulateUpdateCoin. The purse text is written by a handler of updateCoinEvent,
 * registered in the Subscriptions the caller passes in.
 */
#include "home/EventViewParts.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/platform/Device.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeRules.h"
#include "home/HomeUi.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

using namespace homeui;

// ---- the coin rain -----------------------------------------------------------------------------

void CoinRain::DeclareFields(eng::FieldSet<CoinRain>& f) {
    // Only the scene references and sound names are listed; the coins, totals and running flag
    // belong to a single rain.
    ENGINE_FIELDS(f, m_coinCompleteHolder, m_coinLevelStartPos, m_coinCompleteFinishPos, m_audioRainCoin,
        m_audioCollectCoin);
}

// Restarts rather than queues: Stop ends a rain still under way and destroys its coins before the
// new routine begins. A count of zero or less returns before that, so it leaves a running rain and
// the last shown totals alone.
void CoinRain::CreateCompleteCoin(int count) {
    if (count <= 0) return;
    Stop();
    // Set before StartRoutine, because IRain clears the flag itself when it finds no template and
    // a later write here could undo that.
    m_running = true;
    m_shown.clear();
    m_routine = StartRoutine(IRain(count));
}

// The routine is stopped first, so it cannot go on walking m_coins while the list is emptied.
// m_shown is kept, so shown() can still be read afterwards. With no coins left the loop does
// nothing, which lets OnDisable call this at any time.
void CoinRain::Stop() {
    StopRoutine(m_routine);
    m_running = false;
    for (auto& c : m_coins)
        if (eng::GameObject* g = c.get()) eng::Destroy(g);
    m_coins.clear();
}

// Coins appear 0.05 s apart, then take off 0.1 s apart and fly for 0.8 s. For 20 coins that is
// about 1.0 + 0.1 + 1.9 + 0.8 = 3.8 s until the last one lands.
eng::Routine CoinRain::IRain(int count) {
    eng::GameObject* holder = m_coinCompleteHolder.get();
    eng::Transform* coinTemplate = holder ? holder->transform().Find("coin") : nullptr;
    if (!holder || !coinTemplate) {
        // Without this, raining() would stay true after a rain that never began.
        m_running = false;
        co_return;
    }
    SoundManager::PlaySound(m_audioRainCoin);
    const int n = RainIcons(count);
    // A holder without a RectTransform gives an empty area, and all the coins then drop onto its
    // local origin.
    const eng::Rect area = holder->GetComponent<eng::RectTransform>() ? holder->GetComponent<eng::RectTransform>()->rect() : eng::Rect{};
    const eng::Vec3 start = m_coinLevelStartPos ? m_coinLevelStartPos->transform().position() : holder->transform().position();
    for (int i = 0; i < n; ++i) {
        // A copy of the template's look.
        auto* look = coinTemplate->gameObject().GetComponent<eng::Image>();
        auto* lrt = coinTemplate->gameObject().GetComponent<eng::RectTransform>();
        const eng::Vec2 size = lrt ? eng::Vec2{lrt->rect().width, lrt->rect().height} : eng::Vec2{48, 48};
        eng::Image* img = Box(&holder->transform(), "rain-coin", kCenter, {0, 0}, size, kGold, look ? look->m_Shape.get() : eng::ImageShape::Circle);
        if (look) img->setColor(look->color());
        eng::GameObject* coin = &img->gameObject();
        // The start is a world position, while the drop below runs in the holder's local space, so
        // the coin has to be a child of the holder already.
        coin->transform().setPosition(start);
        // Ranges run half the size to each side of the local origin: a 700 by 300 holder gives x
        // from -350 to 350 and y from -150 to 150.
        const eng::Vec3 to{eng::Random::Range(-area.width / 2, area.width / 2), eng::Random::Range(-area.height / 2, area.height / 2), 0};
        eng::DOLocalMove(coin->transform(), to, 0.1f).SetTarget(coin);
        m_coins.emplace_back(coin);
        co_await eng::Wait::Seconds(0.05f);
    }
    co_await eng::Wait::Seconds(0.1f);
    // The flight: the level's pay is already in the saved total.
    const std::vector<int> steps = RainSteps(count, MainModel::totalCoin);
    const eng::Vec3 finish = m_coinCompleteFinishPos ? m_coinCompleteFinishPos->transform().position() : start;
    // Shared with the landing callbacks, which may run after the routine and its locals are gone.
    auto landed = std::make_shared<int>(0);
    // The callbacks hold this reference instead of a bare this, so a component destroyed during
    // the flight is noticed.
    eng::Ref<CoinRain> self = this;
    for (std::size_t k = 0; k < m_coins.size(); ++k) {
        eng::GameObject* coin = m_coins[k].get();
        if (coin) {
            const eng::Vec3 from = coin->transform().position();
            // Both lists get their length from RainIcons(count), so coin k normally has its own
            // step; the total is only the fallback.
            const int step = k < steps.size() ? steps[k] : MainModel::totalCoin;
            eng::Ref<eng::GameObject> ref = coin;
            std::string collect = m_audioCollectCoin;
            eng::DOPath(coin->transform(), {from + eng::Vec3{-40, 40, 0}, finish}, 0.8f, eng::PathType::CatmullRom)
                .SetEase(eng::Ease::InCubic)
                .SetTarget(coin)
                .OnComplete([self, ref, step, collect, landed] {
                    SoundManager::PlaySound(collect);
                    if (eng::GameObject* g = ref.get()) {
                        eng::DOScale(g->transform(), 3.0f, 0.5f).SetTarget(g);
                        // The delay matches the 0.5 s of the scaling, so the coin finishes growing
                        // before it goes.
                        eng::Destroy(g, 0.5f);
                    }
                    // The record needs the component, but the counter is updated even when the
                    // component is gone.
                    if (CoinRain* r = self.get()) r->m_shown.push_back(step);
                    MainController::SimulateUpdateCoin(step);
                    ++*landed;
                });
        } else {
            // A coin already gone counts as landed, otherwise the wait below would run to its
            // limit.
            ++*landed;
        }
        co_await eng::Wait::Seconds(0.1f);
    }
    // A coin destroyed in flight never lands: give up after its flight and fade.
    for (float waited = 0; *landed < static_cast<int>(m_coins.size()) && waited < 2.0f; waited += eng::Time::deltaTime())
        co_await eng::Wait::NextFrame{};
    // Only the references are dropped here; each landing has already scheduled the destruction of
    // its own coin.
    m_coins.clear();
    m_running = false;
}

ENGINE_REGISTER(CoinRain)

// ---- the panel ---------------------------------------------------------------------------------

namespace viewparts {

// A square screen counts as wide, since the comparison is strict.
bool TallScreen() { return eng::Device::screenHeight() > eng::Device::screenWidth(); }

// The panel comes back hidden, with play visible and retry, both banners and the countdown
// switched off; the caller turns on what its state needs. TallScreen is read once here, so the
// layout does not follow a later rotation.
Panel BuildPanel(eng::Transform* root, const std::string& title, const char* color, eng::Subscriptions& subs) {
    Panel v;
    const bool tall = TallScreen();
    v.panel = Fill(root, "panel");
    eng::Transform* p = &v.panel->transform();
    v.background = v.panel->AddComponent<eng::Image>();
    v.background->setColor(Hex(color));
    v.background->m_RaycastTarget = true;  // the home stays behind it
    Box(p, "top-bar", kTop, {0, -62}, {tall ? 1040.0f : 1880.0f, 104}, kPanel, eng::ImageShape::RoundedRectangle, 30);
    v.back = ButtonBox(p, "button-back", kTopLeft, {110, -62}, {180, 84}, kRed, "BACK", 38);
    // On a screen held upright the purse and the stars take a second row under the title.
    const float row = tall ? -150.0f : -62.0f;
    v.title = Label(p, "title", kTop, {tall ? 40.0f : -300.0f, -62}, {tall ? 560.0f : 560.0f, 90}, title, tall ? 48 : 54, kGold);
    v.coinIcon = &Box(p, "coin-icon", kTop, {tall ? -200.0f : 230.0f, row}, {56, 56}, kGold, eng::ImageShape::Circle)->gameObject();
    v.coinText = Label(p, "text-coin", kTop, {tall ? -80.0f : 350.0f, row}, {180, 70}, std::to_string(MainModel::totalCoin), 40, kGold,
                       eng::TextAnchor::MiddleLeft);
    Box(p, "star-icon", tall ? kTop : kTopRight, {tall ? 130.0f : -230.0f, row}, {56, 56}, kGold, eng::ImageShape::Star);
    v.starText = Label(p, "text-star", tall ? kTop : kTopRight, {tall ? 230.0f : -120.0f, row}, {140, 70}, "0", 40, kWhite, eng::TextAnchor::MiddleLeft);
    // Caption and timer share this parent, so one SetActive shows or hides both.
    v.countdown = Node(p, "countdown", kTop, {0, tall ? -235.0f : -150.0f}, {600, 60});
    Label(&v.countdown->transform(), "caption", kCenter, {-120, 0}, {260, 60}, "ENDS IN", 34, kWhite);
    v.timerText = Label(&v.countdown->transform(), "text-timer", kCenter, {120, 0}, {260, 60}, "", 40, kGold);
    v.countdown->SetActive(false);
    v.islands = Node(p, "islands", kCenter, {0, tall ? -40.0f : 0.0f}, {tall ? 1000.0f : 1800.0f, tall ? 1300.0f : 560.0f});
    v.win = &Label(p, "banner-win", kTop, {0, tall ? -320.0f : -220.0f}, {900, 90}, "LEVEL COMPLETE!", 64, kGold)->gameObject();
    v.fail = &Label(p, "banner-fail", kTop, {0, tall ? -320.0f : -220.0f}, {900, 90}, "LEVEL FAILED", 64, kRed)->gameObject();
    v.win->SetActive(false);
    v.fail->SetActive(false);
    v.play = ButtonBox(p, "button-play", kBottom, {0, 130}, {420, 130}, kGreen, "Play", 56);
    v.retry = ButtonBox(p, "button-retry", kBottom, {0, 130}, {420, 130}, "#F4A261", "RETRY", 56);
    // Retry sits exactly where play does, so only one of the two should be active at a time.
    v.retry->gameObject().SetActive(false);
    v.buy = ButtonBox(p, "button-buy", kBottomRight, {-170, 130}, {240, 100}, "#9B5DE5", "SKINS", 40);
    // The coin rain drops into the middle and flies into the view's purse.
    auto* holder = Node(p, "coin-holder", kCenter, {0, 0}, {700, 300});
    // IRain finds this child by its name "coin" and copies its shape, colour and size. It stays
    // hidden because it is only a pattern.
    Box(&holder->transform(), "coin", kCenter, {0, 0}, {48, 48}, kGold, eng::ImageShape::Circle)->gameObject().SetActive(false);
    auto* start = Node(p, "coin-start", kCenter, {0, 0}, {10, 10});
    v.rain = v.panel->AddComponent<CoinRain>();
    v.rain->m_coinCompleteHolder = holder;
    v.rain->m_coinLevelStartPos = start;
    v.rain->m_coinCompleteFinishPos = v.coinIcon;
    eng::Text* coins = v.coinText;
    // The handler keeps a reference, not the pointer, so a coin event that arrives after the text
    // is destroyed does nothing.
    eng::Ref<eng::Text> coinRef = coins;
    subs.Add(MainController::updateCoinEvent, [coinRef](int c) {
        if (eng::Text* t = coinRef.get()) t->setText(std::to_string(c));
    });
    v.panel->SetActive(false);
    return v;
}

// Recolours the body only; the eyes are separate child images and stay white.
void WearSkin(eng::Image* ball, const std::string& skin) {
    if (ball) ball->setColor(Hex(SkinColor(skin)));
}

// The eyes scale with the ball: at size 90 they sit 15.3 to each side and 10.8 up, and measure
// 14.4 by 19.8.
eng::Image* MakeBall(eng::Transform* parent, const std::string& name, const std::string& skin, float size) {
    eng::Image* ball = Box(parent, name, kCenter, {0, 0}, {size, size}, SkinColor(skin), eng::ImageShape::Circle);
    // Two eyes, so a ball reads as the player's ball.
    Box(&ball->transform(), "eye-l", kCenter, {-size * 0.17f, size * 0.12f}, {size * 0.16f, size * 0.22f}, kWhite, eng::ImageShape::Circle);
    Box(&ball->transform(), "eye-r", kCenter, {size * 0.17f, size * 0.12f}, {size * 0.16f, size * 0.22f}, kWhite, eng::ImageShape::Circle);
    return ball;
}

// Positions are centred on the container's origin, and the gap shrinks once the islands no longer
// fit. Tall with n = 4: the step is min(260, 300) = 260, so y runs 390, 130, -130, -390. No
// islands gives the origin.
eng::Vec2 IslandPlace(int i, int n) {
    if (n <= 0) return {};
    if (TallScreen()) {
        // Down the screen, swinging left and right.
        const float step = std::min(260.0f, 1200.0f / std::max(n, 1));
        return {(i % 2 == 0 ? -190.0f : 190.0f), (n - 1) * step / 2 - i * step};
    }
    // With n = 5 the step is 340 and x runs from -680 to 680; with n = 10 it shrinks to 170.
    const float step = std::min(340.0f, 1700.0f / std::max(n, 1));
    return {-(n - 1) * step / 2 + i * step, (i % 2 == 0 ? -60.0f : 60.0f)};
}

void PlaceOn(eng::GameObject& ball, eng::Transform& parent) {
    // A jump still running would otherwise go on moving the ball away from its new place.
    eng::DOKill(ball);
    ball.transform().SetParent(&parent, false);
    ball.transform().setLocalPosition({0, 0, 0});
    ball.SetActive(true);
}

// Any earlier tween on the ball is killed first, so two jumps never pull at it together. The z of
// `local` is ignored.
void JumpTo(eng::GameObject& ball, eng::Transform& parent, eng::Vec3 local, float height, float time, eng::Ease ease, std::function<void()> landed) {
    eng::DOKill(ball);
    ball.transform().SetParent(&parent, true);
    // The jump's height is given in canvas units; the hop rises that far above the higher end.
    eng::DOLocalJump(ball.transform(), {local.x, local.y, 0}, height * 12, 1, time)
        .SetEase(ease)
        .SetTarget(&ball)
        .OnComplete([landed = std::move(landed)] {
            // Calling an empty std::function throws, so callers may pass none.
            if (landed) landed();
        });
}

void SetButtonLabel(eng::Button* b, const std::string& text) {
    if (b) SetLabel(&b->gameObject(), text);
}

} // namespace viewparts
} // namespace game
