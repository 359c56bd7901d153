// Accents on a raised host: laying a 1,000-point accent on a top of 10,000 triangles beside the
// bare draping of its flat surface onto them, and editing one accent among 5 or among 500 separate ones on one host
// (the cost of an edit should not grow with the accents that did not change).
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "hardscape/regions/AccentLinks.h"
#include "hardscape/regions/AccentOutlineHost.h"
#include "hardscape/regions/AccentShape.h"
#include "render/Mesh.h"
#include "render/SurfaceTriangleList.h"
#include "settings/Settings.h"
#include "shape/kernels/OutlineBsp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A flat raised top over a plan rectangle that hands accents its outline.
class BenchHost : public Object, public AccentOutlineHost
{
public:
    // The rectangle is given as x0, z0, x1, z1 at one height. The same four corners feed the
    // outline tree and the triangle list, so both forms describe the same flat top.
    BenchHost(float x0, float z0, float x1, float z1, float top)
        : Object(App::AllocHandle()), rect{x0, z0, x1, z1}, top(top)
    {
        SetStateBits(StateDirtiesAccents, true);
        tree.BuildFrom3D({{x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}}, -3600.0f, 3600.0f, false,
                         0.05f);
        // 100 x 50 quads: 10,000 triangles facing up.
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        // Corners are shared between neighbouring quads, so the grid has 101 x 51 = 5,151
        // vertices, one more each way than the quads.
        const int columns = 100, rows = 50;
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c)
                vertices.push_back({{x0 + (x1 - x0) * float(c) / float(columns), top,
                                     z0 + (z1 - z0) * float(r) / float(rows)},
                                    {0, 1, 0}, 0, 0});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // v is a quad's corner at low x and low z, and w the corner one row further in z.
                // For r = 1, c = 2, v is 103 and w is 204, giving triangles 103, 204, 205 and 103,
                // 205, 104. Both are wound so that their edge cross product points up, in
                // agreement with the vertex normals.
                const uint32_t v = uint32_t(r * (columns + 1) + c), w = v + uint32_t(columns + 1);
                indices.insert(indices.end(), {v, w, w + 1, v, w + 1, v + 1});
            }
        surface.AddTriangles(vertices.data(), indices.data(), int(indices.size()));
    }
    // The box reaches one inch below the top, so that a flat surface still has a volume.
    Box3 GetBounds3D() const override { return {rect[0], top - 1, rect[1], rect[2], top, rect[3]}; }
    uint32_t GetUpdatePriority() const override { return 0x0F000000u; }
    // Cuts the segment from Start to End with the horizontal plane at the top's height, then
    // checks the point against the rectangle. From y = 108 to y = -92 with the top at 8, t is -100
    // / -200 = 0.5, halfway along.
    void IntersectRay(PickQuery& q) override
    {
        const float dy = q.End.y - q.Start.y;
        // A level ray has no single crossing with the plane, and the division below would blow up.
        if (std::fabs(dy) < 1e-9f)
            return;
        const float t = (top - q.Start.y) / dy;
        const Vec3 p = q.Start + (q.End - q.Start) * t;
        // Hits behind the start or past the end are dropped; points exactly on the rectangle's
        // edge count as hits.
        if (t < 0.0f || t > 1.0f || p.x < rect[0] || p.x > rect[2] || p.z < rect[1] || p.z > rect[3])
            return;
        PickQuery::RecordHit(q, this, p, {0, 1, 0}, Length(p - q.Start), -1, 0);
    }
    // Exactly one of the two pointers is set and the other is null. With useOutline left at false,
    // the benchmarks take the triangles.
    void GetAccentSurface(SurfaceTriangleList*& triangles, OutlineBsp*& outline) override
    {
        triangles = useOutline ? nullptr : &surface;
        outline = useOutline ? &tree : nullptr;
    }
    bool AddAccentLink(AccentLink* link) override { return links.InsertSorted(link); }
    void FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const override
    {
        links.FindAccent(accent, out);
    }
    void RemoveAccent(Object* accent) override { links.RemoveAccent(accent); }

    // In the order x min, z min, x max, z max, which the bounds and the ray test index by
    // position.
    float rect[4];
    float top;
    OutlineBsp tree;
    SurfaceTriangleList surface;
    bool useOutline = false;
    AccentLinks links;
};

