// Panel fences: the fitted panel, the keys, the layout of panels along the line, the posts kept
// at joints and openings, and the fence side of its gates.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFencePropDlg.h"
#include "hardscape/walls/PanelFenceBuilder.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "hardscape/walls/tests/GatePicks.h"
#include "shape/tests/PlanView.h"
#include "shape/ShapeViewState.h"
#include "core/PickQuery.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Level ground, or ground rising (1) or falling (-1) by one inch every ten along x from 0 at
// the start of a 200 in line.
int g_slope = 0;

// Ground that reads g_slope at each call, so a test can change it between builds. The two
// overrides have to agree: the surface counts as level only while the slope is 0.
struct GroundDesign : MaterialRowsDesignHost
{
    bool SurfaceIsLevel(int) override { return g_slope == 0; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        // At x = 72 the rising ground is 7.2 high and the falling ground 12.8. Falling ground
        // starts at 20 and reaches 0 at x = 200.
        y = g_slope > 0 ? x / 10.0f : g_slope < 0 ? (200.0f - x) / 10.0f : 0.0f;
        return true;
    }
};

// Puts fences and gates into a real scene over the made-up ground. Tests delete only objects they
// have not added to the scene.
class PanelFenceTest : public DesignFixture
{
protected:
    GroundDesign design;
    ScopedHost<DesignHost> guard{design};

    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        // A missing variable is a fatal failure in SetUp, so GoogleTest does not go on to the test
        // body, which needs the real model files.
        ASSERT_NE(source, nullptr);
        // Model paths such as data\panelfence\Fence01.bfm are relative, so the folder is set
        // before anything loads a model.
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        PanelFence::InitDefaultProps();
        PanelFenceGate::InitDefaultProps();
        // The slope is a global and outlives a test, so each test starts again from level ground.
        g_slope = 0;
    }
    // Makes a fence, puts it in the scene and builds it once. The elevation flag goes in before
    // the points and the build, so the first build already sees it.
    PanelFence* NewFence(const std::vector<Vec3>& points, bool absolute = false)
    {
        auto* fence = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
        if (absolute)
            fence->AdvFlags |= Object::AdvAbsoluteElevation;
        fence->InitFromPoints(points);
        scene->AddObject(fence);
        fence->Rebuild();
        return fence;
    }
    // Links name a point by its id and not by its index. The id is looked up at each call, so
    // after a deletion index 0 gives the id of the point that is first then.
    int PointId(PanelFence* fence, size_t k) { return fence->GetShape()->curves[0]->points[k].id; }
    // Attaches a gate to the segment that starts at the given point. The distance is a fraction of
    // that segment, so 0.5 is its middle. The width is set after the model, so the width asked for
    // is the one that stands.
    PanelFenceGate* NewGate(PanelFence* fence, size_t point, float dist, float width = 36.0f)
    {
        auto* gate = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
        gate->SetModel(PanelFenceGate::kDefaultModel);
        gate->Width = width;
        scene->AddObject(gate);
        HostLink link;
        link.Index = fence->Handle().Index;
        link.Magic = fence->Handle().Magic;
        link.ID = PointId(fence, point);
        link.Dist = dist;
        gate->AttachToFence(link);
        return gate;
    }
    // Takes the text before the first = of each line, in file order. A line without = comes back
    // whole.
    static std::vector<std::wstring> Keys(const std::wstring& text)
    {
        std::vector<std::wstring> keys;
        std::wistringstream lines(text);
        for (std::wstring line; std::getline(lines, line);)
            keys.push_back(line.substr(0, line.find(L'=')));
        return keys;
    }
    // Matches the key only at the start of a line, so asking for Width passes over a line that
    // merely ends in that word before its =. The \r is taken off, and a missing key gives a text
    // that shows up in the failure message.
    static std::wstring Value(const std::wstring& text, const std::wstring& key)
    {
        std::wistringstream lines(text);
        for (std::wstring line; std::getline(lines, line);)
            if (line.rfind(key + L"=", 0) == 0) {
                std::wstring v = line.substr(key.size() + 1);
                if (!v.empty() && v.back() == L'\r')
                    v.pop_back();
                return v;
            }
        return L"(missing)";
    }
    template <class T> static T* First(const std::vector<Object*>& objects)
    {
        for (Object* o : objects)
            if (o->ClassId() == T::kClassId)
                return static_cast<T*>(o);
        return nullptr;
    }
    // The segments and panels of a build of the fence's current line.
    PanelFenceBuilder Build(PanelFence* fence)
    {
        // Runs a second builder on the fence's own models, because its segments and panels can be
        // inspected afterwards. The length goes into a local here, so FenceLength has to come from
        // the fence's own Rebuild.
        PanelFenceBuilder b;
        float length = 0.0f;
        b.Build(fence->GetFenceModel(), fence->GetPanelModel(), *fence->GetShape(), fence->Width, fence->Height,
                fence->PostWidth, fence->BaseHeight, fence->IsAbsoluteElevation(), fence->Gates,
                fence->GetPickModel(), length);
        return b;
    }
};

