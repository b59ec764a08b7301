/*
 * Holds shared build-time constants as static constexpr members, so no object is needed to read
 * them; the skin and trail pet ids are text, so even the default "-1" has to be compared as a
 * string.
 */
#pragma once
// Values fixed at build time that many folders read.

namespace game {

struct GameConstant {
    static constexpr const char* MESSAGE_NO_ADS = "No Video ads are available at the moment";
    static constexpr const char* DEFAULT_SKIN = "161";
    static constexpr const char* DEFAULT_TRAIL_PET = "-1";
    static constexpr int BONUS_HEART_ADS = 1;
    static constexpr int BONUS_COIN_ADS = 500;
    static constexpr int DEFAULT_PRICE_LUCKY_SPIN = 1000;
    static constexpr const char* DAILY_SKIN_2 = "8";
    static constexpr const char* DAILY_SKIN_5 = "34";
    static constexpr const char* AUDIO_CLICK = "click";
    static constexpr const char* URL_FACEBOOK_PAGE = "https://www.facebook.com/rollingballadventure";
};

} // namespace game
