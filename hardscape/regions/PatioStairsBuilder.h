#pragma once

#include "core/Vec3.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <vector>

class Part;
class PatioStairs;

// Builds one flight for its owner: the total rise split into equal steps, a tread slab along each
// step line, risers, the back wall and, on an open line, the two stepped side faces.
class PatioStairsBuilder
{
public:
    explicit PatioStairsBuilder(PatioStairs& owner);
    ~PatioStairsBuilder();
    PatioStairsBuilder(const PatioStairsBuilder&) = delete;
    PatioStairsBuilder& operator=(const PatioStairsBuilder&) = delete;

    void Build(float topLevel);
    void BuildSteps();
    float ComputeAutoTotalRise();
    void LimitOpenRun();

    PatioStairs& owner;
    float risePerStep = 0.0f;
    float runTotal = 0.0f;
    float limitedRun = 9999999.0f;
    Material frameMaterial;
    Material treadMaterial;
    Material riserMaterial;
    Part* treadPart = nullptr;
    Part* framePart = nullptr;
    Mesh riserMesh;
    Mesh frameMesh;
    float topLevel = 0.0f;
    std::vector<Vec3> outline;
    // The rise and run the flight is built with: the owner's, within what a step can be.
    float rise = 0.0f;
    float run = 0.0f;
};