// The panel of the default model: x -40..40, y 0..60, "post_a" x -40..-36, "post_b" 36..40.
TEST_F(PanelFenceTest, TheModelIsFittedToItsNaturalSizeOrToTheWidthAndHeightAsked)
{
    // The width is measured between post centres: the outside is 80 and half a post of 2 comes off
    // at each side, so 76.
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    EXPECT_FLOAT_EQ(fence->NaturalWidth(), 76.0f);
    EXPECT_FLOAT_EQ(fence->NaturalHeight, 60.0f);
    EXPECT_FLOAT_EQ(fence->Width, 76.0f);
    EXPECT_FLOAT_EQ(fence->Height, 60.0f);
    EXPECT_FLOAT_EQ(fence->PostWidth, 4.0f);
    // Panel space: post centres at 0 and Width, standing on y = 0, centred on z.
    Box3 b = fence->GetPanelModel()->GetBounds();
    EXPECT_NEAR(b.minX, -2.0f, 1e-4f);
    EXPECT_NEAR(b.maxX, 78.0f, 1e-4f);
    EXPECT_NEAR(b.minY, 0.0f, 1e-4f);
    EXPECT_NEAR(b.maxY, 60.0f, 1e-4f);
    EXPECT_NEAR(b.minZ + b.maxZ, 0.0f, 1e-4f);

    struct Case
    {
        int row;
        const wchar_t* value;
        float width, height, postWidth, maxX, maxY;
    } cases[] = {
        {15, L"38", 38, 60, 2, 39, 60},   // half as wide: the post too
        {16, L"120", 38, 120, 2, 39, 120},
        {13, PanelFence::kDefaultModel, 76, 60, 4, 78, 60},  // a model from the panel: natural size
    };
    // The cases build on each other. The height of 120 is set with the width still at 38, and the
    // model row then drops both sizes. The right bound is the width and half a post: 38 + 1 = 39.
    for (const Case& c : cases) {
        fence->SetProperty(c.row, c.value);
        EXPECT_FLOAT_EQ(fence->Width, c.width) << c.row;
        EXPECT_FLOAT_EQ(fence->Height, c.height) << c.row;
        EXPECT_FLOAT_EQ(fence->PostWidth, c.postWidth) << c.row;
        b = fence->GetPanelModel()->GetBounds();
        EXPECT_NEAR(b.maxX, c.maxX, 1e-3f) << c.row;
        EXPECT_NEAR(b.maxY, c.maxY, 1e-3f) << c.row;
    }
}

