// What the tools show besides moving things: the navigation widget's drag state, the help bar's
// texts, the gizmo's and rubber band's pictures, the movie tool, the edge tools and the move
// drag's grid snap.
#include "document/PathUtils.h"
#include "plan/objects/CadShape.h"
#include "platform/draw/DrawBitmap.h"
#include "render/DrawQueue.h"
#include "shape/Shape.h"
#include "shape/ShapeSubObjectInfo.h"
#include "tools/MoveTool.h"
#include "tools/RegionBorderTool.h"
#include "tools/SelectTool.h"
#include "tools/ToolScreen.h"
#include "tools/ToolTable.h"
#include "tools/TransformGizmo.h"
#include "tools/tests/DesignToolFixture.h"
#include "ui/CursorTable.h"
#include "ui/NavWheel.h"
#include "ui/UiIconStrips.h"
#include "tools/StandInTool.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolEdgeTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

// The id the bare tool of these checks takes (the photo edition's text tool's): a tool that
// navigates and does nothing else.
constexpr int kToolNotBuilt = 128;

namespace {

// Globals because the nested Frame has no pointer to its fixture. SetUp clears the text for each
// test, so what a test reads here was written after that.
std::wstring g_helpText;
// Borrowed, not owned: the fixture's m_wheel holds the widget. It is null whenever no ToolOverlay
// test is running.
NavWheel* g_wheel = nullptr;

// Gives copies in the order they were queued; the gizmo test relies on this when it takes the
// first arrow for the x axis. The texture has to match the whole path, letter for letter.
std::vector<DrawQueue::Item> SpritesOf(const std::string& texture)
{
    std::vector<DrawQueue::Item> out;
    for (const DrawQueue::Item& item : DrawQueue::Items())
        if (item.kind == DrawQueue::Kind::ScreenSprite && item.texture == texture)
            out.push_back(item);
    return out;
}

// Counts by kind alone, whatever the texture, and over everything queued since the last Clear. A
// test that wants one picture's count has to clear the queue first.
size_t CountOf(DrawQueue::Kind kind)
{
    return size_t(std::count_if(DrawQueue::Items().begin(), DrawQueue::Items().end(),
                                [&](const DrawQueue::Item& item) { return item.kind == kind; }));
}

// The region border tool, pointed at plan shapes: the outlines the tests can make.
class ShapeBorderTool : public RegionBorderTool
{
public:
    bool AcceptsClass(int classId) const override { return classId == CadShape::kClassId; }
};

} // namespace

// Lets a test feed mouse and key events through the tool manager and then read the outcome in two
// places: the help text the frame caught and the items left in the draw queue. The queue is shared
// by the whole program, so it is emptied at both ends of a test and again inside a test before
// each picture that is counted.
class ToolOverlay : public DesignToolFixture
{
protected:
    // The help bar's text and the navigation widget of a main frame.
    struct Frame : HeldKeys
    {
        void HelpText(const std::wstring& text) override { g_helpText = text; }
        // Writes a marker instead of a real prompt, so that a test can tell a request for the
        // prompt from a help bar that was never touched.
        void ShowToolPrompt() override { g_helpText = L"<prompt>"; }
        NavWheel* GetNavWheel() override { return g_wheel; }
    };
    Frame m_frame;

    void SetUp() override
    {
        SetUpDesign(1000);
        g_helpText.clear();
        m_wheel = std::make_unique<NavWheel>();
        // Set before the frame becomes the host, so GetNavWheel has a widget to give from the
        // first call on.
        g_wheel = m_wheel.get();
        UseHost(m_frame);
        // Installed here but not made current; a test that wants it calls SetTool itself.
        m_tools->InstallTool(std::make_unique<StandInTool>(kToolNotBuilt));
        DrawQueue::Clear();
    }
    void TearDown() override
    {
        DrawQueue::Clear();
        // Cleared before the widget is destroyed, so that during the rest of the teardown
        // GetNavWheel answers null and not a dangling pointer.
        g_wheel = nullptr;
        m_wheel.reset();
        DesignToolFixture::TearDown();
    }
    // Places a square by the screen pixel its centre lies under, so a test can click the same
    // numbers it passed in. The side is in world units. Points 0 and 1 span the edge at the
    // smaller z, which the edge tool test aims for. The object goes to the scene, and callers use
    // the returned pointer without deleting it.
    Object* Square(int x, int y, float side)
    {
        auto* b = static_cast<Object*>(App::CreateControl(CadShape::kClassId));
        const Vec3 c = GroundUnder(x, y);
        const float h = side / 2;
        b->GetShape()->SetFromPoints(
            kIdentityMatrix, {{c.x - h, 0, c.z - h}, {c.x + h, 0, c.z - h}, {c.x + h, 0, c.z + h}, {c.x - h, 0, c.z + h}},
            {0, 0, 0, 0}, true);
        m_scene->AddObject(b);
        m_scene->RebuildChanged();
        return b;
    }
    // Hovers first, then presses and releases on the same pixel, so it can't turn into a drag.
    // Modifier keys are not parameters: a caller sets heldKeys before the call and zeroes it
    // afterwards.
    void Click(int x, int y)
    {
        m_tools->OnMouseMove(x, y);
        m_tools->OnLButtonDown(x, y);
        m_tools->OnLButtonUp(x, y);
    }

