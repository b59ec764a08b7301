// Every skin the game can give a player has its look on the ball: the store's lists, the unique
// skins, the Ramadan rescues, the daily-reward skins and every skin a level object hands out (a
// rescued ball, a skin by video). A skin without one shows the bare ball and logs "has no skin".
#include "core/GameConstant.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json Read(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in, nullptr, false);
}

bool IsId(const Json& v) {
    if (v.is_number_integer()) return v.get<long long>() >= 0;
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

std::string Id(const Json& v) { return v.is_string() ? v.get<std::string>() : std::to_string(v.get<long long>()); }

// Every member named one of `names` anywhere under `j`, with where it was found.
void Collect(const Json& j, const std::set<std::string>& names, const std::string& where, std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (names.count(it.key()) && IsId(it.value())) out.emplace(Id(it.value()), where + " (" + it.key() + ")");
            Collect(it.value(), names, where, out);
        }
    } else if (j.is_array()) {
        for (const Json& v : j) Collect(v, names, where, out);
    }
}

TEST(SkinLooks, EverySkinTheGameCanGiveHasItsLookOnTheBall) {
    const fs::path assets = GAME_ASSETS_DIR;
    std::set<std::string> looks;
    const Json ball = Read(assets / "skeletons/ball.json");
    ASSERT_TRUE(ball.contains("skins"));
    for (const Json& s : ball["skins"]) looks.insert(s.value("name", ""));

    std::map<std::string, std::string> granted;  // id -> where it comes from
    Collect(Read(assets / "config/store.json"), {"skin"}, "store.json", granted);
    Collect(Read(assets / "config/unique-skin.json"), {"skinID"}, "unique-skin.json", granted);
    Collect(Read(assets / "config/game.json"), {"rescueSkinId"}, "game.json", granted);
    granted.emplace(game::GameConstant::DAILY_SKIN_2, "the daily reward");
    granted.emplace(game::GameConstant::DAILY_SKIN_5, "the daily reward");
    for (const char* folder : {"objects", "levels"})
        for (const auto& e : fs::recursive_directory_iterator(assets / folder))
            if (e.path().extension() == ".json") Collect(Read(e.path()), {"m_skin"}, fs::relative(e.path(), assets).string(), granted);
    ASSERT_GE(granted.size(), 20u) << "the walk found too few skins to be the shipped content";

    for (const auto& [id, where] : granted) EXPECT_TRUE(looks.count(id)) << "skin " << id << " from " << where << " has no look";
}

} // namespace
