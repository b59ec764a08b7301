#pragma once
// The base of objects offered as a choice: while the ball stands in the object's box area the
// make-choice button shows its `icon`; a press tells every choice object which one was chosen.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/LevelContent.h"

#include <string>

namespace game {

class ObjectChooseable : public ChoiceOffer {
public:
    ENGINE_COMPONENT(ObjectChooseable, ChoiceOffer)
    std::string icon;
    eng::Ref<eng::BoxCollider2D> activeRange;
    bool choosen = false;
    eng::Ref<PlayerMovement> player;

    static void DeclareFields(eng::FieldSet<ObjectChooseable>& f) { ENGINE_FIELDS(f, icon); }

    const std::string& choiceIcon() const override { return icon; }

    // Overrides of Awake, OnDestroy, PlayerIn and PlayerOut call the base first.
    void Awake() override;
    void OnDestroy() override;
    virtual void OnShow() {}
    virtual void PlayerIn();
    virtual void PlayerOut();
    virtual void OnPlayerMakeChoice(ChoiceOffer* chosen) { (void)chosen; }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Whether this object is the choice the button offers now.
    bool IsCurrentChoice() const;

protected:
    eng::Subscriptions m_subs;
};

} // namespace game
