// F5 in the walkthrough: "Export to File" of the walker's view, at any aspect and without PDF,
// and nothing while a camera path plays.
#include "core/ImageFiles.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/tests/DesignToolFixture.h"
#include "walkthrough/RenderToFileDlg.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamviewTool.h"
#include "walkthrough/tests/PathFilmFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

class RoamviewScreenshot : public DesignToolFixture
{
protected:
    void SetUp() override { SetUpDesign(2000); }
    void TearDown() override
    {
        SetModalHook({});
        // Going back to the select tool leaves the walkthrough while the fixture's view and
        // settings still exist. The hook is cleared before that, so no dialog reaches a lambda
        // whose locals are gone.
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        DesignToolFixture::TearDown();
    }
};

} // namespace

TEST_F(RoamviewScreenshot, F5AsksForAPictureOfAnyAspectAndNothingWhileAPathPlays)
{
    Perspective({0, 60, 0}, {0, 60, 100});
    m_tools->SetTool(RoamviewTool::kToolIndex, 0);
    auto* tool = dynamic_cast<RoamviewTool*>(m_tools->CurrentTool());
    ASSERT_NE(tool, nullptr);
    TempFolder folder;
    const std::filesystem::path picture = folder.Path() / "walk.png";
    DialogScript files;
    // The answer for the file dialog is laid down before the key is pressed, because the dialog is
    // opened and answered inside OnKeyDown.
    files.AnswerFileDialog(FromNativePath(picture.string()));
    int shown = 0;
    // Both start at values the test does not expect, -1 and true, so the checks below can pass
    // only if the hook has really seen the dialog.
    float aspect = -1;
    bool pdf = true;
    SetModalHook([&](Dialog& d) {
        if (auto* dialog = dynamic_cast<RenderToFileDlg*>(&d)) {
            ++shown;
            aspect = dialog->aspect;
            pdf = dialog->pdfAllowed;
            d.EndDialog(IDCANCEL);
        }
    });
    EXPECT_TRUE(tool->OnKeyDown(VK_F1 + 4)) << "F5";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(aspect, 0.0f) << "any aspect";
    EXPECT_FALSE(pdf);
    EXPECT_FALSE(std::filesystem::exists(picture)) << "cancelled: nothing written";

    // While a path plays, F5 is left alone.
    auto* path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
    // Setting followedPath by hand puts the tool into its playing state without a scene or
    // settings. The saved flags are set to match the path's own.
    tool->followedPath = path;
    tool->savedPathFlags = path->AdvFlags;
    files.AnswerFileDialog(FromNativePath(picture.string()));
    EXPECT_FALSE(tool->OnKeyDown(VK_F1 + 4));
    // Called directly as well, since the refusal has to sit in SaveScreenshot and not only in the
    // key handler. The count of shown dialogs stays at 1.
    tool->SaveScreenshot();
    EXPECT_EQ(shown, 1);
    // The tool must let go of the path before it is destroyed, because TearDown leaves the
    // walkthrough afterwards. The path was never added to a scene, so the test destroys it itself.
    tool->followedPath = nullptr;
    App::DestroyControl(path);
}

namespace {

// On a headless device whose frame is dark red while the eye stands before x = 0, dark green
// behind it.
class RoamviewPicture : public PathFilmFixture
{
protected:
    void SetUp() override
    {
        SetUpFilm(0, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1});
        // The picture is 64 x 48 while the viewport below is 96 x 64, so a picture saved at the
        // viewport's size would be noticed.
        m_settings->RenderToFileRes[0] = 64;
        m_settings->RenderToFileRes[1] = 48;
        m_settings->RenderToFileStyle = 0;
        m_viewport.Resize(96, 64);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
        // View 2 is the one whose camera PictureAt moves; both must name the same index.
        m_view->currentView = 2;
    }
    void TearDown() override
    {
        SetModalHook({});
        // The view holds a pointer to the viewport, so it goes before the viewport's target is
        // released. The settings and the base fixture follow.
        m_view.reset();
        m_viewport.ReleaseTarget();
        m_settings.reset();
        PathFilmFixture::TearDown();
    }
    // The walker stands at x looking along +z; F5, the file named, OK.
    std::vector<uint32_t> PictureAt(float x, const std::filesystem::path& file, int& w, int& h)
    {
        m_view->cameras[2].eye = {x, 60, 0};
        m_view->cameras[2].target = {x, 60, 100};
        m_view->UpdateCamera();
        DialogScript files;
        files.AnswerFileDialog(FromNativePath(file.string()));
        SetModalHook([](Dialog& d) {
            if (dynamic_cast<RenderToFileDlg*>(&d))
                d.EndDialog(IDOK);
        });
        // The tool is used directly, without being entered through the tool manager. Both dialogs
        // are answered inside this call, so the file is complete when it returns.
        m_tool.SaveScreenshot();
        SetModalHook({});
        std::vector<uint32_t> pixels;
        // The sizes are zeroed so that a failed read shows up as a wrong size in the caller.
        w = h = 0;
        EXPECT_TRUE(ReadPicturePixels(FromNativePath(file.string()), pixels, &w, &h)) << file;
        return pixels;
    }

    FakeDesignHost m_design;
    ScopedHost<DesignHost> m_designGuard{m_design};
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
    RoamviewTool m_tool;
};

} // namespace

TEST_F(RoamviewPicture, OkSavesTheWalkersViewAtTheChosenSize)
{
    const struct
    {
        float x;
        bool red;
    } cases[] = {{-100, true}, {100, false}};
    for (const auto& c : cases) {
        const std::filesystem::path file = Home().Path() / (c.red ? "before.png" : "behind.png");
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = PictureAt(c.x, file, w, h);
        ASSERT_EQ(w, 64) << c.x;
        ASSERT_EQ(h, 48) << c.x;
        ASSERT_EQ(pixels.size(), size_t(64 * 48));
        // Red-first pixels: the middle shows the colour where the walker stands.
        const uint32_t middle = pixels[size_t(24) * 64 + 32];
        // Red is the lowest byte and green the next. A channel of 0.5 is stored as about 128
        // against 0 for the other, so a margin of 40 leaves room for small differences in drawing.
        // The pixel is at row 24, column 32, index 24 * 64 + 32 = 1568.
        const int red = int(middle & 0xFF), green = int(middle >> 8 & 0xFF);
        if (c.red)
            EXPECT_GT(red, green + 40) << c.x;
        else
            EXPECT_GT(green, red + 40) << c.x;
    }
}
