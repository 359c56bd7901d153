#pragma once

// A design host whose surface under (x, z) a function gives, for every pick mask: outlines,
// fences and views cast their vertical rays into it. It is never level, so every height is asked.
//   ProbedSurfaceHost ground(&Slope); ScopedHost<DesignHost> guard(ground);
#include "objects/tests/FakeDesignHost.h"

template <class Base = FakeDesignHost> struct ProbedSurface : Base
{
    using Probe = bool (*)(float x, float z, int pickMask, float& hitY);
    explicit ProbedSurface(Probe probe) : probe(probe) {}
    bool SurfaceHeight(float x, float z, int pickMask, float& hitY) override { return probe(x, z, pickMask, hitY); }
    bool SurfaceIsLevel(int) override { return false; }
    Probe probe;
};

using ProbedSurfaceHost = ProbedSurface<>;
