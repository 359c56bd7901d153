// The red oak of the default plant grown cold (no cache file) at 2, 10 and 20 years, beside the
// warm build that reads the cache file and the reading of that file alone. Each reports its
// leaves before and after thinning and the vertices of its three detail levels.
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "plants/HDTreeBuilder.h"
#include "plants/HDTreeSeed.h"
#include "plants/LeafForms.h"
#include "plants/tests/FakePlantHost.h"
#include "render/Model.h"
#include "render/Part.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Times three ways of arriving at one tree model: growing it after its cache folder is deleted,
// building it with the cache file present, and reading that file straight into a Model. All three
// share the one TreeFolder behind Folder(), which copies the tree data to a temporary folder and
// points the program and the plant host there, so Folder() has to run before a seed is loaded. The
// two benchmarks that need a cache file write it themselves with a build outside the timed loop.
constexpr const wchar_t* kOak = L"data\\hdplant\\0314.hdt";

// The tree data in a program folder of the benchmark's own, with its tree cache.
class TreeFolder
{
public:
    // The process id in the folder name keeps runs at the same time apart. Data is copied from
    // SODWICK_SOURCE_DIR, or from the working directory when the variable is unset or empty.
    TreeFolder()
    {
        home = std::filesystem::temp_directory_path() / ("hdtree-bench-" + std::to_string(getpid()));
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        const std::filesystem::path data = std::filesystem::path(source && *source ? source : ".") / "data";
        // The parent has to exist first: a recursive copy makes the target folder itself but not
        // the folders above it.
        std::filesystem::create_directories(home / "data");
        for (const char* folder : {"hdplant", "default"})
            std::filesystem::copy(data / folder, home / "data" / folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        SetProgramFolder(FromNativePath(home.string()));
        SuperFileMgr::Create();
        static_cast<FakePlantHost&>(ThePlantHost()).treeCacheFolder = FromNativePath((home / "cache").string()) + L"\\";
        library.BuildRings();
        InstallLeafFormLibrary(&library);
    }
    // The leaf library is unhooked first because the installed pointer refers to a member that
    // dies with this object. Removal takes an error code so that a failure cannot throw out of the
    // destructor.
    ~TreeFolder()
    {
        InstallLeafFormLibrary(nullptr);
        ForgetHDTreeSeeds();
        static_cast<FakePlantHost&>(ThePlantHost()).treeCacheFolder.clear();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    // Deletes files only; a seed already loaded stays in memory. A folder that isn't there yet
    // counts as success.
    void DropCache()
    {
        std::error_code ec;
        std::filesystem::remove_all(home / "cache", ec);
    }

    std::filesystem::path home;
    LeafFormLibrary library;
};

TreeFolder& Folder()
{
    // Made on the first call and kept until the program ends, so the data is copied once for all
    // benchmarks.
    static TreeFolder folder;
    return folder;
}

// The summer style of the oak at an age, blended as a variant is.
HDTreeStyle SummerStyle(HDTreeSeed& seed, int months)
{
    int lower = 0, upper = 0;
    float factor = 0;
    seed.PickStyles(float(months), 4, lower, upper, factor);
    // A copy, because Blend writes into it and the seed's own styles must stay as loaded.
    HDTreeStyle style(*seed.Styles[size_t(lower)]);
    if (lower != upper)
        style.Blend(*seed.Styles[size_t(lower)], *seed.Styles[size_t(upper)], factor);
    return style;
}

void ReportLevels(benchmark::State& state, Model& model)
{
    // Takes the root's first children as the detail levels, child 0 as "level0"; a model with
    // fewer than three children reports fewer counters.
    for (int j = 0; j < 3 && j < model.Root()->children.Count(); ++j)
        state.counters["level" + std::to_string(j)] = double(model.Root()->children[j]->CountVertices());
}

void BM_HDTreeColdBuild(benchmark::State& state)
{
    TreeFolder& folder = Folder();
    std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(kOak);
    const int months = int(state.range(0));
    for (auto _ : state) {
        // Dropping the cache and preparing the style stay off the clock, so only BuildModel is
        // measured.
        state.PauseTiming();
        folder.DropCache();
        HDTreeBuilder builder(seed, SummerStyle(*seed, months));
        state.ResumeTiming();
        std::shared_ptr<Model> model = builder.BuildModel(months);
        benchmark::DoNotOptimize(model.get());
        state.counters["leavesBefore"] = double(builder.LeavesBeforeThinning);
        state.counters["leavesAfter"] = double(builder.LeafCount);
        ReportLevels(state, *model);
    }
}

void BM_HDTreeWarmBuild(benchmark::State& state)
{
    Folder().DropCache();
    std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(kOak);
    HDTreeBuilder first(seed, SummerStyle(*seed, 240));
    first.BuildModel(240);
    for (auto _ : state) {
        HDTreeBuilder builder(seed, SummerStyle(*seed, 240));
        std::shared_ptr<Model> model = builder.BuildModel(240);
        // A grown tree means the file was missed, and the run is marked failed instead of
        // reporting a cold time as a warm one.
        if (builder.Grew)
            state.SkipWithError("the cache file was not read");
        ReportLevels(state, *model);
    }
}

void BM_HDTreeCacheRead(benchmark::State& state)
{
    Folder().DropCache();
    std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(kOak);
    HDTreeBuilder first(seed, SummerStyle(*seed, 240));
    first.BuildModel(240);
    const std::wstring path = first.CachePath(240);
    for (auto _ : state) {
        // Opened anew in each pass, so the time covers opening as well as parsing.
        std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
        Model model(L"hdtree");
        model.ResetParts();
        if (!file || !model.Read(*file, nullptr))
            state.SkipWithError("the cache file does not read");
        ReportLevels(state, model);
    }
}

} // namespace

// Ages are in months: 24, 120 and 240 are 2, 10 and 20 years. The warm and cache runs use 240, to
// be set against the last.
BENCHMARK(BM_HDTreeColdBuild)->Arg(24)->Arg(120)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HDTreeWarmBuild)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HDTreeCacheRead)->Unit(benchmark::kMillisecond)->Iterations(1);
