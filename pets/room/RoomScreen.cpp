/*
 * Builds the whole pet room screen in code: the rooms with their care objects and decor, the
 * shared pet, the top and bottom bars, the tutorial hand and the room map. BuildRoomScreen is the
 * entry; it reads the configured rooms, lets the local Make functions draw the parts and stores
 * references to them in the manager and the part components. Objects are mostly wired while
 * inactive, and the panel itself is left inactive for other code to show. Widgets that take turns
 * share one place and start hidden. PlaceInRow and MakeMapItem are for other screens and views
 * that draw rows or map cards.
 */
#include "pets/room/RoomScreen.h"

#include "core/ConfigRecords.h"
#include "engine/platform/Device.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "home/base/HomeUi.h"
#include "pets/room/DecorViewManager.h"
#include "pets/room/InputBackgroundDecor.h"
#include "pets/room/ItemMapDecor.h"
#include "pets/room/MapDecorView.h"
#include "pets/room/ObjectCarePet.h"
#include "pets/room/ObjectDecor.h"
#include "pets/room/PetFlowerUI.h"
#include "pets/room/PetRoomRules.h"
#include "pets/room/TakeCarePetViewManager.h"

#include <fmt/format.h>

namespace game::petroom {

using namespace homeui;

namespace {

constexpr eng::Vec2 kRoomSize{1040, 700};
// This table and the labels below are indexed by the number of the CareState, so their order must
// follow the enum: Eat, Sleep, TakeAShower. A further state needs an entry in both, or the index
// runs past the end.
const char* const kStateColors[] = {"#F4A261", "#9B5DE5", "#4CC9F0"};
const char* const kStateLabels[] = {"BOWL", "BED", "TUB"};
const char* const kRoomColors[] = {"#3A5A40", "#6D597A", "#355070", "#B56576"};
const char* const kDecorColors[] = {"#FFD166", "#EF476F", "#06D6A0", "#118AB2", "#F78C6B", "#C77DFF"};
const char* const kLeaf = "#52B788";

// Gives null when there is no such child. BuildRoomScreen uses the result unchecked right after
// creating the child, so a renamed icon must be renamed in both places.
eng::GameObject* Found(eng::Transform* parent, const char* name) {
    eng::Transform* t = parent->Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The text comes back through the last parameter, which is written when the button has a label and
// otherwise keeps its value; callers therefore start it at null.
eng::Button* PriceButton(eng::Transform* parent, const std::string& name, eng::Vec2 pos, const char* color, const char* iconColor,
                         eng::ImageShape shape, eng::Text*& text) {
    eng::Button* b = ButtonBox(parent, name, kCenter, pos, {150, 64}, color, "0", 34);
    if (eng::Text* l = LabelOf(&b->gameObject())) {
        // Moves the left edge of the label in by 40 to leave room for the icon.
        l->transform().GetComponent<eng::RectTransform>()->setOffsetMin({40, 0});
        text = l;
    }
    Box(&b->transform(), "icon", kCenter, {-44, 0}, {40, 40}, iconColor, shape);
    return b;
}

ObjectCarePet* MakeCareObject(eng::Transform* room, CareState state, eng::Vec2 pos) {
    const int s = static_cast<int>(state);
    eng::GameObject* go = Node(room, fmt::format("care-{}", ToString(state)), kCenter, pos, {260, 300});
    // Inactive until all parts are attached, so the component is not enabled with half of its
    // references empty.
    go->SetActive(false);
    auto* care = go->AddComponent<ObjectCarePet>();
    care->m_careState = state;
    // This sign also decides on which side of the object the centre point is placed below.
    care->m_direction = state == CareState::TakeAShower ? -1 : 1;
    eng::Transform* t = &go->transform();
    eng::Image* look = Box(t, "skeleton", kCenter, {0, 10}, {200, 150}, kStateColors[s], eng::ImageShape::RoundedRectangle, 50);
    Label(&look->transform(), "name", kCenter, {0, 0}, {200, 60}, kStateLabels[s], 40, kInk);
    care->m_skeleton = &look->gameObject();
    eng::Image* fx = Box(t, "effect", kCenter, {80, 90}, {60, 60}, kGold, eng::ImageShape::Star);
    fx->gameObject().SetActive(false);
    care->m_effectUnlockDecor.push_back(&fx->gameObject());
    eng::Image* lock = Box(t, "icon-lock", kCenter, {0, 10}, {200, 150}, "#00000055", eng::ImageShape::RoundedRectangle, 50);
    Label(&lock->transform(), "label", kCenter, {0, 20}, {200, 60}, kStateLabels[s], 36, kGrey);
    Box(&lock->transform(), "lock", kCenter, {0, -30}, {44, 44}, kGrey, eng::ImageShape::Circle);
    care->m_iconLock = &lock->gameObject();
    // PriceButton fills a plain pointer, so the text goes through a local before it is stored in
    // the component's reference.
    eng::Text* leafText = nullptr;
    // The leaf price, the star price and the speed-up button share the place {0, -110}. Showing
    // one means hiding the other two.
    care->m_buttonBuyLeaf = PriceButton(t, "button-buy-leaf", {0, -110}, kPanelLight, kLeaf, eng::ImageShape::Circle, leafText);
    care->m_textCounterLeaf = leafText;
    eng::Text* starText = nullptr;
    care->m_buttonBuyStar = PriceButton(t, "button-buy-star", {0, -110}, kPanelLight, kGold, eng::ImageShape::Star, starText);
    care->m_textCounterStar = starText;
    eng::Button* speed = ButtonBox(t, "button-speed-up", kCenter, {0, -110}, {170, 64}, kGreen, "FASTER", 30);
    Box(&speed->transform(), "icon-ads", kTopRight, {-6, -6}, {30, 22}, kRed, eng::ImageShape::RoundedRectangle, 6);
    care->m_buttonSpeedUp = speed;
    eng::Image* frame = Box(t, "frame-time", kCenter, {0, 120}, {250, 50}, kInk, eng::ImageShape::RoundedRectangle, 20);
    care->m_objectFrameTime = &frame->gameObject();
    care->m_textTime = Label(&frame->transform(), "text-time", kCenter, {0, 0}, {250, 50}, "", 30, kWhite);
    eng::Image* process = Box(t, "process", kCenter, {0, -60}, {200, 30}, kInk, eng::ImageShape::RoundedRectangle, 12);
    eng::Image* bar = Box(&process->transform(), "bar", kCenter, {0, 0}, {196, 26}, kGreen, eng::ImageShape::Rectangle);
    // As a filled image the bar shows a part of its width from 0 to 1: an amount of 0.5 would draw
    // 98 of the 196 units. It starts empty.
    bar->m_Type = eng::ImageType::Filled;
    bar->m_FillMethod = eng::FillMethod::Horizontal;
    bar->setFillAmount(0);
    care->m_barProcess = bar;
    care->m_textProcess = Label(&process->transform(), "text-process", kCenter, {0, 0}, {200, 30}, "0/1", 24, kWhite);
    care->m_objectProcess = &process->gameObject();
    // The point lies 150 to the side opposite the direction. The bowl at x -340 has it at -490 and
    // the tub at 340 has it at 490, both still inside the room, whose half width is 520.
    care->m_centerPos = Node(t, "center", kCenter, {care->m_direction > 0 ? -150.0f : 150.0f, 20}, {10, 10});
    // Nothing shows until the room's configuration says what this object is.
    for (eng::GameObject* part : {care->m_skeleton.get(), care->m_iconLock.get(), &care->m_buttonBuyLeaf->gameObject(), &care->m_buttonBuyStar->gameObject(),
                                  &speed->gameObject(), care->m_objectFrameTime.get(), care->m_objectProcess.get()})
        part->SetActive(false);
    // The room above is still inactive, so this sets the object's own flag and it appears together
    // with its room.
    go->SetActive(true);
    return care;
}

// The shape number must not be negative; it wraps after three, so 4 gives a circle.
ObjectDecor* MakeDecor(eng::Transform* room, const std::string& name, eng::Vec2 pos, const char* color, int shape) {
    eng::GameObject* go = Node(room, name, kCenter, pos, {150, 180});
    go->SetActive(false);
    auto* decor = go->AddComponent<ObjectDecor>();
    eng::Transform* t = &go->transform();
    const eng::ImageShape shapes[] = {eng::ImageShape::Star, eng::ImageShape::Circle, eng::ImageShape::RoundedRectangle};
    eng::Image* look = Box(t, "skeleton", kCenter, {0, 20}, {120, 120}, color, shapes[shape % 3], 30);
    decor->m_skeleton = &look->gameObject();
    eng::Image* fx = Box(t, "effect", kCenter, {50, 70}, {40, 40}, kWhite, eng::ImageShape::Star);
    // The effect starts hidden and is handed to the component, which decides when it shows.
    fx->gameObject().SetActive(false);
    decor->m_effectUnlockDecor.push_back(&fx->gameObject());
    eng::Image* lock = Box(t, "icon-lock", kCenter, {0, 20}, {110, 110}, "#FFFFFF30", eng::ImageShape::Circle);
    Label(&lock->transform(), "label", kCenter, {0, 0}, {110, 110}, "?", 60, kWhite);
    decor->m_iconLock = &lock->gameObject();
    eng::Text* text = nullptr;
    decor->m_buttonBuy = PriceButton(t, "button-buy", {0, -60}, kPanelLight, kLeaf, eng::ImageShape::Circle, text);
    decor->m_textUnitLeaf = text;
    go->SetActive(true);
    return decor;
}

// A room: its floor and wall, a care object for each state and a place for each decor.
MapDecorView* MakeRoom(eng::Transform* rooms, const PetActivities& config, int index) {
    eng::GameObject* go = Node(rooms, "room-" + config.nameProcess, kCenter, {0, 0}, kRoomSize);
    // Nothing in this function activates the room again: it is returned hidden, so that building
    // several rooms does not show them on top of one another.
    go->SetActive(false);
    auto* view = go->AddComponent<MapDecorView>();
    // The first configured room alone carries the tutorial, so reordering the configuration moves
    // it.
    view->m_hasTutorial = index == 0;
    eng::Transform* t = &go->transform();
    // The wall of 360 and the floor of 340 add up to the room height of 700. Their centres lie
    // half their height from the top and bottom edges, so they meet without a gap.
    Box(t, "wall", kTop, {0, -180}, {kRoomSize.x, 360}, kRoomColors[index % 4], eng::ImageShape::RoundedRectangle, 40);
    Box(t, "floor", kBottom, {0, 170}, {kRoomSize.x, 340}, "#2B2D42", eng::ImageShape::RoundedRectangle, 40);
    Label(t, "title", kTop, {0, -34}, {600, 50}, RoomTitle(config.nameProcess), 36, kWhite);
    int shape = 0;
    for (CareState state : {CareState::Eat, CareState::Sleep, CareState::TakeAShower}) {
        const int s = static_cast<int>(state);
        // Columns at -340, 0 and 340 for the three states; the decor of a state is placed around
        // the same x.
        const float x = -340.0f + 340.0f * s;
        ObjectCarePet* care = MakeCareObject(t, state, {x, -170});
        if (state == CareState::TakeAShower) {
            // An empty node at the tub's place that draws nothing; its tag lets the spot be found
            // without knowing the room's layout.
            eng::GameObject* pool = Node(t, "pool", kCenter, {x, -170}, {10, 10});
            pool->setTag("decor-pool");
        }
        SelectObjectDecor group;
        group.cateState = state;
        // A state without configuration still gets its care object and an empty decor group. Both
        // lists thus keep three entries in the same order, and an index means the same state in
        // each.
        if (const CarePetConfig* cfg = config.GetPetConfig(state)) {
            for (const ProcessInfo& step : cfg->processInfo) {
                DecorInfo info;
                info.name = step.processId;
                for (std::size_t j = 0; j < step.unlockObjects.size(); ++j) {
                    const int k = static_cast<int>(group.decorInfos.size() + j);
                    const eng::Vec2 pos{x - 80 + 160.0f * (k % 2), 150.0f - 30.0f * (k / 2)};
                    // Counts through the whole room and not per care object, so decor made one
                    // after another differs in look. Number 7 takes colour 1 of six and shape 1 of
                    // three.
                    const int look = shape++;
                    info.objectDecors.push_back(MakeDecor(t, "decor-" + step.unlockObjects[j].nameDecor, pos, kDecorColors[look % 6], look));
                }
                group.decorInfos.push_back(std::move(info));
            }
        }
        view->m_selectDecors.push_back(std::move(group));
        // The last value is the object this one unlocks. The next care object does not exist yet,
        // so it starts null and the loop below links it; the tub, being last, keeps null.
        view->m_selectCarePets.push_back({kStateLabels[s], care, nullptr});
    }
    // Each care object's first task unlocks the next one.
    for (std::size_t i = 0; i + 1 < view->m_selectCarePets.size(); ++i)
        if (ObjectCarePet* next = view->m_selectCarePets[i + 1].carePet.get()) view->m_selectCarePets[i].unlockObject = &next->gameObject();
    return view;
}

// Makes one pet for all rooms. The component gets the outer skeleton node, and the drawing and the
// trails hang below it, so that moving, scaling or turning that node carries them all.
PetFlowerUI* MakePet(eng::Transform* parent) {
    eng::GameObject* go = Node(parent, "flower-pet", kCenter, {0, 0}, {10, 10});
    go->SetActive(false);
    eng::GameObject* skeleton = Node(&go->transform(), "skeleton", kCenter, {0, -60}, {150, 150});
    eng::Transform* s = &Node(&skeleton->transform(), "look", kCenter, {0, 0}, {150, 150})->transform();
    for (int i = 0; i < 5; ++i) {
        // Spreads five petals by 72 degrees on a circle of radius 42 around the face at {0, 20}:
        // the first lands at {42, 20}.
        const float a = 6.2831853f * i / 5;
        Box(s, fmt::format("petal-{}", i), kCenter, {std::cos(a) * 42, 20 + std::sin(a) * 42}, {60, 60}, "#FF8FAB", eng::ImageShape::Circle);
    }
    Box(s, "face", kCenter, {0, 20}, {70, 70}, kGold, eng::ImageShape::Circle);
    Box(s, "eye", kCenter, {14, 28}, {12, 12}, kInk, eng::ImageShape::Circle);
    Box(s, "stem", kCenter, {0, -50}, {14, 70}, kGreen, eng::ImageShape::Rectangle);
    auto* pet = go->AddComponent<PetFlowerUI>();
    pet->m_skeleton = skeleton;
    const char* trailColors[] = {kGold, "#FF6B35", "#A8DADC", "#C77DFF"};
    const eng::ImageShape trailShapes[] = {eng::ImageShape::Star, eng::ImageShape::Circle, eng::ImageShape::Star, eng::ImageShape::Circle};
    for (int i = 0; i < 4; ++i) {
        // The position in this list is the trail-pet id, so the order must stay that of the
        // colours. The sparks have sizes 30, 24 and 18 and reach to the left, behind the pet.
        eng::GameObject* trail = Node(s, fmt::format("trail-{}", i), kCenter, {-70, -10}, {80, 40});
        for (int k = 0; k < 3; ++k)
            Box(&trail->transform(), fmt::format("spark-{}", k), kCenter, {-24.0f * k, 8.0f * (k % 2)}, {30.0f - 6 * k, 30.0f - 6 * k},
                trailColors[i], trailShapes[i]);
        // All trails start hidden; the pet shows the chosen one.
        trail->SetActive(false);
        pet->m_trails.push_back(trail);
    }
    go->SetActive(true);
    return pet;
}

void MakeRoomMap(eng::Transform* root) {
    eng::GameObject* holder = Fill(root, "room-map");
    // The component sits on the holder while the panel below it is what gets hidden, so the holder
    // stays active while the map is closed.
    auto* map = holder->AddComponent<DecorViewManager>();
    eng::Image* dim = Fill(&holder->transform(), "panel")->AddComponent<eng::Image>();
    dim->setColor(Hex("#000000B0"));
    // The dimmed background takes the taps, so the room beneath does not react while the map is
    // open.
    dim->m_RaycastTarget = true;
    eng::Transform* p = &dim->transform();
    Box(p, "frame", kCenter, {0, 0}, {1000, 600}, kPanel, eng::ImageShape::RoundedRectangle, 40);
    Label(p, "title", kCenter, {0, 240}, {800, 80}, "ROOMS", 56, kGold);
    eng::Button* close = ButtonBox(p, "button-close", kCenter, {440, 240}, {80, 80}, kRed, "X", 44);
    map->m_panel = &dim->gameObject();
    map->m_content = &Node(p, "content", kCenter, {0, -30}, {900, 400})->transform();
    const std::vector<PetActivities>& rooms = Rooms();
    // Runs one step past the last room on purpose, giving one colour per room and one extra; two
    // rooms give three entries.
    for (std::size_t i = 0; i <= rooms.size(); ++i) map->m_spriteDecors.push_back(Hex(kRoomColors[i % 4]));
    // Replaces the extra entry with a plain grey. The loop above runs at least once, even with no
    // rooms, so there is a last entry to replace.
    map->m_spriteDecors.back() = Hex("#4A4E69");
    dim->gameObject().SetActive(false);
    // Captures a reference that is checked at the press instead of a bare pointer, so a press
    // after the map is destroyed does nothing.
    close->onClick.Add([m = eng::Ref<DecorViewManager>(map)] {
        if (DecorViewManager* d = m.get()) d->CloseOnclick();
    });
}

} // namespace

void PlaceInRow(eng::GameObject* go, int i, int n, float spacing) {
    // Centres n items around 0: four items spaced by 100 land at -150, -50, 50 and 150. An object
    // that is null or has no rect transform is left alone.
    if (auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr) rt->setAnchoredPosition({(i - (n - 1) * 0.5f) * spacing, 0});
}

eng::GameObject* MakeMapItem(eng::Transform* parent) {
    eng::GameObject* go = Node(parent, "item-map", kCenter, {0, 0}, {250, 340});
    // Unlike the room's own parts, the item is returned inactive, so the caller must activate it
    // once it is set up and placed.
    go->SetActive(false);
    eng::Transform* t = &go->transform();
    // As large as the whole item and created first, so it shows as a border around the smaller box
    // drawn over it.
    auto* highlight = Box(t, "highlight", kCenter, {0, 0}, {250, 340}, kGold, eng::ImageShape::RoundedRectangle, 30);
    auto* box = Box(t, "box-map", kCenter, {0, 20}, {220, 220}, kPanelLight, eng::ImageShape::RoundedRectangle, 26);
    auto* title = Label(t, "title", kCenter, {0, 150}, {240, 50}, "Map", 36, kWhite);
    auto* done = Box(t, "completed", kCenter, {80, 100}, {60, 60}, kGreen, eng::ImageShape::Star);
    // Same place and size as the box, so the dark cover hides exactly the picture of the room.
    auto* lock = Box(t, "lock", kCenter, {0, 20}, {220, 220}, "#000000A0", eng::ImageShape::RoundedRectangle, 26);
    Box(&lock->transform(), "lock-icon", kCenter, {0, 0}, {70, 70}, kGrey, eng::ImageShape::Circle);
    eng::Button* unlock = ButtonBox(t, "button-unlock", kCenter, {0, -130}, {200, 64}, kGreen, "UNLOCK", 32);
    eng::Button* view = ButtonBox(t, "button-view", kCenter, {0, -130}, {200, 64}, kPanelLight, "VIEW", 32);
    auto* item = go->AddComponent<ItemMapDecor>();
    item->m_boxMap = box;
    item->m_textTitle = title;
    item->m_objectCompleted = &done->gameObject();
    item->m_highLight = &highlight->gameObject();
    item->m_objectLock = &lock->gameObject();
    item->m_buttonUnlock = unlock;
    item->m_buttonView = view;
    // UNLOCK and VIEW share one place; the item starts with VIEW visible and UNLOCK hidden.
    unlock->gameObject().SetActive(false);
    return go;
}

void BuildRoomScreen(TakeCarePetViewManager& manager) {
    eng::Transform* root = &manager.transform();
    const bool tall = eng::Device::screenHeight() > eng::Device::screenWidth();
    eng::GameObject* panel = Fill(root, "pet-room");
    // Hidden before anything is added, and still hidden when this function returns.
    panel->SetActive(false);
    manager.m_panel = panel;
    eng::Transform* p = &panel->transform();
    eng::Image* bg = panel->AddComponent<eng::Image>();
    bg->setColor(Hex("#1B263B"));
    // The input component added next is on this same object, so the taps this image catches on
    // free background arrive where it can handle them.
    bg->m_RaycastTarget = true;
    panel->AddComponent<InputBackgroundDecor>();

    eng::GameObject* rooms = Node(p, "rooms", kCenter, {0, tall ? 0.0f : -30.0f}, kRoomSize);
    if (tall) rooms->transform().setLocalScale({1, 1, 1});
    // The views are stored in the order of the configuration, so an index from RoomIndex,
    // LatestUnlockedRoom or OfferedRoom also selects the view. The rooms must therefore be
    // configured before the screen is built.
    for (std::size_t i = 0; i < Rooms().size(); ++i) manager.m_mapDecorViews.push_back(MakeRoom(&rooms->transform(), Rooms()[i], static_cast<int>(i)));
    // Made after the rooms and under the same parent, so the pet is drawn over whichever room is
    // shown and shares its coordinates: each room is centred at {0, 0} with no scale of its own.
    MakePet(&rooms->transform());

    // Top bar: close on the left, the two purses in the middle.
    Box(p, "top-bar", kTop, {0, -62}, {tall ? 1040.0f : 1880.0f, 104}, kPanel, eng::ImageShape::RoundedRectangle, 30);
    eng::Button* close = ButtonBox(p, "button-close", kTopLeft, {90, -62}, {130, 84}, kRed, "BACK", 34);
    Box(p, "star-icon", kTop, {-200, -62}, {64, 64}, kGold, eng::ImageShape::Star);
    manager.m_transformStar = &Found(p, "star-icon")->transform();
    manager.m_textStar = Label(p, "text-star", kTop, {-80, -62}, {160, 80}, "0", 44, kGold, eng::TextAnchor::MiddleLeft);
    Box(p, "leaf-icon", kTop, {100, -62}, {60, 60}, kLeaf, eng::ImageShape::Circle);
    manager.m_transformLeaf = &Found(p, "leaf-icon")->transform();
    manager.m_textLeaf = Label(p, "text-leaf", kTop, {220, -62}, {160, 80}, "0", 44, kLeaf, eng::TextAnchor::MiddleLeft);
    manager.m_icStar = Found(p, "star-icon")->GetComponent<eng::Image>();
    manager.m_icLeaf = Found(p, "leaf-icon")->GetComponent<eng::Image>();

    // Bottom: the room map and the trail pets.
    const float bottom = tall ? 260 : 80;
    eng::Button* select = ButtonBox(p, "button-select-view", kBottom, {-180, bottom}, {300, 100}, "#9B5DE5", "ROOMS", 40);
    eng::Button* trail = ButtonBox(p, "button-trail-pet", kBottom, {180, bottom}, {300, 100}, "#F4A261", "TRAILS", 40);
    manager.m_buttonSelectView = &select->gameObject();
    // The room map button starts hidden, while the trail button beside it is visible from the
    // start.
    select->gameObject().SetActive(false);

    eng::Image* done = Box(p, "effect-completed", kCenter, {0, 300}, {640, 110}, kGold, eng::ImageShape::RoundedRectangle, 50);
    Label(&done->transform(), "label", kCenter, {0, 0}, {640, 110}, "ROOM COMPLETE!", 54, kInk);
    done->gameObject().SetActive(false);
    manager.m_effectCompleted = &done->gameObject();

    // The hand's fingertip is its origin: it points up at what it is placed on, from below right.
    eng::GameObject* hand = Node(p, "hand", kCenter, {0, 0}, {10, 10});
    Box(&hand->transform(), "palm", kCenter, {46, -74}, {56, 56}, kWhite, eng::ImageShape::Circle);
    Box(&hand->transform(), "finger", kCenter, {40, -34}, {22, 50}, kWhite, eng::ImageShape::RoundedRectangle, 10);
    Box(&hand->transform(), "nail", kCenter, {40, -16}, {12, 12}, "#F4A261", eng::ImageShape::Circle);
    // The hand is the last child of the panel, so it is drawn over the buttons and rooms it points
    // at. Parts added to the panel later would cover it.
    hand->SetActive(false);
    manager.m_handTutorial = hand;

    // The handlers hold this checked reference and not the manager itself, so a button that
    // outlives the manager does nothing when pressed.
    eng::Ref<TakeCarePetViewManager> self = &manager;
    close->onClick.Add([self] {
        if (auto* m = self.get()) m->CloseOnclick();
    });
    trail->onClick.Add([self] {
        if (auto* m = self.get()) m->PassiveTrailPetOnclick();
    });
    select->onClick.Add([self] {
        if (auto* m = self.get()) m->SelectViewOnclick();
    });
    // The map is a sibling of the panel and comes after it, so it covers the room when open and is
    // not hidden along with the panel.
    MakeRoomMap(root);
}

} // namespace game::petroom
