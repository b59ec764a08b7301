/*
 * Gives the shared event map what it needs to show the two-ball levels: mode, title and colour,
 * the level paths, the player's progress, points and stars. It stores none of this itself; the
 * data is read from ConfigLoader and MainModel when the base class asks.
 */
#include "home/RedBlueViewManager.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"

namespace game {

EventMapView::Config RedBlueViewManager::Mode() const {
    Config c;
    c.mode = PlayMode::RedBlue;
    c.title = "RED & BLUE";
    c.color = "#3B1F4D";
    c.twoBalls = true;
    c.playAfterWin = true;
    c.backClearsResult = true;
    return c;
}

std::vector<EventMapLevel> RedBlueViewManager::Levels() const {
    std::vector<EventMapLevel> out;
    if (ConfigLoader* cl = ConfigLoader::instance.get())
        for (const auto& l : cl->redBlueLevelList()) out.push_back({l.level.levelPath, std::string()});
    return out;
}

int RedBlueViewManager::Progress() const {
    // Without a ConfigLoader the map stands at 0, which fits the empty list from Levels.
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->redBlueMapLevel() : 0;
}

std::vector<int> RedBlueViewManager::Points() const { return ConfigLoader::LoadRedBluePoints(); }
int RedBlueViewManager::TotalStars() const { return MainModel::GetTotalRedBlueStars(); }
eng::Event<>& RedBlueViewManager::ShowEvent() { return MainController::showRedBlueViewEvent; }

ENGINE_REGISTER(RedBlueViewManager)
} // namespace game