// A design over a 3,000-inch lot with one host covering most of it.
struct BenchDesign
{
    // The scene has to be current and hold a new design before the host is adopted and added. The
    // settings are created first and, being a member, outlive the destructor's body.
    BenchDesign()
    {
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        host = new BenchHost(100, 100, 2900, 2900, 8);
        App::AdoptControl(host);
        scene->AddObject(host);
    }
    ~BenchDesign()
    {
        // Walks a copy of the update order, because removing objects while iterating the scene's
        // own list could invalidate the loop. The accents leave before the host they lie on.
        for (Object* o : std::vector<Object*>(scene->GetObjectList().UpdateOrder()))
            if (o->IsKindOf(Accent::kClassId))
                scene->RemoveObject(o);
        scene->RemoveObject(host);
        App::DestroyControl(host);
        App::SetScene(nullptr);
    }
    AccentShape* Add(const std::vector<Vec3>& points)
    {
        auto* accent = static_cast<AccentShape*>(App::CreateControl(ClassIds::AccentShape));
        accent->InitFromPoints(points, {});
        scene->AddObject(accent);
        return accent;
    }
    void Frame()
    {
        ++FrameCount;
        scene->Update();
    }

    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    BenchHost* host = nullptr;
};

// The radius swings between 940 and 1060 in twelve waves around (1500, 1500), so the ring stays
// within the host's 100 to 2900. The angle stops one step short of a full turn, so the first point
// is not repeated.
std::vector<Vec3> WavyRing(int count)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count) * 2.0f * kPi;
        const float r = 1000.0f + 60.0f * std::sin(12.0f * t);
        points.push_back({1500.0f + r * std::cos(t), 0.0f, 1500.0f + r * std::sin(t)});
    }
    return points;
}

// The first frame runs before the timing, so the loop measures redoing an accent already in the
// design. Marking it changed gives each frame that work again.
void AccentOnHost(benchmark::State& state)
{
    BenchDesign design;
    AccentShape* accent = design.Add(WavyRing(1000));
    design.Frame();
    for (auto _ : state) {
        accent->MarkChanged(1);
        design.Frame();
        benchmark::DoNotOptimize(design.host->links.Count());
    }
}

// The flat polygon is triangulated once outside the loop; only the draping is timed. A fresh mesh
// per pass keeps results from piling up.
void BareDrapeOfTheSurface(benchmark::State& state)
{
    BenchDesign design;
    std::vector<Vec3> ring = WavyRing(1000);
    Mesh surface(true);
    surface.AddPolygon(&ring, 1, {0, 1, 0}, kIdentityMatrix);
    for (auto _ : state) {
        Mesh draped(true);
        draped.AddDraped(surface.Vertices().data(), surface.indices.data(), int(surface.indices.size()),
                         design.host->surface);
        benchmark::DoNotOptimize(draped.indices.size());
    }
}

// Squares of 60 stand 100 apart, 25 to a row, leaving gaps of 40 so none touch. The last of 500
// starts at (2550, 2050), still on the host.
void EditOneOfManyAccents(benchmark::State& state)
{
    BenchDesign design;
    const int count = int(state.range(0));
    std::vector<AccentShape*> accents;
    for (int i = 0; i < count; ++i) {
        const float x = 150.0f + float(i % 25) * 100.0f, z = 150.0f + float(i / 25) * 100.0f;
        accents.push_back(design.Add({{x, 0, z}, {x + 60, 0, z}, {x + 60, 0, z + 60}, {x, 0, z + 60}}));
    }
    // Settles the newly added accents before timing, so that the loop sees only the edit of the
    // first one.
    design.Frame();
    design.Frame();
    for (auto _ : state) {
        accents[0]->SetProperty(38, L"1");
        design.Frame();
        benchmark::DoNotOptimize(design.host->links.Count());
    }
}

} // namespace

BENCHMARK(AccentOnHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDrapeOfTheSurface)->Unit(benchmark::kMillisecond);
// Each Arg becomes state.range(0), the number of accents.
BENCHMARK(EditOneOfManyAccents)->Arg(5)->Arg(500)->Unit(benchmark::kMillisecond);