    std::unique_ptr<NavWheel> m_wheel;
};

// Starts each navigation with SetNavMode and no button press, then ends pan and zoom by a left
// release and height by Esc. Whichever way it ends, the widget must be idle again and fading to
// its resting alpha.
TEST_F(ToolOverlay, EveryEndOfAWidgetDragPutsTheWidgetBack)
{
    Perspective({1500, 800, 0}, {1500, 0, 1500});
    m_tools->SetTool(kToolNotBuilt, 0);
    m_tools->OnMouseMove(400, 300);
    FrameAt(0.1f); // the tool tells the widget where it stands
    for (int mode : {Tool::kNavPan, Tool::kNavZoom, Tool::kNavHeight}) {
        ASSERT_TRUE(Current().SetNavMode(mode)) << mode;
        m_wheel->BeginDrag(mode);
        // Without this the check for state 0 further down would also pass for a widget that never
        // began its drag.
        ASSERT_NE(m_wheel->state, 0) << mode;
        if (mode == Tool::kNavHeight)
            m_tools->OnKeyDown(VK_ESCAPE); // Esc ends it too
        else
            m_tools->OnLButtonUp(400, 300);
        EXPECT_EQ(m_wheel->state, 0) << mode;
        EXPECT_EQ(m_wheel->targetAlpha, 0.25f) << mode;
        EXPECT_EQ(Current().navMode, Tool::kNavNone) << mode;
        // Starts the next mode from the bare tool whatever the ending left current; Esc in
        // particular goes back to the select tool.
        m_tools->SetTool(kToolNotBuilt, 0);
    }
    // The widget draws with every tool's overlay.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    Current().DrawOverlay(0);
    EXPECT_FALSE(SpritesOf("data\\ui\\navwheel0.dds").empty());
    // The plan view has no widget.
    DrawQueue::Clear();
    Plan({1500, 0, 1500}, 1000);
    // The widget learns about the view from the tool's frame step, so one has to run between the
    // change to the plan and the drawing.
    FrameAt(0.2f);
    Current().DrawOverlay(0);
    EXPECT_TRUE(SpritesOf("data\\ui\\navwheel0.dds").empty());
}

// Each event has to be reported as consumed, including Esc, which takes other tools back to the
// select tool. The right press followed by a move of 190 pixels is far past the 4 pixels that
// still count as a click, yet no navigation may start.
TEST_F(ToolOverlay, TheMovieToolSwallowsEverythingAndStays)
{
    m_tools->SetTool(0, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), 0);
    EXPECT_TRUE(m_tools->OnKeyDown(VK_ESCAPE));
    EXPECT_TRUE(m_tools->OnRButtonDown(10, 10));
    EXPECT_TRUE(m_tools->OnMouseMove(200, 10));
    EXPECT_TRUE(m_tools->OnMouseWheel(1));
    EXPECT_EQ(m_tools->GetCurrentTool(), 0);
    EXPECT_EQ(Current().navMode, Tool::kNavNone);
    // The surface move tool is never asked for by its id.
    m_tools->SetTool(15, 0);
    // Tool 0 was current just before, so finding the select tool here shows that the request for
    // 15 was redirected and not merely ignored.
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
}

