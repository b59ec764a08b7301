#pragma once
// What a UI object tells layout about its size. Several components of one object may answer; the
// highest priority with a value (>= 0) wins for each property.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Authored overrides; -1 leaves a property to the others.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    ENGINE_COMPONENT(LayoutElement, Behaviour)
    UiField<bool> m_IgnoreLayout{this, false};
    UiField<float> m_MinWidth{this, -1.0f}, m_MinHeight{this, -1.0f};
    UiField<float> m_PreferredWidth{this, -1.0f}, m_PreferredHeight{this, -1.0f};
    UiField<float> m_FlexibleWidth{this, -1.0f}, m_FlexibleHeight{this, -1.0f};
    UiField<int> m_LayoutPriority{this, 1};
    static void DeclareFields(FieldSet<LayoutElement>& f);

    float minWidth() const override { return m_MinWidth; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    float minHeight() const override { return m_MinHeight; }
    float preferredHeight() const override { return m_PreferredHeight; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    int layoutPriority() const override { return m_LayoutPriority; }
};

} // namespace eng
