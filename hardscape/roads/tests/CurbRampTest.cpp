// Curb ramps on their hosts: placement along the host outline, the cut's outlines, the span list
// the mesher reads, the design keys, and how a ramp follows its host's edits.
#include "app/App.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/roads/tests/RoadDesignFixture.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Places curb ramps on sidewalks and curbs in a live scene and compares the results with positions
// worked out by hand. A ramp's place is kept as a host handle, the id of the point that starts an
// edge, and a fraction along that edge; the host in turn lists the handles of its ramps, so the
// tests look at both ends of the link. Strips are mostly 100 long and start at x 0, so a fraction
// of 0.3 reads as x 30. Edits go to the scene first and Settle runs before the outcome is read; a
// check made ahead of Settle pins what the edit itself does at once.
class CurbRampTest : public RoadDesignFixture
{
protected:
    // The base fixture comes first because it sets up the design and the section table. The
    // default props must exist before NewStrip hands Sidewalk::DefaultProps() to a strip.
    void SetUp() override
    {
        RoadDesignFixture::SetUp();
        Sidewalk::InitDefaultProps();
        CurbRamp::InitDefaultProps();
    }

    // Builds a strip of straight segments only, one Line entry per point. A Curb is started from
    // the sidewalk's defaults too, so both kinds begin with the same sizes. Settle runs before the
    // return, so callers can use the outline straight away.
    template <class Strip = Sidewalk> Strip* NewStrip(const std::vector<Vec3>& points, bool closed = false)
    {
        auto* strip = static_cast<Strip*>(App::CreateControl(Strip::kClassId));
        strip->InitFromPoints(points, std::vector<int>(points.size(), CurvePoint::Line), closed,
                              Sidewalk::DefaultProps());
        scene->AddObject(strip);
        Settle();
        return strip;
    }

    CurbRamp* NewRamp(Object* host, const Vec3& at, float width)
    {
        auto* ramp = static_cast<CurbRamp*>(App::CreateControl(CurbRamp::kClassId));
        // The width goes in before the ramp is attached, because placement depends on it: a wide
        // ramp near a strip's end is pushed further in than a narrow one.
        ramp->Width = width;
        scene->AddObject(ramp);
        // A list of one host lets the test decide where the ramp goes, even with other strips in
        // the scene.
        const std::vector<Object*> hosts{host};
        ramp->AttachToNearest(at, nullptr, CurbRampMgrBase::kNoDistance, &hosts);
        Settle();
        return ramp;
    }

    // Gives the point's id, which is what edgeId holds, not its index. Only the first curve is
    // looked at, and the index must be in range.
    static int PointId(Object* host, size_t index) { return host->GetShape()->curves[0]->points[index].id; }

    // Returns the key names in file order with repeats kept, so a key written twice shows up
    // twice. Cutting at the equals sign also drops the carriage return that getline leaves at the
    // end; a line without the sign is kept whole.
    static std::vector<std::wstring> Keys(const std::wstring& text)
    {
        std::vector<std::wstring> keys;
        std::wistringstream lines(text);
        for (std::wstring line; std::getline(lines, line);)
            keys.push_back(line.substr(0, line.find(L'=')));
        return keys;
    }
};

