// The library browser's lists: a rebuild of 5,000 models in 20 library folders and the listing of
// the "All" category, beside the bare file listing of the same folders that the rebuild is made
// of; and the grid's natural sort of 5,000 names beside std::sort of keys made beforehand.
#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/StringSorter.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DataFolders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// 20 x 250 = 5,000 files, the same number as the names that the sorting benchmarks use.
constexpr int kBenchFolders = 20, kBenchFilesPerFolder = 250;

// The library, made once for every benchmark of the run.
struct BrowserBenchLibrary
{
    BrowserBenchLibrary()
    {
        for (int f = 0; f < kBenchFolders; ++f) {
            const std::string folder = "data/lib" + std::to_string(f) + "/";
            roots.push_back(L"data\\lib" + std::to_wstring(f) + L"\\");
            for (int i = 0; i < kBenchFilesPerFolder; ++i)
                folders.WriteProgramFile(folder + "Model " + std::to_string(i) + ".bfm", "x");
        }
        // The order matters: the files are on disk before the file manager is created, and Load
        // reads through that manager's virtual file system.
        SuperFileMgr::Create();
        infos.Load();
        ResourceInfoDb::SetInstance(&infos);
    }
    DataFolders folders;
    ResourceInfoDb infos;
    std::vector<std::wstring> roots;
};

BrowserBenchLibrary& BenchLibrary()
{
    // Built on the first call and kept until the program ends, so the instance pointer set to its
    // member stays good between benchmarks.
    static BrowserBenchLibrary library;
    return library;
}

std::vector<std::wstring> BenchNames()
{
    std::vector<std::wstring> names;
    // As 7919 and 5000 share no factor, each number from 0 to 4999 comes up once, in scrambled
    // order: i = 1 gives "Oak 2919", i = 2 "Oak 838", i = 3 "'maple' 3757". Differing digit counts
    // and the quotes give the natural sort something to do.
    for (int i = 0; i < kBenchFolders * kBenchFilesPerFolder; ++i)
        names.push_back((i % 3 ? L"Oak " : L"'maple' ") + std::to_wstring((i * 7919) % 5000));
    return names;
}
} // namespace

static void BM_ArtBrowserRebuildAndGetItems(benchmark::State& state)
{
    BrowserBenchLibrary& library = BenchLibrary();
    ArtBrowser browser(nullptr, {2}, L"", library.roots, L"Models", 1);
    browser.SetCategory(L"All");
    std::vector<std::wstring> paths, names;
    for (auto _ : state) {
        browser.Rebuild(false);
        browser.GetItems(paths, names);
        benchmark::DoNotOptimize(paths.data());
    }
    state.counters["items"] = double(paths.size());
}
BENCHMARK(BM_ArtBrowserRebuildAndGetItems)->Unit(benchmark::kMillisecond);

static void BM_ListFilesOfKindOfTheSameFolders(benchmark::State& state)
{
    BrowserBenchLibrary& library = BenchLibrary();
    std::vector<std::wstring> full;
    // Paths are resolved ahead of the loop, so that only the listing is timed.
    for (const std::wstring& root : library.roots)
        full.push_back(ResolvePath(root));
    PathList files;
    for (auto _ : state) {
        // All 20 folders collect into one list; emptying it per pass makes the counter show the
        // files of a single pass, comparable with the browser's count.
        files.clear();
        for (const std::wstring& folder : full)
            SuperFileMgr::Get().ListFilesOfKind(2, folder, files);
        benchmark::DoNotOptimize(files.data());
    }
    state.counters["items"] = double(files.size());
}
BENCHMARK(BM_ListFilesOfKindOfTheSameFolders)->Unit(benchmark::kMillisecond);

static void BM_StringSorterOfGridNames(benchmark::State& state)
{
    const std::vector<std::wstring> names = BenchNames();
    for (auto _ : state) {
        StringSorter sorter;
        // Filling the sorter is timed along with the sort, whereas the benchmark below starts from
        // finished keys.
        for (size_t i = 0; i < names.size(); ++i)
            sorter.Add(int(i), names[i].c_str());
        sorter.Sort();
        benchmark::DoNotOptimize(sorter.entries.data());
    }
}
BENCHMARK(BM_StringSorterOfGridNames)->Unit(benchmark::kMicrosecond);

static void BM_StdSortOfPreparedKeys(benchmark::State& state)
{
    std::vector<std::wstring> keys;
    for (const std::wstring& name : BenchNames())
        keys.push_back(MakeNameSortKey(name.c_str()));
    for (auto _ : state) {
        // Each pass sorts a fresh copy, since sorting the keys in place would hand the next pass a
        // list already in order. The copying is part of the measured time.
        std::vector<std::wstring> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), SortKeyLess);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_StdSortOfPreparedKeys)->Unit(benchmark::kMicrosecond);
