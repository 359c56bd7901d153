// Effect definitions are text files of the installation and of content users add: any bytes must
// read as a definition (or be left out) and make particle emitters and fires that step, draw
// their quads and bound themselves with finite values, whatever the keys say.
#include "animation/EffectLibrary.h"
#include "animation/FireEffect.h"
#include "animation/ParticleEmitter.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path& home = FuzzHome();
    std::filesystem::create_directories(home / "prog/data/effect");
    {
        std::ofstream out(home / "prog/data/effect/fuzz.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    SuperFileMgr::Create();
    EffectLibrary library;
    library.Load();
    const EffectDefinition* definition = library.Find(L"fuzz");
    if (!definition)
        return 0;
    SimTime = 10;
    SimDt = 0.1f;
    ParticleEmitter emitter(kNoHandle);
    ParticleEmitter::InitFromDefinition(emitter, nullptr, *definition, {1, 2, 3}, {0, 1, 0});
    if (emitter.maxParticles < 0 || emitter.maxParticles > ParticleEmitter::kMostParticles)
        std::abort();
    std::vector<ParticleVertex> vertices(64);
    for (int frame = 0; frame < 20; ++frame) {
        SimTime += SimDt;
        emitter.Step();
        int count = 0;
        emitter.AppendQuads(vertices.data(), count, 1, int(vertices.size()));
        if (count < 0 || count > int(vertices.size()))
            std::abort();
    }
    if (emitter.LiveParticleCount() > emitter.maxParticles)
        std::abort();
    FireEffect fire(kNoHandle);
    fire.Init(*definition, {0, 0, 0});
    if (fire.columns < 1 || fire.rows < 1 || !(fire.frameRate >= 0.1f))
        std::abort();
    Mat4 m;
    fire.BuildTransform(m, nullptr);
    return 0;
}
