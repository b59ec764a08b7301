/*
 * Supplies the shared island map of EventMapView with the event's title, colour, levels, progress
 * and stars, read from ConfigLoader and MainModel on each call, with no copy kept here.
 */
#include "home/RamadanEventView.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"

namespace game {

EventMapView::Config RamadanEventView::Mode() const {
    Config c;
    c.mode = PlayMode::RamadanEvent;
    c.title = "RAMADAN EVENT";
    c.color = "#1F3B4D";
    return c;
}

// Pairs each level's path with the skin rescued there, in list order; without a ConfigLoader the
// list is empty and Progress gives 0.
std::vector<EventMapLevel> RamadanEventView::Levels() const {
    std::vector<EventMapLevel> out;
    if (ConfigLoader* cl = ConfigLoader::instance.get())
        for (const auto& l : cl->ramadanEventLevelList()) out.push_back({l.level.levelPath, l.rescueSkinId});
    return out;
}

int RamadanEventView::Progress() const {
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->ramadanEventMapLevel() : 0;
}

std::vector<int> RamadanEventView::Points() const { return ConfigLoader::LoadRamadanEventPoints(); }
int RamadanEventView::TotalStars() const { return MainModel::GetTotalRamadanEventStars(); }
eng::Event<>& RamadanEventView::ShowEvent() { return MainController::showRamadanEventViewEvent; }

ENGINE_REGISTER(RamadanEventView)
} // namespace game
