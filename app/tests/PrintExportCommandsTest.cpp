// The File menu's exports and Print Viewport on a headless device: the plan goes to a picture or
// a PDF by the name's ending in any case, each followed by the offer to open it; the view goes to
// every file type its dialog offers, and a file not written is told; the printed plan's grid
// follows the page set-up; Print Viewport leaves no temporary picture behind when its print is
// cancelled; the photo design's Export to File renders its whole drawing at the drawing's aspect.
#include "app/AppWin.h"
#include "app/tests/ProgramHostScope.h"
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ObjectTable.h"
#include "platform/pdf/PdfDocument.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"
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

#include <cmath>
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
    // "Export Plan to File..." or "Export Viewport to File..." with the file's name typed in the
    // dialog, then OK.
    void ExportPlan(DialogScript& files, const std::filesystem::path& file) { Export(files, file, &AppWin::OnCommand1044); }
    void ExportView(DialogScript& files, const std::filesystem::path& file) { Export(files, file, &AppWin::OnCommand1050); }
    void Export(DialogScript& files, const std::filesystem::path& file, void (AppWin::*command)())
    {
        files.AnswerFileDialog(FromNativePath(file.string()));
        int shown = 0;
        SetModalHook([&shown](Dialog& d) {
            if (dynamic_cast<RenderToFileDlg*>(&d)) {
                ++shown;
                d.EndDialog(IDOK);
            }
        });
        (m_frame.get()->*command)();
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

TEST_F(PrintExportCommands, TheViewGoesToEveryOfferedFileTypeOrTheUserIsToldWhyNot)
{
    View view;
    view.currentView = 0;
    m_settings->RP_Screenshot = 0;
    WithoutRaysAndAntiAliasing();
    // The picture dialog offers JPG, BMP, DDS, TGA, PNG, TIF and PDF.
    const struct
    {
        const char* name;
        std::string magic;
    } written[] = {
        {"view.jpg", "\xFF\xD8\xFF"}, {"view.bmp", "BM"},   {"view.dds", "DDS "},
        {"view.png", "\x89PNG"},       {"view.TIF", std::string("II*\0", 4)}, {"view.pdf", "%PDF"},
    };
    for (const auto& c : written) {
        const std::filesystem::path file = Home().Path() / c.name;
        DialogScript script;
        script.AnswerMessageBox(IDNO);
        ExportView(script, file);
        ASSERT_TRUE(std::filesystem::exists(file)) << c.name;
        EXPECT_EQ(FirstBytes(file, c.magic.size()), c.magic) << c.name;
        ASSERT_EQ(script.MessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(9643)) << c.name;
    }
    // The PDF is one page of the picture at 96 dpi: 64 x 48 pixels on 48 x 36 points.
    PdfDocument pdf;
    ASSERT_TRUE(pdf.LoadFile((Home().Path() / "view.pdf").string()));
    EXPECT_EQ(pdf.PageCount(), 1);
    float w = 0, h = 0;
    ASSERT_TRUE(pdf.PageSize(0, w, h));
    EXPECT_NEAR(w, 48, 0.01);
    EXPECT_NEAR(h, 36, 0.01);
    // The TIFF is 64 x 48 RGB: its width and height entries.
    const std::string tiff = FirstBytes(Home().Path() / "view.TIF", 64);
    ASSERT_GE(tiff.size(), 46u);
    EXPECT_EQ(uint8_t(tiff[18]) | uint8_t(tiff[19]) << 8, 64);
    EXPECT_EQ(uint8_t(tiff[30]) | uint8_t(tiff[31]) << 8, 48);

    // Not written: a folder that is a file, and a type no picture is written as. Each is told, and
    // nothing is offered to open.
    std::ofstream(Home().Path() / "file") << "x";
    const struct
    {
        std::filesystem::path file;
        std::wstring says;
    } refused[] = {
        {Home().Path() / "file" / "view.png", L"Error writing "},
        {Home().Path() / "file" / "view.pdf", L"Error writing "},
        {Home().Path() / "view.xyz", L"view.xyz was not written"},
    };
    for (const auto& c : refused) {
        DialogScript script;
        script.AnswerMessageBox(IDOK);
        ExportView(script, c.file);
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.file;
        ASSERT_EQ(script.MessageBoxes().size(), 1u) << c.file;
        EXPECT_NE(script.MessageBoxes()[0].text.find(c.says), std::wstring::npos) << c.file;
        EXPECT_NE(script.MessageBoxes()[0].text.find(L"view."), std::wstring::npos) << c.file;
    }
}

TEST_F(PrintExportCommands, ThePrintedPlanShowsTheGridOnlyWhenThePageSetUpSaysSo)
{
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    App::InputListeners().push_back(scene);
    m_settings->ShowGrid = true;
    Camera camera;
    const Mat4 projection = kIdentityMatrix;
    RenderContext context(0, 2, nullptr, nullptr, camera, projection, 1.5707964f, -57600.0f, 57600.0f, 0, nullptr,
                          false);
    RenderContext::Activate(&context);
    auto grid = [] {
        TheRenderHost().QueueFrame();
        for (const SceneRenderer::Record& r : GetSceneRenderer().records)
            if (r.call == SceneRenderer::Call::Grid)
                return true;
        return false;
    };
    Device& device = *g_Device;
    const struct
    {
        bool printing, offline, screenLook, printGrid, drawn;
    } cases[] = {
        {false, false, false, false, true}, // the screen: "ShowGrid"
        {true, false, false, false, false}, // printed or exported plan, "Print the grid" off
        {true, false, false, true, true},   // ... on
        {false, true, false, false, false}, // an offline picture of the plan
        {false, true, true, false, true},   // ... asked to look as the screen does
        {true, false, true, false, true},
    };
    for (const auto& c : cases) {
        device.printing = c.printing;
        device.offlineRender = c.offline;
        device.screenLook = c.screenLook;
        m_settings->PrintGrid = c.printGrid;
        EXPECT_EQ(grid(), c.drawn) << c.printing << c.offline << c.screenLook << c.printGrid;
    }
    device.printing = device.offlineRender = device.screenLook = false;
    RenderContext::Activate(nullptr);
    App::InputListeners().pop_back();
    App::SetScene(nullptr);
    ObjectTable::DeletePendingControls();
}

TEST_F(PrintExportCommands, ThePhotoDesignIsExportedWholeAtItsDrawingsAspectAndTheCameraPutBack)
{
    View view;
    m_settings->RP_Screenshot = 0;
    WithoutRaysAndAntiAliasing();
    // A 2:1 photograph spreads the drawing over 400 x 200; the user had zoomed in on a corner.
    m_settings->DrawingSize[0] = 400;
    m_settings->DrawingSize[1] = 200;
    const Vec3 zoomedEye{30, 40, 50}, zoomedTarget{30, 0, 50};
    view.cameras[0].eye = zoomedEye;
    view.cameras[0].target = zoomedTarget;
    view.currentView = 0;
    const std::filesystem::path file = Home().Path() / "photo.png";
    DialogScript script;
    script.AnswerFileDialog(FromNativePath(file.string()));
    script.AnswerMessageBox(IDNO);
    float aspect = -1;
    Vec3 eye, target;
    int shownView = -1;
    SetModalHook([&](Dialog& d) {
        if (auto* dialog = dynamic_cast<RenderToFileDlg*>(&d)) {
            aspect = dialog->aspect;
            eye = view.cameras[0].eye;
            target = view.cameras[0].target;
            shownView = view.currentView;
            d.EndDialog(IDOK);
        }
    });
    m_frame->OnCommand1049();
    SetModalHook({});
    // While the dialog is open the plan camera looks straight down on the drawing's middle from
    // half its depth.
    auto at = [](const Vec3& v, float x, float y, float z) {
        return std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f && std::fabs(v.z - z) < 1e-4f;
    };
    EXPECT_FLOAT_EQ(aspect, 2.0f);
    EXPECT_EQ(shownView, 0);
    EXPECT_TRUE(at(eye, 200, 100, 100)) << eye.x << " " << eye.y << " " << eye.z;
    EXPECT_TRUE(at(target, 200, 0, 100)) << target.x << " " << target.y << " " << target.z;
    // The picture of the stored 64 pixels' width at 2:1, then the offer to open it.
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPicturePixels(FromNativePath(file.string()), pixels, &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(9643));
    // The user's camera again.
    EXPECT_EQ(view.currentView, 0);
    EXPECT_TRUE(at(view.cameras[0].eye, zoomedEye.x, zoomedEye.y, zoomedEye.z));
    EXPECT_TRUE(at(view.cameras[0].target, zoomedTarget.x, zoomedTarget.y, zoomedTarget.z));

    // Cancelled in its file dialog: nothing written, the camera put back all the same.
    DialogScript cancelled;
    cancelled.CancelFileDialog();
    SetModalHook([](Dialog& d) { d.EndDialog(IDCANCEL); });
    m_frame->OnCommand1049();
    SetModalHook({});
    EXPECT_EQ(cancelled.FileDialogs().size(), 1u);
    EXPECT_TRUE(cancelled.MessageBoxes().empty());
    EXPECT_TRUE(at(view.cameras[0].eye, zoomedEye.x, zoomedEye.y, zoomedEye.z));
    EXPECT_TRUE(at(view.cameras[0].target, zoomedTarget.x, zoomedTarget.y, zoomedTarget.z));
}