TEST_F(PanelFenceTest, ANewFenceSavesItsSizeAfterTheObjectKeysAndReadsItBack)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    PersistStream out;
    fence->Save(out);
    const std::vector<std::wstring> keys = Keys(out.Text());
    // The size comes last in this list, after the keys of the object and the model. Only the head
    // is compared, so keys may follow it.
    const std::vector<std::wstring> head{L"Index", L"Magic", L"Layer", L"AdvFlags", L"PlanShadowOffset", L"Model",
                                         L"Elevation", L"Width", L"Height"};
    // Must hold before the iterator arithmetic below, which would run past the end of a shorter
    // list.
    ASSERT_GE(keys.size(), head.size());
    EXPECT_EQ(std::vector<std::wstring>(keys.begin(), keys.begin() + long(head.size())), head);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"CustMats"), 0) << "no material changes, no list";
    EXPECT_EQ(Value(out.Text(), L"Width"), L"76");
    EXPECT_EQ(Value(out.Text(), L"Height"), L"60");
    EXPECT_EQ(Value(out.Text(), L"Model"), L"data\\panelfence\\Fence01.bfm");

    // Sizes from a file: 0 is the natural size, nonsense too, anything else within the rows.
    struct Case
    {
        // A width that is zero, negative or no number throws away the height read with it: 0 and
        // 30 give 76 and 60, not 76 and 30. Otherwise the width is held to 24..144 and the height
        // to 12..240.
        const wchar_t* width;
        const wchar_t* height;
        float w, h;
    } cases[] = {
        {L"38", L"30", 38, 30},   {L"0", L"30", 76, 60},    {L"-5", L"30", 76, 60},
        {L"nan", L"30", 76, 60}, {L"1000", L"1000", 144, 240}, {L"10", L"5", 24, 12},
    };
    for (const Case& c : cases) {
        // Starts from the saved text each time, so the replacements of one case do not reach the
        // next.
        std::wstring text = out.Text();
        const auto put = [&text](const std::wstring& key, const std::wstring& v) {
            // The newline in the search ties the key to the start of a line, and the 1 steps over
            // it. The replacement stops before \r, so the line ending stays.
            const size_t at = text.find(L"\n" + key + L"=") + 1;
            const size_t end = text.find(L'\r', at);
            text.replace(at, end - at, key + L"=" + v);
        };
        put(L"Width", c.width);
        put(L"Height", c.height);
        PersistStream in{std::wstring_view(text)};
        // Not added to the scene, so it is deleted at the end of the round.
        auto* read = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
        read->Load(in);
        EXPECT_FLOAT_EQ(read->Width, c.w) << c.width;
        EXPECT_FLOAT_EQ(read->Height, c.h) << c.height;
        EXPECT_EQ(read->GetShape()->curves.size(), 1u);
        read->Rebuild();
        EXPECT_NEAR(read->FenceLength, 200.0f, 1e-3f) << "the build ends: " << c.width;
        delete read;
    }
}

TEST_F(PanelFenceTest, AModelWithNothingInItStillGivesPanelsAWidthAndTheBuildEnds)
{
    // No file under the path: the model loads empty, with no bounds to take a width from.
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    // A size of 0 asks for the natural one, so after this the width can come only from the empty
    // model, which has to supply at least 1.
    fence->Width = fence->Height = 0.0f;
    fence->SetModel(L"data\\panelfence\\no such fence.bfm");
    EXPECT_GE(fence->NaturalWidth(), 1.0f);
    EXPECT_GE(fence->Width, 1.0f);
    // The post width is scaled by the width over the natural width, as 4 x 38 / 76 = 2 above. A
    // natural width of 0 would make that division infinite or no number.
    EXPECT_TRUE(std::isfinite(fence->PostWidth));
    fence->Rebuild();
    EXPECT_NEAR(fence->FenceLength, 200.0f, 1e-3f) << "the build ends";
}

TEST_F(PanelFenceTest, ALevelLineAtAbsoluteElevationStandsHalfAnInchBelowIt)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}}, true);
    // Row 17 is the elevation: 10 less the half inch is 9.5.
    fence->SetProperty(17, L"10");
    fence->Rebuild();
    EXPECT_FLOAT_EQ(fence->BaseHeight, 9.5f);
}

TEST_F(PanelFenceTest, ReloadingItsOwnModelGivesTheNaturalSizeAnotherChangesNothing)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    fence->SetProperty(15, L"50");
    // The path is not the fence's own, so the width of 50 set by hand has to survive.
    fence->ReloadModel(L"data\\deck_fence\\gate\\gate10.bfm");
    EXPECT_FLOAT_EQ(fence->Width, 50.0f);
    // The same path in capitals counts as the fence's own model. Reloading it drops the 50 and
    // goes back to 76.
    fence->ReloadModel(L"DATA\\PANELFENCE\\FENCE01.BFM");
    EXPECT_FLOAT_EQ(fence->Width, 76.0f);
    EXPECT_FLOAT_EQ(fence->Height, 60.0f);
}

