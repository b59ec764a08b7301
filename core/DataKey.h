/*
 * Gives each piece of saved state one spelling that its writers and readers share. Some constants
 * are complete keys, while others are prefixes to which the caller appends a number, id or name to
 * form the real key. A new constant must therefore differ from the existing values and also from
 * anything a prefix and its suffix can spell.
 */
#pragma once
// Preference-store key names. They are the saved-state file format: never rename one.

namespace game {

// Holds only compile-time constants, which need no separate definition and are ready before any
// static initialiser runs.
struct DataKey {
    // Progress (kept by ConfigLoader).
    static constexpr const char* WORLD_LEVEL = "world-level";
    // Also the ending of the six mode keys below, so a text search for it finds those too; compare
    // whole keys.
    static constexpr const char* MAP_LEVEL = "map-level";
    static constexpr const char* SURVIVAL_MAP_LEVEL = "survival-map-level";
    static constexpr const char* RAMADAN_MAP_LEVEL = "ramadan-map-level";
    static constexpr const char* RAMADAN_EVENT_MAP_LEVEL = "ramadan-event-map-level";
    static constexpr const char* RED_BLUE_MAP_LEVEL = "red-blue-map-level";
    static constexpr const char* RUN_MAP_LEVEL = "run-map-level";
    static constexpr const char* FLY_MAP_LEVEL = "fly-map-level";
    // The constant is a char pointer, so turn the number into a std::string before adding it.
    // World 2 should give "world-point-2", whereas adding the integer 2 moves the pointer and
    // yields "rld-point-".
    static constexpr const char* WORLD_POINT = "world-point-";  // + world number
    static constexpr const char* RAMADAN_POINT = "ramadan-point-";
    // Cannot collide with the prefix above, whatever is appended, because the two differ right
    // after "ramadan-".
    static constexpr const char* RAMADAN_EVENT_POINT = "ramadan-event-point-";
    // Ends without a dash, unlike the point prefixes above.
    static constexpr const char* RED_BLUE_POINT = "red-blue-point";
    static constexpr const char* MODE_PLAYED = "mode-played";
    static constexpr const char* MODE_INTRODUCED = "mode-introduced";

    // The data model's saved set.
    static constexpr const char* CURRENT_SKIN = "current-skin";
    static constexpr const char* OLD_SKIN = "old-skin";
    static constexpr const char* UNLOCK_SKINS = "unlock-skins";
    // The spelling with a single p is part of the saved key; changing it would leave stored values
    // unread.
    static constexpr const char* SWAPABLE_SKIN = "swapable-skin";
    static constexpr const char* LEVEL_START_SWAP_SKIN = "level-start-swap-skin";
    static constexpr const char* GOT_UNIQUE_SKINS = "got-unique-skins";
    static constexpr const char* USER_HEART = "user-heart";
    // Also the beginning of the star and leaf coin keys below, so an operation that matches by
    // prefix would take in all three.
    static constexpr const char* USER_COIN = "user-coin";
    static constexpr const char* USER_STAR = "user-star";
    static constexpr const char* USER_COIN_STAR = "user-coin-star";
    static constexpr const char* USER_COIN_LEAF = "user-coin-leaf";
    static constexpr const char* SPIN_QUANTITY = "spin-quantity";
    static constexpr const char* KEY_QUANTITY = "key-quantity";
    static constexpr const char* USER_ADS_TOKEN = "user-ads-token";
    static constexpr const char* INTRO_WORLD_TARGET = "intro-world-target";
    static constexpr const char* SPIN_COUNTER = "spin-counter";
    static constexpr const char* TRY_SKIN_COUNTER = "try-skin-counter";
    static constexpr const char* CURRENT_PET_PASSIVE_SKILL_TRAIL = "current-pet-passive-skill-trail";
    static constexpr const char* TRY_PET_PASSIVE_SKILL_TRAIL = "try-pet-passive-skill-trail";
    static constexpr const char* UNLOCK_PET_PASSIVE_SKILL_TRAIL = "unlock-pet-passive-skill-trail";
    static constexpr const char* OLD_PET_PASSIVE_SKILL_TRAIL = "old-pet-passive-skill-trail";
    static constexpr const char* TRY_TRAIL_PET_COUNTER = "try-trail-pet-counter";
    static constexpr const char* FLOWER_PET_AGE = "flower-pet-age";