// Checks the wording first through LockedReason directly, then the path from a hover to the help
// bar.
TEST_F(ToolOverlay, LockedObjectsExplainThemselvesInTheHelpBar)
{
    const int site = m_scene->layers.AddLayer(L"Site");
    // The same layer gives two texts: the outside flag chooses between "is locked" and "is not the
    // current layer". Layer -2 names no layer and gives the text about locked object types.
    struct Case
    {
        int layer;
        bool outside;
        const wchar_t* text;
    } cases[] = {
        {site, false, L"This object cannot be selected. Layer \"Site\" is locked."},
        {site, true, L"This object cannot be selected. Layer \"Site\" is not the current layer."},
        {-2, false, L"This object cannot be selected. Objects of this type have been locked using the \"View > "
                    L"Show/Hide Objects\" command."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectTool::LockedReason(c.layer, c.outside), c.text) << c.layer << c.outside;

    // Hovering a plan shape on a locked layer shows the reason; empty ground the prompt.
    Object* b = Square(400, 300, 120);
    b->SetLayer(site);
    // The layer's flag and the object's own locked bit are set separately. The expected text is
    // that of the first case, so the layer's name has to reach the help bar as well.
    m_scene->layers.layers[size_t(site)].locked = true;
    b->SetStateBits(Object::StateLocked, true);
    m_tools->OnMouseMove(400, 300);
    EXPECT_EQ(g_helpText, cases[0].text);
    m_tools->OnMouseMove(50, 50);
    EXPECT_EQ(g_helpText, L"<prompt>");
}

// Calls the three status functions directly, then checks that a real drag reaches the distance
// text by itself.
TEST_F(ToolOverlay, RunningChangesShowInTheHelpBar)
{
    EXPECT_EQ(ShowScaleStatus(2.0f), L"Scale = 200.0%");
    EXPECT_EQ(g_helpText, L"Scale = 200.0%");
    ShowAngleStatus(-kPi / 2);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix. The number and its unit are left unchecked.
    EXPECT_EQ(g_helpText.rfind(L"Angle = ", 0), 0u);
    ShowDistanceStatus({30, 0, 40}, false);
    EXPECT_EQ(g_helpText.rfind(L"Distance = ", 0), 0u);
    // A drag of the move tool shows its distance while it runs.
    Square(400, 300, 120);
    Click(400, 300);
    Current().DrawOverlay(0); // the selection's rectangle, where the gizmo and its texts go
    // The distance text from the direct call above has the same prefix; without clearing it the
    // check after the drag would pass even if the drag wrote nothing.
    g_helpText.clear();
    m_tools->OnMouseMove(400, 300);
    m_tools->OnLButtonDown(400, 300);
    m_tools->OnMouseMove(420, 300);
    m_tools->OnMouseMove(460, 300);
    Current().DrawOverlay(0);
    EXPECT_EQ(g_helpText.rfind(L"Distance = ", 0), 0u) << std::string(g_helpText.begin(), g_helpText.end());
    m_tools->OnLButtonUp(460, 300);
}

// The press lands on empty ground, so the drag draws a band from (700, 100). The pointer goes on
// to x = 900, but the band's far corner has to stop at 800, while y = 200 lies inside the view and
// is kept.
TEST_F(ToolOverlay, RubberBandsStretchTheSelectionPictureInsideTheView)
{
    m_tools->OnMouseMove(700, 100);
    m_tools->OnLButtonDown(700, 100);
    m_tools->OnMouseMove(750, 150);
    m_tools->OnMouseMove(900, 200); // beyond the right edge of the 800-pixel view
    Current().DrawOverlay(0);
    const std::vector<DrawQueue::Item> band = SpritesOf("data\\ui\\selrect.dds");
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].points[0].x, 700);
    EXPECT_EQ(band[0].points[0].y, 100);
    EXPECT_EQ(band[0].points[1].x, 800);
    EXPECT_EQ(band[0].points[1].y, 200);
    EXPECT_EQ(band[0].colour, 0xFFFFFFFFu);
    m_tools->OnLButtonUp(900, 200);
    // The band queued during the drag is still in the queue; it has to go before the drawing after
    // the release can be judged.
    DrawQueue::Clear();
    Current().DrawOverlay(0);
    EXPECT_TRUE(SpritesOf("data\\ui\\selrect.dds").empty());
}

