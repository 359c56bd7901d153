// A deck's rebuild: the 120 x 96 deck of the framing cases and a 500-point outline, framed and
// unframed (the difference is the framing's share), beside the bare triangulation and finishing
// of the decking surface of the same outline.
#include "core/Mat4.h"
#include "hardscape/decks/Deck.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<Vec3> Outline(int points)
{
    if (points == 4)
        return {{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}};
    std::vector<Vec3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * float(M_PI) * float(i) / float(points);
        // A wavy ring, so that members cross it more than twice.
        const float r = 480.0f + 40.0f * std::sin(7.0f * a);
        out.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    return out;
}

std::unique_ptr<Deck> MakeDeck(int points, bool framed)
{
    auto deck = std::make_unique<Deck>();
    const std::vector<Vec3> outline = Outline(points);
    deck->GetShape()->SetFromPoints(kIdentityMatrix, outline, std::vector<int>(outline.size(), 0), true);
    deck->Elevation = 24;
    deck->AddJoists = deck->AddPostsBeams = framed;
    return deck;
}

void BM_DeckRebuild(benchmark::State& state)
{
    auto deck = MakeDeck(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        deck->Rebuild();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DeckRebuild)->Args({4, 1})->Args({4, 0})->Args({500, 1})->Args({500, 0})->Unit(benchmark::kMicrosecond);

// The decking surface alone: the polygon triangulated into a mesh and finished.
void BM_DeckingTriangulateAndFinish(benchmark::State& state)
{
    std::vector<Vec3> outline = Outline(int(state.range(0)));
    for (Vec3& p : outline)
        p.y = 24;
    Mat4 mapping = kIdentityMatrix;
    Mat4RotateX(mapping, -float(M_PI) / 2);
    Mat4Scale(mapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    const Material material;
    for (auto _ : state) {
        Mesh mesh(false);
        mesh.AddPolygon(&outline, 1, {0, 1, 0}, mapping);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material, true, true);
        for (ModelMesh* m : made)
            DeleteModelMesh(m);
    }
}
BENCHMARK(BM_DeckingTriangulateAndFinish)->Arg(4)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