// The centre is held half a width away from both ends. On a strip of 100, a ramp of 40 may be
// centred from 20 to 80, so a request at 5 gives 20 and one at 95 gives 80. With a width of 120 no
// such range is left and the middle, 50, is used.
TEST_F(CurbRampTest, AnOpenSidewalkKeepsTheWholeRampOnIt)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}});
    struct Case
    {
        float width, at, centre, spanStart, spanEnd;
    } cases[] = {
        {120, 30, 50, 0, 100}, // wider than the strip: centred, covering all of it
        {40, 5, 20, 0, 40},    // would start before the strip: pushed in
        {40, 95, 80, 60, 100}, // would end beyond it
        {40, 50, 50, 30, 70},  // fits where it is
    };
    for (const Case& c : cases) {
        HostPosition where;
        // The query point lies 10 off the strip, so the result must be dropped onto the line at z
        // 0.
        const float d = walk->ramps.ProjectToHost({c.at, 0, 10}, c.width, &where, nullptr, nullptr,
                                                  CurbRampMgrBase::kNoDistance);
        EXPECT_LT(d, CurbRampMgrBase::kNoDistance);
        EXPECT_NEAR(where.position.x, c.centre, 1e-3f) << c.width << " at " << c.at;
        EXPECT_NEAR(where.position.z, 0.0f, 1e-3f);
        EXPECT_EQ(where.host, walk->Handle());
        EXPECT_EQ(where.edgeId, PointId(walk, 0));
        // The stored distance is a fraction of the edge, not a length: a centre at 80 on this edge
        // of 100 is 0.8.
        EXPECT_NEAR(where.distance, c.centre / 100.0f, 1e-4f);
        Poly footprint, line;
        walk->ramps.BuildRampOutlines(footprint, line, where, c.width);
        ASSERT_GE(line.points.size(), 2u);
        // The cut's line is clipped to the strip. A width of 120 around 50 would run from -10 to
        // 110, but the line ends at 0 and 100.
        EXPECT_NEAR(line.points.front().x, c.spanStart, 1e-3f) << c.width << " at " << c.at;
        EXPECT_NEAR(line.points.back().x, c.spanEnd, 1e-3f) << c.width << " at " << c.at;
    }
}

TEST_F(CurbRampTest, TheFootprintLiesOnTheStripsSideAtItsHeightPlusOne)
{
    // A sidewalk 24 wide with a curb 12 wide: the strip reaches 36 from the curb line, 6 high.
    // A curb alone reaches only its curb width.
    struct Case
    {
        bool curb, switchSides;
        float across;
    } cases[] = {{false, false, 36}, {false, true, -36}, {true, false, 12}};
    for (const Case& c : cases) {
        // The cast gives both branches of the conditional one pointer type; a Curb is used as a
        // Sidewalk from here on.
        Sidewalk* strip = c.curb ? static_cast<Sidewalk*>(NewStrip<Curb>({{0, 0, 200}, {100, 0, 200}}))
                                 : NewStrip({{0, 0, 200}, {100, 0, 200}});
        // The field is written directly, so the strip has to be marked changed and settled before
        // the ramp is placed, or the footprint could be built for the old side.
        strip->SwitchSides = c.switchSides;
        strip->MarkChanged(1);
        Settle();
        CurbRamp* ramp = NewRamp(strip, {50, 0, 200}, 40);
        ASSERT_EQ(ramp->GetHost(), strip);
        const Poly& f = ramp->footprint;
        ASSERT_TRUE(f.closed);
        ASSERT_GE(f.points.size(), 4u);
        const float height = strip->Height + 1.0f;
        // The footprint runs out along the curb line and back along the far side, so the first
        // half of its points has z 200 and the second half 200 plus the reach: 236, 164 or 212.
        // That is also why the first and last points share x 30, the ramp's start (50 less half of
        // 40).
        const size_t half = f.points.size() / 2;
        for (size_t i = 0; i < f.points.size(); ++i) {
            EXPECT_NEAR(f.points[i].y, height, 1e-3f) << i;
            EXPECT_NEAR(f.points[i].z, i < half ? 200.0f : 200.0f + c.across, 1e-2f) << i;
        }
        EXPECT_NEAR(f.points.front().x, 30.0f, 1e-3f);
        EXPECT_NEAR(f.points.back().x, 30.0f, 1e-3f);
    }
}

