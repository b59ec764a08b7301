/*
 * Passes the Android store address to the header-bidding service when the component starts and
 * whenever SetStoreURL is called.
 */
#include "services/PubmaticManager.h"

#include "services/standin/Services.h"

#include <algorithm>
#include <cctype>

namespace game {


void PubmaticManager::Start() { SetStoreURL(m_androidStoreURL, m_iosStoreURL); }

void PubmaticManager::SetStoreURL(const std::string& androidURL, const std::string&) {
    // An empty string counts as blank too, because all_of holds for an empty range.
    const bool blank = std::all_of(androidURL.begin(), androidURL.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    svc::Services::headerBidding().SetAppInfo(blank ? std::string() : androidURL);
}

ENGINE_REGISTER(PubmaticManager)
} // namespace game
