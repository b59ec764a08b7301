#pragma once
// A choice potion: chosen, it pays coins or a heart, or costs health, and is gone.
#include "engine/assets/Fields.h"
#include "level/base/ObjectChooseable.h"

namespace game {

class ObjectChooseablePotion : public ObjectChooseable {
public:
    ENGINE_COMPONENT(ObjectChooseablePotion, ObjectChooseable)
    enum class PotionType { Coin = 0, Heart = 1, Damage = 2 };
    PotionType m_type = PotionType::Coin;
    int m_value = 0;
    eng::Ref<eng::GameObject> m_textCointEffect;

    static void DeclareFields(eng::FieldSet<ObjectChooseablePotion>& f) {
        ENGINE_FIELDS(f, m_type, m_value, m_textCointEffect);
    }

    void OnPlayerMakeChoice(ChoiceOffer* chosen) override;
    void Claim();
};

} // namespace game
