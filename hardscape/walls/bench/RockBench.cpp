// Rock borders, stone edgings and guardrails of real length from the shipped data: the rock walk
// of 100 ft at two sizes beside appending its meshes alone, a 100 ft stone edging of three rows
// with trimming and slope fitting beside its solid differences alone, and a 1,000 ft guardrail.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/walls/Guardrail.h"
#include "hardscape/walls/GuardrailBuilder.h"
#include "hardscape/walls/RockBorderBuilder.h"
#include "hardscape/walls/StoneEdging.h"
#include "objects/ObjectMaterial.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Shape.h"
#include "shape/kernels/MeshBoolean.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr float kFoot = 12.0f;

// The program's data where it is checked in (SODWICK_SOURCE_DIR), else below the current folder.
void UseShippedData()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    SetProgramFolder(FromNativePath(source ? source : "."));
    SuperFileMgr::Create();
}

struct Level : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = x / 48.0f;
        return true;
    }
};

std::vector<Vec3> Line(float length) { return {{0, 0, 0}, {length * 0.5f, 0, 60}, {length, 0, 0}}; }

void RockBorderWalk(benchmark::State& state, float size)
{
    UseShippedData();
    Level host;
    ScopedHost<DesignHost> guard(host);
    const ObjectMaterial material(L"data\\rock\\rock15.jpg");
    const std::vector<Vec3> line = Line(100 * kFoot);
    auto target = std::make_unique<Model>(L"bench");
    float volume = 0;
    for (auto _ : state) {
        target->ResetParts();
        BuildRockBorder(target.get(), material, line, size, false, &volume);
        benchmark::DoNotOptimize(volume);
    }
    state.counters["rocks"] = volume / (size * size * size);
}

void BM_RockBorder100ftSize21(benchmark::State& state) { RockBorderWalk(state, 21); }
void BM_RockBorder100ftSize3(benchmark::State& state) { RockBorderWalk(state, 3); }

// The floor of the walk: the same number of piece meshes appended under a matrix, nothing else.
void RockAppendOnly(benchmark::State& state, float size)
{
    UseShippedData();
    Level host;
    ScopedHost<DesignHost> guard(host);
    Model* rocks = host.LoadModelCopy(L"data\\rock\\rockborder\\rock border1.bfm");
    std::vector<PartPlacement> pieces;
    rocks->UpdateMatrices();
    rocks->Root()->FindByPrefix(L"rock", pieces, kIdentityMatrix, true);
    // As many rocks as the walk lays over the same line.
    auto target = std::make_unique<Model>(L"count");
    target->ResetParts();
    float volume = 0;
    BuildRockBorder(target.get(), ObjectMaterial(L"data\\rock\\rock15.jpg"), Line(100 * kFoot), size, false, &volume);
    const int count = int(volume / (size * size * size) + 0.5f);
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, size / 12, size / 12, size / 12);
    for (auto _ : state) {
        Mesh mesh(false);
        for (int i = 0; i < count; ++i)
            for (const ModelMesh* piece : pieces[size_t(i) % pieces.size()].part->meshes)
                mesh.AppendModelMesh(*piece, &m, 0.0f);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
}

void BM_RockAppendOnlySize21(benchmark::State& state) { RockAppendOnly(state, 21); }
void BM_RockAppendOnlySize3(benchmark::State& state) { RockAppendOnly(state, 3); }

void BM_StoneEdging100ft3RowsTrimSlope(benchmark::State& state)
{
    UseShippedData();
    Level host;
    ScopedHost<DesignHost> guard(host);
    StoneEdging edging;
    const std::vector<Vec3> line = Line(100 * kFoot);
    edging.GetShape()->SetFromPoints(kIdentityMatrix, line, std::vector<int>(line.size(), 0), false);
    edging.SetModel(StoneEdging::kDefaultModel);
    edging.NumRows = 3;
    edging.Trim = true;
    edging.Placement = 3;
    for (auto _ : state) {
        edging.Rebuild();
        benchmark::DoNotOptimize(edging.StoneCount);
    }
    state.counters["stones"] = edging.StoneCount;
}

// The floor of the trimming: the differences of one stone and one box, as many as such an edging
// cuts (two runs, three rows: about two stones a row and run).
void BM_StoneEdgingDifferencesAlone(benchmark::State& state)
{
    UseShippedData();
    Level host;
    ScopedHost<DesignHost> guard(host);
    StoneEdging edging;
    edging.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    edging.SetModel(StoneEdging::kDefaultModel);
    edging.Rebuild();
    std::vector<ModelMesh*> stone;
    for (ModelMesh* mesh : edging.StoneMeshes)
        stone.push_back(mesh);
    const Box3& b = edging.StoneBounds;
    Mesh box;
    box.AddBox(Box3{b.minX - 1, b.minY - 1, b.maxZ * 0.6f, b.maxX + 1, b.maxY + 1, b.maxZ + 1}, kIdentityMatrix,
               1.0f / 12, true);
    std::vector<ModelMesh*> cutter;
    box.Finish(cutter, stone.front()->material, true, true);
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) {
            MeshBoolean boolean;
            std::vector<ModelMesh*> out;
            boolean.Combine(stone, cutter, SolidBooleanOp::Subtract, out);
            for (ModelMesh* mesh : out)
                DeleteModelMesh(mesh);
        }
    }
    for (ModelMesh* mesh : cutter)
        DeleteModelMesh(mesh);
}

void BM_Guardrail1000ft(benchmark::State& state)
{
    UseShippedData();
    Level host;
    ScopedHost<DesignHost> guard(host);
    Guardrail rail;
    const std::vector<Vec3> line = Line(1000 * kFoot);
    rail.InitFromPoints(line, std::vector<int>(line.size(), 0));
    for (auto _ : state) {
        rail.Rebuild();
        benchmark::DoNotOptimize(rail.GetGuardrailModel()->Root()->meshes.Count());
    }
}

} // namespace

BENCHMARK(BM_RockBorder100ftSize21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RockAppendOnlySize21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RockBorder100ftSize3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RockAppendOnlySize3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoneEdging100ft3RowsTrimSlope)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoneEdgingDifferencesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Guardrail1000ft)->Unit(benchmark::kMillisecond);
