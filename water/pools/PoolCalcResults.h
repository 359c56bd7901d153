#pragma once

// What "Calculate" found for one pool: its water's area, perimeter and volume, the areas of its
// surfaces by material, and the highlight of the water and its outline while the pool is shown.
#include "render/MaterialAreas.h"
#include "shape/kernels/TriangleTree.h"

#include <memory>
#include <vector>

class Pool;
class WideLine;
struct ModelMesh;

class PoolCalcResults
{
public:
    // The material kinds the surface areas are gathered by, in the order of the list's rows.
    static constexpr uint32_t kQueryKinds[9] = {6, 4, 3, 7, 8, 1, 2, 33, 42};
    static constexpr float kOverlayColour[4] = {0.65882355f, 0.854902f, 1.0f, 0.75294125f};
    static constexpr uint32_t kPerimeterColour = 0xFF3CFFFFu;
    // Samples of a sloped floor's volume on one side of the square: beyond it the grid coarsens.
    static constexpr double kMaxVolumeSamples = 1e6;

    explicit PoolCalcResults(Pool* owner);
    ~PoolCalcResults();
    PoolCalcResults(const PoolCalcResults&) = delete;
    PoolCalcResults& operator=(const PoolCalcResults&) = delete;

    void Compute();
    void Draw();
    void AddMaterialListRows() const;

    // The grid step of the sloped-floor volume over a plan of w x d: 1 inch while that makes
    // no more than a million samples, else the step that does.
    static float VolumeStep(float w, float d);

    Pool* owner;
    float waterArea = 0, waterVolume = 0, waterPerimeter = 0;
    float finishArea = 0, tileArea = 0, copingArea = 0;
    std::unique_ptr<TriangleTree> floorTree;
    std::vector<ModelMesh*> overlayMeshes;
    std::vector<std::vector<Vec3>> perimeterPolylines;
    // Drawn at least a pixel wide in the plan, as the program's outlines are.
    std::unique_ptr<WideLine> perimeterLine;
    MatListQuery queries;
    // Rays the volume cast, for measuring.
    long long volumeRays = 0;
};
