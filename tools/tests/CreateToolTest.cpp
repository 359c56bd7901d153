// Adding objects: the refusals of an add tool, the selection it takes away and gives back, the
// outline's clicks and closing distances, the Shift constraint and the typed angle and distance.
#include "app/App.h"
#include "core/Measure.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "render/DrawQueue.h"
#include "shape/Shape.h"
#include "tools/AddShapeTool.h"
#include "tools/AngleDistDlg.h"
#include "tools/tests/ToolFixture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAddTool = 34;
constexpr int kPromptId = 1528;

// String id and argument of each captured warning box, oldest first. SetUp empties it, but a case
// that loops has to clear it between rounds before it checks the size.
std::vector<std::pair<int, std::wstring>> g_warnings;
// Mask of the MK_ flags held down. It stays as set until changed, so one assignment covers all the
// clicks that follow in a case; SetUp puts it back to zero.
unsigned g_modifiers = 0;

// An outline tool of the fixture's own: its outline is made from the points it is given, and a
// finish adds a stand-in object once there are enough of them.
class TestOutlineTool : public AddShapeTool
{
public:
    TestOutlineTool() : AddShapeTool(kAddTool) {}
    int GetClassId() const override { return ClassIds::RoamCam; }
    int GetPromptId() const override { return kPromptId; }
    uint32_t GetPickFlags() const override { return 0; }
    int GetPointValue() const override { return pointValue; }
    void BuildShape(Shape&, const std::vector<Vec3>&, const std::vector<int>&) override {}
    // Records the call before the size check, so a finish that makes nothing is seen as well. With
    // two or more points the object is added first and the points are cleared after it: a closing
    // finish on three points records {true, 3} and leaves the list empty.
    void FinishOutline(bool closed) override
    {
        finishes.emplace_back(closed, points.size());
        if (points.size() < 2)
            return;
        AddObject(static_cast<Object*>(App::CreateControl(ClassIds::RoamCam)), kPromptId);
        ClearPoints();
    }
    // The closed flag and the number of points at the moment of the call, before they are cleared.
    // Entries pile up until a case clears them.
    std::vector<std::pair<bool, size_t>> finishes;
    // What the class defaults would give the next point (a curve type, say).
    int pointValue = 0;
};

} // namespace

// Puts a real scene and the program's undo stack behind the tools, with TestOutlineTool installed
// as tool 34. The cases drive it with mouse and key events and then read its point lists, the
// selection, the command count and the warnings.
class AddTools : public ToolFixture
{
protected:
    // Commands through the program's undo stack; the warning boxes shown are kept.
    struct UndoAndWarnings : Design
    {
        void DoCommand(std::unique_ptr<Cmd> command) override { App::DoCommand(std::move(command)); }
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
        {
            // Only plain OK boxes with the warning icon are kept and answered; other kinds go on
            // to the base class, so they never turn up in g_warnings.
            if (type != (MB_OK | MB_ICONWARNING))
                return Design::MessageBoxRes(stringId, argument, type, owner);
            // The argument is a view, so its text is copied to be still there when the case checks
            // it.
            g_warnings.emplace_back(stringId, std::wstring(argument));
            return IDOK;
        }
    };
    // The case's keys, and whether the help bar was asked for the tool's prompt.
    struct Frame : FakeToolHost
    {
        bool KeyHeld(unsigned modifier) override { return (g_modifiers & modifier) != 0; }
        void ShowToolPrompt() override { prompted = true; }
        bool prompted = false;
    };
    UndoAndWarnings m_boxes;
    Frame m_frame;

