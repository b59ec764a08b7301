#pragma once
// The lucky spin's prize, drawn when a wheel starts turning and saved with what paid for the
// spin. It stays saved until it is paid, so a game closed while the wheel turns pays it once
// at the next opening of the wheel.
#include <optional>
#include <string>

namespace game {

struct LuckySpinPrize {
    static constexpr const char* KEY = "lucky-spin-prize";
    bool mega = false;  // the mega wheel turned
    std::string code;   // the segment's prize code

    // The prize still owed; a damaged record is logged and dropped.
    static std::optional<LuckySpinPrize> Pending();
    static void Store(const LuckySpinPrize& prize);
    static void Clear();
};

} // namespace game
