// The conversion of large fake models (walk, welding, mesh splitting, centring and the model
// file on disk) beside the bare write of a file of the same size, and welding a long thin model
// beside a cube-shaped one of as many vertices.
#include "core/WeldVertices.h"
#include "modelbridge/ModelNode.h"
#include "modelbridge/ModelWriter.h"
#include "modelbridge/SkpReader.h"
#include "modelbridge/StagedFile.h"
#include "platform/skp/SkpFakeApi.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "sodwick-bench-skp-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return fs::path(pattern);
    }();
    return folder;
}

// One face triangulated as a grid of about `triangles` triangles (front side; the back doubles
// them).
SkpFakeApi GridModel(size_t triangles)
{
    SkpFakeApi api;
    const size_t rows = 200, columns = triangles / (2 * (rows - 1)) + 1;
    SkpFakeFace face;
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns; ++c) {
            face.points.push_back({double(c), double(r), 0});
            face.normals.push_back({0, 0, 1});
            face.frontStq.push_back({double(c) / 8, double(r) / 8, 1});
        }
    }
    face.backStq = face.frontStq;
    for (size_t r = 0; r + 1 < rows; ++r) {
        for (size_t c = 0; c + 1 < columns; ++c) {
            const size_t a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
            face.indices.insert(face.indices.end(), {a, b, e, a, e, d});
        }
    }
    api.model.faces.push_back(std::move(face));
    api.model.entities[0].faces.push_back(0);
    return api;
}

// The converter log's copy on standard output would bury the benchmark's table.
class Quiet
{
public:
    Quiet()
    {
        std::fflush(stdout);
        m_saved = dup(1);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~Quiet()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, 1);
            close(m_saved);
        }
    }

private:
    int m_saved = -1;
};

void BM_ConvertGridModel(benchmark::State& state)
{
    SkpFakeApi api = GridModel(size_t(state.range(0)));
    const fs::path& folder = Folder();
    size_t bytes = 0;
    for (auto _ : state) {
        Quiet quiet;
        modelbridge::SkpReader reader(api);
        modelbridge::ModelNode* root = reader.Open(L"grid.skp", (folder / "grid.bfm").wstring(),
                                                   folder.wstring() + L"/", L"", (folder / "grid.log").wstring());
        modelbridge::StagedFile file;
        if (!root || !file.Create((folder / "grid.bfm").string()) || !modelbridge::WriteModelHeader(file) ||
            !modelbridge::WriteModelPart(*root, file, reader.Materials()) || !file.Commit())
            state.SkipWithError("conversion failed");
        bytes = fs::file_size(folder / "grid.bfm");
    }
    state.counters["triangles"] = double(api.model.faces[0].indices.size() / 3 * 2);
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_ConvertGridModel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor: the same number of bytes through the same staged file, with nothing to compute.
void BM_BareWriteOfTheFile(benchmark::State& state)
{
    // A converted grid file holds 2T triangles of about one vertex each: 32 + 4 bytes per
    // vertex, 12 per triangle.
    const size_t triangles = size_t(state.range(0)) * 2;
    const std::vector<char> bytes(triangles / 2 * 36 + triangles * 12, 1);
    const fs::path path = Folder() / "bare.bfm";
    for (auto _ : state) {
        modelbridge::StagedFile file;
        if (!file.Create(path.string()) || !modelbridge::WriteInPieces(file, bytes.data(), bytes.size()) ||
            !file.Commit())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareWriteOfTheFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Triangle soup of a surface of n x n quads laid out along a line of the given aspect: 1 is a
// cube-shaped cloud, 4096 a long thin one, with as many vertices either way.
void Soup(size_t n, float aspect, WeldableList<MeshVertex>& vertices, std::vector<uint32_t>& indices)
{
    vertices.Items.clear();
    vertices.Welded = false;
    indices.clear();
    const size_t cells = n * n;
    const size_t across = std::max<size_t>(1, size_t(float(n) / std::sqrt(aspect)));
    for (size_t k = 0; k < cells; ++k) {
        const float x = float(k / across), z = float(k % across);
        const float y = aspect > 1 ? 0 : float((k * 7) % n);
        const Vec3 corners[6] = {{x, y, z}, {x + 1, y, z}, {x + 1, y, z + 1}, {x, y, z}, {x + 1, y, z + 1}, {x, y, z + 1}};
        for (const Vec3& p : corners) {
            indices.push_back(uint32_t(vertices.Items.size()));
            vertices.Items.push_back({p, {0, 1, 0}, p.x / 8, p.z / 8});
        }
    }
}

void WeldBench(benchmark::State& state, float aspect)
{
    WeldableList<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        state.PauseTiming();
        Soup(size_t(state.range(0)), aspect, vertices, indices);
        state.ResumeTiming();
        WeldVertices(vertices, indices, 0.00001f);
    }
    state.counters["kept"] = double(vertices.Items.size());
    state.counters["vertices"] = double(indices.size());
}

void BM_WeldLongThinModel(benchmark::State& state)
{
    WeldBench(state, 4096);
}
void BM_WeldCubeShapedModel(benchmark::State& state)
{
    WeldBench(state, 1);
}
BENCHMARK(BM_WeldLongThinModel)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldCubeShapedModel)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