    void SetUp() override
    {
        ToolFixture::SetUp();
        StringTable::LoadProgram("designer");
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
        s_scene = m_scene;
        // The cases compare absolute command counts, so the stack has to be empty when they start.
        App::ClearCommands();
        g_warnings.clear();
        g_modifiers = 0;
        // Clicks land where they are made: closing distances are screen pixels.
        m_settings->SnapEnabled = false;
        // Both hosts are members of the fixture, so they live until TearDown is over.
        UseHost(m_boxes);
        UseHost(m_frame);
        auto tool = std::make_unique<TestOutlineTool>();
        // The plain pointer is taken before the move, which empties the unique_ptr. The tool
        // manager owns the tool from then on; m_add only looks at it and must not delete it.
        m_add = tool.get();
        m_tools->InstallTool(std::move(tool));
        Plan({1500, 0, 1500}, 1000);
    }
    void TearDown() override
    {
        // The modal hook and the DPI outlast a case, and a failed ASSERT leaves the case early,
        // possibly at 144 DPI or with a hook still set. They are put back here so that the next
        // case starts from the same state.
        SetModalHook({});
        SetScreenDpi(96);
        App::ClearCommands();
        ToolFixture::TearDown();
        App::SetScene(nullptr);
    }
    // The object goes straight into the scene without a command, so it does not count in
    // App::CommandCount.
    Object* AddSelected()
    {
        auto* object = static_cast<Object*>(App::CreateControl(ClassIds::RoamCam));
        m_scene->AddObject(object);
        object->Select(true);
        return object;
    }
    std::vector<Object*> Selected()
    {
        std::vector<Object*> out;
        m_scene->GetSelectedObjects(out, false);
        return out;
    }
    // A left click at the screen point while the outline tool is current.
    void Click(int x, int y)
    {
        m_tools->OnMouseMove(x, y);
        m_tools->OnLButtonDown(x, y);
        m_tools->OnLButtonUp(x, y);
    }
    Scene* m_scene = nullptr;
    TestOutlineTool* m_add = nullptr;
};

// The rows fix the rank of the four reasons: type locked, type hidden, layer locked, layer hidden.
// Each row but the last also has a lower-ranked reason set, so the warning shows which one wins.
// In the second row the type is hidden and the layer both hidden and locked, and kTypeHidden is
// reported.
TEST_F(AddTools, ALockReportsBeforeHidingAndTheToolAndModeStay)
{
    struct Case
    {
        uint32_t filter;
        bool layerHidden, layerLocked;
        int warning;
    } cases[] = {
        {CreateTool::kFilterHidden | CreateTool::kFilterLocked, true, true, CreateTool::kTypeLocked},
        {CreateTool::kFilterHidden, true, true, CreateTool::kTypeHidden},
        {0, true, true, CreateTool::kLayerLocked},
        {0, true, false, CreateTool::kLayerHidden},
    };
    const int site = m_scene->layers.AddLayer(L"Site");
    // The layer that counts for a new object is the current one, so the new layer has to be made
    // current before its flags matter.
    m_scene->layers.current = site;
    for (const Case& c : cases) {
        g_warnings.clear();
        // A filter entry packs the class id and its flags into one number. With c.filter at 0 the
        // entry stays but restricts nothing, which lets the layer's reasons through.
        m_scene->GetObjectList().Filters() = {uint32_t(ClassIds::RoamCam) | c.filter};
        m_scene->layers.layers[site].hidden = c.layerHidden;
        m_scene->layers.layers[site].locked = c.layerLocked;
        m_scene->SetEditPointsMode(true);
        m_tools->SetTool(kAddTool, 0);
        EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
        EXPECT_TRUE(m_scene->editPointsMode) << "the refused tool's mode stays set";
        ASSERT_EQ(g_warnings.size(), 1u);
        EXPECT_EQ(g_warnings[0].first, c.warning);
        // For a layer the box's argument is the layer's name; for the type refusals the argument
        // is left unchecked here.
        if (c.warning == CreateTool::kLayerLocked || c.warning == CreateTool::kLayerHidden) {
            EXPECT_EQ(g_warnings[0].second, L"Site");
        }
    }
}

// Choosing the add tool empties the selection but remembers it, and Esc with no point placed
// returns to the select tool and selects both objects again. None of this may leave a command on
// the undo stack.
TEST_F(AddTools, EscBeforeAClickGivesTheSelectionBack)
{
    Object* a = AddSelected();
    Object* b = AddSelected();
    m_tools->SetTool(kAddTool, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), kAddTool);
    EXPECT_TRUE(Selected().empty());
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    std::vector<Object*> back = Selected();
    // Both lists are sorted by address, because the order in which the selection comes back is not
    // part of the check.
    std::sort(back.begin(), back.end());
    std::vector<Object*> both{a, b};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(back, both);
    EXPECT_EQ(App::CommandCount(), 0);
}

