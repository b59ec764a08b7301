#pragma once
// Gives the header-bidding service the app's store address.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class PubmaticManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PubmaticManager, eng::Behaviour)

    std::string m_androidStoreURL;
    std::string m_iosStoreURL;

    static void DeclareFields(eng::FieldSet<PubmaticManager>& f) {
        ENGINE_FIELDS(f, m_androidStoreURL, m_iosStoreURL);
    }

    // At the first frame, so an object made in code can set its addresses first.
    void Start() override;
    // The iOS address is accepted for symmetry; only the Android store is served.
    void SetStoreURL(const std::string& androidURL, const std::string& iosURL);
};

} // namespace game
