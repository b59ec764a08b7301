/*
 * Shows the trail pets as a row of five cards and rebuilds that row each time the popup is
 * enabled. Awake draws the panel, viewport and scroll area when none were assigned; OnEnable then
 * clears the content, creates the cards from the template or by drawing them, and hands each its
 * config number. Scrolling stays off until a routine has put the row at its left end two frames
 * later. Closing goes through CloseOnclick, which tells the pet room before the popup goes away.
 */
#include "pets/room/PopupPassiveSkillTrailPet.h"

#include "core/DecorController.h"
#include "core/MainController.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "home/base/HomeUi.h"
#include "pets/room/ItemPassiveTrailPet.h"
#include "pets/room/PetRoomRules.h"
#include "pets/room/RoomScreen.h"

#include <fmt/format.h>

namespace game {

using namespace homeui;

namespace {

constexpr float kCardSpacing = 310;
const char* const kTrailColors[] = {kGold, "#FF6B35", "#A8DADC", "#C77DFF"};

eng::GameObject* MakeTrailCard(eng::Transform* parent) {
    eng::GameObject* go = Node(parent, "item-trail-pet", kCenter, {0, 0}, {290, 460});
    // The card is returned inactive, so its fields are set and it has its place in the row before
    // OnEnable activates it.
    go->SetActive(false);
    eng::Transform* t = &go->transform();
    auto* card = go->AddComponent<ItemPassiveTrailPet>();
    eng::Image* box = Box(t, "box-item", kCenter, {0, 0}, {290, 460}, kPanelLight, eng::ImageShape::RoundedRectangle, 30);
    card->m_boxItem = box;
    eng::GameObject* area = Node(t, "box-collider", kCenter, {0, 110}, {220, 160});
    card->m_boxCollider = area->GetComponent<eng::RectTransform>();
    Label(t, "name", kCenter, {0, 8}, {260, 50}, "", 34, kWhite);
    card->m_boxTrail = &Box(t, "box-trail", kCenter, {0, -40}, {120, 44}, kInk, eng::ImageShape::RoundedRectangle, 20)->gameObject();
    eng::Image* icon = Box(&card->m_boxTrail->transform(), "icon", kCenter, {0, 0}, {36, 36}, kGold, eng::ImageShape::Star);
    card->m_iconItem = icon;
    // Same order as the trails built below, so one index picks a matching colour and trail.
    for (const char* c : kTrailColors) card->m_spriteItems.push_back(Hex(c));
    eng::GameObject* seed = Node(&area->transform(), "seed", kCenter, {0, 0}, {70, 70});
    Box(&seed->transform(), "petals", kCenter, {0, 0}, {70, 70}, "#FF8FAB", eng::ImageShape::Circle);
    Box(&seed->transform(), "face", kCenter, {0, 0}, {36, 36}, kGold, eng::ImageShape::Circle);
    card->m_seed = seed;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* trail = Node(&seed->transform(), fmt::format("trail-{}", i), kCenter, {-45, 0}, {60, 30});
        // The sparks shrink as they trail to the left: sizes 22, 17 and 12 at x 0, -18 and -36,
        // with the middle one raised by 6.
        for (int k = 0; k < 3; ++k)
            Box(&trail->transform(), fmt::format("spark-{}", k), kCenter, {-18.0f * k, 6.0f * (k % 2)}, {22.0f - 5 * k, 22.0f - 5 * k}, kTrailColors[i],
                i % 2 ? eng::ImageShape::Circle : eng::ImageShape::Star);
        trail->SetActive(false);
        card->m_trails.push_back(trail);
    }
    card->m_selected = &Box(t, "selected", kTopRight, {-30, -30}, {50, 50}, kGreen, eng::ImageShape::Circle)->gameObject();
    card->m_buttonTry = ButtonBox(t, "button-try", kBottom, {0, 130}, {230, 70}, "#8ECAE6", "TRY (video)", 30);
    // GET and SELECT occupy the same place, so they would overlap if both were shown.
    card->m_buttonGet = ButtonBox(t, "button-get", kBottom, {0, 50}, {230, 70}, kGreen, "GET", 36);
    card->m_buttonSelect = ButtonBox(t, "button-select", kBottom, {0, 50}, {230, 70}, kPanel, "SELECT", 34);
    return go;
}

} // namespace

void PopupPassiveSkillTrailPet::Awake() {
    // A popup that comes with both parts assigned keeps them; if either is missing, the whole
    // panel is drawn and both references are replaced.
    if (!m_scrollRect.get() || !m_content.get()) Build();
}

