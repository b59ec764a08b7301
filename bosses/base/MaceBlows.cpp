/*
 * Recognises a mace's striking head and counts how many contacts each head has with one owner.
 * Enter adds a contact and reports only a head's first one; Exit takes contacts away and forgets
 * the head at zero. The owner must therefore pass on both the beginning and the end of each
 * contact.
 */
#include "bosses/base/MaceBlows.h"

#include <algorithm>
#include <cstring>

namespace game {

namespace {
bool CarriesHead(const eng::GameObject& go) {
    for (eng::Component* c : go.GetComponents<eng::Component>())
        if (c && std::strcmp(c->TypeName(), "ObjectMaceChild") == 0) return true;
    return false;
}
} // namespace

bool MaceBlows::IsMace(const eng::GameObject& other) {
    if (CarriesHead(other)) return true;
    for (eng::Transform* t : other.GetComponentsInChildren<eng::Transform>(true))
        if (&t->gameObject() != &other && CarriesHead(t->gameObject())) return true;
    return false;
}

bool MaceBlows::Enter(const eng::Collider2D& other) {
    eng::GameObject& go = other.gameObject();
    if (!IsMace(go)) return false;
    // Heads destroyed meanwhile leave no exit behind: forget them.
    std::erase_if(m_touching, [](const auto& e) { return !e.first.get(); });
    auto it = std::find_if(m_touching.begin(), m_touching.end(), [&](const auto& e) { return e.first.get() == &go; });
    if (it != m_touching.end()) {
        // A head that meets the box and then a part counts 1, then 2, and only the first Enter
        // returns true. Two exits bring it to 0, and the next touch is a new blow.
        ++it->second;
        return false;
    }
    m_touching.emplace_back(&go, 1);
    return true;
}

void MaceBlows::Exit(const eng::Collider2D& other) {
    eng::GameObject* go = &other.gameObject();
    auto it = std::find_if(m_touching.begin(), m_touching.end(), [&](const auto& e) { return e.first.get() == go; });
    // An exit of something that was not counted, such as a floor, ends here.
    if (it == m_touching.end()) return;
    if (--it->second <= 0) m_touching.erase(it);
}

} // namespace game
