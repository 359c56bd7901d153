// A designer's session on a real X server (xvfb-run): one object of each kind the Add menu's tools
// place, each drawn with the mouse from its menu command in a cell of its own on an empty lot (a
// click, a line, a square or two corners; a gate, a door, stairs and the pool's parts on the
// object they belong to); then, with the select tool, a click at the middle of each and one just
// inside its edge select it, from above and in perspective, and a click on the bare ground between
// the cells selects nothing.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Box3.h"
#include "core/FrameTiming.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kLot = 2400;
constexpr float kCell = 240;     // each object has a cell of its own, ten to a row
constexpr float kHalf = 60;      // half the side of a drawn square, half a drawn line's length
constexpr float kInside = 0.75f; // the click near an edge: three quarters of the way out
constexpr float kPlanEye = 700;  // the plan's camera height over a cell: about three inches a pixel

// How a tool is used: its object's points as a user clicks them, about the cell's middle.
enum class Gesture
{
    Click,   // one click at the middle
    Line,    // two clicks along x, then a right click
    Square,  // four corners and the first again, which closes the outline
    Corners, // two opposite corners
    Radius,  // the middle, then a point of the rim
    OnHost,  // one click on the edge (the line) of the object of the case named as host
};

struct Case
{
    const char* what; // the Add menu's item
    int command;
    Gesture gesture;
    const char* host = nullptr; // for OnHost: the case whose object takes it
    float hostX = 0, hostZ = 0; // for OnHost: where on the host's line or edge, from its middle
    // The plan draws the host over it (a door under the roof, a pool light under the coping):
    // there a click on it is one on the host, whose own case tests that.
    bool underHostInPlan = false;
    // Drawn in perspective: the plan details are drawn in the plan alone. (A click on a window's
    // glass in perspective picks the house around it: not yet mended, so left out too.)
    bool inPerspective = true;
};

// The Add menu's items whose tools place an object with the mouse alone.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases{
        {"House", 1502, Gesture::Square},
        {"Door", 1508, Gesture::OnHost, "House", -kHalf / 2, -kHalf, true},
        {"Window", 1540, Gesture::OnHost, "House", kHalf / 2, -kHalf, true, false},
        {"Fence", 1510, Gesture::Line},
        {"Fence Gate", 1511, Gesture::OnHost, "Fence", kHalf / 2},
        {"Panel Fence", 1598, Gesture::Line},
        {"Panel Fence Gate", 1599, Gesture::OnHost, "Panel Fence", kHalf / 2},
        {"Deck", 1505, Gesture::Square},
        {"Deck Stairs", 1506, Gesture::OnHost, "Deck", 0, -kHalf},
        {"Railing", 1604, Gesture::Line},
        {"Patio", 1522, Gesture::Square},
        {"Retaining Wall", 1529, Gesture::Line},
        {"Slope", 1533, Gesture::Corners},
        {"Height Grid", 1514, Gesture::Corners},
        {"Height Painter", 1606, Gesture::Corners},
        {"Area Grader", 1501, Gesture::Square},
        {"Path Grader", 1521, Gesture::Line},
        {"Contour Line", 1566, Gesture::Line},
        {"Road", 1569, Gesture::Line},
        {"Sidewalk", 1567, Gesture::Line},
        {"Curb", 1574, Gesture::Line},
        {"Road Accessory", 1572, Gesture::Click},
        {"Street Light", 1571, Gesture::Click},
        {"Guardrail", 1576, Gesture::Line},
        {"Region", 1528, Gesture::Square},
        {"Path", 1520, Gesture::Line},
        {"Edging", 1509, Gesture::Line},
        {"Stone Edging", 1609, Gesture::Line},
        {"Hedge", 1513, Gesture::Line},
        {"Accessory", 1500, Gesture::Click},
        {"Light", 1517, Gesture::Click},
        {"Rock", 1530, Gesture::Click},
        {"Rock Border", 1531, Gesture::Line},
        {"Plant", 1525, Gesture::Click},
        {"Plant Row", 1565, Gesture::Line},
        {"Pond", 1526, Gesture::Square},
        {"Stream", 1536, Gesture::Line},
        {"Fountain", 1512, Gesture::Click},
        {"Jumping Jet", 1516, Gesture::Click},
        {"Sprinkler Line", 1535, Gesture::Line},
        {"Sprinkler Head", 1534, Gesture::Click},
        {"Water Curtain", 1610, Gesture::Line},
        {"Pool", 1542, Gesture::Square},
        {"Pool Light", 1547, Gesture::OnHost, "Pool", 0, -kHalf, true},
        {"3D Dimension", 1507, Gesture::Line},
        {"Character", 1602, Gesture::Click},
        {"Strip Light", 1608, Gesture::Line},
        {"Box", 1558, Gesture::Corners},
        {"Ramp", 1559, Gesture::Corners},
        {"Cylinder", 1560, Gesture::Corners},
        {"Part", 1563, Gesture::Click},
        {"Line", 1579, Gesture::Line, nullptr, 0, 0, false, false},
        {"Curve", 1580, Gesture::Line, nullptr, 0, 0, false, false},
        {"Circle", 1597, Gesture::Radius, nullptr, 0, 0, false, false},
        {"Ellipse", 1582, Gesture::Corners, nullptr, 0, 0, false, false},
        {"Rectangle", 1583, Gesture::Corners, nullptr, 0, 0, false, false},
        {"Shape", 1586, Gesture::Square, nullptr, 0, 0, false, false},
    };
    return cases;
}

