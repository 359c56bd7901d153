// The File menu's exports and Print Viewport on a headless device: the plan goes to a picture or
// a PDF by the name's ending in any case, each followed by the offer to open it; Print Viewport
// leaves no temporary picture behind when its print is cancelled.
#include "app/AppWin.h"
#include "app/tests/ProgramHostScope.h"
#include "core/StringTable.h"
#include "core/ImageFiles.h"
#include "document/PathUtils.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "render/View.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"
#include "walkthrough/RenderToFileDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class PrintExportCommands : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        StringTable::LoadProgram("designer");
        ASSERT_TRUE(StartWindowSystem());
        m_program = std::make_unique<ProgramHostScope>();
        m_settings = std::make_unique<Settings>();
        m_settings->RenderToFileRes[0] = 64;
        m_settings->RenderToFileRes[1] = 48;
        // 11 x 8.5 in at 150 dpi: one PDF tile.
        m_settings->DrawingSize[0] = 11;
        m_settings->DrawingSize[1] = 8.5f;
        m_settings->RenderToPdfQuality = 0;
        m_frame = std::make_unique<AppWin>();
    }
    void TearDown() override
    {
        SetModalHook({});
        m_frame.reset();
        m_settings.reset();
        m_program.reset();
        StopWindowSystem();
        ProgramFolderFixture::TearDown();
    }
    // "Export Plan to File..." with the file's name typed in the dialog, then OK.
    void ExportPlan(DialogScript& files, const std::filesystem::path& file)
    {
        files.AnswerFileDialog(FromNativePath(file.string()));
        int shown = 0;
        SetModalHook([&shown](Dialog& d) {
            if (dynamic_cast<RenderToFileDlg*>(&d)) {
                ++shown;
                d.EndDialog(IDOK);
            }
        });
        m_frame->OnCommand1044();
        SetModalHook({});
        EXPECT_EQ(shown, 1);
    }
    static std::string FirstBytes(const std::filesystem::path& file, size_t n)
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), std::streamsize(n));
        bytes.resize(size_t(in.gcount()));
        return bytes;
    }

    std::unique_ptr<ProgramHostScope> m_program;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<AppWin> m_frame;
};

} // namespace

TEST_F(PrintExportCommands, ThePlanBecomesAPictureOrAPdfByItsEndingThenTheOpenQuestion)
{
    View view;
    const struct
    {
        const char* name;
        const char* magic; // the file's first bytes
    } cases[] = {
        {"plan.png", "\x89PNG"},
        {"plan.PDF", "%PDF"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = Home().Path() / c.name;
        DialogScript boxes;
        boxes.AnswerMessageBox(IDNO);
        ExportPlan(boxes, file);
        ASSERT_TRUE(std::filesystem::exists(file)) << c.name;
        EXPECT_EQ(FirstBytes(file, 4), c.magic) << c.name;
        ASSERT_EQ(boxes.MessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.MessageBoxes()[0].text, LoadStr(9643)) << c.name;
        EXPECT_EQ(boxes.MessageBoxes()[0].type & MB_TYPEMASK, MB_YESNO) << c.name;
    }
    // The picture is the export's size, whatever the view's.
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPicturePixels(FromNativePath((Home().Path() / "plan.png").string()), pixels, &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
}

TEST_F(PrintExportCommands, PrintViewportDeletesItsPictureWhenThePrintIsCancelled)
{
    View view;
    // The picture is 4096 pixels square: the plan's, without the costly passes of the perspective.
    view.currentView = 0;
    m_settings->RP_Screenshot = 0;
    WithoutRaysAndAntiAliasing();
    DialogScript script;
    script.AnswerPrintDialog(false);
    m_frame->OnPrintCurrentView();
    EXPECT_EQ(script.PrintDialogs().size(), 1u) << "the picture was rendered and offered to print";
    EXPECT_EQ(script.Unanswered(), 0);
    int pictures = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home().Path(), ec))
        if (entry.path().extension() == ".bmp") {
            ++pictures;
            ADD_FAILURE() << entry.path();
        }
    EXPECT_EQ(pictures, 0);
}
