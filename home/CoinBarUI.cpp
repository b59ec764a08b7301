#include "home/CoinBarUI.h"

#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/platform/Format.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
const std::string kNoText;
std::string Grouped(int v) { return eng::Format::Number(static_cast<long long>(v), "N0", GameUtils::GetLanguageString(eng::Device::systemLanguage())); }
} // namespace

void CoinBarUI::Awake() { m_subs.Add(MainController::updateCoinEvent, this, &CoinBarUI::OnUpdateCoin); }

const std::string& CoinBarUI::text() const { return m_textCoin ? m_textCoin->text() : kNoText; }

void CoinBarUI::OnUpdateCoin(int asked) {
    StopRoutine(m_coinTween);
    const int coin = m_purse.Target(asked, m_currentCoins, MainModel::totalCoin);
    // A home that opens with coins on their way shows the total before them at once: the counter
    // counts up once, as they land.
    if (!m_shownOnce && m_purse.held > 0) m_currentCoins = coin;
    m_shownOnce = true;
    if (coin == m_currentCoins) {
        if (eng::Text* t = m_textCoin.get()) t->setText(Grouped(coin));
        return;
    }
    // Counts from the figure shown to the new one in a second.
    m_coinTween = StartRoutine([](CoinBarUI* bar, int from, int to) -> eng::Routine {
        float t = 0;
        while (t < 1) {
            co_await eng::Wait::NextFrame{};
            t = std::min(1.0f, t + eng::Time::deltaTime());
            bar->m_currentCoins = from + static_cast<int>(std::lround((to - from) * t));
            if (eng::Text* x = bar->m_textCoin.get()) x->setText(Grouped(bar->m_currentCoins));
        }
    }(this, m_currentCoins, coin));
}

ENGINE_REGISTER(CoinBarUI)
} // namespace game
