// Saved values: each input line "key<TAB>type<TAB>value" is a row of the preference store as a
// damaged or foreign writer may leave it; the player's data, the progress and the keyed families
// are read from it, gains are added near the largest count, and the whole set is written back.
#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "engine/platform/PrefStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::vector<eng::PrefBackend::Row> rows;
    std::istringstream in(fuzz::Text(data, size));
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string key, type, value;
        if (!std::getline(l, key, '\t') || !std::getline(l, type, '\t')) continue;
        std::getline(l, value);
        rows.push_back({key, static_cast<eng::PrefBackend::Type>(type.empty() ? 0 : type[0] - '0'), value});
    }
    auto backend = std::make_unique<eng::MemoryPrefBackend>();
    backend->Commit(rows, {}, true);
    eng::PrefStore::Open(std::move(backend));

    game::MainModel::LoadUserInfo();
    using PPC = game::PlayerPrefController;
    PPC::GetSoldOutList();
    PPC::GetGotUniqueSkin();
    PPC::GetAllPlayedCutscene();
    PPC::GetHistoryLevel(0);
    PPC::GetBoosterAmount(game::BoosterType::Magnet);
    game::ConfigLoader::LoadRamadanPoints();
    game::ConfigLoader::LoadRedBluePoints();
    game::MainModel::GetTotalRamadanStars();
    // Gains and spends at the ends of the range hold there.
    for (int delta : {std::numeric_limits<int>::max(), 1000, std::numeric_limits<int>::min(), -1}) {
        game::MainModel::UpdateTotalCoin(delta);
        game::MainModel::UpdateHeart(delta);
        game::MainModel::UpdateSpin(delta);
        game::MainModel::UpdateTotalAdsToken(delta);
    }
    game::MainModel::SaveAllInfo();
    eng::PrefStore::Close();
    return 0;
}
