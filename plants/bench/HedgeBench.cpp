// A hedge rebuilt along a straight path of 100, 1,000 and 10,000 in at leaf density 50, beside
// the floor it stands on: the finishing of meshes of the same vertices and triangles alone. The
// rebuild reports the share of its time the strip sampling of the path takes ("strip_share").
#include "core/Vec3.h"
#include "objects/tests/FakeDesignHost.h"
#include "plants/Hedge.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every picture found: the hedge gets its leaf cards.
Texture* FoundPicture(const std::wstring&, uint32_t)
{
    // Made on the first request and kept for the whole run; every name gets this same pointer. The
    // loaded flag is set by hand, as no picture file is read.
    static Texture* picture = [] {
        auto* texture = new Texture(L"bench_leaf", 0);
        texture->flags |= kTexLoaded;
        return texture;
    }();
    return picture;
}

// Holds its own vertices and indices, so it does not depend on the hedge's meshes staying alive or
// unchanged.
struct MeshCopy
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Walks depth first, a part's own meshes before its children's, and appends to out without
// clearing it.
void CollectMeshes(const Part& part, std::vector<MeshCopy>& out)
{
    for (ModelMesh* mesh : part.meshes)
        out.push_back({mesh->data->vertices, mesh->data->indices});
    for (Part* child : part.children)
        CollectMeshes(*child, out);
}

// The path is one segment along x, from 0 to length. Nothing is built here after the density is
// set; the caller runs BuildModel.
std::unique_ptr<Hedge> StraightHedge(float length)
{
    Hedge::InitDefaultProps();
    auto hedge = std::make_unique<Hedge>();
    hedge->InitFromPoints({{0, 0, 0}, {length, 0, 0}}, {0, 0}, false);
    hedge->LeafDensity = 50;
    return hedge;
}

void BM_HedgeRebuild(benchmark::State& state)
{
    // The hedge is declared after the host and its guard, so it is destroyed while the host is
    // still installed.
    TextureLoadingDesignHost design(&FoundPicture);
    ScopedHost<DesignHost> guard(design);
    auto hedge = StraightHedge(float(state.range(0)));
    std::chrono::duration<double> strip{0};
    for (auto _ : state) {
        hedge->BuildModel();
        benchmark::DoNotOptimize(hedge->TopHeight);
    }
    // The sampling alone, as often again, for its share.
    std::vector<Vec3> left, right;
    std::vector<std::vector<Vec3>> outlines;
    const auto t0 = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < state.iterations(); ++i)
        hedge->GetShape()->SampleStrip(left, right, outlines, 0.0f, 36.0f, Hedge::kMaxStationSpacing);
    strip = std::chrono::steady_clock::now() - t0;
    // The rebuilds are run again under the same clock as the sampling, so that both sums cover
    // equal numbers of passes. With 2 ms of sampling in 40 ms of rebuilding the share is 0.05.
    const auto t1 = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < state.iterations(); ++i)
        hedge->BuildModel();
    const std::chrono::duration<double> whole = std::chrono::steady_clock::now() - t1;
    state.counters["strip_share"] = whole.count() > 0 ? strip.count() / whole.count() : 0.0;
    std::vector<MeshCopy> meshes;
    CollectMeshes(*hedge->GetModel()->Root(), meshes);
    size_t vertices = 0, triangles = 0;
    for (const MeshCopy& m : meshes) {
        vertices += m.vertices.size();
        // Three indices make a triangle: 36 indices count as 12.
        triangles += m.indices.size() / 3;
    }
    state.counters["vertices"] = double(vertices);
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_HedgeRebuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HedgeMeshFinishAlone(benchmark::State& state)
{
    TextureLoadingDesignHost design(&FoundPicture);
    ScopedHost<DesignHost> guard(design);
    auto hedge = StraightHedge(float(state.range(0)));
    // One rebuild outside the timing supplies the meshes, so the floor works on just the geometry
    // the hedge produces at this length.
    hedge->BuildModel();
    std::vector<MeshCopy> meshes;
    CollectMeshes(*hedge->GetModel()->Root(), meshes);
    const Material material;
    for (auto _ : state) {
        std::vector<ModelMesh*> finished;
        for (const MeshCopy& m : meshes) {
            Mesh mesh(false);
            // Each pass fills a fresh Mesh from the copies, which leaves them intact for the next
            // pass; the copying is part of the measured time.
            mesh.Vertices() = m.vertices;
            mesh.indices = m.indices;
            mesh.Finish(finished, material, false);
        }
        // The finished meshes belong to this loop and would pile up from pass to pass if they
        // weren't deleted here.
        for (ModelMesh* m : finished)
            DeleteModelMesh(m);
    }
}
BENCHMARK(BM_HedgeMeshFinishAlone)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
