/*
 * Builds rectangles, boxes, texts and buttons in code, each as a new child of a given transform,
 * and picks their colours. Node and Fill make the bare rectangle, Box and Label put a graphic on a
 * Node, and ButtonBox stacks a Box, a Button and a filled text. A paged row starts with
 * MakePagedRow, whose returned handles AddPage and AddPageArrows then need. Colours travel as hex
 * text until Hex turns them into a colour.
 */
#include "home/base/HomeUi.h"

#include "core/SkinLook.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace game::homeui {

eng::Color Hex(const char* text) {
    eng::Color c;
    eng::Color::FromHex(text, c);
    return c;
}

eng::GameObject* Node(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    // Both anchors share one point, so the size delta is the size itself and pos runs from that
    // point to the rectangle's centre.
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setPivot(kCenter);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return go;
}

eng::GameObject* Fill(eng::Transform* parent, const std::string& name) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    // With the anchors on opposite corners the size delta is the difference from the parent's
    // size, so zero keeps both equal.
    rt->setSizeDelta({0, 0});
    rt->setAnchoredPosition({0, 0});
    return go;
}

eng::Image* Box(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, const char* color,
                eng::ImageShape shape, float radius) {
    auto* img = Node(parent, name, anchor, pos, size)->AddComponent<eng::Image>();
    img->m_Shape = shape;
    // Only a rounded rectangle keeps the radius, so the default of 24 has no effect on the other
    // shapes.
    img->m_CornerRadius = shape == eng::ImageShape::RoundedRectangle ? radius : 0;
    img->setColor(Hex(color));
    img->m_RaycastTarget = false;
    return img;
}

eng::Text* Label(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, const std::string& text,
                 float fontSize, const char* color, eng::TextAnchor align) {
    auto* t = Node(parent, name, anchor, pos, size)->AddComponent<eng::Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->m_Alignment = align;
    t->setColor(Hex(color));
    t->m_RaycastTarget = false;
    return t;
}

eng::Button* ButtonBox(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, const char* color,
                       const std::string& label, float fontSize) {
    // The corner radius follows the height: a button 100 high gets 30.
    eng::Image* img = Box(parent, name, anchor, pos, size, color, eng::ImageShape::RoundedRectangle, size.y * 0.3f);
    // Box switches raycasts off; without this line the button's own surface would not take the
    // tap.
    img->m_RaycastTarget = true;
    auto* b = img->gameObject().AddComponent<eng::Button>();
    // LabelOf finds the text by this child name, so the two must change together.
    auto* l = Fill(&img->transform(), "label")->AddComponent<eng::Text>();
    l->setText(label);
    l->setFontSize(fontSize);
    l->m_Alignment = eng::TextAnchor::MiddleCenter;
    l->setColor(Hex(kWhite));
    l->m_RaycastTarget = false;
    return b;
}

// Gives null for a null button, a missing "label" child or a child without text, which makes
// SetLabel a silent no-op in those cases.
eng::Text* LabelOf(eng::GameObject* button) {
    if (!button) return nullptr;
    eng::Transform* t = button->transform().Find("label");
    return t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
}

void SetLabel(eng::GameObject* button, const std::string& text) {
    if (eng::Text* t = LabelOf(button)) t->setText(text);
}

} // namespace game::homeui

#include "core/SoundManager.h"
#include "engine/event/Subscriptions.h"
#include "engine/ui/ScrollRect.h"

namespace game::homeui {

PagedRow MakePagedRow(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    auto* view = Node(parent, name, anchor, pos, size);
    view->AddComponent<eng::RectMask2D>();
    // A see-through surface so a drag anywhere on the row reaches the scroller.
    auto* hit = view->AddComponent<eng::Image>();
    hit->setColor({1, 1, 1, 0});
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->m_Vertical = false;
    auto* content = eng::GameObject::Create("content", &view->transform());
    auto* crt = content->AddComponent<eng::RectTransform>();
    // Pinned to the left edge and stretched in height, with the pivot on that edge, so a wider
    // content grows to the right. It starts one view wide.
    crt->setAnchorMin({0, 0});
    crt->setAnchorMax({0, 1});
    crt->setPivot({0, 0.5f});
    crt->setSizeDelta({size.x, 0});
    scroll->m_Content = crt;
    PagedRow row;
    row.content = &content->transform();
    row.snap = view->AddComponent<eng::HorizontalScrollSnap>();
    return row;
}

eng::GameObject* AddPage(const PagedRow& row, const std::string& name) {
    auto* page = eng::GameObject::Create(name, row.content);
    page->AddComponent<eng::RectTransform>();
    return page;
}

void AddPageArrows(eng::Subscriptions& subs, eng::Transform* parent, const PagedRow& row, eng::Vec2 center, float gap, eng::Vec2 size) {
    // The handler holds a Ref instead of the row's raw pointer, so a tap after the scroller is
    // gone only plays the click.
    eng::Ref<eng::HorizontalScrollSnap> snap = row.snap;
    for (int dir : {-1, 1}) {
        eng::Button* b = ButtonBox(parent, dir < 0 ? "button-left" : "button-right", kCenter, {center.x + dir * gap, center.y}, size, kPanelLight,
                                   dir < 0 ? "<" : ">", 60);
        subs.Add(b->onClick, [snap, dir] {
            SoundManager::PlaySound("click");
            if (eng::HorizontalScrollSnap* s = snap.get()) dir < 0 ? s->PreviousScreen() : s->NextScreen();
        });
    }
}

const char* WorldColor(int record) {
    static const char* kColors[] = {"#2D6A4F", "#1D4E89", "#7B2CBF", "#9C4221", "#0F766E", "#6B2D5C"};
    const int n = static_cast<int>(std::size(kColors));
    // The remainder keeps the sign of a negative record, hence the second step: -1 gives -1, then
    // 5, the last colour, and 7 gives 1.
    return kColors[((record % n) + n) % n];
}

const char* SkinColor(const std::string& skin) {
    static const char* const kColors[] = {"#EF476F", "#F78C6B", "#FFD166", "#06D6A0", "#118AB2", "#8338EC", "#FF70A6", "#90BE6D"};
    if (skin.empty()) return "#8D99AE";
    // The colour of the skin's look on the ball, so that every picture of the ball wears it alike.
    static std::map<std::string, std::string> looks;
    // The returned pointer leads into a string owned by this map. Map entries do not move when
    // others are added and none is erased here, so earlier pointers stay valid.
    if (auto it = looks.find(skin); it != looks.end()) return it->second.c_str();
    if (auto fill = SkinLook::FillColor(skin)) {
        // Clamping keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128 and
        // prints as 80.
        auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return looks.emplace(skin, fmt::format("#{:02X}{:02X}{:02X}", c(fill->r), c(fill->g), c(fill->b))).first->second.c_str();
    }
    if (skin == "161") return kRed;  // the ball everybody starts with
    // Without a look the colour comes from a hash of the name, so it needs no storage: "ab" gives
    // 97 * 31 + 98 = 3105, and 3105 % 8 picks entry 1. Unsigned overflow wraps harmlessly on long
    // names.
    unsigned h = 0;
    for (char c : skin) h = h * 31 + static_cast<unsigned char>(c);
    return kColors[h % (sizeof(kColors) / sizeof(kColors[0]))];
}

} // namespace game::homeui
