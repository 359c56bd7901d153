// F5 in the walkthrough: "Export to File" of the walker's view, at any aspect and without PDF,
// and nothing while a camera path plays.
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowMessages.h"
#include "tools/tests/DesignToolFixture.h"
#include "walkthrough/RenderToFileDlg.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamviewTool.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RoamviewScreenshot : public DesignToolFixture
{
protected:
    void SetUp() override { SetUpDesign(2000); }
    void TearDown() override
    {
        SetModalHook({});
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
    files.AnswerFileDialog(FromNativePath(picture.string()));
    int shown = 0;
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
    tool->followedPath = path;
    tool->savedPathFlags = path->AdvFlags;
    files.AnswerFileDialog(FromNativePath(picture.string()));
    EXPECT_FALSE(tool->OnKeyDown(VK_F1 + 4));
    tool->SaveScreenshot();
    EXPECT_EQ(shown, 1);
    tool->followedPath = nullptr;
    App::DestroyControl(path);
}