// The remembered selection must not hold on to a destroyed object: once a is gone, Esc gives back
// b alone instead of touching freed memory.
TEST_F(AddTools, ASavedObjectFreedWhileWaitingDropsOut)
{
    Object* a = AddSelected();
    Object* b = AddSelected();
    m_tools->SetTool(kAddTool, 0);
    // Taken out of the scene before it is destroyed, so the scene is not left with a pointer to
    // it.
    m_scene->RemoveObject(a);
    App::DestroyControl(a);
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Selected(), std::vector<Object*>{b});
}

// With Ctrl held a finish leaves the add tool current, so two lines are drawn in a row. Undoing
// the second ends the adding and selects the first object again, which is still in the design
// because its own command stays done.
TEST_F(AddTools, CtrlKeepsAddingAndAnUndoSelectsTheObjectBefore)
{
    AddSelected();
    m_tools->SetTool(kAddTool, 0);
    g_modifiers = MK_CONTROL;
    Click(200, 200);
    Click(300, 200);
    // The two clicks have placed two points, and the right click falls on the second one, so
    // FinishOutline sees two points and hands over exactly one command.
    m_tools->OnRButtonDown(300, 200);
    m_tools->OnRButtonUp(300, 200); // finishes open, on the last point: nothing more added
    ASSERT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(m_tools->GetCurrentTool(), kAddTool);
    const std::vector<Object*> first = Selected();
    ASSERT_EQ(first.size(), 1u);
    FrameAt(1.0f); // the next placement takes the new object away
    EXPECT_TRUE(Selected().empty());
    Click(200, 300);
    Click(300, 300);
    m_tools->OnRButtonDown(400, 300);
    m_tools->OnRButtonUp(400, 300);
    ASSERT_EQ(App::CommandCount(), 2);
    App::UndoCommand();
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    EXPECT_EQ(Selected(), first);
}

// At 96 DPI a click 13 pixels from the first point closes the outline; at 144 DPI 20 pixels still
// closes but 22 does not. That fits a reach of 14 pixels scaled by 1.5 to 21. In the first row two
// points are too few to close, and the click 5 pixels from the first point is dropped, so two
// remain.
TEST_F(AddTools, CloseAndNearDistancesFollowTheScreen)
{
    struct Case
    {
        int dpi;
        int placed;   // points placed on a square of 100 px
        int offset;   // pixels from the first point of the last click
        size_t after; // points then
        bool closed;
    } cases[] = {{96, 2, 5, 2, false}, {96, 3, 13, 0, true}, {144, 3, 20, 0, true}, {144, 3, 22, 4, false}};
    const int square[3][2] = {{200, 200}, {300, 200}, {300, 300}};
    for (const Case& c : cases) {
        SetScreenDpi(c.dpi);
        // Going through the select tool makes the next SetTool a fresh start of the add tool under
        // the row's DPI.
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        m_tools->SetTool(kAddTool, 0);
        m_add->finishes.clear();
        for (int i = 0; i < c.placed; ++i)
            Click(square[i][0], square[i][1]);
        ASSERT_EQ(m_add->points.size(), size_t(c.placed));
        Click(200 + c.offset, 200);
        // A finish counts as zero points here, so a row that expects points left also fails if the
        // outline was finished by mistake.
        EXPECT_EQ(m_add->finishes.empty() ? m_add->points.size() : 0u, c.after) << c.dpi << " " << c.offset;
        EXPECT_EQ(!m_add->finishes.empty() && m_add->finishes.back().first, c.closed) << c.dpi << " " << c.offset;
        // Rows that end without a finish leave points behind. Both lists are emptied together
        // because they run in parallel, one value for each point.
        m_add->points.clear();
        m_add->pointValues.clear();
    }
}

