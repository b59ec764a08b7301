#pragma once
// Asks the player for a store review; any failed step opens the app's store page instead.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

namespace game {

class InAppReviewManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(InAppReviewManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<InAppReviewManager>&) {}

    // Each new instance replaces the previous one.
    static inline eng::SingletonSlot<InAppReviewManager> instance;
    static constexpr const char* kStoreDetailsAddress = "market://details?id=";
    static constexpr const char* kNoError = "NoError";

    void Awake() override;
    void OnDestroy() override;

    void Rate();
    void DirectlyOpen();

private:
    eng::Routine IRate();
};

} // namespace game
