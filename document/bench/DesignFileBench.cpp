// Saving and opening a design of 10,000 fences, beside writing and reading the same bytes raw:
// the raw figures are the floor that the document format's own work is measured against.
#include "app/App.h"
#include "app/ProgramHost.h"
#include "app/tests/LogCapture.h"
#include "core/Mat4.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFences = 10000;

// A fence run as users draw them: five to eight posts around part of a yard, mostly straight
// sides with the odd curved one, at positions that are nowhere round numbers.
std::vector<Vec3> FenceOutline(int k, std::vector<int>& types)
{
    const int count = 5 + k % 4;
    const float cx = static_cast<float>(k * 7919 % 11900) + 37.25f;
    const float cz = static_cast<float>(k * 104729 % 11900) + 12.5f;
    const float radius = 120.0f + static_cast<float>(k % 97) * 3.7f;
    std::vector<Vec3> points;
    types.clear();
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.13f * static_cast<float>(k % 5)) / count;
        const float wobble = 1.0f + 0.07f * std::sin(static_cast<float>(k + 3 * i));
        points.push_back({cx + radius * wobble * std::cos(angle), 0.0f, cz + radius * wobble * std::sin(angle)});
        types.push_back(i == 2 && k % 3 == 0 ? CurvePoint::Spline : CurvePoint::Line);
    }
    return points;
}

// The program as a test runs it: a home of its own, the settings and an open design.
struct Program
{
    Program()
    {
        // The program's own host, as its start-up sets it: outlines probe the open design.
        SetProgramHost();
        home.UseAsHome();
        App::SetShuttingDown(false);
        App::OpenLogFile();
        lines = std::make_unique<ProgramLogLines>();
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        std::vector<int> types;
        for (int k = 0; k < kFences; ++k) {
            auto* fence = static_cast<Object*>(App::CreateControl(ClassIds::Fence));
            const std::vector<Vec3> outline = FenceOutline(k, types);
            fence->GetShape()->SetFromPoints(kIdentityMatrix, outline, types, true);
            for (Curve* curve : fence->GetShape()->curves)
                for (CurvePoint& p : curve->points)
                    p.data[0] = 72.0f + static_cast<float>(k % 13) * 0.5f;  // post heights
            scene->AddObject(fence);
        }
        path = home / "fences.swd";
        if (!scene->Save(Wide(path), false, true, false, false))
            std::abort();
        bytes = ReadAll(path);
    }
    ~Program()
    {
        App::SetScene(nullptr);
        lines.reset();
        App::CloseLogFile();
    }
    static std::wstring Wide(const fs::path& native) { return FromNativePath(native.string()); }
    static std::string ReadAll(const fs::path& native)
    {
        std::ifstream in(native, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    TempFolder home;
    // The design's log lines are written as the program writes them.
    std::unique_ptr<ProgramLogLines> lines;
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    fs::path path;
    std::string bytes;
};

Program& TheProgram()
{
    static Program program;
    return program;
}

void BM_SaveDesign(benchmark::State& state)
{
    Program& program = TheProgram();
    const std::wstring path = Program::Wide(program.home / "saved.swd");
    for (auto _ : state)
        if (!program.scene->Save(path, false, true, false, false))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * program.bytes.size()));
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a save: the same bytes written, flushed to the disk and renamed over the target.
void BM_WriteRawBytes(benchmark::State& state)
{
    Program& program = TheProgram();
    const fs::path temp = program.home / "raw.swd.tmp", target = program.home / "raw.swd";
    for (auto _ : state) {
        FILE* file = std::fopen(temp.c_str(), "wb");
        bool ok = file && std::fwrite(program.bytes.data(), 1, program.bytes.size(), file) == program.bytes.size();
        ok = file && std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
        ok = file && std::fclose(file) == 0 && ok;
        ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
        const int folder = open(program.home.Path().c_str(), O_RDONLY | O_DIRECTORY);
        ok = ok && folder >= 0 && fsync(folder) == 0;
        if (folder >= 0)
            close(folder);
        if (!ok)
            state.SkipWithError("raw write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * program.bytes.size()));
}
BENCHMARK(BM_WriteRawBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenDesign(benchmark::State& state)
{
    Program& program = TheProgram();
    const std::wstring path = Program::Wide(program.path);
    for (auto _ : state)
        if (!program.scene->Open(path, false, false))
            state.SkipWithError("open failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * program.bytes.size()));
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of an open: the same bytes read into memory.
void BM_ReadRawBytes(benchmark::State& state)
{
    Program& program = TheProgram();
    std::vector<char> buffer(program.bytes.size());
    for (auto _ : state) {
        FILE* file = std::fopen(program.path.c_str(), "rb");
        const size_t got = file ? std::fread(buffer.data(), 1, buffer.size(), file) : 0;
        if (file)
            std::fclose(file);
        if (got != buffer.size())
            state.SkipWithError("raw read failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * program.bytes.size()));
}
BENCHMARK(BM_ReadRawBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