TEST_F(PanelFenceTest, PanelsAreLaidOutNoLongerThanTheWidthAndCutAtTheEndOfAnEdge)
{
    // Starts are x positions and lengths are measured in plan. 200 splits into 72 + 72 + 56, and
    // only the short rest is cut.
    struct Case
    {
        const char* what;
        std::vector<Vec3> points;
        std::vector<float> starts, lengths;
        std::vector<bool> cut;
    } cases[] = {
        {"200 inches", {{0, 0, 0}, {200, 0, 0}}, {0, 72, 144}, {72, 72, 56}, {false, false, true}},
        {"71.95: not shorter than the width less 0.1", {{0, 0, 0}, {71.95f, 0, 0}}, {0}, {71.95f}, {false}},
        {"71.85", {{0, 0, 0}, {71.85f, 0, 0}}, {0}, {71.85f}, {true}},
        // The last inch of the first edge is absorbed: the next edge starts 1 inch before the
        // corner.
        {"73 then 30 along z", {{0, 0, 0}, {73, 0, 0}, {73, 0, 30}}, {0, 72}, {72, 30.0166f}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelFence* fence = NewFence(c.points);
        // The width is set after the first build, so the fence is built again before its length is
        // read.
        fence->SetProperty(15, L"72");
        fence->Rebuild();
        const PanelFenceBuilder b = Build(fence);
        // Without gates there is one panel to a segment, in the same order, so one index serves
        // both lists.
        ASSERT_EQ(b.segments.size(), c.starts.size());
        ASSERT_EQ(b.panels.size(), c.starts.size());
        float total = 0;
        for (size_t i = 0; i < c.starts.size(); ++i) {
            const PanelSegment& s = b.segments[i];
            EXPECT_NEAR(s.start.x, c.starts[i], 1e-3f) << i;
            const float dx = s.end.x - s.start.x, dz = s.end.z - s.start.z;
            // For the line with a corner, the second panel runs from (72, 0) to (73, 30) in plan:
            // the square root of 1 + 900 is 30.0166.
            EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c.lengths[i], 1e-3f) << i;
            EXPECT_EQ(b.panels[i].cut, c.cut[i]) << i;
            total += c.lengths[i];
        }
        EXPECT_NEAR(fence->FenceLength, total, 1e-2f);
    }
}

TEST_F(PanelFenceTest, ALevelFenceKeepsEveryStartPostAndOnlyTheLastEndPostInOneMeshPerMaterial)
{
    // Panels start at 0, 72 and 144. Each joint gets its post from the panel that starts there, so
    // three panels make four posts and none is doubled.
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    fence->SetProperty(15, L"72");
    fence->Rebuild();
    const PanelFenceBuilder b = Build(fence);
    ASSERT_EQ(b.panels.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.panels[i].startPost) << i;
        EXPECT_EQ(b.panels[i].endPost, i == 2) << i;
        // Left and right are how far a panel's posts are lifted. On level ground neither side
        // needs it.
        EXPECT_FLOAT_EQ(b.panels[i].left, 0.0f);
        EXPECT_FLOAT_EQ(b.panels[i].right, 0.0f);
    }
    // The separate builder has written into the fence's own model, so the fence is built again
    // before its meshes are counted.
    fence->Rebuild();
    Model* built = fence->GetFenceModel();
    // The panel's wood and the posts' wood: two materials, two meshes.
    EXPECT_EQ(built->Root()->meshes.Count(), 2);
    EXPECT_TRUE(built->Root()->children.Empty());
    // The first "post_a" reaches half a post (scaled by 72 / 76) before the start; the cut
    // panel's "post_b" stands at the cut end, 200, not at 144 + 72.
    const Box3 bounds = built->GetBounds();
    const float halfPost = 2.0f * 72.0f / 76.0f;
    EXPECT_NEAR(bounds.minX, -halfPost, 1e-3f);
    EXPECT_NEAR(bounds.maxX, 200.0f + halfPost, 1e-3f);
    EXPECT_NEAR(bounds.maxY - bounds.minY, 60.0f, 1.0f);
    EXPECT_FLOAT_EQ(fence->FenceLength, 200.0f);
}

