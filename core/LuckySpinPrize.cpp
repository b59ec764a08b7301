/*
 * Keeps the one prize still owed as a single preference text, wheel and code joined by a colon,
 * such as "mega:3".
 */
#include "core/LuckySpinPrize.h"

#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"

namespace game {

using eng::PrefStore;

std::optional<LuckySpinPrize> LuckySpinPrize::Pending() {
    if (!PrefStore::HasKey(KEY)) return std::nullopt;
    const std::string text = PrefStore::GetString(KEY);
    const auto colon = text.find(':');
    const std::string wheel = text.substr(0, colon);
    const std::string code = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    // The code is one digit from 1 to 8. Text without a colon leaves the code empty and is refused
    // here, as "mega:9" and "mega:12" are.
    const bool known = code.size() == 1 && code[0] >= '1' && code[0] <= '8' && (wheel == "normal" || wheel == "mega");
    if (!known) {
        eng::Log::Warning("saved lucky-spin prize '{}' is not a prize; it is dropped and nothing is paid for it", text);
        Clear();
        return std::nullopt;
    }
    return LuckySpinPrize{wheel == "mega", code};
}

void LuckySpinPrize::Store(const LuckySpinPrize& prize) {
    PrefStore::SetString(KEY, (prize.mega ? "mega:" : "normal:") + prize.code);
}

void LuckySpinPrize::Clear() { PrefStore::DeleteKey(KEY); }

} // namespace game