// Draws the gizmo straight into the queue with no tool involved, once for each state: idle,
// hovered, too small for corner handles, and rotating.
TEST_F(ToolOverlay, TheGizmoDrawsItsArrowsAndCornerPictures)
{
    TransformGizmo gizmo;
    const Vec3 centre = GroundUnder(400, 300);
    const std::vector<int> handles{kAxisX, kAxisZ, kRotateHandle, kScaleHandle};
    const Rect2 rect{300, 200, 500, 400};
    gizmo.Draw(handles, centre, rect, kNoGizmoHandle, false, centre, centre);
    EXPECT_EQ(SpritesOf("data\\ui\\axis.dds").size(), 2u);
    const auto scale = SpritesOf("data\\ui\\scalehandle.dds");
    const auto rotate = SpritesOf("data\\ui\\rotatehandle.dds");
    ASSERT_EQ(scale.size(), 1u);
    ASSERT_EQ(rotate.size(), 1u);
    // Centred on the top corners, a quarter of the 64-pixel pictures each way at 96 DPI.
    EXPECT_EQ(scale[0].points[0].x, 500 - 16);
    EXPECT_EQ(scale[0].points[1].y, 200 + 16);
    EXPECT_EQ(rotate[0].points[0].x, 300 - 16);
    // The hovered x arrow is lighter.
    DrawQueue::Clear();
    gizmo.Draw(handles, centre, rect, kAxisX, false, centre, centre);
    const auto arrows = SpritesOf("data\\ui\\axis.dds");
    ASSERT_EQ(arrows.size(), 2u);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(arrows[0].colour & 0xFFFFFF, 0x7878FFu);
    // A 31-pixel rectangle has no corner handles.
    DrawQueue::Clear();
    gizmo.Draw(handles, centre, Rect2{300, 200, 331, 231}, kNoGizmoHandle, false, centre, centre);
    EXPECT_TRUE(SpritesOf("data\\ui\\scalehandle.dds").empty());
    EXPECT_TRUE(SpritesOf("data\\ui\\rotatehandle.dds").empty());
    // While rotating only the arc: the circle, the radii and the swept sector.
    DrawQueue::Clear();
    // The drag starts 100 units along x from the centre and now stands 100 units along z, a
    // quarter turn, so the swept sector is not empty and gives the one triangle item.
    gizmo.Draw(handles, centre, rect, kRotateHandle, true, centre + Vec3{100, 0, 0}, centre + Vec3{0, 0, 100});
    EXPECT_TRUE(SpritesOf("data\\ui\\axis.dds").empty());
    EXPECT_TRUE(SpritesOf("data\\ui\\rotatehandle.dds").empty());
    EXPECT_EQ(CountOf(DrawQueue::Kind::Triangles), 1u);
}

// Picks and draws through the other pair of gizmo methods, PickTransformHandle and
// DrawTransformHandles. With the x arrow hovered, both arrows and the scale handle still have to
// be drawn.
TEST_F(ToolOverlay, TheDesignersMoveToolsKeepTheirArrows)
{
    TransformGizmo gizmo;
    const Vec3 centre = GroundUnder(400, 300);
    const std::vector<int> handles{kAxisX, kAxisZ, kRotateHandle, kScaleHandle};
    float s[2], e[2];
    ASSERT_TRUE(gizmo.GetAxisArrow(kAxisX, centre, s, e, nullptr));
    // Five pixels left of the arrow's end point. The rectangle passed below has its corners near
    // (100, 100) and (200, 160), far from the centre at (400, 300), so a hit here can only be the
    // arrow.
    const int onArrow[2] = {int(e[0]) - 5, int(e[1])};
    EXPECT_EQ(gizmo.PickTransformHandle(handles, centre, Rect2{100, 100, 200, 160}, onArrow), kAxisX);
    gizmo.DrawTransformHandles(handles, centre, Rect2{100, 100, 200, 160}, kAxisX, false, centre, centre);
    EXPECT_EQ(SpritesOf("data\\ui\\axis.dds").size(), 2u);
    EXPECT_EQ(SpritesOf("data\\ui\\scalehandle.dds").size(), 1u);
}

