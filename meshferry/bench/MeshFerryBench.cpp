// meshferry's conversion of a 1,000,000-triangle OBJ (Assimp's reading and processing, the
// model tree, centring, the model file on disk) beside Assimp's ReadFile of it alone.
#include "meshferry/MeshFerryRun.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A grid of 708 x 707 squares: 1,000,912 triangles.
const fs::path& Folder()
{
    // Built on the first call and kept, so both benchmarks read the same file.
    static const fs::path folder = [] {
        // mkdtemp replaces the six X in place with a unique ending, so the pattern has to be a
        // string of our own that it can write to.
        std::string pattern = (fs::temp_directory_path() / "sodwick-bench-obj-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        std::ofstream obj(fs::path(pattern) / "large.obj");
        const int columns = 708, rows = 707;
        // One more line of points than squares each way: 709 * 708 = 501,972 vertices. The
        // remainder by 11 gives a ripple 0 to 0.010 high, so the grid is not flat.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c)
                obj << "v " << c * 0.01 << " " << ((c * 7 + r * 3) % 11) * 0.001 << " " << r * 0.01 << "\n";
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // OBJ counts vertices from 1. The first square has a = 1, b = 2, d = 710 and e =
                // 711, cut along a-e into two triangles.
                const int a = r * (columns + 1) + c + 1, b = a + 1, d = a + columns + 1, e = d + 1;
                obj << "f " << a << " " << d << " " << e << "\nf " << a << " " << e << " " << b << "\n";
            }
        return fs::path(pattern);
    }();
    return folder;
}

void MeshFerryOfAMillionTriangles(benchmark::State& state)
{
    // Folder() writes the grid here, ahead of the timed loop. The "out" folder is left for the
    // conversion to create.
    const std::vector<std::string> arguments = {(Folder() / "large.obj").string(), (Folder() / "out/large.bfm").string(),
                                                "Custom Data\\bench", (Folder() / "log.txt").string()};
    for (auto _ : state) {
        const int code = meshferry::RunMeshFerry(arguments);
        if (code != 0)
            state.SkipWithError("conversion failed");
    }
    // Both benchmarks count a round million, so their rates compare directly.
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(MeshFerryOfAMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(1);

void AssimpReadFileAlone(benchmark::State& state)
{
    const std::string path = (Folder() / "large.obj").string();
    for (auto _ : state) {
        // Made inside the loop, so freeing the scene is timed too, as it is within RunMeshFerry.
        Assimp::Importer importer;
        // The same steps RunMeshFerry asks for, so the difference between the two times is
        // meshferry's own work.
        const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                                           aiProcess_GenSmoothNormals | aiProcess_FlipUVs |
                                                           aiProcess_SortByPType);
        if (!scene)
            state.SkipWithError("Assimp failed");
        benchmark::DoNotOptimize(scene);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(AssimpReadFileAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
