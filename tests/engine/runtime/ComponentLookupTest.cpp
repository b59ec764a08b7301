// Component look-ups keep the answer per concrete class: the kept answers must be the same as
// dynamic_cast's for bases, interfaces reached sideways (a non-zero offset), and misses, however
// often and in whatever order the classes are asked about.
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
struct Clickable {
    virtual ~Clickable() = default;
    virtual int clicks() const = 0;
    int padding[3] = {1, 2, 3};  // so the interface does not sit at the start of the object
};
struct Hoverable {
    virtual ~Hoverable() = default;
};

class Widget : public Behaviour {
public:
    int widgetValue = 7;
};
class Button final : public Widget, public Clickable {
public:
    int clicks() const override { return 42; }
};
class Label final : public Widget {};
class Sprite final : public Behaviour, public Hoverable {};

class ComponentLookup : public test::EngineTest {};
} // namespace

TEST_F(ComponentLookup, AnswersMatchDynamicCastForEveryClassAndTarget) {
    auto* a = GameObject::Create("a");
    auto* button = a->AddComponent<Button>();
    auto* label = a->AddComponent<Label>();
    auto* b = GameObject::Create("b");
    auto* sprite = b->AddComponent<Sprite>();

    // Twice over: the first pass works the answers out, the second reads them back.
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : {static_cast<Component*>(button), static_cast<Component*>(label), static_cast<Component*>(sprite)}) {
            EXPECT_EQ(detail::CastComponent<Widget>(c), dynamic_cast<Widget*>(c)) << pass;
            EXPECT_EQ(detail::CastComponent<Clickable>(c), dynamic_cast<Clickable*>(c)) << pass;
            EXPECT_EQ(detail::CastComponent<Hoverable>(c), dynamic_cast<Hoverable*>(c)) << pass;
            EXPECT_EQ(detail::CastComponent<Button>(c), dynamic_cast<Button*>(c)) << pass;
            EXPECT_EQ(detail::CastComponent<Component>(c), c) << pass;
        }
        ASSERT_EQ(a->GetComponent<Clickable>(), static_cast<Clickable*>(button));
        EXPECT_EQ(a->GetComponent<Clickable>()->clicks(), 42);
        EXPECT_NE(static_cast<void*>(a->GetComponent<Clickable>()), static_cast<void*>(button));
        EXPECT_EQ(a->GetComponent<Label>(), label);
        EXPECT_EQ(a->GetComponents<Widget>(), (std::vector<Widget*>{button, label}));
        EXPECT_EQ(a->GetComponent<Hoverable>(), nullptr);
        EXPECT_EQ(b->GetComponent<Hoverable>(), static_cast<Hoverable*>(sprite));
        EXPECT_EQ(b->GetComponent<Widget>(), nullptr);
    }
}
