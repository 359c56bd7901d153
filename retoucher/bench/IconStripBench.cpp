// The picture editor's icon strips built from their drawings at 96 and 144 DPI, beside the
// floor: loading the strips those builds cached.
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/WindowHandle.h"
#include "retoucher/IconStrips.h"
#include "ui/UiMetrics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

// Brings up the window system and the program folder for both benchmarks, and owns a scratch
// folder for the strips, deleted when it is destroyed.
struct Setup
{
    std::filesystem::path folder;
    Setup()
    {
        // The final 0 keeps a platform already set in the environment. This has to come before
        // StartWindowSystem to count.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        StartWindowSystem();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        // An unset or empty variable falls back to ../bin, taken against the current directory.
        SetProgramFolder(source && *source ? FromNativePath(source)
                                           : FromNativePath(std::filesystem::absolute("../bin").string()));
        // The process id keeps two runs at the same time from writing to, and deleting, one
        // folder.
        folder = std::filesystem::temp_directory_path() / ("sodwick_stripbench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~Setup()
    {
        // With an error code a failed removal is ignored; a filesystem exception leaving a
        // destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // The DPI in the name keeps the sizes apart: "small" at 144 gives small144.png.
    std::string Path(const char* name, int dpi) const
    {
        return (folder / (std::string(name) + std::to_string(dpi) + ".png")).string();
    }
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void BuildStrips(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    InitUiMetrics(dpi);
    for (auto _ : state) {
        benchmark::DoNotOptimize(retoucher::BuildToolbarIconStrip(Shared().Path("toolbar", dpi)));
        benchmark::DoNotOptimize(retoucher::BuildSmallIconStrip(Shared().Path("small", dpi)));
    }
}
BENCHMARK(BuildStrips)->Arg(96)->Arg(144)->Unit(benchmark::kMillisecond);

void LoadCachedStrips(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    InitUiMetrics(dpi);
    // Built ahead of the loop, so that the files exist even when this benchmark runs alone and the
    // building is not timed.
    retoucher::BuildToolbarIconStrip(Shared().Path("toolbar", dpi));
    retoucher::BuildSmallIconStrip(Shared().Path("small", dpi));
    for (auto _ : state) {
        DrawBitmap toolbar, small;
        benchmark::DoNotOptimize(toolbar.Load(Shared().Path("toolbar", dpi)));
        benchmark::DoNotOptimize(small.Load(Shared().Path("small", dpi)));
    }
}
BENCHMARK(LoadCachedStrips)->Arg(96)->Arg(144)->Unit(benchmark::kMillisecond);

} // namespace
