#pragma once
// A unique skin: earned in the unique-skin store; locked until then.
#include "popups/StoreSkinItem.h"

namespace game {

class StoreUniqueSkinItem : public StoreSkinItem {
public:
    ENGINE_COMPONENT(StoreUniqueSkinItem, StoreSkinItem)
    static void DeclareFields(eng::FieldSet<StoreUniqueSkinItem>&) {}
};

} // namespace game