TEST_F(PanelFenceTest, OnASlopeTheHigherPanelOwnsTheJoint)
{
    struct Case
    {
        const char* what;
        int slope;
        // A panel stands at the ground of its higher end. Rising, the first panel takes the ground
        // at 72, which is 7.2; falling, it takes the ground at its start, which is 20.
        std::vector<float> bases;
        // At the joint at x = 72 on rising ground the second panel is higher, so it keeps its
        // start post and the first gives up its end post. Falling, it is the other way round. The
        // outer ends keep their posts in both cases.
        std::vector<bool> start, end;
    } cases[] = {
        {"rising", 1, {7.2f, 14.4f, 20}, {true, true, true}, {false, false, true}},
        {"falling", -1, {20, 12.8f, 5.6f}, {true, false, false}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the fence is made, because making it already builds it.
        g_slope = c.slope;
        PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
        fence->SetProperty(15, L"72");
        fence->Rebuild();
        const PanelFenceBuilder b = Build(fence);
        ASSERT_EQ(b.panels.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.segments[i].base, c.bases[i], 1e-3f) << i;
            EXPECT_EQ(b.panels[i].startPost, c.start[i]) << i;
            EXPECT_EQ(b.panels[i].endPost, c.end[i]) << i;
        }
    }
}

TEST_F(PanelFenceTest, AGateOpensTheFenceByItsWidthAndThePostWidthAndLiftsALowerNeighboursPost)
{
    // Ground rising 1 in every 10: a 36 in gate in the middle of a 200 in line; the panel before
    // the opening stands at the ground where the opening starts, the opening where it ends, so
    // that panel's end post is lifted by the rise across the opening.
    g_slope = 1;
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    fence->SetProperty(15, L"72");
    PanelFenceGate* gate = NewGate(fence, 0, 0.5f);
    fence->Rebuild();
    ASSERT_EQ(fence->Gates, std::vector<ObjectHandle>{gate->Handle()});
    const PanelFenceBuilder b = Build(fence);
    // Stays -1 when no segment is an opening. The check below asks for at least 1, so that a
    // segment exists before the opening too.
    int opening = -1;
    for (size_t i = 0; i < b.segments.size(); ++i)
        if (b.segments[i].gap)
            opening = int(i);
    ASSERT_GE(opening, 1);
    const PanelSegment& gap = b.segments[size_t(opening)];
    // The opening is the gate's width and the post's (4 in at 76, so 72 / 76 x 4 at 72) as a
    // fraction of the edge's length along the ground, which rises 20 in over its 200.
    const float half = (36.0f + 4.0f * 72.0f / 76.0f) / std::sqrt(200.0f * 200.0f + 20.0f * 20.0f) * 0.5f;
    const float from = 200.0f * (0.5f - half), to = 200.0f * (0.5f + half);
    EXPECT_NEAR(gap.start.x, from, 1e-3f);
    EXPECT_NEAR(gap.end.x, to, 1e-3f);
    EXPECT_NEAR(gap.base, to / 10.0f, 1e-3f);
    // The panels beside the opening both keep their posts; the lower one's is lifted.
    const PanelFenceBuilder::Placed* before = nullptr;
    const PanelFenceBuilder::Placed* after = nullptr;
    // Panels are found by the segment they name and not by their place in the list, as the opening
    // is a segment as well.
    for (const auto& p : b.panels) {
        if (p.segment == opening - 1)
            before = &p;
        if (p.segment == opening + 1)
            after = &p;
    }
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->endPost);
    EXPECT_TRUE(after->startPost);
    EXPECT_NEAR(b.segments[size_t(opening - 1)].base, from / 10.0f, 1e-3f);
    // The segment before the opening is the rest from 72 to 80.204 and stands at 8.02; the opening
    // stands at 11.98. The post is lifted by the 3.96 between them.
    EXPECT_NEAR(before->right, (to - from) / 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(after->left, 0.0f) << "the panel after the opening stands higher";
    // The opening's 39.59 counts in plan and is not part of the fence's length, which leaves about
    // 160.41.
    EXPECT_NEAR(fence->FenceLength, 200.0f - (to - from), 1e-2f);
}