TEST_F(ToolOverlay, EdgeToolsShowTheirCursorsAndToggleOneOrAllEdges)
{
    // The cursor pictures of the source tree's data folder, or the one beside the programs.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    SetProgramFolder(source && *source ? FromNativePath(source)
                                       : FromNativePath(std::filesystem::absolute("../bin").string()));
    IconStrips().large = DrawBitmap(148 * 32, 32);
    IconStrips().largeSize = 32;
    LoadCursors();
    // The cursor checks below compare pointers. If both pictures were null or the same, those
    // checks would pass without showing anything.
    ASSERT_NE(ProgramCursor(67), nullptr);
    ASSERT_NE(ProgramCursor(67), ProgramCursor(13));
    Object* b = Square(400, 300, 240);
    Click(400, 300);
    // Has to be installed before SetTool asks for 73: the cast below is valid only if this tool
    // answers for that id. It takes the plan shape made above.
    m_tools->InstallTool(std::make_unique<ShapeBorderTool>());
    m_tools->SetTool(73, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), 73);
    auto& tool = static_cast<ShapeBorderTool&>(Current());

    int edge[2];
    const Vec3 mid = (b->GetSubObjectPosition(0) + b->GetSubObjectPosition(1)) * 0.5f;
    // A blend of 95% edge middle and 5% centre. The middle of an edge of the 240-unit square is
    // 120 units from the centre, so the point lies 6 units inside.
    ASSERT_TRUE(ToolScreenPoint(mid * 0.95f + b->GetCenter() * 0.05f, edge)); // just inside the edge
    m_tools->OnMouseMove(edge[0], edge[1]);
    EXPECT_NE(tool.hoverEdge, -1);
    EXPECT_EQ(m_viewport.toolCursor, ProgramCursor(67));
    m_tools->OnMouseMove(20, 20);
    EXPECT_EQ(tool.hoverEdge, -1);
    EXPECT_EQ(m_viewport.toolCursor, ProgramCursor(13));

    // Asks for the point's info anew on each call, so it sees the value as it stands after a click
    // or an undo.
    auto value = [&](int point) { return b->NewSubObjectInfo(point)->point.data[0]; };
    // Starts the count at zero, so the numbers below are the clicks' own commands and not those of
    // the setup.
    App::ClearCommands();
    m_tools->OnMouseMove(edge[0], edge[1]);
    const int hovered = tool.hoverEdge;
    m_tools->OnLButtonDown(edge[0], edge[1]);
    EXPECT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(value(hovered), 1.0f);
    // Ctrl: every point the opposite of the clicked one's value, one step; Undo gives each its own.
    heldKeys = MK_CONTROL;
    m_tools->OnLButtonDown(edge[0], edge[1]);
    heldKeys = 0;
    // Two in all: one for the plain click and one for the Ctrl click, although the latter wrote
    // all four points.
    EXPECT_EQ(App::CommandCount(), 2);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(value(p), 0.0f) << p;
    App::UndoCommand();
    EXPECT_EQ(value(hovered), 1.0f);
    FreeCursors();
}

// Selects two squares with a rubber band, drags them by one of them, and checks that the snapped
// step is a whole number of 24-unit cells in x and in z. The squares themselves need not stand on
// grid nodes.
TEST_F(ToolOverlay, MoveDragsKeepTheGridNodeUnderThePressOnTheGrid)
{
    m_settings->SnapEnabled = true;
    m_settings->SnapTypes = SnapGrid;
    m_settings->GridSize = 24;
    Object* a = Square(350, 300, 60);
    Object* b = Square(450, 300, 60);
    // The band from (300, 250) to (500, 350) takes in both squares, whose centres are under (350,
    // 300) and (450, 300).
    m_tools->OnMouseMove(300, 250);
    m_tools->OnLButtonDown(300, 250);
    m_tools->OnMouseMove(500, 350);
    m_tools->OnLButtonUp(500, 350);
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 2u);
    const Vec3 before = a->GetCenter(), beforeB = b->GetCenter();
    m_tools->OnMouseMove(350, 300);
    m_tools->OnLButtonDown(350, 300);
    m_tools->OnMouseMove(360, 303);
    m_tools->OnMouseMove(377, 311);
    m_tools->OnLButtonUp(377, 311);
    const Vec3 moved = a->GetCenter() - before;
    // A drag that moved nothing would pass the checks below, since 0 is a multiple of 24 too.
    EXPECT_GT(std::fabs(moved.x) + std::fabs(moved.z), 1.0f);
    // std::remainder measures to the nearest multiple, so a step of 47.99 gives -0.01 and passes;
    // a plain modulo would give 23.99.
    EXPECT_NEAR(std::remainder(moved.x, 24.0f), 0.0f, 1e-2f) << moved.x;
    EXPECT_NEAR(std::remainder(moved.z, 24.0f), 0.0f, 1e-2f) << moved.z;
    // The second square has to take exactly the same step; snapping each object by itself would
    // change the distance between them.
    EXPECT_NEAR(Length(b->GetCenter() - beforeB - moved), 0.0f, 1e-3f);
}

