// The program's answers to its layers: folders, font lookup, north arrow, units, the log, the
// shape dialogs.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/CoreHost.h"
#include "core/FontEntry.h"
#include "core/Log.h"
#include "core/Measure.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "plan/dimensions/CompassPlacement.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "shape/ChamferDlg.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"
#include "shape/tests/PlanView.h"
#include "tools/AddShapeTool.h"
#include "tools/ToolMgr.h"
#include "ui/UiTheme.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class Services : public LogFixture
{
protected:
    ProgramHostScope m_program;
    void SetUp() override
    {
        LogFixture::SetUp();
        App::InitDefaultFolders();
        App::InstallServices();
    }
    void TearDown() override
    {
        App::SetFontList({});
        LogFixture::TearDown();
    }
};

// A design object that counts the mirror rounds it is asked into.
class MirrorProbe : public Object
{
public:
    Box3 GetBounds3D() const override { return {0, 0, 0, 10, 10, 10}; }
    Box3 GetCullBounds() const override { return GetBounds3D(); }
    void RegisterMirrors() override { ++rounds; }
    int rounds = 0;
};

// An outline tool of the test's own, with its points placed by the test.
class PlacedOutlineTool : public AddShapeTool
{
public:
    static constexpr int kIndex = 34;
    PlacedOutlineTool() : AddShapeTool(kIndex) {}
    int GetClassId() const override { return ClassIds::RoamCam; }
    uint32_t GetPickFlags() const override { return 0; }
    int GetPointValue() const override { return 0; }
    void BuildShape(Shape&, const std::vector<Vec3>&, const std::vector<int>&) override {}
    void FinishOutline(bool) override {}
};

} // namespace

TEST_F(Services, RememberedFoldersFallBackToTheDefaultFolders)
{
    Settings settings;
    EXPECT_EQ(settings.GetFolderSetting(5), App::DefaultFolders(5));
    EXPECT_FALSE(settings.GetFolderSetting(5).empty());
}