TEST_F(PanelFenceTest, GatesWithoutAPlaceOnTheLineOpenNothing)
{
    // A zero-length first segment and a gate on the last point of an open line.
    PanelFence* fence = NewFence({{0, 0, 0}, {0, 0, 0}, {200, 0, 0}});
    fence->SetProperty(15, L"72");
    auto* gate = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
    gate->SetModel(PanelFenceGate::kDefaultModel);
    scene->AddObject(gate);
    const ObjectHandle host = fence->Handle();
    // The gate knows its host before it is listed. The links are then written by hand, so they can
    // name places where no gate fits.
    gate->SetHost(&host);
    struct Case
    {
        const char* what;
        // Points 0 and 1 coincide, so the segment from point 0 has no length to take a fraction
        // of. Point 2 ends the open line, so no segment starts there.
        size_t point;
    } cases[] = {{"zero-length segment", 0}, {"last point", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gate->hostLink = {host.Index, host.Magic, PointId(fence, c.point), 0.5f};
        fence->AddGate(gate);
        const PanelFenceBuilder b = Build(fence);
        for (const PanelSegment& s : b.segments)
            EXPECT_FALSE(s.gap);
        EXPECT_NEAR(fence->FenceLength, 200.0f, 1e-3f);
        // A copy, as GetGateMatrix may write a corrected fraction back into the link it is given.
        HostLink link = gate->hostLink;
        Mat4 m;
        // Spoils the matrix first, so the check below shows that a failed call sets it to identity
        // and does not just leave it alone.
        m.m[0] = 5;
        EXPECT_FALSE(fence->GetGateMatrix(m, link, 36, 36));
        EXPECT_TRUE(Mat4NearlyEqual(m, kIdentityMatrix, 1e-6f));
        EXPECT_FLOAT_EQ(link.Dist, 0.5f) << "the fraction stays";
    }
    // A width that is no length lays out nothing rather than without end.
    std::vector<PanelSegment> out;
    // With a width of 0 the layout would never get any further along the 100 inches.
    PanelFenceBuilder().LayOutSegments({{0, 0, 0}, {100, 0, 0}}, {0, 0}, 0.0f, false, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(PanelFenceTest, AGateStandsClearOfBothEndsOfEverySegmentScaledToItsWidthAndTheFenceHeight)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {192, 0, 96}});
    struct Case
    {
        size_t segment;
        float dist;
        float along;  // inches from the segment's start
    } cases[] = {
        {0, 10.0f / 96, 20}, {1, 10.0f / 96, 20}, {2, 10.0f / 96, 20},
        {1, 90.0f / 96, 76}, {1, 0.5f, 48},
    };
    for (const Case& c : cases) {
        HostLink link{fence->Handle().Index, fence->Handle().Magic, PointId(fence, c.segment), c.dist};
        Mat4 m;
        ASSERT_TRUE(fence->GetGateMatrix(m, link, 36, 36)) << c.segment;
        // The fraction in the link is corrected along with the matrix, so the link has to be read
        // after the call.
        EXPECT_NEAR(link.Dist, c.along / 96.0f, 1e-5f) << c.segment;
        const Vec3 start = fence->GetShape()->curves[0]->points[c.segment].position;
        const Vec3 at{m.m[12], m.m[13], m.m[14]};
        // Takes the start at the gate's own height, so only the distance in plan is measured.
        EXPECT_NEAR(Length(at - Vec3{start.x, at.y, start.z}), c.along, 1e-3f) << c.segment;
    }
    // Twice the natural width and half the natural height.
    fence->SetProperty(16, L"30");
    HostLink link{fence->Handle().Index, fence->Handle().Magic, PointId(fence, 0), 0.5f};
    Mat4 m;
    ASSERT_TRUE(fence->GetGateMatrix(m, link, 72, 36));
    // The lengths of the matrix's first two axes are the scales in width and height: 72 / 36 = 2
    // and 30 / 60 = 0.5.
    EXPECT_NEAR(Length(Vec3{m.m[0], m.m[1], m.m[2]}), 2.0f, 1e-5f);
    EXPECT_NEAR(Length(Vec3{m.m[4], m.m[5], m.m[6]}), 0.5f, 1e-5f);
    link.ID = PointId(fence, 3);
    EXPECT_FALSE(fence->GetGateMatrix(m, link, 36, 36)) << "the last point starts no segment";
}