TEST_F(AddTools, AHeldPressPastTheViewsEdgeScrollsAndTheRubberBandFollows)
{
    // The plan at 1000 inches over a 600-pixel view: 10/3 inches a pixel.
    const float inchesPerPixel = 2 * 1000.0f / 600;
    m_tools->SetTool(kAddTool, 0);
    m_tools->OnMouseMove(400, 300);
    m_tools->OnLButtonDown(400, 300);
    m_tools->OnMouseMove(900, 300); // 100 past the right edge: capped at 80, 2 pixels a frame
    // Taken after the move and before the frame, so the differences below hold only what the
    // frame's scrolling did.
    const Vec3 target = Record().target, end = m_add->cursorPoint;
    FrameAt(0.1f);
    // Two pixels at 10/3 inches make about 6.67 inches along x. The cursor point moves by the same
    // amount, which keeps the end of the rubber band under the resting mouse. The cursor is at
    // mid-height, so z must not change.
    EXPECT_NEAR(Record().target.x - target.x, 2 * inchesPerPixel, 1e-2f);
    EXPECT_NEAR(Record().target.z, target.z, 1e-3f);
    EXPECT_NEAR(m_add->cursorPoint.x - end.x, 2 * inchesPerPixel, 1e-2f);
    // Released, the cursor outside the view scrolls nothing.
    m_tools->OnLButtonUp(900, 300);
    m_tools->OnMouseMove(900, 300);
    const Vec3 rest = Record().target;
    FrameAt(0.2f);
    EXPECT_NEAR(Distance(Record().target, rest), 0, 1e-4f);
    m_tools->OnKeyDown(VK_ESCAPE);
}

TEST_F(AddTools, ADoubleClickAndBackspaceTakeNothingTwice)
{
    m_tools->SetTool(kAddTool, 0);
    Click(200, 200);
    // About 3 pixels from the point just placed, as the second half of a shaky double click would
    // be. It neither adds a point nor finishes the outline.
    Click(203, 201);
    EXPECT_EQ(m_add->points.size(), 1u);
    EXPECT_TRUE(m_add->finishes.empty());
    m_tools->OnKeyDown(VK_BACK);
    // The first Backspace has already emptied the list, so this one has to cope with having
    // nothing to take.
    m_tools->OnKeyDown(VK_BACK);
    EXPECT_TRUE(m_add->points.empty());
    EXPECT_TRUE(m_add->pointValues.empty());
}

// A class default changed while an outline is drawn (its panel shows the defaults) applies to the
// point placed last, frame after frame, and to the points placed after it; those before keep
// the value they were placed with.
TEST_F(AddTools, ADefaultChangedWhileDrawingAppliesToTheLastPlacedPoint)
{
    m_tools->SetTool(kAddTool, 0);
    m_add->pointValue = 1;
    Click(200, 200);
    Click(300, 200);
    EXPECT_EQ(m_add->pointValues, (std::vector<int>{1, 1}));
    m_add->pointValue = 2;
    // Called by hand in place of a frame. Only the last entry is rewritten, so {1, 1} becomes {1,
    // 2}.
    m_add->Update();
    EXPECT_EQ(m_add->pointValues, (std::vector<int>{1, 2}));
    Click(300, 300);
    m_add->Update();
    EXPECT_EQ(m_add->pointValues, (std::vector<int>{1, 2, 2}));
    m_tools->OnKeyDown(VK_ESCAPE);
}