// Needs no scene or view: each tool is made by its id and asked for its index, prompt and classes.
// Tools 70 and 71 share a prompt, and 71 and 72 share a class, so no single column tells the tools
// apart. Except for Sidewalk, each refused class is one that another row accepts.
TEST(EdgeTools, EachEditsItsOwnClassesUnderItsOwnName)
{
    struct Case
    {
        int tool;
        int prompt;
        std::vector<int> accepted;
        int refused;
    } cases[] = {
        {70, 1800, {ClassIds::Patio, ClassIds::PoolDecking, ClassIds::PoolWall}, ClassIds::Deck},
        {73, 9222, {ClassIds::Region, ClassIds::Path}, ClassIds::Pond},
        {74, 1803, {ClassIds::Pond, ClassIds::Stream}, ClassIds::Region},
        {77, 1802, {ClassIds::Deck}, ClassIds::Patio},
        {86, 1810, {ClassIds::Road}, ClassIds::Sidewalk},
        {71, 1800, {ClassIds::Pool}, ClassIds::PoolDecking},
        {72, 1812, {ClassIds::Pool}, ClassIds::Pond},
    };
    for (const Case& c : cases) {
        // MakeTool returns a raw pointer that the caller has to delete, hence the unique_ptr. The
        // cast result below only borrows it.
        std::unique_ptr<Tool> tool(MakeTool(c.tool));
        auto* toggle = dynamic_cast<ToggleTool*>(tool.get());
        ASSERT_NE(toggle, nullptr) << c.tool;
        EXPECT_EQ(toggle->Index(), c.tool);
        EXPECT_EQ(toggle->GetPromptId(), c.prompt) << c.tool;
        for (int id : c.accepted)
            EXPECT_TRUE(toggle->AcceptsClass(id)) << c.tool << " " << id;
        EXPECT_FALSE(toggle->AcceptsClass(c.refused)) << c.tool;
    }
}

TEST_F(ToolOverlay, TheSelectionIsFramedWhileNothingChangesIt)
{
    // Picks out the bands drawn with the selection line's picture, so that other items of the
    // overlay don't count as frames.
    auto frames = [] {
        std::vector<DrawQueue::Item> out;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == DrawQueue::Kind::ScreenBand && item.texture == "data\\ui\\selline.dds")
                out.push_back(item);
        return out;
    };
    Object* a = Square(300, 300, 120);
    Square(500, 300, 120);
    Click(300, 300);
    auto& move = static_cast<MoveTool&>(Current());
    DrawQueue::Clear();
    move.DrawOverlay(0);
    // Read after DrawOverlay, which brings the rectangle up to date with the selection. The same
    // order is kept after the second square is added.
    const Rect2 one = move.selectionRect;
    ASSERT_FALSE(Rect2IsEmpty(one));
    std::vector<DrawQueue::Item> framed = frames();
    ASSERT_EQ(framed.size(), 1u);
    // The extremes start far outside the screen, so the first point replaces both.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec3& p : framed[0].points)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(minX, one.minX, 3.0f); // the band runs along the rectangle
    EXPECT_NEAR(maxX, one.maxX, 3.0f);
    // Two selected: the frame stands 6 pixels off their common rectangle.
    heldKeys = MK_SHIFT;
    Click(500, 300);
    heldKeys = 0;
    DrawQueue::Clear();
    move.DrawOverlay(0);
    const Rect2& ra = a->GetViewRect();
    // Square a is the left one of the two, so its left edge is that of the common rectangle: at
    // 240, say, the frame would stand at 234.
    EXPECT_NEAR(move.selectionRect.minX, ra.minX - 6, 1e-3f);
    EXPECT_EQ(frames().size(), 1u);
    // While a drag changes the selection the frame is not drawn.
    m_tools->OnMouseMove(300, 300);
    m_tools->OnLButtonDown(300, 300);
    m_tools->OnMouseMove(305, 300);
    m_tools->OnMouseMove(340, 300);
    // An absent frame means something only if the drag has really begun to change the selection.
    ASSERT_TRUE(move.transforming);
    DrawQueue::Clear();
    move.DrawOverlay(0);
    EXPECT_TRUE(frames().empty());
    m_tools->OnLButtonUp(340, 300);
    DrawQueue::Clear();
}

