// A coordinate of 1e30 in a grader, from a design file or an edit: the terrain's update ends in
// a few seconds and without a block of hundreds of megabytes (the sanitizer's allocator ends the
// test on one above 256 MB).
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "terrain/AreaGrader.h"
#include "terrain/PathGrader.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <cwchar>
#include <string>
#include <utility>

namespace {

// The tests put one grader with extreme numbers on a small lot, time a terrain update and then
// look for heights that are no longer finite. The time limit is compared only after the update has
// returned, so it reports a slow update but can't cut short an endless one.
class HugeCoordinate : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // Index 3 gives 6-inch cells, so the 1536-inch lot is 256 cells a side.
        settings->TerrainResIndex = 3;
        MakeLot(1536, 1536);
    }
    // The terrain's update over the grader; the seconds it took.
    double Run(Object& grader)
    {
        grader.MarkChanged(1);
        std::vector<Object*> list{&terrain, &grader};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        const auto start = std::chrono::steady_clock::now();
        terrain.Update(list, dirty, wait);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // One NaN or infinity at any vertex fails the ground; a huge but finite height passes.
    bool GroundIsFinite()
    {
        for (int r = 0; r < terrain.VertexCountZ(); ++r)
            for (int c = 0; c < terrain.VertexCountX(); ++c)
                if (!std::isfinite(terrain.HeightAt(c, r)))
                    return false;
        return true;
    }
};

} // namespace

TEST_F(HugeCoordinate, AnAreaGraderWithAFarCornerEnds)
{
    // 1e30 fits a float but its square overflows to infinity; 3e38 lies just under the float limit
    // of about 3.4e38, so even doubling it overflows.
    struct Case
    {
        const char* name;
        Vec3 corner;
    } cases[] = {{"x 1e30", {1e30f, 0, 900}}, {"z -1e30", {900, 0, -1e30f}}, {"x 3e38", {3e38f, 0, 900}}};
    AreaGrader::InitDefaultProps();
    for (const Case& c : cases) {
        AreaGrader grader;
        grader.InitFromPoints({{600, 0, 600}, c.corner, {900, 0, 900}, {600, 0, 900}}, {0, 0, 0, 0});
        grader.SetProperty(16, L"24");
        EXPECT_LT(Run(grader), 10.0) << c.name;
        EXPECT_TRUE(GroundIsFinite()) << c.name;
        // The grader dies with this pass. Marking the terrain has the next update rebuild the
        // whole ground, so the next case doesn't start from this one's heights.
        terrain.MarkChanged(1);
    }
}

TEST_F(HugeCoordinate, APathGradersHeightsAreHeldToTheirRangeOnLoad)
{
    PathGrader::InitDefaultProps();
    PathGrader saved;
    saved.InitFromStrip({{0, 0, 600}, {600, 0, 600}}, {0, 0},
                        {{0, 0, 570}, {0, 0, 630}, {600, 0, 630}, {600, 0, 570}}, {0, 0, 0, 0});
    // Heights no other value could stand for, found again in the saved text.
    saved.centreLine.curves[0]->points[0].data[0] = 1234.5f;
    saved.centreLine.curves[0]->points[1].data[0] = -2345.5f;
    PersistStream out;
    saved.Save(out);
    const std::wstring text = out.Text();
    // Finite heights are cut to 3600 either way and keep their sign; NaN and infinity become 0
    // instead; 3599, just inside the limit, comes back as it was.
    struct Case
    {
        const wchar_t* first;
        const wchar_t* second;
        float expectedFirst, expectedSecond;
    } cases[] = {
        {L"1e30", L"-1e30", 3600.0f, -3600.0f},
        {L"nan", L"inf", 0.0f, 0.0f},
        {L"3599", L"-12", 3599.0f, -12.0f},
    };
    for (const Case& c : cases) {
        std::wstring changed = text;
        // The second number is searched for in the text as already changed, so the length of the
        // first replacement doesn't matter.
        for (auto [from, to] : {std::pair{L"1234.5", c.first}, std::pair{L"-2345.5", c.second}}) {
            const size_t at = changed.find(from);
            ASSERT_NE(at, std::wstring::npos) << "the saved heights are not in the text";
            // The whole number as written (its decimals too).
            const size_t stop = changed.find_first_not_of(L"-0123456789.", at);
            // The search matches just the front of the number: were it written 1234.500000, zeros
            // left behind would turn 1e30 into 1e3000000.
            changed.replace(at, (stop == std::wstring::npos ? changed.size() : stop) - at, to);
        }
        PersistStream in(changed);
        PathGrader loaded;
        loaded.Load(in);
        ASSERT_EQ(loaded.centreLine.curves.size(), 1u);
        EXPECT_EQ(loaded.centreLine.curves[0]->points[0].data[0], c.expectedFirst) << c.first;
        EXPECT_EQ(loaded.centreLine.curves[0]->points[1].data[0], c.expectedSecond) << c.second;
        EXPECT_LT(Run(loaded), 10.0) << c.first;
        EXPECT_TRUE(GroundIsFinite()) << c.first;
        terrain.MarkChanged(1);
    }
}

TEST_F(HugeCoordinate, APathGraderWithAHugeHeightSetByAnEditEnds)
{
    PathGrader::InitDefaultProps();
    PathGrader grader;
    grader.InitFromStrip({{0, 0, 600}, {600, 0, 600}}, {0, 0},
                         {{0, 0, 570}, {0, 0, 630}, {600, 0, 630}, {600, 0, 570}}, {0, 0, 0, 0});
    // The height is written straight into the point, so the limits applied on load play no part
    // here.
    grader.centreLine.curves[0]->points[1].data[0] = 1e30f;
    EXPECT_LT(Run(grader), 10.0);
    EXPECT_TRUE(GroundIsFinite());
}
