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

bool StripBoxValid(const Box3& b) { return b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ; }

void StripGrow(Box3& box, const Box3& by)
{
    if (!StripBoxValid(by))
        return;
    Box3Extend(box, Box3Min(by));
    Box3Extend(box, Box3Max(by));
}

} // namespace

void StripLight::BuildCordMesh(const std::vector<Vec3>& path, bool closed)
{
    Model* m = GetModel();
    if (!m)
        return;
    Mesh mesh(true);
    if (path.size() >= 2)
        mesh.AddTube(StripCordProfile(), path, closed);
    const float white[4] = {1, 1, 1, 1};
    const Material material(white, nullptr, 0, MeshLitShader, false);
    auto* part = new Part(showShapeRoamview ? L"cord" : L"preview", m);
    if (!mesh.Vertices().empty() && mesh.indices.size() >= 3) {
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        part->AddMeshes(made);
    }
    m->SetRoot(part);
    m->MarkChanged();
}

void StripLight::BuildLightBatches(const std::vector<Vec3>& path, const std::vector<PolyVertexInfo>& records,
                                   const std::vector<uint8_t>& flags)
{
    std::vector<float> rotations(path.size(), 0.0f);
    const Curve* curve = shape.curves.empty() ? nullptr : shape.curves[0];
    for (size_t i = 0; i < path.size() && i < records.size() && curve; ++i) {
        // A sample without a source point has no beam direction of its own: it shines along the
        // frame as it stands.
        if (records[i].source < 0)
            continue;
        const size_t index = size_t(SubObjectId::Point(records[i].source));
        if (index < curve->points.size())
            rotations[i] = curve->points[index].data[3] * 0.017453292f;
    }
    const float start = std::max(std::min(startRange, endRange - 1), 0.0f);
    lightBounds = BuildStripLightBatches(path, rotations, flags, start, endRange, beamAngle * 0.017453292f, batches);
    StripGrow(lightBounds, bounds);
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
    if (IsAbsoluteElevation()) {
        groundBase = 0.0f;
    } else {
        shape.Rebuild(5, 0.0f, 6.0f);
        float lowest = 9999999.0f;
        for (const Vec3& p : shape.poly.points)
            lowest = std::min(lowest, GetGroundHeightAt(p, this));
        groundBase = lowest < 9999999.0f ? lowest : 0.0f;
    }
    // 2. Every point at the base plus the elevation plus its own height.
    shape.Rebuild(5, groundBase + elevation);
    const bool closed = IsClosed();

    // 3, 4. The path without its nearly collinear samples; control points stay.
    std::vector<Vec3> path = shape.poly.points;
    std::vector<PolyVertexInfo> records = shape.poly.records;
    records.resize(path.size(), PolyVertexInfo{-1, 0.0f, 0});
    std::vector<uint8_t> keep(path.size());
    for (size_t i = 0; i < path.size(); ++i)
        keep[i] = records[i].t == 0.0f ? 1 : 0;
    std::vector<int32_t> removed;
    SimplifyPolyline(path, closed, &removed, 0.1f, kNone, &keep);
    for (int32_t index : removed)
        if (index >= 0 && size_t(index) < records.size()) {
            records.erase(records.begin() + index);
            keep.erase(keep.begin() + index);
        }
    // 5, 6. The length and the cord.
    length = path.empty() ? 0.0f : PolylineLength(path.data(), int(path.size()), closed);
    BuildCordMesh(path, closed);

    // 7. Bounds of the path and the cord.
    bounds = shape.poly.GetBounds();
    if (Model* m = GetModel())
        StripGrow(bounds, m->GetBounds());

    // 8, 9. The light runs round a closed loop.
    if (closed && !path.empty()) {
        path.push_back(path.front());
        records.push_back(records.front());
        keep.push_back(keep.front());
    }
    BuildLightBatches(path, records, keep);

    // 10. The plan line over the whole sampled path.
    planLine.reset();
    if (!shape.poly.points.empty())
        planLine = std::make_unique<WideLine>(lineStyle, shape.poly.points, closed, kNone, 0.0f, false);
}
