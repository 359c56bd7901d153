#include "render/CameraWindow.h"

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
    const DrawBitmap flat = window.RenderPreview(32, 0); // a window of height 0
    ASSERT_FALSE(flat.IsNull());
    EXPECT_EQ(flat.Height(), 1);
}