TEST_F(CurbRampTest, AddingAListedRampChangesNothing)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}});
    CurbRamp* ramp = NewRamp(walk, {50, 0, 0}, 40);
    ASSERT_EQ(walk->ramps.ramps, std::vector<ObjectHandle>{ramp->Handle()});
    // Attaching the ramp has already touched the mask. Clearing it means that bits seen below come
    // from the calls under test.
    walk->ClearChangeMask();
    EXPECT_FALSE(walk->ramps.AddRamp(*ramp));
    EXPECT_EQ(walk->GetChangeMask(), 0u);
    EXPECT_EQ(walk->ramps.ramps.size(), 1u);
    EXPECT_TRUE(walk->ramps.RemoveRamp(*ramp));
    // Removing a listed ramp must raise bit 1 on the host, the same bit the tests pass to
    // MarkChanged; a second removal finds nothing and returns false.
    EXPECT_NE(walk->GetChangeMask() & 1u, 0u);
    EXPECT_FALSE(walk->ramps.RemoveRamp(*ramp));
}

// Spans are measured from the outline's first sample. The ramp centred there starts at -20 and is
// listed again one length later, at 400 - 20 = 380, so a walk from 0 to 400 meets both of its
// halves. The ramp at 150 starts at 130 and is listed once.
TEST_F(CurbRampTest, AClosedOutlineListsARampAcrossItsStartTwice)
{
    // A square of side 100 (length 400); a ramp of 40 centred on the outline's first sample
    // crosses it, one centred 150 along it does not.
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true);
    const Poly& outline = walk->GetShape()->poly;
    CurbRamp* across = NewRamp(walk, outline.points[0], 40);
    CurbRamp* middle = NewRamp(walk, outline.PointAtDistance(150), 40);
    // A ramp listed on the host whose edge is not on it is left out.
    auto* stray = static_cast<CurbRamp*>(App::CreateControl(CurbRamp::kClassId));
    scene->AddObject(stray);
    // The host handle is valid but no point of the walk has this id. Pushing the handle straight
    // into the list skips AddRamp, so the collector alone has to reject it.
    HostPosition elsewhere{walk->Handle(), {0, 0, 0}, 987654, 0.5f};
    stray->hostPosition = elsewhere;
    walk->ramps.ramps.push_back(stray->Handle());

    std::vector<RampSpan> spans;
    walk->ramps.CollectRampSpans(spans);
    std::string seen;
    for (const RampSpan& s : spans)
        seen += (s.ramp == across ? "across " : s.ramp == middle ? "middle " : "other ") + std::to_string(s.start) + "; ";
    // The size must be asserted before the entries are indexed. The text built above shows which
    // ramps were listed if the count is off.
    ASSERT_EQ(spans.size(), 3u) << seen << across->hostPosition.edgeId << " " << across->hostPosition.distance
                                << " / " << middle->hostPosition.edgeId << " " << middle->hostPosition.distance;
    EXPECT_EQ(spans[0].ramp, across);
    EXPECT_NEAR(spans[0].start, -20.0f, 1e-2f);
    EXPECT_EQ(spans[2].ramp, across);
    EXPECT_NEAR(spans[2].start, 380.0f, 1e-2f);
    EXPECT_EQ(spans[1].ramp, middle);
    EXPECT_NEAR(spans[1].start, 130.0f, 1e-2f);
    EXPECT_TRUE(std::is_sorted(spans.begin(), spans.end(),
                               [](const RampSpan& a, const RampSpan& b) { return a.start < b.start; }));
    for (const RampSpan& s : spans)
        EXPECT_NE(s.ramp, stray);
}

