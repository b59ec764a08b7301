/*
 * Answers two questions about a running level from its record: whether the grace window is still
 * open, and whether a key is held.
 */
#include "core/GameRecords.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace game {

float GameInfo::ImmortalWindow() const {
    switch (playMode) {
    case PlayMode::RedBlue: return 1.0f;
    case PlayMode::Run:
    case PlayMode::Fly: return 0.0f;
    default: return 0.5f;
    }
}

bool GameInfo::immortalAt(double gameTime) const {
    float window = ImmortalWindow();
    // The end is exclusive: from a start of 10 in Normal mode, 10.4 is inside and 10.5 is not.
    return window > 0 && gameTime - startImmortalTime < window;
}

bool GameInfo::immortal() const { return immortalAt(eng::Time::time()); }

bool GameInfo::HasKey(const std::string& key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Removes the first match and ignores an absent key; AddKey accepts duplicates, so a key added
// twice needs two removals.
void GameInfo::RemoveKey(const std::string& key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) keys.erase(it);
}

} // namespace game
