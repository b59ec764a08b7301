#pragma once
// The shapes of the home and the pet room: they have no pictures, so their panels, buttons and
// islands are built from coloured boxes, circles, stars and text, in the palette of the in-game HUD.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace game::homeui {

eng::Color Hex(const char* text);

inline constexpr const char* kPanel = "#2E3A59";
inline constexpr const char* kPanelLight = "#3D5A80";
inline constexpr const char* kGold = "#FFD166";
inline constexpr const char* kGreen = "#06D6A0";
inline constexpr const char* kRed = "#EF476F";
inline constexpr const char* kGrey = "#8D99AE";
inline constexpr const char* kInk = "#1E2A44";
inline constexpr const char* kWhite = "#FFFFFF";

// A rectangle anchored at `anchor` of its parent (0..1), placed at `pos` with `size`.
eng::GameObject* Node(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
// A rectangle stretched over its whole parent.
eng::GameObject* Fill(eng::Transform* parent, const std::string& name);
eng::Image* Box(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, const char* color,
                eng::ImageShape shape = eng::ImageShape::RoundedRectangle, float radius = 24);
eng::Text* Label(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, const std::string& text,
                 float fontSize, const char* color = kWhite, eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
// A rounded button with a centred label (child "label").
eng::Button* ButtonBox(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, const char* color,
                       const std::string& label, float fontSize);
eng::Text* LabelOf(eng::GameObject* button);
void SetLabel(eng::GameObject* button, const std::string& text);

inline constexpr eng::Vec2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vec2 kTopLeft{0, 1};
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kTopRight{1, 1};
inline constexpr eng::Vec2 kBottom{0.5f, 0};
inline constexpr eng::Vec2 kBottomLeft{0, 0};
inline constexpr eng::Vec2 kBottomRight{1, 0};

} // namespace game::homeui

namespace eng {
class HorizontalScrollSnap;
class Subscriptions;
}
namespace game::homeui {
// A row of pages that a drag moves and that snaps to whole pages (the pages go under `content`).
struct PagedRow {
    eng::HorizontalScrollSnap* snap = nullptr;
    eng::Transform* content = nullptr;
};
PagedRow MakePagedRow(eng::Transform* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
eng::GameObject* AddPage(const PagedRow& row, const std::string& name);
// The two arrows either side of a row (`gap` from its centre), each turning one page.
void AddPageArrows(eng::Subscriptions& subs, eng::Transform* parent, const PagedRow& row, eng::Vec2 center, float gap, eng::Vec2 size);
// The colour a world record is drawn in (the worlds have no pictures).
const char* WorldColor(int record);
// The colour a skin's ball is drawn in (skins have no pictures): the same skin always alike.
const char* SkinColor(const std::string& skin);
} // namespace game::homeui
