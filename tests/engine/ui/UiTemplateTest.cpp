/*
 * Checks that the engine's camera and UI components can be found by name and built from JSON. One
 * test looks up pairs of type and field in the component registry; the other instantiates a popup
 * under the canvas that the UiTest fixture provides, runs a frame so the widgets settle, and then
 * works them with taps. The tap points are not read from the widgets but worked out by hand from
 * the anchors in the template, so the layout is tested along with the clicks.
 */
#include "engine/assets/Template.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class UiTemplateTest : public uitest::UiTest {};

TEST_F(UiTemplateTest, EveryCameraAndUiClassIsRegisteredWithItsFields) {
    struct Case { const char* type; const char* field; };
    for (Case c : {Case{"Camera", "m_OrthographicSize"}, {"VirtualCamera", "m_Lens"}, {"CameraConfiner2D", "m_BoundingShape2D"},
                   {"CameraBrain", "m_DefaultBlend"}, {"ImpulseSource", "m_ImpulseDefinition"}, {"ImpulseListener", "m_Gain"},
                   {"ConfinerShape2D", "m_Size"}, {"Canvas", "m_RenderMode"}, {"CanvasScaler", "m_ReferenceResolution"},
                   {"CanvasGroup", "m_Alpha"}, {"RectTransform", "m_AnchorMin"}, {"Image", "m_FillAmount"}, {"Image", "m_Color"},
                   {"Text", "m_Text"}, {"Button", "m_Interactable"}, {"Toggle", "m_Group"}, {"ToggleGroup", "m_AllowSwitchOff"},
                   {"Slider", "m_Value"}, {"Mask", "m_ShowMaskGraphic"}, {"RectMask2D", "m_Padding"},
                   {"HorizontalLayoutGroup", "m_Spacing"}, {"VerticalLayoutGroup", "m_ChildControlWidth"},
                   {"GridLayoutGroup", "m_CellSize"}, {"ContentSizeFitter", "m_VerticalFit"}, {"LayoutElement", "m_PreferredWidth"},
                   {"ScrollRect", "m_Content"}, {"HorizontalScrollSnap", "m_StartingScreen"}, {"InputBlocker", "m_Color"},
                   {"SafeArea", "m_ConformX"}}) {
        const auto* e = ComponentRegistry::Find(c.type);
        // A missing type stops the test here, because its entry is dereferenced on the next line;
        // a missing field is only recorded, so the remaining pairs are still looked up.
        ASSERT_NE(e, nullptr) << c.type;
        const std::vector<std::string> names = e->fieldNames();
        EXPECT_NE(std::find(names.begin(), names.end(), c.field), names.end()) << c.type << "." << c.field;
    }
}

TEST_F(UiTemplateTest, APopupTemplateBuildsWorkingWidgets) {
    Json tpl = Json::parse(R"({
      "name": "Popup",
      "components": [
        {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
        {"type": "CanvasGroup", "m_Alpha": 1}
      ],
      "children": [
        {"name": "Tabs", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}],
         "children": [
           {"name": "A", "components": [{"type": "RectTransform", "m_AnchoredPosition": [-100, 0], "m_SizeDelta": [80, 40]},
                                        {"type": "Image", "m_Color": "#FF0000"},
                                        {"type": "Toggle", "m_IsOn": true, "m_Group": {"ref": "Tabs"}}]},
           {"name": "B", "components": [{"type": "RectTransform", "m_AnchoredPosition": [100, 0], "m_SizeDelta": [80, 40]},
                                        {"type": "Image"},
                                        {"type": "Toggle", "m_Group": {"ref": "Tabs"}}]}
         ]},
        {"name": "Close", "components": [
          {"type": "RectTransform", "m_AnchorMin": [1, 1], "m_AnchorMax": [1, 1], "m_AnchoredPosition": [-50, -50], "m_SizeDelta": [60, 60]},
          {"type": "Image", "m_Shape": 2, "m_Color": [1, 1, 1, 1]},
          {"type": "Button", "m_Colors": {"m_PressedColor": "#808080"}}]}
      ]})");
    // The capture has to start before the build: a log line holding "unknown" means that the
    // loader met a name it could not place, and the first line logged is printed with the failure.
    test::LogCapture logs;
    InstantiateOptions under;
    // The popup's anchors run from 0,0 to 1,1 with no size of its own, so it takes its whole
    // extent from this parent.
    under.parent = &canvasRt->transform();
    GameObject* go = Templates::Instantiate(tpl, "popup-test", under);
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(logs.Contains("unknown")) << (logs.lines().empty() ? "" : logs.lines().front());
    Frames(1);
    auto* a = go->transform().Find("Tabs/A")->gameObject().GetComponent<Toggle>();
    auto* b = go->transform().Find("Tabs/B")->gameObject().GetComponent<Toggle>();
    ASSERT_TRUE(a && b);
    // Both toggles name their group as a ref to "Tabs". The two must resolve to the same group, or
    // the tap on B below would leave A on.
    EXPECT_EQ(a->group(), b->group());
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(a->GetComponent<Image>()->color(), Color::Red());

    // Close sits 50 units in from the top-right corner of the full-screen popup.
    auto* close = go->transform().Find("Close")->gameObject().GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    // Hex 80 is 128 of 255 in each channel, and the alpha that the string leaves out becomes 1.
    EXPECT_EQ(close->m_Colors.m_PressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    int closed = 0;
    close->onClick.Add([&] { ++closed; });
    // Taps count y down from the top edge, so the offset of -50, -50 from the top-right anchor is
    // x 750, y 50.
    Tap({800 - 50, 50});
    EXPECT_EQ(closed, 1);
    // B stands 100 to the right of the middle of the screen, 400, 300. Switching it on must switch
    // A off through the shared group.
    Tap({400 + 100, 300});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
}

} // namespace