TEST_F(PanelFenceTest, TheGateListMarksTheFenceOnceAndOutsideEdits)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    auto* gate = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
    auto* other = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
    // Making the fence has marked it already, so the mask is emptied to show what the gate list
    // alone does.
    fence->ClearChangeMask();
    fence->RemoveGate(gate);
    EXPECT_EQ(fence->GetChangeMask(), 0u) << "a gate that is not listed";
    fence->AddGate(gate);
    fence->AddGate(gate);
    EXPECT_EQ(fence->Gates.size(), 1u);
    EXPECT_NE(fence->GetChangeMask(), 0u);
    // Runs once with the fence under edit and once with the gate. In either case adding and
    // removing the gate must leave the fence unmarked.
    for (Object* dragged : std::vector<Object*>{fence, other}) {
        dragged->BeginEdit();
        // Cleared after BeginEdit, so a mark made by starting the edit does not count.
        fence->ClearChangeMask();
        fence->AddGate(other);
        fence->RemoveGate(other);
        EXPECT_EQ(fence->GetChangeMask(), 0u);
        dragged->EndEdit();
    }
    const ObjectHandle host = fence->Handle();
    // The gate is in the fence's list already, but it needs its host set to find that list when it
    // is destroyed.
    gate->SetHost(&host);
    delete gate;
    EXPECT_TRUE(fence->Gates.empty()) << "a destroyed gate leaves its fence's list";
    delete other;
}

TEST_F(PanelFenceTest, GatesFollowPointDeletionsMirrorsAndTheirFencesDeletion)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    PanelFenceGate* gate = NewGate(fence, 1, 0.5f);
    ASSERT_TRUE(gate->HasHost());
    EXPECT_EQ(gate->hostLink.ID, PointId(fence, 1));
    // Deleting the segment's start point: the gate goes to the nearest segment that is left.
    std::vector<PointDeleteRecord> records;
    // Removes the corner, which leaves a single segment from (0, 0, 0) to (100, 0, 100). The
    // gate's link must then name the start of that segment.
    fence->DeleteShapePoints({SubObjectId::Make(1, 0, fence->GetShape()->slot)}, records);
    ASSERT_EQ(fence->GetShape()->curves[0]->points.size(), 2u);
    EXPECT_TRUE(gate->HasHost());
    EXPECT_EQ(gate->hostLink.ID, PointId(fence, 0));

    std::vector<Object*> children;
    fence->CollectAttached(children, -1);
    EXPECT_EQ(children, std::vector<Object*>{gate}) << "deleting the fence takes its gates";

    gate->OpenAngle = 30;
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    // Mirrors the fence and not the gate, so the turned angle shows that the fence passes the
    // mirror on to its gates. The hinge side stays as it was.
    fence->TransformShape(mirror);
    EXPECT_FLOAT_EQ(gate->OpenAngle, -30.0f) << "an attached gate's leaves open the other way";
    EXPECT_FALSE(gate->SwitchHingeSide);

    gate->DetachFromHost();
    // Without a host the gate is mirrored by itself. The hinge side changes and the angle keeps
    // its -30, so one mirror never changes both.
    gate->TransformShape(mirror);
    EXPECT_TRUE(gate->SwitchHingeSide) << "a detached gate turns its hinge side over";
    EXPECT_FLOAT_EQ(gate->OpenAngle, -30.0f);
}

