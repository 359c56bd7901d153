/*
 * Finds the stretches of an outline whose source edges are flagged and lays rocks along each,
 * summing length and volume over them. The flag sits on the drawn points, while the rocks follow
 * the sampled polygon, so each sample is traced back to the point it came from.
 */
#include "water/features/BuildRockBorderEdges.h"

#include "core/CurvePoint.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "objects/ObjectMaterial.h"
#include "hardscape/walls/RockBorderBuilder.h"
#include "render/Model.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

namespace {
bool SampleFlagged(const Shape& outline, size_t i)
{
    const Poly& poly = outline.poly;
    if (i >= poly.records.size())
        return false;
    const int32_t source = poly.records[i].source;
    if (source < 0)
        return false;
    // A source packs the curve index above the low 16 bits and the point index in them: 0x00020005
    // means curve 2, point 5. Indices out of range count as not flagged.
    const size_t curve = size_t((uint32_t(source) >> 16) & 0x7ffu), point = size_t(uint32_t(source) & 0xffffu);
    if (curve >= outline.curves.size() || !outline.curves[curve])
        return false;
    const auto& points = outline.curves[curve]->points;
    return point < points.size() && points[point].data[0] > 0;
}
} // namespace

// With five samples of which 1, 2 and 4 are flagged, the runs are 1, 2, 3 and 4, 0.
std::vector<std::vector<Vec3>> FlaggedEdgeRuns(const Shape& outline)
{
    std::vector<std::vector<Vec3>> runs;
    const std::vector<Vec3>& samples = outline.poly.points;
    const size_t n = samples.size();
    for (size_t i = 0; i < n;) {
        if (!SampleFlagged(outline, i)) {
            ++i;
            continue;
        }
        std::vector<Vec3> run;
        size_t k = i;
        while (k < n && SampleFlagged(outline, k))
            run.push_back(samples[k++]);
        run.push_back(samples[k < n ? k : 0]);
        runs.push_back(std::move(run));
        // Sample k is unflagged or past the end, so the scan moves on and no flagged sample is
        // used twice.
        i = k;
    }
    return runs;
}

void BuildRockBorderEdges(Model* model, const ObjectMaterial& material, const Shape& outline, float rockSize,
                          bool smooth, float& borderLength, float& rockVolume)
{
    borderLength = 0;
    rockVolume = 0;
    // Parts are reset once, before the loop, so that each run adds to the rocks of the earlier
    // ones. A null model skips only this reset.
    if (model)
        model->ResetParts();
    for (const std::vector<Vec3>& run : FlaggedEdgeRuns(outline)) {
        float volume = 0;
        PlaceRocksAlongPolyline(model, material, run, rockSize, smooth, &volume);
        rockVolume += volume;
        borderLength += PolylineLength(run.data(), int(run.size()), false);
    }
}

void SetUpRockMaterial(ObjectMaterial& material, int baseId, int classId, const wchar_t* folders,
                       const wchar_t* texture)
{
    material.baseId = baseId;
    material.classId = classId;
    material.folderList = folders;
    material.label = StringTable::Text(6359);
    material.browserTitle = StringTable::Text(5333);
    material.materialKind = 2;
    material.RowFlags = 3;
    material.SetFromText(texture);
    material.UpdateUVTransform();
}
