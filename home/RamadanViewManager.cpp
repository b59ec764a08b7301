/*
 * Answers the questions of the EventMapView base for the Ramadan mode, reading levels, progress
 * and points through ConfigLoader and the star total through MainModel.
 */
#include "home/RamadanViewManager.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"

namespace game {

EventMapView::Config RamadanViewManager::Mode() const {
    Config c;
    c.mode = PlayMode::Ramadan;
    c.title = "RAMADAN";
    c.color = "#2B2350";
    // RamadanEventView leaves this flag at its default; the other fields set here differ only in
    // value.
    c.countdown = true;
    return c;
}

std::vector<EventMapLevel> RamadanViewManager::Levels() const {
    std::vector<EventMapLevel> out;
    if (ConfigLoader* cl = ConfigLoader::instance.get())
        for (const auto& l : cl->ramadanLevelList()) out.push_back({l.level.levelPath, l.rescueSkinId});
    return out;
}

// Falls back to 0 without a ConfigLoader, matching the empty list that Levels returns then.
int RamadanViewManager::Progress() const {
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->ramadanMapLevel() : 0;
}

std::vector<int> RamadanViewManager::Points() const { return ConfigLoader::LoadRamadanPoints(); }
int RamadanViewManager::TotalStars() const { return MainModel::GetTotalRamadanStars(); }
eng::Event<>& RamadanViewManager::ShowEvent() { return MainController::showRamadanViewEvent; }

ENGINE_REGISTER(RamadanViewManager)
} // namespace game