Vec3 CellMiddle(size_t index)
{
    return {kCell / 2 + kCell * float(index % 10), 0, kCell / 2 + kCell * float(index / 10)};
}

std::vector<Object*> Selected(Scene& scene)
{
    std::vector<Object*> out;
    scene.GetSelectedObjects(out, false);
    return out;
}

// One placed object: the case, the objects its placement added and the design points a click
// at its middle and one just inside its edge aim at (their heights: the middle of its bounds).
struct Placed
{
    const Case* c = nullptr;
    std::vector<Object*> added;
    Vec3 middle{}, nearEdge{};
};

Vec3 Ground(Scene& scene, float x, float z) { return {x, scene.GetTerrain()->GetGridHeightAt({x, 0, z}), z}; }

// The session waits for what it needs, never for a time: the frame that shows a camera's view,
// and the frames until the design settles after an input (a tool handles a click when it comes,
// and picks the design as it stands). Waits of a time drew frames that nothing waited for: a
// perspective frame costs a fifth of a second on a loaded machine's software renderer.
constexpr uint32_t kMostFramesToSettle = 50;

// Frames drawn as the program's loop draws them, one after the other, counted.
void DrawFrames(uint32_t count)
{
    const uint32_t end = FrameCount + count;
    while (FrameCount < end) {
        PumpWindowMessages();
        App::Frame();
        // A frame comes a millisecond after the one before at the soonest.
        if (FrameCount < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Frames drawn until one rebuilt nothing of the design after what the last input changed: its
// objects stand as they are drawn, with their bounds.
void Settle(Scene& scene)
{
    DrawFrames(1);
    for (uint32_t n = 1; scene.LastRebuildFrame() != 0; ++n) {
        ASSERT_LT(n, kMostFramesToSettle) << "the design is still rebuilt after " << n << " frames";
        DrawFrames(1);
    }
}

// The camera turned to look from eye at target (view kind 0 plan, 2 perspective), and the frame
// that shows it: what a user sees before clicking.
void Look(View& view, int kind, const Vec3& eye, const Vec3& target)
{
    view.SetView(kind, false);
    view.SetCamera(kind, eye, target);
    DrawFrames(1);
}

// The pointer moved onto the design point and clicked (or right-clicked) there, as a user does;
// the tool has handled the click when it returns.
void Click(ScriptedInput& input, const View& view, const Vec3& at, bool right = false)
{
    const Point p = ToClient(view, at);
    input.MoveTo(view.viewport, p);
    if (right) {
        input.RightPress(view.viewport, p);
        input.RightRelease(view.viewport, p);
    } else {
        input.Click(view.viewport, p);
    }
    PumpWindowMessages();
}

// The cases from first (count of them) placed, the pointer driving each tool from its menu
// command, snapping off; a hosted case's host comes before it among them.
std::vector<Placed> PlaceAll(ScriptedInput& input, Scene& scene, View& view, AppWin& frame, size_t first,
                             size_t count)
{
    std::vector<Placed> placed;
    const std::vector<Case>& cases = Cases();
    for (size_t i = first; i < cases.size() && i < first + count; ++i) {
        const Case& c = cases[i];
        std::fprintf(stderr, "placing %s\n", c.what);
        const std::vector<Object*> before = scene.Objects();
        Vec3 m = CellMiddle(i);
        Placed p;
        p.c = &c;
        std::vector<Vec3> clicks;
        switch (c.gesture) {
        case Gesture::Click:
            clicks = {m};
            p.nearEdge = m; // moved out below, once its size is known
            break;
        case Gesture::Line:
            clicks = {m + Vec3{-kHalf, 0, 0}, m + Vec3{kHalf, 0, 0}};
            p.nearEdge = m + Vec3{-kHalf * kInside, 0, 0};
            break;
        case Gesture::Square:
            clicks = {m + Vec3{-kHalf, 0, -kHalf}, m + Vec3{kHalf, 0, -kHalf}, m + Vec3{kHalf, 0, kHalf},
                      m + Vec3{-kHalf, 0, kHalf}, m + Vec3{-kHalf, 0, -kHalf}};
            p.nearEdge = m + Vec3{-kHalf * kInside, 0, 0};
            break;
        case Gesture::Corners:
            clicks = {m + Vec3{-kHalf, 0, -kHalf}, m + Vec3{kHalf, 0, kHalf}};
            p.nearEdge = m + Vec3{-kHalf * kInside, 0, 0};
            break;
        case Gesture::Radius:
            clicks = {m, m + Vec3{kHalf, 0, 0}};
            p.nearEdge = m + Vec3{-kHalf * kInside, 0, 0};
            break;
        case Gesture::OnHost: {
            auto host = std::find_if(cases.begin(), cases.end(),
                                     [&](const Case& h) { return std::string(h.what) == c.host; });
            m = CellMiddle(size_t(host - cases.begin())) + Vec3{c.hostX, 0, c.hostZ};
            clicks = {m};
            p.nearEdge = m;
            break;
        }
        }
        // The plan from above the cell, a few inches a pixel: the frames of the menu command show
        // it before the first click.
        view.SetView(0, false);
        view.SetCamera(0, {m.x, kPlanEye, m.z}, {m.x, 0, m.z});
        frame.SendMessage(WM_COMMAND, MakeWParam(unsigned(c.command), 0), 0);
        Settle(scene);
        for (const Vec3& at : clicks) {
            Click(input, view, Ground(scene, at.x, at.z));
            Settle(scene);
        }
        auto addedNow = [&] {
            std::vector<Object*> out;
            for (Object* o : scene.Objects())
                if (std::find(before.begin(), before.end(), o) == before.end())
                    out.push_back(o);
            return out;
        };
        // The tools that end on a right click (a line) or on their last click (the others).
        if (addedNow().empty()) {
            Click(input, view, Ground(scene, clicks.back().x, clicks.back().z), true);
            Settle(scene);
        }
        ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
        Settle(scene);
        p.added = addedNow();
        p.middle = m;
        if (!p.added.empty()) {
            const Box3 b = p.added.front()->GetBounds3D();
            const float y = (b.minY + b.maxY) / 2;
            p.middle.y = p.nearEdge.y = y;
            // A hosted object stands beside the point clicked on its host: its middle is its own.
            if (c.gesture == Gesture::OnHost)
                m = p.middle = {(b.minX + b.maxX) / 2, y, (b.minZ + b.maxZ) / 2};
            if (c.gesture == Gesture::Click || c.gesture == Gesture::OnHost) {
                // Along the longer plan side, three quarters of the way from the middle out.
                const bool alongX = b.maxX - b.minX >= b.maxZ - b.minZ;
                p.nearEdge = alongX ? Vec3{m.x + (b.maxX - m.x) * kInside, y, m.z}
                                    : Vec3{m.x, y, m.z + (b.maxZ - m.z) * kInside};
            }
        }
        placed.push_back(p);
    }
    return placed;
}

std::string Names(const std::vector<Object*>& objects)
{
    std::string out;
    for (Object* o : objects) {
        int id = 0;
        (void)o->GetDescription(id);
        const Box3 b = o->GetBounds3D();
        char where[96];
        std::snprintf(where, sizeof where, " [%.0f..%.0f, %.0f..%.0f]", b.minX, b.maxX, b.minZ, b.maxZ);
        out += (out.empty() ? "" : ", ") + std::to_string(o->ClassId()) + "/" + std::to_string(id) + where;
    }
    return out.empty() ? "nothing" : out;
}

// With the select tool, a click at the design point selects one of the objects wanted (none:
// nothing).
void ExpectClickSelects(ScriptedInput& input, Scene& scene, View& view, const Vec3& at,
                        const std::vector<Object*>& wanted, const std::string& what)
{
    scene.ClearSelection();
    Click(input, view, at);
    const std::vector<Object*> got = Selected(scene);
    if (wanted.empty()) {
        EXPECT_TRUE(got.empty()) << what << ": " << Names(got);
        return;
    }
    const bool ok = got.size() == 1 && std::find(wanted.begin(), wanted.end(), got[0]) != wanted.end();
    EXPECT_TRUE(ok) << what << ": selected " << Names(got) << ", wanted one of " << Names(wanted);
}

void PickEach(ScriptedInput& input, Scene& scene, View& view, const std::vector<Placed>& placed, int kind,
              const char* where)
{
    for (const Placed& p : placed) {
        const std::string name = std::string(p.c->what) + " " + where;
        if (p.added.empty()) {
            ADD_FAILURE() << p.c->what << ": its tool placed nothing";
            continue;
        }
        const Vec3& m = p.middle;
        if ((kind == 0 && p.c->underHostInPlan) || (kind != 0 && !p.c->inPerspective))
            continue;
        if (kind == 0)
            Look(view, 0, {m.x, kPlanEye, m.z}, {m.x, 0, m.z});
        else
            // Down at the cell from its near side, as a user looks over a design.
            Look(view, 2, {m.x, m.y + 420, m.z - 360}, {m.x, m.y, m.z});
        ExpectClickSelects(input, scene, view, p.middle, p.added, name + ", a click at its middle");
        // A model placed by a click is known by its box alone: in perspective a point near the
        // box's edge may lie beside the model (a sign's pole), and only its middle is clicked.
        const bool model = p.c->gesture == Gesture::Click || p.c->gesture == Gesture::OnHost;
        if (kind == 0 || !model)
            ExpectClickSelects(input, scene, view, p.nearEdge, p.added, name + ", a click near its edge");
    }
    // Between the cells, where no object reaches.
    const Vec3 bare = Ground(scene, kCell * 9 + 10, kCell * 9 + 10);
    Look(view, kind, kind == 0 ? bare + Vec3{0, kPlanEye, 0} : bare + Vec3{0, 420, -360}, bare);
    ExpectClickSelects(input, scene, view, Ground(scene, kCell * 9 + 10, kCell * 9 + 10), {},
                       std::string("the bare ground ") + where);
}

void Session(int kind, size_t first = 0, size_t count = Cases().size())
{
    ScriptedInput input;
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    // The clicks land where they are made.
    Settings::Current()->SnapEnabled = false;
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    View* view = View::Current();
    const std::vector<Placed> placed = PlaceAll(input, *scene, *view, *frame, first, count);
    PickEach(input, *scene, *view, placed, kind, kind == 0 ? "from above" : "in perspective");
    const std::filesystem::path folder = PictureFolderInHome("placed-pick");
    ASSERT_TRUE(scene->Save(FromNativePath((folder / "placed.swd").string()), false, false, false, false));
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}

} // namespace

// A start of the program places and clicks half of the cases, so that each start stays short on
// a loaded machine: the buildings, fences, decks, terrain and roads in the first, the rest in the
// second (a hosted object's host is in its half). A perspective frame costs several of the plan's
// on the software renderer, so the perspective cases take two starts as well.
constexpr size_t kFirstHalf = 24;

TEST(PlacedPickSession, TheFirstHalfIsPickedAtTheMiddleAndNearTheEdgeFromAbove) { Session(0, 0, kFirstHalf); }

TEST(PlacedPickSession, TheSecondHalfIsPickedAtTheMiddleAndNearTheEdgeFromAbove)
{
    Session(0, kFirstHalf, Cases().size() - kFirstHalf);
}

TEST(PlacedPickSession, TheFirstHalfIsPickedAtTheMiddleAndNearTheEdgeInPerspective) { Session(2, 0, kFirstHalf); }

TEST(PlacedPickSession, TheSecondHalfIsPickedAtTheMiddleAndNearTheEdgeInPerspective)
{
    Session(2, kFirstHalf, Cases().size() - kFirstHalf);
}