// The spans are made by hand as ramp, start and width; the ramp pointer may be null here. A width
// of 0.5 is raised to 1, giving 100 to 101. Two ramps of 60 at 100 and 140 would overlap, so the
// first run stops at 140 instead of 160.
TEST_F(CurbRampTest, TheMesherCutsRampRunsOfAtLeastAnInchUpToTheNextRamp)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {400, 0, 0}});
    struct Case
    {
        std::vector<RampSpan> spans;
        float firstStart, firstEnd;
    } cases[] = {
        {{{nullptr, 100, 0.5f}}, 100, 101},                      // a narrow ramp still cuts an inch
        {{{nullptr, 100, 60}, {nullptr, 140, 60}}, 100, 140},    // closer than its width
        {{{nullptr, 100, 40}}, 100, 140},
    };
    for (const Case& c : cases) {
        std::vector<float> joints;
        std::vector<SectionRun> runs;
        std::vector<MeshProfileRow*> rows;
        walk->BuildSectionRuns(400, c.spans, 0.0f, 1, joints, runs, rows);
        // The rows belong to the caller. They are freed before the assertions, since a failed
        // ASSERT leaves the test at once and would leak them.
        for (MeshProfileRow* row : rows)
            delete row;
        // Runs of kind 4 are the ramp cuts. Only the first is compared, so in the case with two
        // ramps it is the one at 100.
        const auto ramp = std::find_if(runs.begin(), runs.end(), [](const SectionRun& r) { return r.kind == 4; });
        ASSERT_NE(ramp, runs.end());
        EXPECT_NEAR(ramp->start, c.firstStart, 1e-3f);
        EXPECT_NEAR(ramp->end, c.firstEnd, 1e-3f);
    }
}

// The outline uses a least width of 1, shared evenly about the centre: 50 gives 49.5 to 50.5.
// Without it both ends would fall on one point and the cut would have no direction.
TEST_F(CurbRampTest, ARampOfNoWidthStillCutsForwards)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}});
    HostPosition where;
    walk->ramps.ProjectToHost({50, 0, 0}, 0.0f, &where, nullptr, nullptr, CurbRampMgrBase::kNoDistance);
    Poly footprint, line;
    walk->ramps.BuildRampOutlines(footprint, line, where, 0.0f);
    ASSERT_GE(line.points.size(), 2u);
    EXPECT_NEAR(line.points.front().x, 49.5f, 1e-3f);
    EXPECT_NEAR(line.points.back().x, 50.5f, 1e-3f);
}

TEST_F(CurbRampTest, TheRecordFollowsTheObjectKeys)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}});
    CurbRamp* ramp = NewRamp(walk, {50, 0, 0}, 40);
    PersistStream out;
    ramp->Save(out);
    // Index and Magic come twice, first for the ramp itself and then for its host. The reader
    // depends on this order to tell them apart.
    EXPECT_EQ(Keys(out.Text()), (std::vector<std::wstring>{L"Index", L"Magic", L"Layer", L"AdvFlags",
                                                           L"PlanShadowOffset", L"Version", L"Width", L"Index",
                                                           L"Magic", L"ID", L"Dist", L"Pos"}));
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=100\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"Width=40\r\n"), std::wstring::npos);
    // Returns the text between the key and the next carriage return, or an empty string if the key
    // is missing. Callers put a newline in front of the key so that it matches only at the start
    // of a line. The ramp's own Index opens the text with no newline before it, so the search for
    // Index finds the host's.
    const auto value = [&](const wchar_t* key) {
        const size_t at = text.find(key);
        return at == std::wstring::npos ? std::wstring() : text.substr(at + std::wcslen(key), text.find(L'\r', at) - at - std::wcslen(key));
    };
    EXPECT_NEAR(std::wcstof(value(L"\nDist=").c_str(), nullptr), 0.5f, 1e-4f);
    float x = -1, y = -1, z = -1;
    ASSERT_EQ(std::swscanf(value(L"\nPos=").c_str(), L"%f,%f,%f", &x, &y, &z), 3);
    EXPECT_NEAR(x, 50.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f) << "the centre lies on the drawn curve";
    EXPECT_NEAR(z, 0.0f, 1e-3f);
    EXPECT_EQ(value(L"\nID="), std::to_wstring(PointId(walk, 0)));
    EXPECT_EQ(value(L"\nIndex="), std::to_wstring(walk->Handle().Index));
}

