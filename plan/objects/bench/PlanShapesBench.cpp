/*
 * Times three operations on plan shapes and texts, each next to a bare piece of its work, so that
 * the difference shows the overhead around it. The inputs are generated, with no files of the
 * program's own needed, and are built ahead of the timed loops. Results are handed to
 * DoNotOptimize where the compiler could otherwise discard them.
 */
#include "plan/dimensions/BuildPlanShapeGeom.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/LabelText.h"
#include "plan/objects/TextModel.h"
#include "plan/objects/TextUtils.h"

#include "core/Host.h"
#include "core/Mat4.h"
#include "platform/textmesh/GlyphOutlines.h"
#include "render/Model.h"
#include "render/RText.h"
#include "render/tests/FakeRenderHost.h"
#include "shape/tests/PlanView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

// The plan shape's rebuild of a 10,000-point outline beside the triangulation alone; the
// automatic lengths of 1,000 visible segments beside 1,000 bare measurements; the solid letters
// of 1,000 characters beside FreeType's outline decomposition of them alone.

namespace {

// Even points lie at radius 1,000 and odd ones at 900, so with an even count every second corner
// is a notch the triangulation has to deal with. The first point is not repeated at the end:
// Star(4) starts at (1000, 0, 0), goes on to about (0, 0, 900) and stops at the fourth point.
std::vector<Vec3> Star(int count)
{
    std::vector<Vec3> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double a = 6.283185307179586 * i / count;
        const double r = i % 2 ? 900.0 : 1000.0;
        out.push_back({float(r * std::cos(a)), 0.0f, float(r * std::sin(a))});
    }
    return out;
}

void BM_CadShapeRebuild(benchmark::State& state)
{
    const std::vector<Vec3> outline = Star(10000);
    CadShape shape;
    shape.GetShape()->SetFromPoints(kIdentityMatrix, outline, std::vector<int>(outline.size(), 0), true);
    for (auto _ : state) {
        shape.Rebuild();
        benchmark::DoNotOptimize(shape.FillMesh);
    }
}
BENCHMARK(BM_CadShapeRebuild)->Unit(benchmark::kMillisecond);

void BM_TriangulatePlanShape(benchmark::State& state)
{
    const std::vector<Vec3> outline = Star(10000);
    Mat4 mapping;
    Mat4PlanUnitMap(mapping, {0, 0, 0}, {36, 36}, 0.0f);
    for (auto _ : state) {
        // Made anew in each pass, so the triangles of one pass do not pile up in the next.
        PlanShapeTriangles out;
        benchmark::DoNotOptimize(TriangulatePlanShape(outline, mapping, kNone, out));
    }
}
BENCHMARK(BM_TriangulatePlanShape)->Unit(benchmark::kMillisecond);

void BM_DrawAutoDimensions(benchmark::State& state)
{
    RenderContext view = OnePixelPlanView(0.5f);
    ActivatePlanView(view);
    // 1,000 segments of 80 inches (160 pixels) zig-zagging across the view.
    std::vector<Vec3> points;
    // The 1,001 points make the 1,000 segments. x alternates between -150 and -70 while z climbs
    // by 7 from -150 to 123 and then falls back, which keeps the line in a small area. Even the
    // shortest segment, about 80.3 units, is well over the 50 pixel limit at 0.5 units per pixel,
    // so length alone drops none.
    for (int i = 0; i <= 1000; ++i)
        points.push_back({float(-150 + (i % 2) * 80), 0.0f, float(-150 + (i % 40) * 7)});
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawAutoDimensions(points, false, 0, 1.0f, 0.0f));
    // The context is a local of this function, so it is deactivated before it goes out of scope.
    RenderContext::Activate(nullptr);
}
BENCHMARK(BM_DrawAutoDimensions)->Unit(benchmark::kMillisecond);

void BM_MeasureText(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(MeasureText(L"6'-8\"", -1, 24.0f, 0, 1.0f, false));
}
BENCHMARK(BM_MeasureText)->Unit(benchmark::kMillisecond);

// Names a font for index 0 only; the text below is set with index 0.
struct LiberationHost : FakeRenderHost
{
    std::wstring GetFontName(int index) override { return index == 0 ? L"Liberation Sans" : L""; }
};

std::wstring Thousand()
{
    std::wstring text;
    for (int i = 0; i < 1000; ++i)
        text += i % 50 == 49 ? L'\n' : wchar_t(L'A' + i % 26);
    return text;
}

void BM_BuildTextModel(benchmark::State& state)
{
    LiberationHost host;
    ScopedHost<RenderHost> scope(host);
    RText text;
    text.SetText(Thousand(), 0, 0, 0, 0xFF000000u, false);
    Model model;
    for (auto _ : state)
        BuildTextModel(model, text, 12.0f, 1.0f, 2.0f);
}
BENCHMARK(BM_BuildTextModel)->Unit(benchmark::kMillisecond);

void BM_GlyphDecomposition(benchmark::State& state)
{
    GlyphOutlines font;
    // Opened once outside the loop, so the time covers the outlines and not the loading of the
    // font.
    font.Open(L"Liberation Sans", false, false);
    const std::wstring text = Thousand();
    for (auto _ : state) {
        int points = 0;
        // The 20 line breaks are decomposed along with the 980 letters. Summing the returned
        // counts gives the loop a result to keep.
        for (wchar_t c : text)
            points += font.Decompose(char32_t(c), 0.001f);
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(BM_GlyphDecomposition)->Unit(benchmark::kMillisecond);

} // namespace
