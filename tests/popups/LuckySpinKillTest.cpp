// The lucky spin stopped dead at every save of a spin: before the wheel starts, while it turns
// and after it stops. The next start's wheel then has taken the ticket once and paid the prize
// once, whichever moment the game died at; a kill while the wheel turns hands the mega wheel its
// turn after the prize is shown.
#include "tests/engine/platform/TempDir.h"
#include "tests/popups/PopupFixture.h"
#include "tests/support/StopAtEachCommit.h"

#include "core/LuckySpinPrize.h"
#include "core/PlayerPrefController.h"
#include "popups/PopupLuckySpin.h"

#include <fmt/format.h>

using eng::PrefStore;
using game::MainModel;
using game::PopupType;

namespace {

class LuckySpinKill : public test::PopupTest {
protected:
    static std::string Totals() {
        using game::BoosterType;
        using game::PlayerPrefController;
        return fmt::format("tickets {} coins {} hearts {} tokens {} magnets {} potions {} skins {} owed {}", MainModel::spinQuatity,
                           MainModel::totalCoin, MainModel::totalHeart, MainModel::totalAdsToken,
                           PlayerPrefController::GetBoosterAmount(BoosterType::Magnet),
                           PlayerPrefController::GetBoosterAmount(BoosterType::GoldPotion), MainModel::unlockSkins.size(),
                           PrefStore::HasKey(game::LuckySpinPrize::KEY));
    }

    // A new start on the saved game opens the wheel (which pays what a spin left owed), and once more.
    std::string Restart(const std::string& dir) {
        PrefStore::OpenDirectory(dir);
        MainModel::Reset();
        MainModel::LoadUserInfo();
        const bool owed = PrefStore::HasKey(game::LuckySpinPrize::KEY);
        auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
        Seconds(2.0f);
        if (owed) {
            EXPECT_TRUE(spin && spin->megaTurn()) << "the prize shown, the mega wheel has its turn";
            EXPECT_TRUE(Shown(spin, "panel/result"));
            if (spin) EXPECT_EQ(game::PopupLuckySpin::CodeUnderPointer(Part(spin, "panel/wheel")), spin->reward()) << "the wheel shows it";
        }
        Close(PopupType::LuckySpin);
        const std::string once = Totals();
        Open<game::PopupLuckySpin>(PopupType::LuckySpin);
        Seconds(2.0f);
        Close(PopupType::LuckySpin);
        EXPECT_EQ(Totals(), once) << "paid once";
        PrefStore::Close();
        return once;
    }

    test::TempDir tmp;
};

TEST_F(LuckySpinKill, AStopAtAnySaveOfASpinTakesTheTicketOnceAndPaysThePrizeOnce) {
    const auto start = tmp / "start";
    PrefStore::OpenDirectory(start.string());
    MainModel::UpdateSpin(2 - MainModel::spinQuatity);
    MainModel::UpdateTotalCoin(1000 - MainModel::totalCoin);
    MainModel::SaveAllInfo();
    PrefStore::Close();
    const std::string before = Restart(start.string());
    ASSERT_NE(before.find("tickets 2 "), std::string::npos) << before;

    const auto work = tmp / "runs";
    std::filesystem::create_directories(work);
    const test::StopsSeen seen = test::StopAtEachCommit(
        start, work,
        [&] {
            MainModel::Reset();
            MainModel::LoadUserInfo();
            auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
            Tap(spin, "panel/button-spin");
            Seconds(3.0f);  // the wheel turns
            Seconds(4.0f);  // it has stopped and paid
            Close(PopupType::LuckySpin);
        },
        [&](const std::string& dir) { return Restart(dir); });
    ASSERT_FALSE(seen.states.empty());
    const std::string& after = seen.states.back();
    EXPECT_NE(after.find("tickets 1 "), std::string::npos) << after;
    EXPECT_NE(after.find("owed false"), std::string::npos) << after;
    EXPECT_NE(after, before) << "the spin paid nothing";
    for (std::size_t i = 0; i < seen.states.size(); ++i)
        EXPECT_TRUE(seen.states[i] == before || seen.states[i] == after)
            << "stopped after commit " << i + 1 << ": " << seen.states[i] << "\nbefore: " << before << "\nafter:  " << after;
    EXPECT_NE(std::find(seen.states.begin(), seen.states.end() - 1, after), seen.states.end() - 1)
        << "no stop came while the wheel turned";
}

} // namespace