// The longer leg is kept, and the shorter one becomes zero or the same length with its own sign.
// For (10, 4) the short leg is under half of 10, so z drops to 0; for (10, 6) it is over half, so
// z grows to 10, and for (10, -6) it becomes -10. The height passes through unchanged, hence the
// exact comparison of y.
TEST(OutlineConstraint, ShiftHoldsSegmentsToAxesAndDiagonals)
{
    struct Case
    {
        Vec3 cursor, expected;
    } cases[] = {
        {{10, 5, 4}, {10, 5, 0}},    {{10, 5, 6}, {10, 5, 10}},  {{10, 0, -6}, {10, 0, -10}},
        {{-4, 0, 10}, {0, 0, 10}},   {{-6, 0, 10}, {-10, 0, 10}}, {{5, 0, 5}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        const Vec3 r = AddShapeTool::ConstrainSegment({0, 0, 0}, c.cursor);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_NEAR(r.z, c.expected.z, 1e-4f);
    }
}

// Adds the window system to the design fixture, since these cases work with a dialog and its
// edits. It is started once for the whole suite, while the scene and the hosts are made anew for
// each case.
class AngleDistance : public AddTools
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    // Runs the entry from the origin with the texts typed and OK pressed.
    bool Enter(const std::wstring& angle, const std::wstring& distance, Vec3& point)
    {
        // The hook is handed the open dialog and plays the user. It holds references to this
        // call's arguments, so it has to be removed before Enter returns.
        SetModalHook([&](Dialog& d) {
            auto& dialog = static_cast<AngleDistDlg&>(d);
            dialog.GetDlgItem(AngleDistDlg::kAngleEdit)->SetWindowText(angle);
            dialog.GetDlgItem(AngleDistDlg::kDistanceEdit)->SetWindowText(distance);
            dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        const bool ok = AskAngleDistance({0, 0, 0}, point);
        SetModalHook({});
        return ok;
    }
};

// Plain angles turn from +x towards +z, while bearings start from north, which is +z. Both 45 and
// N 45 E therefore give 120 * cos 45 = 84.853 on each axis, and 90 with 10 feet gives 120 inches
// along +z. Distances are held between 0.1 and 36000 inches.
TEST_F(AngleDistance, TypedAnglesAndBearingsPointFromTheLastPoint)
{
    struct Case
    {
        const wchar_t* angle;
        const wchar_t* distance;
        Vec3 expected;
    } cases[] = {
        {L"45", L"120\"", {84.853f, 0, 84.853f}},
        {L"90", L"10'", {0, 0, 120}},
        {L"N 45 E", L"120\"", {84.853f, 0, 84.853f}},
        {L"0", L"0", {0.1f, 0, 0}},           // Enter clamps as leaving the edit would
        {L"0", L"50000", {36000, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts away from all the expected points, so an entry that never wrote its result would
        // be noticed.
        Vec3 point{5, 0, 5};
        ASSERT_TRUE(Enter(c.angle, c.distance, point)) << c.angle;
        EXPECT_NEAR(point.x, c.expected.x, 1e-2f) << c.angle << " " << c.distance;
        EXPECT_NEAR(point.y, 0, 1e-4f);
        EXPECT_NEAR(point.z, c.expected.z, 1e-2f) << c.angle << " " << c.distance;
    }
}

TEST_F(AngleDistance, CancelLeavesThePointAndParsingNormalises)
{
    SetModalHook([](Dialog& d) { d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0); });
    Vec3 point{5, 0, 5};
    EXPECT_FALSE(AskAngleDistance({0, 0, 0}, point));
    EXPECT_EQ(point, (Vec3{5, 0, 5}));
    EXPECT_NEAR(ParseAngleText(L"  45"), 45, 1e-4f);
    // ParseAngleText returns a bearing, clockwise from north, brought into one turn: 90 - 135 =
    // -45, which becomes 315. Typed bearings keep their meaning, so S 45 W gives 180 + 45 = 225.
    // Leading blanks and lower case are accepted.
    EXPECT_NEAR(ParseAngleText(L"135"), 315, 1e-4f);
    EXPECT_NEAR(ParseAngleText(L"\tn 45 e"), 45, 1e-3f);
    EXPECT_NEAR(ParseAngleText(L"S 45 W"), 225, 1e-3f);
}

// Angles far outside a turn end by their remainder of 360 (1e30 as a float is
// 1000000015047466219876688855040, 120 more than a multiple of 360; twenty nines read as the
// float 100000002004087734272, 272 more). What is no finite number reads as 0 when parsed, and
// the dialog refuses it: a warning naming the text, the dialog still open, no point given.
TEST_F(AngleDistance, HugeAnglesTakeTheirRemainderAndNonFiniteOnesAreRefused)
{
    // For 1e30 the remainder is 120, so the bearing is 90 - 120 = -30, or 330, and the point lies
    // at 120 * cos 120 = -60 and 120 * sin 120 = 103.923. The negative number mirrors z and gives
    // the bearing 210.
    struct Case
    {
        const wchar_t* typed;
        float parsed;
        Vec3 point; // 120 inches from the origin along the angle entered
    } cases[] = {
        {L"1e30", 330, {-60, 0, 103.923f}},
        {L"-1e30", 210, {-60, 0, -103.923f}},
        {L"99999999999999999999", 178, {4.188f, 0, -119.927f}},
        {L"-99999999999999999999", 2, {4.188f, 0, 119.927f}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ParseAngleText(c.typed), c.parsed, 1e-3f) << c.typed;
        Vec3 point{5, 0, 5};
        ASSERT_TRUE(Enter(c.typed, L"120\"", point)) << c.typed;
        EXPECT_NEAR(point.x, c.point.x, 1e-2f) << c.typed;
        EXPECT_NEAR(point.z, c.point.z, 1e-2f) << c.typed;
    }
    EXPECT_TRUE(g_warnings.empty());
    // 1e39 is above the largest float, so it ends up as infinity and belongs with the other two.
    for (const wchar_t* typed : {L"1e39", L"inf", L" -nan"}) {
        // Read as a typed 0, which is the bearing 90.
        EXPECT_NEAR(ParseAngleText(typed), 90, 1e-3f) << typed;
        g_warnings.clear();
        std::wstring shownAfterOk;
        SetModalHook([&](Dialog& d) {
            d.GetDlgItem(AngleDistDlg::kAngleEdit)->SetWindowText(typed);
            d.GetDlgItem(AngleDistDlg::kDistanceEdit)->SetWindowText(L"120\"");
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
            // Read between OK and Cancel: the text can only be the typed one if OK neither closed
            // the dialog nor rewrote the edit. Cancel then ends it, and AskAngleDistance returns
            // false.
            shownAfterOk = d.GetDlgItem(AngleDistDlg::kAngleEdit)->GetWindowText();
            d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        });
        Vec3 point{5, 0, 5};
        EXPECT_FALSE(AskAngleDistance({0, 0, 0}, point)) << typed;
        SetModalHook({});
        EXPECT_EQ(point, (Vec3{5, 0, 5})) << typed;
        EXPECT_EQ(shownAfterOk, typed);
        ASSERT_EQ(g_warnings.size(), 1u) << typed;
        EXPECT_EQ(g_warnings[0].first, 61715);
        EXPECT_EQ(g_warnings[0].second, typed);
    }
}

TEST_F(AngleDistance, TheDialogStartsFromTheCursorAndRemembersTheMode)
{
    AngleDistDlg dialog({0, 0, 0}, {0, 0, 120});
    EXPECT_NEAR(ParseAngleText(dialog.angleText), 0, 1e-3f); // 90 typed: along +z
    EXPECT_NEAR(ParseLength(dialog.distanceText), 120, 1e-2f);
    // Five thousandths of an inch is too short to give a direction, so both texts start empty
    // rather than showing an arbitrary angle.
    AngleDistDlg empty({0, 0, 0}, {0, 0, 0.005f});
    EXPECT_TRUE(empty.angleText.empty());
    EXPECT_TRUE(empty.distanceText.empty());
}

TEST_F(AngleDistance, LeavingAnEditShowsItsValueInTheDialogsForm)
{
    struct Case
    {
        int edit, next;
        const wchar_t* typed;
        std::wstring shown;
    } cases[] = {
        {AngleDistDlg::kDistanceEdit, AngleDistDlg::kAngleEdit, L"0", FormatValue(1, 0.1f, 3)},
        {AngleDistDlg::kDistanceEdit, AngleDistDlg::kAngleEdit, L"50000", FormatValue(1, 36000, 3)},
        {AngleDistDlg::kDistanceEdit, AngleDistDlg::kAngleEdit, L"10'", FormatValue(1, 120, 3)},
        {AngleDistDlg::kDistanceEdit, AngleDistDlg::kAngleEdit, L"0/0\"", FormatValue(1, 0.1f, 3)},
        {AngleDistDlg::kAngleEdit, AngleDistDlg::kDistanceEdit, L"45", FormatValue(3, 45, 5)},
        {AngleDistDlg::kAngleEdit, AngleDistDlg::kDistanceEdit, L"370", FormatValue(3, 10, 5)},
    };
    for (const Case& c : cases) {
        AngleDistDlg dialog({0, 0, 0}, {0, 0, 120});
        std::wstring shown;
        SetModalHook([&](Dialog& d) {
            Wnd* edit = d.GetDlgItem(c.edit);
            // The edit needs the focus first; otherwise moving it to the other edit would not
            // count as leaving this one.
            edit->SetFocus();
            edit->SetWindowText(c.typed);
            d.GetDlgItem(c.next)->SetFocus();
            shown = edit->GetWindowText();
            d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        });
        dialog.DoModal();
        SetModalHook({});
        EXPECT_EQ(shown, c.shown) << c.typed;
        // The dialog object outlives DoModal, and its text member has to hold the rewritten form
        // too, even though the dialog was cancelled.
        EXPECT_EQ(c.edit == AngleDistDlg::kAngleEdit ? dialog.angleText : dialog.distanceText, shown) << c.typed;
    }
}

// Near the first point the marker sits on that point, so a cursor at x 205 still gives a centre at
// x 200. Near the last point it follows the cursor: the centre is at y 310, not at the point's
// 300. With one point placed nothing is drawn, although the cursor is only 5 pixels away.
TEST_F(AddTools, TheClosingMarkerShowsWhereAClickEndsTheOutline)
{
    auto closing = [] {
        std::vector<DrawQueue::Item> out;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == DrawQueue::Kind::ScreenSprite && item.texture == AddShapeTool::kClosingPicture)
                out.push_back(item);
        return out;
    };
    bool& prompted = m_frame.prompted;
    m_tools->SetTool(kAddTool, 0);
    struct Case
    {
        int placed;
        int cursor[2];
        bool shown;
        int at[2]; // the marker's centre
    } cases[] = {
        {1, {205, 200}, false, {0, 0}},      // a point and the cursor close nothing
        {3, {205, 200}, true, {200, 200}},   // on the first point: closes
        {3, {500, 500}, false, {0, 0}},      // far from both ends
        {3, {300, 310}, true, {300, 310}},   // on the last point: ends open
    };
    const int square[3][2] = {{200, 200}, {300, 200}, {300, 300}};
    for (const Case& c : cases) {
        // The cursor is only moved near the ends and never clicked there, so no finish clears the
        // points between rows.
        m_add->points.clear();
        m_add->pointValues.clear();
        for (int i = 0; i < c.placed; ++i)
            Click(square[i][0], square[i][1]);
        ASSERT_EQ(m_add->points.size(), size_t(c.placed));
        m_tools->OnMouseMove(c.cursor[0], c.cursor[1]);
        // Emptied after the clicks, so the sprites counted below come from this one DrawOverlay
        // call. The prompt flag is reset for the same reason.
        DrawQueue::Clear();
        prompted = false;
        m_add->DrawOverlay(0);
        const std::vector<DrawQueue::Item> sprites = closing();
        ASSERT_EQ(sprites.size(), c.shown ? 1u : 0u) << c.placed << " " << c.cursor[0];
        EXPECT_TRUE(prompted);
        if (c.shown) {
            const DrawQueue::Item& s = sprites.front();
            EXPECT_NEAR((s.points[0].x + s.points[1].x) / 2, c.at[0], 1.0f);
            EXPECT_NEAR((s.points[0].y + s.points[1].y) / 2, c.at[1], 1.0f);
            EXPECT_NEAR(s.points[1].x - s.points[0].x, 28, 1e-3f); // 14 pixels each way at 96 DPI
        }
    }
    DrawQueue::Clear();
}
