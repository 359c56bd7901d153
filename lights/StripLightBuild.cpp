// The rebuild of a strip light: the sampled path, the cord mesh, the light batches, the bounds
// and the plan line.
#include "lights/StripLight.h"

#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "document/GroundProbes.h"
#include "lights/BuildStripLightBatches.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>

namespace {

// The cord's cross-section: seven points of radius 0.5 about the origin in the x-y plane, made
// once for every strip of the run.
const std::vector<Vec3>& StripCordProfile()
{
    static const std::vector<Vec3> profile = MakeTubeSection(0.5f, 8);
    return profile;
}

} // namespace

void StripLight::BuildCordMesh(const std::vector<Vec3>& path, bool closed)
{
    if (!GetModel())
        return;
    Mesh mesh(true);
    if (path.size() >= 2)
        mesh.AddTube(StripCordProfile(), path, closed);
    const float white[4] = {1, 1, 1, 1};
    const Material material(white, nullptr, 0, MeshLitShader, false);
    SetCordPart(mesh, material, showShapeRoamview ? L"cord" : L"preview");
}

void StripLight::Rebuild()
{
    // A damaged design may hold a shape without a curve: an empty path, nothing built or drawn.
    if (shape.curves.empty() || !shape.curves[0]) {
        shape.poly.points.clear();
        shape.poly.records.clear();
        groundBase = 0.0f;
        length = 0.0f;
        bounds = kEmptyBox3;
        lightBounds = kEmptyBox3;
        batches.Clear();
        planLine.reset();
        BuildCordMesh({}, false);
        return;
    }
    // 1. The lowest ground under the path is the base of the point heights.
    groundBase = LowestGroundBase();
    // 2. Every point at the base plus the elevation plus its own height.
    shape.Rebuild(5, groundBase + elevation);
    const bool closed = IsClosed();

    // 3, 4. The path without its nearly collinear samples; control points stay.
    std::vector<Vec3> path;
    std::vector<PolyVertexInfo> records;
    std::vector<uint8_t> keep;
    SimplifiedPath(closed, path, records, keep);
    // 5, 6. The length and the cord.
    length = path.empty() ? 0.0f : PolylineLength(path.data(), int(path.size()), closed);
    BuildCordMesh(path, closed);

    // 7. Bounds of the path and the cord.
    BoundOutlineAndModel();

    // 8, 9. The light runs round a closed loop.
    if (closed)
        CloseLightLoop(path, records, keep);
    BuildLightBatches(path, records, keep);

    // 10. The plan line over the whole sampled path.
    MakePlanLine(closed);
}
