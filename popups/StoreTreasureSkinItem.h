#pragma once
// A treasure skin: won from the treasure chests; locked until then.
#include "popups/StoreSkinItem.h"

namespace game {

class StoreTreasureSkinItem : public StoreSkinItem {
public:
    ENGINE_COMPONENT(StoreTreasureSkinItem, StoreSkinItem)
    static void DeclareFields(eng::FieldSet<StoreTreasureSkinItem>&) {}
};

} // namespace game