TEST_F(Services, FontLookupFallsBackToArialThenToTheFirstFont)
{
    App::SetFontList({L"Courier", L"Arial", L"Liberation Serif"});
    struct
    {
        const wchar_t* family;
        int found, orDefault;
    } cases[] = {{L"liberation serif", 2, 2}, {L"Courier", 0, 0}, {L"Wingdings", -1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(App::FindFont(c.family), c.found);
        EXPECT_EQ(App::FindFontOrDefault(c.family), c.orDefault);
    }
    EXPECT_EQ(App::GetFontName(2), L"Liberation Serif");
    EXPECT_EQ(App::GetFontName(-1), L"");
    EXPECT_EQ(App::GetFontName(3), L"");
    // The list holds one entry of each name, in the order given, resolved when first asked.
    ASSERT_NE(App::GetFontEntry(1), nullptr);
    EXPECT_EQ(App::GetFontEntry(1)->faceName, L"Arial");
    EXPECT_FALSE(App::GetFontEntry(1)->resolved);
    EXPECT_EQ(App::GetFontEntry(-1), nullptr);
    EXPECT_EQ(App::GetFontEntry(3), nullptr);

    // The settings resolve their label font through it.
    Settings settings;
    EXPECT_EQ(settings.AutoDimFontIndex, 1);

    App::SetFontList({L"Courier"});
    EXPECT_EQ(App::FindFontOrDefault(L"Wingdings"), 0);
    EXPECT_TRUE(LogContains("Arial font not found"));
}

TEST_F(Services, NorthArrowStandsBesideTheLot)
{
    Settings settings;  // 25 x 25 inches of paper at 120 : 1 give a lot of 3000 x 3000
    EXPECT_FLOAT_EQ(settings.CompassSize, 500);
    EXPECT_FLOAT_EQ(settings.CompassPos[0], 3250);
    EXPECT_FLOAT_EQ(settings.CompassPos[2], 1500);

    // The scene's north arrow is marked changed only when it moves.
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->NewDesign();
    Object* compass = scene->GetCompass();
    ASSERT_NE(compass, nullptr);
    settings.DrawingSize[0] = 10;
    compass->ClearChangeMask();
    UpdateCompassPlacement();
    EXPECT_FLOAT_EQ(settings.CompassPos[0], 1450);
    EXPECT_EQ(compass->GetChangeMask(), 1u);
    compass->ClearChangeMask();
    UpdateCompassPlacement();
    EXPECT_EQ(compass->GetChangeMask(), 0u);
    App::SetScene(nullptr);
}

TEST_F(Services, ReadingADesignSetsThePrinterOrientation)
{
    Settings settings;
    for (const auto& [section, portrait] : {std::pair{L"[Settings]=606\nPortrait=1", true},
                                           std::pair{L"[Settings]=606\nPortrait=0", false},
                                           std::pair{L"[Settings]=606\nPortrait=1", true},
                                           std::pair{L"[Settings]=606", false}}) {
        PersistStream stream(section);
        settings.LoadFromDesign(stream);
        EXPECT_EQ(App::GetPrinterPortrait(), portrait) << WideToUtf8(section);
    }
}

// File > Print Setup keeps the printer's orientation as the design's Portrait setting (1 portrait,
// 0 landscape), whatever the set-up answered; here none can be shown.
TEST_F(Services, PrintSetupKeepsThePrintersOrientationInTheDesign)
{
    Settings settings;
    for (const auto& [orientation, portrait] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
        App::SetPrinterOrientation(orientation);
        settings.Portrait = 1 - portrait;
        App::OnFilePrintSetup();
        EXPECT_EQ(settings.Portrait, portrait) << orientation;
        EXPECT_EQ(App::GetPrinterPortrait(), portrait == 1) << orientation;
    }
}

TEST_F(Services, AShapeDialogCountsAsOpenWhileItRuns)
{
    ASSERT_TRUE(StartWindowSystem());
    OpenDialogCount = 0;
    int countInside = -1;
    SetModalHook([&](Dialog& d) {
        countInside = OpenDialogCount;
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    ChamferDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(countInside, 1);
    EXPECT_EQ(OpenDialogCount, 0);
    SetModalHook({});
    StopWindowSystem();
}

TEST_F(Services, TheMirrorRoundAsksTheDesignForTheCurrentRender)
{
    Settings settings;
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->NewDesign();
    MirrorProbe planOnly;
    planOnly.AdvFlags &= ~Object::AdvRenderPerspective;
    scene->AddObject(&planOnly);
    ++FrameCount;
    scene->Update();

    RenderContext context;
    context.purpose = 1;
    for (const auto& [viewKind, rounds] : {std::pair{2, 0}, std::pair{0, 1}}) {
        context.viewKind = viewKind;
        RenderContext::Activate(&context);
        TheRenderHost().RegisterMirrors();
        EXPECT_EQ(GetSceneRenderer().viewKind, viewKind);
        EXPECT_EQ(planOnly.rounds, rounds) << viewKind;
    }
    RenderContext::Activate(nullptr);
    scene->RemoveObject(&planOnly);
    App::SetScene(nullptr);
}

// Outlines and snapping measure in the pixels of the render being drawn: a plan render sends
// outlines to the plan's line shaders. Between frames a context left active is not the view's.
TEST_F(Services, OutlinesMeasureInTheRenderBeingDrawn)
{
    Device device;
    Device* const saved = g_Device;
    g_Device = &device;
    RenderContext context;
    RenderContext::Activate(&context);
    device.renderDepth = 1;
    for (const int viewKind : {0, 2}) {
        context.viewKind = viewKind;
        EXPECT_EQ(ShapeViewState::Current().view, &context);
        EXPECT_EQ(ShapeViewState::Current().viewKind, viewKind);
    }
    device.renderDepth = 0;
    EXPECT_EQ(ShapeViewState::Current().view, nullptr);
    EXPECT_EQ(ShapeViewState::Current().viewKind, -1);
    RenderContext::Activate(nullptr);
    g_Device = saved;
}

// The snap round ends with the current tool's offers: an outline of three points being drawn
// offers its first point, so a cursor within the tolerance lands on it, and one beyond it stays.
TEST_F(Services, TheSnapRoundTakesTheCurrentToolsOffers)
{
    Settings settings;
    settings.SnapEnabled = true;
    Device device;
    Device* const saved = g_Device;
    g_Device = &device;
    RenderContext view = OnePixelPlanView(); // one inch a pixel
    view.viewKind = 0;
    RenderContext::Activate(&view);
    device.renderDepth = 1;
    ToolMgr tools(ObjectHandle{1, 1});
    ToolMgr::SetCurrent(&tools);
    auto owned = std::make_unique<PlacedOutlineTool>();
    PlacedOutlineTool* outline = owned.get();
    tools.InstallTool(std::move(owned));
    tools.SetTool(PlacedOutlineTool::kIndex, 0);
    ASSERT_EQ(tools.CurrentTool(), outline);
    outline->points = {{100, 0, 100}, {300, 0, 100}, {300, 0, 300}};
    outline->pointValues = {0, 0, 0};
    const int tolerance = DesignSettings().SnapTolerance;
    struct Case
    {
        double dx; // the cursor beside the first point, in pixels
        bool onFirst;
    } cases[] = {{3, true}, {double(tolerance) - 2, true}, {double(tolerance) + 2, false}};
    for (const Case& c : cases) {
        SnapEngine engine;
        const Vec3d cursor{100 + c.dx, 0, 100};
        const Vec3d got = engine.Snap({100, 0, 300}, cursor, AxisLockNone, SnapPoint, true);
        const Vec3d expected = c.onFirst ? Vec3d{100, 0, 100} : cursor;
        EXPECT_NEAR(got.x, expected.x, 1e-9) << c.dx;
        EXPECT_NEAR(got.z, expected.z, 1e-9) << c.dx;
        EXPECT_EQ(engine.kind, c.onFirst ? unsigned(SnapPoint) : unsigned(SnapNone)) << c.dx;
    }
    ToolMgr::SetCurrent(nullptr);
    device.renderDepth = 0;
    RenderContext::Activate(nullptr);
    g_Device = saved;
}
// Core's log lines land in the program's log file, and its measure texts follow the published
// settings' "Metric", feet and inches while there are none.
TEST_F(Services, CoreLogsToTheProgramsLogAndMeasuresInThePublishedUnits)
{
    Log("%s reached the log", "core");
    EXPECT_TRUE(LogContains("core reached the log"));
    EXPECT_FALSE(UsesMetricUnits());
    for (const bool metric : {true, false}) {
        Settings settings;
        settings.Metric = metric;
        EXPECT_EQ(UsesMetricUnits(), metric);
    }
    EXPECT_FALSE(UsesMetricUnits());
}

// Disabled icons are dimmed by the interface theme's brightness; the designer keeps no bitmap
// resources, and without a device nothing is lost.
TEST_F(Services, BitmapsTakeTheThemesBrightness)
{
    CoreHost& core = TheCoreHost();
    for (const int brightness : {30, -20}) {
        UiColors().DisabledIconBrightness = brightness;
        EXPECT_EQ(core.DisabledIconBrightness(), brightness);
    }
    UiColors().DisabledIconBrightness = 50;
    EXPECT_TRUE(core.ResourceBitmap(2023).IsNull());
    EXPECT_EQ(core.DeviceRemovedReason(), 0);
}

// A settings dialog marks the open design modified as a command does and tells it of changes.
TEST_F(Services, SettingsDialogsMarkTheOpenDesign)
{
    Settings settings;
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->NewDesign();
    scene->modified = false;
    scene->changedSinceSave = false;
    TheSettingsHost().MarkDesignModified();
    EXPECT_TRUE(scene->modified);
    EXPECT_TRUE(scene->changedSinceSave);
    App::SetScene(nullptr);
    // Without a design there is nothing to mark.
    TheSettingsHost().MarkDesignModified();
}