// Loads bare records without a scene. The fraction is kept within 0 to 1, so 7 reads as 1 and -2
// as 0, while an infinite one counts as no number and reads as 0. None of the records names a
// host, so GetHost must give null.
TEST_F(CurbRampTest, MissingKeysReadAsZeroAndNonNumbersAsZero)
{
    struct Case
    {
        const wchar_t* keys;
        float width, dist, x, z;
        int id;
    } cases[] = {
        {L"Other=1\r\n", 0, 0, 0, 0, 0},
        // A coordinate that is no number reads as 0; the others keep their values.
        {L"Width=nan\r\nID=4\r\nDist=inf\r\nPos=nan,1,2\r\n", 0, 0, 0, 2, 4},
        {L"Width=64\r\nID=2\r\nDist=7\r\nPos=3,4,5\r\n", 64, 1, 3, 5, 2},
        {L"Dist=-2\r\n", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CurbRamp ramp;
        PersistStream in{std::wstring_view(c.keys)};
        ramp.Load(in);
        EXPECT_FLOAT_EQ(ramp.Width, c.width) << c.keys;
        EXPECT_FLOAT_EQ(ramp.hostPosition.distance, c.dist) << c.keys;
        EXPECT_FLOAT_EQ(ramp.hostPosition.position.x, c.x) << c.keys;
        EXPECT_FLOAT_EQ(ramp.hostPosition.position.z, c.z) << c.keys;
        EXPECT_EQ(ramp.hostPosition.edgeId, c.id) << c.keys;
        EXPECT_EQ(ramp.GetHost(), nullptr);
    }
}

TEST_F(CurbRampTest, ReopenedRampsAreEqualAndFollowTheirHosts)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}});
    CurbRamp* ramp = NewRamp(walk, {30, 0, 0}, 40);
    PersistStream out;
    scene->GetObjectList().Save(out);
    const std::vector<Object*> loaded = LoadIntoNewDesign(out.Text());
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_EQ(loaded[0]->ClassId(), Sidewalk::kClassId);
    ASSERT_EQ(loaded[1]->ClassId(), CurbRamp::kClassId);
    auto* read = static_cast<CurbRamp*>(loaded[1]);
    // The link must lead to the strip loaded along with the ramp, and that strip must list the new
    // ramp's handle, not the one from the saved design.
    EXPECT_EQ(read->GetHost(), loaded[0]);
    EXPECT_FLOAT_EQ(read->Width, ramp->Width);
    EXPECT_EQ(read->hostPosition.edgeId, ramp->hostPosition.edgeId);
    EXPECT_NEAR(read->hostPosition.distance, ramp->hostPosition.distance, 1e-5f);
    EXPECT_NEAR(read->hostPosition.position.x, 30.0f, 1e-3f);
    EXPECT_EQ(static_cast<Sidewalk*>(loaded[0])->ramps.ramps, std::vector<ObjectHandle>{read->Handle()});
}

TEST_F(CurbRampTest, ARampWhoseHostIsNotInTheFileGoesToTheNearestVisibleHostOrIsDropped)
{
    // The second Index and Magic name a host that is not in the text, so only Pos can decide where
    // the ramp goes. At z 100 it is 10 from the strip at 90 and 1 from the hidden one at 99, which
    // must be passed over although it is closer.
    const std::wstring ramp = L"[Class]=CurbRamp\r\nIndex=40\r\nMagic=41\r\nLayer=0\r\nVersion=100\r\nWidth=40\r\n"
                              L"Index=30\r\nMagic=31\r\nID=1000\r\nDist=0.5\r\nPos=50,0,100\r\n";
    const std::wstring text = L"Other=1\r\n[SceneObjects]=0\r\n" + ramp + L"[Class]=END_OBJECTS\r\nFilterCount=0\r\n";
    Sidewalk* far = NewStrip({{0, 0, 0}, {100, 0, 0}});
    Sidewalk* near = NewStrip({{0, 0, 90}, {100, 0, 90}});
    Sidewalk* hidden = NewStrip({{0, 0, 99}, {100, 0, 99}});
    hidden->SetStateBits(Object::StateHidden, true);
    (void)far;
    PersistStream in{std::wstring_view(text)};
    const std::vector<Object*> loaded = scene->GetObjectList().Load(in);
    ASSERT_EQ(loaded.size(), 1u);
    auto* read = static_cast<CurbRamp*>(loaded[0]);
    EXPECT_EQ(read->GetHost(), near);
    // The ramp is moved onto the strip it was given, from z 100 to 90.
    EXPECT_NEAR(read->hostPosition.position.z, 90.0f, 1e-3f);

    // A design without any host: the ramp is dropped after loading.
    EXPECT_TRUE(LoadIntoNewDesign(text).empty());
}

