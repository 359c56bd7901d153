// A 3D Studio file of 100,000 faces imported whole (walk, clean-up, materials, welding into
// meshes, centring) beside the bare walk of its chunks.
#include "document/PathUtils.h"
#include "import/Import3ds.h"
#include "import/tests/Chunks3ds.h"
#include "render/Model.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Two objects of 50,000 faces each (a face list holds at most 65,535): grids of 126 x 200
// squares, two materials in stripes.
const std::string& LargeFile()
{
    // Built at the first call and kept, so both benchmarks work on the same bytes.
    static const std::string file = t3ds::File([](t3ds::Writer& w) {
        t3ds::Material(w, "Bark", 90, 60, 30);
        t3ds::Material(w, "Leaf", 30, 120, 40);
        for (int o = 0; o < 2; ++o) {
            const int columns = 126, rows = 199;
            std::vector<float> xyz;
            for (int r = 0; r <= rows; ++r)
                for (int c = 0; c <= columns; ++c)
                    xyz.insert(xyz.end(), {float(c), float(r), float(o * 300 + (c * r) % 7)});
            std::vector<t3ds::Face> faces;
            t3ds::Group bark{"Bark", {}}, leaf{"Leaf", {}};
            // A square gives two faces, so 50,000 faces take 25,000 squares: 198 full rows of 126
            // and 52 squares of the next. The size tests stop both loops there. Even rows go to
            // Bark and odd rows to Leaf, as indexes into faces.
            for (int r = 0; r < rows && faces.size() < 50000; ++r)
                for (int c = 0; c < columns && faces.size() < 50000; ++c) {
                    // The 127 x 200 = 25,400 points keep every index within 16 bits. a and b are
                    // neighbours in one row, d and e the points beside them in the next: at r 1, c
                    // 0 they are 127, 128, 254 and 255.
                    const uint16_t a = uint16_t(r * (columns + 1) + c), b = uint16_t(a + 1),
                                   d = uint16_t(a + columns + 1), e = uint16_t(d + 1);
                    (r % 2 ? leaf : bark).faces.push_back(uint16_t(faces.size()));
                    faces.push_back({a, b, e});
                    (r % 2 ? leaf : bark).faces.push_back(uint16_t(faces.size()));
                    faces.push_back({a, e, d});
                }
            t3ds::Object(w, "Grid" + std::to_string(o), xyz, faces, {bark, leaf});
        }
    });
    return file;
}

const fs::path& Folder()
{
    static const fs::path folder = [] {
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "sodwick-bench-3ds-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        // The temporary stream closes at the end of this statement, so the file is complete before
        // an import opens it.
        std::ofstream(fs::path(pattern) / "large.3ds", std::ios::binary) << LargeFile();
        return fs::path(pattern);
    }();
    return folder;
}

void Import3dsOf100000Faces(benchmark::State& state)
{
    // Asking for the folder here builds it and the file before the timed loop starts.
    const std::wstring source = FromNativePath((Folder() / "large.3ds").string());
    const std::wstring destination = FromNativePath((Folder() / "out/large.bfm").string());
    for (auto _ : state) {
        Import3dsState reader;
        std::unique_ptr<Model> model(Import3ds(reader, source, destination));
        if (!model)
            state.SkipWithError("no model");
        benchmark::DoNotOptimize(model.get());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(Import3dsOf100000Faces)->Unit(benchmark::kMillisecond);

void BareChunkWalkOf100000Faces(benchmark::State& state)
{
    const std::string& file = LargeFile();
    for (auto _ : state) {
        Import3dsState reader;
        // The bytes are already in memory and textures are off, which leaves the chunk walk as the
        // timed work.
        reader.importTextures = false;
        if (!Read3dsChunks(reader, reinterpret_cast<const uint8_t*>(file.data()), file.size()))
            state.SkipWithError("walk failed");
        benchmark::DoNotOptimize(reader.objects.data());
    }
    // The same face count per pass as in the full import, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BareChunkWalkOf100000Faces)->Unit(benchmark::kMillisecond);

} // namespace
