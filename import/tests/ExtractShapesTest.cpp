// A drawing's lines as plan shapes: one per line, joined when their ends meet in one colour, in
// thin solid outlines; the user is told how many came out or that none did.
#include "import/DwgDrawing.h"

#include "app/App.h"
#include "core/Mat4.h"
#include "core/tests/CoreHostOverlay.h"
#include "import/ExtractShapes.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/objects/CadShape.h"
#include "platform/cad/tests/DxfText.h"
#include "render/TextureSpec.h"
#include "shape/Curve.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the design host and notes each message box, so a test can check which string was
// shown and with what text.
struct Boxes : FakeDesignHost
{
    std::vector<std::pair<int, std::wstring>> boxes;
    int MessageBoxRes(int stringId, std::wstring_view text, uint32_t, WindowHandle) override
    {
        boxes.emplace_back(stringId, std::wstring(text));
        // Answers at once, so no test waits for a user.
        return 1;
    }
};

// Keeps the logged lines. It has to exist before the extraction whose lines are wanted.
struct Lines : CoreHostOverlay
{
    std::vector<std::wstring> lines;
    void LogLine(std::wstring_view line) override { lines.emplace_back(line); }
};

class ExtractShapes : public ::testing::Test
{
protected:
    // The extracted shapes are the test's to remove. This runs before the fixture's members are
    // destroyed, so both hosts are still in place while the shapes go.
    void TearDown() override
    {
        for (Object* o : out)
            App::DestroyControl(o);
        App::DeletePendingControls();
    }
    // Loads the text as a new drawing and extracts its shapes into out. A color of 0 leaves the
    // lines the drawing's colours, any other value is given to all of them. out is not emptied, so
    // a second call in one test adds to the first call's shapes.
    bool Extract(const std::string& text, uint32_t color, bool join, float tolerance = 0.05f)
    {
        drawing = std::make_unique<DwgDrawing>(std::wstring{});
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns bool.
        EXPECT_TRUE(drawing->Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"test.dxf"));
        // Cleared after loading, so what remains are the boxes of the extraction itself.
        boxes.boxes.clear();
        return drawing->ExtractShapes(out, nullptr, kIdentityMatrix, color, nullptr, join, tolerance, false, true);
    }
    // Null if the object is of another type; an index past the end throws.
    CadShape* Shape(size_t i) const { return dynamic_cast<CadShape*>(out.at(i)); }
    // Reads the first curve only, which is enough while each shape is a single line or chain of
    // lines.
    std::vector<Vec3> Points(size_t i) const
    {
        std::vector<Vec3> points;
        for (const CurvePoint& p : Shape(i)->GetShape()->curves.at(0)->points)
            points.push_back(p.position);
        return points;
    }

    Boxes boxes;
    // Each guard is declared after the host it refers to. Members are destroyed in reverse order,
    // so the guard goes first and never outlives its host.
    ScopedHost<DesignHost> designGuard{boxes};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};
    std::unique_ptr<DwgDrawing> drawing;
    std::vector<Object*> out;
};

}  // namespace

TEST_F(ExtractShapes, FiveLinesMakeFiveThinSolidOutlinesAndTheUserIsTold)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}};
    // The lines lie 20 units apart, at y = 0, 20, 40, 60 and 80, so no ends meet.
    for (int i = 0; i < 5; ++i)
        dxf.Line("Site", 0, 20.0 * i, 0, 10, 20.0 * i, 0);
    ASSERT_TRUE(Extract(dxf.Text(), 0, false));
    ASSERT_EQ(out.size(), 5u);
    for (size_t i = 0; i < out.size(); ++i) {
        const CadShape* s = Shape(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->lineStyle.type, 1);
        EXPECT_FLOAT_EQ(s->lineStyle.width, 0.1f);
        EXPECT_EQ(s->lineStyle.corner, 1);
        // Colour index 1 is red, the layer's colour.
        EXPECT_EQ(s->lineStyle.color & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(s->Transparency, 100.0f);
        EXPECT_EQ(s->Material.texture, FormatColorTextureSpec(0xFFFFFFFF));
        // Two points a line. The length is compared without its sign, so either end may come
        // first.
        const std::vector<Vec3> p = Points(i);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NEAR(std::fabs(p[1].x - p[0].x), 10.0f, 1e-3f);
    }
    // One box for the whole extraction, not one a shape, with the count as its text.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first, 9708);
    EXPECT_EQ(boxes.boxes[0].second, L"5");
}

TEST_F(ExtractShapes, EndsOfOneColourJoinAndOfTwoColoursNever)
{
    DxfText same;
    same.layers = {{"0", 7}, {"A", 1}};
    same.Line("A", 0, 0, 0, 10, 0, 0);
    same.Line("A", 10, 0, 0, 10, 10, 0);
    ASSERT_TRUE(Extract(same.Text(), 0, true));
    ASSERT_EQ(out.size(), 1u);
    // Two lines have four ends, but the corner at (10, 0) is kept once: (0, 0), (10, 0), (10, 10).
    EXPECT_EQ(Points(0).size(), 3u);

    DxfText two;
    two.layers = {{"0", 7}, {"A", 1}, {"B", 3}};
    two.Line("A", 0, 0, 0, 10, 0, 0);
    two.Line("B", 10, 0, 0, 10, 10, 0);
    // A fixed colour does not make them one.
    ASSERT_TRUE(Extract(two.Text(), 0xFF00FF00, true));
    // One shape from the first extraction and two from this one, which are therefore at 1 and 2.
    // The colours of the drawing decide what joins, before the fixed colour is applied.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(Shape(1)->lineStyle.color, 0xFF00FF00u);
    EXPECT_EQ(Shape(2)->lineStyle.color, 0xFF00FF00u);
}

TEST_F(ExtractShapes, AZeroLengthLineIsATenthOfAnInchLong)
{
    DxfText dxf;
    dxf.Line("0", 5, 5, 0, 5, 5, 0);
    ASSERT_TRUE(Extract(dxf.Text(), 0, false));
    ASSERT_EQ(out.size(), 1u);
    const std::vector<Vec3> p = Points(0);
    ASSERT_EQ(p.size(), 2u);
    // Both ends are at (5, 5), so the line has no direction of its own; it is lengthened along x,
    // towards larger x.
    EXPECT_NEAR(p[1].x - p[0].x, 0.1f, 1e-4f);
    EXPECT_NEAR(p[1].z - p[0].z, 0.0f, 1e-6f);
}

TEST_F(ExtractShapes, TextsAloneGiveNothingAndMultilineTextIsLogged)
{
    DxfText texts;
    texts.Group(0, "TEXT").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40, 2.0).Group(1, "Hi");
    EXPECT_FALSE(Extract(texts.Text(), 0, false));
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // 9709 tells that nothing came out, where 9708 gives a count.
    EXPECT_EQ(boxes.boxes[0].first, 9709);

    Lines log;
    DxfText mixed;
    mixed.Group(0, "MTEXT").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40, 2.0).Group(1, "Hi");
    // A plain line beside the text lets the extraction succeed, which shows that unsupported text
    // is passed over and does not stop the rest.
    mixed.Line("0", 0, 0, 0, 10, 0, 0);
    ASSERT_TRUE(Extract(mixed.Text(), 0, false));
    EXPECT_EQ(out.size(), 1u);
    // Other lines may be logged too; one that holds the message is enough.
    bool logged = false;
    for (const std::wstring& line : log.lines)
        logged = logged || line.find(L"Ignoring unsupported dwg entity: AcDbMText") != std::wstring::npos;
    EXPECT_TRUE(logged);
}