TEST_F(CurbRampTest, ARampFollowsItsHostsEdits)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    CurbRamp* ramp = NewRamp(walk, {30, 0, 0}, 40);
    ASSERT_NEAR(ramp->hostPosition.distance, 0.3f, 1e-4f);
    // Kept on the edge, it takes none of the move tool's handles (move, height, scale, rotate).
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_FALSE(ramp->AllowsMoveMode(kind)) << kind;

    // A mirror flips the fraction along the edge.
    walk->TransformShape(Mat4{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1});
    EXPECT_NEAR(ramp->hostPosition.distance, 0.7f, 1e-4f);
    Settle();
    EXPECT_NEAR(ramp->hostPosition.position.x, 30.0f, 1e-3f) << "the mirrored edge runs from 100 to 0";

    // A deleted point leaves the ramp to be placed again from its position.
    std::vector<PointDeleteRecord> records;
    // The deleted point is not an end of the ramp's edge, yet the edge id is still reset to -1.
    // This has to be checked before Settle, which finds the edge again from the stored position.
    walk->DeleteShapePoints({PointId(walk, 2)}, records);
    EXPECT_EQ(ramp->hostPosition.edgeId, -1);
    Settle();
    EXPECT_EQ(ramp->hostPosition.edgeId, PointId(walk, 0));
    EXPECT_NEAR(ramp->hostPosition.position.x, 30.0f, 1e-3f);
}

TEST_F(CurbRampTest, DeletingAndUndoingPutsTheRampBackAndTheExchangeEnds)
{
    Sidewalk* walk = NewStrip({{0, 0, 0}, {200, 0, 0}});
    CurbRamp* ramp = NewRamp(walk, {100, 0, 0}, 40);
    std::vector<RampSpan> spans;
    walk->ramps.CollectRampSpans(spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].start, 80.0f, 1e-3f);

    // Removal takes the ramp out of the scene without destroying it, so the same pointer and
    // handle can be added again, as an undo does.
    scene->RemoveObject(ramp);
    EXPECT_TRUE(walk->ramps.ramps.empty());
    // The collector replaces what the vector held: the one span from before must be gone.
    walk->ramps.CollectRampSpans(spans);
    EXPECT_TRUE(spans.empty());
    scene->AddObject(ramp);
    Settle();
    EXPECT_EQ(walk->ramps.ramps, std::vector<ObjectHandle>{ramp->Handle()});
    walk->ramps.CollectRampSpans(spans);
    EXPECT_EQ(spans.size(), 1u);

    // Once host and ramp have answered each other, a frame rebuilds nothing.
    const uint32_t before = walk->RebuildFrame;
    const uint32_t rampBefore = ramp->RebuildFrame;
    // A new frame number is needed for the comparison to mean anything, since a rebuild within the
    // same frame could leave RebuildFrame unchanged. The empty masks show that host and ramp do
    // not keep marking each other.
    ++FrameCount;
    scene->Update();
    EXPECT_EQ(walk->RebuildFrame, before);
    EXPECT_EQ(ramp->RebuildFrame, rampBefore);
    EXPECT_EQ(walk->GetChangeMask(), 0u);
    EXPECT_EQ(ramp->GetChangeMask(), 0u);
}

} // namespace
