/*
 * Renders small camera windows and tells from sizes and single pixels what they show. The fixture
 * creates the shaders once its base is set up, and the tests then go from a bare preview through
 * one with a model to a real child window that paints itself. Both model tests use one red panel
 * and one camera, 300 in front of it at half its height, so the panel falls on the middle of the
 * picture. The test owns the model; the window counts its use until SetModel(nullptr).
 */
#include "render/CameraWindow.h"

#include "core/MeshVertex.h"
#include "platform/window/WindowHandle.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "ui/UiTheme.h"

#include <memory>
#include <vector>

#include "render/shaders/CreateAllShaders.h"
#include "render/tests/ProgramFolderFixture.h"

class CameraWindowTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
    }
};

TEST_F(CameraWindowTest, PreviewsHaveTheWindowsSizeAndLeaveTheContext)
{
    CameraWindow window;
    window.camera.SetView({0, 60, -300}, 0, 0);
    RenderContext* before = RenderContext::Current();
    const DrawBitmap picture = window.RenderPreview(64, 40);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 40);
    EXPECT_EQ(RenderContext::Current(), before);
    // The height is raised to 1, so a collapsed window still yields a picture that is not null.
    const DrawBitmap flat = window.RenderPreview(32, 0); // a window of height 0
    ASSERT_FALSE(flat.IsNull());
    EXPECT_EQ(flat.Height(), 1);
}

namespace {

// A red panel standing across the camera's view, drawn from both sides.
Model* RedPanel()
{
    auto* model = new Model(L"panel");
    model->ResetParts();
    Material red;
    red.SetColor(0.9f, 0.05f, 0.05f, 1);
    const std::vector<MeshVertex> v = {{{-60, 0, 0}, {0, 0, -1}, 0, 0},
                                       {{-60, 120, 0}, {0, 0, -1}, 0, 1},
                                       {{60, 120, 0}, {0, 0, -1}, 1, 1},
                                       {{60, 0, 0}, {0, 0, -1}, 1, 0}};
    // The last two triangles repeat the first two with reversed winding, so culling by winding
    // leaves one of each pair from either side.
    model->Root()->AddMeshes({CreateModelMesh(red, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}, v, false)});
    return model;
}

bool Reddish(uint32_t argb)
{
    // Red is in bits 16 to 23 here. The margin of 60 rejects greys: 0xC02020 passes with 192 > 92,
    // 0x606060 fails with 96 > 156.
    const int r = int(argb >> 16 & 255), g = int(argb >> 8 & 255), b = int(argb & 255);
    return r > g + 60 && r > b + 60;
}

} // namespace

TEST_F(CameraWindowTest, AModelPreviewShowsTheModelAlone)
{
    std::unique_ptr<Model> model(RedPanel());
    CameraWindow window;
    window.camera.SetView({0, 60, -300}, 0, 0);
    window.SetModel(model.get());
    EXPECT_EQ(model->useCount, 1);
    const DrawBitmap picture = window.RenderPreview(64, 48);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_TRUE(Reddish(picture.Pixel(32, 24)));
    EXPECT_FALSE(Reddish(picture.Pixel(1, 1)));
    EXPECT_FALSE(Reddish(picture.Pixel(62, 46)));
    window.SetModel(nullptr);
    EXPECT_EQ(model->useCount, 0);
}

TEST_F(CameraWindowTest, PaintingShowsThePictureOrTheBackgroundAndTheFrame)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        // The inner scope destroys the windows and the model before StopWindowSystem runs.
        Wnd parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 200, 200}, kWndVisible));
        std::unique_ptr<Model> model(RedPanel());
        CameraWindow window;
        // The rectangle holds edges, not a size: 90 - 10 by 70 - 10 gives 80 x 60, so (40, 30) is
        // the middle and column 79 the last.
        ASSERT_TRUE(window.CreateChild(&parent, {10, 10, 90, 70}, 1234));
        window.camera.SetView({0, 60, -300}, 0, 0);
        window.SetModel(model.get());
        window.framed = true;

        // Not ready: the theme's background inside the divider frame.
        DrawBitmap shown = window.Grab();
        ASSERT_EQ(shown.Width(), 80);
        const Color back = UiColors().BackColor, divider = UiColors().DivLineColor;
        // The mask leaves alpha out of the comparison.
        EXPECT_EQ(shown.Pixel(40, 30) & 0xFFFFFF, uint32_t(RedOf(back) << 16 | GreenOf(back) << 8 | BlueOf(back)));
        EXPECT_EQ(shown.Pixel(0, 30) & 0xFFFFFF,
                  uint32_t(RedOf(divider) << 16 | GreenOf(divider) << 8 | BlueOf(divider)));

        // Ready: the rendered picture, still framed.
        window.ready = true;
        shown = window.Grab();
        EXPECT_TRUE(Reddish(shown.Pixel(40, 30)));
        EXPECT_EQ(shown.Pixel(79, 30) & 0xFFFFFF,
                  uint32_t(RedOf(divider) << 16 | GreenOf(divider) << 8 | BlueOf(divider)));
        window.SetModel(nullptr);
    }
    StopWindowSystem();
}