// A selected line along a screen axis (a straight fence or wall) has a rectangle as thin as
// itself: its frame stands clear of it, 8 pixels or more to either side, so that the frame's
// dashes never lie over the line they frame; the rectangle the handles use is left as it is.
TEST_F(ToolOverlay, AFrameAsThinAsALineStandsClearOfIt)
{
    auto* line = static_cast<Object*>(App::CreateControl(CadShape::kClassId));
    const Vec3 c = GroundUnder(300, 300);
    // Two points with the same z, 240 units apart, so the plan shows the line along a row of
    // pixels.
    line->GetShape()->SetFromPoints(kIdentityMatrix, {{c.x - 120, 0, c.z}, {c.x + 120, 0, c.z}}, {0, 0}, false);
    m_scene->AddObject(line);
    m_scene->RebuildChanged();
    // Selected directly and not by a click, so no press or hover takes part in what is drawn.
    line->Select(true);
    auto& move = static_cast<MoveTool&>(Current());
    DrawQueue::Clear();
    move.DrawOverlay(0);
    const Rect2 thin = move.selectionRect;
    ASSERT_FALSE(Rect2IsEmpty(thin));
    ASSERT_LT(thin.maxY - thin.minY, 4.0f) << "a line along the screen's rows";
    const float middle = (thin.minY + thin.maxY) / 2;
    // The line's own selection outline runs along it; the frame is the band that reaches past it.
    int frames = 0, alongTheLine = 0;
    for (const DrawQueue::Item& item : DrawQueue::Items()) {
        if (item.kind != DrawQueue::Kind::ScreenBand || item.texture != "data\\ui\\selline.dds")
            continue;
        // The band's farthest point decides what it is. With the line at y = 300, a band reaching
        // 292 or 308 gives 8 and counts as the frame, while one that stays within 296 to 304
        // counts as lying on the line.
        float far = 0;
        for (const Vec3& p : item.points)
            far = std::max(far, std::fabs(p.y - middle));
        if (far <= 4.0f) {
            ++alongTheLine;
            continue;
        }
        ++frames;
        for (const Vec3& p : item.points)
            EXPECT_GE(std::fabs(p.y - middle), 6.0f) << "a frame point at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(frames, 1) << "the frame standing clear of the line";
    EXPECT_EQ(alongTheLine, 0) << "no frame band lying on the line (the move tool draws no object)";
    EXPECT_EQ(move.selectionRect.minY, thin.minY);
    EXPECT_EQ(move.selectionRect.maxY, thin.maxY);
    DrawQueue::Clear();
}

// Clicks one edge of a square pool with tools 71 and 72 and reads the value stored for that edge
// before the click, after it and after an undo. The second half does the same with Ctrl held,
// where all four edges change under one command.
TEST_F(ToolOverlay, PoolEdgeToolsStepTheClickedEdgeOrEveryEdgeInOneUndo)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    SetProgramFolder(source && *source ? FromNativePath(source)
                                       : FromNativePath(std::filesystem::absolute("../bin").string()));
    LoadCursors();
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    const Vec3 c = GroundUnder(400, 300);
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix,
                        {{c.x - 120, 0, c.z - 120}, {c.x + 120, 0, c.z - 120}, {c.x + 120, 0, c.z + 120},
                         {c.x - 120, 0, c.z + 120}},
                        {0, 0, 0, 0}, true);
    pool->AssignShape(drawn, 0, nullptr);
    m_scene->AddObject(pool);
    m_scene->RebuildChanged();
    m_scene->SelectAll(true);
    // The edge tools are tried on a selected pool; stopping here tells a failed selection apart
    // from a failed tool.
    ASSERT_TRUE(pool->IsSelected());

    auto kind = [&](int point) { return pool->Outline().curves[0]->points[size_t(point)].data[1]; };
    // Writes into the outline without a command, so the values a test puts in place are not
    // something an undo could take back.
    auto setKind = [&](int point, float value) {
        pool->Outline().curves[0]->points[size_t(point)].data[1] = value;
    };
    int edge[2];
    const Vec3 mid = (pool->Outline().poly.points[0] + pool->Outline().poly.points[1]) * 0.5f;
    // Moved 3% of the way to the centre, which is 3.6 units for an edge 120 units away from it.
    ASSERT_TRUE(ToolScreenPoint(mid * 0.97f + Vec3{c.x, 0, c.z} * 0.03f, edge));

    // The rows are single steps, including the wrap of tool 71 from 3 to 0. Tool 72 counts up from
    // 0 to 1 and from 1 to 2, but goes from 6 to 1.
    struct Case
    {
        int tool, mode;
        float before, after;
    } cases[] = {
        {71, 2, 3, 0}, {71, 2, 0, 1}, {72, 3, 0, 1}, {72, 3, 1, 2}, {72, 3, 6, 1},
    };
    for (const Case& k : cases) {
        // Set before the tool is chosen: tool 71 is used with mode 2 and tool 72 with mode 3.
        pool->editMode = k.mode;
        m_tools->SetTool(k.tool, 0);
        ASSERT_EQ(m_tools->GetCurrentTool(), k.tool);
        auto& tool = static_cast<PoolEdgeTool&>(Current());
        m_tools->OnMouseMove(edge[0], edge[1]);
        // Stops the test here because the index is used on the outline's points just below, where
        // -1 would be out of range.
        ASSERT_NE(tool.hoverEdge, -1) << k.tool;
        EXPECT_EQ(m_viewport.toolCursor, ProgramCursor(k.tool == 71 ? 68 : 69));
        const int hovered = tool.hoverEdge;
        setKind(hovered, k.before);
        // After this the click's command is the only one there is, so the single undo below can
        // take back nothing else.
        App::ClearCommands();
        m_tools->OnLButtonDown(edge[0], edge[1]);
        EXPECT_EQ(kind(hovered), k.after) << k.tool << " from " << k.before;
        App::UndoCommand();
        EXPECT_EQ(kind(hovered), k.before) << "one undo gives the edge back";
        // The panel's refresh after a click forgets the hovered edge; the next click, the
        // pointer unmoved, still finds it.
        tool.SelectionChanged();
        m_tools->OnLButtonDown(edge[0], edge[1]);
        EXPECT_EQ(kind(hovered), k.after) << k.tool << " clicked again without a move";
        App::UndoCommand();
        // Leaves the edge, so the next row has to find it again by a fresh hover.
        m_tools->OnMouseMove(20, 20);
        EXPECT_EQ(m_viewport.toolCursor, ProgramCursor(13));
    }

    // Ctrl: every edge takes the value the clicked one leads to, vanishing and glass edges too.
    struct AllCase
    {
        int tool, mode;
        float clicked, every;
    } all[] = {{71, 2, 1, 0}, {71, 2, 0, 1}, {72, 3, 2, 3}};
    for (const AllCase& k : all) {
        pool->editMode = k.mode;
        m_tools->SetTool(k.tool, 0);
        auto& tool = static_cast<PoolEdgeTool&>(Current());
        m_tools->OnMouseMove(edge[0], edge[1]);
        const int hovered = tool.hoverEdge;
        ASSERT_NE(hovered, -1);
        // None of these values equals a result in the table (0, 1 or 3), and neither does the
        // clicked value in its own row. A point that the click failed to write therefore shows up.
        const float mixed[4] = {5, 6, 2, 4};
        for (int p = 0; p < 4; ++p)
            setKind(p, mixed[p]);
        // Comes after the loop, which would otherwise overwrite it with the mixed value.
        setKind(hovered, k.clicked);
        App::ClearCommands();
        heldKeys = MK_CONTROL;
        m_tools->OnLButtonDown(edge[0], edge[1]);
        heldKeys = 0;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(kind(p), k.every) << k.tool << " point " << p;
        App::UndoCommand();
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(kind(p), p == hovered ? k.clicked : mixed[p]) << "one undo gives every edge back";
    }
    // Leaves the edge tool while its cursors still exist; they are freed on the next line.
    m_tools->SetTool(5, 0);
    FreeCursors();
}
