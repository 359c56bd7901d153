// The steps of a string or strip light's rebuild that the two take alike: the ground base, the
// simplified path, the cord's part, the bounds, the light volumes and the plan line.
#include "lights/LitPath.h"

#include "core/DesignReach.h"
#include "core/Mat4.h"
#include "core/PolyVertexInfo.h"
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

namespace {

void GrowLitBox(Box3& box, const Box3& by)
{
    if (!(by.minX <= by.maxX && by.minY <= by.maxY && by.minZ <= by.maxZ))
        return;
    Box3Extend(box, Box3Min(by));
    Box3Extend(box, Box3Max(by));
}

} // namespace

float LitPath::LowestGroundBase()
{
    if (HasAbsoluteElevation())
        return 0.0f;
    shape.Rebuild(5, 0.0f, 6.0f);
    float lowest = 9999999.0f;
    for (const Vec3& p : shape.poly.points)
        lowest = std::min(lowest, GetGroundHeightAt(p, this));
    return lowest < 9999999.0f ? lowest : 0.0f;
}

void LitPath::SimplifiedPath(bool closed, std::vector<Vec3>& path, std::vector<PolyVertexInfo>& records,
                             std::vector<uint8_t>& keep) const
{
    // A path beyond any lot (a damaged design) builds nothing, as no outline there does: its
    // length alone overflowed.
    path = WithinDesignReach(shape.poly.points) ? shape.poly.points : std::vector<Vec3>();
    records = path.empty() ? std::vector<PolyVertexInfo>() : shape.poly.records;
    records.resize(path.size(), PolyVertexInfo{-1, 0.0f, 0});
    keep.assign(path.size(), 0);
    for (size_t i = 0; i < path.size(); ++i)
        keep[i] = records[i].t == 0.0f ? 1 : 0;
    std::vector<int32_t> removed;
    SimplifyPolyline(path, closed, &removed, 0.1f, kNone, &keep);
    for (int32_t index : removed)
        if (index >= 0 && size_t(index) < records.size()) {
            records.erase(records.begin() + index);
            keep.erase(keep.begin() + index);
        }
}

void LitPath::SetCordPart(Mesh& mesh, const Material& material, const wchar_t* partName)
{
    Model* m = GetModel();
    if (!m)
        return;
    auto* part = new Part(partName, m);
    if (!mesh.Vertices().empty() && mesh.indices.size() >= 3) {
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        part->AddMeshes(made);
    }
    m->SetRoot(part);
    m->MarkChanged();
}

void LitPath::BoundOutlineAndModel()
{
    bounds = shape.poly.GetBounds();
    if (Model* m = GetModel())
        GrowLitBox(bounds, m->GetBounds());
}

void LitPath::CloseLightLoop(std::vector<Vec3>& path, std::vector<PolyVertexInfo>& records,
                             std::vector<uint8_t>& keep)
{
    if (path.empty())
        return;
    path.push_back(path.front());
    records.push_back(records.front());
    keep.push_back(keep.front());
}

void LitPath::BuildLightBatches(const std::vector<Vec3>& path, const std::vector<PolyVertexInfo>& records,
                                const std::vector<uint8_t>& flags)
{
    std::vector<float> rotations(path.size(), 0.0f);
    const Curve* curve = shape.curves.empty() ? nullptr : shape.curves[0];
    for (size_t i = 0; i < path.size() && i < records.size() && curve; ++i) {
        // A sample without a source point has no beam direction of its own: it shines along the
        // frame as it stands. Samples name their span's control point by its index in the curve.
        if (records[i].source < 0)
            continue;
        const size_t index = size_t(SubObjectId::Point(records[i].source));
        if (index < curve->points.size())
            rotations[i] = curve->points[index].data[3] * 0.017453292f;
    }
    const float start = std::max(std::min(startRange, endRange - 1), 0.0f);
    lightBounds = BuildStripLightBatches(path, rotations, flags, start, endRange, beamAngle * 0.017453292f, batches);
    GrowLitBox(lightBounds, bounds);
}

void LitPath::MakePlanLine(bool closed)
{
    planLine.reset();
    if (!shape.poly.points.empty())
        planLine = std::make_unique<WideLine>(lineStyle, shape.poly.points, closed, kNone, 0.0f, false);
}