// The popup's own drawing: a panel with a title, a close button and the row of cards.
void PopupPassiveSkillTrailPet::Build() {
    eng::Transform* root = &transform();
    // Landscape screens show every card at once; upright ones scroll.
    const float width = eng::Device::screenHeight() > eng::Device::screenWidth() ? 1000.0f : 1680.0f;
    eng::Image* panel = Box(root, "panel", kCenter, {0, 0}, {width, 720}, kPanel, eng::ImageShape::RoundedRectangle, 40);
    panel->m_RaycastTarget = true;
    eng::Transform* p = &panel->transform();
    Label(p, "title", kTop, {0, -60}, {800, 80}, "TRAIL PETS", 56, kGold);
    eng::Button* close = ButtonBox(p, "button-close", kTopRight, {-60, -60}, {80, 80}, kRed, "X", 44);
    m_subs.Add(close->onClick, [this] { CloseOnclick(); });
    eng::GameObject* viewport = Node(p, "viewport", kCenter, {0, -40}, {width - 60, 500});
    viewport->AddComponent<eng::RectMask2D>();
    eng::Image* hit = viewport->AddComponent<eng::Image>();
    // Fully transparent, yet it takes raycasts, so a drag that begins in a gap between cards still
    // has something to land on.
    hit->setColor({0, 0, 0, 0});
    hit->m_RaycastTarget = true;
    // Five cards of 310 make a row of 1550. The landscape viewport is 1680 - 60 = 1620 wide and
    // holds it all; the upright one is 940 wide, which leaves 610 to scroll.
    eng::GameObject* content = Node(&viewport->transform(), "content", kCenter, {0, 0}, {kCardSpacing * 5, 480});
    auto* scroll = viewport->AddComponent<eng::ScrollRect>();
    scroll->m_Content = content->GetComponent<eng::RectTransform>();
    scroll->m_Viewport = viewport->GetComponent<eng::RectTransform>();
    scroll->m_Vertical = false;
    scroll->m_MovementType = eng::ScrollRect::MovementType::Clamped;
    m_scrollRect = scroll;
    m_content = &content->transform();
}

void PopupPassiveSkillTrailPet::OnEnable() {
    if (eng::ScrollRect* s = m_scrollRect.get()) s->setEnabled(false);
    eng::Transform* content = m_content.get();
    if (!content) return;
    // Iterates over a copy of the child list, so destroying a child cannot disturb the loop.
    for (eng::Transform* c : std::vector<eng::Transform*>(content->children())) eng::Destroy(&c->gameObject());
    m_cards.clear();
    int i = 0;
    // Config -1 is the card for no trail and 0 to 3 are the trail pets, while i counts places from
    // 0 to 4. A card that fails to instantiate leaves its place empty, as i still advances.
    for (int config = -1; config <= 3; ++config, ++i) {
        eng::GameObject* go = m_item.empty() ? MakeTrailCard(content) : eng::Templates::Instantiate(m_item.key, {.parent = content});
        if (!go) continue;
        // Drawn cards are placed by hand from x -620 to 620; cards from a template are not
        // positioned here.
        if (m_item.empty()) petroom::PlaceInRow(go, i, 5, kCardSpacing);
        go->SetActive(true);
        if (auto* card = go->GetComponent<ItemPassiveTrailPet>()) {
            card->Init(config);
            m_cards.push_back(card);
        }
    }
    StartRoutine(IScrollStart());
}

eng::Routine PopupPassiveSkillTrailPet::IScrollStart() {
    // Gives the new row two frames to settle before it is scrolled. Disabling the popup in between
    // stops this routine, and the next OnEnable starts it again.
    co_await eng::Wait::Frames(2);
    if (eng::ScrollRect* s = m_scrollRect.get()) {
        s->setHorizontalNormalizedPosition(0);
        s->setEnabled(true);
    }
}

std::vector<ItemPassiveTrailPet*> PopupPassiveSkillTrailPet::cards() const {
    std::vector<ItemPassiveTrailPet*> out;
    // The references can outlive their cards, so those already destroyed are left out and the
    // result may be shorter than the row.
    for (const auto& c : m_cards)
        if (ItemPassiveTrailPet* card = c.get()) out.push_back(card);
    return out;
}

void PopupPassiveSkillTrailPet::CloseOnclick() {
    SoundManager::PlaySound("click");
    // The room gets its controls back here and not in OnDisable, which just stops routines.
    DecorController::ShowTrailPetUiDecor(true);
    MainController::ClosePopup(PopupType::PassiveTrailPet);
}

ENGINE_REGISTER(PopupPassiveSkillTrailPet)
} // namespace game
