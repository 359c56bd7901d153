#pragma once

// What the particle and foam pass tests draw: the program's shared textures for the scope of a
// test, and an emitter holding a single particle that keeps still.
#include "animation/ParticleEmitter.h"
#include "core/FrameTiming.h"
#include "render/tests/AppResourcesHost.h"

#include <memory>
#include <optional>

// The resource managers and a design host over them; pictures loaded meanwhile must be let go
// before it ends.
struct ProgramTextures
{
    ProgramTextures() { App::CreateResourceManagers(); }
    ~ProgramTextures()
    {
        shared.reset();
        App::DestroyResourceManagers();
    }
    AppResourcesHost resources;
    std::optional<ScopedHost<DesignHost>> shared{std::in_place, resources};
};

// One particle of the size at the position, at its full alpha (a life of 1 s: no fade-in),
// neither growing nor turning, one short step after its start, the emitter emitting no more.
// The simulation clock is the test's again afterwards.
struct OneParticle
{
    OneParticle(int facing, const Vec3& position, float size)
    {
        SimTime = 100;
        emitter->Init(nullptr, facing, position, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, size, size, 0, 0, 0, 1, 1, 100, 0,
                      1, 1, 1, nullptr, 0);
        emitter->lastEmission = 0;
        emitter->Step();
        emitter->emitting = false;
        SimTime = 100.01;
        SimDt = 0.01f;
        emitter->Step();
    }
    ~OneParticle()
    {
        emitter.reset();
        SimTime = savedTime;
        SimDt = savedStep;
    }
    const double savedTime = SimTime;
    const float savedStep = SimDt;
    std::unique_ptr<ParticleEmitter> emitter = std::make_unique<ParticleEmitter>(ObjectHandle{});
};
