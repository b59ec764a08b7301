// A skeleton in the UI is placed through its canvas, like the images beside it.
#include "engine/anim/Skeleton.h"
#include "engine/render/SkeletonRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class SkeletonGraphicTest : public uitest::UiTest {};

TEST_F(SkeletonGraphicTest, SitsWhereItsRectangleIsOnTheScreen) {
    auto data = std::make_shared<eng::SkeletonData>();
    data->AddBone("root");
    eng::Attachment body;
    body.name = "body";
    body.size = {1, 1};
    eng::Attachment top = body;
    top.name = "top";
    top.offset = {0, 0.5f};
    eng::Skin& skin = data->AddSkin("default");
    skin.AddAttachment(body);
    skin.AddAttachment(top);
    eng::SkeletonData::Register("ui-graphic-test", data);

    // Near the bottom-left corner of an 800x600 screen.
    eng::RectTransform* box = Box("character", nullptr, {-300, -200}, {100, 100});
    auto* g = box->gameObject().AddComponent<eng::SkeletonGraphic>();
    g->m_skeletonData = "ui-graphic-test";
    g->Initialize(true);
    eng::Canvas::ForceUpdateCanvases();
    eng::DrawList list;
    g->Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    const eng::Vec2 at = list.commands()[0].center;
    EXPECT_NEAR(at.x, 100, 0.5f);
    EXPECT_NEAR(at.y, 500, 0.5f) << "pixels count from the top: the bottom of the screen is far down";
    EXPECT_NEAR(list.commands()[1].center.y, 450, 0.5f) << "up in the skeleton is up on the screen";
    EXPECT_TRUE(g->bounds().Contains(at));
    // It sorts with its overlay canvas (over the world), not as a lone renderer under the UI.
    canvas->m_SortingOrder = 3;
    list.Clear();
    g->Draw(list);
    EXPECT_EQ(list.commands()[0].sortingLayer, 1000);
    EXPECT_EQ(list.commands()[0].order, 3);

    // Its canvas is looked up again when it moves to another one, or when one is added on the way.
    auto orderNow = [&] {
        list.Clear();
        g->Draw(list);
        return list.commands().empty() ? -1 : list.commands()[0].order;
    };
    eng::RectTransform* otherRt = eng::CreateUIObject("other canvas", nullptr);
    otherRt->gameObject().AddComponent<eng::Canvas>()->m_SortingOrder = 7;
    box->transform().SetParent(&otherRt->transform(), false);
    EXPECT_EQ(orderNow(), 7);
    box->transform().SetParent(&canvasRt->transform(), false);
    EXPECT_EQ(orderNow(), 3);
    auto* own = box->gameObject().AddComponent<eng::Canvas>();
    own->m_OverrideSorting = true;
    own->m_SortingOrder = 9;
    EXPECT_EQ(orderNow(), 9);
    eng::DestroyImmediate(own);
    EXPECT_EQ(orderNow(), 3);
}

} // namespace