TEST_F(PanelFenceTest, MaterialRowsListFencesAndOnlyAttachedGates)
{
    // The fixture sets the defaults of panel fences only, so the board fence needs its own here.
    Fence::InitDefaultProps();
    PanelFence* fence = NewFence({{0, 0, 0}, {200, 0, 0}});
    PanelFenceGate* gate = NewGate(fence, 0, 0.5f);
    // Built again with the gate attached, because the listed length is that of the panels and has
    // to leave the opening out.
    fence->Rebuild();
    auto* board = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
    board->InitFromPoints({{0, 0, 100}, {200, 0, 100}});
    scene->AddObject(board);
    board->Rebuild();
    auto* boardGate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    boardGate->SetModel(FenceGate::kDefaultModel);
    scene->AddObject(boardGate);
    boardGate->AttachToFence({board->Handle().Index, board->Handle().Magic, board->GetShape()->curves[0]->points[0].id,
                              0.5f});
    ASSERT_TRUE(boardGate->HasHost());

    struct Row
    {
        int item;
        float quantity;
    };
    const auto rowsOf = [this](Object* o) {
        // All objects report to the same host, so old rows are cleared first and each call returns
        // the rows of one object.
        design.rows.clear();
        o->AddToMaterialList();
        std::vector<Row> rows;
        for (const auto& r : design.rows) {
            EXPECT_EQ(r.category, 6064);
            rows.push_back({r.item, r.quantity});
        }
        return rows;
    };
    std::vector<Row> rows = rowsOf(fence);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item, 8337);
    EXPECT_NEAR(rows[0].quantity, 200.0f - (36.0f + 4.0f), 1e-2f) << "the panels' length, the opening left out";
    // Read from the host before the next call of rowsOf, which clears these rows.
    EXPECT_EQ(design.rows[0].description, L"data\\panelfence\\Fence01.bfm");
    rows = rowsOf(gate);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item, 8338);
    EXPECT_FLOAT_EQ(rows[0].quantity, 1.0f);
    rows = rowsOf(boardGate);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item, 6081);
    EXPECT_FLOAT_EQ(rows[0].quantity, 1.0f);
    // The same two gates that gave a row each above must give none once they have no fence.
    gate->DetachFromHost();
    boardGate->DetachFromHost();
    EXPECT_TRUE(rowsOf(gate).empty());
    EXPECT_TRUE(rowsOf(boardGate).empty());
}

TEST_F(PanelFenceTest, EditMaterialsIsOfferedOnlyForOneModelPath)
{
    PanelFence* a = NewFence({{0, 0, 0}, {200, 0, 0}});
    PanelFence* b = NewFence({{0, 0, 50}, {200, 0, 50}});
    b->SetProperty(13, L"DATA\\PanelFence\\fence01.BFM");
    EXPECT_TRUE(SelectionSharesModel({a, b})) << "paths differing only in case";
    b->SetProperty(13, L"data\\deck_fence\\gate\\gate10.bfm");
    EXPECT_FALSE(SelectionSharesModel({a, b}));
    // One fence has nothing to differ from, so its own path is enough.
    EXPECT_TRUE(SelectionSharesModel({a}));
}

} // namespace

// A click in the plan on a panel fence's gate takes the gate, as on a board fence.
TEST_F(PanelFenceTest, AClickInThePlanOnAGateTakesTheGate)
{
    PanelFence* fence = NewFence({{0, 0, 0}, {192, 0, 0}});
    PanelFenceGate* gate = NewGate(fence, 0, 0.5f);
    const Box3 box = BuildFenceAndGate(*fence, *gate);
    // An empty box has no middle to aim at. Leaving here is also early enough that no view is
    // active yet.
    ASSERT_FALSE(Box3IsEmpty(box));
    const Vec3 middle = Box3Center(box);
    RenderContext view = PlanViewFromAbove(middle, 4.0f);
    ActivatePlanView(view);
    EXPECT_EQ(TakenFromAbove(fence, gate, middle.x, middle.z, true), gate);
    // The gate's opening is 40 wide about the middle at 96, so it covers 76 to 116. At x = 20
    // there is only fence.
    EXPECT_EQ(TakenFromAbove(fence, gate, 20, 0, true), fence);
    // The view is a local, so both places that hold on to it are reset before it goes out of
    // scope. The two checks above are EXPECTs, so this runs even when they fail.
    RenderContext::Activate(nullptr);
    ShapeViewState::Current().view = nullptr;
}