    // Families kept by PlayerPrefController.
    static constexpr const char* PREMIUM_LEVEL_POINT = "premium-level-point";
    static constexpr const char* SOLD_OUT_BOOSTER = "sold-out-booster";
    // For skin id "7" the full key is "ball-skill-7".
    static constexpr const char* PREFIX_BALL_SKILL = "ball-skill-";  // + skin id
    static constexpr const char* PLAYED_CUTSCENE = "played-cutscene";
    static constexpr const char* MAP_PET_DECOR = "map-pet-decor-";          // + room
    static constexpr const char* PROCESS_PET_DECOR = "process-pet-decor-";  // + room
    // DecorController stores 1 under this prefix when a decor is bought. For care-pet decor it
    // puts a main key between the prefix and the decor name.
    static constexpr const char* MAP_OBJECT_DECOR = "map-object-decor-";    // + decor name
    static constexpr const char* COOLDOWN_TASK_PET = "cooldown-task-pet-";  // + task
    // Has no dash before the index, so index 3 gives "item3". Avoid new keys made of "item" and
    // digits.
    static constexpr const char* PREFIX_ADS_WATCHED = "item";               // + booster-store item index
    // One key for each level, so level index 12 has "history-highscore-12" here and
    // "history-star-12" in the next family.
    static constexpr const char* HISTORY_HIGHSCORE = "history-highscore-";  // + global level index
    static constexpr const char* HISTORY_STAR = "history-star-";            // + global level index

    // Keys whose values other folders define.
    static constexpr const char* MUSIC_SETTING = "music-setting";
    static constexpr const char* SOUND_SETTING = "sound-setting";
    static constexpr const char* CHEST_START_TIME = "chest-start-time";
    static constexpr const char* CHEST_COUNTDOWN_TIME = "chest-countdown-time";
    static constexpr const char* IDLE_CHEST_INDEX = "idle-chest-index";
    static constexpr const char* LUCKY_SPIN_START_TIME = "lucky-spin-start-time";
    static constexpr const char* LUCKY_SPIN_COUNTDOWN_TIME = "lucky-spin-countdown-time";
    static constexpr const char* SURVIVAL_ISLAND_LIST = "survival-island-list";
    static constexpr const char* SURVIVAL_CLICKED = "survival-clicked";
    static constexpr const char* PET_ROOM_DECOR_CLICKED = "pet-room-decor-clicked";
    static constexpr const char* RAMADAN_START_TIME = "ramadan-start-time";
    static constexpr const char* RAMADAN_COUNTDOWN_TIME = "ramadan-countdown-time";
    static constexpr const char* RAMADAN_END = "ramadan-end";
    // A separate key from the lucky-spin start and countdown times above; writing one leaves the
    // others as they were.
    static constexpr const char* LUCKY_SPIN_TIME = "lucky-spin-time";
    static constexpr const char* DAILY_REWARDS_COUNT = "daily-rewards-count";
    static constexpr const char* DAILY_REWARDS_TIME = "daily-rewards-time";
    static constexpr const char* TREASURE_CHEST_OPENED = "treasure-chest-opened";
    static constexpr const char* TREASURE_SPECIAL_SKIN_CLAIMED = "treasure-special-skin-claimed";
    static constexpr const char* FLOWER_PET_COLLECTED = "flower-pet-collected";
    static constexpr const char* TUTORIAL_FLOWER_PET = "tutorial-flower-pet";
    static constexpr const char* SELECT_VIEW_BUTTON_CLICKED = "select-view-button-clicked";
    // The words run pet-map here but map-pet in the room family above, so room 1 has both
    // "unlock-pet-map-decor-1" and "map-pet-decor-1" as distinct keys.
    static constexpr const char* UNLOCK_PET_MAP_DECOR = "unlock-pet-map-decor-";    // + room
    static constexpr const char* UNLOCK_VIEW_MAP_DECOR = "unlock-view-map-decor-";  // + room
};

} // namespace game
