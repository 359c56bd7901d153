// The thumbnail requests of a picker: a memory hit (the entry holds its picture) beside the one
// file-time question every request asks, and a cache hit (the picture read from its cache file)
// beside the bare decode of that DDS file.
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/ImageFiles.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/texkit/TexDds.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The fixture behind the four benchmarks: a temporary program folder with one picture, its live
// thumbnail and the bytes of its cache file.
struct Library
{
    Library()
    {
        home.UseAsHome();
        // Taken before the current folder changes, so that the destructor can go back to it.
        previous = std::filesystem::current_path();
        SetProgramFolder(FromNativePath(home.Path().string()));
        std::filesystem::current_path(home.Path());
        SuperFileMgr::Create();
        std::filesystem::create_directories(home.Path() / "data" / "pics");
        texkit::ScratchImage image;
        image.Initialize2D(texkit::kR8G8B8A8, 256, 256, 1, 1);
        // Sets each of the four channels of each pixel to 128.
        std::memset(image.GetPixels(), 0x80, image.GetPixelsSize());
        SaveImageFile(ProgramFolder() + item, image);
        // The request comes before the cache file is located and read, and its result is kept so
        // that later requests for the item find the picture in memory.
        held = GetPicturePreview(item);
        cache = ThumbnailReadPath(GetPreviewImagePath(item));
        // Read whole in advance, so the bare decode touches no disk.
        std::ifstream in(NativePath(cache), std::ios::binary);
        dds.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~Library()
    {
        // The picture goes before the file manager, and the process leaves the temporary folder
        // before home is destroyed, which happens after this body.
        held.reset();
        SuperFileMgr::Destroy();
        std::filesystem::current_path(previous);
    }
    TempFolder home;
    std::filesystem::path previous;
    const std::wstring item = L"data\\pics\\swatch.png";
    std::wstring cache;
    std::string dds;
    std::unique_ptr<PreviewBitmap> held;
};

// Built by whichever benchmark asks first and kept until exit. The callers fetch it ahead of their
// timed loops, so the set-up is not measured.
Library& Shared()
{
    static Library library;
    return library;
}

void BM_RequestMemoryHit(benchmark::State& state)
{
    Library& l = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPicturePreview(l.item));
}
BENCHMARK(BM_RequestMemoryHit);

void BM_FileTimeOfTheItem(benchmark::State& state)
{
    Library& l = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(SuperFileMgr::Get().GetFileTime(l.item));
}
BENCHMARK(BM_FileTimeOfTheItem);

void BM_CacheFileHit(benchmark::State& state)
{
    Library& l = Shared();
    for (auto _ : state) {
        DrawBitmap bitmap = LoadPreviewBitmap(l.cache);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(BM_CacheFileHit);

void BM_BareDdsDecode(benchmark::State& state)
{
    Library& l = Shared();
    for (auto _ : state) {
        // A new image for each pass, so its allocation is measured with the decode.
        texkit::ScratchImage decoded;
        benchmark::DoNotOptimize(texkit::LoadFromDDSMemory(l.dds.data(), l.dds.size(), 0, decoded));
    }
}
BENCHMARK(BM_BareDdsDecode);

} // namespace
